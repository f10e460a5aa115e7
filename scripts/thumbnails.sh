#!/usr/bin/env bash
# Renders the environment cards' pictures from the level scenes themselves (offscreen) into
# assets/textures/thumb-open-ground.png and thumb-city.png. Run after changing the scenery.
#   scripts/thumbnails.sh [path/to/pinecrest]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/default/src/pinecrest}"
if [ ! -x "$bin" ]; then
  echo "no game binary at $bin (build first, or pass its path)" >&2
  exit 1
fi
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for env in open-ground city; do
  "$bin" --desktop --assets "$root/assets" --data "$data/$env" --size 480x270 \
    --script "$root/assets/scenarios/thumbnails/$env.scn" --frames 3 \
    --screenshot "$root/assets/textures/thumb-$env.png" 2> >(grep -v -e '^ALSA lib' -e '^AL lib' >&2)
done
