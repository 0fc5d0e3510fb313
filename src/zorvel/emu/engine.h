#pragma once
// The emulation layer's engine: what every generated emulation function, every
// hand-written route and every emulator uses to enter an emulator at its
// level, to issue a call again one level lower, to issue GL calls of its own
// and to pass a call on to the next layer.
//
// How a call travels: the pre-call actions of the present emulators at or
// below interceptLevel run, highest first, until the level of a present
// emulator that takes the call; then the highest present taker at or below
// interceptLevel takes it, with interceptLevel lowered to its level minus
// one; a taker that declines has the same call issued again through the
// emulation table's own slot at that lowered level. A call no taker ends is
// checked against the ES 2.0 enum list when it has one, and passed on.
#include <cstddef>
#include <limits>
#include <string>

#include "core/context.h"
#include "core/thread.h"
#include "generated/emu_operations.gen.h"
#include "util/source_position.h"

namespace Zorvel {
namespace Emu {

// The highest interception level, where a context rests.
constexpr int topLevel = 16;

// The level the case lists are evaluated against. Above the highest level
// nothing is consulted, the same as at 0.
inline int consulted(const ZorvelContext* ctx) {
  return ctx->interceptLevel <= topLevel ? ctx->interceptLevel : 0;
}

class Unentered;

// Runs one case at an emulator's level minus one, so that the GL calls it
// issues through the emulation table reach only lower emulators; the level is
// put back on every way out.
class Enter {
 public:
  Enter(ZorvelContext* ctx, int level) : ctx_(ctx), saved_(ctx->interceptLevel) { ctx->interceptLevel = level - 1; }
  inline explicit Enter(const Unentered& operation);
  Enter(const Enter&) = delete;
  Enter& operator=(const Enter&) = delete;

  // The context the case's GL calls go through, at the raised level.
  ZorvelContext* context() const { return ctx_; }

 private:
  ZorvelContext* ctx_;
  Push<int> saved_;
};

// An operation entered with the level not yet raised: what an immediate-mode
// attribute call gets, which only stores a value on all but the rare call
// that draws a full batch. It reads the context, but only as constant, so it
// cannot issue a GL call (those take a context that may change); the Enter it
// opens from this token raises the level and gives that context. So the level
// is raised exactly on the path that makes GL calls, and the common path has
// no level to put back.
class Unentered {
 public:
  Unentered(ZorvelContext* ctx, int level) : ctx_(ctx), level_(level) {}
  const ZorvelContext* context() const { return ctx_; }
  // The operation's own emulator, whose state it changes.
  template <class E>
  E& emulator(flagged_ptr<E> ZorvelContext::*member) const {
    return *(ctx_->*member);
  }

 private:
  friend class Enter;
  ZorvelContext* ctx_;
  int level_;
};

inline Enter::Enter(const Unentered& operation) : Enter(operation.ctx_, operation.level_) {}

// Raises the level for a call the filter issues so that the filter itself is
// consulted for it ("at level 1"); the level is put back on every way out.
class AtLevel {
 public:
  AtLevel(ZorvelContext* ctx, int level) : saved_(ctx->interceptLevel) { ctx->interceptLevel = level; }
  AtLevel(const AtLevel&) = delete;
  AtLevel& operator=(const AtLevel&) = delete;

