#!/usr/bin/env bash
# The keyboard on Windows, with keys sent from outside the program as a person's keyboard sends
# them: xdotool types into the real program's Wine windows through the X server (keys that
# wxUIActionSimulator sends from inside reach nothing under Wine on Xvfb). An Advanced program
# made from the keyboard alone: New (Ctrl+N) and Advanced from the mode dialog, two intervals
# added (Ctrl+I, typed times, Enter), the first modified from the legend (Down, Enter), the
# legend's entry moved with End, Up and Down and the second deleted (Delete, Yes), USB Program
# (Ctrl+U) answered with Enter, saved (Ctrl+S, the file dialog) and Exit (Ctrl+Q). What happened
# is read back from outside: the dialogs that came and their texts, the window title, the saved
# file's bytes and the exit code.
#   keyboard_test.sh tarnel-feeder-programmer.exe window_probe.exe
set -euo pipefail
# Without a display of the caller's, on one of its own (scripts/test-display.sh).
[[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "$0")/../../scripts/test-display.sh" bash "$0" "$@"
exe=$1
probe_exe=$2
run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
title="Tarnel Feeder Programmer"
# The main window's name with or without a file name and "*".
main="$title( - .*)?"

step() { echo "--- $*"; }
fail() { echo "FAIL: $*"; exit 1; }
probe() { "$run" "$probe_exe" "$@"; }
# The X window whose name matches the pattern $1 whole, once Wine has mapped and named it (20 s
# at most).
x_window() {
  local id=
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^($1)\$" 2>/dev/null | head -n 1 || true)
    [[ -n $id ]] && break
    sleep 0.2
  done
  echo "$id"
}
# Gives the window whose name matches $1 the keyboard (as a click on it would) and presses the
# keys.
keys_to() {
  local window
  window=$(x_window "$1")
  [[ -n $window ]] || fail "no window \"$1\" to type into"
  shift
  timeout 5 xdotool windowfocus --sync "$window" || true
  local key
  for key in "$@"; do
    timeout 5 xdotool key --clearmodifiers "$key"
    sleep 0.15
  done
}
# Replaces the text of the focused field with $2, in the window named $1.
type_into() {
  keys_to "$1" Home shift+End
  timeout 10 xdotool type --delay 60 "$2"
}
texts() { probe texts "$1" | tr -d '\r'; }

work=$(mktemp -d)
saved_unix="$work/keyboard.qvl"
saved=$("$run" winepath.exe -w "$saved_unix" | tr -d '\r')

"$run" "$exe" &
app=$!
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
[[ -n $(x_window "$main") ]] || fail "the main window did not appear"
probe wait-window "$title" 20000 || fail "the main window did not appear"

step "New (Ctrl+N), Tab to Advanced, Enter"
keys_to "$main" ctrl+n
probe wait-window "Create New - Select Mode" 10000 || fail "Ctrl+N opened no mode dialog"
# The Simple button has the keyboard first; Tab goes on to Advanced.
keys_to "Create New - Select Mode" Tab Return
probe wait-gone "Create New - Select Mode" 10000 || fail "Enter did not close the mode dialog"

add_interval() {
  keys_to "$main" ctrl+i
  probe wait-window "Tarnel Feeder - Add" 10000 || fail "Ctrl+I opened no Add dialog"
  # The keyboard starts in the Start field; Tab goes on to Stop; Enter adds.
  type_into "Tarnel Feeder - Add" "$1"
  keys_to "Tarnel Feeder - Add" Tab
  type_into "Tarnel Feeder - Add" "$2"
  keys_to "Tarnel Feeder - Add" Return
  probe wait-gone "Tarnel Feeder - Add" 10000 || fail "Enter did not add $1 to $2: $(texts "Tarnel Feeder - Add")"
}
step "Add (Ctrl+I) 06:00:00 to 18:00:00, and 20:00:00 to 22:00:00"
add_interval 06:00:00 18:00:00
add_interval 20:00:00 22:00:00

step "The legend has the keyboard: Down chooses the first interval, Enter opens it"
keys_to "$main" Down Return
probe wait-window "Tarnel Feeder - Modify" 10000 ||
  fail "Down and Enter in the legend opened no Modify dialog (the arrows went elsewhere)"
modify=$(texts "Tarnel Feeder - Modify")
grep -qx '06:00:00' <<<"$modify" && grep -qx '18:00:00' <<<"$modify" ||
  fail "the Modify dialog is not the first interval's: $modify"
type_into "Tarnel Feeder - Modify" 07:00:00
keys_to "Tarnel Feeder - Modify" Return
probe wait-gone "Tarnel Feeder - Modify" 10000 || fail "Enter did not modify: $(texts "Tarnel Feeder - Modify")"

step "End, Up and Down move to the second interval; Delete asks, Yes deletes it"
keys_to "$main" End Up Down Delete
probe wait-window "Tarnel Feeder - Delete" 10000 || fail "Delete in the legend asked nothing"
probe wait-text "Tarnel Feeder - Delete" "Delete interval 2 of 2" 5000 ||
  fail "Delete asks for another interval: $(texts "Tarnel Feeder - Delete")"
# No is the default answer: Left goes to Yes.
keys_to "Tarnel Feeder - Delete" Left Return
probe wait-gone "Tarnel Feeder - Delete" 10000 || fail "the Delete question did not close"

step "USB Program (Ctrl+U), Enter closes the outcome"
keys_to "$main" ctrl+u
probe wait-text "Tarnel Feeder - USB Programming" "No USB device found." 20000 ||
  fail "Ctrl+U did not reach the USB outcome"
keys_to "Tarnel Feeder - USB Programming" Return
probe wait-gone "Tarnel Feeder - USB Programming" 10000 || fail "Enter did not close the USB outcome"

step "Save (Ctrl+S) through the file dialog"
keys_to "$main" ctrl+s
probe wait-window "Please select the file to save" 20000 || fail "Ctrl+S opened no file dialog"
# The file name field has the keyboard.
type_into "Please select the file to save" "$saved"
keys_to "Please select the file to save" Return
probe wait-window "$title - keyboard.qvl" 20000 || fail "the title does not name the saved file"
[[ -f $saved_unix ]] || fail "no file at $saved_unix"
content=$(tr -d '\r' <"$saved_unix")
grep -q 'start="07:00:00" stop="18:00:00"' <<<"$content" || fail "the modified interval is not saved: $content"
! grep -q '20:00:00' <<<"$content" || fail "the deleted interval is saved: $content"

step "Exit (Ctrl+Q)"
keys_to "$main" ctrl+q
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$app" 2>/dev/null && fail "still running 20 s after Ctrl+Q"
trap 'rm -rf "$work"' EXIT
rc=0
wait "$app" || rc=$?
[[ $rc -eq 0 ]] || fail "exit code $rc"
echo "PASS"
