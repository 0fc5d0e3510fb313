// boost::print::printf: the known conversions and everything that falls
// through as plain text.
#include <boost/print/printf.hpp>

#include "Golden.h"

#include <climits>
#include <cstdint>

namespace bp = boost::print;

namespace {

// Formats, and checks on the way that the result is the output's length.
std::string format(const char* f, ...)
{
    // The output starts with text in it, so each row also shows that vprintf replaces the output
    // instead of appending to it.
    std::string out = "previous text";
    va_list args;
    va_start(args, f);
    const bp::length_t size = bp::vprintf(out, f, args);
    va_end(args);
    // The format is printed on failure, which tells the rows apart when the size is wrong.
    EXPECT_EQ(size, out.size()) << f;
    return out;
}

TEST(Printf, Conversions)
{
    // Arguments of a variadic call are not converted to what the format expects, so the pointers
    // are given the types that %p and %s read.
    const void* null = nullptr;
    const void* page = reinterpret_cast<const void*>(std::uintptr_t(0x1000));
    const char* nullText = nullptr;
    // Integers in hexadecimal and octal have a fixed width, unlike in C: 8 digits for %x and 11
    // for %o, enough for 32 bits. The # flag adds its prefix on top, so %#o of 8 has 12
    // characters. %c keeps the low byte, so 0x141 becomes 0x41, the letter A. All float letters
    // act as %g, which turns 1e6 into 1e+06.
    expectGolden({
        {"empty", format(""), ""},
        {"%%", format("%%"), "%"},
        {"text around", format("a%%b"), "a%b"},
        {"%c", format("%c", 'A'), "A"},
        {"%c low 8 bits", format("%c", 0x141), "A"},
        {"%c of 0 is a NUL", format("<%c>", 0), bytes("<\0>")},
        {"%s", format("[%s]", "abc"), "[abc]"},
        {"%s null", format("%s", nullText), "NULL"},
        {"%d", format("%d", -5), "-5"},
        {"%i min", format("%i", INT_MIN), "-2147483648"},
        {"%u 0", format("%u", 0u), "0"},
        {"%u max", format("%u", UINT_MAX), "4294967295"},
        {"%ld", format("%ld", LONG_MIN), "-9223372036854775808"},
        {"%li", format("%li", 7L), "7"},
        {"%x", format("%x", 255u), "000000ff"},
        {"%X", format("%X", 255u), "000000FF"},
        {"%#x", format("%#x", 255u), "0x000000ff"},
        {"%#X", format("%#X", 255u), "0X000000FF"},
        {"%o", format("%o", 8u), "00000000010"},
        {"%#o", format("%#o", 8u), "000000000010"},
        {"%o max", format("%o", UINT_MAX), "37777777777"},
        {"every float letter is %g", format("%e %E %f %F %g %G", 0.5, 0.5, 0.5, 0.5, 0.5, 0.5),
         "0.5 0.5 0.5 0.5 0.5 0.5"},
        {"%f large", format("%f", 1e6), "1e+06"},
        {"%p null", format("%p", null), "0x0000000000000000"},
        {"%p", format("%p", page), "0x0000000000001000"},
        {"%td", format("%td", std::ptrdiff_t(-3)), "-3"},
        {"%ti", format("%ti", PTRDIFF_MIN), "-9223372036854775808"},
        {"%tu", format("%tu", std::size_t(9)), "9"},
        {"%zd", format("%zd", std::ptrdiff_t(-1)), "-1"},
        {"%zi", format("%zi", std::ptrdiff_t(12)), "12"},
        {"%zu", format("%zu", SIZE_MAX), "18446744073709551615"},
        {"a log line", format("%s: %d of %u at %p (%g)", "glDraw", -1, 3u, page, 0.25),
         "glDraw: -1 of 3 at 0x0000000000001000 (0.25)"},
    });
}

// Sequences outside the set are copied as written and take no argument; the
// argument stays for the next conversion that matches.
TEST(Printf, UnknownSequencesFallThrough)
{
    // In the second row %5d is copied and leaves the 1 unread, so %d prints 1 and the 2 is never
    // used. For that reason the rows pass arguments of the type the matching conversion reads,
    // such as an int after %lu. The last rows end inside a sequence: the scan must stop at the end
    // of the format and still copy what it has seen.
    expectGolden({
        {"%03i", format("%03i ", 7), "%03i "},
        {"%5d then %d", format("%5d%d", 1, 2), "%5d1"},
        {"%lu", format("%lu %d", 7), "%lu 7"},
        {"%lld", format("%lld %d", 8), "%lld 8"},
        {"%lx", format("%lx|%x", 255u), "%lx|000000ff"},
        {"%-s", format("%-s"), "%-s"},
        {"%.3f", format("%.3f"), "%.3f"},
        {"%#q", format("%#q"), "%#q"},
        {"%tq", format("%tq"), "%tq"},
        {"%zq", format("%zq"), "%zq"},
        {"%q", format("%q"), "%q"},
        {"% at the end", format("100%"), "100%"},
        {"%l at the end", format("%l"), "%l"},
        {"%# at the end", format("%#"), "%#"},
        {"%t at the end", format("%t"), "%t"},
    });
}

TEST(Printf, NullFormatClearsTheOutput)
{
    std::string out = "previous text";
    // A null format counts as an empty one: the earlier text goes away and the length is 0.
    EXPECT_EQ(bp::printf(out, nullptr), 0u);
    EXPECT_EQ(out, "");
}

TEST(Printf, VariadicForm)
{
    std::string out;
    // Here the string type is named explicitly, while the call above leaves it to deduction. The
    // length is 2 + 1 + 2 = 5.
    EXPECT_EQ(bp::printf<std::string>(out, "%d-%s", 12, "ab"), 5u);
    EXPECT_EQ(out, "12-ab");
}

} // namespace
