#!/usr/bin/env bash
# Start-up, reading and memory figures of the desktop program under Xvfb,
# beside the floor of the platform (a minimal QtWebEngine program loading one
# local page) measured in the same run, and the time of `tamsel-cli name` as a
# whole process.
#   bench/gui_bench.sh BUILD_DIR [RUNS] [--beside 'COMMAND']
# With --beside, COMMAND (say, another build) runs during a second round of
# start-up measurements, and those figures are printed too.
set -euo pipefail
build=$(cd "$1" && pwd); runs=${2:-9}; beside=${4:-}
[[ ${3:-} == --beside ]] || beside=
bench="${GUI_BENCH:-$build/bin/gui_bench}"
# The figures are those of the X11 platform under Xvfb, whatever the caller set.
unset QT_QPA_PLATFORM
export TAMSEL_HOME=$(mktemp -d) TAMSEL_SILENT=1 QTWEBENGINE_DISABLE_SANDBOX=1
trap 'rm -rf "$TAMSEL_HOME"' EXIT

run() { # mode -> the program's figure lines, counted from process start
  TAMSEL_T0_NS=$(date +%s%N) xvfb-run -a -s "-screen 0 1024x768x24" "$bench" "$@" 2>/dev/null
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
figure() { awk -v k="$1" '$1 == k {print $2}'; }

startup_round() { # label
  local startup=() kept=() floor=() xvfb=() out s k f x
  # Alternating, so that a change in the machine's load hits both alike.
  for _ in $(seq "$runs"); do
    out=$(run startup)
    startup+=("$(echo "$out" | figure startup_ms)"); kept+=("$(echo "$out" | figure startup_kept_ms)")
    floor+=("$(run floor | figure floor_startup_ms)")
  done
  # xvfb-run itself takes time before the program starts: measure it alone.
  for _ in $(seq "$runs"); do
    t0=$(date +%s%N); xvfb-run -a -s "-screen 0 1024x768x24" true; xvfb+=($(( ($(date +%s%N) - t0) / 1000000 )))
  done
  s=$(printf '%s\n' "${startup[@]}" | median); f=$(printf '%s\n' "${floor[@]}" | median)
  k=$(printf '%s\n' "${kept[@]}" | median); x=$(printf '%s\n' "${xvfb[@]}" | median)
  echo "start-up to first page, $1 (median of $runs, Xvfb start of ${x} ms subtracted):"
  awk -v s="$s" -v k="$k" -v f="$f" -v x="$x" 'BEGIN {
    printf "  page loaded: tamsel %.0f ms, floor %.0f ms, ratio %.2f (goal <= 1.15)\n", s - x, f - x, (s - x) / (f - x)
    printf "  page loaded and its copy kept (temp.html): tamsel %.0f ms, ratio %.2f\n", k - x, (k - x) / (f - x) }'
}

startup_round "machine as it is"
echo "phases of one start (wall ms, main thread CPU ms):"
TAMSEL_STARTUP_PHASES=1 TAMSEL_T0_NS=$(date +%s%N) xvfb-run -a -s "-screen 0 1024x768x24" "$bench" startup 2>&1 >/dev/null |
  awk '$1 == "phase" {printf "  %s %s %s\n", $2, $3, $4}'
if [[ -n $beside ]]; then
  setsid bash -c "$beside" >/dev/null 2>&1 & other=$!
  sleep 2
  startup_round "with '$beside' running beside"
  kill -- "-$other" 2>/dev/null || true; wait "$other" 2>/dev/null || true
fi

echo "readings, button handler to page loaded (median of 15; the page load alone beside):"
run readings | awk '{printf "  %s %s\n", $1, $2; v[$1] = $2}
  END {printf "  beyond the page load: name analysis %.1f ms (was 3.5), life reading %.1f ms (was 2.5)\n",
       v["name_analysis_ms"] - v["name_analysis_page_load_ms"], v["life_reading_ms"] - v["life_reading_page_load_ms"]}'

echo "memory after every window was opened once (the process and its browser processes):"
mem=$(run memory); flo=$(TAMSEL_BENCH_MEMORY=1 run floor)
echo "$mem" | sed 's/^/  /'
echo "$flo" | grep -v startup | sed 's/^/  /'
awk -v p="$(echo "$mem" | figure pss_kib)" -v fp="$(echo "$flo" | figure floor_pss_kib)" \
    -v r="$(echo "$mem" | figure peak_kib)" -v fr="$(echo "$flo" | figure floor_peak_kib)" 'BEGIN {
  printf "  PSS sum: tamsel %.0f MiB, floor %.0f MiB, ratio %.2f (goal <= 1.2)\n", p / 1024, fp / 1024, p / fp
  printf "  peak RSS sum: tamsel %.0f MiB, floor %.0f MiB, ratio %.2f\n", r / 1024, fr / 1024, r / fr }'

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
