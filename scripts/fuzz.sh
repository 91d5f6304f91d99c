#!/usr/bin/env bash
# Builds the fuzz targets (clang, the fuzz preset) and runs each for longer than CI does,
# at most four at once (fewer on a machine with fewer cores, see scripts/jobs.sh):
#   bash scripts/fuzz.sh [SECONDS [TARGET...]]     (default 300 seconds, every target)
# New inputs and any crash land in build/fuzz/tests/fuzz/found/<target>/; the figures of
# each run are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
cmake --preset fuzz >/dev/null
jobs=$(bash scripts/jobs.sh)
cmake --build --preset fuzz -j "$jobs"
at_once=$(( jobs < 4 ? jobs : 4 ))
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
  xargs -P "$at_once" -I{} bash -c 'tests/fuzz/run.sh build/fuzz/bin/fuzz_{} "$0" tests/fuzz/corpus/{} "$1/{}" \
      >"$1/{}.summary" 2>&1 || echo failed >>"$1/{}.summary"' "$seconds" "$found" || true
for name in "${targets[@]}"; do
  summary="$found/$name.summary"
  runs=$(grep -o 'number_of_executed_units: [0-9]*' "$summary" | grep -o '[0-9]*$' || echo "?")
  crashes=$(find "$found/$name" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
               -o -name 'oom-*' \) | wc -l)
  printf '%-22s %12s runs  %s findings\n' "$name" "$runs" "$crashes"
  if grep -q '^failed$' "$summary"; then
    failed=1
    sed -n '1,80p' "$summary"
  fi
done
exit $failed
