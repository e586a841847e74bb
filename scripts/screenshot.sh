#!/usr/bin/env bash
# screenshot.sh OUT.png PROGRAM [ARG...]: starts PROGRAM on a virtual X display, waits for its
# main window, saves a screenshot of the whole screen to OUT.png and ends the program.
set -euo pipefail
out=$1
shift

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$fdfile"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
[ -s "$fdfile" ] || { echo "screenshot.sh: the virtual display did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$fdfile")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# A window manager draws the title bar, as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5

"$@" &
app=$!
shown=0
for _ in $(seq 150); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Quillant32 Version'; then shown=1; break; fi
  kill -0 "$app" 2>/dev/null || { echo "screenshot.sh: the editor ended before its window showed" >&2; exit 1; }
  sleep 0.2
done
[ "$shown" = 1 ] || { echo "screenshot.sh: the main window did not appear" >&2; exit 1; }
sleep 1 # let the window finish painting
mkdir -p "$(dirname "$out")"
import -window root "$out"
echo "Screenshot saved to $out"
