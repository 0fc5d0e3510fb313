// boost::print: the system's own two-pass text formatter.
//
//   std::string line = boost::print::print_string("glBindTexture(", name, ", ", id, ")");
//
// A print measures every argument, sizes the output once, writes every
// argument straight into it and checks that the writers ended exactly at
// its end: one allocation, no temporary strings, no format parsing. In
// every build the writers store nothing past the measured size; a print
// whose writers wrote another number of characters (a defect of a kind,
// never of its input) keeps what fits, cut where the writing ended, and
// calls the mismatch handler, which the program using the formatter sets.
//
// Adding a kind of value: give it a measure and a writer,
//
//   length_t length(const Kind&);                 // exact number of characters
//   template <class It> void write(It&, const Kind&);  // writes exactly those
//
// either in the kind's own namespace (found by argument-dependent lookup,
// wherever it is declared) or in boost::print::extend before this header is
// included. The print functions then take the kind with no further change.
#ifndef BOOST_PRINT_CORE_HPP
#define BOOST_PRINT_CORE_HPP

#include <atomic>

#include "scalar.hpp"
#include "wrappers.hpp"

namespace boost {
namespace print {
namespace extend {

// The sum of the arguments' lengths and their writes, in argument order.
// These are the only places that call length() and write() unqualified for
// an argument list, so every kind is looked up the same way in both passes.
template <class... A>
inline length_t length_all(const A&... a)
{
    return (length_t(0) + ... + length(a));
}

template <class It, class... A>
inline void write_all(It& it, const A&... a)
{
    (write(it, a), ...);
}

// The list forms of length and write take two or more arguments so that they
// never compete with a single kind's own overload.
template <class A, class B, class... R>
inline length_t length(const A& a, const B& b, const R&... rest)
{
    return length_all(a, b, rest...);
}

template <class It, class A, class B, class... R>
inline void write(It& it, const A& a, const B& b, const R&... rest)
{
    write_all(it, a, b, rest...);
}

} // namespace extend

// Called when the writers of a print wrote `written` characters where the
// measures said `measured`, after the text was cut; it must not throw. None
// at start: the cut text alone shows the defect.
using mismatch_handler = void (*)(length_t measured, length_t written);

inline std::atomic<mismatch_handler>& mismatch_handler_slot()
{
    static std::atomic<mismatch_handler> handler{nullptr};
    return handler;
}

inline void set_mismatch_handler(mismatch_handler handler)
{
    mismatch_handler_slot().store(handler, std::memory_order_relaxed);
}

namespace detail {

// The end check of every print: the output keeps the characters written
// within its measured size (fewer ones cut the blanks after them), and a
// mismatch goes to the handler.
template <class Out>
inline void end_check(Out& output, length_t measured, length_t written)
{
    if (written == measured)
        return;
    if (written < measured)
        output.resize(written);
    if (const mismatch_handler handler = mismatch_handler_slot().load(std::memory_order_relaxed))
        handler(measured, written);
}

} // namespace detail

// Formats the arguments into output, replacing what it held, and returns the
// length of output. output must not be one of the arguments.
template <class... A>
inline length_t print(std::string& output, const A&... a)
{
    const length_t size = extend::length_all(a...);
    output.clear();
    output.resize(size, ' ');
    detail::bounded_position position(output.data(), size);
    extend::write_all(position, a...);
    detail::end_check(output, size, position.written());
    return output.size();
}

template <class T, class... A>
inline T print_cast(const A&... a)
{
    T result;
    print(result, a...);
    return result;
}

template <class... A>
inline std::string print_string(const A&... a)
{
    return print_cast<std::string>(a...);
}

} // namespace print
} // namespace boost

#endif
