#!/usr/bin/env bash
# Builds the Debian package and checks its metadata and contents, and that Debian's own checker
# (lintian) finds no error or warning in it. On CI (CI=true, as root) it
# also installs the package with apt-get and checks that the installed binary opens its
# window "Tarnel Feeder Programmer" on the current display, and that the desktop then knows
# program files and the program that opens them.
set -euo pipefail
cd "$(dirname "$0")/../.."

log=$(mktemp)
trap 'rm -f "$log"' EXIT
scripts/package.sh --linux > "$log" 2>&1 || { cat "$log"; exit 1; }
deb=$(ls build/package/tarnel-feeder-programmer_*.deb | head -n 1)
echo "package: $deb"

info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
status=0
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for dependency in libwxgtk3.2-1 libwxbase3.2-1 libc6 libstdc++6; do
  grep -q "$dependency" <<<"$depends" || { echo "missing dependency $dependency"; status=1; }
done
# The toolkit's own texts (its dialogs and buttons) come in the user's language with its catalogs.
recommends=$(dpkg-deb --field "$deb" Recommends)
echo "Recommends: $recommends"
grep -qw "wx3.2-i18n" <<<"$recommends" || { echo "the toolkit's translations (wx3.2-i18n) are not recommended"; status=1; }
for file in ./usr/bin/tarnel-feeder-programmer ./usr/share/applications/tarnel-feeder-programmer.desktop \
            ./usr/lib/udev/rules.d/70-tarnel-feeder.rules \
            ./usr/share/icons/hicolor/scalable/apps/tarnel-feeder-programmer.svg \
            ./usr/share/icons/hicolor/48x48/apps/tarnel-feeder-programmer.png \
            ./usr/share/mime/packages/tarnel-feeder-programmer.xml \
            ./usr/share/metainfo/example.tarnel_feeder.programmer.metainfo.xml \
            ./usr/share/doc/tarnel-feeder-programmer/copyright \
            ./usr/share/doc/tarnel-feeder-programmer/changelog.gz \
            ./usr/share/man/man1/tarnel-feeder-programmer.1.gz; do
  grep -q " $file\$" <<<"$contents" || { echo "package lacks $file"; status=1; }
done
# The program's catalog of each language of po/, and not the tests' pseudo-language.
for po in po/*.po; do
  language=$(basename "$po" .po)
  file=./usr/share/locale/$language/LC_MESSAGES/tarnel-feeder-programmer.mo
  grep -q " $file\$" <<<"$contents" || { echo "package lacks $file"; status=1; }
done
if grep -q "/locale/qps/" <<<"$contents"; then echo "package holds the tests' pseudo-language"; status=1; fi
grep -q "postinst" <<<"$info" || { echo "package lacks its postinst"; status=1; }
scripts=$(mktemp -d)
dpkg-deb --control "$deb" "$scripts"
for tool in update-mime-database update-desktop-database; do
  for script in postinst postrm; do
    grep -q "command -v $tool" "$scripts/$script" || { echo "$script does not run $tool"; status=1; }
  done
done
rm -rf "$scripts"
# Debian's own checker: no error and no warning (its notes, "I:", are allowed).
lintian --fail-on error,warning "$deb" || { echo "lintian finds errors or warnings in the package"; status=1; }
[[ $status -eq 0 ]] || exit $status

if [[ "${CI:-}" != "true" || $(id -u) -ne 0 ]]; then
  echo "not installing the package (only on CI as root)"
  exit 0
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" > "$log" 2>&1 || { cat "$log"; exit 1; }
sample=$(mktemp -d)
printf '<Quorvel_9259 version="100" device="TN3"/>\n\n' > "$sample/program.qvl"
type=$(XDG_DATA_HOME="$sample" xdg-mime query filetype "$sample/program.qvl")
handler=$(XDG_DATA_HOME="$sample" XDG_CONFIG_HOME="$sample" xdg-mime query default application/x-quorvel-program)
rm -rf "$sample"
echo "installed: program.qvl is $type, opened by $handler"
[[ $type == application/x-quorvel-program ]] || { echo "xdg-mime does not know program files"; exit 1; }
[[ $handler == tarnel-feeder-programmer.desktop ]] || { echo "no desktop entry opens program files"; exit 1; }
# A display of its own, so the new window cannot take the focus from window tests.
scripts/test-display.sh bash -c '
  /usr/bin/tarnel-feeder-programmer &
  app=$!
  for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Tarnel Feeder Programmer\""; then
      echo "installed binary shows \"Tarnel Feeder Programmer\""
      kill $app
      exit 0
    fi
    sleep 0.2
  done
  kill $app 2>/dev/null
  echo "the installed binary did not show its window"
  exit 1'

