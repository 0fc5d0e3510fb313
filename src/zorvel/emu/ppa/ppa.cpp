/*
 * Keeps a shadow copy of the GL attribute state in one record per attribute group and implements
 * glPushAttrib and glPopAttrib on top of it. A push copies the chosen records onto per-group
 * stacks; a pop swaps them back and re-issues their values through the `restore` table, which Init
 * must fill first. Setters write into the same records as the application calls pass by, and those
 * that return bool answer true when the call ends here. Many flags live both in the Enable record
 * and in a group record, so setters write both copies and `agree` reconciles them after a pop.
 * Light positions, spot directions and clip planes are converted to eye coordinates when they are
 * set, which is why a pop re-issues them under an identity modelview.
 */
#include "emu/ppa/ppa.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/ppa/internal.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

using namespace PpaDetail;

namespace {

// Detects at compile time whether a record type has a member named getUndefined. Taking its
// address works only for a single plain member: if it were overloaded or made a template, the
// trait would quietly turn false and `complete` would stop asking the driver.
template <class R, class = void>
struct LearnsFromDriver : std::false_type {};
template <class R>
struct LearnsFromDriver<R, std::void_t<decltype(&R::getUndefined)>> : std::true_type {};

void logLine(const char* name, const std::string& text) {
  Logging::Emit(Logging::internal, ZORVEL_HERE, name, text);
}

template <class R>
void logRecord(const char* operation, const char* group, const R& record) {
  // Tested before anything is built, so the cost of toString on a whole record is paid only while
  // internal logging is on.
  if (!Logging::enableInternal) return;
  const std::string name = std::string(operation) + group + " ";
  logLine(name.c_str(), record.toString("\n"));
}

// Fills the values that a record does not know yet by querying through the restore table. For a
// type without getUndefined the body compiles to nothing, so the type needs no fullyDefined
// either.
template <class R>
void complete(Ppa& p, R& record) {
  if constexpr (LearnsFromDriver<R>::value) {
    if (!record.fullyDefined()) record.getUndefined(p.restore);
  }
}

// Light positions, spot directions and clip planes are kept in eye
// coordinates, so they are re-issued with the identity as modelview. `before`
// is the matrix mode in force, `issued` the one the calls leave (they may
// set one themselves), `after` the one to leave in force.
template <class F>
void underIdentityModelview(Ppa& p, GLenum before, GLenum issued, GLenum after, F issue) {
  DispatchTableGL& t = p.restore;
  // The matrix push, load and pop act on the stack of the mode in force, so modelview has to be
  // selected first or another stack would be overwritten.
  if (before != GL_MODELVIEW) t.call<Slot::glMatrixMode>()(GL_MODELVIEW);
  t.call<Slot::glPushMatrix>()();
  t.call<Slot::glLoadIdentity>()();
  issue();
  // The pop must hit the same stack as the push. With `before` and `after` both GL_PROJECTION and
  // `issued` GL_MODELVIEW, this line does nothing and the mode is set twice in all: to modelview
  // at the start and back to projection at the end.
  if (issued != GL_MODELVIEW) t.call<Slot::glMatrixMode>()(GL_MODELVIEW);
  t.call<Slot::glPopMatrix>()();
  if (after != GL_MODELVIEW) t.call<Slot::glMatrixMode>()(after);
}

// Compares the equations alone. A plane that was merely enabled or disabled has no coordinates to
// send, so it does not call for the identity matrix.
bool planesDiffer(const State::Transform& a, const State::Transform& b) {
  for (unsigned i = 0; i < array_size(a.clipPlane); ++i)
    if (a.clipPlane[i].equation != b.clipPlane[i].equation) return true;
  return false;
}

// How a restored record goes back to GL; `replaced` holds the values that
// were current before the pop.
template <class R>
void reapply(Ppa& p, ZorvelContext&, R& record, R&) {
  record.set(p.restore);
}
// For a record of this type the plain overload is preferred to the template above. Such overloads
// have to be declared before popGroup, because the lookup made there would not find a later one in
// this unnamed namespace. The context must have a contextInfo, which is dereferenced without a
// test.
void reapply(Ppa& p, ZorvelContext& ctx, State::Enable& record, State::Enable&) {
  record.set(*ctx.contextInfo, p.restore);
}
void reapply(Ppa& p, ZorvelContext& ctx, State::Multisample& record, State::Multisample&) {
  record.set(*ctx.contextInfo, p.restore);
}
// Works from the difference between the two records instead of setting everything. When both hold
// GL_PROJECTION, the transition issues no mode of its own, so the helper is told that modelview is
// left in force and puts projection back itself. When the modes differ, the helper is told that
// the restored mode is already in force.
void reapply(Ppa& p, ZorvelContext&, State::Transform& record, State::Transform& replaced) {
  // The transition sets the matrix mode after the planes: until then the
  // mode in force is the replaced one.
  if (planesDiffer(record, replaced))
    underIdentityModelview(p, replaced.matrixMode,
                           record.matrixMode != replaced.matrixMode ? record.matrixMode : GLenum(GL_MODELVIEW),
                           record.matrixMode, [&] { record.transition(p.restore, replaced); });
  else
    record.transition(p.restore, replaced);
}
void reapply(Ppa& p, ZorvelContext&, State::Lighting& record, State::Lighting&) {
  // The recorded mode is also the driver's at this point: Transform stands before Lighting in
  // kGroups, so a pop of both has already put the restored mode in place. Setting the lights
  // leaves the mode alone, hence the same value before and after.
  const GLenum mode = p.transform.matrixMode;
  underIdentityModelview(p, mode, GL_MODELVIEW, mode, [&] { record.set(p.restore); });
}

// The nineteen groups in the order in which push and pop process them.
struct Group {
  // The bit selects the group in a push or pop mask; the two function pointers are instantiations
  // of pushGroup and popGroup for one record and its stack.
  GLbitfield bit;
  const char* name;
  void (*push)(Ppa&, const char*);
  void (*pop)(Ppa&, ZorvelContext&, const char*);
};

// The record and its stack are template arguments, not parameters, so that each instantiation has
// the plain signature that Group stores.
template <class R, R Ppa::*record, std::vector<R> Ppa::*saved>
void pushGroup(Ppa& p, const char* name) {
  R& current = p.*record;
  logRecord("Zorvel::Ppa::PushAttrib ", name, current);
  // Has to come before the copy: a value still unknown when saved could not be put back after the
  // application changed it. The log line above it therefore shows the record as it was before the
  // query.
  complete(p, current);
  (p.*saved).push_back(current);
}

// Needs a non-empty stack, since back() on an empty vector is undefined. PopAttrib guarantees it
// by replaying the very mask that PushAttrib stored, so each group popped was pushed at the same
// level.
template <class R, R Ppa::*record, std::vector<R> Ppa::*saved>
void popGroup(Ppa& p, ZorvelContext& ctx, const char* name) {
  R& current = p.*record;
  std::vector<R>& stack = p.*saved;
  // After the swap the saved element holds the values that were current.
  current.swap(stack.back());
  logRecord("Zorvel::Ppa::PopAttrib ", name, current);
  complete(p, current);
  // The last stack element now serves as the replaced state, which the Transform overload compares
  // against, so it may be dropped only after this call.
  reapply(p, ctx, current, stack.back());
  stack.pop_back();
}

// The stringizing operator takes the argument unexpanded, so the name in the log is the text
// GL_DEPTH_BUFFER_BIT and not its number.
#define ZORVEL_GROUP(bit, type, member, saved) \
  {bit, #bit, &pushGroup<State::type, &Ppa::member, &Ppa::saved>, &popGroup<State::type, &Ppa::member, &Ppa::saved>}

// A bit without a row here, such as GL_TEXTURE_BIT, is handed to the emulation below by PushAttrib
// and PopAttrib. Moving a group into the table needs a record and a saved vector in Ppa, and ends
// that forwarding for its bit.
const Group kGroups[] = {
    ZORVEL_GROUP(GL_DEPTH_BUFFER_BIT, Depth, depth, savedDepth),
    ZORVEL_GROUP(GL_STENCIL_BUFFER_BIT, Stencil, stencil, savedStencil),
    ZORVEL_GROUP(GL_POLYGON_BIT, Polygon, polygon, savedPolygon),
    ZORVEL_GROUP(GL_TRANSFORM_BIT, Transform, transform, savedTransform),
    ZORVEL_GROUP(GL_HINT_BIT, Hint, hint, savedHint),
    ZORVEL_GROUP(GL_ENABLE_BIT, Enable, enable, savedEnable),
    ZORVEL_GROUP(GL_LIST_BIT, List, list, savedList),
    ZORVEL_GROUP(GL_ACCUM_BUFFER_BIT, AccumBuffer, accumBuffer, savedAccumBuffer),
    ZORVEL_GROUP(GL_SCISSOR_BIT, Scissor, scissor, savedScissor),
    ZORVEL_GROUP(GL_VIEWPORT_BIT, Viewport, viewport, savedViewport),
    ZORVEL_GROUP(GL_LINE_BIT, Line, line, savedLine),
    ZORVEL_GROUP(GL_MULTISAMPLE_BIT, Multisample, multisample, savedMultisample),
    ZORVEL_GROUP(GL_EVAL_BIT, Eval, eval, savedEval),
    ZORVEL_GROUP(GL_FOG_BIT, Fog, fog, savedFog),
    ZORVEL_GROUP(GL_POINT_BIT, Point, point, savedPoint),
    ZORVEL_GROUP(GL_POLYGON_STIPPLE_BIT, PolygonStipple, polygonStipple, savedPolygonStipple),
    ZORVEL_GROUP(GL_COLOR_BUFFER_BIT, ColorBuffer, colorBuffer, savedColorBuffer),
    ZORVEL_GROUP(GL_PIXEL_MODE_BIT, PixelMode, pixelMode, savedPixelMode),
    ZORVEL_GROUP(GL_LIGHTING_BIT, Lighting, lighting, savedLighting),
};

#undef ZORVEL_GROUP

// The six hint targets an ES driver lacks, which the hint emulator keeps.
const GLenum kEmulatedHints[] = {GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT,         GL_LINE_SMOOTH_HINT,
                                 GL_POLYGON_SMOOTH_HINT,         GL_TEXTURE_COMPRESSION_HINT, GL_FOG_HINT};

// With the hint emulator on an ES context the application's hints of those
// targets end there and never reach the Hint record: a push takes them from it.
void takeHintsFromTheHintEmulator(Ppa& p, ZorvelContext& ctx) {
  if (!es(ctx) || !ctx.emuHint) return;
  Enter atHintLevel(&ctx, levelHint + 1);
  for (GLenum target : kEmulatedHints) {
    // A hint mode is never -1, so a value still at -1 after the query means that nothing was
    // written for this target, and the Hint record keeps its own mode.
    GLint mode = -1;
    ownFunction<Slot::glGetIntegerv>(&ctx)(target, &mode);
    if (mode != -1) p.hint.zglHint(target, GLenum(mode));
  }
}

// Has to list the same capabilities as unitFlag. One listed only here would be dropped by
// SetEnable, since unitFlag returns null for it; one listed only there would be looked up as a
// shared flag and miss its unit.
bool isTextureUnitCap(GLenum cap) {
  switch (cap) {
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
    case GL_TEXTURE_3D:
    case GL_TEXTURE_RECTANGLE:
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_GEN_S:
    case GL_TEXTURE_GEN_T:
    case GL_TEXTURE_GEN_R:
    case GL_TEXTURE_GEN_Q: return true;
    default: return false;
  }
}

}  // namespace

// Returns a pointer into the given record, so the caller can read or write the flag in place, or
// null when the record has no such flag.
GLboolean* PpaDetail::unitFlag(State::Enable& e, GLenum cap, GLuint u) {
  // Flags are kept for units 0 to 3, the same four that Init announces as maxTextureUnits.
  // ActiveTexture can select a higher unit if more image units are advertised; enables made there
  // are not recorded.
  if (u >= 4) return nullptr;
  switch (cap) {
    case GL_TEXTURE_1D: return &e.texture1D[u];
    case GL_TEXTURE_2D: return &e.texture2D[u];
    case GL_TEXTURE_3D: return &e.texture3D[u];
    case GL_TEXTURE_RECTANGLE: return &e.textureRectangle[u];
    case GL_TEXTURE_CUBE_MAP: return &e.textureCubeMap[u];
    case GL_TEXTURE_GEN_S: return &e.textureGenS[u];
    case GL_TEXTURE_GEN_T: return &e.textureGenT[u];
    case GL_TEXTURE_GEN_R: return &e.textureGenR[u];
    case GL_TEXTURE_GEN_Q: return &e.textureGenQ[u];
    default: return nullptr;
  }
}

// The table is nothing but zero bytes until Init fills it, so no call may go through `restore`
// before then.
Ppa::Ppa() { std::memset(static_cast<void*>(&restore), 0, sizeof restore); }

void Ppa::Init(ZorvelContext& ctx) {
  activeTextureUnit = 0;
  if (EmuInfo* info = ctx.emuInfo) {
    // These limits match the storage used below: 8 blend flags for the draw buffers, 16 scissor
    // flags for the viewports, 4 texture units. Raising one here without widening the records and
    // loops would announce indices that are not kept.
    info->maxAttribStackDepth = 16;
    info->maxDrawBuffers = 8;
    info->maxTextureUnits = 4;
    info->maxViewports = 16;
  }
  // Comes before the limit and box queries, which go through this table.
  initRestoreTable(ctx, restore);
  viewport.getLimits(restore);
  // The window's box, which every viewport and scissor box holds until it
  // is set: an ES 2.0 driver tells only the first, and only now is that the
  // window's for sure.
  viewport.getInitial(restore);
  scissor.getInitial(restore);
}

// ---- Push and pop -----------------------------------------------------------------------

void Ppa::PushAttrib(ZorvelContext* ctx, GLbitfield mask) {
  const std::uint32_t limit = ctx->emuInfo ? ctx->emuInfo->maxAttribStackDepth : 16;
  // A push at the limit is ignored as a whole: no mask, no record copy and nothing forwarded. With
  // a limit of 16, the seventeenth nested push returns here.
  if (pushedMasks.size() >= limit) return;
  // Stored even when it is 0 or holds only forwarded bits, so that each accepted push has exactly
  // one entry for its pop to find.
  pushedMasks.push_back(mask);
  // Both of these update the live records, so they must run before the loop copies them onto the
  // stacks.
  if (mask & GL_HINT_BIT) takeHintsFromTheHintEmulator(*this, *ctx);
  if (mask & GL_LIGHTING_BIT) LearnTrackedMaterial(*ctx);
  GLbitfield remaining = mask;
  for (const Group& g : kGroups) {
    if (!(remaining & g.bit)) continue;
    g.push(*this, g.name);
    remaining &= ~g.bit;
  }
  // Only the bits that no group took go down. For GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT, 0x40100,
  // the depth group clears 0x100 and the emulation below receives 0x40000.
  if (!limited(*ctx) && remaining) ctx->dispatcher.emulation.call<Slot::glPushAttrib>()(remaining);
}

void Ppa::PopAttrib(ZorvelContext* ctx) {
  if (pushedMasks.empty()) return;
  const GLbitfield mask = pushedMasks.back();
  pushedMasks.pop_back();
  Push<bool> restoring(popping);
  popping = true;
  // The pop re-issues state the application set before, or never: what
  // the driver lacks of it is dropped without the warnings of its own calls.
  const Push<bool> restoringState(ctx->restoringState);
  ctx->restoringState = true;
  // Copies of the state in force before the pop. They are taken ahead of the loop because the
  // Polygon and Enable groups swap these fields away.
  beforePop = enable;
  polygonModesBefore[0] = polygon.mode[0];
  polygonModesBefore[1] = polygon.mode[1];
  GLbitfield remaining = mask;
  for (const Group& g : kGroups) {
    if (!(remaining & g.bit)) continue;
    g.pop(*this, *ctx, g.name);
    remaining &= ~g.bit;
  }
  // Waits until the loop is done, because it copies flags between records and each of them must
  // already hold its restored values. It writes to the records only and issues no GL calls.
  agree(mask);
  // The leftover bits are worked out from the stored mask exactly as in the push, so a pop goes
  // down only for a push that went down, and the stack below stays in step.
  if (!limited(*ctx) && remaining) ctx->dispatcher.emulation.call<Slot::glPopAttrib>()();
}

// ---- Enables ----------------------------------------------------------------------------

Ppa::SharedFlag Ppa::shared(GLenum cap) {
  // The pointers refer to the live records, not to saved copies. Either may be null: inGroup stays
  // null for a capability that no group record holds, and callers test both.
  SharedFlag f{enable.flag(cap), nullptr, 0};
  auto in = [&f](GLboolean& field, GLbitfield group) {
    f.inGroup = &field;
    f.group = group;
  };
  switch (cap) {
    case GL_POINT_SMOOTH: in(point.pointSmooth, GL_POINT_BIT); break;
    case GL_POINT_SPRITE: in(point.pointSprite, GL_POINT_BIT); break;
    case GL_LINE_SMOOTH: in(line.smooth, GL_LINE_BIT); break;
    case GL_LINE_STIPPLE: in(line.stipple, GL_LINE_BIT); break;
    case GL_POLYGON_SMOOTH: in(polygon.smoothEnable, GL_POLYGON_BIT); break;
    case GL_POLYGON_STIPPLE: in(polygon.stippleEnable, GL_POLYGON_BIT); break;
    case GL_CULL_FACE: in(polygon.cullEnable, GL_POLYGON_BIT); break;
    case GL_POLYGON_OFFSET_POINT: in(polygon.offsetPoint, GL_POLYGON_BIT); break;
    case GL_POLYGON_OFFSET_LINE: in(polygon.offsetLine, GL_POLYGON_BIT); break;
    case GL_POLYGON_OFFSET_FILL: in(polygon.offsetFill, GL_POLYGON_BIT); break;
    case GL_LIGHTING: in(lighting.lighting, GL_LIGHTING_BIT); break;
    case GL_COLOR_MATERIAL: in(lighting.colorMaterial, GL_LIGHTING_BIT); break;
    case GL_FOG: in(fog.fog, GL_FOG_BIT); break;
    case GL_COLOR_SUM: in(fog.colorSum, GL_FOG_BIT); break;
    case GL_DEPTH_TEST: in(depth.enable, GL_DEPTH_BUFFER_BIT); break;
    case GL_STENCIL_TEST: in(stencil.enable, GL_STENCIL_BUFFER_BIT); break;
    case GL_NORMALIZE: in(transform.normalize, GL_TRANSFORM_BIT); break;
    case GL_RESCALE_NORMAL: in(transform.rescaleNormal, GL_TRANSFORM_BIT); break;
    case GL_DEPTH_CLAMP: in(transform.depthClamp, GL_TRANSFORM_BIT); break;
    case GL_ALPHA_TEST: in(colorBuffer.alphaTest, GL_COLOR_BUFFER_BIT); break;
    case GL_DITHER: in(colorBuffer.dither, GL_COLOR_BUFFER_BIT); break;
    case GL_INDEX_LOGIC_OP: in(colorBuffer.indexLogicOp, GL_COLOR_BUFFER_BIT); break;
    case GL_COLOR_LOGIC_OP: in(colorBuffer.colorLogicOp, GL_COLOR_BUFFER_BIT); break;
    case GL_FRAMEBUFFER_SRGB: in(colorBuffer.framebufferSRGB, GL_COLOR_BUFFER_BIT); break;
    case GL_AUTO_NORMAL: in(eval.autoNormal, GL_EVAL_BIT); break;
    case GL_CONVOLUTION_1D: in(pixelMode.convolution1D, GL_PIXEL_MODE_BIT); break;
    case GL_CONVOLUTION_2D: in(pixelMode.convolution2D, GL_PIXEL_MODE_BIT); break;
    case GL_SEPARABLE_2D: in(pixelMode.separable2D, GL_PIXEL_MODE_BIT); break;
    case GL_HISTOGRAM: in(pixelMode.histogram, GL_PIXEL_MODE_BIT); break;
    case GL_MINMAX: in(pixelMode.minmax, GL_PIXEL_MODE_BIT); break;
    case GL_COLOR_TABLE: in(pixelMode.colorTable, GL_PIXEL_MODE_BIT); break;
    case GL_POST_CONVOLUTION_COLOR_TABLE: in(pixelMode.postConvolutionColorTable, GL_PIXEL_MODE_BIT); break;
    case GL_POST_COLOR_MATRIX_COLOR_TABLE: in(pixelMode.postColorMatrixColorTable, GL_PIXEL_MODE_BIT); break;
    case GL_MULTISAMPLE: in(multisample.multisample, GL_MULTISAMPLE_BIT); break;
    case GL_SAMPLE_ALPHA_TO_COVERAGE: in(multisample.sampleAlphaToCoverage, GL_MULTISAMPLE_BIT); break;
    case GL_SAMPLE_ALPHA_TO_ONE: in(multisample.sampleAlphaToOne, GL_MULTISAMPLE_BIT); break;
    case GL_SAMPLE_COVERAGE: in(multisample.sampleCoverage, GL_MULTISAMPLE_BIT); break;
    case GL_SAMPLE_SHADING: in(multisample.sampleShading, GL_MULTISAMPLE_BIT); break;
    default: break;
  }
  // The evaluator maps, clip planes and lights have consecutive enum values, so the offset from
  // the first one is the array index: GL_MAP1_NORMAL, 0x0D92, less GL_MAP1_COLOR_4, 0x0D90, gives
  // map1[2].
  if (cap >= GL_MAP1_COLOR_4 && cap <= GL_MAP1_VERTEX_4) in(eval.map1[cap - GL_MAP1_COLOR_4], GL_EVAL_BIT);
  if (cap >= GL_MAP2_COLOR_4 && cap <= GL_MAP2_VERTEX_4) in(eval.map2[cap - GL_MAP2_COLOR_4], GL_EVAL_BIT);
  if (cap >= GL_CLIP_PLANE0 && cap < GL_CLIP_PLANE0 + 8)
    in(transform.clipPlane[cap - GL_CLIP_PLANE0].enabled, GL_TRANSFORM_BIT);
  if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + 8) in(lighting.lights[cap - GL_LIGHT0].enabled, GL_LIGHTING_BIT);
  return f;
}

