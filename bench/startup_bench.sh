#!/usr/bin/env bash
# Start-up benchmark of the real programs: the executable's size, and the time from the start
# of the process until X shows the main window "Tarnel Feeder Programmer", for the Linux build
# and for the Windows build under Wine, side by side. Runs on the X display given, or without
# one on a display of its own; needs xdotool. The first Wine start of a fresh prefix is
# reported apart: it includes making the prefix.
#   bench/startup_bench.sh LINUX_PROGRAM WINDOWS_PROGRAM.exe [RUNS]
set -euo pipefail
# Without a display of the caller's, on one of its own (scripts/test-display.sh).
[[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "$0")/../scripts/test-display.sh" bash "$0" "$@"
linux_program=$1
windows_program=$2
runs=${3:-7}
run_wine=$(cd "$(dirname "$0")/../scripts" && pwd)/wine-run.sh
# shellcheck source=scripts/wine-tools.sh
. "$(dirname "$run_wine")/wine-tools.sh"
title="Tarnel Feeder Programmer"
export WINEPREFIX=${WINEPREFIX:-$(mktemp -d)/prefix}
export WINEDEBUG=-all

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Milliseconds from the start of "$@" until the main window is on the display.
time_to_window() {
  local start pid
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --name "^${title}\$" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended before its window showed" >&2; return 1; fi
    sleep 0.01
  done
  echo $(( $(now_ms) - start ))
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The next start must not find this window.
  while xdotool search --name "^${title}\$" >/dev/null 2>&1; do sleep 0.05; done
}

summary() {
  sort -n | awk '{ v[NR] = $1 } END { printf "median %d ms, min %d ms, max %d ms (%d runs)\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

size_of() { stat -c %s "$1" | awk '{ printf "%.1f MB (%d bytes)", $1 / 1048576, $1 }'; }

echo "Linux program:   $(size_of "$linux_program")"
echo "Windows program: $(size_of "$windows_program")"

first=$(time_to_window "$run_wine" "$windows_program")
echo "Windows under Wine, first start of a fresh prefix: $first ms"

for _ in $(seq "$runs"); do time_to_window "$linux_program"; done | summary | sed 's/^/Linux start-up to main window:        /'
for _ in $(seq "$runs"); do time_to_window "$run_wine" "$windows_program"; done | summary |
  sed 's/^/Windows under Wine start-up to window: /'
"$wine_server" -k || true
