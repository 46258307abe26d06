#!/usr/bin/env bash
# Smoke test of the real Windows program under Wine on the X display of the test run: the main
# window appears (seen from X with xdotool), New, Simple and "USB Program" reach "No USB device
# found." (Wine shows no remotes), and the program exits cleanly on Close; then a settings file
# that an earlier version kept directly in %APPDATA% is moved into the program's own folder
# there, and over a settings file that cannot be written (a folder in its place) or is damaged,
# it shows its main window alone and exits cleanly.
#   smoke_test.sh tarnel-feeder-programmer.exe window_probe.exe
set -euo pipefail
# Without a display of the caller's, on one of its own (scripts/test-display.sh).
[[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "$0")/../../scripts/test-display.sh" bash "$0" "$@"
exe=$1
probe=$2
run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
title="Tarnel Feeder Programmer"
usb_title="Tarnel Feeder - USB Programming"

step() { echo "--- $*"; }
probe() { "$run" "$probe" "$@"; }

"$run" "$exe" &
app=$!
# Ends the program if a step fails, so the test never leaves it running.
trap 'kill "$app" 2>/dev/null || true' EXIT

step "the main window appears"
found=
for _ in $(seq 150); do
  if xdotool search --name "^${title}\$" >/dev/null 2>&1; then found=yes; break; fi
  sleep 0.2
done
[[ -n $found ]] || { echo "FAIL: no X window named \"$title\" within 30 s"; exit 1; }
probe wait-window "$title" 20000

step "New (Ctrl+N), Simple"
window=$(xdotool search --name "^${title}\$" | head -n 1)
timeout 5 xdotool windowfocus --sync "$window" || true
xdotool key ctrl+n
probe wait-window "Create New - Select Mode" 10000
# The Simple and Advanced buttons show images only: Simple is the dialog's first button.
probe click "Create New - Select Mode" "#1"
probe wait-gone "Create New - Select Mode" 10000

step "USB Program reaches the outcome"
probe click "$title" "USB Program"
probe wait-text "$usb_title" "No USB device found." 20000 ||
  { echo "FAIL: the USB dialog did not say \"No USB device found.\""; probe texts "$usb_title" || true; exit 1; }
probe close "$usb_title"
probe wait-gone "$usb_title" 10000

step "Close ends the program"
probe close "$title"
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$app" 2>/dev/null; then echo "FAIL: still running 20 s after Close"; exit 1; fi
trap - EXIT
rc=0
wait "$app" || rc=$?
[[ $rc -eq 0 ]] || { echo "FAIL: exit code $rc"; exit 1; }

# Starts the program with the arguments, waits for its main window titled $1, checks that no
# other window comes, ends it with Ctrl+Q and expects exit code 0.
run_alone_and_quit() {
  local expected=$1
  shift
  "$run" "$exe" "$@" &
  app=$!
  trap 'kill "$app" 2>/dev/null || true' EXIT
  local window=
  for _ in $(seq 150); do
    window=$(xdotool search --name "^${expected}\$" 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && break
    sleep 0.2
  done
  [[ -n $window ]] || { echo "FAIL: no window \"$expected\" within 30 s"; exit 1; }
  sleep 1  # time for a window that should not come
  local other
  for other in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
    local name
    name=$(xdotool getwindowname "$other" 2>/dev/null || true)
    [[ -z $name || $name == "$expected" ]] || { echo "FAIL: another window came: \"$name\""; exit 1; }
  done
  timeout 5 xdotool windowfocus --sync "$window" || true
  xdotool key ctrl+q
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$app" 2>/dev/null; then echo "FAIL: still running 20 s after Ctrl+Q"; exit 1; fi
  trap - EXIT
  rc=0
  wait "$app" || rc=$?
  [[ $rc -eq 0 ]] || { echo "FAIL: exit code $rc"; exit 1; }
}

roaming=$("$run" winepath.exe -u "$("$run" cmd.exe /c echo %APPDATA% | tr -d '\r')")
settings="$roaming/Tarnel Feeder Programmer/settings.ini"
# Where versions before kept the settings: moved into the program's folder once.
earlier="$roaming/tarnel-feeder-programmer.ini"
files=$(mktemp -d)
printf '<Quorvel_9259 version="100" device="TN3"/>\n\n' > "$files/simple.qvl"
simple_windows=$("$run" winepath.exe -w "$files/simple.qvl" | tr -d '\r')

step "An earlier version's settings file is moved into the program's folder"
rm -rf "$settings" "$earlier"
printf '[RecentFiles]\r\nfile1=%s\r\n' "${simple_windows//\\/\\\\}" > "$earlier"
run_alone_and_quit "$title"
[[ ! -e $earlier ]] || { echo "FAIL: the settings file is still at $earlier"; exit 1; }
grep -q 'simple.qvl' "$settings" || { echo "FAIL: $settings does not hold the moved settings"; exit 1; }
rm -f "$settings"

step "A folder in the settings file's place: opening a file, then Exit"
mkdir -p "$settings"
run_alone_and_quit "$title - simple.qvl" "$simple_windows"
[[ -d $settings ]] || { echo "FAIL: the folder in the settings file's place is gone"; exit 1; }
rmdir "$settings"

step "A damaged settings file: the window alone, then Exit"
printf '[RecentFiles]\n=value\n\xff\xfe garbage\n' > "$settings"
run_alone_and_quit "$title"
rm -f "$settings"
rm -rf "$files"
echo "PASS"