namespace {

// Every capability that the Enable record and a group record both hold.
const GLenum kSharedCaps[] = {
    GL_POINT_SMOOTH,      GL_POINT_SPRITE,        GL_LINE_SMOOTH,
    GL_LINE_STIPPLE,      GL_POLYGON_SMOOTH,      GL_POLYGON_STIPPLE,
    GL_CULL_FACE,         GL_POLYGON_OFFSET_POINT, GL_POLYGON_OFFSET_LINE,
    GL_POLYGON_OFFSET_FILL, GL_LIGHTING,          GL_COLOR_MATERIAL,
    GL_FOG,               GL_COLOR_SUM,           GL_DEPTH_TEST,
    GL_STENCIL_TEST,      GL_NORMALIZE,           GL_RESCALE_NORMAL,
    GL_DEPTH_CLAMP,       GL_ALPHA_TEST,          GL_DITHER,
    GL_INDEX_LOGIC_OP,    GL_COLOR_LOGIC_OP,      GL_FRAMEBUFFER_SRGB,
    GL_AUTO_NORMAL,       GL_CONVOLUTION_1D,      GL_CONVOLUTION_2D,
    GL_SEPARABLE_2D,      GL_HISTOGRAM,           GL_MINMAX,
    GL_COLOR_TABLE,       GL_POST_CONVOLUTION_COLOR_TABLE, GL_POST_COLOR_MATRIX_COLOR_TABLE,
    GL_MULTISAMPLE,       GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_ALPHA_TO_ONE,
    GL_SAMPLE_COVERAGE,   GL_SAMPLE_SHADING,
};

// Visits each capability for which `shared` can name a group field: the listed ones, then the nine
// maps of each dimension, the eight clip planes and the eight lights. A capability added to
// `shared` has to be reached here as well, or its two copies could differ after a pop.
template <class F>
void forEachSharedCap(F f) {
  for (GLenum cap : kSharedCaps) f(cap);
  for (GLenum i = 0; i < 9; ++i) {
    f(GL_MAP1_COLOR_4 + i);
    f(GL_MAP2_COLOR_4 + i);
  }
  for (GLenum i = 0; i < 8; ++i) {
    f(GL_CLIP_PLANE0 + i);
    f(GL_LIGHT0 + i);
  }
}

}  // namespace