 private:
  Push<int> saved_;
};

template <unsigned S>
using Function = typename SlotType<S>::type;

// The emulation layer's own function for slot S, called directly whatever the
// table's enabled flag: the re-issue of a declined call, and an emulator's
// call of a slot of the layer. A slot without an emulation function gives the
// typed no-op, never a null pointer.
template <unsigned S>
Function<S> ownFunction(ZorvelContext* ctx) {
  GenericProc f = ctx->dispatcher.emulation.slots[S];
  return reinterpret_cast<Function<S>>(f ? f : endOfChain[S]);
}

// The first enabled layer from the emulation table on that fills slot S: how
// an emulator issues a GL call "through the emulation table".
template <unsigned S>
Function<S> throughEmulation(ZorvelContext* ctx) {
  return ctx->dispatcher.emulation.call<S>();
}

// The pass-on: the first enabled layer after the emulation table that fills
// slot S, or the typed no-op.
template <unsigned S>
Function<S> nextLayer(ZorvelContext* ctx) {
  return ctx->dispatcher.afterEmulation<S>();
}
// The same pass-on for a caller that reads whether driver lines are written:
// while they are not, it passes over the plain logging members.
template <unsigned S>
Function<S> nextLayer(ZorvelContext* ctx, bool driverLines) {
  return ctx->dispatcher.passedOnByEmulation<S>(driverLines);
}

// Generic attribute values in the float form an ES 2.0 driver takes, for the
// forms it lacks: the N values a vector call gives, as numbers or normalised
// (divided by the largest value of their type, as the fixed-function emulator
// reads them). A null vector gives zeros rather than be read.
template <int N>
struct Floats {
  GLfloat values[N];
};

template <class T>
GLfloat normalizedFloat(T value) {
  return float(double(value)) / float(double(std::numeric_limits<T>::max()));
}

template <int N, class T>
Floats<N> asFloats(const T* v) {
  Floats<N> out = {};
  for (int i = 0; v && i < N; ++i) out.values[i] = static_cast<GLfloat>(v[i]);
  return out;
}

template <int N, class T>
Floats<N> normalizedFloats(const T* v) {
  Floats<N> out = {};
  for (int i = 0; v && i < N; ++i) out.values[i] = normalizedFloat(v[i]);
  return out;
}

// A dropped query writes zeros rather than leave the application's output
// unset while reporting no error.
template <class T>
void zeroValues(T* out, std::size_t count) {
  if (!out) return;
  for (std::size_t i = 0; i < count; ++i) out[i] = T();
}

// Where the layer's warnings and filter drops go. By default a warning goes to
// the log and a drop to the debugger hook Break::Filter; tests look at both.
struct Reporting {
  void (*warning)(const char* file, int line, const std::string& text);
  void (*filtered)();
};
extern Reporting reporting;

inline void filtered() { reporting.filtered(); }

// The filter's whole-function block: the warning (when warnings are on), then
// the drop.
void dropWhole(const char* file, int line, const char* text);
// A drop whose warning calls no debugger hook.
void dropWithWarning(const char* file, int line, const char* text);

// The ES 2.0 check refused `value` for `function`: the warning, when warnings
// are on, or, for a value that is no GL enum at all, GL's GL_INVALID_ENUM.
// The caller drops the call.
void refuseForES2(ZorvelContext* ctx, const char* file, int line, const char* function, GLenum value);

// Before the emulation layer is switched off: a glBegin the application
// opened is ended (its batch drawn), and the driver gets the application's
// vertex arrays, which its draws read from then on.
void settleBeforeSwitchOff(ZorvelContext& ctx);

// The pre-call actions of a buffer call on `target` (the routing's rows of
// the buffer-target calls), run ahead of the call: immediate mode's own
// vertex array object and array buffer, a direct-state buffer and a vertex
// array object not yet sent give way to the application's bindings.
void settleBufferTarget(ZorvelContext& ctx, GLenum target);

// Leaves `error` (GL_INVALID_VALUE or GL_INVALID_OPERATION) for the
// application's glGetError, as GL does for a texture call it refuses whole:
// the layer keeps no error of its own, so the next layer is given a texture
// call every driver refuses with that error before it reads or changes
// anything.
void leaveTextureError(ZorvelContext* ctx, GLenum error);

// The same for any call the layer refuses whole: GL_INVALID_ENUM through a
// capability no driver knows, the other two as above.
void leaveError(ZorvelContext* ctx, GLenum error);

// Keeps the buffer the application has bound to a pixel target (the pack or
// the unpack buffer, 0 for none) unbound below the emulator for the life of
// the guard, and binds it again after: a read-back or an upload the layer
// makes for itself then reads and writes its own memory, never the
// application's buffer at the pointer taken as an offset.
class BufferAside {
 public:
  BufferAside(ZorvelContext* ctx, GLenum target, GLuint buffer) : ctx_(ctx), target_(target), buffer_(buffer) {
    if (buffer_) throughEmulation<Slot::glBindBuffer>(ctx_)(target_, 0);
  }
  ~BufferAside() {
    if (buffer_) throughEmulation<Slot::glBindBuffer>(ctx_)(target_, buffer_);
  }
  BufferAside(const BufferAside&) = delete;
  BufferAside& operator=(const BufferAside&) = delete;

 private:
  ZorvelContext* ctx_;
  GLenum target_;
  GLuint buffer_;
};

// Reading a buffer back, which ES 2.0 cannot but through a map for reading
// (GL_EXT_map_buffer_range, which Mesa's driver has): whether the driver
// can; whether the buffer bound to the target is mapped (GL reads none
// back); and a copy of `size` bytes at `offset` of it into `data`, mapped and
// unmapped again below the caller, false where the driver refuses the map.
// The caller judges the range and the buffer's mapping first, so that the
// application's mapping state stays as it was. `fromEmulator`: the calls go
// through the emulation layer, for an emulator, else past it, for the
// filter.
bool readsBuffersBack(const ZorvelContext& ctx);
bool mappedBuffer(ZorvelContext* ctx, GLenum target, bool fromEmulator);
bool readBufferBack(ZorvelContext* ctx, GLenum target, std::size_t offset, std::size_t size, void* data,
                    bool fromEmulator);

// Whether `texture` names a client texture unit the application is told of
// (GL_MAX_TEXTURE_COORDS); where it is told of none, one of the 16 units the
// emulators' records keep. GL refuses another unit with GL_INVALID_ENUM and
// changes nothing, so no record takes it.
bool advertisedClientUnit(const ZorvelContext& ctx, GLenum texture);
// The texture image units the application is told of
// (GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS): the driver's, as the emulators'
// records keep them, and no more than the units the emulators accept as
// active unit. GL refuses the units past them with GL_INVALID_ENUM.
GLuint advertisedTextureImageUnits(const ZorvelContext& ctx);
// The generic attributes the application is told of (GL_MAX_VERTEX_ATTRIBS),
// at most 16; 16 before the context is described.
GLuint advertisedGenericAttributes(const ZorvelContext& ctx);
// The draw buffers the application is told of (GL_MAX_DRAW_BUFFERS): as the
// layer answers it, 8 where it was not told.
GLuint advertisedDrawBuffers(const ZorvelContext& ctx);

// The type in which the driver takes a vertex array of `size` and `type`, 0
// where it takes none: an ES 2.0 driver has no integer, double, packed or
// GL_BGRA arrays, and half floats only under their own enum with
// GL_OES_vertex_half_float. The vertex-array-object emulator keeps the
// attribute of such an array disabled in the driver, and the fixed-function
// emulator gives it the attribute's current value for every draw.
GLenum driverArrayType(const ZorvelContext& ctx, GLint size, GLenum type);

}  // namespace Emu
}  // namespace Zorvel
