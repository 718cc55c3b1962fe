#!/usr/bin/env bash
# Brings a fresh Debian machine (run as root) to everything the build, the
# tests and the demo need. Safe to run again: each step checks before it acts
# and says so when it finds everything in place. A step that cannot be done
# stops the script with a non-zero status, the step's name and the end of its
# log; no target is ever skipped silently.
#
# Run alone it ends with its own table of steps; under ./run its steps join
# the command's table (BRD_STEP_TABLE).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
own_table=0; [ -z "${BRD_STEP_TABLE:-}" ] && own_table=1
. "$here/wine-env.sh"
. "$here/steps.sh"

fail() { printf 'setup: FAILED: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "must run as root (installs packages, registers binfmt)"
export DEBIAN_FRONTEND=noninteractive
mkdir -p "$BRD_WINE_CACHE/logs"
logs="$BRD_WINE_CACHE/logs"

PACKAGES=(
  cmake g++ make ninja-build git ca-certificates file pkg-config python3
  clang libclang-rt-14-dev libcairo2-dev fonts-dejavu-core librsvg2-bin
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 wine32:i386
  qemu-user-static
  default-jdk-headless
)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
  emulator_current || echo qemu-user-static
}

# The i386 emulator must be version 8 or later: older ones keep track of the
# guest's pages one by one, and Wine's 32-bit start-up, which reserves most
# of the address space, then took one to four minutes per program instead of
# seconds. Debian 12 has it from its backports.
emulator_current() {
  local v
  v=$(dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null) || return 1
  dpkg --compare-versions "$v" ge 1:8
}
codename() { . /etc/os-release && printf '%s' "${VERSION_CODENAME:-}"; }
BACKPORTS=/etc/apt/sources.list.d/brindle-backports.sources
add_backports() {
  [ "$(codename)" = bookworm ] || return 0
  grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm-backports' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' >"$BACKPORTS"
}

# --- packages ---------------------------------------------------------------
install_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386 || return 1
  fi
  add_backports || return 1
  apt-get update -q || return 1
  local todo; todo=$(missing_packages | grep -vx qemu-user-static)
  # shellcheck disable=SC2086
  [ -z "$todo" ] || apt-get install -y -q --no-install-recommends $todo || return 1
  emulator_current && return 0
  if [ "$(codename)" = bookworm ]; then
    apt-get install -y -q --no-install-recommends -t bookworm-backports qemu-user-static
  else
    apt-get install -y -q --no-install-recommends qemu-user-static
  fi
}
tools_present() {
  local tool
  for tool in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix \
              i686-w64-mingw32-gcc x86_64-w64-mingw32-gcc \
              i686-w64-mingw32-objdump x86_64-w64-mingw32-objdump \
              qemu-i386-static javac java cmake; do
    command -v "$tool" >/dev/null || { echo "setup: tool not found after install: $tool" >&2; return 1; }
  done
  [ -x /usr/lib/wine/wine64 ] || { echo "setup: 64-bit Wine loader /usr/lib/wine/wine64 missing" >&2; return 1; }
  [ -x /usr/lib/wine/wine ] || { echo "setup: 32-bit Wine loader /usr/lib/wine/wine missing" >&2; return 1; }
}
if ! dpkg --print-foreign-architectures | grep -qx i386 || [ -n "$(missing_packages)" ]; then
  echo "setup: installing: $(missing_packages | tr '\n' ' ')"
  step "packages" retry 2 "$logs/packages" true install_packages || fail "packages (apt-get)"
  todo=$(missing_packages)
  [ -z "$todo" ] || fail "packages still missing after install (or an emulator older than version 8): $todo"
else
  step_note "packages" "in place"
fi
tools_present || fail "packages: tools missing"

# --- 32-bit ELF through qemu (the kernel here refuses i386 binaries) ---------
BINFMT=/proc/sys/fs/binfmt_misc
EMULATOR=/usr/bin/qemu-i386-static
# With the F flag the kernel opens the emulator once, at registration, and
# keeps that file: after the emulator was upgraded an old registration still
# runs the old one. The stamp names the emulator and the boot it was
# registered in.
BINFMT_STAMP="$BRD_WINE_CACHE/binfmt.stamp"
binfmt_wanted() {
  printf '%s %s\n' "$(sha256sum "$(readlink -f "$EMULATOR")" | cut -d' ' -f1)" \
    "$(cat /proc/sys/kernel/random/boot_id)"
}
binfmt_current() {
  [ -e "$BINFMT/qemu-i386" ] && grep -q '^enabled' "$BINFMT/qemu-i386" &&
    grep -q '^enabled' "$BINFMT/status" && [ "$(cat "$BINFMT_STAMP" 2>/dev/null)" = "$(binfmt_wanted)" ]
}
register_binfmt() {
  if [ ! -e "$BINFMT/register" ]; then
    mount -t binfmt_misc binfmt_misc "$BINFMT" || { echo "cannot mount binfmt_misc at $BINFMT" >&2; return 1; }
  fi
  [ -e "$BINFMT/qemu-i386" ] && { echo -1 >"$BINFMT/qemu-i386" || return 1; }
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$EMULATOR"':FP' \
    >"$BINFMT/register" || { echo "binfmt_misc registration of qemu-i386 refused" >&2; return 1; }
  grep -q '^enabled' "$BINFMT/status" 2>/dev/null || echo 1 >"$BINFMT/status"
  binfmt_wanted >"$BINFMT_STAMP"
}
if binfmt_current; then
  step_note "binfmt (i386 through qemu)" "in place"
else
  step "binfmt (i386 through qemu)" register_binfmt || fail "binfmt registration of qemu-i386"
fi

# --- Wine prefixes: made once per machine, outside the repository -----------
for target in win64 win32; do
  if [ -e "$(wine_stamp_of "$target")" ]; then
    step_note "Wine prefix $target" "in place"
  else
    step "Wine prefix $target" "$here/wine-prefix.sh" "$target" || fail "Wine prefix $target"
  fi
done

echo "setup: ready"
[ "$own_table" -eq 0 ] || steps_table
exit 0