// Makes both copies of each shared flag equal after a pop by copying from the side that was
// restored. A pop of GL_DEPTH_BUFFER_BIT alone copies depth.enable into the Enable record; a pop
// of GL_ENABLE_BIT alone copies the other way; with neither bit in the mask the pair is left as it
// is.
void Ppa::agree(GLbitfield mask) {
  const bool enableRestored = (mask & GL_ENABLE_BIT) != 0;
  // The Enable group was pushed with the other groups of its mask, so after
  // their common pop both sides agree already; the Enable record decides.
  auto settle = [&](GLboolean& inEnable, GLboolean& inGroup, GLbitfield group) {
    if (enableRestored)
      inGroup = inEnable;
    else if (mask & group)
      inEnable = inGroup;
  };
  forEachSharedCap([&](GLenum cap) {
    const SharedFlag f = shared(cap);
    if (f.inEnable && f.inGroup) settle(*f.inEnable, *f.inGroup, f.group);
  });
  // Blend and scissor test have one flag per draw buffer or viewport, which a lookup by capability
  // alone cannot address, so they are settled by index.
  for (unsigned i = 0; i < 8; ++i) settle(enable.blend[i], colorBuffer.blend[i], GL_COLOR_BUFFER_BIT);
  for (unsigned i = 0; i < 16; ++i) settle(enable.scissorTest[i], scissor.scissorTest[i], GL_SCISSOR_BIT);
  // The same rule as above for the clamp settings, which are GLenum values and not flags.
  auto settleClamp = [&](GLenum& inEnable, GLenum& inGroup, GLbitfield group) {
    if (enableRestored)
      inGroup = inEnable;
    else if (mask & group)
      inEnable = inGroup;
  };
  settleClamp(enable.clampFragmentColor, colorBuffer.clampFragmentColor, GL_COLOR_BUFFER_BIT);
  settleClamp(enable.clampReadColor, colorBuffer.clampReadColor, GL_COLOR_BUFFER_BIT);
  settleClamp(enable.clampVertexColor, lighting.clampVertexColor, GL_LIGHTING_BIT);
}

