// The argument wrappers: arrays, ranges, raw bytes, quotes, optional values,
// hexadecimal, octal, padding and trimming.
#include <boost/print/core.hpp>

#include "Golden.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace bp = boost::print;
using bp::print_string;

namespace {

TEST(Array, ElementsPrintByTheirKinds)
{
    const int ints[] = {1, -2, 3};
    const unsigned char ubytes[] = {0, 255};
    // Byte arrays print as numbers, not as characters.
    const signed char sbytes[] = {-128, 65};
    const short shorts[] = {-32768};
    const unsigned short ushorts[] = {65535, 0};
    const unsigned uints[] = {4294967295u};
    const long longs[] = {LONG_MIN, 1};
    const unsigned long ulongs[] = {ULONG_MAX};
    const long long llongs[] = {LLONG_MIN};
    const unsigned long long ullongs[] = {ULLONG_MAX, 0};
    const float floats[] = {0.5f, 2};
    const double doubles[] = {1e20, -0.25};
    // The optional third argument of array is put on both sides of each element. A null element is
    // written as NULL inside those quotes, while bp::quote leaves a null string bare.
    const char* strings[] = {"ab", "c"};
    const char* withNull[] = {"a", nullptr};
    expectGolden({
        {"int", print_string(bp::array(ints, 3)), "[ 1, -2, 3 ]"},
        {"unsigned char", print_string(bp::array(ubytes, 2)), "[ 0, 255 ]"},
        {"signed char", print_string(bp::array(sbytes, 2)), "[ -128, 65 ]"},
        {"short", print_string(bp::array(shorts, 1)), "[ -32768 ]"},
        {"unsigned short", print_string(bp::array(ushorts, 2)), "[ 65535, 0 ]"},
        {"unsigned int", print_string(bp::array(uints, 1)), "[ 4294967295 ]"},
        {"long", print_string(bp::array(longs, 2)), "[ -9223372036854775808, 1 ]"},
        {"unsigned long", print_string(bp::array(ulongs, 1)), "[ 18446744073709551615 ]"},
        {"long long", print_string(bp::array(llongs, 1)), "[ -9223372036854775808 ]"},
        {"unsigned long long", print_string(bp::array(ullongs, 2)),
         "[ 18446744073709551615, 0 ]"},
        {"float", print_string(bp::array(floats, 2)), "[ 0.5, 2 ]"},
        {"double", print_string(bp::array(doubles, 2)), "[ 1e+20, -0.25 ]"},
        {"strings", print_string(bp::array(strings, 2)), "[ ab, c ]"},
        {"quoted strings", print_string(bp::array(strings, 2, "\"")), "[ \"ab\", \"c\" ]"},
        {"null string element", print_string(bp::array(withNull, 2, "\"")),
         "[ \"a\", \"NULL\" ]"},
    });
    // Two brackets with their spaces take 4 characters, the elements 1 + 2 + 1, and the two
    // separators 4, which makes 12.
    EXPECT_EQ(print_string(bp::array(ints, 3)).size(), 12u);
}

// The null test comes before the count, so a null pointer prints NULL even with count 0. A
// negative count must be treated as zero and not converted to a huge unsigned number. An empty
// array keeps the inner space of both brackets, hence the two spaces.
TEST(Array, EmptyNullAndNegativeCounts)
{
    const int ints[] = {1, 2};
    const int* null = nullptr;
    const char* strings[] = {"a"};
    expectGolden({
        {"count 0", print_string(bp::array(ints, 0)), "[  ]"},
        {"count 0 quoted", print_string(bp::array(strings, 0, "\"")), "[  ]"},
        {"null pointer, any count", print_string(bp::array(null, 5)), "NULL"},
        {"null pointer, count 0", print_string(bp::array(null, 0)), "NULL"},
        {"negative GLsizei", print_string(bp::array(ints, -3)), "[  ]"},
        {"negative GLsizeiptr", print_string(bp::array(ints, -1L)), "[  ]"},
        {"64-bit count", print_string(bp::array(ints, std::size_t(2))), "[ 1, 2 ]"},
    });
}

// An empty element still gets its separators, so the number of elements can be read from the text.
// An empty range looks the same as an empty array.
TEST(Iterator, RangesPrintLikeArrays)
{
    const std::vector<const char*> none;
    const std::vector<const char*> one = {"A"};
    const std::vector<const char*> two = {"A", "B"};
    const std::vector<const char*> gap = {"a", "", "b"};
    const std::vector<int> numbers = {3, -4};
    expectGolden({
        {"empty", print_string(bp::iterator(none.begin(), none.end())), "[  ]"},
        {"one", print_string(bp::iterator(one.begin(), one.end())), "[ A ]"},
        {"two", print_string(bp::iterator(two.begin(), two.end())), "[ A, B ]"},
        {"empty element", print_string(bp::iterator(gap.begin(), gap.end())), "[ a, , b ]"},
        {"numbers", print_string(bp::iterator(numbers.begin(), numbers.end())), "[ 3, -4 ]"},
    });
}

// The space goes between groups and not after each one, so eight bytes end without an extra space.
// Groups are counted from the pointer passed in, which is why data + 8 starts a new one.
TEST(Raw, BytesInGroupsOfFour)
{
    const unsigned char data[] = {1, 2, 3, 4, 5, 6, 7, 8, 0x0a, 0xff};
    const void* null = nullptr;
    expectGolden({
        {"one byte", print_string(bp::raw(data, 1)), "[ 01 ]"},
        {"four bytes", print_string(bp::raw(data, 4)), "[ 01020304 ]"},
        {"five bytes", print_string(bp::raw(data, 5)), "[ 01020304 05 ]"},
        {"six bytes", print_string(bp::raw(data, 6)), "[ 01020304 0506 ]"},
        {"eight bytes", print_string(bp::raw(data, 8)), "[ 01020304 05060708 ]"},
        {"lower-case letters", print_string(bp::raw(data + 8, 2)), "[ 0aff ]"},
        {"no bytes", print_string(bp::raw(data, 0)), "[  ]"},
        {"null, any count", print_string(bp::raw(null, 16)), "NULL"},
        {"negative count", print_string(bp::raw(data, -4L)), "[  ]"},
    });
    // Five bytes give 10 digits and one group space, and the brackets add 4, so the length is 15.
    EXPECT_EQ(print_string(bp::raw(data, 5)).size(), 15u);
}

// A null string prints NULL without quotes, so it differs from the quoted text "NULL" and from the
// empty string, which is two quotes. A quote inside the text is copied as it is, so the result
// cannot be split back reliably. Without a second argument the quote is the double one.
TEST(Quote, StringsBetweenQuoteCharacters)
{
    const char* null = nullptr;
    char* mutableNull = nullptr;
    char text[] = "x\"y";
    expectGolden({
        {"double quotes", print_string(bp::quote("abc", '"')), "\"abc\""},
        {"single quotes", print_string(bp::quote("abc", '\'')), "'abc'"},
        {"empty", print_string(bp::quote("", '"')), "\"\""},
        {"null", print_string(bp::quote(null, '"')), "NULL"},
        {"null char*", print_string(bp::quote(mutableNull, '"')), "NULL"},
        {"nothing escaped", print_string(bp::quote(static_cast<char*>(text))), "\"x\"y\""},
    });
}

// A hidden value leaves no text and no filler, so the literals around it meet. A char* is treated
// as an address here, which lets a null one print as zeros instead of NULL.
TEST(Optional, ShownOnlyWithItsFlag)
{
    const void* null = nullptr;
    int value = 0;
    int* pointer = &value;
    char* text = nullptr;
    const unsigned threadId = 0x1a2b;
    // The temporaries made by bp::hex live until the end of this whole statement, long enough for
    // the optional around them to be printed.
    expectGolden({
        {"hidden null", print_string(bp::optional(null, false)), ""},
        {"hidden pointer", print_string(bp::optional(pointer, false)), ""},
        {"shown null", print_string(bp::optional(null, true)), "0000000000000000"},
        {"shown pointer", print_string(bp::optional(pointer, true)), print_string(pointer)},
        {"char* shows its address, never its text",
         print_string(bp::optional(text, true)), "0000000000000000"},
        {"shown hex", print_string(bp::optional(bp::hex(threadId, false), true)), "00001a2b"},
        {"hidden hex between literals",
         print_string("thread=", bp::optional(bp::hex(threadId, false), false), " context="),
         "thread= context="},
    });
}

// The width comes from the argument's type, two digits for each byte, not from its value: 10 is
// "0a" as an unsigned char and would be "0000000a" as an int. That is why each value is a typed
// variable. Negative numbers show their bit pattern at their own width, so an int of -1 has eight
// digits and a long of -1 has sixteen.
TEST(Hex, DigitsByWidth)
{
    const unsigned char ten = 10, fifteen = 15;
    const unsigned short abc = 171, zero16 = 0, max16 = 0xffff, ff16 = 0x00ff;
    const int minusOne = -1;
    const unsigned value = 6699;
    const unsigned long one64 = 1;
    const long minusOne64 = -1;
    const unsigned long long big = 0x0123456789abcdefull;
    expectGolden({
        {"uchar 10", print_string(bp::hex(ten, false)), "0a"},
        {"uchar 10 upper", print_string(bp::hex(ten, true)), "0A"},
        {"uchar 15", print_string(bp::hex(fifteen, false)), "0f"},
        {"ushort 171 upper", print_string(bp::hex(abc, true)), "00AB"},
        {"ushort 0", print_string(bp::hex(zero16, false)), "0000"},
        {"ushort ffff", print_string(bp::hex(max16, false)), "ffff"},
        {"ushort FFFF", print_string(bp::hex(max16, true)), "FFFF"},
        {"ushort 00ff", print_string(bp::hex(ff16, false)), "00ff"},
        {"int -1", print_string(bp::hex(minusOne, false)), "ffffffff"},
        {"unsigned 6699", print_string(bp::hex(value, false)), "00001a2b"},
        {"unsigned 6699 upper", print_string(bp::hex(value, true)), "00001A2B"},
        {"unsigned long 1", print_string(bp::hex(one64, false)), "0000000000000001"},
        {"long -1", print_string(bp::hex(minusOne64, true)), "FFFFFFFFFFFFFFFF"},
        {"unsigned long long", print_string(bp::hex(big, false)), "0123456789abcdef"},
    });
}

// The descriptors hold references: the value printed is the one at the time
// of the print.
TEST(Hex, ReadsTheValueWhenPrinted)
{
    unsigned short pattern = 1;
    // A copy taken here would print 0001. Because the descriptor refers to the variable, it must
    // not be used after the variable is gone.
    const auto descriptor = bp::hex(pattern, false);
    pattern = 0xbeef;
    EXPECT_EQ(print_string(descriptor), "beef");
}

// An octal digit holds three bits, so the width is the bit count divided by three and rounded up.
// The top digit may hold fewer: 11 digits have room for 33 bits, so the largest 32-bit value
// starts with 3, and the largest 64-bit value starts with 1.
TEST(Octal, FullWidthDigits)
{
    const unsigned zero = 0, eight = 8, max32 = UINT_MAX;
    const unsigned char byte = 255;
    const unsigned long long max64 = ULLONG_MAX;
    expectGolden({
        {"0", print_string(bp::octal(zero)), "00000000000"},
        {"8", print_string(bp::octal(eight)), "00000000010"},
        {"largest 32-bit", print_string(bp::octal(max32)), "37777777777"},
        {"byte", print_string(bp::octal(byte)), "377"},
        {"largest 64-bit", print_string(bp::octal(max64)), "1777777777777777777777"},
    });
    // The argument is a size in bytes: 8, 16, 32 and 64 bits need 3, 6, 11 and 22 digits.
    EXPECT_EQ(bp::extend::octalDigits(1), 3u);
    EXPECT_EQ(bp::extend::octalDigits(2), 6u);
    EXPECT_EQ(bp::extend::octalDigits(4), 11u);
    EXPECT_EQ(bp::extend::octalDigits(8), 22u);
}

TEST(Pad, RunsOfOneCharacter)
{
    // A negative count writes nothing, so a computed indentation may fall below zero. The default
    // character is a space.
    expectGolden({
        {"0", print_string("<", bp::pad(0), ">"), "<>"},
        {"3", print_string("<", bp::pad(3), ">"), "<   >"},
        {"negative", print_string("<", bp::pad(-2), ">"), "<>"},
        {"other character", print_string(bp::detail::pad<char>(3, '-')), "---"},
    });
}

TEST(Trim, LinesAfterAPrefixCutAtTheLimit)
{
    // Serves as a limit that none of these texts reaches.
    const unsigned unlimited = UINT_MAX;
    const char* null = nullptr;
    // Fixes the separator, prefix and suffix for most of the rows. It returns a finished string,
    // so no descriptor outlives the lambda's parameters.
    const auto trimmed = [](const char* text, unsigned lines) {
        return print_string(bp::trim(text, '\n', lines, "P", " ..."));
    };
    // The prefix opens each line, and the suffix appears only when something was cut. A separator
    // at the end opens one more, empty line: "a\n" prints a bare prefix last, and "a\nb\n" with
    // limit 2 counts as cut. Empty text is one empty line and gets its prefix, while null text
    // gives nothing. The limit keeps its sign: -1 prints nothing, though as an unsigned number it
    // would equal the unlimited value.
    expectGolden({
        {"two of three lines", trimmed("a\nb\nc", 2), "Pa\nPb ..."},
        {"limit 1", trimmed("a\nb", 1), "Pa ..."},
        {"limit 0 prints nothing", trimmed("a\nb", 0), ""},
        {"null text prints nothing", trimmed(null, 3), ""},
        {"empty text is the prefix", trimmed("", 1), "P"},
        {"no separator", trimmed("abc", 2), "Pabc"},
        {"trailing separator, unlimited", trimmed("a\n", unlimited), "Pa\nP"},
        {"cut at the last character", trimmed("a\nb\n", 2), "Pa\nPb ..."},
        {"exactly n lines are whole", trimmed("a\nb", 2), "Pa\nPb"},
        {"unlimited", trimmed("a\n\nb", unlimited), "Pa\nP\nPb"},
        {"as the log writes it", print_string(bp::trim("x\ny", '\n', unlimited, "> ", ""), '\n'),
         "> x\n> y\n"},
        {"null prefix and suffix are empty",
         print_string(bp::trim("a\nb", '\n', 1, null, null)), "a"},
        {"negative limit prints nothing", print_string(bp::trim("a", '\n', -1, "P", "")), ""},
    });
}

} // namespace
