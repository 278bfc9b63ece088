#!/usr/bin/env bash
# The whole `quandel-calc --advise` process on catalogues of growing size (bench/big_catalogue.py, made
# here and thrown away), two programs side by side: runs alternate, the median CPU time (user + system) of
# each is printed. Goals: the standard candidates with the shipped catalogue <= 50 ms; 20,000 catalogue
# cores <= 1 s; 200,000 <= 10 s. Both programs must print the same ranking.
# Usage: bench/advise_catalogue.sh OLD_PROGRAM NEW_PROGRAM [SIZES (default "0 20000")] [RUNS (default 3)]
set -euo pipefail
old=$1 new=$2
sizes=${3:-"0 20000"}
runs=${4:-3}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpu() {  # program workdir-or-empty -> CPU seconds; the ranking goes to $work/out
  local args=(--advise)
  [[ -n $2 ]] && args=(--workdir "$2" --advise)
  /usr/bin/time -f "%U %S" -o "$work/time" "$1" "${args[@]}" >"$work/out"
  awk '{ print $1 + $2 }' "$work/time"
}
median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
for size in $sizes; do
  dir=
  if ((size > 0)); then
    dir=$work/catalogue$size
    mkdir -p "$dir"
    python3 "$here/big_catalogue.py" "$size" >"$dir/BaseCores.txt"
  fi
  : >"$work/old.times"
  : >"$work/new.times"
  for ((run = 0; run < runs; run++)); do
    cpu "$old" "$dir" >>"$work/old.times"
    mv "$work/out" "$work/old.out"
    cpu "$new" "$dir" >>"$work/new.times"
    # The catalogue line names each program's own folder when no work folder is given.
    cmp -s <(grep -v "^Каталог: " "$work/old.out") <(grep -v "^Каталог: " "$work/out") || echo "size $size: the rankings differ" >&2
  done
  printf 'catalogue cores %7d: old %7.2f s  new %7.2f s CPU (medians of %d)\n' "$size" \
    "$(median <"$work/old.times")" "$(median <"$work/new.times")" "$runs"
done
