#!/usr/bin/env bash
# Installs what is missing, builds everything with assertions on, and runs every test headless
# under Xvfb. Then runs the core and window suites again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzz target briefly, and the Windows cross build under Wine.
# Ends with CTest's summary line of the last suite; any failure stops the script with a non-zero
# status.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
# A developer's ccache, where one is installed, makes the repeated builds below quick; CMake takes
# the launcher from the environment at each first configure. CI has none and builds plainly.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug
cmake --build build/test -j "$(nproc)"
# Every display of a test run comes from scripts/test-display.sh, so their options cannot drift.
scripts/test-display.sh \
  ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"

# Sanitizer build: the core and window suites only, in build/sanitize. Nothing recovers, so any
# finding fails its suite. The window suite tolerates only leaks inside the toolkit's own
# libraries, named in tests/support/lsan_toolkit.supp.
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTARNEL_SANITIZE=address,undefined \
  -DTARNEL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j "$(nproc)" --target core_tests gui_tests
export UBSAN_OPTIONS=print_stacktrace=1
echo "Sanitizer build: core suite"
build/sanitize/tests/core_tests --gtest_brief=1
echo "Sanitizer build: window suite"
LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan_toolkit.supp" \
  scripts/test-display.sh build/sanitize/tests/gui_tests --gtest_brief=1

# Fuzz targets (clang, ASan, UBSan) in build/fuzz: each runs a fixed number of executions from
# its seed corpus in fuzz/corpus.
scripts/fuzz.sh --build
ctest --test-dir build/fuzz --output-on-failure -L fuzz

# --- Windows: the cross build and its tests under Wine (see scripts/test-windows.sh).
# TARNEL_SKIP_WINDOWS=1 leaves it out of a quick local run; CI always runs it. It runs with no
# locale set, as on a fresh machine, a container or a cron job: the Wine runs must bring their
# own (scripts/wine-run.sh), whatever the caller has.
if [[ ${TARNEL_SKIP_WINDOWS:-0} != 1 ]]; then
  (unset LANG LANGUAGE "${!LC_@}" && scripts/test-windows.sh)
fi
