#!/usr/bin/env bash
# Builds the project and opens the sample help project in qvview. Extra arguments go to
# qvview (for example --script FILE, or --windows-version 3.95).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(bash scripts/jobs.sh)"
exec build/dev/bin/qvview "$@"
