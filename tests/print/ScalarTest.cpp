// The texts of the scalar kinds.
#include <boost/print/core.hpp>

#include "Golden.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

using boost::print::print_string;

namespace {

template <class T>
using lim = std::numeric_limits<T>;

// The two sized char types print as small integers, so 65 gives "65" and not "A"; plain char is
// left to CharactersBooleansAndStrings. The minimum rows matter because a minimum has no positive
// twin in its own type: 128 does not fit a signed char, so the digits cannot come from plainly
// negating the value. The long rows hold only where long has 64 bits.
TEST(Scalar, IntegersOfEveryWidth)
{
    expectGolden({
        {"unsigned char 0", print_string((unsigned char)0), "0"},
        {"signed char 0", print_string((signed char)0), "0"},
        {"short 0", print_string((short)0), "0"},
        {"unsigned short 0", print_string((unsigned short)0), "0"},
        {"int 0", print_string(0), "0"},
        {"unsigned 0", print_string(0u), "0"},
        {"long 0", print_string(0L), "0"},
        {"unsigned long 0", print_string(0UL), "0"},
        {"long long 0", print_string(0LL), "0"},
        {"unsigned long long 0", print_string(0ULL), "0"},

        {"unsigned char max", print_string(lim<unsigned char>::max()), "255"},
        {"unsigned char 65 is a number", print_string((unsigned char)65), "65"},
        {"signed char 65 is a number", print_string((signed char)65), "65"},
        {"signed char min", print_string(lim<signed char>::min()), "-128"},
        {"signed char max", print_string(lim<signed char>::max()), "127"},
        {"short min", print_string(lim<short>::min()), "-32768"},
        {"unsigned short max", print_string(lim<unsigned short>::max()), "65535"},
        {"int min", print_string(lim<int>::min()), "-2147483648"},
        {"int -1", print_string(-1), "-1"},
        {"unsigned max", print_string(lim<unsigned>::max()), "4294967295"},
        {"long min (64 bits here)", print_string(lim<long>::min()), "-9223372036854775808"},
        {"long max", print_string(lim<long>::max()), "9223372036854775807"},
        {"unsigned long max", print_string(lim<unsigned long>::max()), "18446744073709551615"},
        {"long long min", print_string(lim<long long>::min()), "-9223372036854775808"},
        {"unsigned long long max", print_string(lim<unsigned long long>::max()),
         "18446744073709551615"},
        {"10^19", print_string(10000000000000000000ULL), "10000000000000000000"},
    });
}

// Every digit-count boundary of every width, against an independent decimal
// conversion: the measure must count exactly what the writer writes.
TEST(Scalar, DigitCountBoundariesMatchToString)
{
    // On each pass power is the smallest number of that many digits, so power - 1 and power lie on
    // either side of a length change: with digits at 3 the values are 99, 100 and 101. The first
    // pass gives 0, 1 and 2.
    unsigned long long power = 1;
    for (int digits = 1; digits <= 20; ++digits) {
        for (unsigned long long v : {power - 1, power, power + 1}) {
            EXPECT_EQ(print_string(v), std::to_string(v));
            EXPECT_EQ(print_string((long long)v), std::to_string((long long)v));
            // Beyond 2^63 the cast wraps to a negative number, as 10^19 does, and the negation
            // turns it positive. No value here casts to the smallest long long, whose negation
            // would overflow.
            EXPECT_EQ(print_string(-(long long)v), std::to_string(-(long long)v));
            // The narrowing casts drop high bits, but both sides get the same cast value, so the
            // comparison still holds: 1000 as an unsigned char is 232 for both.
            EXPECT_EQ(print_string((unsigned)v), std::to_string((unsigned)v));
            EXPECT_EQ(print_string((int)v), std::to_string((int)v));
            EXPECT_EQ(print_string((unsigned short)v), std::to_string((unsigned short)v));
            EXPECT_EQ(print_string((short)v), std::to_string((short)v));
            EXPECT_EQ(print_string((unsigned char)v), std::to_string((unsigned char)v));
            EXPECT_EQ(print_string((signed char)v), std::to_string((signed char)v));
        }
        // 10^19 is the largest power of ten in 64 bits. Multiplying once more would wrap, so the
        // last pass leaves power alone.
        if (digits < 20)
            power *= 10;
    }
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // An unshifted 64-bit draw has 19 or 20 digits about 95 times in 100. The random shift of
        // 0 to 63 bits brings in the short numbers too: a shift of 60 leaves 0 to 15.
        const unsigned long long v = random() >> (random() % 64);
        EXPECT_EQ(print_string(v), std::to_string(v));
        EXPECT_EQ(print_string((long)v), std::to_string((long)v));
    }
}

