#pragma once
// Strings that a GL call gives with a length (labels, markers, debug
// messages, named strings, shader sources), as the application and driver
// lines show them: between double quotes and read within that length, never
// up to a NUL that may not be there. Each family's own rule says what a
// length of 0 or below means.
#include <cstddef>
#include <cstring>

#include "boost/print/core.hpp"
#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace CallText {

// What a length that is not a plain count means.
enum class Terminated {
  ifNegative,  // KHR_debug, ARB_debug_output, named strings, shader sources
  ifZero,      // EXT_debug_marker, EXT_debug_label, GREMEDY_string_marker; negative reads nothing
  never,       // the length counts the characters; negative reads nothing
};

// One string, or NULL for a null pointer.
struct Counted {
  const char* text;
  std::size_t size;
};

inline Counted counted(const void* text, long long length, Terminated rule) {
  const char* chars = static_cast<const char*>(text);
  if (!chars) return Counted{nullptr, 0};
  const bool toTheNul =
      (rule == Terminated::ifNegative && length < 0) || (rule == Terminated::ifZero && length == 0);
  if (toTheNul) return Counted{chars, std::strlen(chars)};
  return Counted{chars, length > 0 ? static_cast<std::size_t>(length) : 0};
}

inline boost::print::length_t length(const Counted& c) { return c.text ? c.size + 2 : 4; }

template <class It>
void write(It& it, const Counted& c) {
  if (!c.text) {
    boost::print::detail::write_block(it, "NULL", 4);
    return;
  }
  *it = '"';
  ++it;
  boost::print::detail::write_block(it, c.text, c.size);
  *it = '"';
  ++it;
}

// An array of `count` such strings, each with its element of `lengths` (a
// null `lengths`: every string NUL-terminated): "[ "a", "b" ]"; a null
// element prints NULL, a null array NULL, a negative count reads nothing.
struct CountedList {
  const GLchar* const* strings;
  std::size_t count;
  const GLint* lengths;
};

inline CountedList countedList(const GLchar* const* strings, long long count, const GLint* lengths) {
  return CountedList{strings, count > 0 ? static_cast<std::size_t>(count) : 0, lengths};
}

inline Counted element(const CountedList& l, std::size_t i) {
  return counted(l.strings[i], l.lengths ? l.lengths[i] : -1, Terminated::ifNegative);
}

inline boost::print::length_t length(const CountedList& l) {
  if (!l.strings) return 4;
  if (l.count == 0) return 4;  // "[  ]"
  boost::print::length_t total = 4 + 2 * (l.count - 1);
  for (std::size_t i = 0; i < l.count; ++i) total += length(element(l, i));
  return total;
}

template <class It>
void write(It& it, const CountedList& l) {
  if (!l.strings) {
    boost::print::detail::write_block(it, "NULL", 4);
    return;
  }
  boost::print::detail::write_block(it, "[ ", 2);
  for (std::size_t i = 0; i < l.count; ++i) {
    if (i) boost::print::detail::write_block(it, ", ", 2);
    write(it, element(l, i));
  }
  boost::print::detail::write_block(it, " ]", 2);
}

}  // namespace CallText
}  // namespace Zorvel
