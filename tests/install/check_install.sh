#!/usr/bin/env bash
# check_install.sh BUILD-DIR EXPECTED-LIST HOST-SOURCE CC [RUNNER]
# (BRD_HOST_CFLAGS: extra flags for the host, such as the sanitizers the
# library was built with)
# Installs the build into a fresh folder and checks that it holds exactly
# the files of EXPECTED-LIST; builds the small native host against the
# installed tree alone (pkg-config on Linux, the import library on Windows)
# and runs it; on Windows also makes the zip and checks its contents.
set -uo pipefail
build=$1 expected=$2 host=$3 cc=$4 runner=${5:-}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "check_install: $*"; status=1; }

compare() { # what list-file
  if ! diff -u "$expected" "$2" >"$work/diff"; then
    fail "$1 differs from the expected list (- expected, + found):"; cat "$work/diff"
  fi
}

cmake --install "$build" --prefix "$work/root" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
(cd "$work/root" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
compare "the installed tree" "$work/installed"

case "$cc" in
  *mingw32*)
    "$cc" -o "$work/root/bin/host.exe" "$host" -I"$work/root/include" "$work/root/lib/brindle.dll.a" ||
      fail "the host does not build against the import library"
    out=$("$runner" "$work/root/bin/host.exe") || fail "the host failed: $out"
    ;;
  *)
    flags=$(PKG_CONFIG_PATH="$work/root/lib/pkgconfig" pkg-config --cflags --libs brindle) ||
      fail "pkg-config does not know brindle"
    # shellcheck disable=SC2086
    "$cc" ${BRD_HOST_CFLAGS:-} -o "$work/host" "$host" $flags -Wl,-rpath,"$work/root/lib" ||
      fail "the host does not build with pkg-config's flags"
    out=$("$work/host") || fail "the host failed: $out"
    ;;
esac
grep -q 'VersionBrd 521' <<<"$out" || fail "the host did not reach the installed library: $out"

if [ -n "$runner" ]; then
  (cd "$build" && cpack -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
  zips=("$work"/pkg/*.zip)
  if [ "${#zips[@]}" -ne 1 ] || [ ! -f "${zips[0]}" ]; then
    fail "cpack made no single zip: ${zips[*]}"
  else
    top=$(basename "${zips[0]}" .zip)
    cmake -E tar tf "${zips[0]}" | grep -v '/$' | sed "s|^$top/||" | sort >"$work/zipped"
    compare "the zip ${top}.zip" "$work/zipped"
  fi
fi
[ "$status" -eq 0 ] && echo "check_install: installed tree, host and package as listed"
exit $status
