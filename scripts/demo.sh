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

# Two years of nights of a larger job plan: each night's extracts are cleaned
# and merged, then loaded and reported; the last report of a night waits
# for the first load of the next.
demo_job_plan() { # NIGHTS EXTRACTS
  awk -v nights="$1" -v extracts="$2" 'BEGIN {
    for (n = 1; n <= nights; n++) {
      for (e = 1; e <= extracts; e++)
        printf "n%d.extract%d -> n%d.clean%d -> n%d.merge\n", n, e, n, e, n
      printf "n%d.merge -> n%d.load -> n%d.index -> n%d.report\n", n, n, n, n
      printf "n%d.load -> n%d.report [tab]\n", n, n
    }
  }'
}

demo_clean_log() { rm -f "$DEMO_DIR/demo.log" "$DEMO_DIR/demo.log"_*; }

# The recorder echoes without its prefix, so the echo must be the listing
# itself. Under Wine the recorder has now and then met the end of its input
# early, with status 0, as if another process had read part of it: that is
# caught here and the recording made again.
demo_record_once() {
  scripts/wine-run.sh "$DEMO_WIN32/wendle.exe" "LOGFILE=$DEMO_DIR/demo.log" LOGSIZE=1 ROTATE=3 STDTIME=NO \
    <"$DEMO_DIR/plan.txt" >"$DEMO_DIR/echo.txt" || { echo "the recorder failed"; return 1; }
  cmp -s "$DEMO_DIR/echo.txt" "$DEMO_DIR/plan.txt" ||
    { echo "the recorder echoed $(wc -c <"$DEMO_DIR/echo.txt") of $(wc -c <"$DEMO_DIR/plan.txt") bytes"; return 1; }
}

# The layout of the larger plan, listed by the 32-bit viewer and recorded by
# the 32-bit wendle into a log of at most 1 MB that keeps three older
# generations: the listing is large enough to make it rotate. One Wine
# program at a time: the listing is kept, then fed to the recorder.
demo_record() {
  demo_job_plan 720 40 >"$DEMO_DIR/plan.graph" || return 1
  scripts/wine-run.sh "$DEMO_WIN32/brdview.exe" --list "$DEMO_DIR/plan.graph" >"$DEMO_DIR/plan.txt" ||
    { echo "the listing failed"; return 1; }
  retry 3 "$DEMO_DIR/record" demo_clean_log demo_record_once || return 1
  echo "recorded the listing of $(tail -n 1 "$DEMO_DIR/plan.txt") ($(stat -c %s "$DEMO_DIR/plan.txt") bytes)"
}

# The log and the generations its rotations left.
demo_generations() {
  local log="$DEMO_DIR/demo.log" f
  for f in "$log" "$log"_*; do
    [ -f "$f" ] && printf '  %-28s %9d bytes\n' "$PWD/$f" "$(stat -c %s "$f")"
  done
  [ -f "$log"_1 ] || { echo "the log did not rotate"; return 1; }
}
