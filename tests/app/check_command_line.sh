#!/usr/bin/env bash
# Runs the real program with a table of command lines and checks the exit status, what it
# prints and, where it starts, the windows it shows (their titles, as the X server lists
# them). --help, --version and misuse run with no display at all; the rest on an Xvfb display
# of its own, with the configuration and data folders in a test folder. A second table starts
# the program over settings it cannot write or read (a read-only or full settings folder needs
# root, which mounts one; without it those cases are skipped with the reason) and ends it with
# File > Exit's key, expecting exit status 0.
#   check_command_line.sh PROGRAM VERSION [--windows]
# (--windows: only the cases that show windows, on the current display)
set -uo pipefail
program=$(realpath "$1")
version=$2
mode=${3:-}
work=$(mktemp -d)
mounts=()
cleanup() {
  for mount_point in "${mounts[@]}"; do umount -l "$mount_point" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
status=0
fail() { echo "FAIL $case_name: $*"; status=1; }

usage_line="Usage: tarnel-feeder-programmer [-h] [--version] [--summary <str>] [--list] [--program <str>] [--each] [--log <str>] [FILE]"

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

# Lists the titles of the program's windows, one a line (GTK's hidden leader window left out),
# in UTF-8 whatever the program's locale.
window_titles() {
  LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* "\([^"]*\)": ("tarnel-feeder-programmer".*/\1/p' |
    grep -vxF "tarnel-feeder-programmer"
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

# Makes the settings folder $1 read-only: as root (who writes anywhere) a read-only mount of
# itself, otherwise its permissions.
read_only_settings() {
  if [[ $(id -u) -ne 0 ]]; then chmod 0555 "$1"; return; fi
  mount --bind "$1" "$1" 2>/dev/null || { skip_reason="cannot mount (needs root)"; return 1; }
  mounts+=("$1")
  mount -o remount,ro,bind "$1" 2>/dev/null || { skip_reason="cannot remount read-only"; return 1; }
}
# Makes the settings folder $1 a full disk: a 16 KiB memory file system filled up.
full_settings() {
  mount -t tmpfs -o size=16k tmpfs "$1" 2>/dev/null || { skip_reason="cannot mount a tmpfs (needs root)"; return 1; }
  mounts+=("$1")
  cat /dev/zero > "$1/filler" 2>/dev/null
  head -c 4096 /dev/zero > "$1/rest" 2>/dev/null
  return 0
}
settings_file() { echo "$1/tarnel-feeder-programmer.conf"; }
folder_as_settings() { mkdir "$(settings_file "$1")"; }
garbage_settings() { head -c 4096 /dev/urandom > "$(settings_file "$1")"; }
keyless_settings() { printf '[RecentFiles]\n=value\n' > "$(settings_file "$1")"; }
huge_settings() { yes '[RecentFiles] file1=damaged' | head -c 10000000 > "$(settings_file "$1")"; return 0; }
pipe_as_settings() { mkfifo "$(settings_file "$1")"; }

# case name | how the settings folder is made | the main window's title | args (run in the
# files folder). The main window comes with that title and nothing else, nothing is printed,
# the program file is unchanged, and Ctrl+Q ends the program with status 0.
check_exit() {
  case_name=$1
  local make_settings=$2 title=$3
  shift 3
  local settings="$work/settings/${case_name// /-}"
  mkdir -p "$settings"
  skip_reason=""
  if ! $make_settings "$settings"; then
    echo "SKIP $case_name: $skip_reason"
    return
  fi
  (cd "$work/files" && XDG_CONFIG_HOME="$settings" exec "$program" "$@") > "$work/out" 2> "$work/err" &
  local app=$! window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -1)
    [[ -n $window ]] && break
    sleep 0.1
  done
  sleep 0.3  # time for a window that should not come
  local titles
  titles=$(window_titles | grep -vx "Tarnel Feeder Programmer.*" | tr '\n' '|')
  [[ -z $titles ]] || fail "other windows shown: $titles"
  if [[ -z $window ]]; then
    fail "no main window \"$title\"; shown: $(window_titles | tr '\n' '|')"
  else
    xdotool windowfocus --sync "$window" key ctrl+q 2>/dev/null
  fi
  local ended=false
  for _ in $(seq 1 100); do
    kill -0 "$app" 2>/dev/null || { ended=true; break; }
    sleep 0.1
  done
  if $ended; then
    wait "$app"
    local rc=$?
    [[ $rc -eq 0 ]] || fail "exit status $rc"
  else
    fail "still running after Ctrl+Q"
    kill -9 "$app" 2>/dev/null
    wait "$app" 2>/dev/null
  fi
  [[ ! -s "$work/out" ]] || fail "printed: $(cat "$work/out")"
  [[ ! -s "$work/err" ]] || fail "printed on standard error: $(cat "$work/err")"
  [[ $(cat "$work/files/simple.qvl") == "$simple_program" ]] || fail "the program file changed"
}

