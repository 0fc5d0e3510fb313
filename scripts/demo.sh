#!/usr/bin/env bash
# Installs what is needed, builds, and runs the demonstration.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# Until the demonstration program lands, show that a call through a context's
# chain reaches Mesa's ES 2.0 driver: clear, read back, compare.
./build/tests/zorvel_tests --gtest_filter='DriverTableOnMesa.*'
