/*
 * Saves, restores and resets the client vertex-array and pixel-store groups, also for drivers that
 * lack a client attribute stack. Each accepted push stores its mask, and a copy of a record only
 * for the bits set in it, so a pop reads the mask first to know which stacks to take from. The
 * saved state is re-issued through the restore table, whose functions replace calls the driver
 * lacks or refuses. Where separate attribute formats are missing, those functions only mark what
 * changed, and repointGenericAttributes later turns the marks into pointer calls.
 */
#include "emu/ppca/ppca.h"

#include <cstring>
#include <string>

#include "core/context.h"
#include "core/thread.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "generated/emu_lists.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

namespace {

// On these drivers the groups handled here are the whole stack: mask bits left over after them are
// dropped instead of being passed on.
bool limited(const ZorvelContext& ctx) { return ctx.isCore() || ctx.isES1() || ctx.isES2(); }
bool es(const ZorvelContext& ctx) { return ctx.isES1() || ctx.isES2(); }

// The text is built inside the test, so a push or pop pays for toString only while internal
// logging is on.
template <class R>
void logRecord(const char* name, const R& record) {
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, name, record.toString("\n"));
}

// Both the push limit and the GL_MAX_CLIENT_ATTRIB_STACK_DEPTH query use this, so they cannot
// disagree. The fallback equals what Reset writes into emuInfo.
std::uint32_t maxDepth(const ZorvelContext& ctx) { return ctx.emuInfo ? ctx.emuInfo->maxClientAttribStackDepth : 16; }

// ---- The restore table --------------------------------------------------------------------

ZorvelContext& current() { return *Thread::CurrentContext(); }
Ppca& ppcaOf(ZorvelContext& ctx) { return *ctx.emuPpca; }
DispatchTableGL& emulation(ZorvelContext& ctx) { return ctx.dispatcher.emulation; }

// A texture-coordinate array of a named unit, where the driver has no call
// that names the unit: through the client active unit, which is put back. A
// unit past the coordinate sets the application is told of has no array it
// could have changed, and GL would refuse to select it.
template <class F>
void onClientUnit(ZorvelContext& ctx, GLenum unit, F call) {
  if (!advertisedClientUnit(ctx, unit)) return;
  // With unit 0 active and GL_TEXTURE2 named, this selects unit 2, makes the call and selects unit
  // 0 again; when the unit is already active, only the call itself is made.
  const GLenum active = ppcaOf(ctx).vertexArray.clientActiveTexture;
  if (unit != active) emulation(ctx).call<Slot::glClientActiveTexture>()(unit);
  call();
  if (unit != active) emulation(ctx).call<Slot::glClientActiveTexture>()(active);
}

template <bool On>
void unitArrayEnable(GLenum cap, GLuint index) {
  ZorvelContext& ctx = current();
  // The indexed call takes a bare number while onClientUnit takes the enum: index 3 becomes
  // GL_TEXTURE3. The pointer call below receives the enum already.
  onClientUnit(ctx, GL_TEXTURE0 + index, [&] {
    if (On)
      emulation(ctx).call<Slot::glEnableClientState>()(cap);
    else
      emulation(ctx).call<Slot::glDisableClientState>()(cap);
  });
}

void unitTexCoordPointer(GLenum texunit, GLint size, GLenum type, GLsizei stride, const void* pointer) {
  ZorvelContext& ctx = current();
  onClientUnit(ctx, texunit, [&] { emulation(ctx).call<Slot::glTexCoordPointer>()(size, type, stride, pointer); });
}

// Primitive restart has no ES 2.0 form.
template <bool On>
void serverEnable(GLenum cap) {
  ZorvelContext& ctx = current();
  // Tests es() and not limited(), so a core driver still gets both capabilities.
  if (es(ctx) && (cap == GL_PRIMITIVE_RESTART || cap == GL_PRIMITIVE_RESTART_FIXED_INDEX)) return;
  if (On)
    emulation(ctx).call<Slot::glEnable>()(cap);
  else
    emulation(ctx).call<Slot::glDisable>()(cap);
}

// A driver without pixel buffers refuses their bindings.
void bindBuffer(GLenum target, GLuint buffer) {
  ZorvelContext& ctx = current();
  if (!driverHasPixelBuffers(ctx) && (target == GL_PIXEL_PACK_BUFFER || target == GL_PIXEL_UNPACK_BUFFER)) return;
  emulation(ctx).call<Slot::glBindBuffer>()(target, buffer);
}

void leftOutRestartIndex(GLuint) {}