if [[ $mode == --windows ]]; then
  # A busy machine may hand over the display before the server accepts clients.
  for _ in $(seq 1 100); do xwininfo -root > /dev/null 2>&1 && break; sleep 0.1; done
  # The program files the window cases open.
  mkdir -p "$work/files"
  simple_program=$(cat <<'XML'
<Quorvel_9259 version="100" device="TN3">
	<TarnelFeeder3>
		<options TestRunTime="00:00:10" PauseTime="00:15:00"/>
		<FeedInterval start_day="254" start_time="06:00:00" end_day="254" end_time="18:00:00" on_time="00:00:30" off_time="00:15:00"/>
	</TarnelFeeder3>
</Quorvel_9259>
XML
)
  printf '%s\n\n' "$simple_program" > "$work/files/simple.qvl"
  simple_program=$(cat "$work/files/simple.qvl")
  # A file name that is not UTF-8 (Latin-1 "café.qvl").
  cp "$work/files/simple.qvl" "$work/files/caf"$'\xe9'".qvl"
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
  check_window "a name that is not UTF-8" "Tarnel Feeder Programmer - caf"$'\xef\xbf\xbd'".qvl" \
    "caf"$'\xe9'".qvl"
  # With no locale at all, file names are still read as GTK reads them.
  LC_ALL=C check_window "a name that is not UTF-8, no locale" \
    "Tarnel Feeder Programmer - caf"$'\xef\xbf\xbd'".qvl" "caf"$'\xe9'".qvl"
  check_window "a missing name that is not UTF-8" "Tarnel Feeder Programmer|Quorvel - Open file error" \
    "gone"$'\xe9'".qvl"
  # The opened files are remembered, those given by a relative name by their full paths.
  case_name="recent files"
  config="$XDG_CONFIG_HOME/tarnel-feeder-programmer.conf"
  grep -qx "file1=$work/files/caf.*\.qvl" "$config" || fail "not first: the name that is not UTF-8"
  grep -qxF "file2=$work/files/advanced.qvl" "$config" || fail "not second: advanced.qvl"
  grep -qxF "file3=$work/files/simple.qvl" "$config" || fail "not third: simple.qvl"

  # Opening a file stores the recent list, which fails in the first three.
  opened="Tarnel Feeder Programmer - simple.qvl"
  check_exit "settings folder read-only" read_only_settings "$opened" simple.qvl
  check_exit "settings folder on a full disk" full_settings "$opened" simple.qvl
  check_exit "settings file is a folder" folder_as_settings "$opened" simple.qvl
  check_exit "settings file is garbage" garbage_settings "Tarnel Feeder Programmer"
  check_exit "settings line without a key" keyless_settings "Tarnel Feeder Programmer"
  check_exit "settings file of 10 MB" huge_settings "Tarnel Feeder Programmer"
  check_exit "settings file is a pipe" pipe_as_settings "$opened" simple.qvl
  exit $status
fi

check_without_window "--help" 0 "$usage_line" - --help
check_without_window "-h" 0 "$usage_line" - -h
check_without_window "--version" 0 "Tarnel Feeder Programmer $version" - --version
check_without_window "an unknown option" 2 - "Unknown long option 'frobnicate'" --frobnicate
check_without_window "an unknown option, usage" 2 - "$usage_line" --frobnicate
check_without_window "two files" 2 - "Unexpected parameter 'b.qvl'" a.qvl b.qvl
# --summary prints what a program file does, or the open refusal, without a display.
mkdir -p "$work/summary"
cat > "$work/summary/weekdays.qvl" <<'XML'
<Quorvel_9259 version="100" device="TN3A">
	<TarnelFeeder3A>
		<FeedInterval days="124" start="06:00:00" stop="09:00:00" on="00:00:30" off="00:15:00"/>
	</TarnelFeeder3A>
</Quorvel_9259>

XML
printf 'shopping list\n' > "$work/summary/notes.qvl"
cd "$work/summary" || exit 1
check_without_window "--summary" 0 "Monday to Friday: 06:00-09:00, about 12 feeds, 6 minutes each day." - \
  --summary weekdays.qvl
