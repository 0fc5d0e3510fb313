#!/usr/bin/env bash
# Installs the Debian packages that building and testing Zorvel need.
set -euo pipefail
packages=(
  cmake g++ make python3 pkg-config
  khronos-api                       # gl.xml, read by the generator
  libegl-dev libgles-dev libegl1 libgles2 libegl-mesa0 libgl1-mesa-dri  # Mesa's ES 2.0 driver through EGL
  libgl-dev libopengl-dev           # desktop GL headers, and libOpenGL for the reference of examples/shapes
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libmd-dev libpng-dev glslang-dev
  clang libclang-rt-14-dev          # libFuzzer and the sanitizers of the fuzz target
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update
$sudo_cmd apt-get install -y "${missing[@]}"
