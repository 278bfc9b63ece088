#!/bin/sh
# Pictures of the windows on a virtual X server, checked for not being blank:
#   scripts/screenshot.sh BUILD_DIR OUT_DIR [--comforts | --english]
# OUT_DIR receives screenshot.png (the main window), analysis-window.png (the analysis window beside it,
# its plot showing), analysis-worst-case.png (the analysis window with its worst-case matrix),
# analysis-wound-part.png (its section "Изготовление и калибровка" with a current limit and a measurement
# typed in), adviser.png (the core adviser's window for the default design) and, on a 1366 x 768 screen,
# laptop-file-menu.png, laptop-analysis.png and laptop-docked.png (the "Файл" menu, the analysis window
# fitted to the screen, the analysis as a panel of the main window): `scripts/screenshot.sh
# build docs` renews the README's pictures. With --comforts, OUT_DIR/scale-1, scale-1.5 and scale-2 also
# receive the pictures of the window's comforts at those scale factors of a high-dpi desktop
# (tests/qt/doc_screenshots.cpp names them). With --english the same five pictures are taken in English,
# each name ending in "-en" (screenshot-en.png, ...).
# BUILD_DIR holds quandel_screenshots, BaseCores.txt, the standard shape data and quandel_screenshot_check.
# The pictures are taken in a fresh temporary folder seeded with the catalogue, so no settings of a real
# user are read or written.
set -eu

if [ "$#" -lt 2 ] || [ "$#" -gt 3 ] || { [ "$#" -eq 3 ] && [ "$3" != --comforts ] && [ "$3" != --english ]; }; then
  echo "usage: $0 BUILD_DIR OUT_DIR [--comforts | --english]" >&2
  exit 2
fi
language=ru
suffix=
if [ "$#" -eq 3 ] && [ "$3" = --english ]; then
  language=en
  suffix=-en
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

for file in "$build/quandel_screenshots" "$build/BaseCores.txt" "$build/core_shapes.ndjson"; do
  if [ ! -e "$file" ]; then
    echo "$0: $file is missing" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quandel-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cp "$build/BaseCores.txt" "$work/BaseCores.txt"
pictures="screenshot$suffix analysis-window$suffix analysis-worst-case$suffix analysis-wound-part$suffix adviser$suffix"
# The laptop pictures are taken in Russian only.
laptop="laptop-file-menu laptop-analysis laptop-docked"
if [ -z "$suffix" ]; then pictures="$pictures $laptop"; fi
for picture in $pictures; do rm -f "$out/$picture.png"; done

# A build with the leak checker reports the system libraries' own lifetime allocations; those are
# not ours.
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/qt/lsan.supp:print_suppressions=0}
export LSAN_OPTIONS

cd "$work"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 2560x1440x24" "$build/quandel_screenshots" window "$out" "$language"
# The picture run ends without writing the last inputs (QuandelAnalysis.ini it may write: the wound-part
# picture sets a current limit, which the analysis window keeps as a user's would be kept).
if [ -e "$work/Quandel.ini" ]; then
  echo "$0: the picture run wrote Quandel.ini" >&2
  exit 1
fi
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x1024x24" "$build/quandel_screenshots" adviser "$out" "$language"
if [ -z "$suffix" ]; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" "$build/quandel_screenshots" laptop "$out"
fi

for picture in $pictures; do
  if [ ! -s "$out/$picture.png" ]; then
    echo "$0: no picture was written to $out/$picture.png" >&2
    exit 1
  fi
done
if [ -x "$build/quandel_screenshot_check" ]; then
  # The client area alone is 990 x 483 logical pixels; the analysis window is at least 600 x 400 beside
  # the main window.
  "$build/quandel_screenshot_check" "$out/screenshot$suffix.png" 990 483
  "$build/quandel_screenshot_check" "$out/analysis-window$suffix.png" 1600 483
  "$build/quandel_screenshot_check" "$out/analysis-worst-case$suffix.png" 600 400
  "$build/quandel_screenshot_check" "$out/analysis-wound-part$suffix.png" 600 400
  "$build/quandel_screenshot_check" "$out/adviser$suffix.png" 900 400
  if [ -z "$suffix" ]; then
    for picture in $laptop; do
      "$build/quandel_screenshot_check" "$out/$picture.png" 1366 768
    done
  fi
fi
for picture in $pictures; do echo "$out/$picture.png"; done

if [ "$#" -eq 3 ] && [ "$3" = --comforts ]; then
  cmake --build "$build" --target quandel_doc_screenshots >/dev/null
  for factor in 1 1.5 2; do
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$factor \
      xvfb-run -a -s "-screen 0 2600x1800x24" \
      "$build/tests/qt/quandel_doc_screenshots" "$source_dir/res/BaseCores.txt" "$out/scale-$factor"
  done
fi
