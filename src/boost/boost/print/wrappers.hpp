// Argument wrappers of boost::print: values that print in a particular form.
//
// Each wrapper is a small descriptor in boost::print::detail, built by a
// factory of the same name in boost::print inside the argument list of a
// print call, and measured and written like any scalar. Descriptors refer to
// the caller's data instead of copying it (hex, octal, quote, optional and
// iterator even hold references to the caller's variables), so a descriptor
// must be used in the statement that makes it.
//
//   array(p, n)          "[ 1, -2, 3 ]", "[  ]" when empty, "NULL" for null p
//   array(p, n, q)       the same with q around every element
//   iterator(first, last) a range printed like an array
//   raw(p, n)            "[ 01020304 05 ]": bytes in groups of four
//   quote(s, c)          c, s, c; "NULL" for a null s
//   optional(v, show)    v by its kind when show is set, else nothing
//   hex(v, upper)        2 digits per byte of v, leading zeros, no prefix
//   octal(v)             octal digits of v's full width, leading zeros
//   pad(n)               n blanks
//   trim(s, sep, n, prefix, suffix)  at most n lines of s, each after prefix
//
// Counts that arrive negative are taken as 0; null pointers are never read.
#ifndef BOOST_PRINT_WRAPPERS_HPP
#define BOOST_PRINT_WRAPPERS_HPP

#include "scalar.hpp"

