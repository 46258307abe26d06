#!/usr/bin/env bash
# The window tests at a display scale (tests/hidpi) under Wine at 125 %, 150 %, 175 % and 200 %:
# for each, Wine's DPI (LogPixels) is set in a scratch prefix of this test's own and the tests of
# the tool bar's images and of the About box run with TARNEL_DPI_SCALE naming the scale.
#   hidpi_test.sh hidpi_tests.exe
set -euo pipefail
# Without a display of the caller's, on one of its own (scripts/test-display.sh).
[[ -n ${DISPLAY:-} ]] || exec bash "$(dirname "$0")/../../scripts/test-display.sh" bash "$0" "$@"
exe=$1
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
# shellcheck source=scripts/wine-tools.sh
. "$scripts/wine-tools.sh"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
end_session() { "$wine_server" -k 2>/dev/null || true; "$wine_server" -w 2>/dev/null || true; }
trap 'end_session; rm -rf "$work"' EXIT

status=0
for dpi in 120 144 168 192; do
  scale=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
  echo "--- $dpi DPI (scale $scale)"
  "$scripts/wine-run.sh" reg.exe add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  # Wine reads the DPI when its session starts; and a window program must start the session
  # after a console one (reg), or its windows are not shown.
  end_session
  TARNEL_DPI_SCALE=$scale timeout 300 "$scripts/wine-run.sh" "$exe" \
    --gtest_filter='HiDpiTest.*ToolsAreSharp:AboutDialog.*' || status=1
  end_session
done
exit "$status"
