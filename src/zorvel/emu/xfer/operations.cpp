// The pixel-transfer emulator's operations table: each entry reaches the
// context's emulator.
#include "core/context.h"
#include "emu/engine.h"
#include "emu/xfer/xfer.h"

namespace Zorvel {
namespace Emu {

namespace {

// Dereferences without a null check, so the entries below may run only between createXfer and
// destroyXfer for that context.
Xfer& xferOf(ZorvelContext* ctx) { return *ctx->emuXfer; }

// Both pixel-store entries call PixelStore and differ only in the type of the argument, GLfloat
// here and GLint in the next.
void opPixelStoref(ZorvelContext* ctx, GLenum pname, GLfloat param) { xferOf(ctx).PixelStore(ctx, pname, param); }
void opPixelStorei(ZorvelContext* ctx, GLenum pname, GLint param) { xferOf(ctx).PixelStore(ctx, pname, param); }
// The shadow entries and DeleteTextures are handed no context, unlike the upload entries, so a
// context they came to need would have to be added to their Xfer signatures too.
void opShadowActiveTexture(ZorvelContext* ctx, GLenum texture) { xferOf(ctx).ShadowActiveTexture(texture); }
void opShadowBindTexture(ZorvelContext* ctx, GLenum target, GLuint texture) {
  xferOf(ctx).ShadowBindTexture(target, texture);
}
void opShadowBindMultiTexture(ZorvelContext* ctx, GLenum texunit, GLenum target, GLuint texture) {
  xferOf(ctx).ShadowBindMultiTexture(texunit, target, texture);
}
void opDeleteTextures(ZorvelContext* ctx, GLsizei n, const GLuint* textures) {
  xferOf(ctx).DeleteTextures(n, textures);
}
// The pixel pointer is passed on unread, as in the other three upload entries; what it refers to
// is for the emulator to settle.
void opTexImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
  xferOf(ctx).TexImage2D(ctx, target, level, internalformat, width, height, border, format, type, pixels);
}
void opTexSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                     GLsizei height, GLenum format, GLenum type, const void* pixels) {
  xferOf(ctx).TexSubImage2D(ctx, target, level, xoffset, yoffset, width, height, format, type, pixels);
}
void opCompressedTexImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLenum internalformat, GLsizei width,
                            GLsizei height, GLint border, GLsizei imageSize, const void* data) {
  xferOf(ctx).CompressedTexImage2D(ctx, target, level, internalformat, width, height, border, imageSize, data);
}
void opCompressedTexSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                               GLsizei width, GLsizei height, GLenum format, GLsizei imageSize, const void* data) {
  xferOf(ctx).CompressedTexSubImage2D(ctx, target, level, xoffset, yoffset, width, height, format, imageSize, data);
}

}  // namespace

// The forwarders have internal linkage, so other source files reach them through this table. A new
// operation needs both a forwarder and a line here, or its entry keeps what it held before.
void installXferOperations() {
  xferOps.PixelStoref = &opPixelStoref;
  xferOps.PixelStorei = &opPixelStorei;
  xferOps.ShadowActiveTexture = &opShadowActiveTexture;
  xferOps.ShadowBindTexture = &opShadowBindTexture;
  xferOps.ShadowBindMultiTexture = &opShadowBindMultiTexture;
  xferOps.DeleteTextures = &opDeleteTextures;
  xferOps.TexImage2D = &opTexImage2D;
  xferOps.TexSubImage2D = &opTexSubImage2D;
  xferOps.CompressedTexImage2D = &opCompressedTexImage2D;
  xferOps.CompressedTexSubImage2D = &opCompressedTexSubImage2D;
}

// The table is shared by every context and read by every dispatching
// thread: it is filled once, while the program starts, and no context's
// creation writes it again under another thread's call.
namespace {
// The constructor runs during static initialization, whose order between source files the language
// leaves open, so another static object's constructor cannot count on a filled table.
struct FillXferOperations {
  FillXferOperations() { installXferOperations(); }
} fillXferOperations;
}  // namespace

// Expects a context without an emulator, since the pointer is overwritten with no Cleanup of a
// former one. It is set before Init, so that xferOf already works for whatever Init calls.
void createXfer(ZorvelContext& ctx) {
  ctx.emuXfer = new Xfer;
  Enter entered(&ctx, levelXfer);
  ctx.emuXfer->Init(ctx);
}

void destroyXfer(ZorvelContext& ctx) {
  // Makes a second call, or one for a context whose pointer is null, do nothing.
  if (!ctx.emuXfer) return;
  {
    // The inner block ends this guard's life right after Cleanup, before the pointer is cleared.
    Enter entered(&ctx, levelXfer);
    ctx.emuXfer->Cleanup(ctx);
  }
  // Cleared last, because Cleanup is reached through it; from here on xferOf must not be used for
  // this context.
  ctx.emuXfer = nullptr;
}

}  // namespace Emu
}  // namespace Zorvel
