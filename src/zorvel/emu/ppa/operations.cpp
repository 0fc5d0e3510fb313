// The attribute stack's entries in the emulation layer's operations table,
// and its creation and destruction with a context.
#include "core/context.h"
#include "emu/engine.h"
#include "emu/ppa/internal.h"
#include "emu/ppa/ppa.h"

namespace Zorvel {
namespace Emu {

using PpaDetail::ppaOf;

// Fills the shared table through which the emulation layer reaches the attribute stack, and sets
// up or tears down one context's stack. Each entry is a captureless forwarder: it finds the stack
// through the context it is given, then hands the call to the record that keeps that state or to
// the stack itself. The table is filled by a static object at program start, before a context is
// created in the ordinary way. An entry dereferences the context's stack without a test, so it may
// run only between createPpa and destroyPpa for that context.
void installPpaOperations() {
  // A reference, so the assignments below write the shared table itself; a copy would be filled
  // and then lost when the function returns.
  PpaOps& ops = ppaOps;
  // Push, pop and the enables.
  ops.PushAttrib = [](ZorvelContext* ctx, GLbitfield mask) { ppaOf(ctx).PushAttrib(ctx, mask); };
  ops.PopAttrib = [](ZorvelContext* ctx) { ppaOf(ctx).PopAttrib(ctx); };
  // The result is passed back to whoever called through the table, unlike the entries that only
  // record a value. Keep the return when changing such an entry, since the stack's answer has no
  // other way out.
  ops.Enable = [](ZorvelContext* ctx, GLenum cap) { return ppaOf(ctx).Enable(ctx, cap); };
  ops.Disable = [](ZorvelContext* ctx, GLenum cap) { return ppaOf(ctx).Disable(ctx, cap); };
  ops.Enablei = [](ZorvelContext* ctx, GLenum cap, GLuint index) { return ppaOf(ctx).Enablei(ctx, cap, index); };
  ops.Disablei = [](ZorvelContext* ctx, GLenum cap, GLuint index) { return ppaOf(ctx).Disablei(ctx, cap, index); };
  // The token is forwarded as the application gave it, GL_TEXTURE0 + n and not the plain n; any
  // conversion to a unit index belongs to the stack.
  ops.ActiveTexture = [](ZorvelContext* ctx, GLenum texture) { ppaOf(ctx).zglActiveTexture(texture); };
  ops.ClampColor = [](ZorvelContext* ctx, GLenum target, GLenum clamp) { ppaOf(ctx).zglClampColor(target, clamp); };
  // No unit is passed here. GL applies a texture environment call to the active unit, and the
  // stack hears of that unit through the ActiveTexture entry, so the two have to arrive in the
  // order the application made them.
  ops.TexEnvf = [](ZorvelContext* ctx, GLenum t, GLenum p, GLfloat v) { ppaOf(ctx).glTexEnv<GLfloat>(t, p, v); };
  ops.TexEnvi = [](ZorvelContext* ctx, GLenum t, GLenum p, GLint v) { ppaOf(ctx).glTexEnv<GLint>(t, p, v); };
  ops.TexEnvfv = [](ZorvelContext* ctx, GLenum t, GLenum p, const GLfloat* v) { ppaOf(ctx).glTexEnvv<GLfloat>(t, p, v); };
  ops.TexEnviv = [](ZorvelContext* ctx, GLenum t, GLenum p, const GLint* v) { ppaOf(ctx).glTexEnvv<GLint>(t, p, v); };

  // Depth, stencil, polygon.
  ops.ClearDepth = [](ZorvelContext* ctx, GLdouble d) { ppaOf(ctx).depth.zglClearDepth<GLdouble>(d); };
  // The double and float forms share one template, and the value arrives in the type the
  // application used, with no conversion in the entry.
  ops.ClearDepthf = [](ZorvelContext* ctx, GLfloat d) { ppaOf(ctx).depth.zglClearDepth<GLfloat>(d); };
  ops.DepthFunc = [](ZorvelContext* ctx, GLenum func) { ppaOf(ctx).depth.zglDepthFunc(func); };
  ops.DepthMask = [](ZorvelContext* ctx, GLboolean flag) { ppaOf(ctx).depth.zglDepthMask(flag); };
  ops.ClearStencil = [](ZorvelContext* ctx, GLint s) { ppaOf(ctx).stencil.zglClearStencil(s); };
  ops.StencilFunc = [](ZorvelContext* ctx, GLenum f, GLint r, GLuint m) { ppaOf(ctx).stencil.zglStencilFunc(f, r, m); };
  ops.StencilFuncSeparate = [](ZorvelContext* ctx, GLenum face, GLenum f, GLint r, GLuint m) {
    ppaOf(ctx).stencil.zglStencilFuncSeparate(face, f, r, m);
  };
  ops.StencilMask = [](ZorvelContext* ctx, GLuint m) { ppaOf(ctx).stencil.zglStencilMask(m); };
  ops.StencilMaskSeparate = [](ZorvelContext* ctx, GLenum face, GLuint m) {
    ppaOf(ctx).stencil.zglStencilMaskSeparate(face, m);
  };
  // The three operations are, in GL's order, for stencil failure, depth failure and depth pass.
  // They have the same type, so a swapped pair would still compile.
  ops.StencilOp = [](ZorvelContext* ctx, GLenum f, GLenum zf, GLenum zp) { ppaOf(ctx).stencil.zglStencilOp(f, zf, zp); };
  ops.StencilOpSeparate = [](ZorvelContext* ctx, GLenum face, GLenum f, GLenum zf, GLenum zp) {
    ppaOf(ctx).stencil.zglStencilOpSeparate(face, f, zf, zp);
  };
  ops.CullFace = [](ZorvelContext* ctx, GLenum mode) { ppaOf(ctx).polygon.zglCullFace(mode); };
  ops.FrontFace = [](ZorvelContext* ctx, GLenum mode) { ppaOf(ctx).polygon.zglFrontFace(mode); };
  ops.PolygonMode = [](ZorvelContext* ctx, GLenum face, GLenum mode) { ppaOf(ctx).polygon.zglPolygonMode(face, mode); };
  ops.PolygonOffset = [](ZorvelContext* ctx, GLfloat f, GLfloat u) { ppaOf(ctx).polygon.zglPolygonOffset(f, u); };

  // Transform, hints, lists, accumulation.
  ops.ClipPlane = [](ZorvelContext* ctx, GLenum plane, const GLdouble* e) { ppaOf(ctx).zglClipPlane(ctx, plane, e); };
  ops.MatrixMode = [](ZorvelContext* ctx, GLenum mode) { ppaOf(ctx).transform.zglMatrixMode(mode); };
  ops.Hint = [](ZorvelContext* ctx, GLenum target, GLenum mode) { ppaOf(ctx).hint.zglHint(target, mode); };
  ops.ListBase = [](ZorvelContext* ctx, GLuint base) { ppaOf(ctx).list.zglListBase(base); };
  ops.ClearAccum = [](ZorvelContext* ctx, GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    ppaOf(ctx).accumBuffer.zglClearAccum(r, g, b, a);
  };

  // Scissor and viewport, the indexed forms included.
  ops.Scissor = [](ZorvelContext* ctx, GLint x, GLint y, GLsizei w, GLsizei h) { ppaOf(ctx).scissor.zglScissor(x, y, w, h); };
  // An indexed call goes to the stack with the context and returns its answer, while the plain
  // call above goes straight to the scissor record. GL's plain form sets the rectangle of every
  // viewport, the indexed form that of viewport i alone.
  ops.ScissorIndexedv = [](ZorvelContext* ctx, GLuint i, const GLint* v) { return ppaOf(ctx).ScissorIndexedv(ctx, i, v); };
  ops.Viewport = [](ZorvelContext* ctx, GLint x, GLint y, GLsizei w, GLsizei h) {
    ppaOf(ctx).viewport.zglViewport(x, y, w, h);
  };
  ops.ViewportIndexedfv = [](ZorvelContext* ctx, GLuint i, const GLfloat* v) {
    return ppaOf(ctx).ViewportIndexedfv(ctx, i, v);
  };
  // The depth range is kept with the viewport and not with the depth state, as GL saves it under
  // GL_VIEWPORT_BIT; a push of GL_DEPTH_BUFFER_BIT alone does not cover it.
  ops.DepthRange = [](ZorvelContext* ctx, GLdouble n, GLdouble f) { ppaOf(ctx).viewport.zglDepthRange<GLdouble>(n, f); };
  ops.DepthRangef = [](ZorvelContext* ctx, GLfloat n, GLfloat f) { ppaOf(ctx).viewport.zglDepthRange<GLfloat>(n, f); };
  // The array holds a near and far pair for each viewport: first 2 and count 3 name viewports 2, 3
  // and 4 and take six doubles.
  ops.DepthRangeArrayv = [](ZorvelContext* ctx, GLuint first, GLsizei count, const GLdouble* v) {
    return ppaOf(ctx).DepthRangeArrayv(ctx, first, count, v);
  };

  // Lines, evaluators, points, stipple.
  ops.LineStipple = [](ZorvelContext* ctx, GLint f, GLushort p) { ppaOf(ctx).line.zglLineStipple(f, p); };
  ops.LineWidth = [](ZorvelContext* ctx, GLfloat w) { ppaOf(ctx).line.zglLineWidth(w); };
  ops.MapGrid1d = [](ZorvelContext* ctx, GLint un, GLdouble u1, GLdouble u2) { ppaOf(ctx).eval.glMapGrid1<GLdouble>(un, u1, u2); };
  ops.MapGrid1f = [](ZorvelContext* ctx, GLint un, GLfloat u1, GLfloat u2) { ppaOf(ctx).eval.glMapGrid1<GLfloat>(un, u1, u2); };
  ops.MapGrid2d = [](ZorvelContext* ctx, GLint un, GLdouble u1, GLdouble u2, GLint vn, GLdouble v1, GLdouble v2) {
    ppaOf(ctx).eval.glMapGrid2<GLdouble>(un, u1, u2, vn, v1, v2);
  };
  ops.MapGrid2f = [](ZorvelContext* ctx, GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2) {
    ppaOf(ctx).eval.glMapGrid2<GLfloat>(un, u1, u2, vn, v1, v2);
  };
  ops.PointSize = [](ZorvelContext* ctx, GLfloat size) { ppaOf(ctx).point.zglPointSize(size); };
  ops.PolygonStipple = [](ZorvelContext* ctx, const GLubyte* mask) { ppaOf(ctx).polygonStipple.zglPolygonStipple(mask); };

  // Fog.
  ops.Fogf = [](ZorvelContext* ctx, GLenum pname, GLfloat param) { ppaOf(ctx).fog.glFog<GLfloat>(pname, param); };
  ops.Fogi = [](ZorvelContext* ctx, GLenum pname, GLint param) { ppaOf(ctx).fog.glFog<GLint>(pname, param); };
  ops.Fogfv = [](ZorvelContext* ctx, GLenum pname, const GLfloat* params) { ppaOf(ctx).fog.glFogv<GLfloat>(pname, params); };
  // The element type has to reach the template, because GL reads colour components differently by
  // type: a component of 1 is full intensity as GLfloat but almost 0 as GLint, where the largest
  // integer stands for 1.0. The same holds for the integer vector forms of the light, light model
  // and material entries.
  ops.Fogiv = [](ZorvelContext* ctx, GLenum pname, const GLint* params) { ppaOf(ctx).fog.glFogv<GLint>(pname, params); };

  // The colour buffer.
  ops.AlphaFunc = [](ZorvelContext* ctx, GLenum func, GLfloat ref) { ppaOf(ctx).colorBuffer.zglAlphaFunc(func, ref); };
  ops.BlendColor = [](ZorvelContext* ctx, GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    ppaOf(ctx).colorBuffer.zglBlendColor(r, g, b, a);
  };
  ops.BlendEquation = [](ZorvelContext* ctx, GLenum mode) { ppaOf(ctx).colorBuffer.zglBlendEquation(mode); };
  ops.BlendEquationSeparate = [](ZorvelContext* ctx, GLenum rgb, GLenum alpha) {
    ppaOf(ctx).colorBuffer.zglBlendEquationSeparate(rgb, alpha);
  };
  // The blend state of a single draw buffer goes through the stack and returns its answer; the
  // forms without an index go to the colour buffer record, since in GL they set all draw buffers
  // at once.
  ops.BlendEquationSeparatei = [](ZorvelContext* ctx, GLuint buf, GLenum rgb, GLenum alpha) {
    return ppaOf(ctx).BlendEquationSeparatei(ctx, buf, rgb, alpha);
  };
  ops.BlendFunc = [](ZorvelContext* ctx, GLenum src, GLenum dst) { ppaOf(ctx).colorBuffer.zglBlendFunc(src, dst); };
  ops.BlendFuncSeparate = [](ZorvelContext* ctx, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha) {
    ppaOf(ctx).colorBuffer.zglBlendFuncSeparate(srcRGB, dstRGB, srcAlpha, dstAlpha);
  };
  ops.BlendFuncSeparatei = [](ZorvelContext* ctx, GLuint buf, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha,
                              GLenum dstAlpha) {
    return ppaOf(ctx).BlendFuncSeparatei(ctx, buf, srcRGB, dstRGB, srcAlpha, dstAlpha);
  };
  ops.ClearColor = [](ZorvelContext* ctx, GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    ppaOf(ctx).colorBuffer.zglClearColor(r, g, b, a);
  };
  ops.ClearIndex = [](ZorvelContext* ctx, GLfloat c) { ppaOf(ctx).colorBuffer.zglClearIndex(c); };
  ops.ColorMask = [](ZorvelContext* ctx, GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    ppaOf(ctx).colorBuffer.zglColorMask(r, g, b, a);
  };
  ops.ColorMaski = [](ZorvelContext* ctx, GLuint i, GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    return ppaOf(ctx).ColorMaski(ctx, i, r, g, b, a);
  };
  ops.DrawBuffer = [](ZorvelContext* ctx, GLenum buf) { ppaOf(ctx).colorBuffer.zglDrawBuffer(buf); };
  ops.IndexMask = [](ZorvelContext* ctx, GLuint mask) { ppaOf(ctx).colorBuffer.zglIndexMask(mask); };
  ops.LogicOp = [](ZorvelContext* ctx, GLenum op) { ppaOf(ctx).colorBuffer.zglLogicOp(op); };

  // Pixel modes.
  ops.PixelTransferf = [](ZorvelContext* ctx, GLenum pname, GLfloat v) { ppaOf(ctx).pixelMode.glPixelTransfer<GLfloat>(pname, v); };
  ops.PixelTransferi = [](ZorvelContext* ctx, GLenum pname, GLint v) { ppaOf(ctx).pixelMode.glPixelTransfer<GLint>(pname, v); };
  ops.PixelZoom = [](ZorvelContext* ctx, GLfloat x, GLfloat y) { ppaOf(ctx).pixelMode.zglPixelZoom(x, y); };
  // The read buffer sits with the pixel modes while the draw buffer sits with the colour buffer,
  // following GL's groups: GL_PIXEL_MODE_BIT saves the first, GL_COLOR_BUFFER_BIT the second.
  ops.ReadBuffer = [](ZorvelContext* ctx, GLenum src) { ppaOf(ctx).pixelMode.zglReadBuffer(src); };

  // Lighting; positions, spot directions and clip planes in eye coordinates.
  ops.ShadeModel = [](ZorvelContext* ctx, GLenum mode) { ppaOf(ctx).lighting.zglShadeModel(mode); };
  ops.ColorMaterial = [](ZorvelContext* ctx, GLenum face, GLenum mode) { ppaOf(ctx).lighting.zglColorMaterial(face, mode); };
  ops.LightModelf = [](ZorvelContext* ctx, GLenum p, GLfloat v) { ppaOf(ctx).lighting.glLightModel<GLfloat>(p, v); };
  ops.LightModeli = [](ZorvelContext* ctx, GLenum p, GLint v) { ppaOf(ctx).lighting.glLightModel<GLint>(p, v); };
  ops.LightModelfv = [](ZorvelContext* ctx, GLenum p, const GLfloat* v) { ppaOf(ctx).lighting.glLightModelv<GLfloat>(p, v); };
  ops.LightModeliv = [](ZorvelContext* ctx, GLenum p, const GLint* v) { ppaOf(ctx).lighting.glLightModelv<GLint>(p, v); };
  ops.Lightf = [](ZorvelContext* ctx, GLenum l, GLenum p, GLfloat v) { ppaOf(ctx).lighting.glLight<GLfloat>(l, p, v); };
  ops.Lighti = [](ZorvelContext* ctx, GLenum l, GLenum p, GLint v) { ppaOf(ctx).lighting.glLight<GLint>(l, p, v); };
  // The vector form goes through the stack with the context, the scalar form straight to the
  // lighting record. Only vectors can carry GL_POSITION and GL_SPOT_DIRECTION, which GL transforms
  // by the current modelview: under a translation of -5 in z, the position (0, 0, 0, 1) is kept as
  // (0, 0, -5, 1).
  ops.Lightfv = [](ZorvelContext* ctx, GLenum l, GLenum p, const GLfloat* v) { ppaOf(ctx).glLightv<GLfloat>(ctx, l, p, v); };
  ops.Lightiv = [](ZorvelContext* ctx, GLenum l, GLenum p, const GLint* v) { ppaOf(ctx).glLightv<GLint>(ctx, l, p, v); };
  ops.Materialf = [](ZorvelContext* ctx, GLenum f, GLenum p, GLfloat v) { ppaOf(ctx).lighting.glMaterial<GLfloat>(f, p, v); };
  ops.Materiali = [](ZorvelContext* ctx, GLenum f, GLenum p, GLint v) { ppaOf(ctx).lighting.glMaterial<GLint>(f, p, v); };
  ops.Materialfv = [](ZorvelContext* ctx, GLenum f, GLenum p, const GLfloat* v) {
    ppaOf(ctx).lighting.glMaterialv<GLfloat>(f, p, v);
  };
  ops.Materialiv = [](ZorvelContext* ctx, GLenum f, GLenum p, const GLint* v) {
    ppaOf(ctx).lighting.glMaterialv<GLint>(f, p, v);
  };

  // Queries.
  ops.GetBooleanv = [](ZorvelContext* ctx, GLenum p, GLboolean* d) { return ppaOf(ctx).glGetv<GLboolean>(ctx, p, d); };
  ops.GetDoublev = [](ZorvelContext* ctx, GLenum p, GLdouble* d) { return ppaOf(ctx).glGetv<GLdouble>(ctx, p, d); };
  ops.GetFloatv = [](ZorvelContext* ctx, GLenum p, GLfloat* d) { return ppaOf(ctx).glGetv<GLfloat>(ctx, p, d); };
  ops.GetIntegerv = [](ZorvelContext* ctx, GLenum p, GLint* d) { return ppaOf(ctx).glGetv<GLint>(ctx, p, d); };
  ops.GetLightfv = [](ZorvelContext* ctx, GLenum l, GLenum p, GLfloat* v) { return ppaOf(ctx).glGetLightv<GLfloat>(ctx, l, p, v); };
  ops.GetLightiv = [](ZorvelContext* ctx, GLenum l, GLenum p, GLint* v) { return ppaOf(ctx).glGetLightv<GLint>(ctx, l, p, v); };
  ops.GetMaterialfv = [](ZorvelContext* ctx, GLenum f, GLenum p, GLfloat* v) {
    return ppaOf(ctx).glGetMaterialv<GLfloat>(ctx, f, p, v);
  };
  ops.GetMaterialiv = [](ZorvelContext* ctx, GLenum f, GLenum p, GLint* v) {
    return ppaOf(ctx).glGetMaterialv<GLint>(ctx, f, p, v);
  };
  ops.GetPolygonStipple = [](ZorvelContext* ctx, GLubyte* mask) { return ppaOf(ctx).zglGetPolygonStipple(ctx, mask); };
  ops.GetTexEnvfv = [](ZorvelContext* ctx, GLenum t, GLenum p, GLfloat* v) { return ppaOf(ctx).glGetTexEnvv<GLfloat>(ctx, t, p, v); };
  ops.GetTexEnviv = [](ZorvelContext* ctx, GLenum t, GLenum p, GLint* v) { return ppaOf(ctx).glGetTexEnvv<GLint>(ctx, t, p, v); };
  ops.GetTexLevelParameterfv = [](ZorvelContext* ctx, GLenum t, GLint l, GLenum p, GLfloat* v) {
    return ppaOf(ctx).glGetTexLevelParameter<GLfloat>(ctx, t, l, p, v);
  };
  ops.GetTexLevelParameteriv = [](ZorvelContext* ctx, GLenum t, GLint l, GLenum p, GLint* v) {
    return ppaOf(ctx).glGetTexLevelParameter<GLint>(ctx, t, l, p, v);
  };
  ops.GetTexParameterfv = [](ZorvelContext* ctx, GLenum t, GLenum p, GLfloat* v) {
    return ppaOf(ctx).glGetTexParameter<GLfloat>(ctx, t, p, v);
  };
  ops.GetTexParameteriv = [](ZorvelContext* ctx, GLenum t, GLenum p, GLint* v) {
    return ppaOf(ctx).glGetTexParameter<GLint>(ctx, t, p, v);
  };
  // The capability's state comes back through `answer` and the stack's own result through the
  // return value. They must stay apart, because GL_FALSE is a valid state to report.
  ops.IsEnabled = [](ZorvelContext* ctx, GLboolean& answer, GLenum cap) { return ppaOf(ctx).zglIsEnabled(ctx, answer, cap); };
  ops.IsEnabledi = [](ZorvelContext* ctx, GLboolean& answer, GLenum cap, GLuint index) {
    return ppaOf(ctx).zglIsEnabledi(ctx, answer, cap, index);
  };
}

// The table is shared by every context and read by every dispatching
// thread: it is filled once, while the program starts, and no context's
// creation writes it again under another thread's call.
namespace {
// The constructor is the whole purpose of this object; nothing refers to it by name. The order of
// static initialisation across source files is not fixed, so another file's static initialiser
// must not call through the table, and the table must not depend on a run-time constructor that
// could run after this and clear it.
struct FillPpaOperations {
  FillPpaOperations() { installPpaOperations(); }
} fillPpaOperations;
}  // namespace

// Call it once for a context before any entry is used on it, and pair it with destroyPpa.
void createPpa(ZorvelContext& ctx) {
  // Stored before Init runs, because an entry reached during Init would look the stack up through
  // this pointer.
  ctx.emuPpa = new Ppa;
  // A scoped object: the stack's level stays entered for the whole of Init and is left when the
  // function returns.
  Enter entered(&ctx, levelPpa);
  ctx.emuPpa->Init(ctx);
}

// Does nothing for a context that has no stack, so a second call, or one for a context whose stack
// was never created, returns at the test.
void destroyPpa(ZorvelContext& ctx) {
  if (!ctx.emuPpa) return;
  {
    // The inner block ends this scope before the pointer is cleared, so both Cleanup and the
    // leaving of the level happen while the context still has its stack.
    Enter entered(&ctx, levelPpa);
    ctx.emuPpa->Cleanup(ctx);
  }
  // Cleared last: Cleanup is called through this pointer, and the null is what makes a repeated
  // call return early. From here on no entry of the table may be called for this context.
  ctx.emuPpa = nullptr;
}

}  // namespace Emu
}  // namespace Zorvel
