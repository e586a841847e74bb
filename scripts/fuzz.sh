#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 60) on every core, at low priority. Prints, per harness, the
# executions, the coverage reached and the inputs that found a fault. The working corpus and
# the findings stay in build/fuzz-work/<harness>; the seeds come from tests/fuzz/corpus.
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] ||
  harnesses=(file_round_trip engine key_translation stored_lists markup_readers custom_buttons)

if ! command -v clang++ >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends \
    clang libclang-rt-14-dev || { echo "fuzz.sh: clang++ is needed"; exit 1; }
fi
# The engine's harness drives commands, not byte comparisons: built without comparison
# tracing, in a folder of its own, it runs more inputs a second.
configure() { # folder, extra cmake arguments...
  local dir=$1
  shift
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLANT_FUZZ=ON "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
}
build_of() { [ "$1" = engine ] && echo build/fuzz-engine || echo build/fuzz; }
others=()
for h in "${harnesses[@]}"; do
  if [ "$h" = engine ]; then
    CXXFLAGS=-fno-sanitize-coverage=trace-cmp configure build/fuzz-engine -DQUILLANT_ENGINE_ONLY=ON
    nice -n 19 ninja -C build/fuzz-engine fuzz_engine || exit 1
  else
    others+=("fuzz_$h")
  fi
done
if [ ${#others[@]} -gt 0 ]; then
  configure build/fuzz
  nice -n 19 ninja -C build/fuzz "${others[@]}" || exit 1
fi

jobs=$(nproc 2>/dev/null || echo 2)
status=0
for h in "${harnesses[@]}"; do
  work=build/fuzz-work/$h
  mkdir -p "$work/corpus" "$work/findings"
  cp -n tests/fuzz/corpus/"$h"/* "$work/corpus/" 2>/dev/null
  # The engine's commands: short inputs (thirty commands or so each) run many more times, and
  # its thousands of features make the entropic scheduler's bookkeeping the larger cost.
  options=(-max_len=4096)
  [ "$h" = engine ] && options=(-max_len=128 -entropic=0)
  # Forked workers on every core: an input that finds a fault is saved in findings/ and the
  # run goes on to the end of its time.
  before=$(ls "$work/findings" | sort)
  fuzzer="$PWD/$(build_of "$h")/tests/fuzz/fuzz_$h"
  (cd "$work" && nice -n 19 "$fuzzer" -max_total_time="$seconds" -fork="$jobs" -ignore_crashes=1 \
     -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix=findings/ "${options[@]}" -timeout=10 \
     -rss_limit_mb=2048 corpus >fuzz.log 2>&1)
  ran=$?
  # The parent's status lines count the executions of the workers that have finished (those
  # still running at the end are not counted): a figure on the low side.
  last=$(grep -E '^#[0-9]+: cov:' "$work/fuzz.log" | tail -n 1)
  execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | awk '{print $2}')
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | awk '{print $2}')
  new=$(comm -13 <(echo "$before") <(ls "$work/findings" | sort) | grep -v '^$')
  found=$(grep -c . <<<"$new")
  echo "$(date -u +%FT%TZ) $h: ${execs:-0} executions, coverage ${cov:-0} (${ft:-0} features), $found faulty inputs" |
    tee -a build/fuzz-work/history.log
  if [ "$ran" -ne 0 ] || [ "${execs:-0}" -eq 0 ]; then
    echo "fuzz.sh: $h stopped with exit $ran or ran nothing; see $work/fuzz.log"
    status=1
  fi
  for f in $new; do
    status=1
    # What the input breaks, as the harness tells it when it runs that input alone.
    echo "$work/findings/$f:"
    "$fuzzer" "$work/findings/$f" 2>&1 | grep -E 'check failed|ERROR: |runtime error' | head -n 3
  done
done
exit "$status"
