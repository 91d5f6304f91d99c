#!/usr/bin/env bash
# guide_test.sh GUIDE_DIR BIN_DIR: the guide's example project, indexed and tried with every
# script it shows, on Windows 3.1; a failed step fails the test.
set -euo pipefail
guide=$1 bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$(dirname "$0")/guide_examples.sh" "$guide" "$work/guide"
# The files the guide ships beside its pages (the example's film).
for f in "$guide"/*; do
  case $f in *.md) ;; *) cp "$f" "$work/guide/" ;; esac
done
cd "$work/guide"
for f in GUIDE.HPJ guide.rtf GUIDE.cnt; do
  [ -s "$f" ] || { echo "FAILED: the guide shows no $f"; exit 1; }
done
# As the guide's README says: qvindex and qvcheck, or the one command qvcheck --build.
"$bin/qvindex" GUIDE.HPJ || { echo "FAILED: qvindex on the guide's project"; exit 1; }
for project in *.HPJ; do
  "$bin/qvcheck" -Werror "$project" 2>"$work/check.txt" || { cat "$work/check.txt"; echo "FAILED: $project does not check clean"; exit 1; }
  grep -qx "qvcheck: 0 errors, 0 warnings" "$work/check.txt" || { cat "$work/check.txt"; echo "FAILED: qvcheck warns about $project"; exit 1; }
done
rm GUIDE.xqv
"$bin/qvcheck" --build GUIDE.HPJ 2>"$work/check.txt" || { cat "$work/check.txt"; echo "FAILED: qvcheck --build GUIDE.HPJ"; exit 1; }
[ -s GUIDE.xqv ] || { echo "FAILED: qvcheck --build wrote no GUIDE.xqv"; exit 1; }
scripts=(*.script)
[ -e "${scripts[0]}" ] || { echo "FAILED: the guide shows no script"; exit 1; }
for script in "${scripts[@]}"; do
  mkdir -p "$work/windows-$script"
  if ! "$bin/qvview" --no-window --windows-dir "$work/windows-$script" --script "$script" GUIDE.HLP >"$work/out.txt" 2>&1 \
     || grep -q '^FAILED' "$work/out.txt"; then
    cat "$work/out.txt"
    echo "FAILED: the guide's $script"
    exit 1
  fi
  echo "$script: ran to the end"
done
