#!/usr/bin/env bash
# Counts what the driver does for a fixed-function frame of
# build/bench/iff_bench beyond what its time shows: the functions llvmpipe
# compiles (shaders, triangle setup, vertex fetch) and its copies of the
# fragment state (of 30 to 40 KB each, made whenever that state changes),
# through the path given. It draws the frame once and then COUNT times, and
# again once and 2 × COUNT times, and prints the counts of the first run and
# what each further frame adds (0 compiled: every function was made before).
#   scripts/count-driver-work.sh FRAME PATH [COUNT (10)]
#   e.g. scripts/count-driver-work.sh c128 zorvel; scripts/count-driver-work.sh c128 mesa
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${IFF_BENCH:-build/bench/iff_bench}
if [ $# -lt 2 ]; then
  echo "usage: $0 FRAME PATH [COUNT]" >&2
  exit 1
fi
frame=$1 path=$2 count=${3:-10}
if [ ! -x "$bench" ]; then
  echo "$bench is not built: cmake --build build --target iff_bench" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/driver_work.so" bench/driver_work.c -ldl

# Writes "COMPILED STATE_COPIES" of COUNT frames to $work/counts; run in
# this shell, not a substitution, so that a failed run stops the script.
counts() {
  LD_PRELOAD="$work/driver_work.so" "$bench" --frame "$frame" --path "$path" --count "$1" \
    2>"$work/stderr" >/dev/null || { cat "$work/stderr" >&2; exit 1; }
  sed -n 's/^driver work: compiled \([0-9]*\) state-copies \([0-9]*\)$/\1 \2/p' "$work/stderr" >"$work/counts"
  [ -s "$work/counts" ] || { echo "no counts in the run's output" >&2; exit 1; }
}
counts "$count"
read -r compiled copies <"$work/counts"
counts $((2 * count))
read -r compiled2 copies2 <"$work/counts"
echo "frame $frame path $path: 1 + $count frames: compiled $compiled, state copies $copies;" \
  "each further frame: compiled $(((compiled2 - compiled) / count)), state copies $(((copies2 - copies) / count))"
