#!/usr/bin/env bash
# Builds wxWidgets for Windows (MSW, static) with the mingw-w64 cross compiler from Debian's own
# source package of the version the Linux build uses, and installs it into a cache outside the
# clone, with its catalogs (the toolkit's own translations). The cache folder is keyed by the
# version and the configure options, and is made complete in one rename, so an interrupted build
# is simply redone. Prints the cache's prefix on stdout.
#
#   scripts/build-wx-msw.sh [--print-prefix]
#
# --print-prefix prints where the build is (or would be) cached and does nothing else.
set -euo pipefail

wx_version=3.2.2
wx_source_package=wxwidgets3.2
# Debian 12's source version of it, fetched when the Linux build's package is not installed.
wx_debian_version=3.2.2+dfsg-2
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
command -v msgfmt >/dev/null || { echo "needs msgfmt (scripts/install-deps.sh --windows)" >&2; exit 1; }

mkdir -p "$cache_root"
# One build at a time per cache: a second caller waits for the first and then finds it done.
exec 9>"$cache_root/.wx-msw-$wx_version-$key.lock"
flock 9
if [[ -x $prefix/bin/wx-config ]]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache_root/.wx-build-XXXXXX")
# apt downloads as its own user when run as root.
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT

# The exact source version the Linux build uses: that of the installed libwxgtk3.2-dev, or
# Debian 12's when it is not installed. Its upstream part is wx_version, which the cache key holds.
source_version=$(dpkg-query -W -f='${db:Status-Status} ${source:Version}' libwxgtk3.2-dev 2>/dev/null) ||
  true
if [[ $source_version == "installed "* ]]; then
  source_version=${source_version#installed }
else
  source_version=$wx_debian_version
fi
upstream=${source_version#*:}
upstream=${upstream%-*}
if [[ ${upstream%%+*} != "$wx_version" ]]; then
  echo "the Linux build uses wxWidgets $source_version, and this script builds $wx_version for" \
       "Windows; change wx_version in $0 to the same version" >&2
  exit 1
fi

# Fetched through a source list of its own for this one fetch: a deb-src entry for each of the
# machine's package sources, with apt's lists in the work folder. Nothing under /etc/apt or
# /var/lib/apt changes, and no root is needed.
fetch_source() {
  local apt_dir=$work/apt
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
  : >"$apt_dir/sources.list"
  "$(dirname "$0")/deb-src-sources.sh" / >"$apt_dir/sources.list.d/deb-src.sources"
  local apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list"
                     -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
                     -o Dir::State::Lists="$apt_dir/lists"
                     -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
  # A source that cannot be reached (a third-party one, say) need not stop the fetch: the fetch
  # itself says whether the package was found.
  apt-get "${apt_options[@]}" update -q >&2 ||
    echo "apt-get update reported errors; fetching $wx_source_package anyway" >&2
  (cd "$work" && apt-get "${apt_options[@]}" source --download-only "$wx_source_package=$source_version" >&2) ||
    { echo "apt has no source of $wx_source_package $source_version in this machine's package sources" >&2; exit 1; }
}
fetch_source
tarball=$(find "$work" -maxdepth 1 -name "${wx_source_package}_$upstream.orig.tar.*" | head -n1)
[[ -n $tarball ]] || { echo "no $wx_source_package $upstream tarball among what apt fetched" >&2; exit 1; }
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
  # The toolkit's catalogs, compiled from the source's own translations rather than taken as
  # shipped; make install puts them into share/locale/<language>/LC_MESSAGES/wxstd-<release>.mo,
  # from where the program's build embeds them. (They compile to the same catalogs as those in
  # the tarball, so a cache made before this step needs no rebuild.)
  for po in "$source_dir"/locale/*.po; do
    msgfmt --check -o "${po%.po}.mo" "$po" >&2
  done
  make install DESTDIR="$staging" >&2
)
# make install with DESTDIR keeps the final prefix inside wx-config; move it into place in one step.
rm -rf "$prefix.tmp"
mv "$staging$prefix" "$prefix.tmp"
rm -rf "$staging"
printf '%s\n' "$key_text" >"$prefix.tmp/tarnel-cache-key"
mv -T "$prefix.tmp" "$prefix"
echo "$prefix"
