#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR and checks it: exactly the expected files (no missing, no
# stray), a valid desktop entry and AppStream metadata, dependencies on the runtime packages, a
# machine-readable copyright file, no error from lintian (its warnings are printed), and a window
# program that explains itself and ends with status 1 when no display can be opened.
# Usage: tests/package_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/actual.txt"
sort "$source/tests/data/package_files.txt" >"$work/expected.txt"
if ! diff -u "$work/expected.txt" "$work/actual.txt"; then
  echo "The package's file list differs from tests/data/package_files.txt (- expected, + packaged)." >&2
  exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6svg6 qt6-qpa-plugins qt6-translations-l10n libc6 libstdc++6; do
  if [[ "$depends" != *"$needed"* ]]; then
    echo "Depends lacks $needed: $depends" >&2
    exit 1
  fi
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.quandel.Quandel.desktop"
appstreamcli validate --no-net --explain "$work/root/usr/share/metainfo/org.quandel.Quandel.metainfo.xml"
# The packaged quandel-calc finds the packaged PDF converter (../lib/quandel/ from it) and writes a
# one-page report.
mkdir -p "$work/report"
cp "$work/root/usr/share/quandel/BaseCores.txt" "$work/report/"
if ! "$work/root/usr/bin/quandel-calc" --workdir "$work/report" --report "$work/report/card.pdf" >/dev/null ||
   [[ "$(head -c 5 "$work/report/card.pdf")" != "%PDF-" ]]; then
  echo "The packaged quandel-calc could not write a PDF report." >&2
  exit 1
fi
# The launcher prepares the user's folder from the packaged catalogue and never overwrites it.
# Run the packaged launcher from where it was unpacked: it must find the catalogue and the window
# beside itself, seed an empty user folder and never overwrite an existing catalogue.
printf '#!/bin/sh\npwd > "$HOME/started-in"\n' >"$work/root/usr/lib/quandel/quandel"
chmod +x "$work/root/usr/lib/quandel/quandel"
HOME="$work/home" XDG_DATA_HOME= "$work/root/usr/bin/quandel"
cmp "$work/home/.local/share/quandel/BaseCores.txt" "$work/root/usr/share/quandel/BaseCores.txt"
[[ "$(cat "$work/home/started-in")" == "$work/home/.local/share/quandel" ]]
echo "my own" >"$work/home/.local/share/quandel/BaseCores.txt"
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" "$work/root/usr/bin/quandel"
[[ "$(cat "$work/home/.local/share/quandel/BaseCores.txt")" == "my own" ]]
# Debian's own checks: errors fail the test, warnings and notes are listed.
if ! command -v lintian >/dev/null; then
  echo "lintian is missing; scripts/install-deps.sh --test installs it." >&2
  exit 1
fi
lintian --fail-on error --display-info "$deb" | tee "$work/lintian.txt"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$work/root/usr/share/doc/quandel/copyright"
grep -q '^License: GPL-3.0-or-later' "$work/root/usr/share/doc/quandel/copyright"
grep -q '^Files: usr/share/quandel/core_shapes.ndjson usr/share/quandel/bobbins.ndjson' \
  "$work/root/usr/share/doc/quandel/copyright"
[[ "$(dpkg-deb -f "$deb" Maintainer)" == "Quandel developers <quandel@users.noreply.github.com>" ]]

# Without a display the packaged program (the real one, unpacked again) explains itself and ends with
# status 1: no display set, and a display set that cannot be opened.
dpkg-deb -x "$deb" "$work/real"
for display in "" ":4242"; do
  status=0
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" HOME="$work/home" XDG_DATA_HOME= \
    "$work/real/usr/bin/quandel" 2>"$work/no-display.txt" || status=$?
  if [[ $status -ne 1 ]] || ! grep -q "needs a graphical display" "$work/no-display.txt" ||
     ! grep -q "$work/real/usr/bin/quandel-calc --workdir \"$work/home/.local/share/quandel\"" "$work/no-display.txt"; then
    echo "Without a display (DISPLAY=$display) the program ended with status $status:" >&2
    cat "$work/no-display.txt" >&2
    exit 1
  fi
done
echo "package ok: $(basename "$deb")"
