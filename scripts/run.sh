#!/usr/bin/env bash
# Sets up what is missing, builds Tamsel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/app/tamsel, but there is no display to show it on (DISPLAY is not set)." >&2
  echo "Run this command again from a desktop session." >&2
  exit 1
fi
exec build/app/tamsel "$@"
