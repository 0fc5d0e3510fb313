#!/usr/bin/env bash
# Times the fixed-function frames of build/bench/iff_bench through Zorvel on
# Mesa's ES 2.0 driver and through Mesa's desktop GL (and, for a frame that
# has one, its floor: a plain ES 2.0 program issuing the layer's driver
# calls for the frame), in interleaved
# repetitions of one run, once with glibc's default allocator and once with
# an allocator that does not trim (where the driver's page faults would hide
# the layer's own cost), and prints per frame and setting the medians and
# their ratios (to Mesa, and to the floor where there is one), with the
# fixed-function programs the layer built in the timed frames (the mean of
# the repetitions: 0 where the frame drawn before the timing built them
# all). The figures hold for the load printed with them.
#   scripts/bench-iff.sh [repetitions (5)] [further iff_bench arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${IFF_BENCH:-build/bench/iff_bench}
repetitions=${1:-5}
shift || true
if [ ! -x "$bench" ]; then
  echo "$bench is not built: cmake --build build --target iff_bench" >&2
  exit 1
fi
if [ "$repetitions" -lt 5 ]; then
  echo "at least 5 repetitions, for medians" >&2
  exit 1
fi
no_trim=glibc.malloc.trim_threshold=536870912:glibc.malloc.mmap_threshold=33554432:glibc.malloc.top_pad=67108864
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "load before: $(uptime)"
for setting in default no-trim; do
  tunables=()
  [ "$setting" = no-trim ] && tunables=("GLIBC_TUNABLES=$no_trim")
  env -u GLIBC_TUNABLES "${tunables[@]}" "$bench" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/$setting.json" --benchmark_out_format=json "$@" >"$results/$setting.log" 2>&1 ||
    { cat "$results/$setting.log" >&2; exit 1; }
done
echo "load after:  $(uptime)"
echo "no-trim: GLIBC_TUNABLES=$no_trim"

python3 - "$results" "$repetitions" <<'EOF'
import json, sys

untimed = 0
folder, repetitions = sys.argv[1], sys.argv[2]
print(f"medians of {repetitions} interleaved repetitions, real time per frame")
print(f"{'setting':8}  {'frame':24}  {'zorvel ms':>9}  {'mesa ms':>9}  zorvel/mesa  {'built':>5}  {'floor ms':>9}  zorvel/floor")
for setting in ("default", "no-trim"):
    with open(f"{folder}/{setting}.json") as f:
        runs = json.load(f)["benchmarks"]
    medians, built, faults, frames = {}, {}, {}, []
    for run in runs:
        frame, _, path = run["run_name"].removesuffix("/real_time").rpartition("/")
        if frame not in frames:
            frames.append(frame)
        if run.get("error_occurred"):
            faults[frame] = run.get("error_message", "failed")
        elif run.get("aggregate_name") == "median":
            medians[(frame, path)] = run["real_time"]
        elif run.get("aggregate_name") == "mean" and "programs_built" in run:
            built[frame] = run["programs_built"]
    for frame in sorted(frames):
        zorvel, mesa = medians.get((frame, "zorvel")), medians.get((frame, "mesa"))
        if frame in faults or zorvel is None or mesa is None:
            print(f"{setting:8}  {frame:24}  not timed: {faults.get(frame, 'no median')}")
            untimed += 1
        else:
            line = f"{setting:8}  {frame:24}  {zorvel:9.3f}  {mesa:9.3f}  {zorvel / mesa:11.2f}  {built.get(frame, 0):5.0f}"
            floor = medians.get((frame, "floor"))
            if floor is not None:
                line += f"  {floor:9.3f}  {zorvel / floor:12.2f}"
            print(line)
sys.exit(1 if untimed else 0)
EOF
