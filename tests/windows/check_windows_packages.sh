#!/usr/bin/env bash
# Builds the Windows packages from a Windows build folder and checks what they hold: the zip
# holds the single program and the README; the installer, run silently under Wine in a scratch
# prefix, puts the program, the uninstaller, the Start-menu entry and the ".qvl" association in
# place, and its uninstaller takes them away again.
#   check_windows_packages.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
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

# The installer, silently, for the machine.
wine "$installer" /S >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "installer exit code"; }
folder="$WINEPREFIX/drive_c/Program Files/Tarnel Feeder Programmer"
[[ -f $folder/tarnel-feeder-programmer.exe ]] || fail "no program in $folder"
[[ -f $folder/Uninstall.exe ]] || fail "no uninstaller in $folder"
# The same program as the zip's (stripping stamps each copy with its own time).
[[ $(stat -c %s "$folder/tarnel-feeder-programmer.exe") == $(stat -c %s "$work/zip/$top/tarnel-feeder-programmer.exe") ]] ||
  fail "the installed program differs from the zip's"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tarnel Feeder Programmer"
[[ -f "$menu/Tarnel Feeder Programmer.lnk" ]] || fail "no Start-menu entry in $menu"

reg_value() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | awk -F'REG_SZ' '/REG_SZ/ {sub(/^[ \t]+/, "", $2); print $2}'; }
[[ $(reg_value 'HKLM\Software\Classes\.qvl') == TarnelFeeder.Program ]] || fail ".qvl is not associated"
command=$(reg_value 'HKLM\Software\Classes\TarnelFeeder.Program\shell\open\command')
[[ $command == '"C:\Program Files\Tarnel Feeder Programmer\tarnel-feeder-programmer.exe" "%1"' ]] ||
  fail "open command is: $command"

# The uninstaller runs a copy of itself and returns at once: wait for the folder to empty.
wine "$folder/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || true
for _ in $(seq 100); do
  [[ -e $folder/tarnel-feeder-programmer.exe ]] || break
  sleep 0.3
done
[[ ! -e $folder/tarnel-feeder-programmer.exe ]] || fail "the uninstaller left the program"
[[ -z $(reg_value 'HKLM\Software\Classes\.qvl') ]] || fail "the uninstaller left the association"
echo "PASS"
