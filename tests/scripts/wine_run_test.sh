#!/usr/bin/env bash
# scripts/wine-run.sh with a stand-in wine64 first in PATH: whatever locale the caller has (none,
# POSIX, a UTF-8 one), the program runs in C.UTF-8 with a UTF-8 character set, gets its
# arguments unchanged and hands back its exit code. And scripts/wine-tools.sh: wine64 from PATH
# with the wineserver beside it, Debian's loader when PATH has none.
set -euo pipefail
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL [$case_name]: $*"; failures=$((failures + 1)); }

fake=$scratch/bin
mkdir -p "$fake" "$scratch/empty"
cat >"$fake/wine64" <<'EOF'
#!/bin/bash
echo "LC_ALL=${LC_ALL-} LANGUAGE=${LANGUAGE-unset} charmap=$(locale charmap 2>/dev/null) WINEDEBUG=$WINEDEBUG"
printf '[%s]' "$@"
echo
exit 3
EOF
printf '#!/bin/sh\n' >"$fake/wineserver"
chmod +x "$fake/wine64" "$fake/wineserver"

expected="LC_ALL=C.UTF-8 LANGUAGE=unset charmap=UTF-8 WINEDEBUG=-all
[program.exe][Programme Fütterung 日本][]"
# Caller environments: name, then the locale variables it sets.
cases=(
  "no locale|"
  "POSIX|LANG=C LC_ALL=POSIX LANGUAGE=de:en"
  "POSIX character type under a UTF-8 LANG|LC_CTYPE=POSIX LANG=C.UTF-8"
  "UTF-8|LANG=C.UTF-8 LANGUAGE=fr"
)
for entry in "${cases[@]}"; do
  case_name=${entry%%|*}
  read -r -a locale_vars <<<"${entry#*|}"
  status=0
  out=$(env -i PATH="$fake:/usr/bin:/bin" HOME="$scratch" TMPDIR="$scratch" "${locale_vars[@]}" \
        "$scripts/wine-run.sh" program.exe "Programme Fütterung 日本" "" 2>&1) || status=$?
  [[ $status -eq 3 ]] || fail "exit code $status, expected the program's 3"
  [[ $out == "$expected" ]] || fail "the program saw:
$out
--- expected:
$expected"
done

case_name="wine64 in PATH"
found=$(PATH="$fake:/usr/bin:/bin" bash -c ". '$scripts/wine-tools.sh' && echo \"\$wine_loader \$wine_server\"")
[[ $found == "$fake/wine64 $fake/wineserver" ]] || fail "found: $found"

case_name="no wine64 in PATH"
found=$(PATH="$scratch/empty" /bin/bash -c ". '$scripts/wine-tools.sh' && echo \"\$wine_loader \$wine_server\"")
[[ $found == "/usr/lib/wine/wine64 /usr/lib/wine/wineserver" ]] || fail "found: $found"

[[ $failures -eq 0 ]] && echo PASS
exit $((failures > 0))
