#!/usr/bin/env bash
# Start-up, reading and memory figures of the desktop program under Xvfb,
# beside the floor of the platform (a minimal QtWebEngine program loading one
# local page), and the time of `tamsel-cli name` as a whole process.
#   bench/gui_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd); runs=${2:-9}
bench="$build/bin/gui_bench"
export TAMSEL_HOME=$(mktemp -d) TAMSEL_SILENT=1 QTWEBENGINE_DISABLE_SANDBOX=1
trap 'rm -rf "$TAMSEL_HOME"' EXIT

run() { # mode -> the program's figure lines, counted from process start
  TAMSEL_T0_NS=$(date +%s%N) xvfb-run -a -s "-screen 0 1024x768x24" "$bench" "$@" 2>/dev/null
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

startup=(); floor=()
for _ in $(seq "$runs"); do
  startup+=("$(run startup | awk '/^startup_ms/ {print $2}')")
  floor+=("$(run floor | awk '/^floor_startup_ms/ {print $2}')")
done
# xvfb-run itself takes time before the program starts: measure it alone.
xvfb=(); for _ in $(seq "$runs"); do
  t0=$(date +%s%N); xvfb-run -a -s "-screen 0 1024x768x24" true; xvfb+=($(( ($(date +%s%N) - t0) / 1000000 )))
done
s=$(printf '%s\n' "${startup[@]}" | median); f=$(printf '%s\n' "${floor[@]}" | median)
x=$(printf '%s\n' "${xvfb[@]}" | median)
echo "start-up to first page (median of $runs, Xvfb start of ${x} ms subtracted):"
awk -v s="$s" -v f="$f" -v x="$x" 'BEGIN {
  printf "  tamsel %.0f ms, floor %.0f ms, ratio %.2f (goal <= 1.5)\n", s - x, f - x, (s - x) / (f - x) }'

echo "readings, button handler to page loaded (median of 15):"
run readings | sed 's/^/  /'

echo "peak memory after every window was opened once (process and its browser processes):"
run memory | sed 's/^/  /'
TAMSEL_BENCH_MEMORY=1 run floor | grep peak | sed 's/^/  /'

echo "tamsel-cli name as a whole process (median of 21):"
python3 - "$build/bin/tamsel-cli" <<'PY'
import statistics, subprocess, sys, time
cmd = [sys.argv[1], "name", "张三丰", "--date", "1984-02-02"]
subprocess.run(cmd, capture_output=True, check=True)
times = []
for _ in range(21):
    t = time.perf_counter(); subprocess.run(cmd, capture_output=True, check=True)
    times.append((time.perf_counter() - t) * 1000)
print(f"  {statistics.median(times):.1f} ms (goal < 50 ms)")
PY
