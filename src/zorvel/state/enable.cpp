/*
 * Keeps the GL enable flags of one record and lets them be re-issued to a driver, printed as GL
 * calls, looked up by capability or exchanged with another record. Constant tables tie a plain
 * flag's capability to its printed name and its field, and `set`, `toString` and `flag` walk these
 * tables instead of naming the flags again. Array flags such as blend, lights and scissor tests
 * have loops of their own. The text has its own order, so some text tables pick entries of the
 * issuing tables by index. Only `set` looks at the driver, to decide on sample shading.
 */
#include "state/enable.h"

#include "core/context.h"
#include "info/context_info.h"
#include "state/issue.h"

namespace Zorvel {
namespace State {

namespace {

// One plain enable flag of the record: its capability, the name its text
// prints and the field.
struct PlainFlag {
  GLenum cap;
  const char* name;
  // A pointer to member, so one constant table serves any record: `e.*f.field` picks the flag out
  // of the Enable at hand.
  GLboolean Enable::*field;
};

// `#cap` takes the argument as spelled, before macro expansion, so the printed name is "GL_FOG"
// while the first member gets the numeric value. The braces fit PlainFlag and UnitFlag alike, as
// long as the field has the matching type.
#define ZORVEL_FLAG(cap, field) {cap, #cap, &Enable::field}

// The plain flags, each list in the order in which `set` issues them.
constexpr PlainFlag kFirst[] = {ZORVEL_FLAG(GL_ALPHA_TEST, alphaTest), ZORVEL_FLAG(GL_AUTO_NORMAL, autoNormal)};
// The text tables below pick entries from here by position: 6 is the depth clamp, 7 the depth
// test, 12 the index logic op. Inserting or moving an entry shifts those picks, so both places
// must change together.
constexpr PlainFlag kAfterClipDistances[] = {
    ZORVEL_FLAG(GL_COLOR_MATERIAL, colorMaterial),   ZORVEL_FLAG(GL_COLOR_SUM, colorSum),
    ZORVEL_FLAG(GL_COLOR_TABLE, colorTable),         ZORVEL_FLAG(GL_CONVOLUTION_1D, convolution1D),
    ZORVEL_FLAG(GL_CONVOLUTION_2D, convolution2D),   ZORVEL_FLAG(GL_CULL_FACE, cullFace),
    ZORVEL_FLAG(GL_DEPTH_CLAMP, depthClamp),         ZORVEL_FLAG(GL_DEPTH_TEST, depthTest),
    ZORVEL_FLAG(GL_DITHER, dither),                  ZORVEL_FLAG(GL_FOG, fog),
    ZORVEL_FLAG(GL_FRAMEBUFFER_SRGB, framebufferSRGB), ZORVEL_FLAG(GL_HISTOGRAM, histogram),
    ZORVEL_FLAG(GL_INDEX_LOGIC_OP, indexLogicOp),
};
constexpr PlainFlag kMap1[] = {
    ZORVEL_FLAG(GL_MAP1_COLOR_4, map1Color4),
    ZORVEL_FLAG(GL_MAP1_INDEX, map1Index),
    ZORVEL_FLAG(GL_MAP1_NORMAL, map1Normal),
    ZORVEL_FLAG(GL_MAP1_TEXTURE_COORD_1, map1TextureCoord1),
    ZORVEL_FLAG(GL_MAP1_TEXTURE_COORD_2, map1TextureCoord2),
    ZORVEL_FLAG(GL_MAP1_TEXTURE_COORD_3, map1TextureCoord3),
    ZORVEL_FLAG(GL_MAP1_TEXTURE_COORD_4, map1TextureCoord4),
    ZORVEL_FLAG(GL_MAP1_VERTEX_3, map1Vertex3),
    ZORVEL_FLAG(GL_MAP1_VERTEX_4, map1Vertex4),
};
constexpr PlainFlag kMap2[] = {
    ZORVEL_FLAG(GL_MAP2_COLOR_4, map2Color4),
    ZORVEL_FLAG(GL_MAP2_INDEX, map2Index),
    ZORVEL_FLAG(GL_MAP2_NORMAL, map2Normal),
    ZORVEL_FLAG(GL_MAP2_TEXTURE_COORD_1, map2TextureCoord1),
    ZORVEL_FLAG(GL_MAP2_TEXTURE_COORD_2, map2TextureCoord2),
    ZORVEL_FLAG(GL_MAP2_TEXTURE_COORD_3, map2TextureCoord3),
    ZORVEL_FLAG(GL_MAP2_TEXTURE_COORD_4, map2TextureCoord4),
    ZORVEL_FLAG(GL_MAP2_VERTEX_3, map2Vertex3),
    ZORVEL_FLAG(GL_MAP2_VERTEX_4, map2Vertex4),
};
constexpr PlainFlag kLightingToLineStipple[] = {
    ZORVEL_FLAG(GL_LIGHTING, lighting),
    ZORVEL_FLAG(GL_LINE_SMOOTH, lineSmooth),
    ZORVEL_FLAG(GL_LINE_STIPPLE, lineStipple),
};
// The text names these 17 entries one by one, so a flag appended here is issued and found by
// `flag`, but not printed until kTextMinmaxToSampleCoverage lists it too.
constexpr PlainFlag kMinmaxToSampleCoverage[] = {
    ZORVEL_FLAG(GL_MINMAX, minmax),
    ZORVEL_FLAG(GL_MULTISAMPLE, multisample),
    ZORVEL_FLAG(GL_NORMALIZE, normalize),
    ZORVEL_FLAG(GL_POINT_SMOOTH, pointSmooth),
    ZORVEL_FLAG(GL_POINT_SPRITE, pointSprite),
    ZORVEL_FLAG(GL_POLYGON_OFFSET_FILL, polygonOffsetFill),
    ZORVEL_FLAG(GL_POLYGON_OFFSET_LINE, polygonOffsetLine),
    ZORVEL_FLAG(GL_POLYGON_OFFSET_POINT, polygonOffsetPoint),
    ZORVEL_FLAG(GL_POLYGON_SMOOTH, polygonSmooth),
    ZORVEL_FLAG(GL_POLYGON_STIPPLE, polygonStipple),
    ZORVEL_FLAG(GL_POST_COLOR_MATRIX_COLOR_TABLE, postColorMatrixColorTable),
    ZORVEL_FLAG(GL_POST_CONVOLUTION_COLOR_TABLE, postConvolutionColorTable),
    ZORVEL_FLAG(GL_PROGRAM_POINT_SIZE, programPointSize),
    ZORVEL_FLAG(GL_RESCALE_NORMAL, rescaleNormal),
    ZORVEL_FLAG(GL_SAMPLE_ALPHA_TO_COVERAGE, sampleAlphaToCoverage),
    ZORVEL_FLAG(GL_SAMPLE_ALPHA_TO_ONE, sampleAlphaToOne),
    ZORVEL_FLAG(GL_SAMPLE_COVERAGE, sampleCoverage),
};
// Kept out of the lists because `set` issues it on a condition.
constexpr PlainFlag kSampleShading = ZORVEL_FLAG(GL_SAMPLE_SHADING, sampleShading);
constexpr PlainFlag kLast[] = {ZORVEL_FLAG(GL_SEPARABLE_2D, separable2D), ZORVEL_FLAG(GL_STENCIL_TEST, stencilTest)};
// Stands alone because `set` issues it right after blend, while the text prints it after the clip
// distances.
constexpr PlainFlag kColorLogicOp = ZORVEL_FLAG(GL_COLOR_LOGIC_OP, colorLogicOp);
constexpr PlainFlag kTwoSide = ZORVEL_FLAG(GL_VERTEX_PROGRAM_TWO_SIDE, vertexProgramTwoSide);

// The per-unit flags of a texture unit, in the order of both `set` and the text.
struct UnitFlag {
  GLenum cap;
  const char* name;
  // Points to a whole array with one element per texture unit, so it is dereferenced first and
  // indexed afterwards, as in `(this->*f.field)[u]`.
  GLboolean (Enable::*field)[4];
};
constexpr UnitFlag kUnitFlags[] = {
    ZORVEL_FLAG(GL_TEXTURE_1D, texture1D),          ZORVEL_FLAG(GL_TEXTURE_2D, texture2D),
    ZORVEL_FLAG(GL_TEXTURE_3D, texture3D),          ZORVEL_FLAG(GL_TEXTURE_CUBE_MAP, textureCubeMap),
    ZORVEL_FLAG(GL_TEXTURE_RECTANGLE, textureRectangle), ZORVEL_FLAG(GL_TEXTURE_GEN_S, textureGenS),
    ZORVEL_FLAG(GL_TEXTURE_GEN_T, textureGenT),     ZORVEL_FLAG(GL_TEXTURE_GEN_R, textureGenR),
    ZORVEL_FLAG(GL_TEXTURE_GEN_Q, textureGenQ),
};

#undef ZORVEL_FLAG

// The plain flags in the order of the text, which differs from the order of
// `set` in five places.
constexpr PlainFlag kTextColorLogicOpToHistogram[] = {
    kColorLogicOp,          kAfterClipDistances[0], kAfterClipDistances[1], kAfterClipDistances[2],
    kAfterClipDistances[3], kAfterClipDistances[4], kAfterClipDistances[5], kAfterClipDistances[7],
    kAfterClipDistances[6], kAfterClipDistances[8], kAfterClipDistances[9], kAfterClipDistances[10],
    kAfterClipDistances[11],
};
// The entry left out of the table above: the text prints it only after the line stipple.
constexpr PlainFlag kTextIndexLogicOp = kAfterClipDistances[12];
// Takes 6 before 5 and 11 before 10, which puts the line offset before the fill offset and the
// post-convolution table before the post-color-matrix table.
constexpr PlainFlag kTextMinmaxToSampleCoverage[] = {
    kMinmaxToSampleCoverage[0],  kMinmaxToSampleCoverage[1],  kMinmaxToSampleCoverage[2],
    kMinmaxToSampleCoverage[3],  kMinmaxToSampleCoverage[4],  kMinmaxToSampleCoverage[6],
    kMinmaxToSampleCoverage[5],  kMinmaxToSampleCoverage[7],  kMinmaxToSampleCoverage[8],
    kMinmaxToSampleCoverage[9],  kMinmaxToSampleCoverage[11], kMinmaxToSampleCoverage[10],
    kMinmaxToSampleCoverage[12], kMinmaxToSampleCoverage[13], kMinmaxToSampleCoverage[14],
    kMinmaxToSampleCoverage[15], kMinmaxToSampleCoverage[16],
};

// A flag of 0 is issued too, as glDisable, so the driver ends up matching the record whatever was
// enabled before. N is deduced from the array, so no count needs updating when a list grows.
template <unsigned N>
void issue(const Enable& e, DispatchTableGL& table, const PlainFlag (&flags)[N]) {
  for (const PlainFlag& f : flags) setEnable(table, f.cap, e.*f.field);
}

template <unsigned N>
void print(const Enable& e, TextList& out, const char* delim, const PlainFlag (&flags)[N]) {
  for (const PlainFlag& f : flags) enableToString(out, e.*f.field, f.name, delim);
}

// Null means only that this list lacks the capability, which lets `flag` ask several lists in
// turn.
template <unsigned N>
const PlainFlag* find(GLenum cap, const PlainFlag (&flags)[N]) {
  for (const PlainFlag& f : flags)
    if (f.cap == cap) return &f;
  return nullptr;
}

}  // namespace

bool hasSampleShading(const ContextInfo& info) { return info.gl_version_4_0 || info.gl_arb_sample_shading; }

Enable::Enable(const Enable& other) {
  // Without an initialiser list the members first take their defaults from the header, then the
  // assignment copies them all. A record constructed from itself skips the assignment and keeps
  // the defaults.
  if (&other != this) *this = other;
}

Enable& Enable::swap(Enable& other) {
  // The copy must come first, since the next line overwrites this record.
  Enable saved(*this);
  *this = other;
  other = saved;
  return *this;
}

const Enable& Enable::set(ZorvelContext& ctx) const { return set(*ctx.contextInfo, ctx.dispatcher.emulation); }

const Enable& Enable::set(const ContextInfo& info, DispatchTableGL& table) const {
  issue(*this, table, kFirst);
  // The index is the draw buffer, so blending is set for each of the eight separately.
  for (GLuint i = 0; i < array_size(blend); ++i) setEnablei(table, GL_BLEND, i, blend[i]);
  setEnable(table, kColorLogicOp.cap, colorLogicOp);
  // The clamp settings hold enum values rather than on/off flags, so they need glClampColor and
  // cannot sit in the flag tables.
  table.call<Slot::glClampColor>()(GL_CLAMP_FRAGMENT_COLOR, clampFragmentColor);
  table.call<Slot::glClampColor>()(GL_CLAMP_READ_COLOR, clampReadColor);
  table.call<Slot::glClampColor>()(GL_CLAMP_VERTEX_COLOR, clampVertexColor);
  for (GLuint i = 0; i < array_size(clipDistance); ++i) setEnable(table, GL_CLIP_DISTANCE0 + i, clipDistance[i]);
  issue(*this, table, kAfterClipDistances);
  for (GLuint i = 0; i < array_size(light); ++i) setEnable(table, GL_LIGHT0 + i, light[i]);
  issue(*this, table, kLightingToLineStipple);
  issue(*this, table, kMap1);
  issue(*this, table, kMap2);
  issue(*this, table, kMinmaxToSampleCoverage);
  // A driver without sample shading does not know this capability and would answer with
  // GL_INVALID_ENUM.
  if (hasSampleShading(info)) setEnable(table, kSampleShading.cap, sampleShading);
  issue(*this, table, kLast);
  for (GLuint i = 0; i < array_size(scissorTest); ++i) setEnablei(table, GL_SCISSOR_TEST, i, scissorTest[i]);
  // The unit goes along as the index of the call, so the active texture unit need not be switched.
  // Four units with nine flags make 36 calls, all of unit 0 first.
  for (GLuint u = 0; u < 4; ++u)
    for (const UnitFlag& f : kUnitFlags) setEnablei(table, f.cap, u, (this->*f.field)[u]);
  setEnable(table, kTwoSide.cap, vertexProgramTwoSide);
  return *this;
}

std::string Enable::toString(const char* delim) const {
  TextList out;
  print(*this, out, delim, kFirst);
  for (GLuint i = 0; i < array_size(blend); ++i) enableiToString(out, blend[i], "GL_BLEND", i, delim);
  callText(out, delim, "glClampColor(GL_CLAMP_FRAGMENT_COLOR", ",", name(clampFragmentColor));
  callText(out, delim, "glClampColor(GL_CLAMP_READ_COLOR", ",", name(clampReadColor));
  callText(out, delim, "glClampColor(GL_CLAMP_VERTEX_COLOR", ",", name(clampVertexColor));
  for (GLuint i = 0; i < array_size(clipDistance); ++i)
    enableiToString(out, clipDistance[i], "GL_CLIP_DISTANCE", i, delim);
  print(*this, out, delim, kTextColorLogicOpToHistogram);
  for (GLuint i = 0; i < array_size(light); ++i) enableToString(out, light[i], name(GL_LIGHT0 + i), delim);
  print(*this, out, delim, kLightingToLineStipple);
  enableToString(out, indexLogicOp, kTextIndexLogicOp.name, delim);
  print(*this, out, delim, kMap1);
  print(*this, out, delim, kMap2);
  print(*this, out, delim, kTextMinmaxToSampleCoverage);
  // Printed without a condition, as no driver description is at hand here; the text can therefore
  // show a line for which `set` made no call.
  enableToString(out, sampleShading, kSampleShading.name, delim);
  print(*this, out, delim, kLast);
  for (GLuint i = 0; i < array_size(scissorTest); ++i)
    enableiToString(out, scissorTest[i], "GL_SCISSOR_TEST", i, delim);
  for (GLuint u = 0; u < 4; ++u)
    for (const UnitFlag& f : kUnitFlags) enableiToString(out, (this->*f.field)[u], f.name, u, delim);
  enableToString(out, vertexProgramTwoSide, kTwoSide.name, delim);
  return out.str();
}

// Casting const away is sound here because the lookup writes nothing, and the result becomes const
// again on return.
const GLboolean* Enable::flag(GLenum cap) const { return const_cast<Enable*>(this)->flag(cap); }

GLboolean* Enable::flag(GLenum cap) {
  // The range test must precede the subtraction. GL_CLIP_PLANE0 + 2 gives &clipDistance[2], while
  // GL_CLIP_PLANE0 + 8 falls through to the tests below.
  if (cap >= GL_CLIP_PLANE0 && cap < GL_CLIP_PLANE0 + array_size(clipDistance)) return &clipDistance[cap - GL_CLIP_PLANE0];
  if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + array_size(light)) return &light[cap - GL_LIGHT0];
  // All seven searches run before the loop starts. A capability stands in one list at most, so
  // their order does not affect the result.
  for (const PlainFlag* f : {find(cap, kFirst), find(cap, kAfterClipDistances), find(cap, kMap1), find(cap, kMap2),
                             find(cap, kLightingToLineStipple), find(cap, kMinmaxToSampleCoverage),
                             find(cap, kLast)})
    if (f) return &(this->*f->field);
  if (cap == kSampleShading.cap) return &sampleShading;
  if (cap == kColorLogicOp.cap) return &colorLogicOp;
  if (cap == kTwoSide.cap) return &vertexProgramTwoSide;
  // GL_BLEND, GL_SCISSOR_TEST and the texture capabilities end here as well: they have a flag per
  // index, and no single pointer could stand for them.
  return nullptr;
}

}  // namespace State
}  // namespace Zorvel