// The separate attribute-format calls of a driver without them: noted, and
// issued as pointer calls when the record is complete.
void noteBinding(GLuint index) { ppcaOf(current()).changedBindings |= index < 32 ? 1u << index : 0u; }
// Only the first 32 indices have a bit: index 5 sets bit 5, while index 40 adds nothing, since
// shifting a 32-bit value that far is undefined.
void noteAttribute(GLuint index) { ppcaOf(current()).changedAttributes |= index < 32 ? 1u << index : 0u; }
// The buffer, offset and stride can be dropped because repointGenericAttributes reads them from
// the record.
void bindVertexBuffer(GLuint bindingindex, GLuint, GLintptr, GLsizei) { noteBinding(bindingindex); }
// A pointer call carries no divisor, so a changed divisor alone marks nothing to re-point.
void vertexBindingDivisor(GLuint, GLuint) {}
void vertexAttribFormat(GLuint attribindex, GLint, GLenum, GLboolean, GLuint) { noteAttribute(attribindex); }
void vertexAttribIFormat(GLuint attribindex, GLint, GLenum, GLuint) { noteAttribute(attribindex); }
void vertexAttribLFormat(GLuint attribindex, GLint, GLenum, GLuint) { noteAttribute(attribindex); }
void vertexAttribBinding(GLuint attribindex, GLuint) { noteAttribute(attribindex); }

// The record binds vertex array object 0 for its arrays and the
// application's object last: the attributes are re-pointed before that.
void bindVertexArray(GLuint array) {
  ZorvelContext& ctx = current();
  // The marked attributes belong to object 0, which is still bound here; after the bind below,
  // their pointer calls would land in the application's object. Binding 0 leaves the marks for
  // later.
  if (array != 0) ppcaOf(ctx).repointGenericAttributes(ctx);
  emulation(ctx).call<Slot::glBindVertexArray>()(array);
}

void initRestoreTable(ZorvelContext& ctx, DispatchTableGL& table) {
  table.enabled = true;
  table.prevTable = nullptr;
  table.nextTable = &ctx.dispatcher.emulation;
  const DispatchTableGL& driver = ctx.dispatcher.driver;
  if (!driver.slots[Slot::glEnableClientStateiEXT]) table.set<Slot::glEnableClientStateiEXT>(&unitArrayEnable<true>);
  if (!driver.slots[Slot::glDisableClientStateiEXT]) table.set<Slot::glDisableClientStateiEXT>(&unitArrayEnable<false>);
  if (!driver.slots[Slot::glMultiTexCoordPointerEXT]) table.set<Slot::glMultiTexCoordPointerEXT>(&unitTexCoordPointer);
  // A compatibility driver gets at most the three unit calls above.
  if (!limited(ctx)) return;
  table.set<Slot::glEnable>(&serverEnable<true>);
  table.set<Slot::glDisable>(&serverEnable<false>);
  table.set<Slot::glBindBuffer>(&bindBuffer);
  if (!driver.slots[Slot::glPrimitiveRestartIndex]) table.set<Slot::glPrimitiveRestartIndex>(&leftOutRestartIndex);
  // This one slot decides for the whole group. The functions work only together: the format and
  // binding calls leave marks, and the bind of the vertex array issues them.
  if (!driver.slots[Slot::glVertexAttribFormat]) {
    table.set<Slot::glBindVertexBuffer>(&bindVertexBuffer);
    table.set<Slot::glVertexBindingDivisor>(&vertexBindingDivisor);
    table.set<Slot::glVertexAttribFormat>(&vertexAttribFormat);
    table.set<Slot::glVertexAttribIFormat>(&vertexAttribIFormat);
    table.set<Slot::glVertexAttribLFormat>(&vertexAttribLFormat);
    table.set<Slot::glVertexAttribBinding>(&vertexAttribBinding);
    table.set<Slot::glBindVertexArray>(&bindVertexArray);
  }
}

}  // namespace

// Zeroed because initRestoreTable sets only some of the slots, leaving the others null.
Ppca::Ppca() { std::memset(static_cast<void*>(&restore), 0, sizeof restore); }

void Ppca::Init(ZorvelContext& ctx) {
  Reset(ctx);
  initRestoreTable(ctx, restore);
}

// The three stacks are emptied together, since a pop takes back() from a record stack on the word
// of the mask alone.
void Ppca::Reset(ZorvelContext& ctx) {
  vertexArray.Reset();
  pixelStore.Reset();
  maskStack.clear();
  vertexArrayStack.clear();
  pixelStoreStack.clear();
  if (EmuInfo* info = ctx.emuInfo) {
    info->maxVertexAttribBindings = 16;
    info->maxClientAttribStackDepth = 16;
    info->maxVertexAttribs = 16;
  }
  clientArraysAllowed = !(ctx.isES2() && ctx.contextInfo && ctx.contextInfo->vendor == "Chromium");
}

