#!/usr/bin/env bash
# The real Windows program's command line under Wine, on the X display of the test run:
# - a file named on the command line opens, in a Western and in a Cyrillic folder, under a
#   Western (1252) and a Cyrillic (1251) ANSI code page: Wine takes its code page from the
#   locale of the Wine process, so both locales are compiled into a folder of the test's own
#   (LOCPATH) and the window title is read back from X;
# - --help, --version and a misused command line print into the console the program was started
#   from: captured from "cmd /c", and from a console the program is not attached to
#   (console_run); with no console at all they show a message box; misuse exits with 2.
# Not observable under Wine: AttachConsole itself (Wine attaches a window program to its
# parent's console already, so the program finds it attached and prints there), and the text
# after cmd.exe's prompt (Wine's cmd waits for window programs; Windows' interactive one does
# not, so there the text starts on a line of its own). A console needs the X display under Wine.
#   command_line_test.sh tarnel-feeder-programmer.exe console_run.exe VERSION
set -euo pipefail
# Without a display of the caller's, on one of its own (scripts/test-display.sh).
[[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "$0")/../../scripts/test-display.sh" bash "$0" "$@"
exe=$1
console_run=$2
version=$3
run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/tarnel-wine-$(id -u)}
wineserver=/usr/lib/wine/wineserver
title="Tarnel Feeder Programmer"
version_line="$title $version"
# wxWidgets shows short options in the Windows way; "-h" is taken as well.
usage_line="Usage: tarnel-feeder-programmer [/h] [--version] [--summary <str>] [--list] [--program <str>] [--each] [--log <str>] [FILE]"
status=0
fail() { echo "FAIL $case_name: $*"; status=1; }

work=$(mktemp -d)
app=
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null
  rm -rf "$work" "${names:-}"
}
trap cleanup EXIT

# A window program shows nothing in a Wine session a console program started: a fresh one.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
"$run" cmd /c exit >/dev/null 2>&1 || true  # makes the prefix on a first run
"$wineserver" -w 2>/dev/null || true

# The two locales, compiled for this test only.
for locale in en_US ru_RU; do
  localedef -i "$locale" -f UTF-8 "$work/$locale.UTF-8" >/dev/null 2>&1 || [[ -d $work/$locale.UTF-8 ]] ||
    { echo "FAIL: localedef cannot compile $locale.UTF-8 (package locales)"; exit 1; }
done

names=$WINEPREFIX/drive_c/tarnel-names-$$
program_file='<Quorvel_9259 version="100" device="TN3">
	<TarnelFeeder3>
		<options TestRunTime="00:00:10" PauseTime="00:15:00"/>
		<FeedInterval start_day="254" start_time="06:00:00" end_day="254" end_time="18:00:00" on_time="00:00:30" off_time="00:15:00"/>
	</TarnelFeeder3>
</Quorvel_9259>
'
# folder | file: letters of the Western code page only, and Cyrillic ones only.
files=("Fütterung Überblick|Plan für Zoë.qvl" "Кормление рыб|Неделя ёж.qvl")
for entry in "${files[@]}"; do
  mkdir -p "$names/${entry%%|*}"
  printf '%s\n' "$program_file" > "$names/${entry%%|*}/${entry##*|}"
done
windows_names="C:\\tarnel-names-$$"

# The title of a visible X window that is exactly $1, waited for up to 30 s.
wait_title() {
  for _ in $(seq 150); do
    for id in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
      [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && return 0
    done
    sleep 0.2
  done
  return 1
}

for locale in en_US.UTF-8 ru_RU.UTF-8; do
  for entry in "${files[@]}"; do
    folder=${entry%%|*}
    file=${entry##*|}
    case_name="$locale: $folder\\$file"
    echo "--- $case_name"
    LOCPATH=$work LC_ALL=$locale "$run" "$exe" "$windows_names\\$folder\\$file" &
    app=$!
    wait_title "$title - $file" || fail "no window \"$title - $file\"; shown: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    if xdotool search --onlyvisible --name "Quorvel - Open file error" >/dev/null 2>&1; then
      fail "the open error was shown"
    fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
  done
done
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true

windows_exe=$("$run" winepath -w "$exe" 2>/dev/null | tr -d '\r')

# case name | expected exit status | expected line | cmd /c arguments
check_cmd() {
  case_name="cmd /c $1"
  local expected_status=$2 expected=$3
  shift 3
  echo "--- $case_name"
  local rc=0
  (cd "$work" && "$run" cmd /c "$windows_exe" "$@") > "$work/out" 2>&1 || rc=$?
  tr -d '\r' < "$work/out" > "$work/lines"
  [[ $rc -eq $expected_status ]] || fail "exit status $rc, expected $expected_status"
  grep -qxF -- "$expected" "$work/lines" || fail "no line \"$expected\" in: $(cat "$work/lines")"
}
check_cmd "--version" 0 "$version_line" --version
check_cmd "--help" 0 "$usage_line" --help
check_cmd "-h" 0 "$usage_line" -h
check_cmd "--frobnicate" 2 "Unknown long option 'frobnicate'" --frobnicate
check_cmd "--summary" 0 "Every day from 06:00 until 18:00: feeds for 30 seconds every 15 minutes. About 48 feeds and 24 minutes of feeding a day." \
  --summary "$windows_names\\Fütterung Überblick\\Plan für Zoë.qvl"
check_cmd "--summary of a missing file" 2 "Unable to open \"$windows_names\\missing.qvl\"." \
  --summary "$windows_names\\missing.qvl"
# Wine offers no remote: the listing and the pass find none, and say so in the console.
check_cmd "--list, no remote" 0 "No remote plugged in." --list
check_cmd "--program of a missing file" 2 "Unable to open \"$windows_names\\missing.qvl\"." \
  --program "$windows_names\\missing.qvl"
check_cmd "--program, no remote" 3 "No USB device found." \
  --program "$windows_names\\Fütterung Überblick\\Plan für Zoë.qvl"

# case name | expected report lines, separated by "|" | console_run arguments
check_console() {
  case_name="console_run $1"
  local expected=$2
  shift 2
  echo "--- $case_name"
  "$run" "$console_run" "$@" 2>/dev/null | tr -d '\r' > "$work/report" || true
  IFS='|' read -r -a lines <<<"$expected"
  for line in "${lines[@]}"; do
    grep -qxF -- "$line" "$work/report" || fail "no \"$line\" in: $(tr '\n' '|' < "$work/report")"
  done
}
check_console "--version" "console: $version_line|exit: 0" "$windows_exe" --version
# The console wraps at its 80 columns, as the usage line now is longer: a short line of it.
check_console "--help" "console:   --version             show the version and exit|exit: 0" "$windows_exe" --help
check_console "--frobnicate" "console: Unknown long option 'frobnicate'|exit: 2" "$windows_exe" --frobnicate
check_console "--list" "console: No remote plugged in.|exit: 0" "$windows_exe" --list
check_console "no console, --version" "window: $title|window: $version_line|exit: 0" \
  --no-console "$windows_exe" --version
check_console "no console, --frobnicate" "window: $title|exit: 2" --no-console "$windows_exe" --frobnicate

"$wineserver" -k 2>/dev/null || true
[[ $status -eq 0 ]] && echo "PASS"
exit $status
