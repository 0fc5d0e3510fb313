#pragma once
// What the generated entry points share: the application-call line and the
// few entry points that answer or act before (or after) they dispatch.
#include <optional>
#include <string>
#include <utility>

#include <boost/print/core.hpp>

#include "core/context.h"
#include "core/thread.h"
#include "dispatch/entry_fixed.h"
#include "dispatch/line_args.h"
#include "dispatch/line_bounds.h"
#include "generated/entry_points.gen.h"
#include "info/helper.h"
#include "info/token.h"
#include "log/logging.h"
#include "log/marker.h"

namespace Zorvel {

namespace App {
// Writes one application-call line: the GL name and its argument text.
void line(const char* name, const std::string& arguments);
}  // namespace App

namespace Entry {
// A call on a thread without a current context does nothing. The thread's
// first such call says so, once: the application forgot ZorvelMakeCurrent,
// made the context on another thread or destroyed it, or its
// ZorvelMakeCurrent was refused (whose own error line tells why, not that
// the calls after it are ignored). Away from the entry
// points, so that a call with a context pays nothing for it.
__attribute__((cold, noinline)) void ignoredWithoutContext(const char* name);

// The plain entry point's dispatch: the function the current context's walk
// from the front reaches for slot S (its quiet walk while driver lines are
// not written; inside the application's pair, its walks there), called
// with the arguments; zero of the result type on a thread without a
// context.
template <unsigned S, class... A>
inline auto fromFrontWritingLines(bool driverLines, A... args) {
  using Result = decltype(std::declval<typename SlotType<S>::type>()(args...));
  const EntryWalks* walks = Thread::WalksOfThread();
  if (__builtin_expect(!walks, 0)) {
    ignoredWithoutContext(slotName[S]);
    return Result();
  }
  return walks->entered<S>(driverLines)(args...);
}

// With driver lines as the driver log's switch says.
template <unsigned S, class... A>
inline auto fromFront(A... args) {
  return fromFrontWritingLines<S>(bool(Logging::enableDriver), args...);
}

// While neither call log is on, as the entry point tested: the quiet walk.
template <unsigned S, class... A>
inline auto quietlyFromFront(A... args) {
  return fromFrontWritingLines<S>(false, args...);
}

// What the application's line of a glBufferSubData shows of its data
// (LineArg::bufferRangeRead), asked once the emulators have sent the
// driver the bindings they hold back for the call's target: the line is
// written before the call, and the call sends them first.
long long bufferRangeRead(GLenum target, long long offset, long long size);
// The same for glBufferData (LineArg::bufferDataRead).
long long bufferDataRead(GLenum target, long long size, GLenum usage);

// What the application's line of a uniform call shows of its values
// (Bound::programUniformValues): by the application's current program,
// which the layer answers, since the driver may have another bound for the
// layer's own drawing.
long long uniformValues(long long location, long long count, Bound::UniformCall call);

// What the application's line of a label call shows of its label
// (Bound::label, Bound::markerLabel, Bound::ptrLabel): by the objects the
// layer answers for, whose names are the application's (the object-name
// emulator gives the application names the driver does not know), asked as
// the application's glIs* queries are, without a line. A kind of object no
// layer answers for is one no object of holds here, and is not asked.
long long label(GLenum identifier, GLuint name, long long length);
long long markerLabel(GLenum type, GLuint object, long long length);
long long ptrLabel(const void* ptr, long long length);

// Whether the application's line of a glSamplerParameter*v call shows its
// values (Bound::samplerHeld): where the name is a sampler as the layer
// answers for it (the sampler-object emulator keeps the samplers of a
// driver without them).
bool samplerHeld(GLuint sampler);

// The layer's own tokens of glEnable, glDisable and glIsEnabled; true when
// the token was the layer's and is handled (no dispatch).
bool glEnable(ZorvelContext& ctx, GLenum cap);
bool glDisable(ZorvelContext& ctx, GLenum cap);
bool glIsEnabled(ZorvelContext& ctx, GLenum cap, GLboolean& answer);

// The advertised vendor, renderer, version and extension strings; null for
// every other name, which the chain answers, and inside a glBegin/glEnd
// pair, where the walks refuse the query.
const GLubyte* advertisedString(ZorvelContext& ctx, GLenum name);

// The name at position `index` of the context's sorted extension set, the
// set's own copy (valid while the context lives); null past its end.
const GLubyte* extensionAt(const ZorvelContext& ctx, GLuint index);

// Keeps the log callback in the context, unless the driver offers
// GL_ZORVEL_log itself (then false: the call goes on to it).
bool storeLogCallback(ZorvelContext& ctx, LogCallback callback);

// Ends a frame when glFinish is the context's frame delimiter.
void glFinishHook(ZorvelContext& ctx);

// Ends a frame when the frame terminator is the context's frame delimiter;
// true when the driver has the extension, so that the call goes on to it.
bool glFrameTerminatorGREMEDY(ZorvelContext& ctx);

// How a debug call's length bounds its text: the EXT, GREMEDY and AMD calls
// take a length of 0 as NUL-terminated, the KHR and ARB calls (one function
// in GL) as empty.
enum class MarkerStyle { ext, khr };

// The text a debug call hands the context's debug-group marker, cut at the
// maximum debug message length the context advertises (1024 without one);
// none, and nothing of the text read, where GL refuses the message
// (`taken`, judged from its enums and length as GL judges them first), and
// none for a NUL-terminated KHR message that GL measures past the limit.
std::optional<std::string> markerText(const ZorvelContext* ctx, MarkerStyle style, int length, const void* text,
                                      bool taken);

// The layer's extension queries, from the context's two descriptions.
bool getExtension(ZorvelContext& ctx, const char* name);
bool isSupported(ZorvelContext& ctx, const char* names);
}  // namespace Entry

}  // namespace Zorvel
