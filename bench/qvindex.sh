#!/bin/bash
# qvindex as a program over the generated projects of bench_project (1,000, 10,000 and
# 40,000 topics): its time with hyperfine, and its peak memory (maximum resident set size)
# with /usr/bin/time -v. Run after building the Release preset:
#   cmake --preset dev && cmake --build --preset dev -- -j4 && bash bench/qvindex.sh
set -euo pipefail
bin=${1:-build/dev/bin}
work=$(mktemp -d /tmp/qv-bench-qvindex.XXXXXX)
trap 'rm -rf "$work"' EXIT
for topics in 1000 10000 40000; do
    "$bin/bench_make_project" "$work/p$topics" "$topics"
done
hyperfine --warmup 1 --runs 5 \
    -n 1000 "$bin/qvindex $work/p1000/GEN.HPJ" \
    -n 10000 "$bin/qvindex $work/p10000/GEN.HPJ" \
    -n 40000 "$bin/qvindex $work/p40000/GEN.HPJ"
for topics in 1000 10000 40000; do
    /usr/bin/time -v "$bin/qvindex" "$work/p$topics/GEN.HPJ" 2>&1 >/dev/null |
        sed -n "s/^\tMaximum resident set size (kbytes): /$topics topics: peak memory (KiB) /p"
done
