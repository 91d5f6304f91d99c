#!/usr/bin/env bash
# Builds the fuzz targets (clang, the fuzz preset) and runs each long, from a random seed,
# niced and at most QV_FUZZ_JOBS (3; fewer on a machine with fewer cores, see scripts/jobs.sh)
# at once, since the machine is shared:
#   bash scripts/fuzz.sh [SECONDS [TARGET...]]     (default 3600 seconds, every target)
# QV_FUZZ_RUNS=N ends each run after N executions instead (or at SECONDS, if sooner).
# New inputs and any crash land in build/fuzz/tests/fuzz/found/<target>/ (each run goes on
# from the inputs the earlier ones found there); the figures of each run (executions,
# coverage, findings) are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
runs_option=${QV_FUZZ_RUNS:+-runs=$QV_FUZZ_RUNS}
shift || true
cmake --preset fuzz >/dev/null
jobs=$(bash scripts/jobs.sh)
cmake --build --preset fuzz -j "$jobs"
wanted=${QV_FUZZ_JOBS:-3}
at_once=$(( jobs < wanted ? jobs : wanted ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$f" _fuzz.cpp)
    targets+=("$name")
  done
fi
found=build/fuzz/tests/fuzz/found
mkdir -p "$found"
failed=0
printf '%s\n' "${targets[@]}" |
  xargs -P "$at_once" -I{} nice -n 19 bash -c 'tests/fuzz/run.sh build/fuzz/bin/fuzz_{} "$0" tests/fuzz/corpus/{} "$1/{}" $2 \
      >"$1/{}.summary" 2>&1 || echo failed >>"$1/{}.summary"' "$seconds" "$found" "$runs_option" || true
for name in "${targets[@]}"; do
  summary="$found/$name.summary"
  runs=$(grep -o 'number_of_executed_units: [0-9]*' "$summary" | grep -o '[0-9]*$' || echo "?")
  crashes=$(find "$found/$name" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
               -o -name 'oom-*' \) | wc -l)
  cov=$(grep -oE '^#[0-9]+.*cov: [0-9]+ ft: [0-9]+' "$found/$name/log.txt" 2>/dev/null | tail -n 1 |
        sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+)/cov \1 ft \2/' || true)
  printf '%-22s %12s runs  %-20s %s findings\n' "$name" "$runs" "${cov:-cov ?}" "$crashes"
  if grep -q '^failed$' "$summary"; then
    failed=1
    sed -n '1,80p' "$summary"
  fi
done
exit $failed
