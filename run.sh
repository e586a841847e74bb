#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the editor with the given files.
# Without a display it runs the editor on a virtual one, saves a screenshot of the screen to
# build/screenshot.png and ends the editor.
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)

scripts/deps.sh
mkdir -p build # a fresh clone has none yet
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >build/release.configure.log 2>&1 ||
  { cat build/release.configure.log; exit 1; }
ninja -C build/release quillant32

files=()
for f in "$@"; do files+=("$f"); done

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/quillant32 "${files[@]}"
fi

exec scripts/screenshot.sh "$here/build/screenshot.png" build/release/app/quillant32 "${files[@]}"
