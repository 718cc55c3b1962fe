#!/usr/bin/env bash
# check_render_linux.sh BRDVIEW SAMPLE DIR — brdview --render on Linux: the
# sample as PNG, SVG and PDF of the drawing's size, and the failures that
# must leave no file behind.
set -uo pipefail
brdview=$1 sample=$2 dir=$3
fail() { echo "FAILED: $*"; status=1; }
status=0
rm -rf "$dir" && mkdir -p "$dir" || exit 1

for f in png svg pdf; do
  out=$("$brdview" --render "$sample" "$dir/jobs.$f" 2>&1) || fail "$f: status $?: $out"
  [[ $out == "$dir/jobs.$f: 360 x 1560 pixels, levels 0 to 8, rows 0 to 38" ]] || fail "$f: said '$out'"
done
python3 - "$dir" <<'PY' || status=1
import struct, sys, re, xml.etree.ElementTree as ET
d = sys.argv[1]
png = open(f"{d}/jobs.png", "rb").read()
assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
assert struct.unpack(">II", png[16:24]) == (360, 1560), "PNG size"
svg = ET.parse(f"{d}/jobs.svg").getroot()
assert svg.get("viewBox") == "0 0 360 1560", f"SVG view box {svg.get('viewBox')}"
pdf = open(f"{d}/jobs.pdf", "rb").read()
assert pdf.startswith(b"%PDF-"), "not a PDF"
box = re.search(rb"/MediaBox \[ ?0 0 ([0-9.]+) ([0-9.]+) ?\]", pdf)
assert box and (float(box[1]), float(box[2])) == (360, 1560), f"PDF page {box and box.groups()}"
PY

out=$("$brdview" --render "$sample" "$dir/jobs.txt" 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "unknown format: status $rc"
[[ $out == *"jobs.txt: unknown picture format"* ]] || fail "unknown format said '$out'"
out=$("$brdview" --render "$sample" "$dir/missing/jobs.png" 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "unwritable: status $rc"
[[ $out == *"missing/jobs.png: cannot write the picture"* ]] || fail "unwritable said '$out'"
out=$("$brdview" --render "$sample" "$dir/far.png" --cells 0 0 2000 2 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "too large: status $rc"
leftovers=$(ls "$dir" | grep -v -x -e jobs.png -e jobs.svg -e jobs.pdf)
[ -z "$leftovers" ] || fail "files left behind: $leftovers"
[ "$status" -eq 0 ] && echo "PNG, SVG and PDF of the sample; failures leave no file"
exit $status
