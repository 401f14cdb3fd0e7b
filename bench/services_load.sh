#!/usr/bin/env bash
# Load run of tamsel-services on loopback with wrk (scripts/setup.sh installs it).
#   bench/services_load.sh BUILD_DIR [SECONDS]
# Starts the service on a free 127.0.0.1 port, drives each contract for
# SECONDS (default 10) with 2 threads and 32 connections, prints wrk's figures
# and fails when any request errs or answers other than 2xx. Never leaves
# loopback; the service is stopped at the end.
set -euo pipefail

build=${1:?usage: services_load.sh BUILD_DIR [SECONDS]}
seconds=${2:-10}
bin="$build/bin/tamsel-services"
command -v wrk >/dev/null || { echo "wrk is missing: run scripts/setup.sh" >&2; exit 2; }
[[ -x "$bin" ]] || { echo "no $bin: build the target tamsel-services" >&2; exit 2; }

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
work=$(mktemp -d)
"$bin" --listen "127.0.0.1:$port" >"$work/requests.log" 2>"$work/errors.log" &
service=$!
trap 'kill "$service" 2>/dev/null; wait "$service" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  grep -q "listening on" "$work/requests.log" 2>/dev/null && break
  sleep 0.1
done

# Almanac pages of random days of the whole range 1901..2100.
cat >"$work/almanac.lua" <<'LUA'
math.randomseed(2005)
request = function()
  return wrk.format("GET", "/jian/" .. math.random(-34131, 38917) .. ".shtml")
end
LUA

status=0
run() { # name, wrk arguments...
  local name=$1; shift
  echo "== $name"
  local out
  out=$(timeout $((seconds + 30)) wrk -t2 -c32 -d"${seconds}s" --latency "$@")
  echo "$out" | grep -E "Requests/sec|Latency  |50%|99%|requests in|Socket errors|Non-2xx" || true
  if echo "$out" | grep -qE "Socket errors|Non-2xx"; then
    echo "!! $name: errors" >&2
    status=1
  fi
}

base="http://127.0.0.1:$port"
run "almanac /jian/N.shtml (random days)" -s "$work/almanac.lua" "$base"
run "birth chart /bazi/paipan" "$base/bazi/paipan?china95_year=1980&china95_month=6&china95_day=15&china95_time=9&sex=1"
run "name generator /chest/ming.asp" "$base/chest/ming.asp?xing=%C1%F5&xb=%C4%D0"
run "marriage script /hunpei/java/hunpei/hunpeie.js" "$base/hunpei/java/hunpei/hunpeie.js"
echo "requests logged: $(wc -l <"$work/requests.log")"
exit $status
