#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, AddressSanitizer + UBSan) and runs each over
# its committed corpus in fuzz/corpus/ for a bounded time. New inputs go to build/fuzz/corpus/, so
# the committed seeds stay as they are; a crash stops the script with the input's file name.
#   PF_FUZZ_SECONDS  seconds per target (default 30)
#   PF_FUZZ_JOBS     targets run at once (default 2)
#   PF_FUZZ_TARGETS  which targets (default: all four)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${PF_FUZZ_SECONDS:-30}"
jobs="${PF_FUZZ_JOBS:-2}"
targets="${PF_FUZZ_TARGETS:-scene scenario prefs timestamp}"
cmake --preset fuzz
cmake --build --preset fuzz -j "${PF_JOBS:-$(nproc)}"

out=build/fuzz/corpus
mkdir -p "$out"
# Scratch files of the targets (scene and preference files) in memory where there is a place for it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_one() {
  local t="$1"
  mkdir -p "$out/$t" "$out/$t-crashes"
  if build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -dict=fuzz/"$t".dict -artifact_prefix="$out/$t-crashes/" \
      "$out/$t" fuzz/corpus/"$t" > "$out/$t.log" 2>&1; then
    echo "fuzz_$t: $(grep -E '^stat::number_of_executed_units' "$out/$t.log" | awk '{print $2}') runs, no crash"
  else
    echo "fuzz_$t: FAILED; input and report:"
    ls "$out/$t-crashes"
    tail -n 40 "$out/$t.log"
    return 1
  fi
}

pids=()
failed=0
for t in $targets; do
  run_one "$t" &
  pids+=("$!")
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit "$failed"
