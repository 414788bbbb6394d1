#!/usr/bin/env python3
"""Writes docs/performance.md from the benchmark programs' JSON results.

Usage: performance_report.py AIMS RESULTS_DIR OUT CORES CPU LOAD
  AIMS         bench/aims.txt: "program | benchmark | aim | compared with | before" lines
               ("compared with" may name several benchmarks, comma-separated)
  RESULTS_DIR  one <program>.json per program (Google Benchmark, with repetitions);
               RESULTS_DIR/before the same for an earlier build, when it was run
  OUT          the Markdown file to write, or "-" to print it
"""
import json
import os
import sys

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def read_aims(path):
    aims = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [field.strip() for field in line.split("|")]
            fields += [""] * (5 - len(fields))
            program, benchmark, aim, compared, before = fields[:5]
            aims[(program, benchmark)] = {"aim": aim, "compared": compared, "before": before}
    return aims


def fastest_runs(path):
    """The fastest repetition of every benchmark, in nanoseconds of CPU time, in the program's order."""
    with open(path, encoding="utf-8") as source:
        report = json.load(source)
    fastest = {}
    for run in report.get("benchmarks", []):
        if run.get("run_type") == "aggregate" or "error_occurred" in run:
            continue
        name = run.get("run_name", run["name"])
        nanoseconds = run["cpu_time"] * UNITS[run.get("time_unit", "ns")]
        if name not in fastest or nanoseconds < fastest[name]:
            fastest[name] = nanoseconds
    return fastest


def shown(nanoseconds):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if nanoseconds >= scale:
            return f"{nanoseconds / scale:.3g} {unit}"
    return f"{nanoseconds:.3g} ns"


def comparisons(nanoseconds, names, runs):
    """The figures named (comma-separated) and this one's ratio to each, as two cells."""
    shown_names, ratios = [], []
    for name in filter(None, (name.strip() for name in names.split(","))):
        if name in runs and runs[name] > 0:
            shown_names.append(f"{name} ({shown(runs[name])})")
            ratios.append(f"{nanoseconds / runs[name]:.2f}×")
        else:
            shown_names.append(name)
    return "; ".join(shown_names), "; ".join(ratios)


def table(aims, results, earlier):
    rows = ["| program | benchmark | time | aim | compared with | ratio | before | before ÷ now |",
            "| --- | --- | --- | --- | --- | --- | --- | --- |"]
    for program in sorted(results):
        runs = results[program]
        for benchmark, nanoseconds in runs.items():
            aim = aims.get((program, benchmark), {"aim": "", "compared": "", "before": ""})
            before, speedup = aim["before"], ""
            if benchmark in earlier.get(program, {}):
                before = shown(earlier[program][benchmark])
                if nanoseconds > 0:
                    speedup = f"{earlier[program][benchmark] / nanoseconds:.2f}"
            compared, ratio = comparisons(nanoseconds, aim["compared"], runs)
            rows.append(f"| {program} | {benchmark} | {shown(nanoseconds)} | {aim['aim']} | {compared} | {ratio} | "
                        f"{before} | {speedup} |")
    return "\n".join(rows)


def read_results(folder):
    results = {}
    if os.path.isdir(folder):
        for entry in sorted(os.listdir(folder)):
            if entry.endswith(".json"):
                results[entry[:-5]] = fastest_runs(os.path.join(folder, entry))
    return results


def main():
    aims_path, results_dir, out, cores, cpu, load = sys.argv[1:7]
    aims = read_aims(aims_path)
    results = read_results(results_dir)
    earlier = read_results(os.path.join(results_dir, "before"))
    before_note = ("measured in this run, each right after ours (the figures recorded in "
                   "bench/aims.txt where that build has no such benchmark)" if earlier else
                   "recorded in bench/aims.txt")
    text = f"""# Performance

Written by `scripts/run-benchmarks`: every benchmark program in a Release
build, each benchmark the fastest of its repetitions (CPU time), on core {cpu}
of a {cores}-core machine shared with other builds (load average {load} when
the run began). Programs that run server or JVM threads are not pinned.

A ratio compares two figures of the same run: a path with its floor (the
cheapest code that answers the same question, checked to give the same
answers first) or a size with a smaller size (linear growth gives the size
ratio). "Before" is the same benchmark on the code before the hot-path work
(commit 41c1711 with today's benchmark sources where they build there), where
it existed then: {before_note}; "before ÷ now" is how many times faster it
runs now, given for figures measured in the run.

{table(aims, results, earlier)}
"""
    if out == "-":
        sys.stdout.write(text)
    else:
        with open(out, "w", encoding="utf-8") as target:
            target.write(text)


if __name__ == "__main__":
    main()
