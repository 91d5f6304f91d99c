#!/usr/bin/env bash
# Sets the full-text search beside grep and ripgrep on the same text, timed in one run.
#
#   bash bench/compare.sh [--corpora generated,prose] [--topics 40000,400000] [--rounds N]
#                         [--no-tools] [--only TEXT] [--folder FOLDER]
#
# For the generated corpus (bench/generate_project.py) and a corpus of prose made from this
# machine's own documentation (bench/generate_prose_project.py), at 40,000 and 400,000 topics,
# builds the help project's index with qvindex, writes the de-scrambled full-text section beside
# it, and times each query with the search (qvfind, the whole process), the floor (the section
# read in the search's blocks with every line end found), LC_ALL=C grep and ripgrep with the
# search's word rule, interleaved, printing a table of medians and ratios (bench/compare.py
# says how). The projects live in FOLDER (build/bench/compare unless given; the 400,000-topic
# ones take about 2 GB each with their index and text) and are kept between runs.
#
# Builds the dev preset's qvindex, qvcheck, qvfind and bench_read_floor; installs ripgrep with
# apt-get when it is missing (nothing else needs it).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
folder=$root/build/bench/compare
args=()
while (($#)); do
    case $1 in
    --folder) folder=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
    esac
done

need=()
command -v rg >/dev/null || need+=(ripgrep)
command -v python3 >/dev/null || need+=(python3)
[[ -x /usr/bin/time ]] || need+=(time)
if ((${#need[@]})); then
    apt-get update -qq && apt-get install -y -qq "${need[@]}"
fi

if [[ ! -f $root/build/dev/build.ninja ]]; then
    cmake --preset dev -S "$root" >/dev/null
fi
cmake --build "$root/build/dev" --target qvindex qvcheck qvfind bench_read_floor >/dev/null

mkdir -p "$folder"
echo "$(nproc) processors; $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(rg --version | sed -n 1p); $(grep --version | sed -n 1p)"
exec python3 "$root/bench/compare.py" "$root/build/dev/bin" "$folder" "${args[@]}"
