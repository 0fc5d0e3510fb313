#!/usr/bin/env bash
# The example applications built the ways an application builds against
# Zorvel, each run headless and compared with Mesa's desktop GL drawing the
# same picture:
# - examples/cube (in C, calling zgl... names) with find_package against an
#   install into a temporary prefix, with pkg-config (no --static) against
#   the same install, and with Zorvel's sources as a subproject
#   (add_subdirectory);
# - examples/shapes (in C with plain gl... names and <zorvel/gl_names.h>)
#   with find_package and with pkg-config against the install. Its scene is
#   compiled twice, the second time without the header, for the desktop GL
#   reference; the ported copy must call nothing of the system's GL;
# - examples/loader (plain gl... names; a loader thread makes a texture, a
#   program and a buffer in a second context of the share group, the main
#   thread draws with them) with find_package against the install, and once
#   more without ZorvelShareContext, which must draw another picture and log
#   one line: the warning that names the forgotten call.
# Needs ./build built (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=${JOBS:-$(nproc)}

cmake --install build --prefix "$work/prefix" > /dev/null

for example in cube shapes loader; do
  cmake -S "examples/$example" -B "$work/$example-found" -DCMAKE_PREFIX_PATH="$work/prefix" > /dev/null
  cmake --build "$work/$example-found" -j "$jobs" > /dev/null
done

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
# shellcheck disable=SC2046  # the flags are words
cc -o "$work/cube-pkg-config" examples/cube/cube.c $(pkg-config --cflags --libs zorvel libpng) -lEGL
# shellcheck disable=SC2046
cc -c -o "$work/scene.o" examples/shapes/scene.c $(pkg-config --cflags zorvel)
cc -c -o "$work/scene-desktop.o" -DSHAPES_DESKTOP examples/shapes/scene.c
# shellcheck disable=SC2046
cc -o "$work/shapes-pkg-config" examples/shapes/shapes.c "$work/scene.o" "$work/scene-desktop.o" \
  $(pkg-config --cflags --libs zorvel libpng) -lEGL -lOpenGL -lm
if nm -u "$work/scene.o" | grep -E ' gl[A-Z]'; then
  echo "examples: the ported scene calls the system's GL for the names above" >&2
  exit 1
fi

# The subproject compiles the layer again; without debug information that
# is the quicker build.
cmake -S examples/cube -B "$work/subproject" -DZORVEL_SOURCE_DIR="$PWD" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/subproject" -j "$jobs" > /dev/null

for program in "$work/cube-found/cube" "$work/cube-pkg-config" "$work/subproject/cube" \
               "$work/shapes-found/shapes" "$work/shapes-pkg-config"; do
  echo "examples: $program"
  ZORVEL_LOG_INFO=0 "$program" --compare --png "$work/picture.png"
done
echo "examples: $work/loader-found/loader"
ZORVEL_LOG_INFO=0 "$work/loader-found/loader" --compare
echo "examples: $work/loader-found/loader --unshared"
unshared=$(ZORVEL_LOG_INFO=0 "$work/loader-found/loader" --compare --unshared 2>&1 || true)
printf '%s\n' "$unshared"
if ! grep -q "the picture differs from Mesa's desktop GL" <<< "$unshared"; then
  echo "examples: the loader without ZorvelShareContext did not draw another picture" >&2
  exit 1
fi
# The loader's own lines begin with its name; the layer's are the log's.
logged=$(grep -v '^loader: ' <<< "$unshared" || true)
rule='ZorvelShareContext(first, second) must come before the second context is first made current'
if [ "$(grep -c . <<< "$logged")" -ne 1 ] || ! grep -q "^warning .*$rule" <<< "$logged"; then
  echo "examples: the loader without ZorvelShareContext logged other than the one warning naming the call" >&2
  exit 1
fi
echo "examples: the picture of each build matches Mesa's desktop GL"
