#!/usr/bin/env bash
# The Extended Characters palette under a real window manager: it shows above the main window,
# its caption strip drags it, a press on its close box released off the box leaves it shown,
# and the place it was dragged to is stored at exit.
# Usage: palette_test.sh PROGRAM
set -uo pipefail
program=$1
source "$(dirname "$0")/desktop_session.sh"
echo "DisplayForeignToolBar=1" >>"$ini"

fail() { echo "FAIL: $*"; exit 1; }
"$program" >/dev/null 2>&1 &
app=$!
main="" palette=""
for _ in $(seq 200); do
  main=$(xdotool search --all --pid "$app" --name 'Quillant32 Version' 2>/dev/null | head -n 1)
  palette=$(xdotool search --all --pid "$app" --name '^Extended Characters$' 2>/dev/null | head -n 1)
  [ -n "$main" ] && [ -n "$palette" ] && break
  sleep 0.1
done
[ -n "$main" ] && [ -n "$palette" ] || fail "the main window or the palette did not show"
sleep 1
# Above its main window, in the window manager's stacking order (bottom first).
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
below=0 above=0 i=0
for w in $stacking; do
  i=$((i + 1))
  [ $((w)) = $((main)) ] && below=$i
  [ $((w)) = $((palette)) ] && above=$i
done
[ "$above" -gt "$below" ] || fail "the palette is under the main window ($stacking)"

place() { xwininfo -id "$palette" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
read -r x0 y0 < <(place)
# Drag by the caption strip, 30 pixels in from the palette's left edge.
xdotool mousemove $((x0 + 30)) $((y0 + 8)) mousedown 1
for step in $(seq 1 10); do
  xdotool mousemove $((x0 + 30 - step * 20)) $((y0 + 8 + step * 15))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
read -r x1 y1 < <(place)
[ "$x1" = $((x0 - 200)) ] && [ "$y1" = $((y0 + 150)) ] ||
  fail "dragged by (-200, 150) from ($x0, $y0), the palette is at ($x1, $y1)"

# The close box: pressed, the pointer taken off it, released: nothing happens.
xdotool mousemove $((x1 + 146 - 2 - 8)) $((y1 + 2 + 7)) mousedown 1
sleep 0.2
xdotool mousemove $((x1 - 100)) $((y1 + 200))
sleep 0.2
xdotool mouseup 1
sleep 0.3
xwininfo -id "$palette" | grep -q IsViewable || fail "released off the close box, the palette went"
read -r x2 y2 < <(place)
[ "$x2 $y2" = "$x1 $y1" ] || fail "the close box dragged the palette to ($x2, $y2)"

xdotool windowactivate "$main" 2>/dev/null
sleep 0.3
xdotool key --clearmodifiers alt+F4
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
grep -q "^ExtendedLeft=$x1\$" "$ini" && grep -q "^ExtendedTop=$y1\$" "$ini" ||
  fail "the stored place is not ($x1, $y1): $(grep -E '^Extended' "$ini" | tr '\n' ' ')"
echo "PASS"