check_without_window "--summary, its week" 0 "Each week: about 60 feeds, 30 minutes of feeding." - \
  --summary=weekdays.qvl
check_without_window "--summary of a missing file" 2 - "Unable to open \"$work/summary/missing.qvl\"." \
  --summary missing.qvl
check_without_window "--summary of a file of no program" 2 - \
  "Unable to load file. Please verify the file is a quorvel timer file and the path is valid." \
  --summary notes.qvl
check_without_window "--summary without its file" 2 - "Option 'summary' requires a value." --summary
# --program refuses what "USB Program" would refuse, before it lists any remote; the passes
# themselves are tested in-process over simulated remotes (tests/app/remote_commands_test.cpp).
printf '<Quorvel_9259 version="100" device="TN3">\n\t<TarnelFeeder3>\n\t\t<options TestRunTime="soon" PauseTime="00:15:00"/>\n\t\t<FeedInterval start_day="254" start_time="06:00:00" end_day="254" end_time="18:00:00" on_time="00:00:30" off_time="00:15:00"/>\n\t</TarnelFeeder3>\n</Quorvel_9259>\n' \
  > "$work/summary/invalid.qvl"
check_without_window "--program of a missing file" 2 - "Unable to open \"$work/summary/missing.qvl\"." \
  --program missing.qvl
check_without_window "--program of a file of no program" 2 - \
  "Unable to load file. Please verify the file is a quorvel timer file and the path is valid." \
  --program notes.qvl
check_without_window "--program of an invalid program" 2 - "Invalid Program: Invalid test run duration." \
  --program invalid.qvl --log log.txt
[[ ! -e log.txt ]] || fail "a refused program left a log"
check_without_window "--program without its file" 2 - "Option 'program' requires a value." --program
check_without_window "--log without --program" 2 - "--log goes only with --program." --log log.txt
check_without_window "--each without --program" 2 - "--each goes only with --program." --each
check_without_window "--list and --program together" 2 - "Give only one of --summary, --list and --program." \
  --list --program weekdays.qvl
check_without_window "--summary and --list together" 2 - "Give only one of --summary, --list and --program." \
  --summary weekdays.qvl --list
check_without_window "--program and a FILE" 2 - "FILE opens the window: it does not go with --summary, --list or --program." \
  --program weekdays.qvl notes.qvl
check_without_window "--list and a FILE" 2 - "FILE opens the window: it does not go with --summary, --list or --program." \
  --list weekdays.qvl
# Where this machine has no HID device at all, the real listing finds no remote.
if [[ -z $(ls /sys/class/hidraw 2> /dev/null) ]]; then
  check_without_window "--list, no remote" 0 - "No remote plugged in." --list
  check_without_window "--program, no remote" 3 "No USB device found." - --program weekdays.qvl --log log.txt
  grep -qxF "  No USB device found." log.txt || fail "the log lacks the outcome: $(cat log.txt)"
  check_without_window "--program, a log into a missing folder" 6 "No USB device found." \
    "Unable to save the USB log to \"$work/summary/gone/log.txt\"." --program weekdays.qvl --log gone/log.txt
  # --each runs until Ctrl+C (SIGINT), then prints the tally and ends with the worst outcome's
  # status: here no remote ever came.
  case_name="--program --each, ended by SIGINT"
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" --program weekdays.qvl --each --log each.txt \
    > "$work/out" 2> "$work/err" &
  each_pid=$!
  for _ in $(seq 1 100); do grep -q "press Ctrl+C to stop" "$work/err" && break; sleep 0.1; done
  kill -INT "$each_pid"
  rc=0
  wait "$each_pid" || rc=$?
  [[ $rc -eq 3 ]] || fail "exit status $rc, expected 3"
  grep -qxF "Tally: 0 programmed" "$work/out" || fail "no tally: $(cat "$work/out")"
  [[ -s each.txt ]] || fail "no log saved"
else
  echo "SKIP --list and --program over the real devices: this machine has HID devices"
fi
cd - > /dev/null || exit 1
[[ $(env -u DISPLAY "$program" --version) == "Tarnel Feeder Programmer $version" ]] ||
  { case_name="--version"; fail "prints more than the version line"; }

# The window cases on a display of their own, so their windows cannot take the focus from
# window tests.
"$(dirname "$0")/../../scripts/test-display.sh" bash "$0" "$program" "$version" --windows || status=1
[[ $status -eq 0 ]] && echo "command lines behave"
exit $status
