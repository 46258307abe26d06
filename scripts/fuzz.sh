#!/usr/bin/env bash
# Runs one fuzz target of fuzz/ for as long as asked, after building the fuzz targets with
# clang 14 (whose runtimes scripts/install-deps.sh installs), AddressSanitizer and
# UndefinedBehaviorSanitizer into build/fuzz.
#   scripts/fuzz.sh TARGET [SECONDS] [LIBFUZZER_OPTION...]   SECONDS 0 or none: until Ctrl+C
#   scripts/fuzz.sh --build                                   only build
# TARGET is one of: xml_reader time_text program_file message_encoder usb_transfer.
# The run starts from the seed corpus fuzz/corpus/TARGET; what it learns collects in
# build/fuzz/work/TARGET/corpus. A finding stops the run with the input saved in
# build/fuzz/work/TARGET/: fix the fault, then keep the input in fuzz/corpus/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(xml_reader time_text program_file message_encoder usb_transfer)
build=build/fuzz

build_fuzzers() {
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DTARNEL_SANITIZE=address,undefined -DTARNEL_BUILD_FUZZERS=ON \
    -DTARNEL_BUILD_TESTS=OFF -DTARNEL_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzzer}"
}

if [[ ${1:-} == --build ]]; then
  build_fuzzers
  exit 0
fi
target=${1:-}
if [[ ! " ${targets[*]} " == *" $target "* ]]; then
  echo "Usage: scripts/fuzz.sh TARGET [SECONDS] [LIBFUZZER_OPTION...]" >&2
  echo "TARGET: ${targets[*]}" >&2
  exit 2
fi
seconds=${2:-0}
shift $(( $# < 2 ? $# : 2 ))

build_fuzzers
work=$build/work/$target
mkdir -p "$work/corpus"
exec "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/" "$@" "$work/corpus" "fuzz/corpus/$target"
