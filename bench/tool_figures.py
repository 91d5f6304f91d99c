#!/usr/bin/env python3
"""The programs' figures over help projects: qvview to the first topic, qvindex and qvcheck.

    tool_figures.py BIN PROJECT.HPJ... [--rounds N]

For each project, in rounds (every round runs each program once, in an order that turns,
after one round that is not counted; warm page cache), the wall time of the whole process and
its peak memory (maximum resident set size, by /usr/bin/time) of

    qvview first topic   qvview --no-window --script FIRST PROJECT.HPJ, where FIRST's one step
                         prints the topic shown: the viewer started, the help file opened, its
                         first topic laid out and shown, and the program ended
    qvindex              qvindex PROJECT.HPJ -o SCRATCH (a file of its own beside the project)
    qvcheck              qvcheck PROJECT.HPJ (exit status 1 for findings is no failure)

and prints a table of the medians. bench/compare.sh sets the search beside grep and ripgrep on
the same projects; figures() is for it too. Make the projects with bench/generate_project.py
(python3 bench/generate_project.py build/bench/generated-400000 400000); they live under
build/, never in the repository.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def measure(command):
    """Wall seconds and peak memory (MiB) of one run, and its exit status."""
    start = time.perf_counter()
    p = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    lines = p.stderr.decode(errors="replace").strip().splitlines()
    peak = int(lines[-1]) / 1024 if lines and lines[-1].isdigit() else float("nan")
    return seconds, peak, p.returncode


def commands(bin_dir, hpj, first, scratch):
    return {
        "qvview first topic": [os.path.join(bin_dir, "qvview"), "--no-window", "--script", first, hpj],
        "qvindex": [os.path.join(bin_dir, "qvindex"), hpj, "-o", scratch],
        "qvcheck": [os.path.join(bin_dir, "qvcheck"), hpj],
    }


def figures(bin_dir, hpj, rounds=5):
    """{program: (median seconds, median peak MiB)} over the counted rounds."""
    with tempfile.TemporaryDirectory() as tmp:
        first = os.path.join(tmp, "first.script")
        with open(first, "w") as f:
            f.write("topic\n")
        scratch = hpj[:-4] + ".figures.xqv"
        runs = commands(bin_dir, hpj, first, scratch)
        names = list(runs)
        times = {n: [] for n in names}
        peaks = {n: [] for n in names}
        try:
            for r in range(rounds + 1):
                k = r % len(names)
                for name in names[k:] + names[:k]:
                    seconds, peak, status = measure(runs[name])
                    if status not in (0, 1):
                        sys.exit("%s failed (exit status %d) on %s" % (name, status, hpj))
                    if r > 0:
                        times[name].append(seconds)
                        peaks[name].append(peak)
        finally:
            if os.path.exists(scratch):
                os.remove(scratch)
    return {n: (statistics.median(times[n]), statistics.median(peaks[n])) for n in names}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin")
    parser.add_argument("projects", nargs="+")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    print("| project | program | time | peak memory |")
    print("|---|---|---|---|")
    for hpj in args.projects:
        for name, (seconds, peak) in figures(args.bin, hpj, args.rounds).items():
            print("| %s | %s | %.3f s | %.0f MiB |" % (os.path.relpath(hpj), name, seconds, peak), flush=True)


if __name__ == "__main__":
    main()
