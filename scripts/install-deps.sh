#!/usr/bin/env bash
# Installs, from Debian's own packages, what Quandel needs to build and run (and, with --test, to run
# every test, the benchmarks and the fuzzers; with --fit, to rerun tools/fit_core_loss.py). Options may be
# combined. Installs only what is missing; safe to run again.
set -euo pipefail

packages=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
          nlohmann-json3-dev libcli11-dev fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n)
for option in "$@"; do
  case $option in
    --test)
      packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev
                dpkg-dev desktop-file-utils appstream jq ngspice poppler-utils lintian) ;;
    --fit) packages+=(python3 python3-numpy python3-scipy) ;;
    *) echo "install-deps.sh: unknown option '$option' (known: --test, --fit)" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
