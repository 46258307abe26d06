#!/usr/bin/env bash
# The portable Windows program speaks German on a German Windows with nothing beside it: its own
# catalog and the toolkit's are resources of the .exe. A copy of the program alone in a folder
# of its own runs under Wine in a German locale (Wine takes the user's language from it): the
# mode dialog shows the program's German texts, and --help the toolkit's German usage line.
#   language_test.sh tarnel-feeder-programmer.exe window_probe.exe CATALOG
# CATALOG is the program's compiled German catalog, from which the expected texts are read, so
# that the test follows the translation.
set -euo pipefail
# Without a display of the caller's, on one of its own (scripts/test-display.sh).
[[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "$0")/../../scripts/test-display.sh" bash "$0" "$@"
exe=$1
probe_exe=$2
catalog=$3
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
# shellcheck source=scripts/wine-tools.sh
. "$scripts/wine-tools.sh"
run=$scripts/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/tarnel-wine-$(id -u)}
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
status=0
fail() { echo "FAIL: $*"; status=1; }
probe() { "$run" "$probe_exe" "$@"; }

work=$(mktemp -d)
portable=$WINEPREFIX/drive_c/tarnel-portable-$$
app=
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null
  "$wine_server" -k 2>/dev/null || true
  rm -rf "$work" "$portable"
}
trap cleanup EXIT

# German as Wine reads it from the locale, compiled for this test only; wine-run.sh keeps its
# runs in C.UTF-8, so the German ones start the loader themselves.
localedef -i de_DE -f UTF-8 "$work/de_DE.UTF-8" >/dev/null 2>&1 || [[ -d $work/de_DE.UTF-8 ]] ||
  { echo "FAIL: localedef cannot compile de_DE.UTF-8 (package locales)"; exit 1; }
german() { LOCPATH=$work LC_ALL=de_DE.UTF-8 "$wine_loader" "$@"; }

# The German text of an English one in the program's catalog (the English one when it has none;
# msggrep keeps the header, whose msgstr is the one left empty here).
german_text() {
  local text
  text=$(msgunfmt --no-wrap "$catalog" | msggrep --no-wrap -K -e "^$1\$" | sed -n 's/^msgstr "\(.\+\)"$/\1/p' | head -n 1)
  echo "${text:-$1}"
}
title=$(german_text "Tarnel Feeder Programmer")
mode_title=$(german_text "Create New - Select Mode")
mode_label=$(german_text "Please Select Mode")
[[ $mode_label != "Please Select Mode" ]] || { echo "FAIL: $catalog does not translate \"Please Select Mode\""; exit 1; }

# The program alone, as the portable zip gives it.
mkdir -p "$portable"
cp "$exe" "$portable/tarnel-feeder-programmer.exe"

# A window program shows nothing in a Wine session a console program started: a fresh one.
"$wine_server" -k 2>/dev/null || true
"$wine_server" -w 2>/dev/null || true
"$run" cmd /c exit >/dev/null 2>&1 || true  # makes the prefix on a first run
"$wine_server" -w 2>/dev/null || true

echo "--- the mode dialog in German: \"$mode_title\", \"$mode_label\""
german "$portable/tarnel-feeder-programmer.exe" &
app=$!
window=
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
  [[ -n $window ]] && break
  sleep 0.2
done
[[ -n $window ]] || { echo "FAIL: no window \"$title\" within 30 s; shown: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"; exit 1; }
probe wait-window "$title" 20000 || fail "the probe finds no window \"$title\""
timeout 5 xdotool windowfocus --sync "$window" || true
xdotool key ctrl+n
if probe wait-window "$mode_title" 10000; then
  probe wait-text "$mode_title" "$mode_label" 10000 ||
    fail "the mode dialog does not say \"$mode_label\": $(probe texts "$mode_title" | tr -d '\r' | tr '\n' '|')"
  probe close "$mode_title"
  probe wait-gone "$mode_title" 10000 || true
else
  fail "no dialog \"$mode_title\"; shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
fi
probe close "$title" || true
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=

# The toolkit's catalog: its usage line of --help.
echo "--- --help in German"
"$wine_server" -k 2>/dev/null || true
"$wine_server" -w 2>/dev/null || true
windows_exe=$("$run" winepath -w "$portable/tarnel-feeder-programmer.exe" 2>/dev/null | tr -d '\r')
(cd "$work" && german cmd /c "$windows_exe" --help) 2>&1 | tr -d '\r' > "$work/help" || true
grep -q "^Verwendung: tarnel-feeder-programmer " "$work/help" ||
  fail "--help has no German usage line of the toolkit: $(head -n 3 "$work/help" | tr '\n' '|')"

[[ $status -eq 0 ]] && echo "PASS"
exit $status
