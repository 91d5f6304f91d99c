#!/bin/bash
# qvcheck beside qvindex over the generated projects of bench_project (1,000 and 10,000
# topics, with their index built): a check should take about as long as building the index,
# since both read the whole project once (qvcheck also builds the index in memory to compare
# it with the file). Timed with hyperfine; run after building the Release preset:
#   cmake --preset dev && cmake --build --preset dev -- -j4 && bash bench/qvcheck.sh
set -euo pipefail
bin=${1:-build/dev/bin}
work=$(mktemp -d /tmp/qv-bench-qvcheck.XXXXXX)
trap 'rm -rf "$work"' EXIT
for topics in 1000 10000; do
    "$bin/bench_make_project" "$work/p$topics" "$topics" >/dev/null
    "$bin/qvindex" "$work/p$topics/GEN.HPJ" >/dev/null 2>&1
done
# qvcheck exits with 1 when it finds errors; the timing is of the whole check either way.
hyperfine --warmup 1 --runs 5 -i \
    -n "qvindex 1000" "$bin/qvindex $work/p1000/GEN.HPJ -o $work/p1000/again.xqv" \
    -n "qvcheck 1000" "$bin/qvcheck $work/p1000/GEN.HPJ" \
    -n "qvindex 10000" "$bin/qvindex $work/p10000/GEN.HPJ -o $work/p10000/again.xqv" \
    -n "qvcheck 10000" "$bin/qvcheck $work/p10000/GEN.HPJ"
"$bin/qvcheck" "$work/p10000/GEN.HPJ" | tail -1
