// The texture-storage emulator's operations table: each entry reaches the
// context's emulator.
#include "core/context.h"
#include "emu/engine.h"
#include "emu/texsto/texsto.h"

namespace Zorvel {
namespace Emu {

namespace {

TexSto& texStoOf(ZorvelContext* ctx) { return *ctx->emuTexSto; }

void opTextureStorage1D(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width) {
  texStoOf(ctx).TextureStorage(ctx, target, levels, internalformat, width);
}
void opTextureStorage2D(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width,
                        GLsizei height) {
  texStoOf(ctx).TextureStorage(ctx, target, levels, internalformat, width, height);
}
void opTextureStorage3D(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width,
                        GLsizei height, GLsizei depth) {
  texStoOf(ctx).TextureStorage(ctx, target, levels, internalformat, width, height, depth);
}
void opDeleteTextures(ZorvelContext* ctx, GLsizei n, const GLuint* textures) {
  texStoOf(ctx).DeleteTextures(ctx, n, textures);
}
template <class T>
bool opGetTexParameter(ZorvelContext* ctx, GLenum target, GLenum pname, T* params) {
  return texStoOf(ctx).GetTexParameterv<T>(ctx, target, pname, params);
}

}  // namespace

void installTexStoOperations() {
  texStoOps.TextureStorage1D = &opTextureStorage1D;
  texStoOps.TextureStorage2D = &opTextureStorage2D;
  texStoOps.TextureStorage3D = &opTextureStorage3D;
  texStoOps.DeleteTextures = &opDeleteTextures;
  texStoOps.GetTexParameterfv = &opGetTexParameter<GLfloat>;
  texStoOps.GetTexParameteriv = &opGetTexParameter<GLint>;
  texStoOps.GetTexParameterIiv = &opGetTexParameter<GLint>;
  texStoOps.GetTexParameterIuiv = &opGetTexParameter<GLuint>;
}

// The table is shared by every context and read by every dispatching
// thread: it is filled once, while the program starts, and no context's
// creation writes it again under another thread's call.
namespace {
struct FillTexStoOperations {
  FillTexStoOperations() { installTexStoOperations(); }
} fillTexStoOperations;
}  // namespace

void createTexSto(ZorvelContext& ctx) {
  ctx.emuTexSto = new TexSto;
  Enter entered(&ctx, levelTexSto);
  ctx.emuTexSto->Init(ctx);
}

void destroyTexSto(ZorvelContext& ctx) {
  if (!ctx.emuTexSto) return;
  {
    Enter entered(&ctx, levelTexSto);
    ctx.emuTexSto->Cleanup(ctx);
  }
  ctx.emuTexSto = nullptr;
}

}  // namespace Emu
}  // namespace Zorvel
