#!/bin/sh
# Runs one fuzz harness for FUZZ_SECONDS seconds (5 unless set) from its seed
# corpus: run_fuzzer.sh FUZZER SEED_DIR WORK_DIR. New inputs go to
# WORK_DIR/corpus, a crashing input to WORK_DIR/crash-*; the seeds stay as
# they are. Fails on any finding (crash, sanitizer report, failed property,
# time-out or memory limit).
set -eu
fuzzer=$1
seeds=$2
work=$3
seconds=${FUZZ_SECONDS:-5}
mkdir -p "$work/corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
