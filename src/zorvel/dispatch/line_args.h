#pragma once
// Argument forms of the call lines that read no more than the call gives:
// strings given with a length, lists of strings, and raw bytes under the
// byte limit. The application-call lines of the entry points and the
// driver-call lines of the logging layer both print through them.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "boost/print/core.hpp"
#include "log/logging.h"

namespace Zorvel {
namespace LineArg {

// A string between double quotes, `size` characters of it; NULL for a null
// pointer. The size is found before the text is printed, never past the
// bound the call gives.
struct Text {
  const char* text;
  std::size_t size;
};

inline std::size_t boundedLength(const char* text, long long bound) {
  if (!text || bound <= 0) return 0;
  return strnlen(text, static_cast<std::size_t>(bound));
}

template <class C>
inline const char* asChars(const C* text) {
  return reinterpret_cast<const char*>(text);
}

// A string that comes with its length: at most that many characters, fewer
// when a NUL comes first; a negative length means NUL-terminated.
template <class C, class N>
inline Text text(const C* text, N length) {
  const char* s = asChars(text);
  if (!s) return Text{nullptr, 0};
  return Text{s, length < 0 ? std::strlen(s) : boundedLength(s, length)};
}

// The same, where a length of 0 means NUL-terminated as well.
template <class C, class N>
inline Text marker(const C* text, N length) {
  const char* s = asChars(text);
  if (!s) return Text{nullptr, 0};
  return Text{s, length <= 0 ? std::strlen(s) : boundedLength(s, length)};
}

// A string of which the call gives `length` characters and no terminating
// NUL: a length of 0 or less reads nothing.
template <class C, class N>
inline Text chars(const C* text, N length) {
  const char* s = asChars(text);
  return Text{s, boundedLength(s, length)};
}

inline boost::print::length_t length(const Text& t) { return t.text ? t.size + 2 : 4; }

template <class It>
void write(It& it, const Text& t) {
  if (!t.text) {
    boost::print::detail::write_block(it, "NULL", 4);
    return;
  }
  *it = '"';
  ++it;
  boost::print::detail::write_block(it, t.text, t.size);
  *it = '"';
  ++it;
}

// `count` strings, each NUL-terminated or, where the length array is not
// null and holds a length of 0 or more, within that length; quoted or not.
// "[ s, s ]"; NULL for a null list or a null element.
struct Strings {
  const char* const* list;
  std::size_t count;
  const int* lengths;
  bool quoted;

  Text element(std::size_t i) const {
    const int length = lengths ? lengths[i] : -1;
    return text(list[i], length);
  }
};

template <class S, class N, class L>
inline Strings strings(S list, N count, const L* lengths, bool quoted) {
  static_assert(sizeof(L) == sizeof(int), "string lengths are GLint");
  return Strings{reinterpret_cast<const char* const*>(list), boost::print::detail::count_of(count),
                 reinterpret_cast<const int*>(lengths), quoted};
}

template <class S, class N>
inline Strings strings(S list, N count, std::nullptr_t, bool quoted) {
  return Strings{reinterpret_cast<const char* const*>(list), boost::print::detail::count_of(count), nullptr, quoted};
}

inline boost::print::length_t length(const Strings& s) {
  if (!s.list) return 4;
  boost::print::length_t total = 4;  // "[ " and " ]"
  for (std::size_t i = 0; i < s.count; ++i) {
    const Text t = s.element(i);
    total += (i ? 2 : 0) + (t.text ? t.size + (s.quoted ? 2 : 0) : 4);
  }
  return total;
}

template <class It>
void write(It& it, const Strings& s) {
  if (!s.list) {
    boost::print::detail::write_block(it, "NULL", 4);
    return;
  }
  boost::print::detail::write_block(it, "[ ", 2);
  for (std::size_t i = 0; i < s.count; ++i) {
    if (i) boost::print::detail::write_block(it, ", ", 2);
    const Text t = s.element(i);
    if (s.quoted || !t.text)
      write(it, t);
    else
      boost::print::detail::write_block(it, t.text, t.size);
  }
  boost::print::detail::write_block(it, " ]", 2);
}

// Raw bytes of an upload, as many as the byte limit lets through; a null
// pointer shows NULL.
template <class N>
inline auto raw(const void* data, N size) {
  const long long count = data && size > 0 ? static_cast<long long>(size) : 0;
  return boost::print::raw(data, Logging::rawLimit(count));
}

// The same, where a null pointer shows as no bytes, "[  ]".
template <class N>
inline auto rawOrEmpty(const void* data, N size) {
  static const unsigned char none = 0;
  return data ? raw(data, size) : boost::print::raw(&none, 0);
}

// The bytes of a buffer's sub-range that GL reads from the application's
// memory: `size`, where the buffer bound to `target` holds the range; none
// for a negative offset or size, no buffer bound, a target the driver lacks
// or a range past the buffer's end, which GL refuses before it reads a
// byte. The lines of glBufferSubData, the application's written before
// any layer judges the call, show no more than that. The driver table is
// asked directly, with queries that cannot fail: no line is written and no
// error raised or taken. The driver's binding at the moment of asking
// holds; with the driver layer off or no context, nothing is read.
long long bufferRangeRead(unsigned target, long long offset, long long size);

// The bytes of glBufferData's data that GL reads: `size`, where the target
// and usage are GL's and a buffer is bound to the target; none else, asked
// as bufferRangeRead asks.
long long bufferDataRead(unsigned target, long long size, unsigned usage);

}  // namespace LineArg
}  // namespace Zorvel