bool Ppa::SetEnable(ZorvelContext* ctx, GLenum cap, GLboolean enabled) {
  // While colour material is on, the tracked properties follow the current colour and the record
  // falls behind. They are read before the flag is cleared, because LearnTrackedMaterial does
  // nothing once it is off.
  if (cap == GL_COLOR_MATERIAL && !enabled) LearnTrackedMaterial(*ctx);
  if (cap == GL_BLEND) {
    // The call without an index applies to each draw buffer, and likewise to each viewport's
    // scissor test, so the whole array is written in both records.
    for (unsigned i = 0; i < 8; ++i) enable.blend[i] = colorBuffer.blend[i] = enabled;
  } else if (cap == GL_SCISSOR_TEST) {
    for (unsigned i = 0; i < 16; ++i) enable.scissorTest[i] = scissor.scissorTest[i] = enabled;
  } else if (isTextureUnitCap(cap)) {
    if (GLboolean* flag = unitFlag(enable, cap, activeTextureUnit)) *flag = enabled;
  } else {
    // A capability known to neither record is stored nowhere, and the call still goes on with a
    // result of false.
    const SharedFlag f = shared(cap);
    if (f.inEnable) *f.inEnable = enabled;
    if (f.inGroup) *f.inGroup = enabled;
  }
  // Point smoothing and line stipple end here on drivers that lack them.
  return limited(*ctx) && (cap == GL_POINT_SMOOTH || cap == GL_LINE_STIPPLE);
}

