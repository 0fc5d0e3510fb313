#!/usr/bin/env bash
# Counts with callgrind the instructions of one fixed-function frame of
# build/bench/iff_bench (drawn COUNT times after a first, untimed frame that
# builds its programs; one llvmpipe thread, so the driver's rasterisation is
# counted on the drawing thread) and prints them in total, inside Zorvel's
# own code (functions whose source is under src/zorvel, src/platform or
# build/generated, or of its namespace, or its zgl entry points), inside the
# driver and Mesa (their libraries, and llvmpipe's compiled shaders) and
# elsewhere (the benchmark itself, the C and C++ libraries: allocations and
# copies of both the layer and the driver), each per frame, per glBegin/glEnd pair
# and per vertex. Counts are the same on every run, unlike times.
#   scripts/callgrind-iff.sh FRAME PATH [COUNT (10)]
#   e.g. scripts/callgrind-iff.sh p zorvel; scripts/callgrind-iff.sh a zorvel 4
# FRAME is a frame's name or its first part (a, b, c, c24, d, p); PATH is
# zorvel, mesa or floor. CALLGRIND_OUT keeps the callgrind output file.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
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
command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null ||
  { echo "valgrind and callgrind_annotate are needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${CALLGRIND_OUT:-$work/callgrind.out}

LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
  --toggle-collect='*countedFrames*' "$bench" --frame "$frame" --path "$path" --count "$count" \
  >"$work/stdout" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
# "frame NAME path PATH size N frames N pairs N vertices N"
read -r _ name _ _ _ size _ frames _ pairs _ vertices <"$work/stdout"

callgrind_annotate --threshold=100 --inclusive=no --show-percs=no --auto=no "$out" >"$work/annotated"

python3 - "$work/annotated" "$root" "$name" "$path" "$size" "$frames" "$pairs" "$vertices" <<'EOF'
import re, sys

annotated, root, name, path, size = sys.argv[1:6]
frames, pairs, vertices = (int(v) for v in sys.argv[6:9])
# Lines "  1,234  /path/file.cpp:function [/path/object]" after the header
# (the object is left out on some lines).
line = re.compile(r"^\s*([\d,]+)\s+([^:\s][^:]*):(.*?)(?: \[([^\]]*)\])?\s*$")
program_totals = re.compile(r"^\s*([\d,]+)\s+PROGRAM TOTALS")
# Zorvel's own code: its sources (inlined code keeps the file it came
# from, so a function of the layer's namespace or an entry point counts
# too, whatever header its inlined parts come from), not the test support
# nor the benchmark's own frames.
own_sources = tuple(f"{prefix}{folder}/" for prefix in ("", f"{root}/")
                    for folder in ("src/zorvel", "src/platform", "build/generated"))
own_function = re.compile(r"^(Zorvel::(?!TestSupport::)|zgl)")
# The driver and Mesa: their libraries, and code in no file at all (the
# programs llvmpipe compiles at run time).
driver = re.compile(r"(^\?\?\?$|libGLESv2|libGLX|libGL\.|libEGL|libgallium|libglapi|_dri\.so|libLLVM|libgbm|"
                    r"libdrm|libexpat|libxcb|libX11|libz3|libelf|libsensors|libwayland|libvulkan|mesa)")
totals = {"zorvel": 0, "driver": 0, "other": 0}
total = 0
listed = None
for text in open(annotated):
    m = program_totals.match(text)
    if m:
        listed = int(m.group(1).replace(",", ""))
        continue
    m = line.match(text)
    if not m:
        continue
    ir = int(m.group(1).replace(",", ""))
    source, function, obj = m.group(2), m.group(3), m.group(4) or ""
    if driver.search(obj):
        totals["driver"] += ir
    elif source.startswith(own_sources) or own_function.match(function):
        totals["zorvel"] += ir
    else:
        totals["other"] += ir
    total += ir

if total != listed:
    sys.exit(f"the functions add up to {total:,} instructions, the program's total is {listed}")

def per(value, count):
    return f"{value / count:14,.0f}" if count else f"{'-':>14}"

print(f"frame {name}, path {path}, {size} x {size}, frames counted: {frames} "
      f"({pairs // frames} pairs and {vertices // frames} vertices a frame), one llvmpipe thread")
print(f"{'instructions':28}  {'per frame':>14}  {'per pair':>14}  {'per vertex':>14}")
for label, value in (("total", total), ("Zorvel's own code", totals["zorvel"]),
                     ("driver and Mesa", totals["driver"]), ("elsewhere (bench, libc, ...)", totals["other"])):
    print(f"{label:28}  {per(value, frames)}  {per(value, pairs)}  {per(value, vertices)}")
EOF
