#!/usr/bin/env bash
# Runs the real program with a table of command lines and checks the exit status, what it
# prints and, where it starts, the windows it shows (their titles, as the X server lists
# them). --help, --version and misuse run with no display at all; the rest on an Xvfb display
# of its own, with the configuration and data folders in a test folder.
#   check_command_line.sh PROGRAM VERSION [--windows]
# (--windows: only the cases that show windows, on the current display)
set -uo pipefail
program=$(realpath "$1")
version=$2
mode=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
status=0
fail() { echo "FAIL $case_name: $*"; status=1; }

usage_line="Usage: tarnel-feeder-programmer [-h] [--version] [FILE]"

# case name | expected exit status | expected standard output | expected standard error | args
# (an expected text "-" means empty; any other must appear as a whole line)
check_without_window() {
  case_name=$1
  local expected_status=$2 expected_out=$3 expected_err=$4
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" > "$work/out" 2> "$work/err"
  local rc=$?
  [[ $rc -eq $expected_status ]] || fail "exit status $rc, expected $expected_status"
  for stream in out err; do
    local expected=$expected_out
    [[ $stream == err ]] && expected=$expected_err
    if [[ $expected == - ]]; then
      [[ ! -s "$work/$stream" ]] || fail "std$stream not empty: $(cat "$work/$stream")"
    else
      grep -qxF -- "$expected" "$work/$stream" || fail "std$stream lacks \"$expected\": $(cat "$work/$stream")"
    fi
  done
}

# Lists the titles of the program's windows, one a line.
window_titles() {
  xwininfo -root -tree 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* "\([^"]*\)": ("tarnel-feeder-programmer".*/\1/p'
}

# case name | expected window titles, separated by "|" | args (run in the files folder)
check_window() {
  case_name=$1
  local expected=$2
  shift 2
  (cd "$work/files" && exec "$program" "$@") > "$work/out" 2> "$work/err" &
  local app=$! shown=false
  IFS='|' read -r -a titles <<<"$expected"
  for _ in $(seq 1 100); do
    local all=true
    for title in "${titles[@]}"; do
      window_titles | grep -qxF -- "$title" || all=false
    done
    if $all; then shown=true; break; fi
    sleep 0.1
  done
  sleep 0.3  # time for a window that should not come
  $shown || fail "windows \"$expected\" not shown; shown: $(window_titles | tr '\n' '|')"
  local error_box=false
  [[ $expected == *"Quorvel - Open file error"* ]] && error_box=true
  if ! $error_box && window_titles | grep -qxF "Quorvel - Open file error"; then
    fail "an open error was shown"
  fi
  kill -0 "$app" 2>/dev/null || fail "the program ended"
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  [[ ! -s "$work/out" ]] || fail "printed: $(cat "$work/out")"
  [[ ! -s "$work/err" ]] || fail "printed on standard error: $(cat "$work/err")"
}

if [[ $mode == --windows ]]; then
  # A busy machine may hand over the display before the server accepts clients.
  for _ in $(seq 1 100); do xwininfo -root > /dev/null 2>&1 && break; sleep 0.1; done
  # The program files the window cases open.
  mkdir -p "$work/files"
  cat > "$work/files/simple.qvl" <<'XML'
<Quorvel_9259 version="100" device="TN3">
	<TarnelFeeder3>
		<options TestRunTime="00:00:10" PauseTime="00:15:00"/>
		<FeedInterval start_day="254" start_time="06:00:00" end_day="254" end_time="18:00:00" on_time="00:00:30" off_time="00:15:00"/>
	</TarnelFeeder3>
</Quorvel_9259>

XML
  cat > "$work/files/advanced.qvl" <<'XML'
<Quorvel_9259 version="100" device="TN3A">
	<TarnelFeeder3A>
		<FeedInterval days="254" start="07:00:00" stop="09:00:00" on="00:00:30" off="00:10:00"/>
	</TarnelFeeder3A>
</Quorvel_9259>

XML
  printf 'shopping list\n' > "$work/files/notes.qvl"

  check_window "no argument" "Tarnel Feeder Programmer"
  check_window "a Simple file" "Tarnel Feeder Programmer - simple.qvl" simple.qvl
  check_window "an Advanced file by its full path" "Tarnel Feeder Programmer - advanced.qvl" \
    "$work/files/advanced.qvl"
  check_window "a missing file" "Tarnel Feeder Programmer|Quorvel - Open file error" missing.qvl
  check_window "a file of no program" "Tarnel Feeder Programmer|Quorvel - Open file error" notes.qvl
  # Both opened files are remembered, the one given by a relative name by its full path.
  case_name="recent files"
  config="$XDG_CONFIG_HOME/tarnel-feeder-programmer.conf"
  grep -qxF "file1=$work/files/advanced.qvl" "$config" || fail "not first: advanced.qvl"
  grep -qxF "file2=$work/files/simple.qvl" "$config" || fail "not second: simple.qvl"
  exit $status
fi

check_without_window "--help" 0 "$usage_line" - --help
check_without_window "-h" 0 "$usage_line" - -h
check_without_window "--version" 0 "Tarnel Feeder Programmer $version" - --version
check_without_window "an unknown option" 2 - "Unknown long option 'frobnicate'" --frobnicate
check_without_window "an unknown option, usage" 2 - "$usage_line" --frobnicate
check_without_window "two files" 2 - "Unexpected parameter 'b.qvl'" a.qvl b.qvl
[[ $(env -u DISPLAY "$program" --version) == "Tarnel Feeder Programmer $version" ]] ||
  { case_name="--version"; fail "prints more than the version line"; }

# The window cases on a display of their own, so their windows cannot take the focus from
# window tests.
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$program" "$version" --windows || status=1
[[ $status -eq 0 ]] && echo "command lines behave"
exit $status
