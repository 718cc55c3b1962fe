#!/usr/bin/env python3
"""Runs benchmark programs alternately, under both allocator settings, and
reports medians side by side.

    python3 bench/compare.py --new build/linux-release/bin/build_bench \\
        [--old OLD-BUILD/bin/build_bench] [--filter REGEX] [--reps 3] \\
        [--repetitions 3] [--counter ns_per_elem] [--json results.json] [--by-shape]
    python3 bench/compare.py --from-json results.json [--by-shape]

Each repetition runs every program (old first, then new) once with the C
library's default settings, as hosts run, and once keeping freed memory for
reuse (GLIBC_TUNABLES mmap_max=0, trim_threshold=4294967295), so both
versions and both settings meet the same load. The table gives, per
benchmark, the median of the counter in each of the four runs and, with
--old, new over old; the JSON holds every sample for bench/plot.py.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

KEPT = "glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=4294967295"
SETTINGS = (("default", None), ("kept", KEPT))


def run(program, regex, setting, min_time, repetitions):
    env = dict(os.environ)
    env.pop("GLIBC_TUNABLES", None)
    if setting:
        env["GLIBC_TUNABLES"] = setting
    args = [program, "--benchmark_format=json", "--benchmark_filter=" + regex]
    if min_time:
        args.append("--benchmark_min_time=" + min_time)
    if repetitions > 1:
        args.append(f"--benchmark_repetitions={repetitions}")
    out = subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout
    # Every repetition is a sample; the program's own means and medians are not.
    return [b for b in json.loads(out)["benchmarks"] if b.get("run_type") != "aggregate"]


def collect(programs, regex, reps, counters, min_time, repetitions):
    samples = {}  # "version/setting" -> name -> counter -> [values]
    for rep in range(reps):
        for version, program in programs:
            for setting, tunables in SETTINGS:
                key = f"{version}/{setting}"
                print(f"rep {rep + 1}/{reps}: {key}", file=sys.stderr, flush=True)
                for b in run(program, regex, tunables, min_time, repetitions):
                    per = samples.setdefault(key, {}).setdefault(b["run_name"], {})
                    for c in counters:
                        if c in b:
                            # Counters named ns_... are kept in nanoseconds
                            # (the benchmarks report them as seconds per item).
                            scale = 1e9 if c.startswith("ns_") else 1
                            per.setdefault(c, []).append(b[c] * scale)
    return samples


def median(samples, key, name, counter):
    values = samples.get(key, {}).get(name, {}).get(counter)
    return statistics.median(values) if values else None


def table(samples, versions, counter):
    keys = [f"{v}/{s}" for v in versions for s, _ in SETTINGS]
    names = list(dict.fromkeys(n for k in keys for n in samples.get(k, {})))
    head = ["benchmark"] + keys + (["new/old default", "new/old kept"] if "old" in versions else [])
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for name in names:
        cells = [name]
        for k in keys:
            m = median(samples, k, name, counter)
            cells.append("—" if m is None else f"{m:.4g}")
        if "old" in versions:
            for s, _ in SETTINGS:
                old, new = median(samples, f"old/{s}", name, counter), median(samples, f"new/{s}", name, counter)
                cells.append(f"{new / old:.2f}" if old and new else "—")
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def size_label(n):
    """10^k for a power of ten, else the number."""
    k = len(str(n)) - 1
    return f"10^{k}" if n == 10 ** k else str(n)


def shape_table(samples, versions, counter):
    """Per benchmark and shape (names BENCHMARK/SHAPE/SIZE): each line's
    medians by size and the cost at the largest size over the smallest."""
    rows = {}
    for key in [f"{v}/{st}" for v in versions for st, _ in SETTINGS]:
        for name in samples.get(key, {}):
            parts = name.split("/")
            if len(parts) != 3:
                continue
            m = median(samples, key, name, counter)
            if m is not None:
                rows.setdefault((parts[0], parts[1], key), {})[int(parts[2])] = m
    sizes = sorted({n for r in rows.values() for n in r})
    head = ["benchmark", "shape", "run"] + [size_label(n) for n in sizes] + ["largest / smallest"]
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for (bench, shape, key), by in rows.items():
        cells = [bench, shape, key] + [f"{by[n]:.0f}" if n in by else "—" for n in sizes]
        known = [n for n in sizes if n in by]
        cells.append(f"{by[known[-1]] / by[known[0]]:.2f}" if len(known) > 1 else "—")
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--new", help="the benchmark program of the version measured")
    p.add_argument("--old", help="the same program built from an earlier version")
    p.add_argument("--filter", default=".", help="the benchmarks to run (a regular expression)")
    p.add_argument("--reps", type=int, default=3)
    p.add_argument("--counter", default="ns_per_elem", help="the counter tabled (others are kept in the JSON)")
    p.add_argument("--min-time", default="", help="passed on as --benchmark_min_time")
    p.add_argument("--repetitions", type=int, default=1,
                   help="passed on as --benchmark_repetitions: samples of each benchmark within a run")
    p.add_argument("--json", help="where to write every sample")
    p.add_argument("--from-json", help="table the samples of an earlier run instead of running")
    p.add_argument("--by-shape", action="store_true", help="one row per shape and run, sizes across")
    a = p.parse_args()
    if a.from_json:
        with open(a.from_json, encoding="utf-8") as f:
            data = json.load(f)
        versions = [v for v in ("old", "new") if any(k.startswith(v + "/") for k in data["samples"])]
        show = shape_table if a.by_shape else table
        print(show(data["samples"], versions, data["counter"]))
        return
    if not a.new:
        p.error("--new is needed unless --from-json is given")
    programs = ([("old", a.old)] if a.old else []) + [("new", a.new)]
    counters = [a.counter, "peak_MB", "real_time", "cpu_time"]
    samples = collect(programs, a.filter, a.reps, counters, a.min_time, a.repetitions)
    if a.json:
        with open(a.json, "w", encoding="utf-8") as f:
            json.dump({"counter": a.counter, "samples": samples}, f, indent=1)
    show = shape_table if a.by_shape else table
    print(show(samples, [v for v, _ in programs], a.counter))


if __name__ == "__main__":
    main()
