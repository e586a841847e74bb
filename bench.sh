#!/usr/bin/env bash
# Builds a release and prints the benchmark figures. Benchmarks measure; they never fail.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/release engine_bench editor_bench file_bench find_bench history_bench \
  typing_bench multifile_bench open_bench
export QT_QPA_PLATFORM=offscreen
echo "== The paragraph store and undo history"
build/release/bench/engine_bench "$@"
echo
echo "== The editor control: search, replace, typing"
build/release/bench/editor_bench "$@"
echo
echo "== Files: loading, saving, painting"
build/release/bench/file_bench "$@"
echo
echo "== Find and replace, entity conversion"
build/release/bench/find_bench "$@"
echo
echo "== History lists: loading and filling a combo box"
build/release/bench/history_bench "$@"
echo
echo "== Replacement over files on disk, listing a folder"
build/release/bench/multifile_bench "$@"
echo
echo "== Keys through the widgets, with the 10 MB page open"
build/release/bench/typing_bench
echo
echo "== Opening files: time to idle and peak memory, a process each"
build/release/bench/open_bench
