// The sampler-object emulator's operations table: each entry reaches the
// context's emulator.
#include "core/context.h"
#include "emu/engine.h"
#include "emu/so/so.h"

namespace Zorvel {
namespace Emu {

namespace {

// Connects the emulator's dispatch table to the So object each context owns. Each op function is a
// plain function that can be stored in the table; it finds the emulator through soOf, forwards its
// arguments and hands back the result unchanged. The table is filled during static initialisation,
// before any context exists, and createSo and destroySo then give a context its emulator and take
// it away. An entry may run only between those two calls, because soOf dereferences ctx->emuSo
// without a null test.
So& soOf(ZorvelContext* ctx) { return *ctx->emuSo; }

void opPreDraw(ZorvelContext* ctx) { soOf(ctx).PreDraw(*ctx); }
template <class T>
bool opGet(ZorvelContext* ctx, GLenum pname, T* data) {
  return soOf(ctx).Get<T>(pname, data);
}
// The bool is the emulator's own answer: true when it dealt with the call, false when the call is
// to go on to the driver.
template <class T>
bool opGetTexParameter(ZorvelContext* ctx, GLenum target, GLenum pname, T* params) {
  return soOf(ctx).GetTexParameterv<T>(*ctx, target, pname, params);
}
template <class T>
bool opTexParameter(ZorvelContext* ctx, GLenum target, GLenum pname, T param) {
  return soOf(ctx).TexParameter<T>(*ctx, target, pname, param);
}
template <class T>
bool opTexParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, const T* params) {
  return soOf(ctx).TexParameterv<T>(*ctx, target, pname, params);
}
template <class T>
bool opSamplerParameter(ZorvelContext* ctx, GLuint sampler, GLenum pname, T param) {
  return soOf(ctx).SamplerParameter<T>(*ctx, sampler, pname, param);
}
template <class T>
bool opSamplerParameterv(ZorvelContext* ctx, GLuint sampler, GLenum pname, const T* params) {
  return soOf(ctx).SamplerParameterv<T>(*ctx, sampler, pname, params);
}
template <class T>
bool opGetSamplerParameter(ZorvelContext* ctx, GLuint sampler, GLenum pname, T* params) {
  return soOf(ctx).GetSamplerParameterv<T>(*ctx, sampler, pname, params);
}
bool opActiveTexture(ZorvelContext* ctx, GLenum texture) { return soOf(ctx).ActiveTexture(*ctx, texture); }
bool opBindTexture(ZorvelContext* ctx, GLenum target, GLuint texture) {
  return soOf(ctx).BindTexture(*ctx, target, texture);
}
void opGenTextures(ZorvelContext* ctx, GLsizei n, GLuint* textures) { soOf(ctx).GenTextures(*ctx, n, textures); }
void opDeleteTextures(ZorvelContext* ctx, GLsizei n, const GLuint* textures) {
  soOf(ctx).DeleteTextures(*ctx, n, textures);
}
void opGenSamplers(ZorvelContext* ctx, GLsizei count, GLuint* samplers) { soOf(ctx).GenSamplers(count, samplers); }
void opDeleteSamplers(ZorvelContext* ctx, GLsizei count, const GLuint* samplers) {
  soOf(ctx).DeleteSamplers(count, samplers);
}
GLboolean opIsSampler(ZorvelContext* ctx, GLuint sampler) { return soOf(ctx).IsSampler(sampler); }
void opBindSampler(ZorvelContext* ctx, GLuint unit, GLuint sampler) { soOf(ctx).BindSampler(unit, sampler); }

}  // namespace

// Assigning to a typed table slot fixes T for each template, so a slot and its instantiation must
// agree on the pointer type.
void installSoOperations() {
  soOps.PreDraw = &opPreDraw;
  soOps.GetDoublev = &opGet<GLdouble>;
  soOps.GetFloatv = &opGet<GLfloat>;
  soOps.GetIntegerv = &opGet<GLint>;
  soOps.GetInteger64v = &opGet<GLint64>;
  soOps.GetTexParameterfv = &opGetTexParameter<GLfloat>;
  soOps.GetTexParameteriv = &opGetTexParameter<GLint>;
  // The Iiv slots share the GLint instantiation with the iv slots, so the emulator cannot tell the
  // two forms apart.
  soOps.GetTexParameterIiv = &opGetTexParameter<GLint>;
  soOps.GetTexParameterIuiv = &opGetTexParameter<GLuint>;
  soOps.TexParameterf = &opTexParameter<GLfloat>;
  soOps.TexParameteri = &opTexParameter<GLint>;
  soOps.TexParameterfv = &opTexParameterv<GLfloat>;
  soOps.TexParameteriv = &opTexParameterv<GLint>;
  soOps.TexParameterIiv = &opTexParameterv<GLint>;
  soOps.TexParameterIuiv = &opTexParameterv<GLuint>;
  soOps.SamplerParameterf = &opSamplerParameter<GLfloat>;
  soOps.SamplerParameteri = &opSamplerParameter<GLint>;
  soOps.SamplerParameterfv = &opSamplerParameterv<GLfloat>;
  soOps.SamplerParameteriv = &opSamplerParameterv<GLint>;
  soOps.SamplerParameterIiv = &opSamplerParameterv<GLint>;
  soOps.SamplerParameterIuiv = &opSamplerParameterv<GLuint>;
  soOps.GetSamplerParameterfv = &opGetSamplerParameter<GLfloat>;
  soOps.GetSamplerParameteriv = &opGetSamplerParameter<GLint>;
  soOps.GetSamplerParameterIiv = &opGetSamplerParameter<GLint>;
  soOps.GetSamplerParameterIuiv = &opGetSamplerParameter<GLuint>;
  soOps.ActiveTexture = &opActiveTexture;
  soOps.BindTexture = &opBindTexture;
  soOps.GenTextures = &opGenTextures;
  soOps.DeleteTextures = &opDeleteTextures;
  soOps.GenSamplers = &opGenSamplers;
  soOps.DeleteSamplers = &opDeleteSamplers;
  soOps.IsSampler = &opIsSampler;
  soOps.BindSampler = &opBindSampler;
}

// The table is shared by every context and read by every dispatching
// thread: it is filled once, while the program starts, and no context's
// creation writes it again under another thread's call.
namespace {
// The constructor of this one object does the filling at static initialisation. soOps lives in
// another translation unit, so it must not need a dynamic initialiser of its own, which could run
// later and wipe the entries.
struct FillSoOperations {
  FillSoOperations() { installSoOperations(); }
} fillSoOperations;
}  // namespace

void createSo(ZorvelContext& ctx) {
  // The pointer is set before Init runs, so a table entry reached during Init finds an emulator.
  ctx.emuSo = new So;
  Enter entered(&ctx, levelSo);
  ctx.emuSo->Init(ctx);
}

void destroySo(ZorvelContext& ctx) {
  // Null for a context that never got an emulator or has already given it up, so a second call
  // does nothing.
  if (!ctx.emuSo) return;
  {
    // The inner block ends the Enter scope while ctx.emuSo is still set; the pointer is cleared
    // only afterwards.
    Enter entered(&ctx, levelSo);
    ctx.emuSo->Cleanup(ctx);
  }
  ctx.emuSo = nullptr;
}

}  // namespace Emu
}  // namespace Zorvel
