#!/usr/bin/env bash
# The catalogs as a translator hands them in: the template holds exactly the texts the sources
# mark, and every language's catalog translates each of them (nothing untranslated, nothing
# fuzzy, nothing obsolete left over) with plural forms and placeholders that agree with the
# English (msgfmt --check).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
template=po/tarnel-feeder-programmer.pot
scripts/update-pot.sh --check
status=0
for catalog in po/*.po; do
  msgfmt --check --output-file=/dev/null "$catalog" || status=1
  # Each text of the template has its entry in the catalog.
  msgcmp "$catalog" "$template" || status=1
  for kind in untranslated only-fuzzy only-obsolete; do
    left=$(msgattrib --"$kind" --no-wrap "$catalog" | grep -c '^msgid ' || true)
    if (( left > 0 )); then
      echo "$catalog: $(( left - 1 )) ${kind#only-} entries:" >&2
      msgattrib --"$kind" --no-wrap "$catalog" | grep '^msgid ' | tail -n +2 | head -n 20 >&2
      status=1
    fi
  done
done
exit "$status"
