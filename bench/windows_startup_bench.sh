#!/usr/bin/env bash
# Start-up of the Windows program users run, under Wine, against a yardstick. The program is the
# Release the installer ships (scripts/build-windows-release.sh, stripped as cpack strips it); the
# yardstick is a minimal wxMSW frame (bench/minimal_frame_msw.cpp) compiled in the same build, so
# with the same compiler, flags and static wxWidgets, linked as the toolkit's wx-config says (as
# any wxMSW program is), and stripped alike. Both run alternately in one Wine session of a scratch
# prefix, RUNS times each (31 by default); each time is from the start of the process until X maps
# the window, as a watch listening for X's map events sees it (bench/window_map_watch.c, compiled
# here). Prints the medians and their ratio.
# Runs on the X display given, or without one on a display of its own; needs the cross toolchain,
# gcc and the X client library (scripts/install-deps.sh --windows).
# Each window is closed again with window_probe (tests/windows, compiled here), as its close box
# would close it.
#   bench/windows_startup_bench.sh [RUNS]
# Single runs here spread over 30 % either way (a shared virtual machine), so the ratio of the
# medians moves by several hundredths from one call to the next; the median of each run's own
# ratio is printed beside it.
# Measured on a quiet machine: 1.29 at first (603 against 467 ms, medians of 15, as the earlier
# polling measured); 1.11 to 1.22 once the empty window no longer built the hidden summary, gauge
# and button; 1.16, 1.14 and 1.14 (ratios of the runs 1.12, 1.18 and 1.14) once the tool tips
# were made after the window shows, US English was told without the toolkit's table of languages
# and the USB libraries were loaded on first use (for example 310 against 271 ms, medians of 31);
# 0.99, 1.09 and 1.08 (ratios of the runs 1.03, 1.07 and 1.06; for example 277 against 256 ms)
# once the libraries of the common dialogs, printing and screen readers, which the yardstick
# loads as it starts, were loaded on first use.
# The window is mapped as Show begins. Under Wine the program reaches its OnInit 10 to 15 ms
# before the yardstick (three libraries fewer to load and start), then takes about 27 ms more to
# build its window: the tool bar about 11 ms (4 to 5 of them the toolkit's first look at the
# display, for the depth of the tools' bitmap), the empty state's sentence and buttons 8, the
# icons 4.5, the editor's scrolled window 2.5, the layout 2.3.
set -euo pipefail
# Without a display of the caller's, on one of its own (scripts/test-display.sh).
[[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "$0")/../scripts/test-display.sh" bash "$0" "$@"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
runs=${1:-31}
run=$root/scripts/wine-run.sh
# shellcheck source=scripts/wine-tools.sh
. "$root/scripts/wine-tools.sh"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
trap '"$wine_server" -k 2>/dev/null || true; rm -rf "$work"' EXIT

# The program and the yardstick from one Release build, stripped as the installer's copy is.
"$root/scripts/build-windows-release.sh" tarnel-feeder-programmer minimal_frame_msw >&2
build=$root/build/package-windows
program=$work/tarnel-feeder-programmer.exe
minimal=$work/minimal-frame.exe
x86_64-w64-mingw32-strip -o "$program" "$build/src/tarnel-feeder-programmer.exe"
x86_64-w64-mingw32-strip -o "$minimal" "$build/minimal_frame_msw.exe"
probe=$work/window_probe.exe
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 "$root/tests/windows/window_probe.cpp" -o "$probe" \
  -static -static-libgcc -static-libstdc++

watch=$work/window_map_watch
gcc -O2 "$here/window_map_watch.c" -o "$watch" -lX11

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Milliseconds from the start of the program $2 until X maps its window titled $1, as
# window_map_watch sees it; then the program is asked to close and is waited for.
time_to_window() {
  local title=$1 exe=$2 start pid shown
  # The watch listens before the program starts. A Wine session that never maps the window
  # (seen once at a prefix's first start) ends the benchmark after 60 s instead of holding it.
  coproc WATCH { exec "$watch" "$title" 60; }
  local ready
  read -r ready <&"${WATCH[0]}"
  [[ $ready == ready ]] || { echo "window_map_watch did not start" >&2; return 1; }
  start=$(now_ms)
  "$run" "$exe" >/dev/null 2>&1 &
  pid=$!
  if ! read -r shown <&"${WATCH[0]}"; then
    kill "$pid" 2>/dev/null || true
    echo "$exe showed no window within 60 s" >&2
    return 1
  fi
  wait "$WATCH_PID" 2>/dev/null || true
  echo $(( shown - start ))
  "$run" "$probe" close "$title" >/dev/null 2>&1 || true
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The session's clean-up after a program (its windows, its process) is done before the next
  # start, which would otherwise share the cores with it.
  sleep 0.5
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

minimal_title="Minimal wxMSW frame"
title="Tarnel Feeder Programmer"
# The first start of the prefix makes it; the program's first start makes its settings. Then
# the session is left to end, with the services the prefix's making started (they kept a core
# busy for a while and slowed the first runs); a console program kept waiting holds a new
# session open between the runs, and one start of each, not counted, brings its services up.
echo "first start (makes the prefix): $(time_to_window "$minimal_title" "$minimal") ms"
time_to_window "$title" "$program" >/dev/null
"$wine_server" -w
"$run" cmd.exe /c "ping -n 3600 127.0.0.1 >NUL" >/dev/null 2>&1 &
keeper=$!
trap 'kill "$keeper" 2>/dev/null || true; "$wine_server" -k 2>/dev/null || true; rm -rf "$work"' EXIT
time_to_window "$minimal_title" "$minimal" >/dev/null
time_to_window "$title" "$program" >/dev/null

: >"$work/minimal.ms"
: >"$work/program.ms"
for i in $(seq "$runs"); do
  time_to_window "$minimal_title" "$minimal" >>"$work/minimal.ms"
  time_to_window "$title" "$program" >>"$work/program.ms"
  echo "run $i: minimal $(tail -n 1 "$work/minimal.ms") ms, program $(tail -n 1 "$work/program.ms") ms"
done
minimal_ms=$(median <"$work/minimal.ms")
program_ms=$(median <"$work/program.ms")
echo "median of $runs: minimal wxMSW frame $minimal_ms ms, $(basename "$program") $program_ms ms," \
  "ratio $(awk -v p="$program_ms" -v m="$minimal_ms" 'BEGIN { printf "%.2f", p / m }')"
# Each start of the program against the yardstick's just before it: a slow spell of the machine
# slows both, so the median of these moves less between calls than the ratio of the medians.
pair_ratio=$(paste "$work/minimal.ms" "$work/program.ms" | awk '{ printf "%.4f\n", $2 / $1 }' | median)
echo "median of the $runs runs' own ratios: $(awk -v r="$pair_ratio" 'BEGIN { printf "%.2f", r }')"