void Ppca::zglPushClientAttrib(ZorvelContext& ctx, GLbitfield mask) {
  // At a depth of 16 the sixteenth push still fits and the seventeenth returns with nothing saved.
  if (maskStack.size() >= maxDepth(ctx)) return;
  // Stored before the handled bits are cleared below, so the pop sees the same leftover bits and
  // passes them on exactly when the push did.
  maskStack.push_back(mask);
  if (mask & GL_CLIENT_VERTEX_ARRAY_BIT) {
    logRecord("Zorvel::Ppca::PushClientAttrib GL_CLIENT_VERTEX_ARRAY_BIT ", vertexArray);
    vertexArrayStack.push_back(vertexArray);
    mask &= ~GL_CLIENT_VERTEX_ARRAY_BIT;
  }
  if (mask & GL_CLIENT_PIXEL_STORE_BIT) {
    logRecord("Zorvel::Ppca::PushClientAttrib GL_CLIENT_PIXEL_STORE_BIT ", pixelStore);
    pixelStoreStack.push_back(pixelStore);
    mask &= ~GL_CLIENT_PIXEL_STORE_BIT;
  }
  // A mask of all ones is still 0xFFFFFFFC here, so on a compatibility driver such a push reaches
  // the next stack as well.
  if (!limited(ctx) && mask) ownFunction<Slot::glPushClientAttrib>(&ctx)(mask);
}

void Ppca::zglPopClientAttrib(ZorvelContext& ctx) {
  if (maskStack.empty()) return;
  GLbitfield mask = maskStack.back();
  maskStack.pop_back();
  if (mask & GL_CLIENT_VERTEX_ARRAY_BIT) {
    // The saved record is passed by reference from the stack, so it must not be popped until the
    // transition is done.
    vertexArray.transition(restore, vertexArrayStack.back(), clientArraysAllowed);
    // Issues the marks that no bind of a non-zero vertex array has flushed, as when the restored
    // object is 0.
    repointGenericAttributes(ctx);
    vertexArrayStack.pop_back();
    logRecord("Zorvel::Ppca::PopClientAttrib GL_CLIENT_VERTEX_ARRAY_BIT ", vertexArray);
    mask &= ~GL_CLIENT_VERTEX_ARRAY_BIT;
  }
  if (mask & GL_CLIENT_PIXEL_STORE_BIT) {
    const Push<bool> restoring(ctx.restoringState);
    ctx.restoringState = true;
    pixelStore.transition(restore, pixelStoreStack.back());
    pixelStoreStack.pop_back();
    logRecord("Zorvel::Ppca::PopClientAttrib GL_CLIENT_PIXEL_STORE_BIT ", pixelStore);
    mask &= ~GL_CLIENT_PIXEL_STORE_BIT;
  }
  // The same test as in the push keeps the stack below in step with this one.
  if (!limited(ctx) && mask) ownFunction<Slot::glPopClientAttrib>(&ctx)();
}

void Ppca::zglClientAttribDefaultEXT(ZorvelContext& ctx, GLbitfield mask) {
  if (mask & GL_CLIENT_VERTEX_ARRAY_BIT) {
    vertexArray.Reset();
    logRecord("Zorvel::Ppca::glClientAttribDefaultEXT GL_CLIENT_VERTEX_ARRAY_BIT ", vertexArray);
    // Uses set and not transition: Reset has already overwritten the record, so no earlier state
    // is left to compare with.
    vertexArray.set(restore, clientArraysAllowed);
    repointGenericAttributes(ctx);
    mask &= ~GL_CLIENT_VERTEX_ARRAY_BIT;
  }
  if (mask & GL_CLIENT_PIXEL_STORE_BIT) {
    pixelStore.Reset();
    logRecord("Zorvel::Ppca::glClientAttribDefaultEXT GL_CLIENT_PIXEL_STORE_BIT ", pixelStore);
    const Push<bool> restoring(ctx.restoringState);
    ctx.restoringState = true;
    pixelStore.set(restore);
    mask &= ~GL_CLIENT_PIXEL_STORE_BIT;
  }
  if (!limited(ctx) && mask) ownFunction<Slot::glClientAttribDefaultEXT>(&ctx)(mask);
}

