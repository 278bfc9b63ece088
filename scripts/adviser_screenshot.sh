#!/bin/sh
# Pictures the core adviser's window for the default design on a virtual X server and checks the picture
# is not blank.
#   scripts/adviser_screenshot.sh BUILD_DIR OUT.png
# BUILD_DIR holds quandel_adviser_screenshot, BaseCores.txt, the standard shape data and
# quandel_screenshot_check. The program runs in a fresh temporary folder seeded with the catalogue.
set -eu

if [ "$#" -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT.png" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
case "$2" in
  /*) out=$2 ;;
  *) out=$(pwd)/$2 ;;
esac

for file in "$build/quandel_adviser_screenshot" "$build/BaseCores.txt" "$build/core_shapes.ndjson"; do
  if [ ! -e "$file" ]; then
    echo "$0: $file is missing" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quandel-adviser-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cp "$build/BaseCores.txt" "$work/BaseCores.txt"
rm -f "$out"

LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/qt/lsan.supp:print_suppressions=0}
export LSAN_OPTIONS

cd "$work"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x1024x24" "$build/quandel_adviser_screenshot" "$out"

if [ ! -s "$out" ]; then
  echo "$0: no picture was written" >&2
  exit 1
fi
if [ -x "$build/quandel_screenshot_check" ]; then
  "$build/quandel_screenshot_check" "$out" 900 400
fi
echo "$out"
