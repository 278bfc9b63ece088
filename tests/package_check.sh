#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR and checks it: exactly the expected files (no missing, no
# stray), a valid desktop entry and AppStream metadata, and dependencies on the runtime packages.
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
for needed in libqt6widgets6 libqt6svg6 qt6-qpa-plugins libc6 libstdc++6; do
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
echo "package ok: $(basename "$deb")"
