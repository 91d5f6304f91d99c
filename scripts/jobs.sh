#!/usr/bin/env bash
# Prints how many jobs a build or a test run of the scripts uses: CMAKE_BUILD_PARALLEL_LEVEL
# when it is set, else the cores this machine has (nproc: those this process may use).
set -euo pipefail
if [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
  echo "$CMAKE_BUILD_PARALLEL_LEVEL"
else
  nproc
fi
