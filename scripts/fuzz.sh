#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for a bounded time,
# FUZZ_SECONDS (default 60): the JSON configuration reader over its seed
# corpus, and the readers of application shader texts over the GLSL texts of
# the project's tests and a few of their own. New inputs go to scratch
# directories, so the seeds in the project stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz --target zorvel_json_fuzz zorvel_shader_text_fuzz -j "$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/json" "$work/shaders" "$work/shader-seeds"
./build-fuzz/tests/fuzz/zorvel_json_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -dict=tests/fuzz/json.dict "$work/json" tests/fuzz/corpus
python3 scripts/shader_seeds.py tests "$work/shader-seeds"
./build-fuzz/tests/fuzz/zorvel_shader_text_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -dict=tests/fuzz/glsl.dict "$work/shaders" \
    "$work/shader-seeds" tests/fuzz/shaders
