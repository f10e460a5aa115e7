#!/usr/bin/env bash
# Sets everything up, builds and starts the game: in a window when a display is there,
# otherwise the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/default/src/pinecrest "$@"
else
  echo "No display found: running the headless demo."
  exec ./build/default/src/pinecrest --headless --demo "$@"
fi
