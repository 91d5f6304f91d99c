#!/usr/bin/env bash
# Builds the project and makes the README's pictures of the sample help project:
# docs/sample.png (the screen: the viewer with the Topics Found dialog open),
# docs/topics-found.png (the dialog alone) and docs/full-text-search.png (the Full Text
# Search dialog with a found list), docs/contents.png (the Contents dialog with books
# open), docs/popup.png (a glossary popup over a formatted topic) and docs/history.png (the
# History window of the viewer's own buttons), with the steps in
# examples/printer/screenshots.script, and docs/windows95.png (the
# same on Windows 95) and docs/help-topics95.png (the Windows 95 viewer's own Help Topics)
# with those of examples/printer/screenshots95.script.
# No display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(bash scripts/jobs.sh)"
mkdir -p docs
windows_dir=$(mktemp -d)
trap 'rm -rf "$windows_dir"' EXIT
QV_SCREEN=640x480 build/dev/bin/qvview --windows-dir "$windows_dir" \
  --script examples/printer/screenshots.script build/dev/bin/examples/printer/PRINTER.HLP
QV_SCREEN=640x480 build/dev/bin/qvview --windows-dir "$windows_dir" \
  --script examples/printer/screenshots95.script build/dev/bin/examples/printer/PRINTER.HLP
