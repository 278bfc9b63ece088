#!/usr/bin/env bash
# Long fuzzing runs: builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (the core library instrumented for coverage too) and runs each target for
# SECONDS (default 600) starting from its committed corpus. New inputs go to a scratch folder, never into
# fuzz/corpus. At the end each target's executions, corpus growth and findings are printed.
#
#   scripts/fuzz_long.sh [SECONDS]
#
# Environment:
#   QUANDEL_FUZZ_BUILD    build folder (default: build-fuzz beside the sources)
#   QUANDEL_FUZZ_TARGETS  targets to run (default: "calculation catalogue record analysis")
#   QUANDEL_FUZZ_PARALLEL how many targets run at the same time (default 1)
#
# A finding (crash, leak, timeout, out of memory) is kept under BUILD/fuzz-runs/<target>/ as
# crash-<hash> and so on; reproduce it with BUILD/fuzz/fuzz_<target> FILE. Once understood, copy it to
# fuzz/corpus/<target>/regression-<short description> so the replay test runs it from then on. The script
# exits with 1 when any target found something.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
build=${QUANDEL_FUZZ_BUILD:-$root/build-fuzz}
targets=${QUANDEL_FUZZ_TARGETS:-calculation catalogue record analysis}
parallel=${QUANDEL_FUZZ_PARALLEL:-1}

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -eq 0 ]]; then
  echo "usage: $0 [SECONDS]  (a whole number of seconds per target)" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "$0: clang++ is needed for libFuzzer" >&2
  exit 2
fi

echo "== building the fuzz targets in $build"
(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
build_targets=()
for t in $targets; do build_targets+=("fuzz_$t"); done
cmake --build "$build" -j"$(nproc)" --target "${build_targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

runs="$build/fuzz-runs"
mkdir -p "$runs"

run_target() {
  local t=$1
  local out="$runs/$t"
  rm -rf "$out"
  mkdir -p "$out/new-inputs"
  # The first corpus folder receives the new inputs; the committed corpus is only read.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/" \
    "$out/new-inputs" "$root/fuzz/corpus/$t" >"$out/log.txt" 2>&1 || true
}

echo "== fuzzing each target for $seconds s ($parallel at a time)"
running=0
for t in $targets; do
  run_target "$t" &
  running=$((running + 1))
  if [[ $running -ge $parallel ]]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

found=0
echo "== results"
for t in $targets; do
  out="$runs/$t"
  log="$out/log.txt"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
  fresh=$(find "$out/new-inputs" -type f | wc -l)
  seeds=$(find "$root/fuzz/corpus/$t" -type f | wc -l)
  findings=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' -o -name 'slow-unit-*' \) | wc -l)
  printf '%-12s %12s executions (%s/s, peak %s MB), %s corpus inputs + %s new, %s findings\n' \
    "$t" "${execs:-?}" "${per_second:-?}" "${peak:-?}" "$seeds" "$fresh" "$findings"
  if [[ -z "$execs" ]]; then
    echo "  the run did not finish normally; see $log" >&2
    found=1
  fi
  if [[ $findings -gt 0 ]]; then
    found=1
    find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \
      -o -name 'slow-unit-*' \) -printf '  %p\n'
    grep -m 5 -E 'ERROR|runtime error|SUMMARY|deadly signal' "$log" | sed 's/^/  /' || true
  fi
done
exit $found
