// The client attribute stack's entries in the emulation layer's operations
// table, and its creation and destruction with a context.
#include "core/context.h"
#include "emu/engine.h"
#include "emu/ppca/ppca.h"

namespace Zorvel {
namespace Emu {

namespace {
// Dereferences the pointer unchecked, so an entry that uses it may run only after createPpca has
// set emuPpca and before destroyPpca clears it.
Ppca& ppcaOf(ZorvelContext* ctx) { return *ctx->emuPpca; }
ClientState::VertexArray& arrays(ZorvelContext* ctx) { return ctx->emuPpca->vertexArray; }
}  // namespace

// Each entry is a lambda that captures nothing: the state it works on comes from the ctx it is
// handed, which is what lets one table serve contexts with different stacks.
void installPpcaOperations() {
  PpcaOps& ops = ppcaOps;
  ops.PushClientAttrib = [](ZorvelContext* ctx, GLbitfield mask) { ppcaOf(ctx).zglPushClientAttrib(*ctx, mask); };
  ops.PopClientAttrib = [](ZorvelContext* ctx) { ppcaOf(ctx).zglPopClientAttrib(*ctx); };
  ops.ClientAttribDefault = [](ZorvelContext* ctx, GLbitfield mask) { ppcaOf(ctx).zglClientAttribDefaultEXT(*ctx, mask); };
  ops.PushClientAttribDefault = [](ZorvelContext* ctx, GLbitfield mask) {
    ppcaOf(ctx).zglPushClientAttribDefaultEXT(*ctx, mask);
  };
  ops.BindBuffer = [](ZorvelContext* ctx, GLenum target, GLuint buffer) { ppcaOf(ctx).zglBindBuffer(target, buffer); };
  // Goes through Ppca and not arrays(ctx), because a deleted name has to leave the pixel-store
  // record as well as the vertex-array one.
  ops.DeleteBuffers = [](ZorvelContext* ctx, GLsizei n, const GLuint* buffers) { ppcaOf(ctx).zglDeleteBuffers(n, buffers); };
  ops.PixelStoref = [](ZorvelContext* ctx, GLenum pname, GLfloat v) { ppcaOf(ctx).pixelStore.glPixelStore<GLfloat>(pname, v); };
  ops.PixelStorei = [](ZorvelContext* ctx, GLenum pname, GLint v) { ppcaOf(ctx).pixelStore.glPixelStore<GLint>(pname, v); };
  // The result says whether the name was answered here. On false nothing has been written to d,
  // and the value has to come from elsewhere.
  ops.GetBooleanv = [](ZorvelContext* ctx, GLenum p, GLboolean* d) { return ppcaOf(ctx).glGetv<GLboolean>(*ctx, p, d); };
  ops.GetDoublev = [](ZorvelContext* ctx, GLenum p, GLdouble* d) { return ppcaOf(ctx).glGetv<GLdouble>(*ctx, p, d); };
  ops.GetFloatv = [](ZorvelContext* ctx, GLenum p, GLfloat* d) { return ppcaOf(ctx).glGetv<GLfloat>(*ctx, p, d); };
  ops.GetIntegerv = [](ZorvelContext* ctx, GLenum p, GLint* d) { return ppcaOf(ctx).glGetv<GLint>(*ctx, p, d); };

  // The vertex-array record's setters.
  ops.VertexArrayEnable = [](ZorvelContext* ctx, GLenum cap) { arrays(ctx).zglEnable(cap); };
  ops.VertexArrayDisable = [](ZorvelContext* ctx, GLenum cap) { arrays(ctx).zglDisable(cap); };
  ops.BindVertexArray = [](ZorvelContext* ctx, GLuint array) { arrays(ctx).zglBindVertexArray(array); };
  ops.DeleteVertexArrays = [](ZorvelContext* ctx, GLsizei n, const GLuint* a) { arrays(ctx).zglDeleteVertexArrays(n, a); };
  // In GL a pointer is read as an offset into the buffer bound to GL_ARRAY_BUFFER at the time of
  // the call, so a BindBuffer must have reached the record before the pointer that relies on it.
  ops.VertexPointer = [](ZorvelContext* ctx, GLint s, GLenum t, GLsizei st, const void* p) {
    arrays(ctx).zglVertexPointer(s, t, st, p);
  };
  ops.NormalPointer = [](ZorvelContext* ctx, GLenum t, GLsizei st, const void* p) { arrays(ctx).zglNormalPointer(t, st, p); };
  ops.ColorPointer = [](ZorvelContext* ctx, GLint s, GLenum t, GLsizei st, const void* p) {
    arrays(ctx).zglColorPointer(s, t, st, p);
  };
  ops.SecondaryColorPointer = [](ZorvelContext* ctx, GLint s, GLenum t, GLsizei st, const void* p) {
    arrays(ctx).zglSecondaryColorPointer(s, t, st, p);
  };
  // The call names no unit: in GL it applies to the client active one, so its effect depends on
  // the last ClientActiveTexture.
  ops.TexCoordPointer = [](ZorvelContext* ctx, GLint s, GLenum t, GLsizei st, const void* p) {
    arrays(ctx).zglTexCoordPointer(s, t, st, p);
  };
  ops.FogCoordPointer = [](ZorvelContext* ctx, GLenum t, GLsizei st, const void* p) {
    arrays(ctx).zglFogCoordPointer(t, st, p);
  };
  ops.EdgeFlagPointer = [](ZorvelContext* ctx, GLsizei st, const void* p) { arrays(ctx).zglEdgeFlagPointer(st, p); };
  ops.IndexPointer = [](ZorvelContext* ctx, GLenum t, GLsizei st, const void* p) { arrays(ctx).zglIndexPointer(t, st, p); };
  ops.InterleavedArrays = [](ZorvelContext* ctx, GLenum f, GLsizei st, const void* p) {
    arrays(ctx).zglInterleavedArrays(f, st, p);
  };
  ops.ClientActiveTexture = [](ZorvelContext* ctx, GLenum texture) { arrays(ctx).zglClientActiveTexture(texture); };
  ops.EnableClientState = [](ZorvelContext* ctx, GLenum array) { arrays(ctx).zglEnableClientState(array); };
  ops.DisableClientState = [](ZorvelContext* ctx, GLenum array) { arrays(ctx).zglDisableClientState(array); };
  ops.VertexAttribPointer = [](ZorvelContext* ctx, GLuint i, GLint s, GLenum t, GLboolean n, GLsizei st,
                               const void* p) { arrays(ctx).zglVertexAttribPointer(i, s, t, n, st, p); };
  ops.EnableVertexAttribArray = [](ZorvelContext* ctx, GLuint i) { arrays(ctx).zglEnableVertexAttribArray(i); };
  ops.DisableVertexAttribArray = [](ZorvelContext* ctx, GLuint i) { arrays(ctx).zglDisableVertexAttribArray(i); };
}

// The table is shared by every context and read by every dispatching
// thread: it is filled once, while the program starts, and no context's
// creation writes it again under another thread's call.
namespace {
// The constructor runs among the program's static initializers, whose order between source files
// C++ leaves open, so another file's static initializer cannot count on the entries being there.
struct FillPpcaOperations {
  FillPpcaOperations() { installPpcaOperations(); }
} fillPpcaOperations;
}  // namespace

// Init reads the driver's slots and the vendor in contextInfo, so both must be in place before
// this runs; a null contextInfo counts as a driver that allows client arrays.
void createPpca(ZorvelContext& ctx) {
  ctx.emuPpca = new Ppca;
  Enter entered(&ctx, levelPpca);
  ctx.emuPpca->Init(ctx);
}

void destroyPpca(ZorvelContext& ctx) {
  // Makes the call harmless for a context that never got a stack, and for a second call.
  if (!ctx.emuPpca) return;
  {
    // The inner scope ends the entered level before the pointer is cleared, while Cleanup still
    // runs at the level Init ran at.
    Enter entered(&ctx, levelPpca);
    ctx.emuPpca->Cleanup(ctx);
  }
  ctx.emuPpca = nullptr;
}

}  // namespace Emu
}  // namespace Zorvel
