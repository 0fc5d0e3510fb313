// boost::print::json::output: a streaming writer of JSON objects and members.
//
// One call per item, one piece per call in the underlying string list, and a
// fixed layout: every item on a line of its own, indented by one blank per
// open object; a closing brace on its own line at the indentation of the
// line that opened its object; no newline after the last brace.
//
//   json::output<std::string> doc;
//   doc.object();  doc.object("config");  doc.member("limit", 3);
//   doc.end();  doc.end();
//   doc.str()  ==  "{\n \"config\" : {\n  \"limit\" : 3\n }\n}"
//
// Names and string values are escaped as JSON requires (quote, backslash,
// control characters), so any valid UTF-8 message survives a round trip
// through a reader that unescapes; text that needs no escaping is written
// unchanged. A byte that is no part of valid UTF-8 is written as U+FFFD, so
// the document is always valid JSON.
#ifndef BOOST_PRINT_JSON_HPP
#define BOOST_PRINT_JSON_HPP

#include <cmath>

#include "core.hpp"
#include "string_list.hpp"

namespace boost {
namespace print {
namespace json {

// The length of the valid UTF-8 sequence that begins at `data` (of `size`
// bytes), or 0 when none does there: a stray continuation byte, an overlong
// form, a surrogate, a code point above U+10FFFF, or a sequence cut short.
inline std::size_t utf8_sequence(const char* data, std::size_t size)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    if (size == 0)
        return 0;
    if (p[0] < 0x80)
        return 1;
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF;   // the range of the second byte
    if (p[0] >= 0xC2 && p[0] <= 0xDF) {
        n = 2;
    } else if (p[0] >= 0xE0 && p[0] <= 0xEF) {
        n = 3;
        if (p[0] == 0xE0) low = 0xA0;
        if (p[0] == 0xED) high = 0x9F;
    } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
        n = 4;
        if (p[0] == 0xF0) low = 0x90;
        if (p[0] == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (size < n || p[1] < low || p[1] > high)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return n;
}

// Whether the whole text is valid UTF-8.
inline bool valid_utf8(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size;) {
        const std::size_t n = utf8_sequence(data + i, size - i);
        if (!n)
            return false;
        i += n;
    }
    return true;
}

namespace detail {

// Text between JSON quotes. These kinds are declared after the print core,
// so their measure and writer live here, found by argument-dependent lookup.
struct escaped {
    const char* data;
    std::size_t size;
};

inline escaped escape(const char* text)
{
    return escaped{text ? text : "", text ? std::strlen(text) : 0};
}

inline escaped escape(const std::string& text) { return escaped{text.data(), text.size()}; }

inline bool has_short_escape(unsigned char c)
{
    return c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' ||
           c == '\t';
}

inline char short_escape(unsigned char c)
{
    switch (c) {
    case '\b': return 'b';
    case '\f': return 'f';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    default: return static_cast<char>(c);   // the quote and the backslash
    }
}

inline length_t escaped_length(unsigned char c)
{
    if (has_short_escape(c))
        return 2;
    return c < 0x20 ? 6 : 1;   // other control characters as \u00XX
}

// U+FFFD, what a byte that is no part of valid UTF-8 is written as.
constexpr char replacement[] = "\xEF\xBF\xBD";
constexpr length_t replacement_length = 3;

inline length_t length(const escaped& e)
{
    length_t total = 0;
    for (std::size_t i = 0; i < e.size;) {
        const unsigned char c = static_cast<unsigned char>(e.data[i]);
        if (c < 0x80) {
            total += escaped_length(c);
            ++i;
        } else if (const std::size_t n = utf8_sequence(e.data + i, e.size - i)) {
            total += n;
            i += n;
        } else {
            total += replacement_length;
            ++i;
        }
    }
    return total;
}

template <class It>
inline void write(It& it, const escaped& e)
{
    for (std::size_t i = 0; i < e.size;) {
        const unsigned char c = static_cast<unsigned char>(e.data[i]);
        if (c >= 0x80) {
            const std::size_t n = utf8_sequence(e.data + i, e.size - i);
            if (n)
                print::detail::write_block(it, e.data + i, n);
            else
                print::detail::write_block(it, replacement, replacement_length);
            i += n ? n : 1;
            continue;
        }
        ++i;
        if (has_short_escape(c)) {
            *it = '\\';
            ++it;
            *it = short_escape(c);
            ++it;
        } else if (c < 0x20) {
            print::detail::write_block(it, "\\u00", 4);
            print::detail::write_hex(it, c, 2, false);
        } else {
            *it = static_cast<char>(c);
            ++it;
        }
    }
}

// A floating-point value as "%g"; JSON has no infinities or NaN, so those
// are written as null.
struct number {
    double value;
};

inline length_t length(const number& n)
{
    return std::isfinite(n.value) ? print::detail::float_length(n.value) : 4;
}

template <class It>
inline void write(It& it, const number& n)
{
    if (std::isfinite(n.value))
        print::detail::write_float(it, n.value);
    else
        print::detail::write_block(it, "null", 4);
}

template <class T>
inline auto value_text(const T& value)
{
    if constexpr (std::is_floating_point_v<T>)
        return number{static_cast<double>(value)};
    else
        return value;
}

} // namespace detail

template <class S>
struct output : string_list<S> {
    static_assert(std::is_same_v<S, std::string>, "the JSON writer writes std::string");

    bool first = true;
    int depth = 0;   // the number of open objects, never negative

    // Opens the document's object: no line break or comma before it.
    void object()
    {
        append(pad(depth), "{");
        first = true;
        ++depth;
    }

    void object(const char* name)
    {
        append(separator(), pad(depth), "\"", detail::escape(name), "\" : {");
        first = true;
        ++depth;
    }

    void member(const char* name, const S& value)
    {
        append(separator(), pad(depth), "\"", detail::escape(name), "\" : \"",
               detail::escape(value), "\"");
        first = false;
    }

    // A null value is written as the empty string.
    void member(const char* name, const char* value)
    {
        append(separator(), pad(depth), "\"", detail::escape(name), "\" : \"",
               detail::escape(value), "\"");
        first = false;
    }

    // bool as true/false; integers in decimal (unsigned char and signed char
    // as numbers); float and double as "%g".
    template <class T>
    std::enable_if_t<std::is_arithmetic_v<T>> member(const char* name, const T& value)
    {
        static_assert(!std::is_same_v<T, char>, "a char member is no JSON value");
        append(separator(), pad(depth), "\"", detail::escape(name), "\" : ",
               detail::value_text(value));
        first = false;
    }

    // Closes the innermost open object; with none open it does nothing.
    void end()
    {
        if (depth <= 0)
            return;
        append("\n", pad(depth - 1), "}");
        --depth;
        first = false;
    }

private:
    const char* separator() const { return first ? "\n" : ",\n"; }

    template <class... A>
    void append(const A&... a)
    {
        S piece;
        print::print(piece, a...);
        this->push_back_swap(piece);
    }
};

} // namespace json
} // namespace print
} // namespace boost

#endif
