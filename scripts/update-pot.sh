#!/usr/bin/env bash
# Extracts every text marked for translation in src/ into the catalog template,
# po/tarnel-feeder-programmer.pot, with the standard gettext tools. Markers: the toolkit's _(),
# wxPLURAL and wxTRANSLATE in the window code; Tr, TrPlural and TR_NOOP in the core
# (model/translation.h). A comment starting "TRANSLATORS:" just before a text goes with it.
#   scripts/update-pot.sh            rewrites the template
#   scripts/update-pot.sh --check    fails when the template is not the sources' (a test runs it)
set -euo pipefail
cd "$(dirname "$0")/.."
template=po/tarnel-feeder-programmer.pot
version=$(sed -n 's/^project(TarnelFeederProgrammer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

extract() {
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
    xgettext --files-from=- --output="$1" --from-code=UTF-8 --language=C++ \
      --keyword=_ --keyword=wxPLURAL:1,2 --keyword=wxTRANSLATE \
      --keyword=Tr --keyword=TrPlural:1,2 --keyword=TR_NOOP \
      --add-comments=TRANSLATORS: --sort-by-file --add-location=file \
      --package-name="Tarnel Feeder Programmer" --package-version="$version" \
      --copyright-holder="Tarnel Feeder Programmer developers" --msgid-bugs-address="https://www.tarnel-feeder.example/"
  # Only the texts decide whether the template is current, not the time it was made.
  sed -i -e '/^"POT-Creation-Date: /d' -e 's/charset=CHARSET/charset=UTF-8/' "$1"
}

if [[ ${1:-} == --check ]]; then
  fresh=$(mktemp)
  trap 'rm -f "$fresh"' EXIT
  extract "$fresh"
  if ! diff -u "$template" "$fresh"; then
    echo "$template is not current: run scripts/update-pot.sh, then msgmerge the catalogs" >&2
    exit 1
  fi
  exit 0
fi
extract "$template"
for catalog in po/*.po; do
  [[ -e $catalog ]] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching "$catalog" "$template"
done
echo "$template: $(grep -c '^msgid ' "$template") texts"
