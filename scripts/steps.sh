# Shared by set-up and ./run: each step says when it starts and how long it
# took, the steps of one command are gathered into one table printed at its
# end, and steps that can fail for passing reasons are tried again.
#
#   step NAME CMD [ARG...]          run CMD as the step NAME
#   step_note NAME STATUS           record a step that had nothing to do
#   retry TRIES LOGBASE CLEAN CMD   run CMD up to TRIES times, CLEAN before
#                                   each attempt, attempt N logged to
#                                   LOGBASE.N.log
#   steps_table                     print the table of the steps so far

# The table is a file so that the set-up script, run as a child of ./run,
# adds to the same one.
if [ -z "${BRD_STEP_TABLE:-}" ]; then
  BRD_STEP_TABLE="$(mktemp "${TMPDIR:-/tmp}/brd-steps.XXXXXX")"
  BRD_STEPS_START=$(date +%s)
  export BRD_STEP_TABLE BRD_STEPS_START
fi

_steps_clock() { date +%s; }

_steps_fmt() { # seconds -> "1 min 05 s" or "7 s"
  local s=$1
  if [ "$s" -ge 60 ]; then printf '%d min %02d s' $((s / 60)) $((s % 60)); else printf '%d s' "$s"; fi
}

step() {
  local name=$1; shift
  local start rc took
  start=$(_steps_clock)
  printf '== %s\n' "$name"
  "$@"; rc=$?
  took=$(( $(_steps_clock) - start ))
  if [ "$rc" -eq 0 ]; then
    printf '%s\tdone\t%s\n' "$name" "$took" >>"$BRD_STEP_TABLE"
    printf '== %s: done in %s\n' "$name" "$(_steps_fmt "$took")"
  else
    printf '%s\tFAILED\t%s\n' "$name" "$took" >>"$BRD_STEP_TABLE"
    printf '== %s: FAILED after %s\n' "$name" "$(_steps_fmt "$took")" >&2
  fi
  return "$rc"
}

step_note() {
  printf '%s\t%s\t0\n' "$1" "$2" >>"$BRD_STEP_TABLE"
  printf '== %s: %s\n' "$1" "$2"
}

retry() {
  local tries=$1 logbase=$2 clean=$3; shift 3
  local n log
  for n in $(seq 1 "$tries"); do
    log="$logbase.$n.log"
    "$clean"
    if "$@" >"$log" 2>&1 </dev/null; then
      [ "$n" -eq 1 ] || printf '   (attempt %d of %d succeeded)\n' "$n" "$tries"
      return 0
    fi
    printf '   attempt %d of %d failed; its log: %s\n' "$n" "$tries" "$log" >&2
  done
  printf '   the last lines of %s:\n' "$log" >&2
  tail -n 20 "$log" | sed 's/^/   | /' >&2
  return 1
}

steps_table() {
  local name status took
  printf '\n%-34s %-8s %s\n' step status time
  while IFS=$'\t' read -r name status took; do
    printf '%-34s %-8s %s\n' "$name" "$status" "$(_steps_fmt "$took")"
  done <"$BRD_STEP_TABLE"
  # Some steps overlap (the 32-bit tests run beside the others): the total
  # is the time since the first step, not their sum.
  printf '%-34s %-8s %s\n' 'from the start' '' "$(_steps_fmt $(( $(_steps_clock) - ${BRD_STEPS_START:-$(_steps_clock)} )))"
}
