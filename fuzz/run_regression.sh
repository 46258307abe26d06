#!/usr/bin/env bash
# Runs one fuzz target for a fixed number of executions from its seed corpus, with a fixed
# seed so every run tries the same inputs. New inputs go to a throw-away folder, never into the
# repository's corpus. Fails with the crashing input's path on any finding.
# Usage: run_regression.sh FUZZER_BINARY CORPUS_DIR RUNS
set -euo pipefail
fuzzer=$1 corpus=$2 runs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/new"
if ! "$fuzzer" -runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=1024 \
       -artifact_prefix="$work/" "$work/new" "$corpus" 2>"$work/log"; then
  tail -n 60 "$work/log"
  for artifact in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
    [[ -e $artifact ]] || continue
    mkdir -p fuzz-findings && cp "$artifact" fuzz-findings/
    echo "FAILED: $(basename "$fuzzer") found a fault; input kept as $PWD/fuzz-findings/$(basename "$artifact")"
  done
  exit 1
fi
tail -n 1 "$work/log"
