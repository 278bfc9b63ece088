#!/usr/bin/env bash
# Installs, from Debian's own packages, what Quandel needs to build and run (and, with --test, to run
# every test, the benchmarks and the fuzzers; with --fit, to rerun tools/fit_core_loss.py). Options may be
# combined. Installs only what is missing; safe to run again.
set -euo pipefail

packages=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
          nlohmann-json3-dev libcli11-dev fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n)
with_test=no
for option in "$@"; do
  case $option in
    --test)
      with_test=yes
      packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev
                dpkg-dev desktop-file-utils appstream jq ngspice poppler-utils lintian locales) ;;
    --fit) packages+=(python3 python3-numpy python3-scipy) ;;
    *) echo "install-deps.sh: unknown option '$option' (known: --test, --fit)" >&2; exit 2 ;;
  esac
done

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

# The tests read numbers under a locale with a decimal comma too: generate two from the locales package.
generate_test_locales() {
  [[ $with_test == yes ]] || return 0
  local wanted=() name
  for name in ru_RU.UTF-8 de_DE.UTF-8; do
    locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}" || wanted+=("$name")
  done
  ((${#wanted[@]} == 0)) && return 0
  echo "Generating locales: ${wanted[*]}"
  for name in "${wanted[@]}"; do
    "${sudo[@]}" sed -i "s/^# *$name UTF-8\$/$name UTF-8/" /etc/locale.gen
    grep -qx "$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo[@]}" locale-gen
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  generate_test_locales
  exit 0
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
generate_test_locales