bool Ppa::SetEnablei(ZorvelContext* ctx, GLenum cap, GLuint index, GLboolean enabled) {
  if (cap == GL_BLEND) {
    // An index beyond the record, such as 9 for blending, changes nothing here, but the call is
    // still issued below and still ends here. Capabilities other than blend and scissor test
    // return false and pass on unrecorded.
    if (index < 8) enable.blend[index] = colorBuffer.blend[index] = enabled;
  } else if (cap == GL_SCISSOR_TEST) {
    if (index < 16) enable.scissorTest[index] = scissor.scissorTest[index] = enabled;
  } else {
    return false;
  }
  // The call ends here: issued as the driver can take it, so that no
  // emulator below takes a buffer index for a texture unit.
  indexedEnable(*ctx, cap, index, enabled);
  return true;
}

namespace {
void logEnable(const char* name, GLenum cap) {
  // Tested here so that the token is turned into text only when it will be logged.
  if (Logging::enableInternal) logLine(name, Token::toString(cap));
}
void logEnablei(const char* name, GLenum cap, GLuint index) {
  if (Logging::enableInternal) logLine(name, boost::print::print_string(Token::toString(cap), index));
}
}  // namespace

bool Ppa::Enable(ZorvelContext* ctx, GLenum cap) {
  logEnable("Zorvel::Ppa::Enable ", cap);
  return SetEnable(ctx, cap, GL_TRUE);
}

