#!/usr/bin/env bash
# Installs what is missing, builds a Release and makes the Debian package
# build/package/tarnel-feeder-programmer_<version>_<arch>.deb, then the Windows packages
# build/package-windows/tarnel-feeder-programmer-<version>-windows-x64.exe (installer) and .zip.
#   scripts/package.sh [--linux | --windows]   only the packages of that platform
set -euo pipefail
cd "$(dirname "$0")/.."
platforms=${1:---all}

if [[ $platforms != --windows ]]; then
  scripts/install-deps.sh --package
  cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release \
        -DTARNEL_BUILD_TESTS=OFF -DTARNEL_BUILD_BENCHMARKS=OFF
  cmake --build build/package --target tarnel-feeder-programmer -j "$(nproc)"
  (cd build/package && cpack -G DEB)
  ls build/package/*.deb
fi

# --- Windows: cross-built Release, NSIS installer and portable zip.
[[ $platforms == --linux ]] && exit 0
scripts/install-deps.sh --windows
scripts/build-windows-release.sh tarnel-feeder-programmer
(cd build/package-windows && cpack -G "NSIS;ZIP")
ls build/package-windows/*.exe build/package-windows/*.zip
