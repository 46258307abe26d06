#!/usr/bin/env bash
# Builds the Windows Release as the installer and the zip ship it (scripts/package.sh): cross-built
# with the cached static wxWidgets for Windows (scripts/build-wx-msw.sh), in build/package-windows.
# The targets named are built, by default the program; bench/windows_startup_bench.sh builds its
# yardstick here too, so that both are compiled and linked alike.
#   scripts/build-windows-release.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
wx_prefix=$(scripts/build-wx-msw.sh)
cmake -S . -B build/package-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DTARNEL_BUILD_TESTS=OFF -DTARNEL_BUILD_BENCHMARKS=OFF \
      -DTARNEL_WX_CONFIG="$wx_prefix/bin/wx-config"
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(tarnel-feeder-programmer)
cmake --build build/package-windows --target "${targets[@]}" -j "$(nproc)"
