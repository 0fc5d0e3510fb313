// The table a pop re-issues the restored groups through, and the indexed
// calls as a driver without indexed functions takes them.
//
// On a compatibility driver the table only maps the indexed calls the driver
// lacks. On an ES or core driver it also keeps the pop from sending what
// the driver cannot take: enables that only emulators take are re-issued
// only when the pop changes them, the hints an ES driver lacks go to the hint
// emulator, and calls that no emulator takes there are left out.
#include <cmath>

#include "core/thread.h"
#include "emu/engine.h"
#include "emu/ppa/internal.h"
#include "emu/ppa/ppa.h"
#include "generated/emu_lists.gen.h"
#include "state/convert.h"

namespace Zorvel {
namespace Emu {

using namespace PpaDetail;

namespace {

ZorvelContext& current() { return *Thread::CurrentContext(); }
DispatchTableGL& emulation(ZorvelContext& ctx) { return ctx.dispatcher.emulation; }

GLint rounded(GLfloat value) { return State::truncatedInt(std::round(value)); }

// ---- Enables ----------------------------------------------------------------------------

// Whether a pop leaves out an enable on a limited driver: point smoothing and
// line stipple end at the attribute stack there; a capability the ES 2.0
// driver lacks reaches only emulators, which need it only when it changes.
bool leftOutEnable(ZorvelContext& ctx, GLenum cap, GLboolean on, const GLboolean* before) {
  if (!limited(ctx)) return false;
  if (cap == GL_POINT_SMOOTH || cap == GL_LINE_STIPPLE) return true;
  if (ES2::capabilities(cap)) return false;
  const Ppa& p = ppaOf(&ctx);
  return p.popping && before && (*before != 0) == (on != 0);
}

template <bool On>
void restoreEnable(GLenum cap) {
  ZorvelContext& ctx = current();
  Ppa& p = ppaOf(&ctx);
  if (leftOutEnable(ctx, cap, On, p.beforePop.flag(cap))) return;
  if (On)
    emulation(ctx).call<Slot::glEnable>()(cap);
  else
    emulation(ctx).call<Slot::glDisable>()(cap);
}

template <bool On>
void restoreEnablei(GLenum cap, GLuint index) {
  ZorvelContext& ctx = current();
  if (cap == GL_BLEND || cap == GL_SCISSOR_TEST) return indexedEnable(ctx, cap, index, On);
  Ppa& p = ppaOf(&ctx);
  if (leftOutEnable(ctx, cap, On, unitFlag(p.beforePop, cap, index))) return;
  if (On)
    emulation(ctx).call<Slot::glEnablei>()(cap, index);
  else
    emulation(ctx).call<Slot::glDisablei>()(cap, index);
}

// ---- Indexed calls ------------------------------------------------------------------------

void restoreBlendFuncSeparatei(GLuint buf, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha) {
  blendFuncSeparatei(current(), buf, srcRGB, dstRGB, srcAlpha, dstAlpha);
}
void restoreBlendEquationSeparatei(GLuint buf, GLenum modeRGB, GLenum modeAlpha) {
  blendEquationSeparatei(current(), buf, modeRGB, modeAlpha);
}
void restoreColorMaski(GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
  colorMaski(current(), index, r, g, b, a);
}
void restoreScissorIndexedv(GLuint index, const GLint* v) { scissorIndexedv(current(), index, v); }
void restoreViewportIndexedfv(GLuint index, const GLfloat* v) { viewportIndexedfv(current(), index, v); }
void restoreDepthRangeArrayv(GLuint first, GLsizei count, const GLdouble* v) {
  depthRangeArrayv(current(), first, count, v);
}

// Only the first scissor box and viewport can be learnt without the
// indexed queries; the others stay unknown.
void learnScissorBox(GLenum pname, GLuint index, GLint* data) {
  if (pname == GL_SCISSOR_BOX && index == 0) emulation(current()).call<Slot::glGetIntegerv>()(GL_SCISSOR_BOX, data);
}
void learnViewport(GLenum pname, GLuint index, GLfloat* data) {
  if (pname == GL_VIEWPORT && index == 0) emulation(current()).call<Slot::glGetFloatv>()(GL_VIEWPORT, data);
}

// ---- What a limited driver cannot answer or take -----------------------------------------

// The state a push completes from the driver that an ES driver does not
// have (and, for the largest point size, a core one neither).
bool unanswered(const ZorvelContext& ctx, GLenum pname) {
  if (pname == GL_POINT_SIZE_MAX) return true;
  if (!es(ctx)) return false;
  return pname == GL_READ_BUFFER || (pname >= GL_DRAW_BUFFER0 && pname <= GL_DRAW_BUFFER15);
}

void learnFloat(GLenum pname, GLfloat* data) {
  ZorvelContext& ctx = current();
  if (!unanswered(ctx, pname)) emulation(ctx).call<Slot::glGetFloatv>()(pname, data);
}
void learnInteger(GLenum pname, GLint* data) {
  ZorvelContext& ctx = current();
  if (!unanswered(ctx, pname)) emulation(ctx).call<Slot::glGetIntegerv>()(pname, data);
}

bool emulatedOnES(GLenum target) {
  switch (target) {
    case GL_PERSPECTIVE_CORRECTION_HINT:
    case GL_POINT_SMOOTH_HINT:
    case GL_LINE_SMOOTH_HINT:
    case GL_POLYGON_SMOOTH_HINT:
    case GL_TEXTURE_COMPRESSION_HINT:
    case GL_FOG_HINT: return true;
    default: return false;
  }
}

bool coreHint(GLenum target) {
  switch (target) {
    case GL_LINE_SMOOTH_HINT:
    case GL_POLYGON_SMOOTH_HINT:
    case GL_TEXTURE_COMPRESSION_HINT:
    case GL_FRAGMENT_SHADER_DERIVATIVE_HINT: return true;
    default: return false;
  }
}

// An ES driver takes only the mipmap hint; the hint emulator, when there is
// one, keeps six of the others, and it sits above the attribute stack, so
// the call enters the emulation layer again at its level.
void restoreHint(GLenum target, GLenum mode) {
  ZorvelContext& ctx = current();
  if (es(ctx)) {
    if (target == GL_GENERATE_MIPMAP_HINT) return emulation(ctx).call<Slot::glHint>()(target, mode);
    if (!emulatedOnES(target) || !ctx.emuHint) return;
    Enter atHintLevel(&ctx, levelHint + 1);
    ownFunction<Slot::glHint>(&ctx)(target, mode);
    return;
  }
  if (coreHint(target)) emulation(ctx).call<Slot::glHint>()(target, mode);
}

// Polygon modes: an ES driver has none (only the quads emulator keeps
// them, and the filter warns of each), a core one takes only both faces at
// once. The pop issues a mode only when it changes one.
void restorePolygonMode(GLenum face, GLenum mode) {
  ZorvelContext& ctx = current();
  Ppa& p = ppaOf(&ctx);
  const int side = face == GL_BACK ? 1 : 0;
  if (p.popping && p.polygonModesBefore[side] == mode) return;
  if (ctx.isCore()) {
    if (face == GL_BACK) return;
    face = GL_FRONT_AND_BACK;
  }
  emulation(ctx).call<Slot::glPolygonMode>()(face, mode);
}

// A call a limited driver lacks and that no emulator takes there.
template <unsigned S, class F = typename SlotType<S>::type>
struct LeftOut;
template <unsigned S, class R, class... A>
struct LeftOut<S, R (*)(A...)> {
  static R function(A...) { return R(); }
};

// A driver without glPointSize has the size only as what the programs of
// the fixed-function emulator write: the size goes back to it, when there is
// one, as it came.
void restorePointSize(GLfloat size) {
  ZorvelContext& ctx = current();
  if (ctx.emuIff) emulation(ctx).call<Slot::glPointSize>()(size);
}

// The sprite origin goes back to the fixed-function emulator, which turns
// the sprites' coordinates by it on ES 2.0; the driver has no point
// parameters there, and no emulator keeps the others.
void restorePointParameteri(GLenum pname, GLint param) {
  ZorvelContext& ctx = current();
  if (pname == GL_POINT_SPRITE_COORD_ORIGIN && ctx.emuIff) emulation(ctx).call<Slot::glPointParameteri>()(pname, param);
}

// The vertex colours' clamp goes back to the fixed-function emulator, which
// clamps or not by it; the fragment and read clamps have nothing to do on a
// framebuffer of fixed point, and no emulator keeps them.
void restoreClampColor(GLenum target, GLenum clamp) {
  ZorvelContext& ctx = current();
  if (target == GL_CLAMP_VERTEX_COLOR && ctx.emuIff) emulation(ctx).call<Slot::glClampColor>()(target, clamp);
}

template <unsigned S>
void leaveOutWhereTheDriverLacksIt(const ZorvelContext& ctx, DispatchTableGL& table) {
  if (!driverHas<S>(ctx)) table.set<S>(&LeftOut<S>::function);
}

template <unsigned... S>
void leaveOut(const ZorvelContext& ctx, DispatchTableGL& table) {
  (leaveOutWhereTheDriverLacksIt<S>(ctx, table), ...);
}

}  // namespace

// ---- The indexed calls as a driver without them takes them --------------------------------

void PpaDetail::indexedEnable(ZorvelContext& ctx, GLenum cap, GLuint index, GLboolean on) {
  // Issued past the emulators where the driver has the call: below, the
  // fixed-function emulator would take the index for a texture unit.
  if (driverHas<Slot::glEnablei>(ctx)) {
    if (on)
      nextLayer<Slot::glEnablei>(&ctx)(cap, index);
    else
      nextLayer<Slot::glDisablei>(&ctx)(cap, index);
    return;
  }
  if (index != 0) return;
  if (on)
    emulation(ctx).call<Slot::glEnable>()(cap);
  else
    emulation(ctx).call<Slot::glDisable>()(cap);
}

void PpaDetail::blendFuncSeparatei(ZorvelContext& ctx, GLuint buf, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha,
                                   GLenum dstAlpha) {
  if (buf == 0) emulation(ctx).call<Slot::glBlendFuncSeparate>()(srcRGB, dstRGB, srcAlpha, dstAlpha);
}

void PpaDetail::blendEquationSeparatei(ZorvelContext& ctx, GLuint buf, GLenum modeRGB, GLenum modeAlpha) {
  if (buf == 0) emulation(ctx).call<Slot::glBlendEquationSeparate>()(modeRGB, modeAlpha);
}

void PpaDetail::colorMaski(ZorvelContext& ctx, GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
  if (index == 0) emulation(ctx).call<Slot::glColorMask>()(r, g, b, a);
}

void PpaDetail::scissorIndexedv(ZorvelContext& ctx, GLuint index, const GLint* v) {
  if (index == 0 && v) emulation(ctx).call<Slot::glScissor>()(v[0], v[1], v[2], v[3]);
}

void PpaDetail::viewportIndexedfv(ZorvelContext& ctx, GLuint index, const GLfloat* v) {
  if (index == 0 && v) emulation(ctx).call<Slot::glViewport>()(rounded(v[0]), rounded(v[1]), rounded(v[2]), rounded(v[3]));
}

// glDepthRange rather than glDepthRangef, so that the fixed-function
// emulator records the range as well; the layer passes it on in the form the
// driver takes.
void PpaDetail::depthRangeArrayv(ZorvelContext& ctx, GLuint first, GLsizei count, const GLdouble* v) {
  if (first == 0 && count > 0 && v) emulation(ctx).call<Slot::glDepthRange>()(v[0], v[1]);
}

void PpaDetail::modelview(ZorvelContext& ctx, GLdouble m[16]) {
  GLfloat queried[16];
  queried[0] = NAN;
  emulation(ctx).call<Slot::glGetFloatv>()(GL_MODELVIEW_MATRIX, queried);
  const bool answered = !std::isnan(queried[0]);
  for (int i = 0; i < 16; ++i) m[i] = answered ? GLdouble(queried[i]) : (i % 5 == 0 ? 1.0 : 0.0);
}

// ---- The table ----------------------------------------------------------------------------

void initRestoreTable(ZorvelContext& ctx, DispatchTableGL& table) {
  table.enabled = true;
  table.prevTable = nullptr;
  table.nextTable = &ctx.dispatcher.emulation;
  // The indexed enables are mapped on every driver: a buffer index must
  // never reach an emulator that takes it for a texture unit.
  table.set<Slot::glEnablei>(&restoreEnablei<true>);
  table.set<Slot::glDisablei>(&restoreEnablei<false>);
  if (!driverHas<Slot::glBlendFuncSeparatei>(ctx)) table.set<Slot::glBlendFuncSeparatei>(&restoreBlendFuncSeparatei);
  if (!driverHas<Slot::glBlendEquationSeparatei>(ctx))
    table.set<Slot::glBlendEquationSeparatei>(&restoreBlendEquationSeparatei);
  if (!driverHas<Slot::glColorMaski>(ctx)) table.set<Slot::glColorMaski>(&restoreColorMaski);
  if (!driverHas<Slot::glScissorIndexedv>(ctx)) table.set<Slot::glScissorIndexedv>(&restoreScissorIndexedv);
  if (!driverHas<Slot::glViewportIndexedfv>(ctx)) table.set<Slot::glViewportIndexedfv>(&restoreViewportIndexedfv);
  if (!driverHas<Slot::glDepthRangeArrayv>(ctx)) table.set<Slot::glDepthRangeArrayv>(&restoreDepthRangeArrayv);
  if (!driverHas<Slot::glGetIntegeri_v>(ctx)) table.set<Slot::glGetIntegeri_v>(&learnScissorBox);
  if (!driverHas<Slot::glGetFloati_v>(ctx)) table.set<Slot::glGetFloati_v>(&learnViewport);
  if (!limited(ctx)) return;
  table.set<Slot::glEnable>(&restoreEnable<true>);
  table.set<Slot::glDisable>(&restoreEnable<false>);
  table.set<Slot::glGetFloatv>(&learnFloat);
  table.set<Slot::glGetIntegerv>(&learnInteger);
  table.set<Slot::glHint>(&restoreHint);
  table.set<Slot::glPolygonMode>(&restorePolygonMode);
  if (!driverHas<Slot::glPointSize>(ctx)) table.set<Slot::glPointSize>(&restorePointSize);
  if (!driverHas<Slot::glPointParameteri>(ctx)) table.set<Slot::glPointParameteri>(&restorePointParameteri);
  if (!driverHas<Slot::glClampColor>(ctx)) table.set<Slot::glClampColor>(&restoreClampColor);
  // What neither the driver nor an emulator below takes on these drivers:
  // accumulation, pixel transfer, evaluators, stipples, colour index, list
  // base, logic op, read and draw buffers, sample shading and the point
  // parameters but the sprite origin. The pop has restored the records
  // all the same, so what the queries answer from them (the stipples, list
  // base, logic op, draw buffer 0, point parameters, colour-table and
  // convolution parameters) is the pushed state again.
  leaveOut<Slot::glClearAccum, Slot::glPixelTransferf, Slot::glPixelTransferi, Slot::glPixelZoom,
           Slot::glColorTableParameterfv, Slot::glConvolutionParameterfv, Slot::glConvolutionParameteri,
           Slot::glMapGrid1d, Slot::glMapGrid2d, Slot::glLineStipple, Slot::glPolygonStipple, Slot::glIndexMask,
           Slot::glClearIndex, Slot::glListBase, Slot::glLogicOp, Slot::glReadBuffer,
           Slot::glDrawBuffers, Slot::glMinSampleShading, Slot::glPointParameterf,
           Slot::glPointParameterfv>(ctx, table);
}

}  // namespace Emu
}  // namespace Zorvel
