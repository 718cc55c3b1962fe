# Shared by the Wine scripts: where each target's prefix lives and which
# loader runs it. Prefixes live in a cache folder outside the repository and
# are made once per machine.
#
# Both prefixes are 64-bit prefixes with the 32-bit side installed: the
# native 64-bit wineboot makes one in well under a minute, where a 32-bit
# prefix made by the 32-bit wineboot through the emulator took minutes. 32-bit programs run in them
# through the 32-bit loader. Each target still has its own copy, so that the
# two test runs, which go on at the same time, never share a server: the
# recorder tests use the same named lock objects and the same registry key
# on both targets.
BRD_WINE_CACHE="${BRD_WINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindle-wine}"

wine_prefix_of() { printf '%s/%s' "$BRD_WINE_CACHE" "$1"; }

# Proof that a target's prefix passed every check; its name changes when
# what a prefix must hold changes, so an older cache is made again.
wine_stamp_of() { printf '%s/%s.checked-wow64' "$BRD_WINE_CACHE" "$1"; }

# The plain `wine` command starts the 32-bit loader once 32-bit Wine is
# installed, so each target names its loader explicitly.
wine_loader_of() {
  case "$1" in
    win64) printf '/usr/lib/wine/wine64' ;;
    win32) printf '/usr/lib/wine/wine' ;;
    *) return 1 ;;
  esac
}

# Wine's own settings for every program of the project: no Mono or Gecko
# (nothing needs them, and installing them would need the network), and
# quiet unless a caller asks for a trace.
wine_settings() {
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
}

# Every program run in a prefix holds this file's lock shared for as long as
# it runs; stopping the prefix's server takes it exclusively, so a stop waits
# for the programs instead of cutting them short.
wine_lock_of() { printf '%s.in-use' "$1"; }

wine_stop_server() { # prefix: stop its server, if one runs, and its processes
  # `wineserver -k` returns once the server is gone, and fails when none
  # runs for the prefix. The lock's descriptor is not handed on to it.
  mkdir -p "$(dirname "$1")"
  (
    flock -x 8
    for n in 1 2 3 4 5; do
      WINEPREFIX="$1" timeout 60 wineserver -k 2>/dev/null 8>&-; rc=$?
      [ "$rc" -eq 0 ] || [ "$rc" -eq 124 ] || exit 0
    done
    exit 1
  ) 8>"$(wine_lock_of "$1")"
}
