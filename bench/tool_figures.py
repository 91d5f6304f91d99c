#!/usr/bin/env python3
"""The programs' figures over help projects: qvview to the first topic, qvindex and qvcheck.

    tool_figures.py BIN PROJECT.HPJ... [--rounds N] [--against OTHER_BIN]

For each project, in rounds (every round runs each program once, in an order that turns,
after one round that is not counted; warm page cache), the wall time of the whole process and
its peak memory (maximum resident set size, by /usr/bin/time) of

    qvview first topic   qvview --no-window --script FIRST PROJECT.HPJ, where FIRST's one step
                         prints the topic shown: the viewer started, the help file opened, its
                         first topic laid out and shown, and the program ended
    qvindex              qvindex PROJECT.HPJ -o SCRATCH (a file of its own beside the project,
                         one for each build)
    qvcheck              qvcheck PROJECT.HPJ (exit status 1 for findings is no failure)

and prints a table of the medians. With --against, the same programs of another build (an
older one: a build of main, say) run in the same rounds, each beside its counterpart, and the
table sets their figures side by side with the ratio of the times (below 1: BIN is faster). A
program of the other build that fails on a project (an older reader that refuses it: no
index, an error from qvcheck) is shown as refused, with its first message, and left out of
the rounds after the first; a failure of BIN's programs ends the script. bench/compare.sh sets the search beside
grep and ripgrep on the same projects; figures() is for other scripts. Make the projects with
bench/generate_project.py (python3 bench/generate_project.py build/bench/generated-400000
400000); they live under build/, never in the repository.
"""
import argparse
import os
import statistics
import sys
import tempfile

from compare import measure_tool


def commands(bin_dir, hpj, first, scratch):
    return {
        "qvview first topic": [os.path.join(bin_dir, "qvview"), "--no-window", "--script", first, hpj],
        "qvindex": [os.path.join(bin_dir, "qvindex"), hpj, "-o", scratch],
        "qvcheck": [os.path.join(bin_dir, "qvcheck"), hpj],
    }


def failed(program, status, errors):
    """Whether a run failed: qvindex wrote no index, qvview ended in failure, or qvcheck found
    an error (the generated projects check clean, so an error there is the reader refusing
    them) or could not run."""
    if program == "qvcheck":
        return status not in (0, 1) or (status == 1 and " error:" in errors)
    return status != 0


def figures(bin_dirs, hpj, rounds=5):
    """{(bin_dir, program): (median seconds, median peak MiB) or the message of a refusal}
    over the counted rounds; bin_dirs is one build's folder or a list of them."""
    if isinstance(bin_dirs, str):
        bin_dirs = [bin_dirs]
    with tempfile.TemporaryDirectory() as tmp:
        first = os.path.join(tmp, "first.script")
        with open(first, "w") as f:
            f.write("topic\n")
        # Each build's qvindex writes a file of its own, which each of its runs replaces.
        scratches = [hpj[:-4] + ".figures%d.xqv" % i for i in range(len(bin_dirs))]
        runs = {}
        for b, scratch in zip(bin_dirs, scratches):
            for name, command in commands(b, hpj, first, scratch).items():
                runs[(b, name)] = command
        keys = list(runs)
        times = {k: [] for k in keys}
        peaks = {k: [] for k in keys}
        refused = {}
        try:
            for r in range(rounds + 1):
                k = r % len(keys)
                for key in keys[k:] + keys[:k]:
                    if key in refused:
                        continue
                    seconds, peak, status, errors = measure_tool(runs[key], keep_errors=True)
                    if failed(key[1], status, errors):
                        if r > 0 or key[0] == bin_dirs[0]:
                            sys.exit("%s of %s failed (exit status %d) on %s:\n%s"
                                     % (key[1], key[0], status, hpj, errors))
                        refused[key] = errors.strip().splitlines()[0] if errors.strip() else "exit status %d" % status
                        continue
                    if r > 0:
                        times[key].append(seconds)
                        peaks[key].append(peak)
        finally:
            for scratch in scratches:
                if os.path.exists(scratch):
                    os.remove(scratch)
    return {k: refused[k] if k in refused else (statistics.median(times[k]), statistics.median(peaks[k]))
            for k in keys}


def cell(figure):
    if isinstance(figure, str):
        return "refused (%s) | |" % figure
    return "%.3f s | %.0f MiB |" % figure


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin")
    parser.add_argument("projects", nargs="+")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--against", help="another build's folder of programs, timed beside BIN's")
    args = parser.parse_args()
    bins = [args.bin] + ([args.against] if args.against else [])
    if args.against:
        print("| project | program | time | peak memory | against: time | peak memory | time ratio |")
        print("|---|---|---|---|---|---|---|")
    else:
        print("| project | program | time | peak memory |")
        print("|---|---|---|---|")
    for hpj in args.projects:
        found = figures(bins, hpj, args.rounds)
        for name in commands(args.bin, hpj, "", ""):
            row = "| %s | %s | %s" % (os.path.relpath(hpj), name, cell(found[(args.bin, name)]))
            if args.against:
                mine, other = found[(args.bin, name)], found[(args.against, name)]
                ratio = ("%.3f" % (mine[0] / other[0])
                         if not isinstance(mine, str) and not isinstance(other, str) else "")
                row += " %s %s |" % (cell(other), ratio)
            print(row, flush=True)


if __name__ == "__main__":
    main()
