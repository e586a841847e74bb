# Sourced by the install tests: a temporary folder (each test removes it on exit) and a count of
# the failed checks.
tmp=$(mktemp -d)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# passed MESSAGE: says MESSAGE when no check failed; the test's exit status.
passed() {
  [ "$failures" -eq 0 ] && echo "$1"
  return $((failures > 0))
}
