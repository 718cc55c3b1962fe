#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...] — builds the fuzz targets under libFuzzer
# (the fuzz preset: clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for SECONDS (default 600), one after the other. Targets:
# line_reader forward_list settings graph_file (default: all).
#
# Each run starts from the seeds in tests/fuzz/corpus/NAME and keeps what it
# finds new in build/fuzz/corpus/NAME, so that later runs go on from there.
# A crash stops the run: its input is left in build/fuzz/findings/. Add it
# to tests/fuzz/corpus/NAME once it is mended, so that the ordinary test run
# replays it from then on.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(line_reader forward_list settings graph_file)

echo "== fuzz: building (clang, libFuzzer)"
cmake --preset fuzz >build-fuzz-configure.log 2>&1 ||
  { cat build-fuzz-configure.log; rm -f build-fuzz-configure.log; exit 1; }
rm -f build-fuzz-configure.log
cmake --build --preset fuzz -j2 --target "${targets[@]/#/fuzz_}" >/dev/null || exit 1

mkdir -p build/fuzz/findings
status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  echo "== fuzz: $t for $seconds s"
  build/fuzz/bin/fuzz_"$t" "build/fuzz/corpus/$t" "tests/fuzz/corpus/$t" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="build/fuzz/findings/$t-" -print_final_stats=1 \
    >"build/fuzz/$t.log" 2>&1
  rc=$?
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "build/fuzz/$t.log" |
    sed 's/^/   /'
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $t FAILED (status $rc); its input is in build/fuzz/findings/, the log in build/fuzz/$t.log"
    tail -n 40 "build/fuzz/$t.log"
    status=1
  fi
done
exit $status
