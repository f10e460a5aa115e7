#!/usr/bin/env bash
# Makes assets/videos/promo-default.mp4, the promotion clip shipped with the game: four seconds of
# generated pictures (a lantern drifting over night water, the title), 480x270 at 15 frames a
# second, no sound. Needs the ffmpeg command (a developer tool; the game only links the libraries).
set -euo pipefail
cd "$(dirname "$0")/.."
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ffmpeg -y -loglevel error \
  -f lavfi -i "gradients=s=480x270:c0=0x0b1a33:c1=0x23477a:x0=0:y0=0:x1=0:y1=270:d=4:r=15" \
  -f lavfi -i "color=c=0xffb23f:s=34x46:d=4:r=15" \
  -f lavfi -i "color=c=0x0e2a4a:s=480x80:d=4:r=15" \
  -filter_complex "[0][2]overlay=x=0:y=190[sea];\
[sea][1]overlay=x='40+t*95':y='120+12*sin(t*3.1)'[lit];\
[lit]drawtext=fontfile=${font}:text='LANTERN TIDE':fontcolor=white:fontsize=34:x=(w-tw)/2:y=28,\
drawtext=fontfile=${font}:text='Guide the light home':fontcolor=0xffd28a:fontsize=18:x=(w-tw)/2:y=72,\
format=yuv420p[v]" \
  -map "[v]" -c:v libx264 -preset veryslow -crf 30 -g 15 -movflags +faststart -an \
  assets/videos/promo-default.mp4
ls -l assets/videos/promo-default.mp4
