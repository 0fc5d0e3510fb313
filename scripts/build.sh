#!/usr/bin/env bash
# Configures and builds Zorvel, its tests and benchmarks in ./build.
# BUILD_TYPE (default RelWithDebInfo); ZORVEL_WERROR=ON makes every compiler
# warning an error, as CI builds; JOBS (default: the number of processors)
# the compiler runs at once.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DZORVEL_WERROR="${ZORVEL_WERROR:-OFF}"
cmake --build build -j "${JOBS:-$(nproc)}"
