#!/usr/bin/env bash
# The immediate-mode tests, and their pictures on Mesa, with stores of
# SIZE vertices and indices (default 4,099: odd, and a multiple of no
# primitive's size) in build-store-SIZE: nothing but the constant may
# assume the store's size. Only the fixed-function emulator's test binary
# is built.
set -euo pipefail
cd "$(dirname "$0")/.."
size="${1:-4099}"
dir="build-store-$size"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_WERROR="${ZORVEL_WERROR:-OFF}" \
    -DZORVEL_IMMEDIATE_STORE_VERTICES="$size" -DZORVEL_IMMEDIATE_STORE_INDICES="$size" \
    -DZORVEL_BUILD_DEMO=OFF -DZORVEL_BUILD_BENCHMARKS=OFF -DZORVEL_INSTALL=OFF > /dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target zorvel_emu_iff_tests
"./$dir/tests/zorvel_emu_iff_tests" \
    --gtest_filter='IffTest.*:IffImmediate.*:Primitives/IffBatches.*:IffClientArrays.*:IffCurrentValues.*:IffOnMesa.*:IffWithFeatureEmulatorsOnMesa.*:*ImmediatePair*OnMesa*:*ReferenceScenesOnMesa*'
