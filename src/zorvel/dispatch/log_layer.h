#pragma once
// What the generated logging layer uses to forward a call and write its
// driver line: the context, the formatter, the value names and counts, and
// the few argument forms of its own that keep a line within the memory the
// call gives it.
#include <cstddef>
#include <cstring>
#include <string>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "core/dispatcher.h"
#include "core/thread.h"
#include "dispatch/line_args.h"
#include "dispatch/line_bounds.h"
#include "info/helper.h"
#include "info/token.h"
#include "log/logging.h"
#include "util/ownership.h"

namespace Zorvel {
namespace DriverLine {

// Hands one driver line to the log.
inline void output(const char* file, int line, const char* name, const std::string& text) {
  Logging::Output(Logging::driver, file, line, "driver  ", " | ", name, text);
}

// A character buffer the driver wrote, between double quotes: the text
// ends at the first NUL or after `bufSize` characters, whichever comes
// first, a size the driver says it wrote (writtenChars below) or that its
// result vouches for. A null buffer prints NULL.
inline LineArg::Text text(const char* buffer, long long bufSize) { return LineArg::chars(buffer, bufSize); }

// A query that writes outputs and says through a count how much it wrote
// (a string's length, the values or names it gave) leaves both as they
// were when the driver refuses it or lacks it: the buffer perhaps without
// a NUL, and a room the call gives that GL does not read of a refused call,
// which may be larger than the buffer. So its logging member hands the
// driver a count of its own, -1 until the driver writes it, in place of the
// application's (the "written" rows of gen/data/log_variants.tsv), gives
// the application the count the driver wrote, and reads the outputs by
// that count alone: nothing where the driver wrote nothing.
template <class N>
inline void handOver(N* given, N written) {
  if (given && written >= 0) *given = written;
}

// 1 where the driver wrote the count, else 0: how many of it, and of each
// single output written with it, the line shows.
template <class N>
inline int wrote(const N* count) {
  return count && *count >= 0 ? 1 : 0;
}

// The characters the driver wrote to a buffer of `room`: the length it
// wrote, where that leaves room for the NUL; none else.
template <class N>
inline long long writtenChars(const N* length, long long room) {
  return length && *length >= 0 && *length < room ? *length : 0;
}

// The number of values or names the driver wrote through its count, never
// more than the room the caller gave.
inline int writtenCount(const int* count, int maxCount) {
  if (!count || maxCount <= 0 || *count <= 0) return 0;
  return *count < maxCount ? *count : maxCount;
}

// After glUseProgram's own line, with driver logging on, the program being
// made current is shown as the driver knows it: whether it is a program,
// and then the shaders attached to it. Both queries go through the logging
// layer's own members, so each writes its line; the answers are dropped.
inline void afterUseProgram(ZorvelContext* ctx, GLuint program) {
  if (!Logging::enableDriver || program == 0) return;
  DispatchTableGL& logging = ctx->dispatcher.logging;
  if (!logging.get<Slot::glIsProgram>()(program)) return;
  // A query that fails writes nothing: the count stays 0.
  GLsizei count = 0;
  GLuint shaders[16] = {};
  logging.get<Slot::glGetAttachedShaders>()(program, 16, &count, shaders);
}

}  // namespace DriverLine
}  // namespace Zorvel
