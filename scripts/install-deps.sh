#!/usr/bin/env bash
# Installs the Debian packages that building (and, with --tests, testing) needs and that are
# not installed yet. Works as root or as a user with sudo.
set -euo pipefail

# gettext compiles the catalogs at build time; wx3.2-i18n holds the toolkit's own translations.
packages=(cmake make g++ pkg-config libwxgtk3.2-dev libgtk-3-dev fonts-dejavu-core gettext wx3.2-i18n)
case "${1:-}" in
  --tests)
    packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
               libfuse3-dev fuse3 desktop-file-utils dpkg-dev file x11-utils xdotool)
    # Debian's own check of the package (tests/packaging/check_package.sh).
    packages+=(lintian)
    # The desktop integration checks: the metainfo validator, the MIME database and the
    # queries a desktop makes (xdg-mime reads that database through mimetype).
    packages+=(appstream shared-mime-info xdg-utils libfile-mimeinfo-perl)
    # The fuzz targets: clang 14 (scripts/fuzz.sh) with its libFuzzer and sanitizer runtimes.
    packages+=(clang-14 libclang-rt-14-dev) ;;
  --package)
    packages+=(dpkg-dev file) ;;
  --screenshots)
    packages+=(imagemagick) ;;
  --windows)
    # Cross build, Windows runner and Windows packages; see scripts/test-windows.sh.
    packages=(cmake make pkg-config googletest libgtest-dev libbenchmark-dev
              g++-mingw-w64-x86-64-posix wine64 nsis icoutils librsvg2-bin zip unzip
              xvfb xauth xdotool x11-utils dpkg-dev gettext)
    # The command-line test compiles a Western and a Cyrillic locale to set Wine's code page.
    packages+=(locales) ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
