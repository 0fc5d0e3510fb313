#!/usr/bin/env bash
# Times the texture uploads of build/bench/xfer_bench through Zorvel on
# Mesa's ES 2.0 driver and through Mesa's desktop GL, in interleaved
# repetitions of one run, and prints per upload and size the medians, the
# application's bytes a second, the ratio of the layer to desktop GL, and
# the spread of each path (the coefficient of variation of its
# repetitions), in the benchmark's order. The figures hold for the load
# printed with them.
#   scripts/bench-xfer.sh [repetitions (5)] [further xfer_bench arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${XFER_BENCH:-build/bench/xfer_bench}
repetitions=${1:-5}
shift || true
if [ ! -x "$bench" ]; then
  echo "$bench is not built: cmake --build build --target xfer_bench" >&2
  exit 1
fi
if [ "$repetitions" -lt 3 ]; then
  echo "at least 3 repetitions, for medians" >&2
  exit 1
fi
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "load before: $(uptime)"
"$bench" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out="$results/run.json" --benchmark_out_format=json "$@" \
  >"$results/run.log" 2>&1 || { cat "$results/run.log" >&2; exit 1; }
echo "load after:  $(uptime)"
"$bench" --benchmark_list_tests "$@" >"$results/order.txt"

python3 - "$results/run.json" "$repetitions" "$results/order.txt" <<'PY'
import json, sys

with open(sys.argv[1]) as f:
    runs = json.load(f)["benchmarks"]
with open(sys.argv[3]) as f:
    listed = [tuple(line.split("/")[:2]) for line in f if line.strip()]
print(f"medians of {sys.argv[2]} interleaved repetitions, real time per upload (cv: spread of the repetitions)")
print(f"{'upload':34} {'size':>5}  {'zorvel µs':>10} {'cv':>5}  {'mesa µs':>10} {'cv':>5}  "
      f"{'zorvel MB/s':>11} {'mesa MB/s':>10}  zorvel/mesa")
stats, faults, order = {}, {}, []
for run in runs:
    upload, size, path = run["run_name"].split("/")[:3]
    key = (upload, int(size))
    if key not in order:
        order.append(key)
    if run.get("error_occurred"):
        faults[key] = run.get("error_message", "failed")
        continue
    aggregate = run.get("aggregate_name")
    if aggregate in ("median", "cv"):
        stats[(key, path, aggregate)] = run
untimed = 0
order.sort(key=lambda key: listed.index((key[0], str(key[1]))))
for key in order:
    try:
        z, m = stats[(key, "zorvel", "median")], stats[(key, "mesa", "median")]
        zcv, mcv = stats[(key, "zorvel", "cv")], stats[(key, "mesa", "cv")]
    except KeyError:
        print(f"{key[0]:34} {key[1]:5}  not timed: {faults.get(key, 'no median')}")
        untimed += 1
        continue
    print(f"{key[0]:34} {key[1]:5}  {z['real_time']:10.1f} {100 * zcv['real_time']:4.1f}%  "
          f"{m['real_time']:10.1f} {100 * mcv['real_time']:4.1f}%  {z['MB/s']:11.0f} {m['MB/s']:10.0f}  "
          f"{z['real_time'] / m['real_time']:11.2f}")
sys.exit(1 if untimed else 0)
PY
