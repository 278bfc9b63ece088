#!/usr/bin/env bash
# Designs per second of `quandel-calc --batch` over 100,000 designs of varying gap and current.
# Usage: bench/batch_throughput.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
lines=${LINES_COUNT:-100000}
input=$(mktemp)
trap 'rm -f "$input"' EXIT
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "{\"gap\":\"%.2f\",\"iout\":\"%.1f\",\"ae\":\"80\",\"an\":\"50\",\"le\":\"50\",\"ve\":\"4\",\"mu\":\"1800\",\"material\":\"PC40\"}\n", 0.2 + (i % 50) * 0.02, 2 + (i % 7) }' >"$input"
start=$(date +%s.%N)
"$build/quandel-calc" --batch "$input" | wc -l >/dev/null
end=$(date +%s.%N)
awk -v n="$lines" -v s="$start" -v e="$end" 'BEGIN { printf "%d designs in %.2f s: %.0f designs per second\n", n, e - s, n / (e - s) }'
