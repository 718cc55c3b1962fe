#!/usr/bin/env bash
# check_prefix_lock.sh WINE-RUN WENDLE.exe DIR — a recording in progress
# while another command stops the prefix's server: the stop waits for the
# recording, which keeps every line its producer wrote.
set -uo pipefail
runner=$1 program=$2 dir=$3
. "$(dirname "$runner")/wine-env.sh"
fail() { echo "FAILED: $*"; exit 1; }
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1

lines=30
: >echo.txt
# A producer that goes on writing for about three seconds.
( for i in $(seq 1 $lines); do echo "line $i"; sleep 0.1; done ) |
  "$runner" "$program" STDTIME=NO >echo.txt &
recording=$!
for _ in $(seq 1 600); do [ -s echo.txt ] && break; sleep 0.1; done
[ -s echo.txt ] || fail "the recorder echoed nothing within a minute"

wine_stop_server "$(wine_prefix_of win64)" || fail "the server did not stop"
echoed=$(tr -d '\r' <echo.txt | grep -c '^line ')
[ "$echoed" -eq $lines ] || fail "the stop returned while the recording ran: $echoed of $lines lines echoed"
wait $recording || fail "the recorder ended with status $?"
logged=$(grep -c ' line [0-9]*'$'\r''$' VRKcons.log)
[ "$logged" -eq $lines ] || fail "$logged of $lines lines in the log"
echo "all $lines lines echoed and logged; the stop waited for the recording"
