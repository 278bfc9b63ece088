#!/bin/sh
# Pictures of each addition to the window (first start, selected and greyed results, an invalid field,
# the save dialog and its replace question, the help page) under a virtual X server, at the scale
# factors 1, 1.5 and 2 of a high-dpi desktop:
#   scripts/doc_screenshots.sh BUILD_DIR OUT_DIR
# OUT_DIR/scale-1, scale-1.5 and scale-2 receive the pictures (tests/qt/doc_screenshots.cpp names them).
set -eu
if [ "$#" -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
cmake --build "$build" --target quandel_doc_screenshots >/dev/null
for factor in 1 1.5 2; do
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$factor \
    xvfb-run -a -s "-screen 0 2600x1800x24" \
    "$build/tests/qt/quandel_doc_screenshots" "$source_dir/res/BaseCores.txt" "$out/scale-$factor"
done
