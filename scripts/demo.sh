# The parts of `./run demo`, each run as one step. Everything is made under
# build/demo; programs of the 32-bit target run under Wine.
DEMO_DIR=build/demo
DEMO_WIN32=build/win32/bin

# A picture of the sample job graph, drawn by the 32-bit brindle.dll.
demo_render() {
  mkdir -p "$DEMO_DIR" || return 1
  scripts/wine-run.sh "$DEMO_WIN32/brdview.exe" --render demo/sample/jobs.graph "$DEMO_DIR/jobs.png" ||
    return 1
  echo "picture of the sample graph: $PWD/$DEMO_DIR/jobs.png"
}

# The same picture drawn natively on Linux through Cairo, as a PNG and as
# an SVG. The Linux build is the sanitized test build: the font library's
# lasting caches are not reported.
demo_render_linux() {
  local f
  for f in png svg; do
    build/linux-install/bin/brdview --render demo/sample/jobs.graph "$DEMO_DIR/jobs-linux.$f" || return 1
  done
  echo "pictures of the sample graph drawn on Linux: $PWD/$DEMO_DIR/jobs-linux.png and $PWD/$DEMO_DIR/jobs-linux.svg"
}

# Two years of nights of a larger job plan: each night's extracts are cleaned
# and merged, then loaded and reported; the last report of a night waits
# for the first load of the next.
demo_job_plan() { # NIGHTS EXTRACTS
  awk -v nights="$1" -v extracts="$2" 'BEGIN {
    for (n = 1; n <= nights; n++) {
      for (e = 1; e <= extracts; e++)
        printf "n%d.extract%d [colour=5] -> n%d.clean%d [colour=4] -> n%d.merge\n", n, e, n, e, n
      printf "n%d.merge [colour=1] -> n%d.load [colour=1] -> n%d.index -> n%d.report [colour=8]\n", n, n, n, n
      printf "n%d.load -> n%d.report [tab]\n", n, n
    }
  }'
}

demo_clean_log() { rm -f "$DEMO_DIR/demo.log" "$DEMO_DIR/demo.log"_*; }

# Where a file first differs from the listing, as "byte N, line M", or how
# much of the listing it holds when it stops short (or goes on after it).
demo_difference() { # what got want
  local at
  at=$(cmp "$2" "$3" 2>&1 | sed -n 's/.* differ: \(.*\)$/\1/p')
  if [ -n "$at" ]; then
    echo "the $1 differs from the listing at $at"
  else
    echo "the $1 holds $(stat -c %s "$2") bytes where the listing has $(stat -c %s "$3")"
  fi
}

# The records of the log and its generations, oldest first, each without
# its prefix (date, time and process number).
demo_log_lines() {
  local f logs=()
  for f in "$DEMO_DIR/demo.log"_3 "$DEMO_DIR/demo.log"_2 "$DEMO_DIR/demo.log"_1 "$DEMO_DIR/demo.log"; do
    [ -f "$f" ] && logs+=("$f")
  done
  python3 scripts/log-text.py "${logs[@]}"
}

# What a job server running the plan would write: one line per event, the
# jobs of its first NIGHTS nights in the order of the layout's levels (a
# job runs once all before it are done): queued, started with its command,
# finished with its duration, and now and then a warning, or a failure
# that is retried. The figures are made up, the same on every run.
demo_job_events() { # LISTING NIGHTS
  awk -v nights="$2" '
    /^level / {
      for (i = 3; i <= NF; i++) {
        name = $i; sub(/@.*/, "", name)
        night = name; sub(/^n/, "", night); sub(/\..*/, "", night)
        if (night + 0 > nights) continue
        kind = name; sub(/^n[0-9]+\./, "", kind); sub(/[0-9]+$/, "", kind)
        n++
        host = sprintf("w%02d", n % 16 + 1)
        printf "queued   %-16s night %-4d kind %-8s level %d\n", name, night, kind, $2 + 0
        printf "started  %-16s on %s pid %d: /opt/jobs/bin/%s --night %d --in /data/n%d/%s.in --out /data/n%d/%s.out\n", name, host, 20000 + n * 7 % 30000, kind, night, night, name, night, name
        if (n % 211 == 0) {
          printf "FAILED   %-16s exit 3 after %d.%d s: /data/n%d/%s.in: connection reset by peer\n", name, n % 40, n % 10, night, name
          printf "retry    %-16s attempt 2 of 3 on %s\n", name, host
        }
        if (n % 53 == 0) printf "WARNING  %-16s %d rows rejected (bad dates) of %d\n", name, n % 97 + 1, 40000 + n % 9000
        printf "finished %-16s exit 0 in %d.%d s, %d rows in, %d rows out\n", name, 3 + n % 57, n % 10, 40000 + n % 9000, 39900 + n % 9000
      }
    }' "$1" | sed 's/$/\r/' # line ends as a Windows program writes them
}

