#!/usr/bin/env bash
# check_install.sh BUILD-DIR EXPECTED-LIST README HOST-SOURCE CC [RUNNER]
# Environment: BRD_SANITIZED=1 for a build instrumented with the sanitizers,
# BRD_JAVA the java launcher (Linux), BRD_OBJDUMP the target's objdump
# (Windows).
#
# A sanitized build must refuse to install and leave nothing behind.
# Otherwise: installs the build into a fresh folder and checks that it holds
# exactly the files of EXPECTED-LIST and that the installed binaries need
# only system libraries (Linux: no sanitizer runtime, every library found
# in the system's folders; Windows: the import tables); builds the small
# native host and the README's C example against the installed tree alone
# (pkg-config on Linux, the import library on Windows) and runs them; runs
# the README's Java example with the installed jar and library (Linux); on
# Windows also makes the zip and checks its contents. The README's examples
# must print what the README says they print.
set -uo pipefail
build=$1 expected=$2 readme=$3 host=$4 cc=$5 runner=${6:-}
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "check_install: $*"; status=1; }

compare() { # what list-file
  if ! diff -u "$expected" "$2" >"$work/diff"; then
    fail "$1 differs from the expected list (- expected, + found):"; cat "$work/diff"
  fi
}

if [ "${BRD_SANITIZED:-0}" = 1 ]; then
  if cmake --install "$build" --prefix "$work/root" >"$work/install.log" 2>&1; then
    fail "the sanitized build installed"
  elif ! tr -s ' \n' '  ' <"$work/install.log" | grep -q 'not for installing.*linux-install'; then
    cat "$work/install.log"; fail "the refusal does not say which build to install"
  fi
  [ -z "$(find "$work/root" -type f 2>/dev/null)" ] || fail "the refused install left files"
  [ "$status" -eq 0 ] && echo "check_install: the sanitized build refuses to install"
  exit $status
fi

cmake --install "$build" --prefix "$work/root" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
(cd "$work/root" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
compare "the installed tree" "$work/installed"

# README.md's LANG example into OUT; prints what the README says it prints.
# A missing example or statement fails the check (the caller tests it).
readme_example() { # LANG OUT
  python3 "$here/readme_example.py" "$readme" "$1" "$2"
}
expect_output() { # what stated actual status
  [ "$4" -eq 0 ] || fail "$1 exited with $4"
  [ "$2" = "$3" ] || fail "$1 printed \"$3\" where README.md says \"$2\""
}

windows_imports() {
  local f dlls dll
  for f in "$work"/root/bin/*.dll "$work"/root/bin/*.exe; do
    dlls=$("${BRD_OBJDUMP:-objdump}" -p "$f" | sed -n 's/.*DLL Name: //p') ||
      { fail "cannot read the import table of $(basename "$f")"; continue; }
    # Every program imports the system's kernel; the message file imports nothing.
    case "$(basename "$f")" in
      wendle.dll) ;;
      *) grep -qix 'kernel32.dll' <<<"$dlls" || fail "no import table read from $(basename "$f")" ;;
    esac
    for dll in $dlls; do
      case "${dll,,}" in
        kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|msvcrt.dll|comctl32.dll|comdlg32.dll|ole32.dll|brindle.dll) ;;
        *) fail "$(basename "$f") imports $dll, which is not a system DLL" ;;
      esac
    done
  done
}

linux_needed() {
  local lib="$work/root/lib/libbrindle.so" needed
  readelf -d "$lib" | grep -q 'Library soname: \[libbrindle.so\]' || fail "libbrindle.so has no soname"
  needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  grep -E 'lib(a|t|l|ub|m|hwa)san' <<<"$needed" && fail "libbrindle.so needs a sanitizer runtime"
  # Nor may it leave the runtime to its host.
  nm -D --undefined-only "$lib" | grep -E '__(a|t|l|ub|m|hwa)san_' | head -3 |
    while read -r sym; do echo "check_install: libbrindle.so expects a sanitizer's $sym"; done | grep . && status=1
  # Every needed library resolves to the system's own folders.
  ldd "$lib" | grep -q 'not found' && fail "libbrindle.so needs a library that is not installed: $(ldd "$lib")"
  ldd "$lib" | awk '/=>/ {print $3}' | grep -v -E '^/(usr/)?lib(32|64|x32)?/' |
    while read -r path; do echo "check_install: libbrindle.so loads $path from outside the system's folders"; done |
    grep . && status=1
  echo "check_install: libbrindle.so needs $(tr '\n' ' ' <<<"$needed")"
}

# C programs built against the installed tree alone, and run: the import
# library under Wine on Windows, pkg-config's flags on Linux.
case "$cc" in
  *mingw32*)
    windows_imports
    how="against the import library"
    compile() { "$cc" -o "$work/root/bin/$2.exe" "$1" -I"$work/root/include" "$work/root/lib/brindle.dll.a"; }
    execute() { "$runner" "$work/root/bin/$1.exe" | tr -d '\r'; }
    ;;
  *)
    linux_needed
    how="with pkg-config's flags"
    flags=$(PKG_CONFIG_PATH="$work/root/lib/pkgconfig" pkg-config --cflags --libs brindle) ||
      fail "pkg-config does not know brindle"
    # shellcheck disable=SC2086
    compile() { "$cc" -o "$work/$2" "$1" $flags -Wl,-rpath,"$work/root/lib"; }
    execute() { "$work/$1"; }
    ;;
esac
compile "$host" host || fail "the host does not build $how"
out=$(execute host) || fail "the host failed: $out"
grep -q 'VersionBrd 521' <<<"$out" || fail "the host did not reach the installed library: $out"
if stated=$(readme_example c "$work/readme.c"); then
  compile "$work/readme.c" readme || fail "README.md's C example does not build $how"
  got=$(execute readme); rc=$?
  expect_output "README.md's C example" "$stated" "$got" "$rc"
else
  fail "README.md has no checked C example"
fi

# The Java example on Linux, by the README's own run line with the scratch
# folder for /opt/brindle.
if [ -z "$runner" ]; then
  if stated=$(readme_example java "$work/Host.java") &&
     line=$(python3 "$here/readme_example.py" --run-line "$readme" java); then
    line=${line//\/opt\/brindle/$work/root}
    got=$(cd "$work" && PATH="$(dirname "$BRD_JAVA"):$PATH" bash -c "$line" 2>&1); rc=$?
    expect_output "README.md's Java example" "$stated" "$got" "$rc"
  else
    fail "README.md has no checked Java example or run line"
  fi
fi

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
[ "$status" -eq 0 ] && echo "check_install: installed tree, its libraries, the hosts, README.md's examples and package as listed"
exit $status
