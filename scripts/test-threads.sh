#!/usr/bin/env bash
# Builds only the thread tests (the engine without the game) under ThreadSanitizer and runs them:
# the callbacks the simulated SDKs raise on their own threads and post to the main thread.
# About 1 min 40 s to build on two cores; the run takes well under a second.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="${PF_JOBS:-$(nproc)}"
cmake --preset ci-tsan
cmake --build --preset ci-tsan -j "$jobs"
ctest --preset ci-tsan -j "$jobs"