// Expects the record to hold the final state already, since the marks say only which attributes to
// look at and the values come from the record.
void Ppca::repointGenericAttributes(ZorvelContext& ctx) {
  if (!changedAttributes && !changedBindings) return;
  DispatchTableGL& t = ctx.dispatcher.emulation;
  const ClientState::VertexArray& v = vertexArray;
  GLuint bound = v.arrayBufferBinding;
  for (GLuint i = 0; i < ClientState::kGenerics; ++i) {
    const ClientState::GenericVertexArray& a = v.generic[i];
    const GLuint b = a.bindingIndex;
    // An attribute is affected by its own mark or by that of the binding it reads: with only
    // binding 2 marked, each attribute whose bindingIndex is 2 counts as changed.
    const bool changed = (changedAttributes >> i & 1u) || (b < 32 && (changedBindings >> b & 1u));
    // An attribute reading another binding point, or an integer or double
    // format, has no pointer form on these drivers.
    if (!changed || b >= ClientState::kBindings || a.isInteger || a.isLong) continue;
    const ClientState::VertexBufferBindPoint& point = v.bindings[b];
    // With no buffer the pointer would be a client address, which is left out where client arrays
    // are not allowed.
    if (point.buffer == 0 && !clientArraysAllowed) continue;
    // glVertexAttribPointer takes its buffer from GL_ARRAY_BUFFER. Tracking the bound name avoids
    // binding again for neighbours that share a buffer.
    if (bound != point.buffer) t.call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, bound = point.buffer);
    // The two offsets become one: a binding offset of 64 and a relative offset of 12 give a
    // pointer of 76.
    const GLintptr offset = point.offset + GLintptr(a.relativeOffset);
    t.call<Slot::glVertexAttribPointer>()(i, a.size, a.type, a.normalized, point.stride,
                                          reinterpret_cast<const void*>(offset));
  }
  // Puts back the application's binding if the loop moved it.
  if (bound != v.arrayBufferBinding) t.call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, v.arrayBufferBinding);
  // Clears the marks of skipped attributes too, so they are not tried again at the next call.
  changedAttributes = changedBindings = 0;
}

void Ppca::zglPushClientAttribDefaultEXT(ZorvelContext& ctx, GLbitfield mask) {
  // The push must come first, or the defaults would be what it saves.
  zglPushClientAttrib(ctx, mask);
  zglClientAttribDefaultEXT(ctx, mask);
}

void Ppca::ClientActiveTexture(ZorvelContext& ctx, GLenum texture) {
  // A unit past the advertised ones leaves the record as it was, matching GL, which refuses such a
  // call without changing state.
  if (advertisedClientUnit(ctx, texture)) vertexArray.zglClientActiveTexture(texture);
}

void Ppca::EnableVertexAttribArray(ZorvelContext& ctx, GLuint index) {
  if (index < advertisedGenericAttributes(ctx)) vertexArray.zglEnableVertexAttribArray(index);
}

void Ppca::DisableVertexAttribArray(ZorvelContext& ctx, GLuint index) {
  if (index < advertisedGenericAttributes(ctx)) vertexArray.zglDisableVertexAttribArray(index);
}

void Ppca::zglBindBuffer(const ZorvelContext& ctx, GLenum target, GLuint buffer) {
  vertexArray.zglBindBuffer(target, buffer);
  // A driver without pixel buffers refuses their bindings and keeps none.
  if (driverHasPixelBuffers(ctx)) pixelStore.zglBindBuffer(target, buffer);
}

void Ppca::zglDeleteBuffers(GLsizei n, const GLuint* buffers) {
  vertexArray.zglDeleteBuffers(n, buffers);
  pixelStore.zglDeleteBuffers(n, buffers);
}

template <class T>
bool Ppca::glGetv(ZorvelContext& ctx, GLenum pname, T* params) {
  GLuint value = 0;
  switch (pname) {
    case GL_CLIENT_ATTRIB_STACK_DEPTH: value = GLuint(maskStack.size()); break;
    case GL_MAX_CLIENT_ATTRIB_STACK_DEPTH: value = maxDepth(ctx); break;
    case GL_MAX_VERTEX_ATTRIB_BINDINGS: value = ctx.emuInfo ? ctx.emuInfo->maxVertexAttribBindings : 16; break;
    case GL_MAX_VERTEX_ATTRIBS: value = ctx.emuInfo ? ctx.emuInfo->maxVertexAttribs : 16; break;
    default: return false;
  }
  // A null pointer still counts as answered; only the write is skipped.
  if (params) {
    // A plain cast would turn 16 into the byte 16, not GL_TRUE, and 256 into 0.
    if constexpr (std::is_same_v<T, GLboolean>)
      params[0] = value ? GL_TRUE : GL_FALSE;
    else
      params[0] = static_cast<T>(value);
  }
  return true;
}

// The template's body is visible only in this source file, while the operations table calls it
// from another, so each type used there needs its instantiation here.
template bool Ppca::glGetv<GLboolean>(ZorvelContext&, GLenum, GLboolean*);
template bool Ppca::glGetv<GLint>(ZorvelContext&, GLenum, GLint*);
template bool Ppca::glGetv<GLfloat>(ZorvelContext&, GLenum, GLfloat*);
template bool Ppca::glGetv<GLdouble>(ZorvelContext&, GLenum, GLdouble*);

}  // namespace Emu
}  // namespace Zorvel
