// The scalar kinds of boost::print and the primitives every writer uses.
//
// Each kind has a measure, extend::length(value), giving the exact number of
// characters of its text, and a writer, extend::write(position, value), that
// stores exactly those characters at an output position and advances it. The
// print functions of core.hpp size their output from the measures and then
// run the writers, so a measure and its writer must agree character for
// character. The writers do not check for room themselves: the print
// functions' output position stores nothing past the measured size, and a
// print whose writers disagree with the measures cuts its text and reports.
//
// Texts: integers in decimal with "-" before a negative value (signed and
// unsigned char are numbers, char is a character), float and double as
// "%g" in the "C" locale, bool as "true"/"false", C strings and std::string
// as they are, every other pointer as lower-case hexadecimal digits of the
// full pointer width with no prefix.
#ifndef BOOST_PRINT_SCALAR_HPP
#define BOOST_PRINT_SCALAR_HPP

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace boost {
namespace print {

// Lengths and counts are size_t: byte counts of GL buffers reach the
// formatter unchanged and must not wrap.
using length_t = std::size_t;

namespace detail {

// ---------------------------------------------------------------------------
// Digit counting by comparison with powers of ten (no division).

constexpr unsigned unsigned_length_uint8(std::uint8_t v)
{
    return v >= 100 ? 3 : v >= 10 ? 2 : 1;
}

constexpr unsigned unsigned_length_uint16(std::uint16_t v)
{
    if (v < 100)
        return v < 10 ? 1 : 2;
    if (v < 10000)
        return v < 1000 ? 3 : 4;
    return 5;
}

constexpr unsigned unsigned_length_uint32(std::uint32_t v)
{
    if (v < 100000) {
        if (v < 100)
            return v < 10 ? 1 : 2;
        if (v < 10000)
            return v < 1000 ? 3 : 4;
        return 5;
    }
    if (v < 10000000)
        return v < 1000000 ? 6 : 7;
    if (v < 1000000000)
        return v < 100000000 ? 8 : 9;
    return 10;
}

constexpr unsigned unsigned_length_uint64(std::uint64_t v)
{
    if (v <= 0xffffffffu)
        return unsigned_length_uint32(static_cast<std::uint32_t>(v));
    // From here on the value has at least 10 digits.
    std::uint64_t power = 10000000000ull;
    unsigned digits = 10;
    while (digits < 20 && v >= power) {
        ++digits;
        power *= 10;
    }
    return digits;
}

template <class T>
constexpr unsigned unsigned_length(T v)
{
    static_assert(std::is_unsigned_v<T>, "digit counters take unsigned values");
    if constexpr (sizeof(T) == 1)
        return unsigned_length_uint8(v);
    else if constexpr (sizeof(T) == 2)
        return unsigned_length_uint16(v);
    else if constexpr (sizeof(T) == 4)
        return unsigned_length_uint32(v);
    else
        return unsigned_length_uint64(v);
}

// The magnitude of a negative value is its negation in the unsigned type of
// the same width, so the most negative value of each width comes out right.
template <class U, class S>
constexpr U magnitude(S v)
{
    const U bits = static_cast<U>(v);
    return v < 0 ? static_cast<U>(U(0) - bits) : bits;
}

template <class U, class S>
constexpr unsigned signed_length(S v)
{
    return unsigned_length<U>(magnitude<U>(v)) + (v < 0 ? 1u : 0u);
}

// ---------------------------------------------------------------------------
// The output position of the print functions: the place of the next character
// in the output they sized from the measures. It stores a character only
// inside that size and counts on past it, so a writer that writes more than
// its measure said never writes past the output, and the print learns how
// many characters the writers wrote.
class bounded_position {
public:
    // What *position gives: a character assigned to it lands in the output,
    // or nowhere when the position is outside it.
    struct slot {
        char* place;
        slot& operator=(char c)
        {
            if (place)
                *place = c;
            return *this;
        }
    };

    bounded_position(char* first, std::size_t size) : first_(first), size_(size) {}

    slot operator*() const { return slot{index_ < size_ ? first_ + index_ : nullptr}; }
    bounded_position& operator++()
    {
        ++index_;
        return *this;
    }
    bounded_position& operator--()
    {
        --index_;   // below the first place it wraps, which is outside too
        return *this;
    }
    bounded_position operator+(std::size_t n) const
    {
        bounded_position moved(*this);
        moved.index_ += n;
        return moved;
    }

    // Stores the part of a block that fits and moves past all of it.
    void store(const char* text, std::size_t size)
    {
        if (index_ < size_ && size != 0)
            std::memcpy(first_ + index_, text, std::min(size, size_ - index_));
        index_ += size;
    }

    // The characters written so far, those that did not fit included.
    std::size_t written() const { return index_; }

private:
    char* first_;
    std::size_t size_;
    std::size_t index_ = 0;
};

// ---------------------------------------------------------------------------
// Writers of the primitives. "It" is the output position: a bounded_position
// in the print functions, or any iterator into a sized output (char*).

template <class It>
inline void write_block(It& it, const char* text, std::size_t size)
{
    if constexpr (std::is_same_v<It, bounded_position>)
        it.store(text, size);
    else
        it = std::copy(text, text + size, it);   // one memmove for char*
}

template <class Out, class In>
inline void write_iterator(Out& it, In first, In last)
{
    if constexpr (std::is_same_v<Out, bounded_position>) {
        for (; first != last; ++first, ++it)
            *it = *first;
    } else {
        it = std::copy(first, last, it);
    }
}

// The digits go in from the last to the first, so no buffer is needed.
template <class It, class T>
inline void write_unsigned(It& it, T value)
{
    const It end = it + unsigned_length(value);
    It digit = end;
    do {
        *--digit = static_cast<char>('0' + value % 10);
        value = static_cast<T>(value / 10);
    } while (value != 0);
    it = end;
}

template <class U, class It, class S>
inline void write_signed(It& it, S value)
{
    if (value < 0) {
        *it = '-';
        ++it;
    }
    write_unsigned(it, magnitude<U>(value));
}

template <class T>
using hex_bits_t = std::make_unsigned_t<T>;

// Writes exactly `digits` hexadecimal digits, most significant first, leading
// zeros kept, no prefix. Signed values are taken as their two's-complement
// bits; digits beyond the value's width are zeros.
template <class It, class T>
inline void write_hex(It& it, const T& value, unsigned digits, bool upper)
{
    static const char lower_digits[] = "0123456789abcdef";
    static const char upper_digits[] = "0123456789ABCDEF";
    const char* table = upper ? upper_digits : lower_digits;
    using U = hex_bits_t<T>;
    const U bits = static_cast<U>(value);
    for (unsigned i = 0; i < digits; ++i) {
        const unsigned shift = 4 * (digits - 1 - i);
        const unsigned nibble =
            shift < 8 * sizeof(U) ? static_cast<unsigned>((bits >> shift) & 15u) : 0u;
        *it = table[nibble];
        ++it;
    }
}

// Writes exactly `digits` octal digits, most significant first, leading zeros
// included; digits beyond the value's width are zeros.
template <class It, class T>
inline void write_octal(It& it, T value, unsigned digits)
{
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(value);
    for (unsigned i = 0; i < digits; ++i) {
        const unsigned shift = 3 * (digits - 1 - i);
        const unsigned digit =
            shift < 8 * sizeof(U) ? static_cast<unsigned>((bits >> shift) & 7u) : 0u;
        *it = static_cast<char>('0' + digit);
        ++it;
    }
}

// "%g" text of a double. std::to_chars with the general format and six
// significant digits is the "%g" conversion of the "C" locale, whatever
// locale the application has set (printf would write a comma in some).
// "%g" never needs more than 13 characters; the buffer leaves room.
constexpr std::size_t float_buffer_size = 32;

// Most numbers of GL calls (0, 1, 0.5, 0.75, 255, 640) have a short exact
// decimal form that "%g" writes in plain notation. For them the digits come
// from one integer n with value = n / 10^decimals, n below 10^6: "%g" keeps
// six significant digits, so it writes exactly those digits. Returns 0 for
// every other value, which then takes the general conversion.
inline unsigned format_plain_float(char* buffer, double value)
{
    static const double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    static const std::uint32_t integer_powers[] = {1,      10,      100,      1000,      10000,
                                                   100000, 1000000, 10000000, 100000000,
                                                   1000000000};
    const bool negative = std::signbit(value);
    const double magnitude = negative ? -value : value;
    char* p = buffer;
    if (negative)
        *p++ = '-';
    if (magnitude == 0) {
        *p++ = '0';
        return static_cast<unsigned>(p - buffer);
    }
    // Below 1e-4 and from 1e6 on "%g" switches to exponent notation; the
    // test is false for NaN too.
    if (!(magnitude >= 1e-4 && magnitude < 1e6))
        return 0;
    unsigned decimals = 0;
    double scaled = magnitude;
    while (scaled != std::floor(scaled)) {
        if (++decimals >= sizeof powers / sizeof powers[0])
            return 0;
        scaled = magnitude * powers[decimals];
        if (scaled >= 1e6)
            return 0;   // more than six significant digits: "%g" rounds
    }
    const std::uint32_t n = static_cast<std::uint32_t>(scaled);
    const std::uint32_t integer = n / integer_powers[decimals];
    std::uint32_t fraction = n % integer_powers[decimals];
    while (decimals > 0 && fraction % 10 == 0) {   // "%g" drops trailing zeros
        fraction /= 10;
        --decimals;
    }
    write_unsigned(p, integer);
    if (decimals > 0) {
        *p++ = '.';
        for (unsigned i = decimals; i-- > 0;) {
            p[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        p += decimals;
    }
    return static_cast<unsigned>(p - buffer);
}

inline unsigned format_float(char (&buffer)[float_buffer_size], double value)
{
    if (const unsigned size = format_plain_float(buffer, value))
        return size;
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + float_buffer_size, value, std::chars_format::general, 6);
    if (result.ec != std::errc())
        return 0;   // Cannot happen for "%g"; measure and writer would still agree.
    return static_cast<unsigned>(result.ptr - buffer);
}

inline length_t float_length(double value)
{
    char buffer[float_buffer_size];
    return format_float(buffer, value);
}

template <class It>
inline void write_float(It& it, double value)
{
    char buffer[float_buffer_size];
    write_block(it, buffer, format_float(buffer, value));
}

constexpr unsigned pointer_digits = 2 * sizeof(void*);

// Factories take GL counts of any integer type; a negative count is taken
// as 0 so that nothing is read for it.
template <class N>
constexpr std::size_t count_of(N n)
{
    static_assert(std::is_integral_v<N>, "counts are integers");
    if constexpr (std::is_signed_v<N>)
        return n < 0 ? 0 : static_cast<std::size_t>(n);
    else
        return static_cast<std::size_t>(n);
}

// A null text prints as this, and is never read.
constexpr const char null_text[] = "NULL";
constexpr length_t null_length = 4;

} // namespace detail

// ---------------------------------------------------------------------------
// The scalar kinds.

namespace extend {

inline length_t length(char) { return 1; }

template <class It>
inline void write(It& it, char c)
{
    *it = c;
    ++it;
}

inline length_t length(bool b) { return b ? 4 : 5; }

template <class It>
inline void write(It& it, bool b)
{
    if (b)
        detail::write_block(it, "true", 4);
    else
        detail::write_block(it, "false", 5);
}

// C strings, char* and character arrays (measured up to the first NUL).
// A null pointer prints "NULL" rather than being read.
inline length_t length(const char* s) { return s ? std::strlen(s) : detail::null_length; }

template <class It>
inline void write(It& it, const char* s)
{
    if (!s)
        detail::write_block(it, detail::null_text, detail::null_length);
    else
        detail::write_block(it, s, std::strlen(s));
}

// std::string: all its bytes, embedded NULs included.
inline length_t length(const std::string& s) { return s.size(); }

template <class It>
inline void write(It& it, const std::string& s)
{
    detail::write_block(it, s.data(), s.size());
}

inline length_t length(std::string_view s) { return s.size(); }

template <class It>
inline void write(It& it, std::string_view s)
{
    detail::write_block(it, s.data(), s.size());
}

// Unsigned integers.
inline length_t length(unsigned char v) { return detail::unsigned_length(v); }
inline length_t length(unsigned short v) { return detail::unsigned_length(v); }
inline length_t length(unsigned int v) { return detail::unsigned_length(v); }
inline length_t length(unsigned long v) { return detail::unsigned_length(v); }
inline length_t length(unsigned long long v) { return detail::unsigned_length(v); }

template <class It> inline void write(It& it, unsigned char v) { detail::write_unsigned(it, v); }
template <class It> inline void write(It& it, unsigned short v) { detail::write_unsigned(it, v); }
template <class It> inline void write(It& it, unsigned int v) { detail::write_unsigned(it, v); }
template <class It> inline void write(It& it, unsigned long v) { detail::write_unsigned(it, v); }
template <class It> inline void write(It& it, unsigned long long v) { detail::write_unsigned(it, v); }

// Signed integers.
inline length_t length(signed char v) { return detail::signed_length<unsigned char>(v); }
inline length_t length(short v) { return detail::signed_length<unsigned short>(v); }
inline length_t length(int v) { return detail::signed_length<unsigned int>(v); }
inline length_t length(long v) { return detail::signed_length<unsigned long>(v); }
inline length_t length(long long v) { return detail::signed_length<unsigned long long>(v); }

template <class It> inline void write(It& it, signed char v) { detail::write_signed<unsigned char>(it, v); }
template <class It> inline void write(It& it, short v) { detail::write_signed<unsigned short>(it, v); }
template <class It> inline void write(It& it, int v) { detail::write_signed<unsigned int>(it, v); }
template <class It> inline void write(It& it, long v) { detail::write_signed<unsigned long>(it, v); }
template <class It> inline void write(It& it, long long v) { detail::write_signed<unsigned long long>(it, v); }

// Floating point: "%g", a float taken as the double of the same value.
inline length_t length(double v) { return detail::float_length(v); }
inline length_t length(float v) { return detail::float_length(v); }

template <class It> inline void write(It& it, double v) { detail::write_float(it, v); }
template <class It> inline void write(It& it, float v) { detail::write_float(it, v); }

// Every other pointer prints its address, at the full pointer width.
inline length_t length(const void*) { return detail::pointer_digits; }
inline length_t length(std::nullptr_t) { return detail::pointer_digits; }

template <class It>
inline void write(It& it, const void* p)
{
    detail::write_hex(it, reinterpret_cast<std::uintptr_t>(p), detail::pointer_digits, false);
}

template <class It>
inline void write(It& it, std::nullptr_t)
{
    detail::write_hex(it, std::uintptr_t(0), detail::pointer_digits, false);
}

} // namespace extend
} // namespace print
} // namespace boost

#endif
