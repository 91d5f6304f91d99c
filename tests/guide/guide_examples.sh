#!/usr/bin/env bash
# guide_examples.sh GUIDE_DIR OUT_DIR: puts the example project of the author's guide
# together. Every fenced block whose info string names a file (```rtf file=guide.rtf) is
# appended to that file in OUT_DIR, in the order of the pages (README.md first, then by name).
set -euo pipefail
guide=$1 out=$2
mkdir -p "$out"
pages=("$guide/README.md")
for page in "$guide"/*.md; do
  [ "$page" = "$guide/README.md" ] || pages+=("$page")
done
for page in "${pages[@]}"; do
  awk -v out="$out" '
    /^```[A-Za-z]* file=[^ ]+$/ { sub(/^```[A-Za-z]* file=/, ""); file = out "/" $0; next }
    /^```/ && file != "" { close(file); file = ""; next }
    file != "" { print >> file }
  ' "$page"
done