bool Ppa::Disable(ZorvelContext* ctx, GLenum cap) {
  logEnable("Zorvel::Ppa::Disable ", cap);
  return SetEnable(ctx, cap, GL_FALSE);
}

bool Ppa::Enablei(ZorvelContext* ctx, GLenum cap, GLuint index) {
  logEnablei("Zorvel::Ppa::Enablei ", cap, index);
  return SetEnablei(ctx, cap, index, GL_TRUE);
}

bool Ppa::Disablei(ZorvelContext* ctx, GLenum cap, GLuint index) {
  logEnablei("Zorvel::Ppa::Disablei ", cap, index);
  return SetEnablei(ctx, cap, index, GL_FALSE);
}

// ---- Colour material ------------------------------------------------------------------------

namespace {

// The faces and material names glColorMaterial's face and mode track.
bool tracksFace(GLenum tracked, GLenum face) { return tracked == face || tracked == GL_FRONT_AND_BACK; }

// Writes the tracked material names into pnames and returns how many there are: two for
// GL_AMBIENT_AND_DIFFUSE, one for a single property, 0 for an unknown mode, which leads to no
// queries.
int trackedProperties(GLenum mode, GLenum (&pnames)[2]) {
  switch (mode) {
    case GL_EMISSION:
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR: pnames[0] = mode; return 1;
    case GL_AMBIENT_AND_DIFFUSE:
      pnames[0] = GL_AMBIENT;
      pnames[1] = GL_DIFFUSE;
      return 2;
    default: return 0;
  }
}

}  // namespace

// The query goes below the attribute stack, to the emulator that keeps the
// current colour or to the driver; a query nobody answers writes nothing,
// and the record keeps what it had.
void Ppa::LearnTrackedMaterial(ZorvelContext& ctx) {
  if (!lighting.colorMaterial) return;
  GLenum pnames[2] = {};
  const int count = trackedProperties(lighting.colorMaterialParameter, pnames);
  // A material query takes one face at a time, so GL_FRONT_AND_BACK is split. With
  // GL_AMBIENT_AND_DIFFUSE tracked on both faces this makes four queries, each writing straight
  // into the Lighting record.
  for (GLenum face : {GLenum(GL_FRONT), GLenum(GL_BACK)}) {
    if (!tracksFace(lighting.colorMaterialFace, face)) continue;
    State::LightingFace& side = face == GL_FRONT ? lighting.front : lighting.back;
    for (int i = 0; i < count; ++i) {
      GLfloat* values = pnames[i] == GL_EMISSION  ? side.emission
                        : pnames[i] == GL_AMBIENT ? side.ambient
                        : pnames[i] == GL_DIFFUSE ? side.diffuse
                                                  : side.specular;
      ctx.dispatcher.emulation.call<Slot::glGetMaterialfv>()(face, pnames[i], values);
    }
  }
}

void Ppa::ColorMaterial(ZorvelContext* ctx, GLenum face, GLenum mode) {
  // Must come first: it reads the face and mode tracked so far, which the next line replaces.
  // Properties that are no longer tracked afterwards keep the last colour they followed.
  LearnTrackedMaterial(*ctx);
  lighting.zglColorMaterial(face, mode);
}

// ---- Texture units, clamping, environments ------------------------------------------------

bool Ppa::ActiveTexture(ZorvelContext* ctx, GLenum texture) {
  // The subtraction is unsigned, so a value below GL_TEXTURE0 wraps to a huge number and fails the
  // same test: 0x84BF - 0x84C0 is 0xFFFFFFFF. A rejected call leaves the active unit unchanged and
  // ends here.
  if (texture - GL_TEXTURE0 >= advertisedTextureImageUnits(*ctx)) {
    leaveError(ctx, GL_INVALID_ENUM);
    return true;
  }
  activeTextureUnit = texture - GL_TEXTURE0;
  return false;
}

