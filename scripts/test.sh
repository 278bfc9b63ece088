#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build with warnings as
# errors, and a build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh" --test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The ten tests that took longest in the run just made (ctest's JUnit report: one testcase per test).
slowest() {
  local report=$1
  [[ -f $report ]] || return 0
  echo "-- the ten slowest tests (seconds):"
  sed -n 's/.*<testcase name="\([^"]*\)".* time="\([0-9.]*\)".*/\2 \1/p' "$report" | sort -rn | head -10 |
    awk '{ printf "   %8.2f  %s\n", $1, $2 }'
}

build_and_test() {
  local preset=$1 status=0  # $2: the preset's build folder
  cd "$root"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs" --output-junit tests.xml || status=$?
  slowest "$2/tests.xml"
  return "$status"
}

echo "== normal build"
build_and_test default "$root/build"
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
build_and_test asan "$root/build-asan"
echo "All tests passed."
