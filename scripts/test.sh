#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs the whole test suite.
# PF_PRESET picks the CMake preset (default "ci"; "ci-asan" for AddressSanitizer + UBSan);
# PF_TEST_SEED the seed of the shuffled whole-binary run.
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
# ctest runs each test in a process of its own; the whole binary in one process, in order and
# shuffled, catches state that one test leaves for the next.
seed="${PF_TEST_SEED:-20261225}"
tests="build/$preset/tests/pf_tests"
export PF_PINECREST="$PWD/build/$preset/src/pinecrest"
echo "test: $tests, whole binary in order"
"$tests" --gtest_brief=1
echo "test: $tests, whole binary shuffled with --gtest_random_seed=$seed"
"$tests" --gtest_brief=1 --gtest_shuffle --gtest_random_seed="$seed"
