// A typical call line (an enum name, three integers, a float, a quoted
// string and a pointer) made by print_string and by snprintf.
#include <boost/print/core.hpp>
#include <boost/print/printf.hpp>

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <string>

namespace bp = boost::print;

namespace {

// All five benchmarks format these values, so their times compare the same work. The height is
// negative to include a sign, and the pixels address is only printed, never read through.
struct CallLine {
    const char* name = "GL_TEXTURE_2D";
    int level = 0;
    int width = 1024;
    int height = -768;
    float scale = 0.75f;
    const char* label = "uDiffuseTexture";
    const void* pixels = reinterpret_cast<const void*>(std::uintptr_t(0x7f12a4c01000ull));
};

void PrintString(benchmark::State& state)
{
    CallLine c;
    for (auto _ : state) {
        // Hides the values from the optimizer, which could otherwise treat them as constants and
        // do part of the formatting ahead of time.
        benchmark::DoNotOptimize(c);
        std::string line = bp::print_string("glTexLabel(", c.name, ", ", c.level, ", ", c.width,
                                            ", ", c.height, ", ", c.scale, ", ",
                                            bp::quote(c.label, '"'), ", ", c.pixels, ")");
        // Counts as a use of the result, so that building the string cannot be dropped as dead
        // code.
        benchmark::DoNotOptimize(line);
    }
}

// The same line with a float that has no short decimal form.
void PrintStringGeneralFloat(benchmark::State& state)
{
    CallLine c;
    // The default 0.75 ends after two decimals, whereas a third has to be rounded to the digits
    // that are printed.
    c.scale = 1.0f / 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        std::string line = bp::print_string("glTexLabel(", c.name, ", ", c.level, ", ", c.width,
                                            ", ", c.height, ", ", c.scale, ", ",
                                            bp::quote(c.label, '"'), ", ", c.pixels, ")");
        benchmark::DoNotOptimize(line);
    }
}

// The usual snprintf pattern: a stack buffer, then the string.
void SnprintfBuffer(benchmark::State& state)
{
    CallLine c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        // snprintf returns the full length even when it cuts the text, and that length is used
        // below to copy from the buffer. The buffer must therefore stay larger than the longest
        // line; this one has 83 characters.
        char buffer[256];
        const int n = std::snprintf(buffer, sizeof buffer,
                                    "glTexLabel(%s, %d, %d, %d, %g, \"%s\", %016" PRIxPTR ")",
                                    c.name, c.level, c.width, c.height, c.scale, c.label,
                                    reinterpret_cast<std::uintptr_t>(c.pixels));
        std::string line(buffer, static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(line);
    }
}

// snprintf in two passes, sizing the string once as print_string does.
void SnprintfTwoPass(benchmark::State& state)
{
    CallLine c;
    const char* format = "glTexLabel(%s, %d, %d, %d, %g, \"%s\", %016" PRIxPTR ")";
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(c.pixels);
        // With a null buffer of size 0 this pass only counts; the result leaves out the
        // terminating NUL.
        const int n = std::snprintf(nullptr, 0, format, c.name, c.level, c.width, c.height,
                                    c.scale, c.label, address);
        std::string line(static_cast<std::size_t>(n), ' ');
        // The size passed includes the terminating NUL, which lands on the string's own
        // terminator. Passing size() alone would cut the last character.
        std::snprintf(&line[0], line.size() + 1, format, c.name, c.level, c.width, c.height,
                      c.scale, c.label, address);
        benchmark::DoNotOptimize(line);
    }
}

void LibraryPrintf(benchmark::State& state)
{
    CallLine c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c);
        // A fresh string in each round keeps its allocation inside the measured time, as in the
        // other benchmarks.
        std::string line;
        // The library's %p puts 0x before its 16 digits, so this line is two characters longer
        // than the others.
        bp::printf(line, "glTexLabel(%s, %d, %d, %d, %g, \"%s\", %p)", c.name, c.level, c.width,
                   c.height, static_cast<double>(c.scale), c.label, c.pixels);
        benchmark::DoNotOptimize(line);
    }
}

} // namespace

BENCHMARK(PrintString);
BENCHMARK(PrintStringGeneralFloat);
BENCHMARK(SnprintfBuffer);
BENCHMARK(SnprintfTwoPass);
BENCHMARK(LibraryPrintf);

// Supplies the main function that runs the benchmarks registered above; the --benchmark_filter
// option picks some of them by name.
BENCHMARK_MAIN();
