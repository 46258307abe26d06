#!/usr/bin/env bash
# Runs a Windows program under Wine (wine64, see scripts/wine-tools.sh), quietly, in a UTF-8
# locale and in the prefix WINEPREFIX names, by default a scratch prefix of the build user's own.
# Exit code as the program's.
#   scripts/wine-run.sh program.exe [arguments...]
set -euo pipefail
# shellcheck source=scripts/wine-tools.sh
. "$(dirname "$0")/wine-tools.sh"
[[ -x $wine_loader ]] || { echo "needs wine64 (scripts/install-deps.sh --windows)" >&2; exit 127; }
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/tarnel-wine-$(id -u)}
# No prompt for Mono or Gecko when a prefix is made: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine turns Windows file names into Unix ones in the locale's character set: in the POSIX
# locale (no LANG, as in a container or a cron job) that is ASCII, and no other name can be made.
# Every Windows program therefore runs in the one UTF-8 locale Debian always has, whatever the
# caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
exec "$wine_loader" "$@"
