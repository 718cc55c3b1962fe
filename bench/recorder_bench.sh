#!/usr/bin/env bash
# recorder_bench.sh [--preset win64|win32] [--lines N] [--rounds R] [--trace]
#                   [--before WENDLE.EXE]
#
# The recorder against the bare loop it is held to (recorder_floor.exe: per
# line only the specified size check, append and echo), on the same input
# of N short lines (default 20000), alternated R times (default 3) in one
# run, under Wine:
#   floor             recorder_floor.exe LOG
#   wendle            wendle.exe LOGSIZE=2000
#   wendle LOCKKEY    wendle.exe LOGSIZE=2000 LOCKKEY=7
#   4 writers         four wendle.exe LOGSIZE=2000 LOCKKEY=7 on one log at once
#   before            with --before, an earlier build's wendle.exe LOGSIZE=2000
# Lines per second (whole process, Wine's start included), medians, and the
# ratio of each to the floor's median. With --trace, the platform calls per
# line of the floor and of the recorder: Wine's relay trace of 200 and of 400
# lines, the difference over 200, so start-up calls cancel; every call into
# a system library counts, the runtime's own calls below it included.
# Build first: cmake --build --preset win64 --target wendle recorder_floor
set -uo pipefail
cd "$(dirname "$0")/.."
preset=win64 lines=20000 rounds=3 trace=0 before=""
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset=$2; shift 2 ;;
    --lines) lines=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --trace) trace=1; shift ;;
    --before) before=$2; shift 2 ;;
    *) echo "usage: recorder_bench.sh [--preset win64|win32] [--lines N] [--rounds R] [--trace]" >&2; exit 2 ;;
  esac
done
bin="build/$preset/bin"
for p in wendle.exe recorder_floor.exe; do
  [ -f "$bin/$p" ] || { echo "no $bin/$p: cmake --build --preset $preset --target wendle recorder_floor" >&2; exit 1; }
done
work="build/$preset/recorder-bench"
rm -rf "$work" && mkdir -p "$work"
run=scripts/wine-run.sh

make_input() { # N FILE
  awk -v n="$1" 'BEGIN { for (i = 1; i <= n; ++i) printf "job %06d finished, exit 0 in 1.2 s\n", i }' >"$2"
}
make_input "$lines" "$work/input.txt"

# Each run writes a log of its own; a run that fails ends the benchmark.
floor_once() { rm -f "$work/floor.log"; "$run" "$bin/recorder_floor.exe" "$work/floor.log" <"$work/input.txt" >"$work/floor.out"; }
wendle_once() { # LOG [ARGS...]
  local log=$1; shift
  rm -f "$work/$log"; "$run" "$bin/wendle.exe" LOGSIZE=2000 "LOGFILE=$work/$log" "$@" <"$work/input.txt" >"$work/$log.out"
}
before_once() { rm -f "$work/before.log"; "$run" "$before" LOGSIZE=2000 "LOGFILE=$work/before.log" <"$work/input.txt" >"$work/before.out"; }
four_once() {
  rm -f "$work/four.log"
  local i pids=() failed=0
  for i in 1 2 3 4; do
    "$run" --unlocked "$bin/wendle.exe" LOGSIZE=2000 "LOGFILE=$work/four.log" LOCKKEY=7 <"$work/input.txt" >"$work/four$i.out" &
    pids+=($!)
  done
  for i in "${pids[@]}"; do wait "$i" || failed=1; done
  return $failed
}

# Seconds (with fractions) that a command takes; the benchmark stops when it fails.
timed() {
  local start end
  start=$(date +%s.%N)
  "$@" || { echo "$* failed" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

check_log() { # LOG LINES
  local got
  got=$(wc -l <"$work/$1")
  [ "$got" -eq "$2" ] || { echo "$1 holds $got lines, not $2" >&2; exit 1; }
}

declare -A samples
for r in $(seq 1 "$rounds"); do
  echo "round $r of $rounds" >&2
  samples[floor]+=" $(timed floor_once)" || exit 1
  samples[wendle]+=" $(timed wendle_once w.log)" || exit 1
  samples[lockkey]+=" $(timed wendle_once lock.log LOCKKEY=7)" || exit 1
  samples[four]+=" $(timed four_once)" || exit 1
  if [ -n "$before" ]; then samples[before]+=" $(timed before_once)" || exit 1; fi
  # Every line reached each log once.
  for f in floor.log w.log lock.log ${before:+before.log}; do check_log "$f" "$lines"; done
  check_log four.log $((4 * lines))
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
floor_s=$(median <<<"${samples[floor]}")
printf '%-22s %10s %10s %8s\n' "$preset, $lines lines" "seconds" "lines/s" "of floor"
for k in floor wendle lockkey four ${before:+before}; do
  s=$(median <<<"${samples[$k]}")
  n=$lines; [ "$k" = four ] && n=$((4 * lines))
  label=$k; [ "$k" = lockkey ] && label="wendle LOCKKEY=7"; [ "$k" = four ] && label="4 writers, one key"
  [ "$k" = before ] && label="wendle (before)"
  printf '%-22s %10.2f %10.0f %8.2f\n' "$label" "$s" "$(echo "$n / $s" | bc -l)" \
    "$(echo "($n / $s) / ($lines / $floor_s)" | bc -l)"
done

if [ "$trace" -eq 1 ]; then
  calls() { # N PROGRAM ARGS... : relay lines of one run on N lines
    local n=$1; shift
    make_input "$n" "$work/trace-in.txt"
    rm -f "$work"/trace.log
    # Wine's own processes write to the same trace: only the calls of the
    # process that opened the log count.
    WINEDEBUG=+relay,+pid "$run" "$@" <"$work/trace-in.txt" 2>"$work/relay.txt" >/dev/null
    local pid
    pid=$(grep -m1 ':Call KERNEL32.CreateFile[AW](.*trace\.log' "$work/relay.txt" | cut -d: -f1)
    [ -n "$pid" ] || { echo "no process opened the log in the trace" >&2; exit 1; }
    grep -c "^$pid:[0-9a-f]*:Call " "$work/relay.txt"
  }
  for k in floor wendle lockkey ${before:+before}; do
    case $k in
      before) cmd=("$before" LOGSIZE=2000 "LOGFILE=$work/trace.log") ;;
      floor) cmd=("$bin/recorder_floor.exe" "$work/trace.log") ;;
      wendle) cmd=("$bin/wendle.exe" LOGSIZE=2000 "LOGFILE=$work/trace.log") ;;
      lockkey) cmd=("$bin/wendle.exe" LOGSIZE=2000 "LOGFILE=$work/trace.log" LOCKKEY=7) ;;
    esac
    a=$(calls 200 "${cmd[@]}") && b=$(calls 400 "${cmd[@]}") || exit 1
    printf 'platform calls per line, %-16s %6.1f\n' "$k:" "$(echo "($b - $a) / 200" | bc -l)"
  done
fi