// Writes both copies, as SetEnable does for flags, so that the pair stays equal outside a pop. An
// unknown target changes nothing.
void Ppa::zglClampColor(GLenum target, GLenum clamp) {
  switch (target) {
    case GL_CLAMP_FRAGMENT_COLOR: colorBuffer.clampFragmentColor = enable.clampFragmentColor = clamp; break;
    case GL_CLAMP_READ_COLOR: colorBuffer.clampReadColor = enable.clampReadColor = clamp; break;
    case GL_CLAMP_VERTEX_COLOR: lighting.clampVertexColor = enable.clampVertexColor = clamp; break;
    default: break;
  }
}

// Of the texture environment only the point sprites' coordinate replacement is kept here, because
// it belongs to the Point record. It is stored per unit, so the active unit is passed along.
template <class T>
void Ppa::glTexEnv(GLenum target, GLenum pname, T param) {
  if (target == GL_POINT_SPRITE && pname == GL_COORD_REPLACE)
    point.glMultiTexEnv<T>(GL_TEXTURE0 + activeTextureUnit, target, pname, param);
}

template <class T>
void Ppa::glTexEnvv(GLenum target, GLenum pname, const T* params) {
  if (target == GL_POINT_SPRITE && pname == GL_COORD_REPLACE)
    point.glMultiTexEnvv<T>(GL_TEXTURE0 + activeTextureUnit, target, pname, params);
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated here. A further parameter type needs its own line.
template void Ppa::glTexEnv<GLfloat>(GLenum, GLenum, GLfloat);
template void Ppa::glTexEnv<GLint>(GLenum, GLenum, GLint);
template void Ppa::glTexEnvv<GLfloat>(GLenum, GLenum, const GLfloat*);
template void Ppa::glTexEnvv<GLint>(GLenum, GLenum, const GLint*);

// ---- Eye coordinates --------------------------------------------------------------------

namespace {

// The inverse of a column-major 4 x 4 matrix; false when it has none.
bool inverse(const GLdouble m[16], GLdouble out[16]) {
  // Collects the cofactors, already transposed, in a local array: `out` is untouched when the
  // function returns false, and it may be the same array as `m`.
  GLdouble inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // The first column of the matrix times the first row of the cofactors. For a uniform scale by 2,
  // inv[0] is 2 * 2 * 1 = 4 and the determinant 2 * 4 = 8, so out[0] becomes 4 / 8 = 0.5.
  const GLdouble det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // Only an exact zero counts as having no inverse; a nearly singular matrix is still divided
  // through.
  if (det == 0) return false;
  for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
  return true;
}

}  // namespace

// Converts a light's position or spot direction with the modelview in force at the time of the
// call, as GL does. Recorded as given, the value would be wrong after a pop, which issues it under
// the identity.
template <class T>
void Ppa::glLightv(ZorvelContext* ctx, GLenum light, GLenum pname, const T* params) {
  // Anything that needs no conversion goes to the record in its own type, including null
  // parameters and lights outside the eight kept. The unsigned subtraction also catches values
  // below GL_LIGHT0.
  if (!params || (pname != GL_POSITION && pname != GL_SPOT_DIRECTION) || light - GL_LIGHT0 >= 8u) {
    lighting.glLightv<T>(light, pname, params);
    return;
  }
  GLdouble m[16];
  modelview(*ctx, m);
  GLfloat eye[4];
  if (pname == GL_POSITION) {
    for (int r = 0; r < 4; ++r) {
      GLdouble sum = 0;
      // The matrix is column-major, so row r of column c is m[c * 4 + r]. Under a translation by
      // -5 along z, the position (1, 2, 3, 1) becomes (1, 2, -2, 1), while a directional light (1,
      // 2, 3, 0) stays as it is.
      for (int c = 0; c < 4; ++c) sum += m[c * 4 + r] * GLdouble(params[c]);
      eye[r] = GLfloat(sum);
    }
  } else {
    // Directions take the upper-left 3 x 3 part of the modelview.
    for (int r = 0; r < 3; ++r) {
      GLdouble sum = 0;
      for (int c = 0; c < 3; ++c) sum += m[c * 4 + r] * GLdouble(params[c]);
      eye[r] = GLfloat(sum);
    }
    // A spot direction has three components, so params[3] is never read; the zero only fills the
    // array.
    eye[3] = 0;
  }
  // The converted values are floats even when the application passed integers, so the GLfloat form
  // is used whatever T is.
  lighting.glLightv<GLfloat>(light, pname, eye);
}

template void Ppa::glLightv<GLfloat>(ZorvelContext*, GLenum, GLenum, const GLfloat*);
template void Ppa::glLightv<GLint>(ZorvelContext*, GLenum, GLenum, const GLint*);

void Ppa::zglClipPlane(ZorvelContext* ctx, GLenum plane, const GLdouble* equation) {
  if (!equation || plane - GL_CLIP_PLANE0 >= 8u) return;
  // A plane is a row vector: in eye coordinates it is the plane times the
  // inverse of the modelview.
  GLdouble m[16], inv[16];
  modelview(*ctx, m);
  // With a singular modelview there is no eye-space form to compute, and the equation is recorded
  // as it came.
  if (!inverse(m, inv)) return transform.zglClipPlane(plane, equation);
  GLdouble eye[4];
  for (int c = 0; c < 4; ++c) {
    GLdouble sum = 0;
    // Column c of the inverse, weighted by the plane. Under a translation by -5 along z the
    // inverse has +5 in inv[14], so the plane (0, 0, 1, 0) becomes (0, 0, 1, 5): the object point
    // z = 0 lies at eye z = -5 and still gives 0.
    for (int r = 0; r < 4; ++r) sum += equation[r] * inv[c * 4 + r];
    eye[c] = sum;
  }
  transform.zglClipPlane(plane, eye);
}

// ---- Indexed calls ------------------------------------------------------------------------

bool Ppa::BlendFuncSeparatei(ZorvelContext* ctx, GLuint buf, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha,
                             GLenum dstAlpha) {
  // The record is updated whether or not the driver has the call, since a later push saves it from
  // there. The two functions that follow use the same scheme: false lets the call go on to a
  // driver that has it, true means that the helper issued it instead.
  colorBuffer.zglBlendFuncSeparatei(buf, srcRGB, dstRGB, srcAlpha, dstAlpha);
  if (driverHas<Slot::glBlendFuncSeparatei>(*ctx)) return false;
  blendFuncSeparatei(*ctx, buf, srcRGB, dstRGB, srcAlpha, dstAlpha);
  return true;
}

bool Ppa::BlendEquationSeparatei(ZorvelContext* ctx, GLuint buf, GLenum modeRGB, GLenum modeAlpha) {
  colorBuffer.zglBlendEquationSeparatei(buf, modeRGB, modeAlpha);
  if (driverHas<Slot::glBlendEquationSeparatei>(*ctx)) return false;
  blendEquationSeparatei(*ctx, buf, modeRGB, modeAlpha);
  return true;
}

bool Ppa::ColorMaski(ZorvelContext* ctx, GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
  colorBuffer.zglColorMaski(index, r, g, b, a);
  if (driverHas<Slot::glColorMaski>(*ctx)) return false;
  colorMaski(*ctx, index, r, g, b, a);
  return true;
}

namespace {

// On a driver without the call of slot S an array call of the viewports is
// taken here (true), its first entry, where it sets index 0, issued as the
// plain call of what the record now holds (clamped as GL keeps it).
template <unsigned S, class IssueFirst>
bool indexZeroIssued(ZorvelContext& ctx, GLuint first, GLsizei count, IssueFirst issueFirst) {
  if (driverHas<S>(ctx)) return false;
  // For first = 0 and count = 3 only viewport 0 reaches the driver. For first = 2 nothing is
  // issued, yet the call still ends here and the values remain in the record alone.
  if (first == 0 && count > 0) issueFirst();
  return true;
}

}  // namespace

// S is the slot of the entry point that the application called, so each form is tested against its
// own driver function. The record is written first, because the lambda issues entry 0 from it and
// not from v.
template <unsigned S>
bool Ppa::viewports(ZorvelContext& ctx, GLuint first, GLsizei count, const GLfloat* v) {
  viewport.zglViewportArrayv(first, count, v);
  return indexZeroIssued<S>(ctx, first, count, [&] { viewportIndexedfv(ctx, 0, viewport.viewport[0]); });
}

template <unsigned S>
bool Ppa::scissors(ZorvelContext& ctx, GLuint first, GLsizei count, const GLint* v) {
  scissor.zglScissorArrayv(first, count, v);
  return indexZeroIssued<S>(ctx, first, count, [&] { scissorIndexedv(ctx, 0, scissor.scissorBox[0]); });
}

template <unsigned S>
bool Ppa::depthRanges(ZorvelContext& ctx, GLuint first, GLsizei count, const GLdouble* v) {
  viewport.zglDepthRangeArrayv(first, count, v);
  // The range is issued from the record as an array call with a count of 1, starting at index 0.
  return indexZeroIssued<S>(ctx, first, count, [&] { depthRangeArrayv(ctx, 0, 1, viewport.depthRange[0]); });
}

// The vector and array forms, which their routes call.
template bool Ppa::viewports<Slot::glViewportIndexedfv>(ZorvelContext&, GLuint, GLsizei, const GLfloat*);
template bool Ppa::viewports<Slot::glViewportArrayv>(ZorvelContext&, GLuint, GLsizei, const GLfloat*);
template bool Ppa::scissors<Slot::glScissorIndexedv>(ZorvelContext&, GLuint, GLsizei, const GLint*);
template bool Ppa::scissors<Slot::glScissorArrayv>(ZorvelContext&, GLuint, GLsizei, const GLint*);
template bool Ppa::depthRanges<Slot::glDepthRangeArrayv>(ZorvelContext&, GLuint, GLsizei, const GLdouble*);

// Packs its arguments as an array of one entry, so the scalar and array forms share one path. This
// slot's instantiation is used only in this file and therefore needs no line in the list above.
bool Ppa::ViewportIndexedf(ZorvelContext* ctx, GLuint index, GLfloat x, GLfloat y, GLfloat w, GLfloat h) {
  const GLfloat v[4] = {x, y, w, h};
  return viewports<Slot::glViewportIndexedf>(*ctx, index, 1, v);
}

bool Ppa::ScissorIndexed(ZorvelContext* ctx, GLuint index, GLint left, GLint bottom, GLsizei width, GLsizei height) {
  const GLint v[4] = {left, bottom, width, height};
  return scissors<Slot::glScissorIndexed>(*ctx, index, 1, v);
}

bool Ppa::DepthRangeIndexed(ZorvelContext* ctx, GLuint index, GLdouble n, GLdouble f) {
  // Near and far are stored as one pair, the layout that zglDepthRangeArrayv reads per viewport.
  const GLdouble v[2] = {n, f};
  return depthRanges<Slot::glDepthRangeIndexed>(*ctx, index, 1, v);
}

}  // namespace Emu
}  // namespace Zorvel
