#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole program in a release build,
# then the editor engine again under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# robot user and the saved fuzz inputs in a sanitizer build of the whole program.
set -uo pipefail
cd "$(dirname "$0")"

scripts/deps.sh || { echo "test.sh: could not install the build dependencies"; exit 1; }

jobs=$(nproc 2>/dev/null || echo 2)
status=0
summary=()

run_suite() { # name builddir cmake-args... ($targets and $labels, when set, narrow it)
  local name=$1 dir=$2
  shift 2
  if ! cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1; then
    cat "$dir.configure.log"; summary+=("$name: configure FAILED"); status=1; return
  fi
  # shellcheck disable=SC2086
  if ! ninja -C "$dir" ${targets:-}; then
    summary+=("$name: build FAILED"); status=1; return
  fi
  local log="$dir/ctest.log"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" -j"$jobs" --output-on-failure \
    ${labels:+-L "$labels"} 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  summary+=("$name: $(grep -E 'tests passed' "$log" | tail -n 1)")
}

mkdir -p build
run_suite release build/release -DCMAKE_BUILD_TYPE=Release
run_suite sanitizers build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILLANT_ENGINE_ONLY=ON \
  -DQUILLANT_SANITIZE=ON
# The whole program under the sanitizers, for the robot user and the saved fuzz inputs of the
# readers that need Qt: only those targets are built.
targets="RobotUserTest replay_stored_lists replay_markup_readers replay_file_round_trip \
  replay_engine replay_key_translation replay_custom_buttons" labels="robot|fuzz" \
  run_suite "sanitizers (program)" build/sanitize-program -DCMAKE_BUILD_TYPE=Debug \
  -DQUILLANT_SANITIZE=ON

joined=$(printf '%s; ' "${summary[@]}")
echo
if [ "$status" -eq 0 ]; then
  echo "ALL TESTS PASSED (${joined%; })"
else
  echo "TESTS FAILED (${joined%; })"
fi
exit "$status"
