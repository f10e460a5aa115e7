#!/usr/bin/env bash
# Renders what a player sees into the folder given: the main menu, the privacy gate of the first
# launch, the launch-ad loading screen, a level, the scope at three
# magnifications, a hit with its marker, a miss and its mark, the bullet-time camera, the
# level-complete screen (also with the grid of the studio's other games), the environment cards,
# a swinging target, a bottle level, the drone by night, a test ad over a level, the continue
# offer's promotion video, and the scope in portrait and at 21:9. Each scene is set up by
# its scenario script in assets/scenarios/screens/ on a fresh preference store, then drawn
# offscreen.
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
# name and window size of each picture
while read -r shot size; do
  rm -rf "${data:?}/$shot"
  "$bin" --desktop --assets "$root/assets" --data "$data/$shot" --size "$size" \
    --script "$root/assets/scenarios/screens/$shot.scn" --frames 3 --screenshot "$out/$shot.png" \
    2> >(grep -v -e '^ALSA lib' -e '^AL lib' >&2)
done <<'SHOTS'
main-menu 1280x720
privacy-gate 1280x720
launch-loading 1280x720
level 1280x720
level-scope 1280x720
scope-mid 1280x720
scope-far 1280x720
hit-marker 1280x720
miss 1280x720
miss-row 1280x720
bullet-time 1280x720
level-complete 1280x720
promo-gameover 1280x720
environments 1280x720
level-moving 1280x720
level-bottles 1280x720
night-drone 1280x720
test-ad 1280x720
promo-video 1280x720
portrait 720x1280
wide 2560x1080
SHOTS
