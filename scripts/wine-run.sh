#!/usr/bin/env bash
# Runs a Windows program under Wine (wine64, Debian's loader path), quietly and in the prefix
# WINEPREFIX names, by default a scratch prefix of the build user's own. Exit code as the program's.
#   scripts/wine-run.sh program.exe [arguments...]
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/tarnel-wine-$(id -u)}
# No prompt for Mono or Gecko when a prefix is made: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec /usr/lib/wine/wine64 "$@"
