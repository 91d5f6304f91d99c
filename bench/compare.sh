#!/usr/bin/env bash
# Sets the full-text search beside grep and ripgrep on the same text, timed in one run.
#
#   bash bench/compare.sh [FOLDER]
#
# Generates the 40,000-topic help project (bench/generate_project.py) in FOLDER (by default
# /tmp/qv-compare; kept between runs), builds its index with qvindex, writes the de-scrambled
# full-text section beside it as BENCH.txt (one topic a line), and for each query times, with
# hyperfine in the same run (warm cache, medians of 25 runs):
#   the search   qvfind over BENCH.xqv, the whole process, as the dialog's Find runs it
#   grep -c -i -w, grep -c -F, rg -c -i -w   over BENCH.txt (-w without -i for Match Case on)
# and prints a table of medians with the ratio search / tool (below 1: the search is faster),
# and the search against the block-read floor (wc -l over BENCH.xqv: the file read in blocks
# with every line end found). Queries with several terms are timed through the shell for
# every command of their row (grep and rg as pipelines). Builds the dev preset's qvindex and
# qvfind; installs ripgrep and hyperfine with apt-get when they are missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-/tmp/qv-compare}
bin=$root/build/dev/bin

need=()
command -v rg >/dev/null || need+=(ripgrep)
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v python3 >/dev/null || need+=(python3)
if ((${#need[@]})); then
    apt-get update -qq && apt-get install -y -qq "${need[@]}"
fi

if [[ ! -f $root/build/dev/build.ninja ]]; then
    cmake --preset dev -S "$root" >/dev/null
fi
cmake --build "$root/build/dev" -- -j4 qvindex qvfind >/dev/null

mkdir -p "$folder"
index=$folder/BENCH.xqv
text=$folder/BENCH.txt
if [[ ! -f $index || $index -ot $root/bench/generate_project.py ]]; then
    echo "generating the project in $folder ..."
    python3 "$root/bench/generate_project.py" "$folder"
    "$bin/qvindex" "$folder/BENCH.HPJ" -o "$index" >/dev/null
fi
if [[ ! -f $text || $text -ot $index ]]; then
    python3 - "$index" "$text" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
start = struct.unpack("<I", data[8:12])[0]
mask = 0x1F  # the index mask (search/index_format.h)
table = bytes(b ^ mask if b != 0x0A else b for b in range(256))
open(sys.argv[2], "wb").write(data[start:].translate(table))
PY
fi
cd "$folder"
q="$bin/qvfind"
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# name | shell (0/1) | search | grep -i -w | grep -F | rg
rows=(
    "rare word, Match Case off|0|$q BENCH.xqv zeppelin|grep -c -i -w zeppelin BENCH.txt|grep -c -F zeppelin BENCH.txt|rg -c -i -w zeppelin BENCH.txt"
    "common word, Match Case off|0|$q BENCH.xqv paper|grep -c -i -w paper BENCH.txt|grep -c -F paper BENCH.txt|rg -c -i -w paper BENCH.txt"
    "rare word, Match Case on|0|$q -c BENCH.xqv zeppelin|grep -c -w zeppelin BENCH.txt|grep -c -F zeppelin BENCH.txt|rg -c -w zeppelin BENCH.txt"
    "common word, Match Case on|0|$q -c BENCH.xqv paper|grep -c -w paper BENCH.txt|grep -c -F paper BENCH.txt|rg -c -w paper BENCH.txt"
    "prefix print*|0|$q BENCH.xqv print*|grep -c -i -w -E print[a-z]* BENCH.txt|grep -c -F print BENCH.txt|rg -c -i -w print[a-z]* BENCH.txt"
    "paper AND tray AND jam|1|$q BENCH.xqv paper AND tray AND jam|grep -i -w paper BENCH.txt \| grep -i -w tray \| grep -c -i -w jam|grep -F paper BENCH.txt \| grep -F tray \| grep -c -F jam|rg -i -w paper BENCH.txt \| rg -i -w tray \| rg -c -i -w jam"
    "paper NEAR jam (8)|0|$q BENCH.xqv paper NEAR jam|grep -c -i -w -E -e paper([^a-z]+[a-z]+){0,7}[^a-z]+jam -e jam([^a-z]+[a-z]+){0,7}[^a-z]+paper BENCH.txt|grep -c -F jam BENCH.txt|rg -c -i -w -e paper([^a-z]+[a-z]+){0,7}[^a-z]+jam -e jam([^a-z]+[a-z]+){0,7}[^a-z]+paper BENCH.txt"
)

median() { python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print(" ".join("%.2f" % (x["median"]*1000) for x in r))' "$1"; }

hyperfine -N --output=pipe -w 5 -r 25 --export-json "$results/floor.json" "wc -l BENCH.xqv" >/dev/null 2>&1
floor=$(median "$results/floor.json")

printf '\n%s topics, full-text section %s MB; block-read floor (wc -l over the index file) %s ms\n\n' \
    "$(grep -c $'\t' BENCH.txt || true)" "$(python3 -c "import os;print('%.1f'%(os.path.getsize('BENCH.txt')/1e6))")" "$floor"
printf '| query | found | search | / floor | grep -c -i -w | ratio | grep -c -F | ratio | rg | ratio |\n'
printf '|---|---|---|---|---|---|---|---|---|---|\n'
i=0
for row in "${rows[@]}"; do
    IFS='|' read -r name shell search grepw grepf rgw <<<"${row//\\|/$'\x01'}"
    cmds=()
    for c in "$search" "$grepw" "$grepf" "$rgw"; do cmds+=("${c//$'\x01'/|}"); done
    found=$(${cmds[0]} | tail -1)
    if [[ $shell == 1 ]]; then
        hyperfine --output=pipe -w 5 -r 25 --export-json "$results/$i.json" "${cmds[@]}" >/dev/null 2>&1
    else
        # Without a shell the arguments are split at blanks and no quoting is needed.
        hyperfine -N --output=pipe -w 5 -r 25 --export-json "$results/$i.json" "${cmds[@]}" >/dev/null 2>&1
    fi
    read -r s g f r <<<"$(median "$results/$i.json")"
    ratio() { python3 -c "print('%.2f' % ($1 / $2))"; }
    printf '| %s | %s | %s ms | %s | %s ms | %s | %s ms | %s | %s ms | %s |\n' "$name" "$found" "$s" \
        "$(ratio "$s" "$floor")" "$g" "$(ratio "$s" "$g")" "$f" "$(ratio "$s" "$f")" "$r" "$(ratio "$s" "$r")"
    i=$((i + 1))
done
