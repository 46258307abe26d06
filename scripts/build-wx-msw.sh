#!/usr/bin/env bash
# Builds wxWidgets for Windows (MSW, static) with the mingw-w64 cross compiler from Debian's own
# source package of the version the Linux build uses, and installs it into a cache outside the
# clone. The cache folder is keyed by the version and the configure options, and is made complete
# in one rename, so an interrupted build is simply redone. Prints the cache's prefix on stdout.
#
#   scripts/build-wx-msw.sh [--print-prefix]
#
# --print-prefix prints where the build is (or would be) cached and does nothing else.
set -euo pipefail

wx_version=3.2.2
wx_source_package=wxwidgets3.2
host=x86_64-w64-mingw32
configure_options=(
  --host="$host" --disable-shared
  --without-libpng --without-libjpeg --without-libtiff --without-zlib --without-expat
  --without-liblzma --without-regex
  --disable-xrc --disable-html --disable-webview --disable-richtext --disable-stc
  --disable-propgrid --disable-ribbon --disable-aui --disable-mediactrl --without-opengl
  --disable-sound --disable-svg
)
# The compiler is part of the key: a build made by another flavour of the toolchain would not link.
compiler=${host}-g++-posix
key_text="$wx_version ${configure_options[*]} CXX=$compiler"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-12)
cache_root=${TARNEL_WX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnel-feeder}
prefix=$cache_root/wx-msw-$wx_version-$key

if [[ ${1:-} == --print-prefix ]]; then
  echo "$prefix"
  exit 0
fi
if [[ -x $prefix/bin/wx-config ]]; then
  echo "$prefix"
  exit 0
fi

command -v "$compiler" >/dev/null || { echo "needs $compiler (scripts/install-deps.sh --windows)" >&2; exit 1; }

mkdir -p "$cache_root"
# One build at a time per cache: a second caller waits for the first and then finds it done.
exec 9>"$cache_root/.wx-msw-$wx_version-$key.lock"
flock 9
if [[ -x $prefix/bin/wx-config ]]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache_root/.wx-build-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Debian's source package of the same version; a deb-src entry for the machine's own archive is
# added when apt has none.
fetch_source() {
  (cd "$work" && apt-get source --download-only "$wx_source_package" >&2) && return 0
  local sources=/etc/apt/sources.list.d/tarnel-deb-src.sources
  local uris suites
  uris=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  suites=$(awk '/^Suites:/ {$1=""; print; exit}' /etc/apt/sources.list.d/debian.sources)
  local sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  printf 'Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uris" "$suites" | "${sudo_cmd[@]}" tee "$sources" >/dev/null
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q >&2
  (cd "$work" && apt-get source --download-only "$wx_source_package" >&2)
}
fetch_source
tarball=$(ls "$work"/${wx_source_package}_${wx_version}*.orig.tar.* 2>/dev/null | head -n1) ||
  true
[[ -n $tarball ]] || { echo "apt has no $wx_source_package $wx_version source" >&2; exit 1; }
tar -C "$work" -xf "$tarball"
source_dir=$(find "$work" -maxdepth 1 -type d -name 'wxWidgets*' | head -n1)
[[ -n $source_dir ]] || { echo "no wxWidgets folder in $tarball" >&2; exit 1; }

staging=$cache_root/.wx-msw-$wx_version-$key.staging
rm -rf "$staging"
mkdir -p "$work/build"
(
  cd "$work/build"
  CXX=$compiler CC=${host}-gcc-posix \
    "$source_dir/configure" --prefix="$prefix" "${configure_options[@]}" >&2
  nice make -j"${TARNEL_WX_JOBS:-$(nproc)}" >&2
  make install DESTDIR="$staging" >&2
)
# make install with DESTDIR keeps the final prefix inside wx-config; move it into place in one step.
rm -rf "$prefix.tmp"
mv "$staging$prefix" "$prefix.tmp"
rm -rf "$staging"
printf '%s\n' "$key_text" >"$prefix.tmp/tarnel-cache-key"
mv -T "$prefix.tmp" "$prefix"
echo "$prefix"
