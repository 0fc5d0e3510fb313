#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Every build of the suite (but the fuzz target's, with another compiler)
# treats a compiler warning as an error.
export ZORVEL_WERROR=ON
# The suite's own build is a Release one, as a user who runs it optimised
# makes (GCC warns at -O3 of what it does not see at -O2); the store-size
# build is RelWithDebInfo (scripts/build.sh's default) and the sanitizers'
# are Debug, so that each of the three build types stays warning-free.
BUILD_TYPE=Release bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
# Immediate mode's tests and pictures again with a store of 4,099 elements.
bash scripts/store-size.sh 4099
# The example application built against an install, through pkg-config and
# as a subproject, each compared with Mesa's desktop GL.
bash scripts/examples.sh
# The JSON configuration reader and the shader-text readers under the
# fuzzer, for a bounded time each.
bash scripts/fuzz.sh
# The suite and one demonstration run under the sanitizers.
bash scripts/sanitize.sh