# The recorder echoes without its prefix, so both the echo and the log
# without prefixes must be the events themselves, byte for byte.
demo_record_once() {
  demo_clean_log
  scripts/wine-run.sh "$DEMO_WIN32/wendle.exe" "LOGFILE=$DEMO_DIR/demo.log" LOGSIZE=1 ROTATE=3 STDTIME=NO \
    <"$DEMO_DIR/events.txt" >"$DEMO_DIR/echo.txt" || { echo "the recorder failed"; return 1; }
  cmp -s "$DEMO_DIR/echo.txt" "$DEMO_DIR/events.txt" ||
    { demo_difference echo "$DEMO_DIR/echo.txt" "$DEMO_DIR/events.txt"; return 1; }
  demo_log_lines >"$DEMO_DIR/logged.txt" || return 1
  cmp -s "$DEMO_DIR/logged.txt" "$DEMO_DIR/events.txt" ||
    { demo_difference "log (without prefixes)" "$DEMO_DIR/logged.txt" "$DEMO_DIR/events.txt"; return 1; }
}

# The larger plan laid out by the 32-bit viewer, and its first 80 nights
# run: their events recorded by the 32-bit wendle into a log of at most
# 1 MB that keeps three older generations, which rotates twice. One Wine
# program at a time: the listing is kept, then the events fed to the
# recorder.
demo_record() {
  demo_job_plan 720 40 >"$DEMO_DIR/plan.graph" || return 1
  scripts/wine-run.sh "$DEMO_WIN32/brdview.exe" --list "$DEMO_DIR/plan.graph" >"$DEMO_DIR/plan.txt" ||
    { echo "the listing failed"; return 1; }
  demo_job_events "$DEMO_DIR/plan.txt" 80 >"$DEMO_DIR/events.txt" || return 1
  demo_record_once || return 1
  echo "recorded $(wc -l <"$DEMO_DIR/events.txt") job events of 80 nights of $(tail -n 1 "$DEMO_DIR/plan.txt" | sed 's/.*: //') ($(stat -c %s "$DEMO_DIR/events.txt") bytes): echo and log hold them whole"
  echo "the log begins (its oldest generation, $PWD/$DEMO_DIR/demo.log_2):"
  sed -n '1,6{s/\r$//;s/^/  /;p}' "$DEMO_DIR/demo.log"_2
}

# A region of the larger plan, drawn by the 32-bit viewer: the first night's
# extracts, cleaning, merge and reports. The whole plan would be a picture
# too large to open.
demo_region() {
  [ -f "$DEMO_DIR/plan.graph" ] || demo_job_plan 720 40 >"$DEMO_DIR/plan.graph" || return 1
  scripts/wine-run.sh "$DEMO_WIN32/brdview.exe" --render "$DEMO_DIR/plan.graph" "$DEMO_DIR/plan-region.png" \
    --cells 0 0 6 16 || return 1
  echo "a region of the larger plan (levels 0 to 5, rows 0 to 15): $PWD/$DEMO_DIR/plan-region.png"
}

# The log and the generations its rotations left.
demo_generations() {
  local log="$DEMO_DIR/demo.log" f
  for f in "$log" "$log"_*; do
    [ -f "$f" ] && printf '  %-28s %9d bytes\n' "$PWD/$f" "$(stat -c %s "$f")"
  done
  [ -f "$log"_2 ] || { echo "the log did not rotate twice"; return 1; }
}

# What to open once the demo is done.
demo_next() {
  echo
  echo "What to look at next:"
  echo "  the picture               $PWD/$DEMO_DIR/jobs.png (drawn on Linux: jobs-linux.png, jobs-linux.svg)"
  echo "  a region of a large plan  $PWD/$DEMO_DIR/plan-region.png"
  echo "  the recorder's log        $PWD/$DEMO_DIR/demo.log, older generations demo.log_1 and demo.log_2"
  echo "  the viewer (on a display) scripts/wine-run.sh $DEMO_WIN32/brdview.exe demo/sample/jobs.graph"
}
