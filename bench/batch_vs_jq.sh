#!/usr/bin/env bash
# `quandel-calc --batch` on 100,000 designs against `jq -c .` reformatting the same input, run alternately
# (5 rounds); prints the median time of each and their ratio (goal: ratio <= 1). The designs are random
# (every input varied) or, with SHAPE "short", short lines of one fixed shape, where jq has least to do.
# Usage: bench/batch_vs_jq.sh [BUILD_DIR] [DESIGNS] [random|short]
set -euo pipefail
build=${1:-build}
count=${2:-100000}
shape=${3:-random}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v jq >/dev/null || { echo "jq is missing: apt-get install jq" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $shape == short ]]; then
  awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "{\"gap\":\"%.2f\",\"iout\":\"%.1f\",\"ae\":\"80\",\"an\":\"50\",\"le\":\"50\",\"ve\":\"4\",\"mu\":\"1800\",\"material\":\"PC40\"}\n", 0.2 + (i % 50) * 0.02, 2 + (i % 7) }' >"$work/designs.jsonl"
else
  python3 "$here/random_designs.py" "$count" 3 >"$work/designs.jsonl"
fi
seconds() { local s e; s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N); awk -v s="$s" -v e="$e" 'BEGIN { print e - s }'; }
ours=() theirs=()
for round in 1 2 3 4 5; do
  ours+=("$(seconds "$build/quandel-calc" --batch "$work/designs.jsonl")")
  theirs+=("$(seconds jq -c . "$work/designs.jsonl")")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
q=$(median "${ours[@]}") j=$(median "${theirs[@]}")
printf 'quandel-calc --batch: %.3f s   jq -c .: %.3f s   ratio %.2f   (%d %s designs, medians of 5)\n' \
  "$q" "$j" "$(awk -v q="$q" -v j="$j" 'BEGIN { print q / j }')" "$count" "$shape"
