#!/usr/bin/env bash
# CPU time per design of `quandel-calc --batch --analysis` (the design, its analysis and both as one JSON
# line) over random designs, median of 5 runs; goal: at most 30 µs per design. CPU time rather than the
# clock, so a machine shared with other work still gives a fair figure.
# Usage: bench/batch_analysis.sh [BUILD_DIR] [DESIGNS]
set -euo pipefail
build=${1:-build}
count=${2:-20000}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/random_designs.py" "$count" 3 >"$work/designs.jsonl"
runs=()
for round in 1 2 3 4 5; do
  /usr/bin/time -f '%U %S' -o "$work/time" "$build/quandel-calc" --batch "$work/designs.jsonl" --analysis >/dev/null
  runs+=("$(awk '{ print $1 + $2 }' "$work/time")")
done
seconds=$(printf '%s\n' "${runs[@]}" | sort -g | sed -n 3p)
awk -v s="$seconds" -v n="$count" 'BEGIN { printf "quandel-calc --batch --analysis: %.1f us CPU per design (%d designs, median of 5)\n", s / n * 1e6, n }'