TEST(Scalar, CharactersBooleansAndStrings)
{
    // The six elements after "ab" are zero. The text ends at the first of them, not at the array's
    // length.
    char array8[8] = "ab";
    char mutableText[] = "xyz";
    const char* null = nullptr;
    // Char pointers and arrays end at their first NUL, while std::string and string_view go by
    // their size. That is why the expected texts with a NUL are built with bytes(). The
    // string_view row has 'd' right after its three characters, so a reader that looked for a
    // terminator would print too much.
    expectGolden({
        {"char is the character", print_string('A'), "A"},
        {"char NUL is one byte", print_string('\0'), bytes("\0")},
        {"char 0xff", print_string('\xff'), "\xff"},
        {"true", print_string(true), "true"},
        {"false", print_string(false), "false"},
        {"C string", print_string("abc"), "abc"},
        {"empty C string", print_string("", "x", ""), "x"},
        {"character array up to its NUL", print_string(array8), "ab"},
        {"char*", print_string(static_cast<char*>(mutableText)), "xyz"},
        {"null C string is never read", print_string(null), "NULL"},
        {"std::string with a NUL", print_string(bytes("a\0b")), bytes("a\0b")},
        {"empty std::string", print_string(std::string()), ""},
        {"string_view", print_string(std::string_view("abcdef", 3)), "abc"},
    });
}

TEST(Scalar, FloatingPointIsPercentG)
{
    // "%g" keeps six significant digits, drops trailing zeros and uses the exponent form when the
    // decimal exponent is below -4 or at least 6. So 100000 (exponent 5) stays plain and 1000000
    // becomes 1e+06; 0.0001 stays plain and 0.00001 becomes 1e-05. Dropping digits also hides the
    // error of 0.1f.
    expectGolden({
        {"float 0.1", print_string(0.1f), "0.1"},
        {"0.5", print_string(0.5), "0.5"},
        {"1.5", print_string(1.5), "1.5"},
        {"100000", print_string(100000.0), "100000"},
        {"1000000", print_string(1000000.0), "1e+06"},
        {"1e20", print_string(1e20), "1e+20"},
        {"0.0001", print_string(0.0001), "0.0001"},
        {"0.00001", print_string(0.00001), "1e-05"},
        {"123456789", print_string(123456789.0), "1.23457e+08"},
        {"negative zero", print_string(-0.0), "-0"},
        {"zero", print_string(0.0f), "0"},
        {"most negative double", print_string(-lim<double>::max()), "-1.79769e+308"},
        {"smallest denormal", print_string(lim<double>::denorm_min()), "4.94066e-324"},
        {"infinity", print_string(lim<double>::infinity()), "inf"},
        {"minus infinity", print_string(-lim<float>::infinity()), "-inf"},
        {"NaN", print_string(std::nan("")), "nan"},
        {"number last in the text", print_string("x=", 2.5), "x=2.5"},
    });
}

// snprintf follows the locale in force, so this is a reference only while the decimal point is a
// dot. A float argument widens to double without changing its value, so the helper serves both
// types.
std::string cLocaleG(double v)
{
    // Six significant digits keep a finite number to 13 characters, as in -1.79769e+308, so 64
    // bytes leave ample room.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// The "C" library's "%g" is the reference text; the test runs in the "C"
// locale, as every program starts.
TEST(Scalar, FloatingPointAgreesWithCLibraryForAnyBits)
{
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        // Random bits rather than random values spread the exponents over the whole range. About
        // one pattern in 2048 has all exponent bits set, so some 50 of the 100000 are infinities
        // or NaNs.
        const std::uint64_t bits = random();
        double v;
        // Copying the bytes keeps the bit pattern; a cast would convert the integer to a number of
        // that size instead.
        std::memcpy(&v, &bits, sizeof v);
        // ASSERT stops at the first mismatch instead of reporting thousands, and the printed bits
        // are enough to rebuild the value.
        ASSERT_EQ(print_string(v), cLocaleG(v)) << bits;
        const float f = static_cast<float>(v);
        ASSERT_EQ(print_string(f), cLocaleG(f)) << bits;
    }
    // Several of these round up into another power of ten, and the form must be chosen after
    // rounding: 999999.5 has exponent 5, but its six digits round to 1e+06.
    for (double v : {999999.5, 9999995.0, 0.000099999995, 1e-300, 5e-324, 0.1 + 0.2})
        EXPECT_EQ(print_string(v), cLocaleG(v));
}

