#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs the whole test suite.
# PF_PRESET picks the CMake preset (default "ci"; "ci-asan" for AddressSanitizer + UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
preset="${PF_PRESET:-ci}"
jobs="${PF_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
