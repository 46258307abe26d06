#!/usr/bin/env bash
# The Windows half of the test run: installs the cross toolchain and Wine, builds wxWidgets for
# Windows once per machine (cached outside the clone, scripts/build-wx-msw.sh), cross-builds the
# program and its test suites into build/windows, and runs them under Wine in a scratch prefix
# on an Xvfb display of their own: the core suite, the window suite, the window tests at 125 % to
# 200 %, the smoke, keyboard and command-line tests of the real program and the check of the
# Windows packages. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/wine-tools.sh
. scripts/wine-tools.sh

scripts/install-deps.sh --windows
wx_prefix=$(scripts/build-wx-msw.sh)
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Debug -DTARNEL_BUILD_BENCHMARKS=OFF -DTARNEL_WX_CONFIG="$wx_prefix/bin/wx-config"
cmake --build build/windows -j "$(nproc)"

# A fresh prefix per run: nothing of an earlier run or of the user's own Wine leaks in.
export WINEPREFIX=$PWD/build/windows/wine-prefix
rm -rf "$WINEPREFIX"
export WINEDEBUG=-all
status=0
scripts/test-display.sh \
  ctest --test-dir build/windows --output-on-failure "$@" || status=$?
"$wine_server" -k || true
exit "$status"
