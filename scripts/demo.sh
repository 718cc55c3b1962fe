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

# The layout of the larger plan, listed by the 32-bit viewer and recorded by
# the 32-bit wendle into a log of at most 1 MB that keeps three older
# generations: the listing is large enough to make it rotate.
demo_record() {
  local log="$DEMO_DIR/demo.log"
  rm -f "$log" "$log"_*
  demo_job_plan 720 40 >"$DEMO_DIR/plan.graph" || return 1
  # One Wine program at a time: the listing is kept, then fed to the
  # recorder, whose echo is kept too.
  scripts/wine-run.sh "$DEMO_WIN32/brdview.exe" --list "$DEMO_DIR/plan.graph" >"$DEMO_DIR/plan.txt" ||
    { echo "the listing failed"; return 1; }
  scripts/wine-run.sh "$DEMO_WIN32/wendle.exe" "LOGFILE=$log" LOGSIZE=1 ROTATE=3 \
    <"$DEMO_DIR/plan.txt" >"$DEMO_DIR/echo.txt" || { echo "the recorder failed"; tail -n 3 "$DEMO_DIR/echo.txt"; return 1; }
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
