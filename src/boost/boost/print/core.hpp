// boost::print: the system's own two-pass text formatter.
//
//   std::string line = boost::print::print_string("glBindTexture(", name, ", ", id, ")");
//
// A print measures every argument, sizes the output once, writes every
// argument straight into it and checks that the writers ended exactly at
// its end: one allocation, no temporary strings, no format parsing.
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

#include <cassert>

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

// Formats the arguments into output, replacing what it held, and returns the
// length. output must not be one of the arguments.
template <class... A>
inline length_t print(std::string& output, const A&... a)
{
    const length_t size = extend::length_all(a...);
    output.clear();
    output.resize(size, ' ');
    std::string::iterator i = output.begin();
    extend::write_all(i, a...);
    // A measure and its writer disagree: a defect of that kind, never input.
    assert(i == output.end());
    return size;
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
