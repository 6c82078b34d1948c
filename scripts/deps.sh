#!/usr/bin/env bash
# Installs the system packages Tornavex needs to build, test and run (Debian 12, as root).
set -euo pipefail
# librsvg2-bin renders the icon's sizes at build time; dpkg-dev and file make the package;
# openbox: a window manager for the tests of the window's frame;
# fonts-liberation: the narrow face that stands in for "MS Sans Serif", and the plot's labels;
# qt6-translations-l10n: Qt's own dialogs and buttons in Russian;
# libsleef-dev: cosines and sines four at a time for the sweep;
# libfftw3-dev: the Fourier transforms of the instrument's patterns and lattices;
# libclang-rt-14-dev: libFuzzer and FuzzedDataProvider.h for clang's -fsanitize=fuzzer (clang
# only recommends it).
packages=(g++ clang cmake ninja-build pkg-config qt6-base-dev libgtest-dev libgmock-dev
          libgl-dev xvfb xauth python3 librsvg2-bin dpkg-dev file fonts-liberation
          openbox qt6-translations-l10n libsleef-dev libfftw3-dev libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