// The numbers of GL calls are mostly short decimals, integers and binary
// fractions; their texts too must be exactly those of "%g".
TEST(Scalar, FloatingPointAgreesWithCLibraryForShortDecimals)
{
    std::mt19937_64 random(13);
    const double scales[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    for (int i = 0; i < 50000; ++i) {
        // The range is -5000000 to 4999999, so many values have seven digits, one more than "%g"
        // keeps, and must be rounded: 1234567 divided by 1000 prints as 1234.57.
        const double digits = static_cast<double>(random() % 10000000) - 5000000;
        // The modulus is the number of entries in scales; the two must change together.
        const double v = digits / scales[random() % 11];
        ASSERT_EQ(print_string(v), cLocaleG(v)) << v;
        ASSERT_EQ(print_string(static_cast<float>(v)), cLocaleG(static_cast<float>(v))) << v;
        // Dividing by a power of two is exact here, so the value's decimal expansion ends and can
        // fall exactly halfway between two six-digit texts.
        const double dyadic = digits / static_cast<double>(1ull << (random() % 40));
        ASSERT_EQ(print_string(dyadic), cLocaleG(dyadic)) << dyadic;
    }
    // 0.125 is a power of two, so the sum gathers no rounding error and the loop reaches 2000
    // exactly. It meets exact ties such as 1000.125, halfway between 1000.12 and 1000.13.
    for (double v = -2000; v <= 2000; v += 0.125)
        ASSERT_EQ(print_string(v), cLocaleG(v)) << v;
    for (double v : {1e-4, 9.99999e-5, 0.00009999995, 0.0001000001, 999999.4, 999999.5, 0.1, 0.7,
                     999999.0, -999999.0, 1e6, 1.0 / 3, 2.0 / 3, 0.30000000000000004, 123456.0, 1234567.0})
        EXPECT_EQ(print_string(v), cLocaleG(v)) << v;
}

// An application may set a locale whose decimal point is a comma; the log
// must still read 0.5.
TEST(Scalar, FloatingPointIgnoresTheApplicationsLocale)
{
    // With a null name setlocale only reports the current locale. The result is copied because a
    // later setlocale call may overwrite the string it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                                  "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
    const char* chosen = nullptr;
    // The names differ between systems. A name that is not installed returns null and changes
    // nothing, so a skipped test has no locale to put back.
    for (const char* name : commaLocales)
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    char check[16];
    std::snprintf(check, sizeof check, "%g", 0.5);
    const std::string text = print_string(0.5, " ", 1.25f, " ", 1e-7);
    // Both texts are made under the comma locale, but it is put back before any check, so a
    // failure cannot leave the comma in force for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_STREQ(check, "0,5") << chosen;   // the locale is really in effect
    EXPECT_EQ(text, "0.5 1.25 1e-07") << chosen;
}

TEST(Scalar, PointersAreFullWidthLowerCaseHex)
{
    int value = 0;
    // With a zero after the 'a', a print that took these arrays for text would give a plain "a"
    // and show up as a mismatch.
    unsigned char bytesArray[2] = {'a', 0};
    signed char signedArray[2] = {'a', 0};
    const void* null = nullptr;
    const void* page = reinterpret_cast<const void*>(std::uintptr_t(4096));
    const void* top = reinterpret_cast<const void*>(~std::uintptr_t(0));
    const void* mixed = reinterpret_cast<const void*>(std::uintptr_t(0x00ab00cd12ef3400ull));
    // Two digits for each of eight bytes make the 16 characters expected below. There is no "0x"
    // prefix, and a null pointer is 16 zeros, unlike a null C string, which prints NULL.
    static_assert(sizeof(void*) == 8, "these texts are those of 64-bit addresses");
    expectGolden({
        {"null", print_string(null), "0000000000000000"},
        {"nullptr", print_string(nullptr), "0000000000000000"},
        {"4096", print_string(page), "0000000000001000"},
        {"all bits", print_string(top), "ffffffffffffffff"},
        {"mixed digits", print_string(mixed), "00ab00cd12ef3400"},
    });
    // The address differs from run to run, so only its length can be checked.
    EXPECT_EQ(print_string(&value).size(), 16u);
    // Only char pointers are text; other character pointers are addresses.
    EXPECT_EQ(print_string(bytesArray), print_string(static_cast<const void*>(bytesArray)));
    EXPECT_EQ(print_string(signedArray), print_string(static_cast<const void*>(signedArray)));
}

} // namespace
