#!/usr/bin/env bash
# check_render_linux.sh BRDVIEW SAMPLE DIR — brdview --render on Linux: the
# sample as PNG, SVG and PDF of the drawing's size, and the failures that
# must leave no file behind.
set -uo pipefail
brdview=$1 sample=$2 dir=$3
fail() { echo "FAILED: $*"; status=1; }
status=0
rm -rf "$dir" && mkdir -p "$dir" || exit 1

# The library's default style: cells of 40 pixels, boxes of 20.
for f in png svg pdf; do
  out=$("$brdview" --style default --render "$sample" "$dir/jobs.$f" 2>&1) || fail "$f: status $?: $out"
  [[ $out == "$dir/jobs.$f: 360 x 1560 pixels, levels 0 to 8, rows 0 to 38" ]] || fail "$f: said '$out'"
done
# brdview's own style: cells as wide as the widest name needs.
out=$("$brdview" --render "$sample" "$dir/house.png" 2>&1) || fail "house style: status $?: $out"
[[ $out =~ ^"$dir/house.png: "([0-9]+)" x "([0-9]+)" pixels" ]] && (( BASH_REMATCH[1] >= 9 * 120 )) ||
  fail "house style: said '$out'"
"$brdview" --list "$sample" > "$dir/cells.txt" 2>&1 || fail "list: $(cat "$dir/cells.txt")"
# The SVG drawn back by an independent renderer, when it is installed.
if command -v rsvg-convert >/dev/null; then
  rsvg-convert "$dir/jobs.svg" -o "$dir/back.png" || fail "rsvg-convert could not draw the SVG"
else
  echo "note: rsvg-convert is not installed; the SVG is not drawn back"
fi
python3 - "$dir" <<'PY' || status=1
import os, re, struct, sys, zlib, xml.etree.ElementTree as ET
d = sys.argv[1]
NS = "{http://www.w3.org/2000/svg}"

def decode_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    at, idat = 8, b""
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: depth {depth} colour {colour}"
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    bpp = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pred = [0, a, b, (a + b) // 2,
                    a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c)
                    else b if abs(p - b) <= abs(p - c) else c][f]
            line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows

w, h, png = decode_png(f"{d}/jobs.png")
assert (w, h) == (360, 1560), f"PNG size {w} x {h}"

cells = {}
for line in open(f"{d}/cells.txt"):
    m = re.match(r"level (\d+): (.*)", line)
    if m:
        for item in m[2].split():
            name, row = item.rsplit("@", 1)
            cells[name] = (int(m[1]), int(row))
assert len(cells) == 99, f"{len(cells)} vertices listed"

svg = ET.parse(f"{d}/jobs.svg").getroot()
assert svg.get("viewBox") == "0 0 360 1560", f"SVG view box {svg.get('viewBox')}"
rects = {(r.get("x"), r.get("y"), r.get("width"), r.get("height")) for r in svg.iter(NS + "rect")}
boxes = {(str(l * 40 + 10), str(r * 40 + 10), "20", "20") for l, r in cells.values()}
assert boxes <= rects, f"boxes without their rectangle: {sorted(boxes - rects)[:5]}"
texts = {"".join(t.itertext()) for t in svg.iter(NS + "text")}
assert set(cells) <= texts, f"names without text: {sorted(set(cells) - texts)[:5]}"
assert any(True for _ in svg.iter(NS + "polyline")), "no link polylines"

# Each box's frame and fill, as the PNG has them, are where the SVG drawn
# back puts them: pixels one in from each corner, and the middle of the
# left edge of the fill.
if os.path.exists(f"{d}/back.png"):
    bw, bh, back = decode_png(f"{d}/back.png")
    assert (bw, bh) == (360, 1560), f"drawn back at {bw} x {bh}"
    for name, (l, r) in cells.items():
        x, y = l * 40 + 10, r * 40 + 10
        for px, py in ((x, y), (x + 19, y), (x, y + 19), (x + 19, y + 19), (x + 2, y + 10)):
            assert png[py][px] == back[py][px], f"{name} at ({px},{py}): PNG {png[py][px]}, SVG {back[py][px]}"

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
leftovers=$(ls "$dir" | grep -v -x -e jobs.png -e jobs.svg -e jobs.pdf -e cells.txt -e back.png -e house.png)
[ -z "$leftovers" ] || fail "files left behind: $leftovers"
[ "$status" -eq 0 ] && echo "PNG, SVG and PDF of the sample; failures leave no file"
exit $status
