#!/usr/bin/env bash
# Renders what a player sees into the folder given: the main menu, a level through the scope, the
# bullet-time camera beside a shot, the level-complete screen, a swinging target, a bottle level,
# the drone by night and a test ad over a level. Each scene is set up by its
# scenario script in assets/scenarios/screens/ on a fresh preference store, then drawn offscreen.
#   scripts/screenshots.sh OUT_DIR [path/to/pinecrest]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 OUT_DIR [pinecrest binary]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
bin="${2:-$root/build/default/src/pinecrest}"
if [ ! -x "$bin" ]; then
  echo "no game binary at $bin (build first, or pass its path)" >&2
  exit 1
fi
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for shot in main-menu level-scope bullet-time level-complete level-moving level-bottles night-drone test-ad; do
  rm -rf "${data:?}/$shot"
  "$bin" --desktop --assets "$root/assets" --data "$data/$shot" --size 1280x720 \
    --script "$root/assets/scenarios/screens/$shot.scn" --frames 3 --screenshot "$out/$shot.png" \
    2> >(grep -v -e '^ALSA lib' -e '^AL lib' >&2)
done
