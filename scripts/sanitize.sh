#!/usr/bin/env bash
# The context, entry-point, emulation and driver-line tests, the texture
# emulators' tests and the pixel-format converters', the tests of base
# vertex, object names, direct state access, rectangles and hints, the
# application-shader tests, the attribute stacks' tests with one push/pop
# scene on Mesa, the process tests and one demonstration run under
# AddressSanitizer (leaks included, but the driver's: scripts/lsan.supp) and
# UndefinedBehaviorSanitizer, in build-asan; two threads racing to their
# first calls, two threads drawing through contexts of one share group on
# Mesa (one of them linking the programs the other draws), contexts whose
# threads end with them current, two threads uploading into the group's
# textures, two contexts adapting shaders at once, and a layer switched while
# another thread calls, under ThreadSanitizer, in build-tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
# ZORVEL_WERROR=ON (as scripts/test.sh sets it) makes compiler warnings errors.
werror="-DZORVEL_WERROR=${ZORVEL_WERROR:-OFF}"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZORVEL_SANITIZE=ON "$werror" > /dev/null
binaries=(zorvel_core_tests zorvel_dispatch_tests zorvel_emu_tests zorvel_init_tests)
whole=(zorvel_emu_textures_tests zorvel_emu_texc_tests zorvel_util_tests zorvel_emu_dsa_tests zorvel_emu_obj_tests
       zorvel_emu_basevertex_tests zorvel_emu_rect_tests zorvel_emu_hint_tests)
cmake --build build-asan -j "$(nproc)" --target "${binaries[@]}" "${whole[@]}" zorvel_emu_iff_tests zorvel_emu_ppa_tests \
    zorvel_log_tests zorvel_child quadshow_gles
# Leaks are reported and fail the run, but for the driver's own libraries.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for binary in "${binaries[@]}"; do
  ./build-asan/tests/"$binary" \
      --gtest_filter='ContextRegistry*:ContextThreadEnd*:EntryPoint*:EmulatorSelection*:Emulation*:Dispatch*:DriverTable*:OperationTables*:ThreadRace*:DriverLines*:*AppLine*:EntryMarkers*:EntryFrame*:FixedPoint*:*BatchOnMesa*:*UnbalancedOnMesa*:LayerSwitchOnMesa*:*ArrayObjectsOnMesa*:ShareGroupOnMesa*'
done
for binary in "${whole[@]}"; do
  ./build-asan/tests/"$binary" --gtest_filter='-DepthTexturesOnMesa*'
done
# The depth-texture scenes force an ES 2.0 context; run in the same
# process as the other texture scenes, LeakSanitizer's own thread-suspending
# tracer crashes at exit (no leak is reported), so they run in a process of
# their own.
./build-asan/tests/zorvel_emu_textures_tests --gtest_filter='DepthTexturesOnMesa*'
# The adaptation of application shaders.
./build-asan/tests/zorvel_emu_iff_tests \
    --gtest_filter='ShaderRewrite*:*/ShaderRewriteEdits*:AlphaTestWrapper*:*/AlphaTestFunctions*:UniformStore*:ApplicationPrograms*:*/ApplicationShaderTexts*:*/ApplicationShaderScenes*'
# The attribute stacks, and one push/pop scene.
./build-asan/tests/zorvel_emu_ppa_tests --gtest_filter='PpaOn*:PpcaOn*:PushAndPop/AttribStackScenesOnMesa.*/LightingAndEnable'
# Each process test starts the child program, built with the same sanitizers.
./build-asan/tests/zorvel_log_tests --gtest_filter='ProcessExit*'
./build-asan/demo/quadshow_gles --headless --frames 3 --png build-asan/quadshow.png

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DZORVEL_SANITIZE_THREAD=ON "$werror" > /dev/null
cmake --build build-tsan -j "$(nproc)" --target zorvel_init_tests zorvel_core_tests zorvel_emu_iff_tests \
    zorvel_emu_textures_tests
# Alone in a fresh process, so that the two threads' calls are its first.
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/tests/zorvel_init_tests --gtest_filter='ThreadRace.*'
# Two threads drawing through two contexts of one share group on Mesa,
# a loader thread linking the programs another draws, and two uploading into
# the group's textures.
# What the driver's own libraries do inside stays theirs: scripts/tsan.supp.
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp" \
    ./build-tsan/tests/zorvel_init_tests --gtest_filter='ThreadRaceOnMesa.*'
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp" \
    ./build-tsan/tests/zorvel_emu_textures_tests --gtest_filter='ThreadRaceOnMesa.*'
# Contexts whose threads end with them current, and contexts moving between
# threads.
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/tests/zorvel_init_tests --gtest_filter='ContextThreadEnd.*:ContextRegistry.*'
# Two contexts on two threads adapting application shaders at once.
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/tests/zorvel_emu_iff_tests --gtest_filter='ThreadRace.*'
# A layer switched on one thread while another calls through the chain.
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/tests/zorvel_core_tests --gtest_filter='DispatcherGL.*'
echo "sanitized run: clean"
