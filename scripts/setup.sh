#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with. Idempotent: it only
# calls apt-get when something is missing (and then runs apt-get update first).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libspdlog-dev nlohmann-json3-dev libsqlite3-dev libbullet-dev libopenal-dev
  libpng-dev zlib1g-dev libsdl2-dev libimgui-dev libgl-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  clang-format clang libclang-rt-14-dev
  libcurl4-openssl-dev libcpp-httplib-dev libjpeg62-turbo-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
