# Sourced by the desktop tests: checks the tools, then starts a virtual display with a window
# manager and settings of their own in a temporary folder ($work, removed at exit), without the
# tip of the day, whose dialog would take the keys and clicks meant for the window.
# Sets DISPLAY, XDG_CONFIG_HOME, XDG_DATA_HOME and ini (the settings file); kills $app at exit.
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
ini=$XDG_CONFIG_HOME/quillant32/registry.ini
mkdir -p "$XDG_CONFIG_HOME/quillant32"
printf '[Software\\Veltrane\\Quillant32\\2.0\\Settings]\nShowTipsAtStartup=0\n' >"$ini"
app="" wm=""
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $app $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it names itself on the root window; until then no frame
# and no Alt+F4 (a busy machine may take seconds).
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
sleep 0.3
