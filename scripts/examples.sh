#!/usr/bin/env bash
# The example application (examples/cube, in C) built the three ways an
# application builds against Zorvel: with find_package against an install
# into a temporary prefix, with pkg-config (no --static) against the same
# install, and with Zorvel's sources as a subproject (add_subdirectory).
# Each build runs headless and compares its picture with Mesa's desktop GL
# drawing the same cube. Needs ./build built (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)

cmake --install build --prefix "$work/prefix" > /dev/null

cmake -S examples/cube -B "$work/found" -DCMAKE_PREFIX_PATH="$work/prefix" > /dev/null
cmake --build "$work/found" -j "$jobs" > /dev/null

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
# shellcheck disable=SC2046  # the flags are words
cc -o "$work/cube-pkg-config" examples/cube/cube.c $(pkg-config --cflags --libs zorvel libpng) -lEGL

# The subproject compiles the layer again; without debug information that
# is the quicker build.
cmake -S examples/cube -B "$work/subproject" -DZORVEL_SOURCE_DIR="$PWD" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/subproject" -j "$jobs" > /dev/null

for cube in "$work/found/cube" "$work/cube-pkg-config" "$work/subproject/cube"; do
  echo "examples: $cube"
  ZORVEL_LOG_INFO=0 "$cube" --compare --png "$work/cube.png"
done
echo "examples: the cube of each build matches Mesa's desktop GL"
