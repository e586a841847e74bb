#!/usr/bin/env bash
# Builds a release and makes the Debian package of it (build/package/quillant32_*.deb): the
# program under /usr with its library, help pages, desktop entry, icons, metadata and manual.
# Install it with `sudo apt install ./build/package/quillant32_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
mkdir -p build # a fresh clone has none yet
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >build/release.configure.log 2>&1 ||
  { cat build/release.configure.log; exit 1; }
ninja -C build/release quillant32 TIDY32 desktop_files
mkdir -p build/package
(cd build/package && cpack -G DEB --config ../release/CPackConfig.cmake)
deb=$(ls -t build/package/quillant32_*.deb | head -n 1)
dpkg-deb --field "$deb" Package Version Depends Recommends
echo "Package: $deb"
