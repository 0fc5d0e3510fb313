#!/usr/bin/env bash
# Every test of ctest but the Python ones (the generator's and the layout
# checks) and one demonstration run under AddressSanitizer (leaks included,
# but the driver's: scripts/lsan.supp) and UndefinedBehaviorSanitizer, in
# build-asan, in parallel as scripts/test.sh runs the plain suite; two
# threads racing to their first calls, two threads drawing through contexts
# of one share group on Mesa (one of them linking the programs the other
# draws), contexts whose threads end with them current, two threads
# uploading into the group's textures, two contexts adapting shaders at
# once, and a layer switched while another thread calls, under
# ThreadSanitizer, in build-tsan. JOBS (default: the number of processors)
# the compiler runs, and ctest's tests, at once.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
# ZORVEL_WERROR=ON (as scripts/test.sh sets it) makes compiler warnings errors.
werror="-DZORVEL_WERROR=${ZORVEL_WERROR:-OFF}"
# A debug build, whose assertions hold too, with line tables only: the
# reports name the lines, and full debug information would take about
# twice the disk. The benchmarks are no tests: they are left out.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DZORVEL_SANITIZE=ON -DZORVEL_BUILD_BENCHMARKS=OFF "$werror" > /dev/null
cmake --build build-asan -j "$jobs"
# Leaks are reported and fail the run, but for the driver's own libraries.
# The sanitizer is not to follow __tls_get_addr: this toolchain's runtime
# then guesses the bounds of a library's dynamic thread-local block from the
# 16 bytes before it, which under its own allocator are a chunk header, and
# its leak check crashes at exit on the bounds it read (those blocks and the
# array naming them are ordinary heap chunks, found from the thread's own
# block, so no leak goes unseen for it).
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Left out: the Python tests of the generator (Generator.*) and the layout
# checks (Layout.*), which run no code of the layer; the plain run has them.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^(Generator|Layout)\.'
./build-asan/demo/quadshow_gles --headless --frames 3 --png build-asan/quadshow.png

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DZORVEL_SANITIZE_THREAD=ON "$werror" > /dev/null
cmake --build build-tsan -j "$jobs" --target zorvel_init_tests zorvel_core_tests zorvel_emu_iff_tests \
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
