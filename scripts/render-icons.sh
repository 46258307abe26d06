#!/usr/bin/env bash
# Renders the application icon (src/resources/app_icon.svg) into the PNG sizes of the hicolor
# theme under packaging/icons/, and the Windows installer's pictures under packaging/windows/:
# the side picture of its first and last pages (164 x 314) and the header of the others
# (150 x 57), each with the icon and the program's name, as 24-bit BMP files, the form the
# installer needs. Run it after changing the icon; the images are committed.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "needs rsvg-convert (apt-get install librsvg2-bin)"; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" src/resources/app_icon.svg -o "packaging/icons/${size}.png"
done

command -v convert >/dev/null || { echo "needs convert (apt-get install imagemagick)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The icon's drawing without its <svg> element, to be placed into the pictures.
icon=$(sed -e '1d' -e '$d' src/resources/app_icon.svg)
font='font-family="DejaVu Sans, sans-serif" font-weight="bold" fill="#3a2612"'
cat >"$work/welcome.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="164" height="314" viewBox="0 0 164 314">
  <rect width="164" height="314" fill="#fbf3e4"/>
  <rect y="296" width="164" height="18" fill="#cf9548"/>
  <g transform="translate(30 40) scale(1.625)">$icon</g>
  <text x="82" y="184" text-anchor="middle" font-size="19" $font>Tarnel Feeder</text>
  <text x="82" y="210" text-anchor="middle" font-size="19" $font>Programmer</text>
</svg>
SVG
cat >"$work/header.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="150" height="57" viewBox="0 0 150 57">
  <rect width="150" height="57" fill="#ffffff"/>
  <g transform="translate(4 6) scale(0.703)">$icon</g>
  <text x="56" y="25" font-size="12" $font>Tarnel Feeder</text>
  <text x="56" y="41" font-size="12" $font>Programmer</text>
</svg>
SVG
for picture in welcome header; do
  rsvg-convert "$work/$picture.svg" -o "$work/$picture.png"
  convert "$work/$picture.png" -background white -alpha remove -type TrueColor \
    "BMP3:packaging/windows/installer-$picture.bmp"
done
