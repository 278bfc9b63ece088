#!/usr/bin/env bash
# The SPICE model of quandel-calc --spice, simulated by ngspice: a 10 V step across the model drives its
# current up at the slope V/L of the design's inductance below saturation (within 2 %), and far faster once
# the current passes Isat(hot) (the inductance falls: the slope at least doubles). Run for the default design
# and for a second one (another core, four turns).
# Usage: tests/spice_check.sh QUANDEL_CALC SOURCE_DIR WORK_DIR
# Exit status 77 (skipped) only when ngspice is not installed.
set -euo pipefail
calc=$1
source=$2
work=$3

if ! command -v ngspice >/dev/null 2>&1; then
  echo "SKIPPED: ngspice is not installed (Debian package ngspice; scripts/install-deps.sh --test installs it)."
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
cp "$source/res/BaseCores.txt" "$work/"

step_v=10
check_design() {
  local name=$1
  shift
  local dir="$work/$name"
  mkdir -p "$dir"
  "$calc" "$@" --json --analysis --spice "$dir/choke.cir" >"$dir/design.json" 2>"$dir/calc.err" ||
    { echo "$name: quandel-calc failed:"; cat "$dir/calc.err"; return 1; }
  grep -q '^\.subckt QUANDEL_CHOKE 1 2$' "$dir/choke.cir" || { echo "$name: no .subckt line"; return 1; }
  local l isat
  l=$(jq -r '.analysis.vin_min.inductance_uh' "$dir/design.json")
  isat=$(jq -r '.analysis.saturation.saturation_current_hot_a' "$dir/design.json")
  [[ "$l" != null && "$isat" != null ]] || { echo "$name: no inductance or Isat in the analysis"; return 1; }

  # Currents (A) between which the slopes are measured, and the simulated time: 30 % beyond the time the
  # flux takes to reach saturation at the step voltage, L Isat / V (uH A / V = us).
  read -r i1 i2 i3 i4 stop_us step_ns < <(awk -v l="$l" -v isat="$isat" -v v="$step_v" 'BEGIN {
    t = 1.3 * l * isat / v; printf "%.6g %.6g %.6g %.6g %.6g %.6g\n", 0.1 * isat, 0.4 * isat, 1.2 * isat, 1.5 * isat, t, t * 1000 / 20000 }')
  cat >"$dir/slope.cir" <<EOF
* A voltage step across QUANDEL_CHOKE
.include $dir/choke.cir
VSTEP in 0 PWL(0 0 1n $step_v 1 $step_v)
X1 in 0 QUANDEL_CHOKE
.tran ${step_ns}n ${stop_us}u 0 ${step_ns}n uic
.control
run
let i = -i(VSTEP)
meas tran ta when i=$i1
meas tran tb when i=$i2
meas tran tc when i=$i3
meas tran td when i=$i4
let below = ($i2 - $i1) / (tb - ta) / 1e6
let above = ($i4 - $i3) / (td - tc) / 1e6
print below above
.endc
.end
EOF
  # In batch mode ngspice ends with a non-zero status when the control block leaves no analysis for it to
  # run after its own; the log tells whether the netlist was read and simulated.
  ngspice -b "$dir/slope.cir" >"$dir/ngspice.log" 2>&1 || true
  if grep -qiE '^(error|.*fatal)' "$dir/ngspice.log"; then
    echo "$name: ngspice reported an error:"
    cat "$dir/ngspice.log"
    return 1
  fi
  local below above
  below=$(awk '$1 == "below" && $2 == "=" {print $3}' "$dir/ngspice.log")
  above=$(awk '$1 == "above" && $2 == "=" {print $3}' "$dir/ngspice.log")
  [[ -n "$below" && -n "$above" ]] || { echo "$name: no slopes measured:"; cat "$dir/ngspice.log"; return 1; }
  # Expected: V / L in A/us below saturation (the winding's resistance takes a few mV of the 10 V).
  awk -v name="$name" -v below="$below" -v above="$above" -v l="$l" -v v="$step_v" -v isat="$isat" 'BEGIN {
    expected = v / l
    printf "%s: L %.4f uH, Isat(hot) %.2f A; slope %.4f A/us below saturation (V/L %.4f, %+.2f %%), %.2f A/us above\n",
      name, l, isat, below, expected, (below / expected - 1) * 100, above
    if (below < expected * 0.98 || below > expected * 1.02) { print name ": the slope below saturation is not V/L within 2 %"; exit 1 }
    if (above < 2 * expected) { print name ": the slope above Isat does not rise (the inductance does not fall)"; exit 1 }
  }'
}

check_design default --workdir "$work"
check_design four_turns --set gap=0,6 --set ae=80 --set an=50 --set le=50 --set ve=4 --set mu=1800 --set material=PC40
echo "The SPICE model holds V/L below saturation and saturates above Isat(hot)."
