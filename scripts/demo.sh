#!/usr/bin/env bash
# Installs what is needed, builds, and runs the demonstration: headless (no X
# display) it draws a few frames and saves the last one as quadshow.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
./build/demo/quadshow_gles --frames "${FRAMES:-3}" --png quadshow.png
echo "quadshow_gles drew its frames; the last one is in $(pwd)/quadshow.png"
