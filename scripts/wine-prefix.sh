#!/usr/bin/env bash
# wine-prefix.sh win32|win64 — makes the target's Wine prefix unless it has
# already passed its checks. A prefix is ready when checks say so, never
# after a fixed wait: the registry holds the null graphics driver (windows
# work headless), and a tiny program of each bitness the target needs runs
# and returns its exit code. Then the prefix's server is stopped, which
# writes the registry to disk.
#
# The 64-bit prefix is made by the native 64-bit wineboot; the 32-bit
# target's prefix is a copy of it (see wine-env.sh). Making a prefix can fail
# for passing reasons under the i386 emulator: each is tried up to three
# times from nothing, and every attempt's log is kept in the cache's logs/.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/wine-env.sh"
. "$here/steps.sh"

target="${1:?usage: wine-prefix.sh win32|win64}"
wine_loader_of "$target" >/dev/null || { echo "wine-prefix: unknown target $target" >&2; exit 2; }
[ -e "$(wine_stamp_of "$target")" ] && exit 0

# Several test runs may ask at once: one makes the prefixes, the others wait.
mkdir -p "$BRD_WINE_CACHE/logs" "$BRD_WINE_CACHE/checks"
exec 9>"$BRD_WINE_CACHE/.lock"
flock 9
[ -e "$(wine_stamp_of "$target")" ] && exit 0
wine_settings
logs="$BRD_WINE_CACHE/logs"
checks="$BRD_WINE_CACHE/checks"
WINE64=$(wine_loader_of win64)
WINE32=$(wine_loader_of win32)

build_checks() {
  [ -x "$checks/check64.exe" ] && [ -x "$checks/check32.exe" ] && return 0
  x86_64-w64-mingw32-gcc -O2 -o "$checks/check64.exe" "$here/wine-check.c" &&
    i686-w64-mingw32-gcc -O2 -o "$checks/check32.exe" "$here/wine-check.c"
}

run_expect() { # seconds expected-code program...
  local limit=$1 want=$2 rc; shift 2
  timeout "$limit" "$@" </dev/null; rc=$?
  echo "wine-prefix: '$*' returned $rc (expected $want)"
  [ "$rc" -eq "$want" ]
}

check_prefix() { # prefix target
  local prefix=$1 t=$2
  export WINEPREFIX="$prefix"
  local answer
  answer=$(timeout 300 "$WINE64" reg query 'HKCU\Software\Wine\Drivers' /v Graphics </dev/null)
  echo "$answer"
  grep -q 'REG_SZ[[:space:]]*null' <<<"$answer" || { echo "wine-prefix: no null graphics driver in the registry"; return 1; }
  run_expect 300 42 "$WINE64" "$checks/check64.exe" || return 1
  if [ "$t" = win32 ]; then run_expect 1800 42 "$WINE32" "$checks/check32.exe" || return 1; fi
  wine_stop_server "$prefix" || { echo "wine-prefix: the server of $prefix does not stop"; return 1; }
  grep -q '"Graphics"="null"' "$prefix/user.reg" ||
    { echo "wine-prefix: the registry on disk lacks the null graphics driver"; return 1; }
}

BASE="$(wine_prefix_of win64)"
clean_base() { [ -d "$BASE" ] && wine_stop_server "$BASE"; rm -rf "$BASE"; rm -f "$(wine_stamp_of win64)" "$(wine_stamp_of win32)"; }
make_base() {
  export WINEPREFIX="$BASE" WINEARCH=win64
  timeout 900 "$WINE64" wineboot -i || { echo "wine-prefix: wineboot failed"; return 1; }
  timeout 300 "$WINE64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f ||
    { echo "wine-prefix: reg add failed"; return 1; }
  check_prefix "$BASE" win64
}

COPY="$(wine_prefix_of win32)"
clean_copy() { [ -d "$COPY" ] && wine_stop_server "$COPY"; rm -rf "$COPY"; }
make_copy() {
  wine_stop_server "$BASE" && cp -a "$BASE" "$COPY" && check_prefix "$COPY" win32
}

build_checks >"$logs/checks.log" 2>&1 ||
  { echo "wine-prefix: cannot build the check programs; see $logs/checks.log" >&2; exit 1; }
if [ ! -e "$(wine_stamp_of win64)" ]; then
  echo "wine-prefix: making the 64-bit prefix (native wineboot, under a minute)"
  retry 3 "$logs/win64-prefix" clean_base make_base || { echo "wine-prefix: FAILED: the win64 prefix" >&2; exit 1; }
  touch "$(wine_stamp_of win64)"
  echo "wine-prefix: win64 prefix ready"
fi
if [ "$target" = win32 ]; then
  echo "wine-prefix: making the win32 prefix (a copy, checked with a 32-bit program under the i386 emulator)"
  retry 3 "$logs/win32-prefix" clean_copy make_copy || { echo "wine-prefix: FAILED: the win32 prefix" >&2; exit 1; }
  touch "$(wine_stamp_of win32)"
  echo "wine-prefix: win32 prefix ready"
fi
exit 0
