#pragma once
// What the records share for re-issuing and printing themselves: the enable
// calls through a table, the enable lines of their texts, and the piece of
// text of one GL call. Private to the record code.
#include <string>

#include "boost/print/core.hpp"
#include "boost/print/string_list.hpp"
#include "core/dispatcher.h"
#include "info/token.h"
#include "util/ownership.h"

namespace Zorvel {
namespace State {
namespace {

using TextList = boost::print::string_list<std::string>;

// A caller's delimiter; a null one counts as none.
inline const char* delimiter(const char* delim) { return delim ? delim : ""; }

// One call of a record's text: the pieces, then ");" and the delimiter.
template <class... A>
inline void callText(TextList& out, const char* delim, const A&... pieces) {
  std::string text = boost::print::print_string(pieces..., ");", delimiter(delim));
  out.push_back_swap(text);
}

inline void setEnable(DispatchTableGL& table, GLenum cap, GLboolean flag) {
  if (flag)
    table.call<Slot::glEnable>()(cap);
  else
    table.call<Slot::glDisable>()(cap);
}

inline void setEnablei(DispatchTableGL& table, GLenum cap, GLuint index, GLboolean flag) {
  if (flag)
    table.call<Slot::glEnablei>()(cap, index);
  else
    table.call<Slot::glDisablei>()(cap, index);
}

inline void enableToString(TextList& out, GLboolean flag, const char* name, const char* delim) {
  callText(out, delim, flag ? "glEnable(" : "glDisable(", name);
}

inline void enableiToString(TextList& out, GLboolean flag, const char* name, GLuint index, const char* delim) {
  callText(out, delim, flag ? "glEnablei(" : "glDisablei(", name, ",", index);
}

// The name of an enum value, as every record's text prints GLenum arguments.
inline const char* name(GLenum value) { return Token::GLenumToString(value); }

// Four (or n) values separated by `separator`.
template <class T>
inline std::string joined(const T* values, unsigned n, const char* separator) {
  std::string text;
  for (unsigned i = 0; i < n; ++i) {
    if (i) text += separator;
    text += boost::print::print_string(values[i]);
  }
  return text;
}

}  // namespace
}  // namespace State
}  // namespace Zorvel
