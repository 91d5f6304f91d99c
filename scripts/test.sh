#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# then, with clang, builds the fuzz targets and runs each for a few seconds on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --workflow --preset ci
if command -v clang++ >/dev/null 2>&1; then
  cmake --workflow --preset fuzz
fi
