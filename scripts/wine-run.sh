#!/usr/bin/env bash
# wine-run.sh [--prefix win32|win64] [--unlocked] PROGRAM.exe [ARGS...] —
# runs a Windows program of either target under Wine and returns its exit
# code. CTest uses it as the cross-compiling emulator. The loader is chosen
# by the program's PE machine type, and so is the prefix unless --prefix
# names the target whose prefix to use (a 64-bit program can run in either
# prefix). Wine's own chatter is kept out of the output.
#
# The program holds the prefix's lock shared while it runs (see
# wine-env.sh), so stopping the prefix's server waits for it; --unlocked is
# for a program that a stop may end, such as one that only keeps the server
# up.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/wine-env.sh"

usage="usage: wine-run.sh [--prefix win32|win64] [--unlocked] PROGRAM.exe [ARGS...]"
prefix_target=""
locked=1
if [ "${1:-}" = --prefix ]; then prefix_target="${2:?$usage}"; shift 2; fi
if [ "${1:-}" = --unlocked ]; then locked=0; shift; fi
prog="${1:?$usage}"; shift
[ -f "$prog" ] || { echo "wine-run: no such program: $prog" >&2; exit 127; }

# PE header offset at 0x3c; the machine word follows the 4-byte signature.
pe=$(od -An -tu4 -j60 -N4 "$prog" | tr -d ' ')
machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$prog" | tr -d ' ')
case "$machine" in
  014c) target=win32 ;;
  8664) target=win64 ;;
  *) echo "wine-run: $prog has unknown machine type $machine" >&2; exit 127 ;;
esac

prefix_target="${prefix_target:-$target}"
"$here/wine-prefix.sh" "$prefix_target" >&2 || exit 127
export WINEPREFIX="$(wine_prefix_of "$prefix_target")"
if [ "$locked" -eq 1 ]; then
  exec 9>"$(wine_lock_of "$WINEPREFIX")"
  flock -s 9
fi
wine_settings
loader="$(wine_loader_of "$target")"

# The program's output goes through files, not our own descriptors: Wine's
# helper processes inherit whatever the program gets and may hold it open
# long after the program itself ended.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The files exist before tail looks for them: the program's shell opens its
# redirections only once it runs, and a tail that starts first (on a busy
# machine) would find no file, give up and lose the output.
: >"$tmp/out"
: >"$tmp/err"
# Wine's server, started by the loader, outlives this script: it must not
# hold the lock.
"$loader" "$prog" "$@" <&0 >"$tmp/out" 2>"$tmp/err" 9>&- &
wine_pid=$!
tail -n +1 -f --pid=$wine_pid "$tmp/out" 9>&- &
tail_pid=$!
wait $wine_pid
rc=$?
wait $tail_pid 2>/dev/null
# When the program succeeded, the i386 emulator's reports of Wine's own
# helper processes crashing as they are torn down say nothing about it:
# they go to the cache's log instead of the caller's screen. After a failure
# everything is shown.
if [ "$rc" -eq 0 ] && grep -q '^qemu: uncaught target signal' "$tmp/err"; then
  mkdir -p "$BRD_WINE_CACHE/logs"
  { echo "== $(date -u '+%F %T') $prog"; grep '^qemu: uncaught target signal' "$tmp/err"; } \
    >>"$BRD_WINE_CACHE/logs/emulator.log"
  grep -v '^qemu: uncaught target signal' "$tmp/err" >&2
else
  cat "$tmp/err" >&2
fi
exit $rc
