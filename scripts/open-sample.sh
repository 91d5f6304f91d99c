#!/usr/bin/env bash
# Builds the project and opens the sample help project in qvview, or the help file given (a
# compiled .HLP or a project's help file, named from the folder the command is run in). Extra
# arguments go to qvview (for example --script FILE, or --windows-version 3.95).
set -euo pipefail
here=$PWD
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(bash scripts/jobs.sh)"
cd "$here"
exec "$root/build/dev/bin/qvview" "$@"
