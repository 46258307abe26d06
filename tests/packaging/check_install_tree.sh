#!/usr/bin/env bash
# Installs a build into a staging folder (no root needed) and checks what a desktop needs:
# the binary (without test doubles), the desktop entry (validated), the program file type, the
# AppStream metainfo (validated), the icons, the udev rule, the README and the program's catalog
# of each language of po/ (not the tests' pseudo-language).
set -euo pipefail
build_dir=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr > /dev/null

expected=(
  usr/bin/tarnel-feeder-programmer
  usr/share/applications/tarnel-feeder-programmer.desktop
  usr/share/mime/packages/tarnel-feeder-programmer.xml
  usr/share/metainfo/example.tarnel_feeder.programmer.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/tarnel-feeder-programmer.svg
  usr/lib/udev/rules.d/70-tarnel-feeder.rules
  usr/share/doc/tarnel-feeder-programmer/README.md
  usr/share/doc/tarnel-feeder-programmer/copyright
  usr/share/doc/tarnel-feeder-programmer/changelog.gz
  usr/share/man/man1/tarnel-feeder-programmer.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/tarnel-feeder-programmer.png")
done
languages=()
for po in "$(dirname "$0")"/../../po/*.po; do
  language=$(basename "$po" .po)
  languages+=("$language")
  expected+=("usr/share/locale/$language/LC_MESSAGES/tarnel-feeder-programmer.mo")
done
status=0
for file in "${expected[@]}"; do
  if [[ ! -f "$stage/$file" ]]; then echo "missing: /$file"; status=1; fi
done
[[ -x "$stage/usr/bin/tarnel-feeder-programmer" ]] || { echo "binary not executable"; status=1; }
desktop_entry="$stage/usr/share/applications/tarnel-feeder-programmer.desktop"
desktop-file-validate "$desktop_entry" || status=1
grep -qx 'Exec=tarnel-feeder-programmer %f' "$desktop_entry" || { echo "desktop entry: Exec without %f"; status=1; }
grep -qx 'MimeType=application/x-quorvel-program;' "$desktop_entry" ||
  { echo "desktop entry: no MimeType for program files"; status=1; }

# The metainfo file, as software centres read it next to the desktop entry (no network: the
# web address is a placeholder).
metainfo="$stage/usr/share/metainfo/example.tarnel_feeder.programmer.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || { echo "metainfo not valid"; status=1; }
appstreamcli validate-tree --no-net "$stage/usr" || { echo "install tree not valid for AppStream"; status=1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
grep -q "<release version=\"$version\"" "$metainfo" || { echo "metainfo lacks release $version"; status=1; }
grep -q "<mediatype>application/x-quorvel-program</mediatype>" "$metainfo" ||
  { echo "metainfo does not provide the program file type"; status=1; }

# The file type as the desktop sees it once the MIME database is rebuilt: by the extension,
# by the root element of a file without one, with the program's icon.
update-mime-database "$stage/usr/share/mime" > /dev/null 2>&1 || { echo "MIME database not built"; status=1; }
mkdir "$stage/files"
printf '<Quorvel_9259 version="100" device="TN3"/>\n\n' > "$stage/files/program.qvl"
cp "$stage/files/program.qvl" "$stage/files/program-without-extension"
printf 'not a program\n' > "$stage/files/notes.txt"
for file in program.qvl program-without-extension notes.txt; do
  type=$(XDG_DATA_DIRS="$stage/usr/share:/usr/share" XDG_DATA_HOME="$stage/none" \
         xdg-mime query filetype "$stage/files/$file")
  expected_type=application/x-quorvel-program
  [[ $file == notes.txt ]] && expected_type=text/plain
  [[ $type == "$expected_type" ]] || { echo "$file: type $type, expected $expected_type"; status=1; }
done
grep -qx 'application/x-quorvel-program:tarnel-feeder-programmer' "$stage/usr/share/mime/icons" ||
  { echo "program files do not show the program's icon"; status=1; }
grep -q 'ATTRS{idVendor}=="04d8", ATTRS{idProduct}=="003f", TAG+="uaccess"' \
  "$stage/usr/lib/udev/rules.d/70-tarnel-feeder.rules" || { echo "udev rule content"; status=1; }
# Each catalog is a compiled one of its own language; the pseudo-language stays with the tests.
for language in "${languages[@]}"; do
  catalog=$stage/usr/share/locale/$language/LC_MESSAGES/tarnel-feeder-programmer.mo
  [[ -f $catalog ]] || continue
  # Read whole: grep -q would end the pipe early, which pipefail counts as msgunfmt failing.
  [[ $(msgunfmt "$catalog" 2>/dev/null) == *"\"Language: $language\\n\""* ]] ||
    { echo "/usr/share/locale/$language/...: not a catalog of \"$language\""; status=1; }
done
if [[ -e $stage/usr/share/locale/qps ]]; then echo "the tests' pseudo-language is installed"; status=1; fi
# Test doubles stay out of what ships.
if grep -q SimulatedPlatform "$stage/usr/bin/tarnel-feeder-programmer"; then
  echo "the binary holds the simulated remote"; status=1
fi
for size in 16 48 256; do
  file -b "$stage/usr/share/icons/hicolor/${size}x${size}/apps/tarnel-feeder-programmer.png" |
    grep -q "PNG image data, $size x $size" || { echo "icon ${size} is not ${size}x${size}"; status=1; }
done
[[ $status -eq 0 ]] && echo "install tree complete"
exit $status
