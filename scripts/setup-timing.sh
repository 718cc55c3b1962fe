#!/usr/bin/env bash
# setup-timing.sh [--keep] — repeats the whole set-up of a fresh machine into
# a throwaway cache folder and prints the table of its steps, so that a
# slower set-up is seen before a new user meets it. Packages already on the
# machine are found in place (their step is timed only on a fresh machine);
# the binfmt registration is the machine's own. The cache is removed at the
# end unless --keep is given.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/wine-env.sh"
cache="$(mktemp -d "${TMPDIR:-/tmp}/brindle-wine-timing.XXXXXX")"
echo "setup-timing: fresh cache $cache"
BRD_WINE_CACHE="$cache" BRD_STEP_TABLE="" bash "$here/setup.sh"
rc=$?
if [ "${1:-}" = --keep ]; then
  echo "setup-timing: cache kept in $cache"
else
  for t in win64 win32; do wine_stop_server "$cache/$t"; done
  rm -rf "$cache"
fi
exit $rc
