#!/usr/bin/env bash
# scripts/deb-src-sources.sh against scratch roots holding apt sources in the deb822 form, in the
# classic one-line form, in both, and none: the deb-src list it prints, word for word, and what
# apt itself reads from that list (its Sources indexes, found without fetching anything).
set -euo pipefail
script=$(cd "$(dirname "$0")/../../scripts" && pwd)/deb-src-sources.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL [$case_name]: $*"; failures=$((failures + 1)); }

# The Sources indexes apt reads from a list, as apt describes them.
apt_sources() {
  local apt_dir=$scratch/apt-$case_name
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial"
  : >"$apt_dir/sources.list"
  cp "$1" "$apt_dir/parts/deb-src.sources"
  # shellcheck disable=SC2016  # $(DESCRIPTION) is apt's own placeholder
  apt-get -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
    indextargets --no-release-info --format '$(DESCRIPTION)'
}

# check NAME EXPECTED_LIST EXPECTED_INDEXES: the script run on the scratch root $scratch/NAME.
check() {
  case_name=$1
  local out=$scratch/$case_name.out status=0
  "$script" "$scratch/$case_name" >"$out" 2>"$scratch/$case_name.err" || status=$?
  if [[ $status -ne 0 ]]; then
    fail "exit code $status: $(cat "$scratch/$case_name.err")"
    return
  fi
  [[ $(cat "$out") == "$2" ]] || fail "printed:
$(cat "$out")
--- expected:
$2"
  local indexes
  indexes=$(apt_sources "$out" 2>&1) || true
  [[ $indexes == "$3" ]] || fail "apt reads:
$indexes
--- expected:
$3"
}

key=/usr/share/keyrings/debian-archive-keyring.gpg

# --- deb822: Debian 12's own file, and beside it an entry that has its deb-src already (printed
# once), one with its key written in, a disabled one, an installation disc, and files apt ignores.
case_name=deb822
parts=$scratch/deb822/etc/apt/sources.list.d
mkdir -p "$parts"
cat >"$parts/debian.sources" <<EOF
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: $key

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main contrib
Architectures: amd64
Signed-By: $key
EOF
cat >"$parts/extra.sources" <<'EOF'
types: deb deb-src
uris: http://mirror.example/debian
suites: bookworm-backports
components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZexample
 -----END PGP PUBLIC KEY BLOCK-----


Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: cdrom:[Debian GNU/Linux 12.11.0 _Bookworm_ - Official amd64 DVD Binary-1]/
Suites: bookworm
Components: main
EOF
echo "deb http://ignored.example/debian bookworm main" >"$parts/old.list.disabled"
printf 'Types: deb\nURIs: http://ignored.example/debian\nSuites: bookworm\nComponents: main\n' \
  >"$parts/old.sources.save"
check deb822 "Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: $key

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main contrib
Signed-By: $key

Types: deb-src
uris: http://mirror.example/debian
suites: bookworm-backports
components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZexample
 -----END PGP PUBLIC KEY BLOCK-----" \
"http://deb.debian.org/debian bookworm/main Sources
http://deb.debian.org/debian bookworm-updates/main Sources
http://deb.debian.org/debian-security bookworm-security/main Sources
http://deb.debian.org/debian-security bookworm-security/contrib Sources
http://mirror.example/debian bookworm-backports/main Sources"

# --- The classic form: sources.list as an older install or a hand-made one has it, with options,
# comments, a deb-src line already there, a flat repository, an installation disc, and a part of
# its own.
case_name=classic
etc=$scratch/classic/etc/apt
mkdir -p "$etc/sources.list.d"
cat >"$etc/sources.list" <<EOF
# deb cdrom:[Debian GNU/Linux 12.11.0 _Bookworm_]/ bookworm main

deb http://deb.debian.org/debian/ bookworm main contrib non-free-firmware
deb-src http://deb.debian.org/debian/ bookworm main contrib non-free-firmware
	deb [arch=amd64,arm64 signed-by=$key]  http://security.debian.org/debian-security bookworm-security main # security
deb [ trusted=yes arch+=i386 ] file:/srv/local-repo ./
deb cdrom:[Debian GNU/Linux 12.11.0 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm contrib main
#deb http://commented.example/debian bookworm main
EOF
echo "deb http://deb.debian.org/debian bookworm-updates main" >"$etc/sources.list.d/updates.list"
check classic "Types: deb-src
URIs: http://deb.debian.org/debian/
Suites: bookworm
Components: main contrib non-free-firmware

Types: deb-src
URIs: http://security.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: $key

Types: deb-src
URIs: file:/srv/local-repo
Suites: ./
Trusted: yes

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm-updates
Components: main" \
"http://deb.debian.org/debian bookworm/main Sources
http://deb.debian.org/debian bookworm/contrib Sources
http://deb.debian.org/debian bookworm/non-free-firmware Sources
http://security.debian.org/debian-security bookworm-security/main Sources
file:/srv/local-repo ./ Sources
http://deb.debian.org/debian bookworm-updates/main Sources"

# --- Both forms on one machine: sources.list first, then the parts in name order.
case_name=both
etc=$scratch/both/etc/apt
mkdir -p "$etc/sources.list.d"
echo "deb http://deb.debian.org/debian bookworm main" >"$etc/sources.list"
printf 'Types: deb\nURIs: http://b.example/debian\nSuites: bookworm\nComponents: main\n' \
  >"$etc/sources.list.d/b.sources"
echo "deb http://a.example/debian bookworm main" >"$etc/sources.list.d/a.list"
check both "Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main

Types: deb-src
URIs: http://a.example/debian
Suites: bookworm
Components: main

Types: deb-src
URIs: http://b.example/debian
Suites: bookworm
Components: main" \
"http://deb.debian.org/debian bookworm/main Sources
http://a.example/debian bookworm/main Sources
http://b.example/debian bookworm/main Sources"

# --- No enabled source at all: a failure that says so, and nothing printed.
case_name=none
etc=$scratch/none/etc/apt
mkdir -p "$etc/sources.list.d"
echo "# deb http://deb.debian.org/debian bookworm main" >"$etc/sources.list"
printf 'Types: deb\nURIs: http://x.example/debian\nSuites: bookworm\nComponents: main\nEnabled: no\n' \
  >"$etc/sources.list.d/x.sources"
status=0
"$script" "$scratch/none" >"$scratch/none.out" 2>"$scratch/none.err" || status=$?
[[ $status -eq 1 ]] || fail "exit code $status, expected 1"
[[ ! -s $scratch/none.out ]] || fail "printed: $(cat "$scratch/none.out")"
grep -q "no enabled apt source" "$scratch/none.err" || fail "says: $(cat "$scratch/none.err")"

[[ $failures -eq 0 ]] && echo PASS
exit $((failures > 0))
