#!/bin/sh
# Starts the Quandel window in the user's own folder, where the catalogue and the settings live.
# The folder is $XDG_DATA_HOME/quandel (else ~/.local/share/quandel); the first start copies the shipped
# catalogue into it, and later starts never overwrite the user's catalogue.
set -eu
prefix=$(dirname "$(dirname "$(readlink -f "$0")")")
folder="${XDG_DATA_HOME:-$HOME/.local/share}/quandel"
mkdir -p "$folder"
if [ ! -e "$folder/BaseCores.txt" ]; then
  cp "$prefix/share/quandel/BaseCores.txt" "$folder/BaseCores.txt"
fi
cd "$folder"
exec "$prefix/lib/quandel/quandel" "$@"
