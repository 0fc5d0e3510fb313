#!/usr/bin/env bash
# The context, entry-point and emulation tests, the texture emulators' tests,
# the application-shader tests, the attribute stacks' tests with one push/pop
# scene on Mesa, and one demonstration run under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZORVEL_SANITIZE=ON > /dev/null
cmake --build build-asan -j "$(nproc)" --target zorvel_tests zorvel_texture_tests zorvel_texc_tests zorvel_shaders_tests zorvel_ppa_tests quadshow_gles
# Thread records are kept for the life of the process by design.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
./build-asan/tests/zorvel_tests --gtest_filter='ContextRegistry*:EntryPoint*:EmulatorSelection*:Emulation*:Dispatch*:DriverTable*'
./build-asan/tests/emu/textures/zorvel_texture_tests
./build-asan/tests/emu/texc/zorvel_texc_tests
./build-asan/tests/emu/iff/zorvel_shaders_tests
./build-asan/tests/emu/ppa/zorvel_ppa_tests --gtest_filter='PpaOn*:PpcaOn*:PushAndPop/AttribStackScenes.*/LightingAndEnable'
./build-asan/demo/quadshow_gles --headless --frames 3 --png build-asan/quadshow.png
echo "sanitized run: clean"
