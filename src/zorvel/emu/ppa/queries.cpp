// The state queries the attribute stack answers from its records, its stack
// and the limits the layer reports.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/ppa/internal.h"
#include "emu/ppa/ppa.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/helper.h"
#include "state/convert.h"
#include "util/fixed.h"

namespace Zorvel {
namespace Emu {

using namespace PpaDetail;

namespace {

// A value stored as the query's type: a boolean is GL_TRUE for every non-zero
// value, an integer takes a float truncated toward zero and an unsigned value
// with its bit pattern.
template <class T, class V>
T as(V value) {
  // The test for zero is made in the value's own type, before any conversion: 0.5f answers
  // GL_TRUE, where a cast to an integer first would have made it 0.
  if constexpr (std::is_same_v<T, GLboolean>) {
    return value != V(0) ? GL_TRUE : GL_FALSE;
  } else if constexpr (std::is_same_v<T, GLint> && std::is_floating_point_v<V>) {
    // This branch takes both float and double sources, but only for GLint queries; a GLfloat or
    // GLdouble query of the same value goes through the plain cast below and keeps its fraction.
    return State::truncatedInt(value);
  } else {
    // A GLuint of 0xFFFFFFFF, such as a mask with all bits set, reaches a GLint query as -1, since
    // the bits are kept rather than clamped to the largest integer.
    return static_cast<T>(value);
  }
}

// The destination of one query, typed as the application asked. Both methods return true so that a
// switch case can store and report "answered" in one return statement. A null destination still
// counts as answered and nothing is written.
template <class T>
struct Out {
  T* params;
  template <class V>
  bool one(V value) {
    if (params) params[0] = as<T>(value);
    return true;
  }
  // V is deduced from the record's own array, so one call serves float, enum and boolean fields
  // alike. n is not checked against either array: the caller must pass a count that both the
  // record's field and params can hold.
  template <class V>
  bool many(const V* values, int n) {
    if (params)
      for (int k = 0; k < n; ++k) params[k] = as<T>(values[k]);
    return true;
  }
};

// What a core or ES driver is told whatever the records hold. On ES the
// colour, depth and stencil sizes are the driver's own (its depth buffer may
// well not have 24 bits), so they go on to it.
bool fixedAnswer(const ZorvelContext& ctx, const Ppa& p, GLenum pname, GLint& value) {
  // The result says whether value is the answer. On a false return value may already have been
  // written, as with the buffer sizes on ES, so the caller must not use it then.
  switch (pname) {
    // The depth is the number of pushes still open: 0 before the first, 2 inside two nested ones.
    // It is counted from the masks because a group's own saved array grows only when its bit was
    // pushed.
    case GL_ATTRIB_STACK_DEPTH: value = GLint(p.pushedMasks.size()); return true;
    // glGetv comes here before it has tested emuInfo, so a context without one has to be handled
    // in place and is told 16.
    case GL_MAX_ATTRIB_STACK_DEPTH: value = ctx.emuInfo ? GLint(ctx.emuInfo->maxAttribStackDepth) : 16; return true;
    case GL_LIST_MODE:
    case GL_AUX_BUFFERS:
    case GL_MAX_EVAL_ORDER:
    case GL_MAX_PIXEL_MAP_TABLE:
    case GL_MAX_NAME_STACK_DEPTH: value = 0; return true;
    case GL_INDEX_BITS: value = 8; return true;
    case GL_RED_BITS:
    case GL_GREEN_BITS:
    case GL_BLUE_BITS:
    case GL_ALPHA_BITS:
    // On ES the 8 is set but refused. The query then falls through lackedAnswer, which has no case
    // for these names either, and so leaves this class unanswered.
    case GL_STENCIL_BITS: value = 8; return !es(ctx);
    case GL_DEPTH_BITS: value = 24; return !es(ctx);
    case GL_ACCUM_RED_BITS:
    case GL_ACCUM_GREEN_BITS:
    case GL_ACCUM_BLUE_BITS:
    case GL_ACCUM_ALPHA_BITS: value = 32; return true;
    default: return false;
  }
}

// A range an ES 2.0 driver has only in its aliased form, which is the one it
// draws with; unanswered below, the query goes on as it came.
template <class T>
bool driverRange(ZorvelContext* ctx, GLenum aliased, Out<T> out) {
  // NaN marks the range as unwritten. A driver that rejects the name leaves the array alone, and a
  // real size is never NaN, so testing the first element afterwards tells an answer from a refusal
  // without reading the GL error.
  GLfloat range[2] = {NAN, NAN};
  ctx->dispatcher.emulation.call<Slot::glGetFloatv>()(aliased, range);
  if (std::isnan(range[0])) return false;
  return out.many(range, 2);
}

// The largest point size, learnt from the driver the first time it is
// needed (unless the application set it first).
GLfloat largestPointSize(Ppa& p) {
  // The driver is read through the restore table rather than the emulation table. Once the record
  // is fully defined, later calls return the stored value without another driver query.
  if (!p.point.fullyDefined()) p.point.getUndefined(p.restore);
  return p.point.sizeMax;
}

// The viewports the records keep: 16, or fewer where the layer reports
// fewer.
GLuint heldViewports(const ZorvelContext& ctx) {
  // The result bounds the index into the viewport, scissor and depth-range arrays, so it must not
  // exceed their 16 entries: a reported limit of 8 gives 8, one of 32 gives 16, and a missing
  // emuInfo gives 16.
  return ctx.emuInfo && ctx.emuInfo->maxViewports < 16 ? ctx.emuInfo->maxViewports : 16;
}

// The state the records keep that a core or ES driver lacks, and the
// constants an ES 2.0 driver has no name for (its default framebuffer is
// drawn through its back buffer, in RGBA). What the driver has stays its
// own to answer.
template <class T>
bool lackedAnswer(ZorvelContext* ctx, Ppa& p, GLenum pname, Out<T> out) {
  // This first switch serves any limited driver, whichever kind it is. The second one is reached
  // on ES 2.0 alone, so a name belongs here only if core and later ES drivers cannot answer it
  // either.
  switch (pname) {
    case GL_LINE_STIPPLE: return out.one(p.enable.lineStipple);
    case GL_LINE_STIPPLE_PATTERN: return out.one(p.line.stipplePattern);
    case GL_LINE_STIPPLE_REPEAT: return out.one(p.line.stippleRepeat);
    case GL_LIST_BASE: return out.one(p.list.listBase);
    case GL_INDEX_LOGIC_OP: return out.one(p.colorBuffer.indexLogicOp);
    case GL_RGBA_MODE: return out.one(GLboolean(GL_TRUE));
    case GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS: return out.one(advertisedTextureImageUnits(*ctx));
    default: break;
  }
  // A core or newer ES driver has the remaining names itself. Answering them from the records here
  // would hide the driver's own value.
  if (!ctx->isES2()) return false;
  switch (pname) {
    case GL_POLYGON_MODE: return out.many(p.polygon.mode, 2);
    case GL_VIEWPORT_BOUNDS_RANGE: return out.many(p.viewport.bounds, 2);
    // The application is told the same count that glGeti_v checks its index against, so each index
    // below the reported maximum can be queried.
    case GL_MAX_VIEWPORTS: return out.one(heldViewports(*ctx));
    // The driver is given whole pixels.
    case GL_VIEWPORT_SUBPIXEL_BITS: return out.one(0);
    case GL_DRAW_BUFFER: return out.one(p.colorBuffer.drawBuffers[0]);
    // A driver without glReadBufferNV never takes the application's; one
    // that was never set is the driver's.
    case GL_READ_BUFFER:
      // Unlike recordAnswer, this does not fetch the missing value into the record; the query
      // simply goes on, and the record stays undefined until something else fills it.
      if (!p.pixelMode.fullyDefined()) return false;
      return out.one(p.pixelMode.readBuffer);
    case GL_LINE_SMOOTH: return out.one(p.line.smooth);
    case GL_POLYGON_SMOOTH: return out.one(p.polygon.smoothEnable);
    case GL_COLOR_LOGIC_OP: return out.one(p.colorBuffer.colorLogicOp);
    case GL_LOGIC_OP_MODE: return out.one(p.colorBuffer.logicOpMode);
    case GL_DOUBLEBUFFER: return out.one(GLboolean(GL_TRUE));
    case GL_POINT_SIZE_RANGE: return driverRange(ctx, GL_ALIASED_POINT_SIZE_RANGE, out);
    case GL_LINE_WIDTH_RANGE: return driverRange(ctx, GL_ALIASED_LINE_WIDTH_RANGE, out);
    // The steps between the sizes of those ranges, which ES 2.0 has no name
    // for: its points and lines take any size in them, so any small step
    // holds; an eighth, which steps exactly in binary. (The smooth line
    // width's granularity is the same name as the line width's.)
    case GL_POINT_SIZE_GRANULARITY:
    // The conversion still applies to the step: a float query gets 0.125, an integer query
    // truncates it to 0, and a boolean query gets GL_TRUE.
    case GL_LINE_WIDTH_GRANULARITY: return out.one(GLfloat(0.125f));
    // Point parameters: an ES 2.0 driver has none (the fixed-function
    // emulator takes the sprite origin, the others go no further).
    case GL_POINT_SIZE_MIN: return out.one(p.point.sizeMin);
    // The maximum goes through the helper because the record may not know it yet. The minimum
    // above needs no such step and is read straight from its field.
    case GL_POINT_SIZE_MAX: return out.one(largestPointSize(p));
    case GL_POINT_FADE_THRESHOLD_SIZE: return out.one(p.point.fadeThresholdSize);
    case GL_POINT_DISTANCE_ATTENUATION: return out.many(p.point.distanceAttenuation, 3);
    case GL_POINT_SPRITE_COORD_ORIGIN: return out.one(p.point.spriteCoordOrigin);
    // The colour clamps, which the layer carries out (the vertex clamp) or
    // which have nothing to do on a framebuffer of fixed point.
    case GL_CLAMP_VERTEX_COLOR: return out.one(p.enable.clampVertexColor);
    case GL_CLAMP_FRAGMENT_COLOR: return out.one(p.enable.clampFragmentColor);
    case GL_CLAMP_READ_COLOR: return out.one(p.enable.clampReadColor);
    default: return false;
  }
}

// Answers for drivers that are not limited, nearly all of them straight from the shadow records
// without a driver call. Names outside the switch are tried as hints, as pixel scales and biases
// and as numbered draw buffers, before the query is given up. The caller must have checked
// emuInfo, which several cases dereference.
template <class T>
bool recordAnswer(ZorvelContext* ctx, Ppa& p, GLenum pname, Out<T> out) {
  // GL's stencil names without BACK mean the front face, so the two references keep the cases
  // below from mixing the faces up.
  const State::StencilFace& front = p.stencil.front;
  const State::StencilFace& back = p.stencil.back;
  switch (pname) {
    case GL_STENCIL_CLEAR_VALUE: return out.one(p.stencil.clear);
    case GL_STENCIL_FUNC: return out.one(front.func);
    case GL_STENCIL_VALUE_MASK: return out.one(front.valueMask);
    case GL_STENCIL_FAIL: return out.one(front.fail);
    case GL_STENCIL_PASS_DEPTH_FAIL: return out.one(front.zfail);
    case GL_STENCIL_PASS_DEPTH_PASS: return out.one(front.zpass);
    case GL_STENCIL_REF: return out.one(front.ref);
    case GL_STENCIL_WRITEMASK: return out.one(front.writeMask);
    case GL_STENCIL_BACK_FUNC: return out.one(back.func);
    case GL_STENCIL_BACK_FAIL: return out.one(back.fail);
    case GL_STENCIL_BACK_PASS_DEPTH_FAIL: return out.one(back.zfail);
    case GL_STENCIL_BACK_PASS_DEPTH_PASS: return out.one(back.zpass);
    case GL_STENCIL_BACK_REF: return out.one(back.ref);
    case GL_STENCIL_BACK_VALUE_MASK: return out.one(back.valueMask);
    case GL_STENCIL_BACK_WRITEMASK: return out.one(back.writeMask);
    case GL_DEPTH_WRITEMASK: return out.one(p.depth.mask);
    case GL_DEPTH_CLEAR_VALUE: return out.one(p.depth.clear);
    case GL_DEPTH_FUNC: return out.one(p.depth.func);
    case GL_POLYGON_MODE: return out.many(p.polygon.mode, 2);
    case GL_VIEWPORT_BOUNDS_RANGE: return out.many(p.viewport.bounds, 2);
    case GL_CULL_FACE_MODE: return out.one(p.polygon.cullFaceMode);
    case GL_FRONT_FACE: return out.one(p.polygon.frontFace);
    case GL_POLYGON_OFFSET_FACTOR: return out.one(p.polygon.factor);
    case GL_POLYGON_OFFSET_UNITS: return out.one(p.polygon.units);
    case GL_CLAMP_VERTEX_COLOR: return out.one(p.enable.clampVertexColor);
    case GL_CLAMP_FRAGMENT_COLOR: return out.one(p.enable.clampFragmentColor);
    case GL_CLAMP_READ_COLOR: return out.one(p.enable.clampReadColor);
    case GL_LIST_BASE: return out.one(p.list.listBase);
    case GL_ACCUM_CLEAR_VALUE: return out.many(p.accumBuffer.clear, 4);
    case GL_LINE_WIDTH: return out.one(p.line.width);
    case GL_LINE_STIPPLE_PATTERN: return out.one(p.line.stipplePattern);
    case GL_LINE_STIPPLE_REPEAT: return out.one(p.line.stippleRepeat);
    case GL_SAMPLE_COVERAGE_VALUE: return out.one(p.multisample.sampleCoverageValue);
    case GL_SAMPLE_COVERAGE_INVERT: return out.one(p.multisample.sampleCoverageInvert);
    case GL_MIN_SAMPLE_SHADING_VALUE: return out.one(p.multisample.minSampleShadingValue);
    case GL_MAP1_GRID_DOMAIN: return out.many(p.eval.map1Domain, 2);
    case GL_MAP1_GRID_SEGMENTS: return out.one(p.eval.map1Segments);
    case GL_MAP2_GRID_DOMAIN: return out.many(p.eval.map2Domain, 4);
    case GL_MAP2_GRID_SEGMENTS: return out.many(p.eval.map2Segments, 2);
    case GL_FOG_COLOR: return out.many(p.fog.color, 4);
    case GL_FOG_INDEX: return out.one(p.fog.index);
    case GL_FOG_DENSITY: return out.one(p.fog.density);
    case GL_FOG_START: return out.one(p.fog.start);
    case GL_FOG_END: return out.one(p.fog.end);
    case GL_FOG_MODE: return out.one(p.fog.mode);
    case GL_FOG_COORD_SRC: return out.one(p.fog.coordSrc);
    case GL_POINT_SIZE: return out.one(p.point.size);
    case GL_POINT_SIZE_MIN: return out.one(p.point.sizeMin);
    case GL_POINT_SIZE_MAX: return out.one(p.point.sizeMax);
    case GL_POINT_FADE_THRESHOLD_SIZE: return out.one(p.point.fadeThresholdSize);
    case GL_POINT_DISTANCE_ATTENUATION: return out.many(p.point.distanceAttenuation, 3);
    case GL_POINT_SPRITE_COORD_ORIGIN: return out.one(p.point.spriteCoordOrigin);
    case GL_ALPHA_TEST_FUNC: return out.one(p.colorBuffer.alphaTestFunc);
    case GL_ALPHA_TEST_REF: return out.one(p.colorBuffer.alphaTestRef);
    case GL_BLEND_COLOR: return out.many(p.colorBuffer.blendColor, 4);
    case GL_LOGIC_OP_MODE: return out.one(p.colorBuffer.logicOpMode);
    case GL_INDEX_CLEAR_VALUE: return out.one(p.colorBuffer.indexClearValue);
    case GL_INDEX_WRITEMASK: return out.one(p.colorBuffer.indexWritemask);
    case GL_COLOR_CLEAR_VALUE: return out.many(p.colorBuffer.colorClearValue, 4);
    case GL_READ_BUFFER:
      // The record may start without a read buffer, since the initial one depends on the
      // framebuffer. It is fetched the first time it is asked for, and must be fetched before the
      // field is read; later queries find it defined.
      if (!p.pixelMode.fullyDefined()) p.pixelMode.getUndefined(ctx->dispatcher.emulation);
      return out.one(p.pixelMode.readBuffer);
    case GL_MAP_COLOR: return out.one(p.pixelMode.mapColor);
    case GL_MAP_STENCIL: return out.one(p.pixelMode.mapStencil);
    case GL_INDEX_SHIFT: return out.one(p.pixelMode.indexShift);
    case GL_INDEX_OFFSET: return out.one(p.pixelMode.indexOffset);
    case GL_ZOOM_X: return out.one(p.pixelMode.zoomX);
    case GL_ZOOM_Y: return out.one(p.pixelMode.zoomY);
    case GL_LIGHT_MODEL_LOCAL_VIEWER: return out.one(p.lighting.lightModelLocalViewer);
    case GL_LIGHT_MODEL_TWO_SIDE: return out.one(p.lighting.lightModelTwoSide);
    case GL_LIGHT_MODEL_AMBIENT: return out.many(p.lighting.lightModelAmbient, 4);
    case GL_LIGHT_MODEL_COLOR_CONTROL: return out.one(p.lighting.lightModelColorControl);
    case GL_SHADE_MODEL: return out.one(p.lighting.shadeModel);
    case GL_COLOR_MATERIAL_FACE: return out.one(p.lighting.colorMaterialFace);
    case GL_COLOR_MATERIAL_PARAMETER: return out.one(p.lighting.colorMaterialParameter);
    case GL_PROVOKING_VERTEX: return out.one(p.lighting.provokingVertex);
    case GL_ATTRIB_STACK_DEPTH: return out.one(GLuint(p.pushedMasks.size()));
    case GL_MAX_ATTRIB_STACK_DEPTH: return out.one(ctx->emuInfo->maxAttribStackDepth);
    case GL_MAX_TEXTURE_UNITS: return out.one(ctx->emuInfo->maxTextureUnits);
    case GL_MAX_VIEWPORTS: return out.one(ctx->emuInfo->maxViewports);
    case GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS: return out.one(advertisedTextureImageUnits(*ctx));
    default: break;
  }
  // Both lookups return a pointer into the record, or null when the name is not theirs. The test
  // is on the pointer, so a stored scale or bias of 0 is still an answer.
  if (const GLenum* hintMode = p.hint.field(pname)) return out.one(*hintMode);
  if (const GLfloat* scaleBias = p.pixelMode.scaleBias(pname)) return out.one(*scaleBias);
  if (pname >= GL_DRAW_BUFFER0 && pname <= GL_DRAW_BUFFER15) {
    // The sixteen names are consecutive, so the difference is the buffer's index: GL_DRAW_BUFFER3
    // gives 3. The array is read for 0 to 7 only; for 8 to 15 the query ends with params left as
    // they were.
    const GLuint i = pname - GL_DRAW_BUFFER0;
    if (i >= 8) return true;
    // The fetch fills the record's gaps before the array is read, and only happens while some of
    // the colour-buffer state is still unknown.
    if (!p.colorBuffer.fullyDefined()) p.colorBuffer.getUndefined(ctx->dispatcher.emulation);
    return out.one(p.colorBuffer.drawBuffers[i]);
  }
  return false;
}

}  // namespace

// The entry for the plain state queries. A limited driver gets the fixed values first and then the
// state it lacks; other drivers get the full set of records. False means that nothing was stored
// and the query has to go on to the next emulator or the driver.
template <class T>
bool Ppa::glGetv(ZorvelContext* ctx, GLenum pname, T* params) {
  // This comes before the emuInfo test because the limited path copes with a missing one, while
  // recordAnswer does not.
  if (limited(*ctx)) {
    GLint value = 0;
    // The integer is still converted to the query's type: a depth of 24 bits is 24.0 to a float
    // query and GL_TRUE to a boolean one.
    if (fixedAnswer(*ctx, *this, pname, value)) return Out<T>{params}.one(value);
    return lackedAnswer<T>(ctx, *this, pname, Out<T>{params});
  }
  // Without the limits the whole query is passed on, even for names whose answer would not have
  // needed them.
  if (!ctx->emuInfo) return false;
  return recordAnswer<T>(ctx, *this, pname, Out<T>{params});
}

// An index past a pname's entries (the 16 viewports, the draw buffers) is
// GL_INVALID_VALUE and writes nothing.
template <class T>
bool Ppa::glGeti_v(ZorvelContext* ctx, GLenum pname, GLuint index, T* params) {
  // Both limits are taken once, before the switch, so that a case can reject its index before it
  // touches an array.
  const GLuint viewports = heldViewports(*ctx);
  // The reported count may be larger than what is indexed here, so it is cut to 8 and the last
  // index accepted is 7.
  const GLuint drawBuffers = std::min(advertisedDrawBuffers(*ctx), 8u);
  // Returns true although nothing was stored: the call ends here with its error, and is not
  // repeated by the driver, which might know a different limit.
  const auto past = [ctx] {
    leaveError(ctx, GL_INVALID_VALUE);
    return true;
  };
  Out<T> out{params};
  switch (pname) {
    // The depth range is read without a check for undefined values. The viewport and the scissor
    // box need one, because GL starts them at the window's size, which the records cannot know
    // until the driver is asked.
    case GL_DEPTH_RANGE:
      if (index >= viewports) return past();
      return out.many(viewport.depthRange[index], 2);
    case GL_VIEWPORT:
      if (index >= viewports) return past();
      // The index has been checked by now, so an invalid one costs no driver query.
      if (!viewport.fullyDefined()) viewport.getUndefined(restore);
      return out.many(viewport.viewport[index], 4);
    case GL_SCISSOR_BOX:
      if (index >= viewports) return past();
      if (!scissor.fullyDefined()) scissor.getUndefined(restore);
      return out.many(scissor.scissorBox[index], 4);
    case GL_COLOR_WRITEMASK:
      if (index >= drawBuffers) return past();
      return out.many(colorBuffer.colorWritemask[index], 4);
    // The maximum is not an indexed value, so any index gets the same count.
    case GL_MAX_VIEWPORTS: return out.one(viewports);
    default: break;
  }
  // The blend names differ only in the array they read, so this switch picks the array and the
  // bound is checked once after it. A name not listed returns false before that check, so no error
  // is left for a query that belongs to someone else.
  const GLenum* perBuffer = nullptr;
  switch (pname) {
    case GL_BLEND_SRC_RGB: perBuffer = colorBuffer.blendSrcRgb; break;
    case GL_BLEND_SRC_ALPHA: perBuffer = colorBuffer.blendSrcAlpha; break;
    case GL_BLEND_DST_RGB: perBuffer = colorBuffer.blendDstRgb; break;
    case GL_BLEND_DST_ALPHA: perBuffer = colorBuffer.blendDstAlpha; break;
    case GL_BLEND_EQUATION_RGB: perBuffer = colorBuffer.blendEquationRgb; break;
    case GL_BLEND_EQUATION_ALPHA: perBuffer = colorBuffer.blendEquationAlpha; break;
    default: return false;
  }
  if (index >= drawBuffers) return past();
  return out.one(perBuffer[index]);
}

// A light that the record does not hold is passed on, not reported as an error. The name is tried
// as a vector first, then as a single value; the vector lookup also sets how many values to copy,
// so count is meaningful only when it returned a pointer.
template <class T>
bool Ppa::glGetLightv(ZorvelContext*, GLenum light, GLenum pname, T* params) {
  State::LightingLight* l = lighting.selected(light);
  if (!l) return false;
  Out<T> out{params};
  int count = 0;
  if (const GLfloat* values = l->vector(pname, count)) return out.many(values, count);
  if (const GLfloat* value = l->scalar(pname)) return out.one(*value);
  return false;
}

// Answers one face at a time. GL_FRONT_AND_BACK is refused, since the two faces may hold different
// values and the query has room for one.
template <class T>
bool Ppa::glGetMaterialv(ZorvelContext* ctx, GLenum face, GLenum pname, T* params) {
  if (face != GL_FRONT && face != GL_BACK) return false;
  // Has to run before the values are copied: while colour material is on, the current colour
  // changes the tracked property without any material call that the record could have seen.
  LearnTrackedMaterial(*ctx);
  const State::LightingFace& f = face == GL_FRONT ? lighting.front : lighting.back;
  Out<T> out{params};
  switch (pname) {
    case GL_AMBIENT: return out.many(f.ambient, 4);
    case GL_DIFFUSE: return out.many(f.diffuse, 4);
    case GL_SPECULAR: return out.many(f.specular, 4);
    case GL_EMISSION: return out.many(f.emission, 4);
    case GL_SHININESS: return out.one(f.shininess);
    case GL_COLOR_INDEXES: return out.many(f.colorIndexes, 3);
    default: return false;
  }
}

// Fetches the light as floats and converts afterwards, so the choice of names stays in glGetLightv
// alone. An integer fetch would lose the fraction: 0.5 must come out as 32768, and 1.0 as 65536.
bool Ppa::glGetLightxv(ZorvelContext* ctx, GLenum light, GLenum pname, GLfixed* params) {
  GLfloat values[4] = {};
  // The local array is passed instead of params, so a null params still goes through the full
  // check of light and name.
  if (!glGetLightv<GLfloat>(ctx, light, pname, values)) return false;
  // The count is capped at the size of the local array, whatever size the helper gives for the
  // name.
  if (params) floatToFixed(params, values, std::min(helper::size::lightv(pname), 4u));
  return true;
}

// Works as the light form does. Going through glGetMaterialv also brings the tracked material up
// to date first. A shininess of 64.0 is stored as 4194304.
bool Ppa::glGetMaterialxv(ZorvelContext* ctx, GLenum face, GLenum pname, GLfixed* params) {
  GLfloat values[4] = {};
  if (!glGetMaterialv<GLfloat>(ctx, face, pname, values)) return false;
  if (params) floatToFixed(params, values, std::min(helper::size::materialv(pname), 4u));
  return true;
}

// The one texture-environment value kept here is the point sprites' coordinate replacement; other
// targets and names are left to whoever comes next.
template <class T>
bool Ppa::glGetMultiTexEnvv(ZorvelContext*, GLenum texunit, GLenum target, GLenum pname, T* params) {
  if (target != GL_POINT_SPRITE || pname != GL_COORD_REPLACE) return false;
  // The subtraction is unsigned, so a value below GL_TEXTURE0 wraps to a huge number and the
  // single comparison below rejects both ends. GL_TEXTURE2 gives 2 and GL_TEXTURE4 is passed on.
  const GLuint u = texunit - GL_TEXTURE0;
  if (u >= 4) return false;
  return Out<T>{params}.one(point.coordReplace[u]);
}

// The plain form is the multitexture form for the recorded active unit. With unit 5 active it goes
// unanswered, because only units 0 to 3 are kept.
template <class T>
bool Ppa::glGetTexEnvv(ZorvelContext* ctx, GLenum target, GLenum pname, T* params) {
  return glGetMultiTexEnvv<T>(ctx, GL_TEXTURE0 + activeTextureUnit, target, pname, params);
}

// Gives the default of parameters the driver has no support for, so the application reads what
// sampling without them amounts to. Neither the target nor the bound texture matters to these
// answers.
template <class T>
bool Ppa::glGetTexParameter(ZorvelContext* ctx, GLenum, GLenum pname, T* params) {
  const ContextInfo& info = *ctx->contextInfo;
  const bool noSwizzle = ctx->isES2() || !info.gl_ext_texture_swizzle;
  Out<T> out{params};
  switch (pname) {
    // The && does two jobs: when the driver does support swizzling it stops before the store,
    // params stays untouched, and the false sends the query on to the driver.
    case GL_TEXTURE_SWIZZLE_R: return noSwizzle && out.one(GLenum(GL_RED));
    case GL_TEXTURE_SWIZZLE_G: return noSwizzle && out.one(GLenum(GL_GREEN));
    case GL_TEXTURE_SWIZZLE_B: return noSwizzle && out.one(GLenum(GL_BLUE));
    case GL_TEXTURE_SWIZZLE_A: return noSwizzle && out.one(GLenum(GL_ALPHA));
    case GL_TEXTURE_SWIZZLE_RGBA: {
      // With no swizzle each channel reads itself, so the combined query lists the same four
      // values as the single ones above.
      const GLenum identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
      return noSwizzle && out.many(identity, 4);
    }
    case GL_DEPTH_STENCIL_TEXTURE_MODE:
      return (ctx->isES2() || !info.gl_arb_stencil_texturing) && out.one(GLenum(GL_DEPTH_COMPONENT));
    default: return false;
  }
}

// The texture's name can be dropped because the answers depend on the parameter and the driver,
// not on the texture.
template <class T>
bool Ppa::glGetTextureParameter(ZorvelContext* ctx, GLuint, GLenum target, GLenum pname, T* params) {
  return glGetTexParameter<T>(ctx, target, pname, params);
}

// No level parameter is answered here, so the query goes on. The direct-access form below forwards
// to this one, and a name answered here would be answered for both.
template <class T>
bool Ppa::glGetTexLevelParameter(ZorvelContext*, GLenum, GLint, GLenum, T*) {
  return false;
}

template <class T>
bool Ppa::glGetTextureLevelParameter(ZorvelContext* ctx, GLuint, GLenum target, GLint level, GLenum pname,
                                     T* params) {
  return glGetTexLevelParameter<T>(ctx, target, level, pname, params);
}

// The table index selects the row of both arrays and is negative for a target that has no table,
// so it must be tested before either array is read.
template <class T>
bool Ppa::glGetColorTableParameterv(ZorvelContext*, GLenum target, GLenum pname, T* params) {
  const int table = State::PixelMode::tableIndex(target);
  if (table < 0) return false;
  if (pname == GL_COLOR_TABLE_SCALE) return Out<T>{params}.many(pixelMode.colorTableScale[table], 4);
  if (pname == GL_COLOR_TABLE_BIAS) return Out<T>{params}.many(pixelMode.colorTableBias[table], 4);
  return false;
}

// As with the colour tables, a negative index means the target is no convolution filter. The
// border mode is one value per filter, the other three are four each.
template <class T>
bool Ppa::glGetConvolutionParameterv(ZorvelContext*, GLenum target, GLenum pname, T* params) {
  const int filter = State::PixelMode::filterIndex(target);
  if (filter < 0) return false;
  Out<T> out{params};
  switch (pname) {
    case GL_CONVOLUTION_BORDER_MODE: return out.one(pixelMode.convolutionBorderMode[filter]);
    case GL_CONVOLUTION_FILTER_SCALE: return out.many(pixelMode.convolutionFilterScale[filter], 4);
    case GL_CONVOLUTION_FILTER_BIAS: return out.many(pixelMode.convolutionFilterBias[filter], 4);
    case GL_CONVOLUTION_BORDER_COLOR: return out.many(pixelMode.convolutionBorderColor[filter], 4);
    default: return false;
  }
}

bool Ppa::zglIsEnabled(ZorvelContext*, GLboolean& enabled, GLenum cap) {
  // Stays null until some lookup finds the capability, and is read only after that has been
  // tested.
  const GLboolean* flag = nullptr;
  // Blending and the scissor test are kept per index, and GL defines the plain query as that of
  // index 0. The active unit's enables come next, and only then the flags shared with a group, of
  // which the Enable record's copy is read.
  if (cap == GL_BLEND)
    flag = &enable.blend[0];
  else if (cap == GL_SCISSOR_TEST)
    flag = &enable.scissorTest[0];
  else if (const GLboolean* unit = unitFlag(enable, cap, activeTextureUnit))
    flag = unit;
  else
    flag = shared(cap).inEnable;
  // A per-unit capability of a unit beyond the four kept here, like any
  // capability not kept here, is the next emulator's to answer.
  if (!flag) return false;
  enabled = *flag ? GL_TRUE : GL_FALSE;
  return true;
}

// Past the draw buffers or the viewports, GL_INVALID_VALUE and false.
bool Ppa::zglIsEnabledi(ZorvelContext* ctx, GLboolean& enabled, GLenum cap, GLuint index) {
  // Only blending and the scissor test have indexed flags here; for any other capability neither
  // enabled nor the GL error is touched.
  const GLboolean* flags = nullptr;
  GLuint count = 0;
  if (cap == GL_BLEND) {
    flags = enable.blend;
    count = std::min(advertisedDrawBuffers(*ctx), 8u);
  } else if (cap == GL_SCISSOR_TEST) {
    flags = enable.scissorTest;
    count = 16;
  } else {
    return false;
  }
  // The bound is tested before the flag is read, so an index past the end never reaches the array.
  // With 8 draw buffers, index 9 gives GL_FALSE and then the error, and the true result still ends
  // the call here.
  enabled = index < count && flags[index] ? GL_TRUE : GL_FALSE;
  if (index >= count) leaveError(ctx, GL_INVALID_VALUE);
  return true;
}

bool Ppa::zglGetPolygonStipple(ZorvelContext*, GLubyte* mask) {
  // With a pack buffer bound, mask is an offset into that buffer and not an address, so writing
  // through it would corrupt memory. The test has to come before the copy.
  if (packBuffer) return false;
  if (mask)
    for (unsigned i = 0; i < array_size(polygonStipple.pattern); ++i) mask[i] = polygonStipple.pattern[i];
  return true;
}

// With an unpack buffer bound the earlier pattern stays in the record, so a later query or push
// sees that one and not the one just set.
void Ppa::PolygonStipple(const GLubyte* mask) {
  if (!unpackBuffer) return polygonStipple.zglPolygonStipple(mask);
  warn(ZORVEL_HERE, "Zorvel does not support glPolygonStipple from a pixel-unpack buffer in the attribute stack - "
                    "the stipple is not recorded.");
}

// Both bindings are offered each bind together with the target they stand for. They are what the
// two stipple functions above test to tell an address from an offset, so a missed bind would make
// them misread the pointer.
void Ppa::BindBuffer(const ZorvelContext& ctx, GLenum target, GLuint buffer) {
  followBind(ctx, unpackBuffer, GL_PIXEL_UNPACK_BUFFER, target, buffer);
  followBind(ctx, packBuffer, GL_PIXEL_PACK_BUFFER, target, buffer);
}

// GL unbinds a buffer that is deleted while bound. Without this the old name would remain, and the
// stipple functions would go on treating real addresses as offsets.
void Ppa::DeleteBuffers(GLsizei n, const GLuint* buffers) {
  followDelete(unpackBuffer, n, buffers);
  followDelete(packBuffer, n, buffers);
}

// The templates are defined in this source file, so other files can link only against the types
// instantiated here; a query of a new type needs a line of its own.
#define ZORVEL_QUERY_INSTANCES(T)                                                                       \
  template bool Ppa::glGetv<T>(ZorvelContext*, GLenum, T*);                                           \
  template bool Ppa::glGeti_v<T>(ZorvelContext*, GLenum, GLuint, T*);
// The state queries exist in four types, the parameter queries below only as integer and float.
// The fixed-point forms need no instance of their own, as they use the float one.
ZORVEL_QUERY_INSTANCES(GLboolean)
ZORVEL_QUERY_INSTANCES(GLint)
ZORVEL_QUERY_INSTANCES(GLfloat)
ZORVEL_QUERY_INSTANCES(GLdouble)
#undef ZORVEL_QUERY_INSTANCES

#define ZORVEL_PARAMETER_INSTANCES(T)                                                                   \
  template bool Ppa::glGetLightv<T>(ZorvelContext*, GLenum, GLenum, T*);                              \
  template bool Ppa::glGetMaterialv<T>(ZorvelContext*, GLenum, GLenum, T*);                           \
  template bool Ppa::glGetTexEnvv<T>(ZorvelContext*, GLenum, GLenum, T*);                             \
  template bool Ppa::glGetMultiTexEnvv<T>(ZorvelContext*, GLenum, GLenum, GLenum, T*);                \
  template bool Ppa::glGetTexParameter<T>(ZorvelContext*, GLenum, GLenum, T*);                        \
  template bool Ppa::glGetTextureParameter<T>(ZorvelContext*, GLuint, GLenum, GLenum, T*);            \
  template bool Ppa::glGetTexLevelParameter<T>(ZorvelContext*, GLenum, GLint, GLenum, T*);            \
  template bool Ppa::glGetTextureLevelParameter<T>(ZorvelContext*, GLuint, GLenum, GLint, GLenum, T*); \
  template bool Ppa::glGetColorTableParameterv<T>(ZorvelContext*, GLenum, GLenum, T*);                \
  template bool Ppa::glGetConvolutionParameterv<T>(ZorvelContext*, GLenum, GLenum, T*);
ZORVEL_PARAMETER_INSTANCES(GLint)
ZORVEL_PARAMETER_INSTANCES(GLfloat)
#undef ZORVEL_PARAMETER_INSTANCES

}  // namespace Emu
}  // namespace Zorvel
