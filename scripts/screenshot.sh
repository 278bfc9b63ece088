#!/bin/sh
# Pictures the Quandel window on a virtual X server and checks the picture is not blank.
#   scripts/screenshot.sh BUILD_DIR OUT.png
# BUILD_DIR holds the `quandel` program, BaseCores.txt and quandel_screenshot_check. The program runs in a
# fresh temporary folder seeded with the catalogue, so no settings of a real user are read or written.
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

for file in "$build/quandel" "$build/BaseCores.txt"; do
  if [ ! -e "$file" ]; then
    echo "$0: $file is missing" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quandel-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cp "$build/BaseCores.txt" "$work/BaseCores.txt"
rm -f "$out"

# A build with the leak checker reports the system libraries' own lifetime allocations; those are
# not ours.
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/qt/lsan.supp:print_suppressions=0}
export LSAN_OPTIONS

cd "$work"
QUANDEL_SCREENSHOT=$out QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/quandel"

if [ ! -s "$out" ]; then
  echo "$0: no picture was written" >&2
  exit 1
fi
if [ -e "$work/Quandel.ini" ]; then
  echo "$0: the picture run wrote a settings file" >&2
  exit 1
fi
# The client area alone is 990 x 483 logical pixels.
if [ -x "$build/quandel_screenshot_check" ]; then
  "$build/quandel_screenshot_check" "$out" 990 483
fi
echo "$out"
