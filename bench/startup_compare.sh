#!/usr/bin/env bash
# Time from process start to the first shown window, and peak memory: the Quandel window on the shipped
# catalogue (bench/quandel_startup, the window as the program opens it) against a minimal Qt 6 program
# that shows one empty dialog, side by side in one run under one virtual X server. Runs alternate between
# the two programs; medians are reported.
# Usage: bench/startup_compare.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/BaseCores.txt" "$work/"
# Settings whose first design shows no warning, so no message box stands between start and window.
(cd "$work" && "$build/quandel-calc" --workdir "$work" --set gap=0,6 --save "$work/Quandel.ini" >/dev/null 2>&1)
mv "$work/Quandel.ini.sav" "$work/Quandel.ini" 2>/dev/null || true

cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
build=$1 work=$2 runs=$3
measure() {  # program -> "milliseconds peak-kb"
  local start end peak
  start=$(date +%s%N)
  peak=$(cd "$work" && "$1" 2>&1 >/dev/null | awk '/peak-memory-kb/ {print $2}')
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $peak"
}
"$build/bench/minimal_dialog" >/dev/null 2>&1 || true   # warm the caches once for both
for ((i = 0; i < runs; i++)); do
  echo "quandel $(measure "$build/bench/quandel_startup")"
  echo "minimal $(measure "$build/bench/minimal_dialog")"
done
INNER
chmod +x "$work/measure.sh"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$work/measure.sh" "$build" "$work" "$runs" >"$work/results.txt"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
qt=$(awk '$1=="quandel" {print $2}' "$work/results.txt" | median)
mt=$(awk '$1=="minimal" {print $2}' "$work/results.txt" | median)
qm=$(awk '$1=="quandel" {print $3}' "$work/results.txt" | median)
mm=$(awk '$1=="minimal" {print $3}' "$work/results.txt" | median)
echo "runs: $runs each"
echo "time to first shown window (median): quandel ${qt} ms, minimal dialog ${mt} ms, ratio $(awk -v a="$qt" -v b="$mt" 'BEGIN {printf "%.2f", a / b}')"
echo "peak memory (median): quandel ${qm} kB, minimal dialog ${mm} kB, ratio $(awk -v a="$qm" -v b="$mm" 'BEGIN {printf "%.2f", a / b}')"
