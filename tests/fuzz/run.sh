#!/usr/bin/env bash
# Runs one fuzz target for a fixed time on its seed corpus:
#   run.sh PROGRAM SECONDS SEED_DIR WORK_DIR [libFuzzer options...]
# New inputs go to WORK_DIR/corpus (the seed corpus in the source tree is only read), a crash
# to WORK_DIR/crash-*. Prints libFuzzer's last status line; exits non-zero on a finding.
set -euo pipefail
program=$1 seconds=$2 seeds=$3 work=$4
shift 4
mkdir -p "$work/corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
status=0
"$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -artifact_prefix="$work/" -print_final_stats=1 "$@" "$work/corpus" "$seeds" \
  >"$work/log.txt" 2>&1 || status=$?
grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$work/log.txt" | tail -n 1 || true
grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$work/log.txt" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log.txt"
  exit "$status"
fi
