#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# then, with clang, builds the fuzz targets and runs each for a few seconds on its corpus.
# Builds and tests use as many jobs as scripts/jobs.sh says (the cores there are, or
# CMAKE_BUILD_PARALLEL_LEVEL).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(bash scripts/jobs.sh)
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
if command -v clang++ >/dev/null 2>&1; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs"
  ctest --preset fuzz -j "$jobs"
fi
