#!/usr/bin/env bash
# Builds the Windows packages from a Windows build folder and checks what they hold: the zip
# holds the single program and the README. The installer, under Wine in a scratch prefix, is
# first walked through page by page as a person would (its pages name the program and show no
# stand-in text of the packaging tool, the last one offers to run the program and does), then
# run silently: it puts the program, the uninstaller, one Start-menu shortcut (no "Uninstall"
# one), the ".qvl" association, the App Paths entry and the Apps entry with the installed size
# in place; run again, a cancel after agreeing to replace the installed copy leaves it in place;
# its uninstaller takes every file and registry key of it away again. On a German Windows (a
# German locale under Wine) the installer speaks German, its own texts included.
#   check_windows_packages.sh BUILD_DIR window_probe.exe
set -euo pipefail
# Without a display of the caller's, on one of its own (scripts/test-display.sh).
[[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "$0")/../../scripts/test-display.sh" bash "$0" "$@"
build=$(cd "$1" && pwd)
probe_exe=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/wine-tools.sh
. "$here/../../scripts/wine-tools.sh"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
cleanup() {
  "$wine_server" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
wine() { "$here/../../scripts/wine-run.sh" "$@"; }

(cd "$build" && cpack -G "ZIP;NSIS" -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
zip=$(ls "$work"/out/*.zip)
installer=$(ls "$work"/out/*.exe)
echo "packages: $(basename "$zip") $(du -h "$zip" | cut -f1), $(basename "$installer") $(du -h "$installer" | cut -f1)"

# The zip: one folder holding exactly the program and the README.
top=$(basename "$zip" .zip)
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' "$top/README.md" "$top/tarnel-feeder-programmer.exe" | sort)
[[ $listed == "$expected" ]] || fail "the zip holds: $listed"
unzip -q "$zip" -d "$work/zip"
file "$work/zip/$top/tarnel-feeder-programmer.exe" | grep -q "PE32+ executable (GUI) x86-64" ||
  fail "not a 64-bit Windows window program"

probe() { wine "$probe_exe" "$@"; }
# The installer's title, to which each page after the first adds its name.
setup="Tarnel Feeder Programmer Setup*"
program="Tarnel Feeder Programmer"
# The whole registry of the prefix as text, for what the installer left in it.
registry() { wine regedit.exe /E "$(wine winepath.exe -w "$1" | tr -d '\r')" HKEY_LOCAL_MACHINE 2>/dev/null; iconv -f UTF-16LE -t UTF-8 "$1" | tr -d '\r'; }

# The installer as a person runs it: every page's texts, Next, Install, and Finish with "Run".
# The prefix's first program has a display, so that later window programs have visible windows.
wine "$installer" >"$work/walk.log" 2>&1 &
walk=$!
trap 'kill "$walk" 2>/dev/null || true; cleanup' EXIT
page_texts() { probe texts "$setup" | tr -d '\r' | tee -a "$work/pages.txt"; }
# Seen from X first: a Wine program started before the installer's window shows (the probe, a
# console program) could start the prefix's session without a display.
shown=
for _ in $(seq 600); do
  if xdotool search --onlyvisible --name "^${setup%\*}" >/dev/null 2>&1; then shown=yes; break; fi
  sleep 0.2
done
[[ -n $shown ]] || fail "no window \"$setup\" within 120 s"
probe wait-window "$setup" 20000 || fail "no window \"$setup\""
welcome=$(page_texts)
grep -q "Welcome to the $program" <<<"$welcome" || fail "the first page does not name the program: $welcome"
for step in "Next >" "Install"; do
  probe click "$setup" "$step" || fail "no button \"$step\""
  sleep 1
  page_texts >/dev/null
done
probe wait-text "$setup" "Run $program" 60000 || fail "the last page offers no \"Run $program\""
page_texts >/dev/null
grep -qi 'cpack\|no license provided\|license agreement' "$work/pages.txt" &&
  fail "a page shows the packaging tool's stand-in text: $(grep -i 'cpack\|license' "$work/pages.txt")"
probe click "$setup" "Finish" || fail "no button \"Finish\""
probe wait-window "$program" 30000 || fail "Finish with \"Run $program\" did not start the program"
probe close "$program"
probe wait-gone "$program" 20000 || fail "the program started by the installer did not close"
for _ in $(seq 100); do kill -0 "$walk" 2>/dev/null || break; sleep 0.2; done
# The Apps entry and the files of the walk are replaced by the silent install below.

# The installer, silently, for the machine (it replaces the installed copy first).
wine "$installer" /S >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "installer exit code"; }
folder="$WINEPREFIX/drive_c/Program Files/Tarnel Feeder Programmer"
[[ -f $folder/tarnel-feeder-programmer.exe ]] || fail "no program in $folder"
[[ -f $folder/Uninstall.exe ]] || fail "no uninstaller in $folder"
# The same program as the zip's (stripping stamps each copy with its own time).
[[ $(stat -c %s "$folder/tarnel-feeder-programmer.exe") == $(stat -c %s "$work/zip/$top/tarnel-feeder-programmer.exe") ]] ||
  fail "the installed program differs from the zip's"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
[[ -f "$menu/$program.lnk" ]] || fail "no Start-menu shortcut in $menu"
shortcuts=$(cd "$menu" && find . -iname '*.lnk' | sort)
[[ $shortcuts == "./$program.lnk" ]] || fail "the Start menu holds: $shortcuts"

# In German, over the installed copy: the question about it and the first page in German; ended
# there, before the install step, so nothing changes. Wine takes the user's language from the
# locale, compiled for this run only (scripts/wine-run.sh keeps its runs in C.UTF-8).
mkdir -p "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1 || [[ -d $work/locales/de_DE.UTF-8 ]] ||
  fail "localedef cannot compile de_DE.UTF-8 (package locales)"
LOCPATH=$work/locales LC_ALL=de_DE.UTF-8 WINEDLLOVERRIDES=mscoree,mshtml= "$wine_loader" "$installer" >"$work/german.log" 2>&1 &
german=$!
german_setup="Installation von $program*"
probe wait-text "$german_setup" "$program ist bereits installiert. Es wird durch Version" 60000 ||
  fail "no German question about the installed copy: $(probe texts "$german_setup" | tr -d '\r' | tr '\n' '|')"
probe click "$german_setup" "OK" || fail "no button \"OK\" on the German question"
probe wait-text "$german_setup" "Willkommen bei der Installation von $program" 30000 ||
  fail "no German first page: $(probe texts "$german_setup" | tr -d '\r' | tr '\n' '|')"
probe wait-text "$german_setup" "Klicken Sie auf Weiter" 5000 || fail "the German first page has no German text"
kill "$german" 2>/dev/null || true
wait "$german" 2>/dev/null || true
probe wait-gone "$german_setup" 20000 || fail "the German installer did not end"

# Run again over the installed copy: agreeing that it will be replaced, then cancelling on the
# first page, leaves it installed as it was (it goes only at the install step). The checks below
# then read the copy that stayed.
wine "$installer" >"$work/again.log" 2>&1 &
again=$!
probe wait-text "$setup" "is already installed" 60000 || fail "no question about the installed copy"
probe click "$setup" "OK" || fail "no button \"OK\" on the question about the installed copy"
probe wait-text "$setup" "Welcome to the $program" 30000 || fail "no first page after OK"
probe click "$setup" "Cancel" || fail "no button \"Cancel\" on the first page"
# The installer asks whether to quit.
probe wait-text "$setup" "Are you sure" 20000 && { probe click "$setup" "Yes" || fail "no button \"Yes\" to quit"; }
for _ in $(seq 150); do kill -0 "$again" 2>/dev/null || break; sleep 0.2; done
! kill -0 "$again" 2>/dev/null || fail "the installer did not end after Cancel"
[[ -f $folder/tarnel-feeder-programmer.exe && -f $folder/Uninstall.exe ]] ||
  fail "cancelling the installer removed the installed copy: $(ls "$folder" 2>&1)"
[[ -f "$menu/$program.lnk" ]] || fail "cancelling the installer removed the Start-menu shortcut"

reg_value() { wine reg query "$1" ${2:+/v} "${2:-/ve}" 2>/dev/null | tr -d '\r' | awk -F'REG_[A-Z_]+' '/REG_/ {sub(/^[ \t]+/, "", $2); print $2}'; }
[[ $(reg_value 'HKLM\Software\Classes\.qvl') == TarnelFeeder.Program ]] || fail ".qvl is not associated"
command=$(reg_value 'HKLM\Software\Classes\TarnelFeeder.Program\shell\open\command')
[[ $command == '"C:\Program Files\Tarnel Feeder Programmer\tarnel-feeder-programmer.exe" "%1"' ]] ||
  fail "open command is: $command"
[[ $(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\tarnel-feeder-programmer.exe') == \
   'C:\Program Files\Tarnel Feeder Programmer\tarnel-feeder-programmer.exe' ]] || fail "no App Paths entry"

# The Apps entry (Settings > Apps, and Programs and Features).
apps='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnel Feeder Programmer'
[[ $(reg_value "$apps" DisplayName) == "$program" ]] || fail "Apps entry name: $(reg_value "$apps" DisplayName)"
[[ $(reg_value "$apps" DisplayVersion) == "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")" ]] ||
  fail "Apps entry version: $(reg_value "$apps" DisplayVersion)"
[[ -n $(reg_value "$apps" Publisher) ]] || fail "the Apps entry names no publisher"
[[ $(reg_value "$apps" DisplayIcon) == 'C:\Program Files\Tarnel Feeder Programmer\tarnel-feeder-programmer.exe,0' ]] ||
  fail "Apps entry icon: $(reg_value "$apps" DisplayIcon)"
[[ $(reg_value "$apps" UninstallString) == '"C:\Program Files\Tarnel Feeder Programmer\Uninstall.exe"' ]] ||
  fail "Apps entry uninstall command: $(reg_value "$apps" UninstallString)"
# The installed size in KiB: what the folder holds.
size=$(( $(reg_value "$apps" EstimatedSize) ))
on_disk=$(du -sk "$folder" | cut -f1)
(( size > 0 && size >= on_disk * 9 / 10 && size <= on_disk * 11 / 10 )) ||
  fail "Apps entry size $size KiB, the folder holds $on_disk KiB"
echo "Apps entry: $(reg_value "$apps" DisplayName) $(reg_value "$apps" DisplayVersion), $size KiB"

# The uninstaller runs a copy of itself and returns at once: wait for the folder to go.
wine "$folder/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || true
for _ in $(seq 100); do
  [[ -e $folder ]] || break
  sleep 0.3
done
[[ ! -e $folder ]] || fail "the uninstaller left $(find "$folder")"
[[ ! -e "$menu/$program.lnk" ]] || fail "the uninstaller left the Start-menu shortcut"
registry "$work/after.reg" >"$work/after.txt"
grep -q '^\[HKEY_LOCAL_MACHINE\\Software' "$work/after.txt" || fail "the registry could not be read"
left=$(grep -i 'tarnel\|\.qvl\]' "$work/after.txt" || true)
[[ -z $left ]] || fail "the uninstaller left registry keys: $left"
echo "PASS"