namespace boost {
namespace print {
namespace detail {

// Decorations of arrays, ranges and raw bytes.
constexpr const char list_quote[] = "";
constexpr const char list_open[] = "[ ";
constexpr const char list_close[] = " ]";
constexpr const char list_delim[] = ", ";
constexpr const char raw_delim[] = " ";

// Decoration texts may be null; they then print as nothing.
inline length_t text_length(const char* s) { return s ? std::strlen(s) : 0; }

template <class It>
inline void write_text(It& it, const char* s)
{
    if (s)
        write_block(it, s, std::strlen(s));
}

template <class T>
struct hex {
    const T& value;
    bool upper;
    hex(const T& v, bool u) : value(v), upper(u) {}
};

template <class T>
struct octal {
    const T& value;
    explicit octal(const T& v) : value(v) {}
};

template <class C>
struct pad {
    std::size_t count;
    C character;
    pad(std::size_t n, C c) : count(n), character(c) {}
};

template <class S, class C>
struct quote {
    const S& text;
    C mark;
    quote(const S& s, C c) : text(s), mark(c) {}
};

template <class S, class C>
struct trim {
    S text;
    C separator;
    std::size_t limit;   // the number of separators at which the text is cut
    S prefix;
    S suffix;
    trim(S t, C sep, std::size_t n, S p, S s)
        : text(t), separator(sep), limit(n), prefix(p), suffix(s) {}
};

template <class T, class S = const char* const>
struct array {
    const T* data;
    std::size_t count;
    S quote;
    S open;
    S close;
    S delim;
    array(const T* p, std::size_t n, S q, S o, S c, S d)
        : data(p), count(n), quote(q), open(o), close(c), delim(d) {}
};

template <class It, class S = const char* const>
struct iterator {
    const It& first;
    const It& last;
    S quote;
    S open;
    S close;
    S delim;
    iterator(const It& f, const It& l, S q, S o, S c, S d)
        : first(f), last(l), quote(q), open(o), close(c), delim(d) {}
};

template <class S = const char* const>
struct raw {
    const void* data;
    std::size_t count;
    S quote;
    S open;
    S close;
    S delim;
    raw(const void* p, std::size_t n, S q, S o, S c, S d)
        : data(p), count(n), quote(q), open(o), close(c), delim(d) {}
};

template <class T>
struct optional {
    const T& value;
    bool show;
    optional(const T& v, bool s) : value(v), show(s) {}
};

template <class T>
constexpr bool is_hex_value_v =
    (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

} // namespace detail

// ---------------------------------------------------------------------------
// Factories.

template <class T>
inline detail::hex<T> hex(const T& value, bool upper = false)
{
    static_assert(detail::is_hex_value_v<T>, "hex takes integers");
    return detail::hex<T>(value, upper);
}

template <class T>
inline detail::octal<T> octal(const T& value)
{
    static_assert(detail::is_hex_value_v<T>, "octal takes integers");
    return detail::octal<T>(value);
}

template <class N>
inline detail::pad<char> pad(N count)
{
    return detail::pad<char>(detail::count_of(count), ' ');
}

inline detail::quote<const char*, char> quote(const char* const& text, char mark = '"')
{
    return detail::quote<const char*, char>(text, mark);
}

inline detail::quote<char*, char> quote(char* const& text, char mark = '"')
{
    return detail::quote<char*, char>(text, mark);
}

template <class N>
inline detail::trim<const char*, char> trim(const char* const& text, char separator, N lines,
                                            const char* const& prefix, const char* const& suffix)
{
    return detail::trim<const char*, char>(text, separator, detail::count_of(lines), prefix,
                                           suffix);
}

template <class T, class N>
inline detail::array<T> array(const T* data, N count)
{
    return detail::array<T>(data, detail::count_of(count), detail::list_quote, detail::list_open,
                            detail::list_close, detail::list_delim);
}

template <class T, class N>
inline detail::array<T> array(const T* data, N count, const char* mark)
{
    return detail::array<T>(data, detail::count_of(count), mark, detail::list_open,
                            detail::list_close, detail::list_delim);
}

template <class It>
inline detail::iterator<It> iterator(const It& first, const It& last)
{
    return detail::iterator<It>(first, last, detail::list_quote, detail::list_open,
                                detail::list_close, detail::list_delim);
}

template <class N>
inline detail::raw<> raw(const void* data, N bytes)
{
    return detail::raw<>(data, detail::count_of(bytes), detail::list_quote, detail::list_open,
                         detail::list_close, detail::raw_delim);
}

template <class T>
inline detail::optional<T> optional(const T& value, bool show)
{
    return detail::optional<T>(value, show);
}

// ---------------------------------------------------------------------------
// Measures and writers.

namespace extend {

// The number of octal digits that hold every value of that many bytes.
constexpr unsigned octalDigits(unsigned bytes) { return (8 * bytes + 2) / 3; }

template <class T>
inline length_t length(const detail::hex<T>&)
{
    return 2 * sizeof(T);
}

template <class It, class T>
inline void write(It& it, const detail::hex<T>& h)
{
    detail::write_hex(it, h.value, 2 * sizeof(T), h.upper);
}

template <class T>
inline length_t length(const detail::octal<T>&)
{
    return octalDigits(sizeof(T));
}

template <class It, class T>
inline void write(It& it, const detail::octal<T>& o)
{
    detail::write_octal(it, o.value, octalDigits(sizeof(T)));
}

template <class C>
inline length_t length(const detail::pad<C>& p)
{
    return p.count;
}

template <class It, class C>
inline void write(It& it, const detail::pad<C>& p)
{
    for (std::size_t i = 0; i < p.count; ++i) {
        *it = p.character;
        ++it;
    }
}

template <class S, class C>
inline length_t length(const detail::quote<S, C>& q)
{
    return q.text ? std::strlen(q.text) + 2 : detail::null_length;
}

template <class It, class S, class C>
inline void write(It& it, const detail::quote<S, C>& q)
{
    if (!q.text) {
        detail::write_block(it, detail::null_text, detail::null_length);
        return;
    }
    *it = q.mark;
    ++it;
    detail::write_block(it, q.text, std::strlen(q.text));
    *it = q.mark;
    ++it;
}

// A trim writes the text line by line, the prefix before every line, and
// stops at its limit-th separator, writing the suffix there instead.
template <class S, class C>
inline length_t length(const detail::trim<S, C>& t)
{
    if (t.limit == 0 || !t.text)
        return 0;
    const length_t prefix = detail::text_length(t.prefix);
    length_t total = prefix;
    std::size_t lines = t.limit;
    for (const char* c = t.text; *c; ++c) {
        if (*c == t.separator) {
            if (--lines == 0)
                return total + detail::text_length(t.suffix);
            total += prefix;
        }
        ++total;
    }
    return total;
}

template <class It, class S, class C>
inline void write(It& it, const detail::trim<S, C>& t)
{
    if (t.limit == 0 || !t.text)
        return;
    detail::write_text(it, t.prefix);
    std::size_t lines = t.limit;
    for (const char* c = t.text; *c; ++c) {
        if (*c == t.separator) {
            if (--lines == 0) {
                detail::write_text(it, t.suffix);
                return;
            }
            *it = *c;
            ++it;
            detail::write_text(it, t.prefix);
        } else {
            *it = *c;
            ++it;
        }
    }
}

// Arrays and ranges: open, the elements each between quotes with the
// delimiter between neighbours, close. Elements print by their own kinds.
template <class T, class S>
inline length_t length(const detail::array<T, S>& a)
{
    if (!a.data)
        return detail::null_length;
    length_t total = detail::text_length(a.open) + detail::text_length(a.close);
    if (a.count == 0)
        return total;
    total += 2 * a.count * detail::text_length(a.quote) +
             (a.count - 1) * detail::text_length(a.delim);
    for (std::size_t i = 0; i < a.count; ++i)
        total += length(a.data[i]);
    return total;
}

template <class It, class T, class S>
inline void write(It& it, const detail::array<T, S>& a)
{
    if (!a.data) {
        detail::write_block(it, detail::null_text, detail::null_length);
        return;
    }
    detail::write_text(it, a.open);
    for (std::size_t i = 0; i < a.count; ++i) {
        if (i != 0)
            detail::write_text(it, a.delim);
        detail::write_text(it, a.quote);
        write(it, a.data[i]);
        detail::write_text(it, a.quote);
    }
    detail::write_text(it, a.close);
}

template <class I, class S>
inline length_t length(const detail::iterator<I, S>& r)
{
    length_t total = detail::text_length(r.open) + detail::text_length(r.close);
    const length_t quote = detail::text_length(r.quote);
    const length_t delim = detail::text_length(r.delim);
    bool first = true;
    for (I i = r.first; i != r.last; ++i) {
        total += length(*i) + 2 * quote + (first ? 0 : delim);
        first = false;
    }
    return total;
}

template <class It, class I, class S>
inline void write(It& it, const detail::iterator<I, S>& r)
{
    detail::write_text(it, r.open);
    bool first = true;
    for (I i = r.first; i != r.last; ++i) {
        if (!first)
            detail::write_text(it, r.delim);
        first = false;
        detail::write_text(it, r.quote);
        write(it, *i);
        detail::write_text(it, r.quote);
    }
    detail::write_text(it, r.close);
}

// Raw bytes: two lower-case hexadecimal digits a byte, in groups of four.
template <class S>
inline length_t length(const detail::raw<S>& r)
{
    if (!r.data)
        return detail::null_length;
    const std::size_t groups = (r.count + 3) / 4;
    length_t total = detail::text_length(r.open) + detail::text_length(r.close) +
                     2 * groups * detail::text_length(r.quote) + 2 * r.count;
    if (groups > 1)
        total += (groups - 1) * detail::text_length(r.delim);
    return total;
}

template <class It, class S>
inline void write(It& it, const detail::raw<S>& r)
{
    if (!r.data) {
        detail::write_block(it, detail::null_text, detail::null_length);
        return;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(r.data);
    detail::write_text(it, r.open);
    for (std::size_t group = 0; group < r.count; group += 4) {
        if (group != 0)
            detail::write_text(it, r.delim);
        detail::write_text(it, r.quote);
        const std::size_t end = group + 4 < r.count ? group + 4 : r.count;
        for (std::size_t i = group; i < end; ++i)
            detail::write_hex(it, bytes[i], 2, false);
        detail::write_text(it, r.quote);
    }
    detail::write_text(it, r.close);
}

// An optional pointer prints its address, never what it points to (a char*
// included); any other value prints by its own kind.
template <class T>
inline length_t length(const detail::optional<T>& o)
{
    if (!o.show)
        return 0;
    if constexpr (std::is_pointer_v<T>)
        return length(static_cast<const void*>(o.value));
    else
        return length(o.value);
}

template <class It, class T>
inline void write(It& it, const detail::optional<T>& o)
{
    if (!o.show)
        return;
    if constexpr (std::is_pointer_v<T>)
        write(it, static_cast<const void*>(o.value));
    else
        write(it, o.value);
}

} // namespace extend
} // namespace print
} // namespace boost

#endif
