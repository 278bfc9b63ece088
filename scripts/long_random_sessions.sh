#!/usr/bin/env bash
# A long run of the random user sessions: the RandomSessions suite of the test program with many seeds.
#
#   scripts/long_random_sessions.sh [ACTIONS] [SEEDS] [FIRST_SEED]
#
#   ACTIONS     actions in all (default 1000000), shared evenly among the seeds
#   SEEDS       how many seeds (default 200); they run one after another from FIRST_SEED (default 1)
#
# Environment:
#   QUANDEL_SESSION_BUILD     build folder (default: build-sessions beside the sources, or build-sessions-asan)
#   QUANDEL_SESSION_SANITIZE  1: build and run under AddressSanitizer and UndefinedBehaviorSanitizer
#   QUANDEL_SESSION_JOBS      how many test processes share the seeds (default 1)
#   QUANDEL_SESSION_BINARY    run this test program instead of building one (for example the program with
#                             the Qt window's tests; QT_QPA_PLATFORM=offscreen is set for it)
#
# Each process prints its figures (actions, seeds, time, what the sessions did). A broken invariant is
# reported with its seed and the actions before it; rerun just that seed with
#   QUANDEL_SESSION_FIRST_SEED=<seed> QUANDEL_SESSION_SEEDS=1 QUANDEL_SESSION_ACTIONS=<n> \
#   QUANDEL_SESSION_TRACE=1 <test program> --gtest_filter='*RandomSessions*'
# The script exits with 1 when any seed broke an invariant.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
actions=${1:-1000000}
seeds=${2:-200}
first=${3:-1}
jobs=${QUANDEL_SESSION_JOBS:-1}
sanitize=${QUANDEL_SESSION_SANITIZE:-0}

for value in "$actions" "$seeds" "$first" "$jobs"; do
  if ! [[ "$value" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [ACTIONS] [SEEDS] [FIRST_SEED]  (whole numbers)" >&2
    exit 2
  fi
done
if [[ $seeds -eq 0 || $jobs -eq 0 ]]; then
  echo "$0: SEEDS and QUANDEL_SESSION_JOBS must be at least 1" >&2
  exit 2
fi
per_seed=$(((actions + seeds - 1) / seeds))

if [[ -n "${QUANDEL_SESSION_BINARY:-}" ]]; then
  binary=$QUANDEL_SESSION_BINARY
else
  if [[ "$sanitize" == 1 ]]; then
    build=${QUANDEL_SESSION_BUILD:-$root/build-sessions-asan}
    options=(-DCMAKE_BUILD_TYPE=Debug -DQUANDEL_SANITIZE=ON)
  else
    build=${QUANDEL_SESSION_BUILD:-$root/build-sessions}
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  fi
  echo "== building the tests in $build"
  cmake -S "$root" -B "$build" "${options[@]}" -DQUANDEL_BUILD_GUI=OFF -DQUANDEL_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target quandel_tests
  binary=$build/tests/quandel_tests
fi

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== $((per_seed * seeds)) actions: $seeds seeds from $first, $per_seed actions each, $jobs process(es)"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
started=$(date +%s)
next=$first
for ((j = 0; j < jobs; ++j)); do
  count=$((seeds / jobs + (j < seeds % jobs ? 1 : 0)))
  [[ $count -eq 0 ]] && continue
  QUANDEL_SESSION_FIRST_SEED=$next QUANDEL_SESSION_SEEDS=$count QUANDEL_SESSION_ACTIONS=$per_seed \
    "$binary" --gtest_filter='*RandomSessions*' >"$logs/$j.txt" 2>&1 &
  next=$((next + count))
done
status=0
wait || status=1
for ((j = 0; j < jobs; ++j)); do
  [[ -f "$logs/$j.txt" ]] || continue
  grep -q '^\[  PASSED  \] 1 test' "$logs/$j.txt" || status=1
  if grep -q 'broke the window\|ERROR: AddressSanitizer\|runtime error' "$logs/$j.txt"; then
    sed -n '/broke the window/,/^$/p;/ERROR: AddressSanitizer/,+20p;/runtime error/,+10p' "$logs/$j.txt"
  fi
  if ! grep '^random sessions:' "$logs/$j.txt"; then
    echo "process $j printed no figures; the end of its output:"
    tail -n 30 "$logs/$j.txt"
  fi
done
echo "== wall time $(($(date +%s) - started)) s; $([[ $status == 0 ]] && echo 'no invariant broken' || echo 'FAILED')"
exit $status
