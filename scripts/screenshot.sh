#!/bin/sh
# Pictures the Quandel window on a virtual X server and checks the picture is not blank.
#   scripts/screenshot.sh BUILD_DIR OUT.png [ANALYSIS.png [WORST_CASE.png [WOUND_PART.png]]]
# With ANALYSIS.png the analysis window is opened too and pictured beside the main window (its plot
# showing); WORST_CASE.png pictures the analysis window alone with its worst-case matrix showing;
# WOUND_PART.png its section "Изготовление и калибровка" with a current limit and a measurement typed in.
# An empty name skips that picture.
# BUILD_DIR holds the `quandel` program, BaseCores.txt and quandel_screenshot_check. The program runs in a
# fresh temporary folder seeded with the catalogue, so no settings of a real user are read or written.
set -eu

if [ "$#" -lt 2 ] || [ "$#" -gt 5 ]; then
  echo "usage: $0 BUILD_DIR OUT.png [ANALYSIS.png [WORST_CASE.png [WOUND_PART.png]]]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
absolute() {
  case "$1" in
    /*) echo "$1" ;;
    *) echo "$(pwd)/$1" ;;
  esac
}
out=$(absolute "$2")
analysis_out=
worst_case_out=
wound_part_out=
# An empty ANALYSIS.png skips that picture.
if [ -n "${3:-}" ]; then analysis_out=$(absolute "$3"); fi
if [ -n "${4:-}" ]; then worst_case_out=$(absolute "$4"); fi
if [ -n "${5:-}" ]; then wound_part_out=$(absolute "$5"); fi

for file in "$build/quandel" "$build/BaseCores.txt"; do
  if [ ! -e "$file" ]; then
    echo "$0: $file is missing" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quandel-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cp "$build/BaseCores.txt" "$work/BaseCores.txt"
rm -f "$out" ${analysis_out:+"$analysis_out"} ${worst_case_out:+"$worst_case_out"} ${wound_part_out:+"$wound_part_out"}

# A build with the leak checker reports the system libraries' own lifetime allocations; those are
# not ours.
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/qt/lsan.supp:print_suppressions=0}
export LSAN_OPTIONS

cd "$work"
QUANDEL_SCREENSHOT=$out QUANDEL_SCREENSHOT_ANALYSIS=$analysis_out QUANDEL_SCREENSHOT_WORST_CASE=$worst_case_out \
  QUANDEL_SCREENSHOT_WOUND_PART=$wound_part_out \
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 2560x1440x24" "$build/quandel"

if [ ! -s "$out" ]; then
  echo "$0: no picture was written" >&2
  exit 1
fi
# The picture run ends without writing the last inputs (QuandelAnalysis.ini it may write: the wound-part
# picture sets a current limit, which the analysis window keeps as a user's would be kept).
if [ -e "$work/Quandel.ini" ]; then
  echo "$0: the picture run wrote Quandel.ini" >&2
  exit 1
fi
# The client area alone is 990 x 483 logical pixels.
if [ -x "$build/quandel_screenshot_check" ]; then
  "$build/quandel_screenshot_check" "$out" 990 483
  # The analysis window is at least 600 x 400 beside the main window.
  if [ -n "$analysis_out" ]; then "$build/quandel_screenshot_check" "$analysis_out" 1600 483; fi
  if [ -n "$worst_case_out" ]; then "$build/quandel_screenshot_check" "$worst_case_out" 600 400; fi
  if [ -n "$wound_part_out" ]; then "$build/quandel_screenshot_check" "$wound_part_out" 600 400; fi
fi
for picture in "$analysis_out" "$worst_case_out" "$wound_part_out"; do
  if [ -n "$picture" ] && [ ! -s "$picture" ]; then
    echo "$0: no picture was written to $picture" >&2
    exit 1
  fi
done
echo "$out"
