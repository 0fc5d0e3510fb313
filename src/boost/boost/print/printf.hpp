// boost::print::printf: a printf-style format with the formatter's own texts.
//
// It knows a fixed set of conversions and nothing else: no flags, widths,
// precisions or length modifiers beyond those below. Any other "%" sequence
// is copied as it stands and takes no argument, so "%5d" prints "%5d".
//
//   %%            "%"
//   %c            one character (the low 8 bits of an int)
//   %s            a C string (a null one prints "NULL")
//   %d %i %u      int, unsigned int in decimal
//   %ld %li       long in decimal
//   %td %ti %tu   ptrdiff_t and its unsigned type in decimal
//   %zd %zi %zu   the signed size type and size_t in decimal
//   %x %X         unsigned int as 8 hexadecimal digits, lower or upper case
//   %#x %#X       the same after "0x" or "0X"
//   %o %#o        unsigned int as 11 octal digits, the second after "0"
//   %e %E %f %F %g %G   a double, always as "%g" (C locale)
//   %p            "0x" and the pointer at full width
//
// Like every print it measures first, sizes the output once and writes; both
// passes take their arguments by the same decisions.
#ifndef BOOST_PRINT_PRINTF_HPP
#define BOOST_PRINT_PRINTF_HPP

#include <cstdarg>

#include "core.hpp"

namespace boost {
namespace print {
namespace detail {

// A va_list in a structure can be handed to helpers by reference and keeps
// its position, whatever type va_list has on the platform.
struct printf_args {
    va_list list;
};

struct printf_measure {
    length_t total = 0;
    void text(const char*, std::size_t size) { total += size; }
    template <class V>
    void value(const V& v) { total += extend::length(v); }
};

template <class It>
struct printf_writer {
    It& it;
    void text(const char* p, std::size_t size) { write_block(it, p, size); }
    template <class V>
    void value(const V& v) { extend::write(it, v); }
};

template <class Sink>
inline void printf_hex(Sink& sink, printf_args& args, const char* prefix, bool upper)
{
    const unsigned v = va_arg(args.list, unsigned);
    sink.text(prefix, std::strlen(prefix));
    sink.value(print::hex(v, upper));
}

template <class Sink>
inline void printf_octal(Sink& sink, printf_args& args, const char* prefix)
{
    const unsigned v = va_arg(args.list, unsigned);
    sink.text(prefix, std::strlen(prefix));
    sink.value(print::octal(v));
}

inline bool is_signed_decimal(char c) { return c == 'd' || c == 'i'; }

// Handles the conversion whose characters follow a "%". Returns how many of
// them it used, or 0 when they are no conversion (then no argument is taken).
// A second character is read only when the first one matched.
template <class Sink>
inline unsigned printf_conversion(Sink& sink, const char* c, printf_args& args)
{
    using signed_size = std::make_signed_t<std::size_t>;
    using unsigned_difference = std::make_unsigned_t<std::ptrdiff_t>;
    switch (c[0]) {
    case '%':
        sink.text("%", 1);
        return 1;
    case 'c':
        sink.value(static_cast<char>(va_arg(args.list, int)));
        return 1;
    case 's':
        sink.value(va_arg(args.list, const char*));
        return 1;
    case 'd':
    case 'i':
        sink.value(va_arg(args.list, int));
        return 1;
    case 'u':
        sink.value(va_arg(args.list, unsigned));
        return 1;
    case 'l':
        if (!is_signed_decimal(c[1]))
            return 0;
        sink.value(va_arg(args.list, long));
        return 2;
    case 'x':
        printf_hex(sink, args, "", false);
        return 1;
    case 'X':
        printf_hex(sink, args, "", true);
        return 1;
    case '#':
        if (c[1] == 'x')
            printf_hex(sink, args, "0x", false);
        else if (c[1] == 'X')
            printf_hex(sink, args, "0X", true);
        else if (c[1] == 'o')
            printf_octal(sink, args, "0");
        else
            return 0;
        return 2;
    case 'o':
        printf_octal(sink, args, "");
        return 1;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
        sink.value(va_arg(args.list, double));
        return 1;
    case 'p':
        sink.text("0x", 2);
        sink.value(va_arg(args.list, const void*));
        return 1;
    case 't':
        if (is_signed_decimal(c[1]))
            sink.value(va_arg(args.list, std::ptrdiff_t));
        else if (c[1] == 'u')
            sink.value(va_arg(args.list, unsigned_difference));
        else
            return 0;
        return 2;
    case 'z':
        if (is_signed_decimal(c[1]))
            sink.value(va_arg(args.list, signed_size));
        else if (c[1] == 'u')
            sink.value(va_arg(args.list, std::size_t));
        else
            return 0;
        return 2;
    default:
        return 0;
    }
}

template <class Sink>
inline void printf_walk(Sink& sink, const char* format, va_list list)
{
    printf_args args;
    va_copy(args.list, list);
    const char* f = format;
    while (*f) {
        if (*f != '%') {
            const char* run = f;
            while (*f && *f != '%')
                ++f;
            sink.text(run, static_cast<std::size_t>(f - run));
            continue;
        }
        const unsigned used = printf_conversion(sink, f + 1, args);
        if (used == 0) {
            sink.text(f, 1);   // not a conversion: the "%" is plain text
            ++f;
        } else {
            f += 1 + used;
        }
    }
    va_end(args.list);
}

} // namespace detail

// Formats into out, replacing what it held; returns the length of out.
// A null format leaves out empty.
template <class Out>
inline length_t vprintf(Out& out, const char* format, va_list args)
{
    out.clear();
    if (!format)
        return 0;
    detail::printf_measure measure;
    detail::printf_walk(measure, format, args);
    out.resize(measure.total, ' ');
    detail::bounded_position position(out.data(), measure.total);
    detail::printf_writer<detail::bounded_position> writer{position};
    detail::printf_walk(writer, format, args);
    // Both walks take the same decisions: a mismatch is a defect here.
    detail::end_check(out, measure.total, position.written());
    return out.size();
}

template <class Out>
inline length_t printf(Out& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const length_t size = vprintf(out, format, args);
    va_end(args);
    return size;
}

} // namespace print
} // namespace boost

#endif
