#!/usr/bin/env bash
# The main window opens at the size it closed at, under a real window manager whose frame is
# known only after the window is shown: three starts in a row must store the same bounds.
# Usage: window_bounds_test.sh PROGRAM
set -uo pipefail
program=$1
source "$(dirname "$0")/desktop_session.sh"

bounds=()
for run in 1 2 3; do
  "$program" >/dev/null 2>&1 &
  app=$!
  win=""
  for _ in $(seq 200); do
    win=$(xdotool search --all --pid "$app" --name "Quillant32 Version" 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  sleep 1 # the window manager frames the window, and the program fits itself into it
  if [ -n "$win" ]; then
    xdotool windowactivate "$win" 2>/dev/null
    sleep 0.3
    xdotool key --clearmodifiers alt+F4
  fi
  for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill "$app" 2>/dev/null
  bounds+=("$(grep -E '^(Width|Height)=' "$XDG_CONFIG_HOME/quillant32/registry.ini" | tr '\n' ' ')")
  echo "run $run: ${bounds[-1]}"
done
if [ -z "${bounds[0]}" ] || [ "${bounds[0]}" != "${bounds[1]}" ] || [ "${bounds[1]}" != "${bounds[2]}" ]; then
  echo "FAIL: the stored window bounds change from one start to the next"
  exit 1
fi
echo "PASS"
