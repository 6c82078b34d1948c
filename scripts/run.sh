#!/usr/bin/env bash
# Builds Tornavex and starts it. Without a display it starts under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)" --target tornavex
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec ./build/src/tornavex "$@"
fi
echo "No display found: starting Tornavex under a virtual X server (xvfb-run)." >&2
echo "Nothing will be visible; set DISPLAY to run it on a screen." >&2
exec xvfb-run -a ./build/src/tornavex "$@"
