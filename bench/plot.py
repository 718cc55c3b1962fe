#!/usr/bin/env python3
"""Draws cost per element against size from bench/compare.py's JSON, one
panel per shape, as an SVG picture (no plotting package needed).

    python3 bench/plot.py results.json out.svg [--title TEXT] [--benchmark BM_LocVerts]

Benchmarks are named BENCHMARK/SHAPE/SIZE; each line is one version and
allocator setting ("old/default", "new/kept", ...), through the medians.
Sizes are drawn on a logarithmic axis, costs on a linear one from zero.
"""
import argparse
import json
import math
import statistics
from xml.sax.saxutils import escape

from compare import size_label

COLOURS = {"old/default": "#c0392b", "old/kept": "#e8a39b",
           "new/default": "#1f5fa8", "new/kept": "#8fb3e0"}
PANEL_W, PANEL_H, MARGIN = 300, 200, 48


def series(data, benchmark):
    """shape -> line -> [(size, median)]"""
    shapes = {}
    for line, names in data["samples"].items():
        for name, counters in names.items():
            parts = name.split("/")
            if len(parts) != 3 or parts[0] != benchmark:
                continue
            values = counters.get(data["counter"])
            if values:
                shapes.setdefault(parts[1], {}).setdefault(line, []).append(
                    (int(parts[2]), statistics.median(values)))
    for lines in shapes.values():
        for points in lines.values():
            points.sort()
    return shapes


def nice_top(value):
    step = 10 ** math.floor(math.log10(value)) if value > 0 else 1
    for m in (1, 2, 2.5, 5, 10):
        if m * step >= value:
            return m * step
    return 10 * step


def panel(out, x0, y0, shape, lines, unit):
    sizes = sorted({s for pts in lines.values() for s, _ in pts})
    top = nice_top(max(v for pts in lines.values() for _, v in pts))
    lo, hi = math.log10(sizes[0]), math.log10(sizes[-1]) if sizes[-1] > sizes[0] else math.log10(sizes[0]) + 1
    px = lambda s: x0 + MARGIN + (math.log10(s) - lo) / (hi - lo) * (PANEL_W - MARGIN - 12)
    py = lambda v: y0 + PANEL_H - 30 - v / top * (PANEL_H - 60)
    out.append(f'<text x="{x0 + PANEL_W / 2}" y="{y0 + 16}" text-anchor="middle" font-weight="bold">{escape(shape)}</text>')
    for k in range(5):
        v = top * k / 4
        out.append(f'<line x1="{x0 + MARGIN}" x2="{x0 + PANEL_W - 12}" y1="{py(v):.1f}" y2="{py(v):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{x0 + MARGIN - 4}" y="{py(v) + 4:.1f}" text-anchor="end">{v:g}</text>')
    for s in sizes:
        out.append(f'<text x="{px(s):.1f}" y="{y0 + PANEL_H - 14}" text-anchor="middle">{size_label(s)}</text>')
    out.append(f'<text x="{x0 + 10}" y="{y0 + PANEL_H / 2}" transform="rotate(-90 {x0 + 10} {y0 + PANEL_H / 2})" text-anchor="middle">{escape(unit)}</text>')
    for line, pts in sorted(lines.items()):
        colour = COLOURS.get(line, "#555")
        dash = ' stroke-dasharray="5 3"' if line.endswith("/kept") else ""
        path = " ".join(f"{px(s):.1f},{py(v):.1f}" for s, v in pts)
        out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="2"{dash}/>')
        for s, v in pts:
            out.append(f'<circle cx="{px(s):.1f}" cy="{py(v):.1f}" r="2.5" fill="{colour}"/>')


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("json")
    p.add_argument("svg")
    p.add_argument("--benchmark", default="BM_LocVerts")
    p.add_argument("--title", default="")
    p.add_argument("--unit", default="ns per vertex + link")
    a = p.parse_args()
    with open(a.json, encoding="utf-8") as f:
        data = json.load(f)
    shapes = series(data, a.benchmark)
    if not shapes:
        raise SystemExit(f"plot: no {a.benchmark}/SHAPE/SIZE benchmarks in {a.json}")
    cols = 3
    rows = (len(shapes) + cols - 1) // cols
    width, height = cols * PANEL_W + 20, rows * PANEL_H + 70
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="DejaVu Sans, sans-serif" font-size="11">',
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="10" y="20" font-size="14">{escape(a.title or a.benchmark)}</text>']
    lines = sorted({l for s in shapes.values() for l in s})
    for i, line in enumerate(lines):
        x = 10 + i * 130
        colour = COLOURS.get(line, "#555")
        dash = ' stroke-dasharray="5 3"' if line.endswith("/kept") else ""
        out.append(f'<line x1="{x}" x2="{x + 24}" y1="38" y2="38" stroke="{colour}" stroke-width="2"{dash}/>')
        out.append(f'<text x="{x + 30}" y="42">{escape(line)}</text>')
    for i, (shape, lines_of) in enumerate(sorted(shapes.items())):
        panel(out, 10 + (i % cols) * PANEL_W, 50 + (i // cols) * PANEL_H, shape, lines_of, a.unit)
    out.append("</svg>")
    with open(a.svg, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


main()
