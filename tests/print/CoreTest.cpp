// The print functions: two passes, one sizing, replacement of the output,
// new kinds, and the end check.
#include <boost/print/core.hpp>

#include "Golden.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace bp = boost::print;

namespace zorvel_test {

// A kind of the system's own, added by a measure and a writer found through
// argument-dependent lookup.
struct Version {
    int major;
    int minor;
};

inline bp::length_t length(const Version& v)
{
    return bp::extend::length(v.major) + 1 + bp::extend::length(v.minor);
}

template <class It>
void write(It& it, const Version& v)
{
    bp::extend::write(it, v.major, '.', v.minor);
}

// A kind whose measure promises more than its writer delivers.
struct Short {};
inline bp::length_t length(const Short&) { return 3; }
template <class It>
void write(It& it, const Short&)
{
    bp::extend::write(it, "ab");
}

// A kind whose writer writes more than its measure promises, by blocks, by
// characters and by digits.
struct Long {};
inline bp::length_t length(const Long&) { return 2; }
template <class It>
void write(It& it, const Long&)
{
    bp::extend::write(it, "abc", 'd', 12345u, bp::pad(3));
}

} // namespace zorvel_test

namespace {

TEST(Core, CallLinesAreExact)
{
    int value = -7;
    expectGolden({
        {"(0)", bp::print_string("(", 0u, ")"), "(0)"},
        {"no arguments", bp::print_string("()"), "()"},
        {"one string", bp::print_string(std::string("copy")), "copy"},
        {"marker text", bp::print_string("Marker ", std::string("frame")), "Marker frame"},
        {"mixed kinds", bp::print_string("glFoo(", 1, ", ", 2.5f, ", ", true, ", ", 'c', ")"),
         "glFoo(1, 2.5, true, c)"},
        {"print_cast", bp::print_cast<std::string>("v=", value), "v=-7"},
        {"nothing at all", bp::print_string(), ""},
    });
}

// The fixed pieces of log messages: a padded name column and a value, a
// label and a delimiter, an identifier in hexadecimal, an indented name.
TEST(Core, LogMessagePieces)
{
    const char* value = "on";
    const unsigned thread = 0xbeef;
    const std::string indent = "  ";
    expectGolden({
        {"setting column", bp::print_string("ZORVEL_LOG                 ", value),
         "ZORVEL_LOG                 on"},
        {"label", bp::print_string("Warning", ": "), "Warning: "},
        {"thread", bp::print_string(bp::hex(thread, false), "|"), "0000beef|"},
        {"indented name", bp::print_string(indent, "glBegin", " "), "  glBegin "},
    });
}

TEST(Core, ThirtyOneArguments)
{
    const std::string line = bp::print_string(
        "(", 1, ", ", 2u, ", ", 3L, ", ", 4UL, ", ", 5LL, ", ", 6ULL, ", ", (short)7, ", ",
        (unsigned short)8, ", ", (signed char)9, ", ", (unsigned char)10, ", ", 11.5, ", ", 12.5f,
        ", ", "13", ", ", std::string("14"), ", ", '5', ")");
    EXPECT_EQ(line, "(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11.5, 12.5, 13, 14, 5)");
}

TEST(Core, PrintReplacesTheOutputAndReturnsTheLength)
{
    std::string out = "an earlier, much longer text that must go away entirely";
    EXPECT_EQ(bp::print(out, "x", 42), 3u);
    EXPECT_EQ(out, "x42");
    EXPECT_EQ(bp::print(out, ""), 0u);
    EXPECT_EQ(out, "");
}

TEST(Core, ListMeasureIsTheSumOfTheKinds)
{
    EXPECT_EQ(bp::extend::length("ab", -10, 'c', true), 2u + 3u + 1u + 4u);
    EXPECT_EQ(bp::extend::length(std::string("abc")), 3u);
}

// Writers run through any output position, a plain char* included.
TEST(Core, WritersTakeAPlainCharPosition)
{
    char buffer[64] = {};
    char* position = buffer;
    const void* page = reinterpret_cast<const void*>(std::uintptr_t(0x1000));
    bp::extend::write(position, "a", -12, ' ', 0.25, ' ', page, ' ', bp::hex(255u, true));
    EXPECT_EQ(std::string(buffer, position), "a-12 0.25 0000000000001000 000000FF");
}

TEST(Core, NewKindsJoinThroughTheirOwnPair)
{
    const zorvel_test::Version v{3, 14};
    EXPECT_EQ(bp::print_string("GL ", v, " ES"), "GL 3.14 ES");
    const zorvel_test::Version list[] = {{1, 0}, {2, 1}};
    EXPECT_EQ(bp::print_string(bp::array(list, 2)), "[ 1.0, 2.1 ]");
}

struct Mismatch {
    bp::length_t measured;
    bp::length_t written;
};
std::vector<Mismatch> mismatches;
void recordMismatch(bp::length_t measured, bp::length_t written)
{
    mismatches.push_back({measured, written});
}

// A measure that disagrees with its writer is a defect of that kind: in
// every build nothing is written past the measured size, the text is cut
// where the writing ended or at that size, and the handler hears of it.
TEST(Core, MeasureAndWriterThatDisagreeCutTheTextAndReport)
{
    bp::set_mismatch_handler(&recordMismatch);
    mismatches.clear();
    // Printed into the tail of a larger text, so that a write past the
    // measured size would show as a changed character after it.
    std::string out;
    EXPECT_EQ(bp::print(out, "x", zorvel_test::Short{}), 3u);
    EXPECT_EQ(out, "xab");
    EXPECT_EQ(bp::print_string("x", zorvel_test::Long{}, "y"), "xabc");
    out.reserve(64);
    const std::size_t capacity = out.capacity();
    std::fill(out.data(), out.data() + capacity, '#');
    EXPECT_EQ(bp::print(out, zorvel_test::Long{}), 2u);
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(std::string(out.data() + 3, capacity - 3), std::string(capacity - 3, '#'));
    EXPECT_EQ(bp::print_string("fine ", 7), "fine 7");
    bp::set_mismatch_handler(nullptr);
    EXPECT_EQ(bp::print_string(zorvel_test::Short{}), "ab");
    ASSERT_EQ(mismatches.size(), 3u);
    EXPECT_EQ(mismatches[0].measured, 4u);
    EXPECT_EQ(mismatches[0].written, 3u);
    EXPECT_EQ(mismatches[1].measured, 4u);
    EXPECT_EQ(mismatches[1].written, 14u);
    EXPECT_EQ(mismatches[2].measured, 2u);
    EXPECT_EQ(mismatches[2].written, 12u);
}

} // namespace
