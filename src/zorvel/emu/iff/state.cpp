// The emulator's operations on the state record: lighting, materials, fog,
// clip planes, the alpha test, texture-coordinate generation and the
// enables, which convert their parameters and call the record's setters,
// and the state queries.
#include <cstring>

#include "boost/print/core.hpp"
#include "emu/iff/iff.h"
#include "emu/iff/internal.h"
#include "emu/iff/routing.h"
#include "info/token.h"
#include "util/query_value.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

// ---- Lighting ------------------------------------------------------------------------

template <class T>
void Iff::Light(GLenum light, GLenum pname, T value) {
  if (pname < GL_AMBIENT || pname > GL_QUADRATIC_ATTENUATION) return;
  if constexpr (std::is_pointer_v<T>) {
    if (!value) return;
  }
  const bool colour = pname == GL_AMBIENT || pname == GL_DIFFUSE || pname == GL_SPECULAR;
  const int count = (colour || pname == GL_POSITION) ? 4 : pname == GL_SPOT_DIRECTION ? 3 : 1;
  float v[4] = {0, 0, 0, 0};
  for (int k = 0; k < count; ++k) v[k] = colour ? ZFFToFloatN(k, value) : ZFFToFloat(k, value);
  state_.SetLight(version_, matrices_.modelView().Top(), light, pname, v);
}

namespace {

// A light parameter as its query reads it back from the emulated light, in
// eye space; the spot direction points from the light again. Returns the
// number of values, 0 for a name that is no light parameter.
int lightValues(const Iff::State::LightUniform& L, GLenum pname, float* v) {
  switch (pname) {
    case GL_AMBIENT: Copy(v, L.ambient); return 4;
    case GL_DIFFUSE: Copy(v, L.diffuse); return 4;
    case GL_SPECULAR: Copy(v, L.specular); return 4;
    case GL_POSITION: Copy(v, L.position); return 4;
    case GL_SPOT_DIRECTION:
      v[0] = -L.spotDirection.x;
      v[1] = -L.spotDirection.y;
      v[2] = -L.spotDirection.z;
      return 3;
    case GL_SPOT_EXPONENT: v[0] = L.attenuation.w; return 1;
    case GL_SPOT_CUTOFF: v[0] = L.spotDirection.w; return 1;
    case GL_CONSTANT_ATTENUATION: v[0] = L.attenuation.x; return 1;
    case GL_LINEAR_ATTENUATION: v[0] = L.attenuation.y; return 1;
    case GL_QUADRATIC_ATTENUATION: v[0] = L.attenuation.z; return 1;
    default: return 0;
  }
}

}  // namespace

// The position reads back as the emulator keeps it: a positional light
// divided by its w, a directional one of unit length.
template <class T>
bool Iff::GetLight(GLenum light, GLenum pname, T* out) {
  const unsigned i = light - GL_LIGHT0;
  if (i >= 8 || !out) return false;
  float v[4] = {0, 0, 0, 0};
  const int count = lightValues(state_.uniform.lights[i], pname, v);
  for (int k = 0; k < count; ++k) out[k] = queryValue<T>(v[k]);
  return count > 0;
}

template <class T>
void Iff::LightModel(GLenum pname, T value) {
  if constexpr (std::is_pointer_v<T>) {
    if (!value) return;
  }
  // The ambient colour is the one value of several, normalized from integers.
  float v[4] = {ZFFToFloat(0, value), 0, 0, 0};
  if (pname == GL_LIGHT_MODEL_AMBIENT)
    for (int k = 0; k < 4; ++k) v[k] = ZFFToFloatN(k, value);
  state_.SetLightModel(version_, pname, v);
}

// ---- Materials ---------------------------------------------------------------------

namespace {

int materialCount(GLenum pname, bool forQuery) {
  switch (pname) {
    case GL_SHININESS: return 1;
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION: return 4;
    case GL_AMBIENT_AND_DIFFUSE: return forQuery ? 0 : 4;
    default: return 0;
  }
}


}  // namespace

// Inside glBegin/glEnd the primitives given so far are drawn first, with
// the material they were given with.
template <class T>
void Iff::Material(ZorvelContext* ctx, GLenum face, GLenum pname, T value) {
  const int count = materialCount(pname, false);
  if (!count) return;
  if constexpr (std::is_pointer_v<T>) {
    if (!value) return;
  }
  float v[4] = {0, 0, 0, 0};
  if (pname == GL_SHININESS)
    v[0] = ZFFToFloat(0, value);
  else
    for (int k = 0; k < 4; ++k) v[k] = ZFFToFloatN(k, value);
  // Per-face materials inside a pair: the whole primitives so far are drawn
  // with the material they were given with, the open one and those after it
  // with the new one, whose uniforms are sent at once. The store's own object
  // is bound again first, so that the program stays the one of its arrays. A
  // material given again as it is (a program that sets it at every vertex)
  // draws nothing.
  const bool insidePair = ctx->beginEndOpen && !state_.MaterialHolds(face, pname, v);
  std::uint32_t setSinceElement = 0;
  if (insidePair) setSinceElement = immediate_.DrawWholePrimitives(arrays(ctx), arrays_, applications_.draws());
  state_.SetMaterial(version_, face, pname, v);
  if (!insidePair) return;
  arrays_.BindImmediateVao(arrays(ctx));
  PrepareDraw(ctx, immediate_.primitive());
  immediate_.MarkSetByCall(setSinceElement);
}

template <class T>
void Iff::GetMaterial(GLenum face, GLenum pname, T* out) {
  const int count = materialCount(pname, true);
  if (!count || !out) return;
  WriteTrackedColour();
  float values[4] = {0, 0, 0, 0};
  state_.GetMaterial(face, pname, values);
  for (int k = 0; k < count; ++k) out[k] = queryValue<T>(values[k]);
}

// ---- Fog, shading, colour material, alpha test, clip planes ------------------------------

template <class T>
void Iff::Fog(GLenum pname, T value) {
  if constexpr (std::is_pointer_v<T>) {
    if (!value) return;
  }
  // The colour is the one value of several, normalized from integers.
  float v[4] = {ZFFToFloat(0, value), 0, 0, 0};
  if (pname == GL_FOG_COLOR) {
    const float colour[4] = {ZFFToFloatN(0, value), ZFFToFloatN(1, value), ZFFToFloatN(2, value),
                             ZFFToFloatN(3, value)};
    std::copy(colour, colour + 4, v);
  }
  state_.SetFog(version_, pname, v);
}

// The point size, which an ES 2.0 driver has only as what the vertex shader
// writes: the generated programs of point draws write it. A size GL refuses
// (not above 0) is GL_INVALID_VALUE on ES 2.0 and changes nothing; another
// driver is given the call as well.
void Iff::PointSize(ZorvelContext* ctx, GLfloat size) {
  if (!(size > 0.0f)) {
    if (ctx->isES2()) leaveError(ctx, GL_INVALID_VALUE);
    return;
  }
  state_.SetPointSize(version_, size);
}

// glPointParameter's GL_POINT_SPRITE_COORD_ORIGIN on ES 2.0 (true: taken).
// The origin of the sprite coordinates, where the driver has only
// gl_PointCoord's (upper left, on ES 2.0): the programs of point sprites
// follow it. Any other parameter, and the origin on a driver that has it
// (whose gl_PointCoord follows it already), goes on.
template <class T>
bool Iff::PointParameter(ZorvelContext* ctx, GLenum pname, T value) {
  if (pname != GL_POINT_SPRITE_COORD_ORIGIN || !ctx->isES2()) return false;
  if constexpr (std::is_pointer_v<T>) {
    if (!value) return false;
  }
  const unsigned origin = truncateToUnsigned(ZFFToFloat(0, value));
  if (origin != GL_LOWER_LEFT && origin != GL_UPPER_LEFT) {
    leaveError(ctx, GL_INVALID_VALUE);
    return true;
  }
  state_.SetSpriteOrigin(version_, origin == GL_LOWER_LEFT);
  return true;
}

// glClampColor's GL_CLAMP_VERTEX_COLOR (true: taken) decides whether the colours an application's vertex
// shader writes are clamped, which the emulator does at the end of the
// shader's main (no driver below clamps the varyings they become). The
// other targets go on.
bool Iff::ClampColor(ZorvelContext* ctx, GLenum target, GLenum clamp) {
  if (target != GL_CLAMP_VERTEX_COLOR) return false;
  if (clamp != GL_TRUE && clamp != GL_FALSE && clamp != GL_FIXED_ONLY) {
    leaveError(ctx, GL_INVALID_ENUM);
    return true;
  }
  // The framebuffers are of fixed point: GL_FIXED_ONLY clamps.
  state_.SetVertexColourClamp(version_, clamp != GL_FALSE);
  return true;
}

void Iff::ShadeModel(GLenum mode) {
  if (mode == GL_FLAT)
    state_.SetFlatShading(version_, true);
  else if (mode == GL_SMOOTH)
    state_.SetFlatShading(version_, false);
}

void Iff::ColorMaterial(GLenum face, GLenum mode) {
  IffCodes::ColorMaterialTarget target;
  switch (mode) {
    case GL_EMISSION: target = IffCodes::materialEmission; break;
    case GL_AMBIENT: target = IffCodes::materialAmbient; break;
    case GL_DIFFUSE: target = IffCodes::materialDiffuse; break;
    case GL_SPECULAR: target = IffCodes::materialSpecular; break;
    case GL_AMBIENT_AND_DIFFUSE: target = IffCodes::materialAmbientAndDiffuse; break;
    default: return;
  }
  if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) return;
  // The properties tracked so far keep the colour they tracked.
  WriteTrackedColour();
  state_.SetColorMaterial(version_, face, target);
}

namespace {

// The material name of a colour-material target; 0 for none.
GLenum trackedProperty(Iff::ColorMaterialTarget target) {
  switch (target) {
    case Iff::materialEmission: return GL_EMISSION;
    case Iff::materialAmbient: return GL_AMBIENT;
    case Iff::materialDiffuse: return GL_DIFFUSE;
    case Iff::materialSpecular: return GL_SPECULAR;
    case Iff::materialAmbientAndDiffuse: return GL_AMBIENT_AND_DIFFUSE;
    default: return 0;
  }
}

}  // namespace

// While colour material is on, GL writes the current colour into the
// tracked material, which keeps it after the disable. The shader takes the
// colour for the material while tracking is on (a colour array included);
// the material itself is written only where it is read or left: at the
// disable, at a change of glColorMaterial and before a material query (the
// attribute stack's push asks one), never at a glColor, which is the hot
// path. This writes the current colour into the materials tracked.
void Iff::WriteTrackedColour() {
  const State::Store& raw = state_.raw;
  if (!raw.colorMaterial) return;
  const int index = AttrIndex(ffColor, ClientArrays::noUnit);
  if (index < 0 || unsigned(index) >= arrays_.attributeCount()) return;
  float colour[4];
  Copy(colour, immediate_.currentAttributes()[index]);
  if (const GLenum front = trackedProperty(raw.colorMaterialFront))
    state_.SetMaterial(version_, GL_FRONT, front, colour);
  if (const GLenum back = trackedProperty(raw.colorMaterialBack)) state_.SetMaterial(version_, GL_BACK, back, colour);
}

namespace {

Iff::CompareFunc compareFunc(GLenum func) {
  switch (func) {
    case GL_NEVER: return Iff::compareNever;
    case GL_LESS: return Iff::compareLess;
    case GL_EQUAL: return Iff::compareEqual;
    case GL_LEQUAL: return Iff::compareLequal;
    case GL_GREATER: return Iff::compareGreater;
    case GL_NOTEQUAL: return Iff::compareNotequal;
    case GL_GEQUAL: return Iff::compareGequal;
    default: return Iff::compareAlways;
  }
}

}  // namespace

void Iff::AlphaFunc(GLenum func, GLfloat ref) { state_.SetAlphaFunc(version_, compareFunc(func), ref); }

void Iff::ClipPlane(GLenum plane, const GLdouble* equation) {
  if (!equation) return;
  const float e[4] = {float(equation[0]), float(equation[1]), float(equation[2]), float(equation[3])};
  state_.SetClip(version_, matrices_.modelView().Top(), plane, e);
}

// ---- Texture-coordinate generation -------------------------------------------------------

namespace {

bool texgenCode(unsigned mode, Iff::TexgenMode& code) {
  switch (mode) {
    case GL_OBJECT_LINEAR: code = Iff::texgenObjectLinear; return true;
    case GL_EYE_LINEAR: code = Iff::texgenEyeLinear; return true;
    case GL_SPHERE_MAP: code = Iff::texgenSphereMap; return true;
    case GL_NORMAL_MAP: code = Iff::texgenNormalMap; return true;
    case GL_REFLECTION_MAP: code = Iff::texgenReflectionMap; return true;
    default: return false;
  }
}

GLenum texgenEnum(Iff::TexgenMode code) {
  switch (code) {
    case Iff::texgenObjectLinear: return GL_OBJECT_LINEAR;
    case Iff::texgenEyeLinear: return GL_EYE_LINEAR;
    case Iff::texgenSphereMap: return GL_SPHERE_MAP;
    case Iff::texgenNormalMap: return GL_NORMAL_MAP;
    case Iff::texgenReflectionMap: return GL_REFLECTION_MAP;
    default: return 0;
  }
}

}  // namespace

template <class T>
bool Iff::TexGen(ZorvelContext* ctx, GLenum coord, GLenum pname, T value) {
  return MultiTexGen(ctx, GLenum(GL_TEXTURE0 + textures_.active()), coord, pname, value);
}

// Every form ends here, and so does its refusal on a unit without a
// coordinate set.
template <class T>
bool Iff::MultiTexGen(ZorvelContext* ctx, GLenum texunit, GLenum coord, GLenum pname, T value) {
  const unsigned u = texunit - GL_TEXTURE0;
  if (refusedTexgenUnit(ctx, u)) return true;
  const unsigned c = coord - GL_S;
  if (u >= textureUnitCount || c > 3) return false;
  if constexpr (std::is_pointer_v<T>) {
    if (!value) return false;
  }
  if (pname == GL_TEXTURE_GEN_MODE) {
    IffCodes::TexgenMode code;
    if (!texgenCode(truncateToUnsigned(ZFFToFloat(0, value)), code)) return false;
    state_.SetTexgenMode(version_, u, int(c), code);
    return true;
  }
  if (pname == GL_OBJECT_PLANE || pname == GL_EYE_PLANE) {
    if (!ZFFIsVector(value)) return false;
    const float plane[4] = {ZFFToFloat(0, value), ZFFToFloat(1, value), ZFFToFloat(2, value), ZFFToFloat(3, value)};
    state_.SetTexgen(version_, matrices_.modelView().Top(), u, int(c), pname, plane);
    return true;
  }
  return false;
}

template <class T>
bool Iff::GetTexGenv(ZorvelContext* ctx, GLenum coord, GLenum pname, T* out) {
  return GetIndexedTexGenv<T>(ctx, textures_.active(), coord, pname, out);
}

template <class T>
bool Iff::GetMultiTexGenv(ZorvelContext* ctx, GLenum texunit, GLenum coord, GLenum pname, T* out) {
  return GetIndexedTexGenv<T>(ctx, texunit - GL_TEXTURE0, coord, pname, out);
}

template <class T>
bool Iff::GetIndexedTexGenv(ZorvelContext* ctx, GLuint unit, GLenum coord, GLenum pname, T* out) {
  if (refusedTexgenUnit(ctx, unit)) return true;
  const unsigned c = coord - GL_S;
  if (unit >= textureUnitCount || c > 3 || !out) return false;
  if (pname == GL_TEXTURE_GEN_MODE) {
    const GLenum mode = texgenEnum(state_.raw.textures[unit].texgen[c].mode);
    if (!mode) return false;
    out[0] = T(mode);
    return true;
  }
  if (pname == GL_OBJECT_PLANE || pname == GL_EYE_PLANE) {
    float plane[4] = {0, 0, 0, 0};
    state_.GetTexgen(unit, int(c), pname, plane);
    for (int k = 0; k < 4; ++k) out[k] = queryValue<T>(plane[k]);
    return true;
  }
  return false;
}

// ---- Enables ------------------------------------------------------------------------------

namespace {

// The names GL keeps for clip planes run from GL_CLIP_PLANE0 to 0x3FFF. Past
// the eight advertised (GL_MAX_CLIP_PLANES) each is GL_INVALID_ENUM, which
// is left here: a driver without clip planes would drop the call in silence.
bool refusedClipPlane(ZorvelContext* ctx, GLenum cap) {
  if (cap - (GL_CLIP_PLANE0 + 8) >= 0x1000u - 8) return false;
  leaveError(ctx, GL_INVALID_ENUM);
  return true;
}

bool refusedTexgenEnable(ZorvelContext* ctx, GLenum cap, GLuint unit) {
  return IffState::IsTexgenEnable(cap) && refusedTexgenUnit(ctx, unit);
}

// A named unit past the image units the application is told of
// (GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS) is no unit at all: GL refuses a
// texture enable of it with GL_INVALID_VALUE before it judges the
// coordinate sets.
bool refusedUnitEnable(ZorvelContext* ctx, GLenum cap, GLuint unit) {
  if (!IffState::IsTexgenEnable(cap) && !TargetToBitfield(cap)) return false;
  if (unit < advertisedTextureImageUnits(*ctx)) return refusedTexgenEnable(ctx, cap, unit);
  leaveError(ctx, GL_INVALID_VALUE);
  return true;
}

// The texture matrix, its stack's depth and the current coordinates belong
// to a coordinate set: while the active unit has none
// (GL_MAX_TEXTURE_COORDS), GL refuses their queries with
// GL_INVALID_OPERATION and writes nothing. Desktop GL's glGet of a
// generation enable there is GL_INVALID_VALUE, which writes nothing either.
bool refusedCoordinateSetQuery(const Iff& iff, ZorvelContext* ctx, GLenum pname) {
  const bool texgen = IffState::IsTexgenEnable(pname);
  if (!texgen && pname != GL_TEXTURE_MATRIX && pname != GL_TEXTURE_STACK_DEPTH && pname != GL_CURRENT_TEXTURE_COORDS)
    return false;
  if (iff.textures().active() < advertisedTextureCoords(ctx)) return false;
  leaveError(ctx, texgen ? GL_INVALID_VALUE : GL_INVALID_OPERATION);
  return true;
}

}  // namespace

// The application's glEnable and glDisable: a clip plane past the eight
// advertised is refused with GL_INVALID_ENUM (true, as handled); the
// texture enables are the active unit's.
bool Iff::ShadowEnable(ZorvelContext* ctx, GLenum cap) {
  return refusedClipPlane(ctx, cap) || ProgramPointSize(ctx, cap, true) || EnableIndexed(ctx, cap, textures_.active());
}
bool Iff::ShadowDisable(ZorvelContext* ctx, GLenum cap) {
  return refusedClipPlane(ctx, cap) || ProgramPointSize(ctx, cap, false) ||
         DisableIndexed(ctx, cap, textures_.active());
}

// GL_VERTEX_PROGRAM_POINT_SIZE is recorded for its query. An ES 2.0 driver
// has no such switch (a point is always of the size its vertex shader
// writes) and ends the call here; another driver gets it too.
bool Iff::ProgramPointSize(ZorvelContext* ctx, GLenum cap, bool enable) {
  if (cap != GL_VERTEX_PROGRAM_POINT_SIZE) return false;
  programPointSize_ = enable;
  return ctx->isES2();
}

// The indexed forms name the unit of the texture enables; the active unit
// stays as it is. Every spelling of an enable ends here: a unit past the
// image units is refused with GL_INVALID_VALUE, coordinate generation on a
// unit without a coordinate set with GL_INVALID_OPERATION (true, as
// handled).
bool Iff::EnableIndexed(ZorvelContext* ctx, GLenum cap, GLuint index) {
  return refusedUnitEnable(ctx, cap, index) || state_.SetEnable(version_, true, cap, index);
}

// The colour tracked so far stays in the material.
bool Iff::DisableIndexed(ZorvelContext* ctx, GLenum cap, GLuint index) {
  if (refusedUnitEnable(ctx, cap, index)) return true;
  if (cap == GL_COLOR_MATERIAL) WriteTrackedColour();
  return state_.SetEnable(version_, false, cap, index);
}

namespace {

// A texture target or coordinate-generation enable of unit u, answered
// while the unit has a record.
bool unitEnabled(const Iff::State::Store& raw, GLenum cap, unsigned u, GLboolean& out) {
  if (!IffState::IsTexgenEnable(cap) && !TargetToBitfield(cap)) return false;
  if (u >= Iff::textureUnitCount) return false;
  const Iff::State::Texture& t = raw.textures[u];
  const bool on = IffState::IsTexgenEnable(cap) ? t.texgen[cap - GL_TEXTURE_GEN_S].enabled
                                                : (t.enables & TargetToBitfield(cap)) != 0;
  out = on ? GL_TRUE : GL_FALSE;
  return true;
}

}  // namespace


// ---- State queries ------------------------------------------------------------------------

bool Iff::IsEnabled(ZorvelContext* ctx, GLenum cap, GLboolean& out) {
  if (refusedClipPlane(ctx, cap)) {
    out = GL_FALSE;
    return true;
  }
  // The client arrays are generic arrays underneath, which a driver without
  // client arrays cannot answer for by their names.
  if (ClientStateEnabled(ctx, cap, out)) return true;
  if (cap == GL_VERTEX_PROGRAM_POINT_SIZE) {
    out = programPointSize_ ? GL_TRUE : GL_FALSE;
    return true;
  }
  if (const bool* flag = state_.EnableFlag(cap)) {
    out = *flag ? GL_TRUE : GL_FALSE;
    return true;
  }
  if (refusedTexgenEnable(ctx, cap, textures_.active())) {
    out = GL_FALSE;
    return true;
  }
  // Only the texture enables are the active unit's: past the units the
  // application is told of, they are not this emulator's to answer.
  const unsigned u = textures_.active();
  return u < advertisedTextureUnits(ctx) && unitEnabled(state_.raw, cap, u, out);
}

// The texture enables of a named unit and the coordinate array of a named
// client unit; any other capability goes on.
bool Iff::IsEnabledIndexed(ZorvelContext* ctx, GLenum cap, GLuint index, GLboolean& out) {
  if (cap == GL_TEXTURE_COORD_ARRAY) return ClientUnitArrayEnabled(ctx, index, out);
  if (refusedUnitEnable(ctx, cap, index)) {
    out = GL_FALSE;
    return true;
  }
  return index < advertisedTextureUnits(ctx) && unitEnabled(state_.raw, cap, index, out);
}

namespace {

// The values a query of the emulator's own state reads, before they take the
// query's type; doubles hold every stored float and every GL name exactly.
// Colour components and normal coordinates are `normalized`: an integer
// query maps them from [-1, 1] onto its whole range.
struct QueryValues {
  double v[16];
  unsigned count = 0;
  bool normalized = false;
  void one(double value) {
    v[0] = value;
    count = 1;
  }
  void floats(const float* values, unsigned n) {
    for (unsigned i = 0; i < n; ++i) v[i] = values[i];
    count = n;
  }
  void colour(const Float4& value, unsigned n) {
    float c[4];
    Copy(c, value);
    floats(c, n);
    normalized = true;
  }
  template <class T>
  void write(T* out) const {
    for (unsigned i = 0; i < count; ++i) out[i] = queryValueAs<T>(v[i], normalized);
  }
};

GLenum fogModeEnum(Iff::FogMode mode) {
  switch (mode) {
    case Iff::fogLinear: return GL_LINEAR;
    case Iff::fogExp: return GL_EXP;
    case Iff::fogExp2: return GL_EXP2;
    default: return 0;
  }
}

// GL_NEVER to GL_ALWAYS are consecutive, in the order of the codes.
GLenum compareEnum(Iff::CompareFunc func) { return GLenum(GL_NEVER + (func - Iff::compareNever)); }

GLenum materialEnum(Iff::ColorMaterialTarget target) {
  switch (target) {
    case Iff::materialEmission: return GL_EMISSION;
    case Iff::materialAmbient: return GL_AMBIENT;
    case Iff::materialDiffuse: return GL_DIFFUSE;
    case Iff::materialSpecular: return GL_SPECULAR;
    default: return GL_AMBIENT_AND_DIFFUSE;
  }
}

// The faces glColorMaterial named last, from the targets it left on each.
GLenum colorMaterialFace(const Iff::State::Store& raw) {
  if (raw.colorMaterialBack == Iff::materialNone) return GL_FRONT;
  if (raw.colorMaterialFront == Iff::materialNone) return GL_BACK;
  return GL_FRONT_AND_BACK;
}

Iff::ColorMaterialTarget colorMaterialTarget(const Iff::State::Store& raw) {
  return raw.colorMaterialFront != Iff::materialNone ? raw.colorMaterialFront : raw.colorMaterialBack;
}

// A current attribute, where the layout gives it a generic attribute.
bool currentValue(const Iff& iff, int index, unsigned n, bool normalized, QueryValues& out) {
  if (index < 0 || unsigned(index) >= iff.clientArrays().attributeCount()) return false;
  if (normalized) {
    out.colour(iff.immediate().currentAttributes()[index], n);
  } else {
    float c[4];
    Copy(c, iff.immediate().currentAttributes()[index]);
    out.floats(c, n);
  }
  return true;
}

// The state of texture unit u that the emulator keeps: its matrix stack
// (while the unit has one) and its current coordinates.
bool unitValues(const Iff& iff, GLenum pname, unsigned u, QueryValues& out) {
  const bool unitHasStack = u < Iff::textureUnitCount;
  switch (pname) {
    case GL_TEXTURE_STACK_DEPTH:
      if (!unitHasStack) return false;
      out.one(iff.matrices().texture(u).size());
      return true;
    case GL_TEXTURE_MATRIX:
      if (!unitHasStack) return false;
      out.floats(iff.matrices().texture(u).Top().Ptr(), 16);
      return true;
    case GL_CURRENT_TEXTURE_COORDS: return currentValue(iff, iff.AttrIndex(ffTexCoord, int(u)), 4, false, out);
    default: return false;
  }
}

bool currentValues(Iff& iff, GLenum pname, QueryValues& out) {
  switch (pname) {
    case GL_CURRENT_COLOR: return currentValue(iff, iff.AttrIndex(ffColor, ClientArrays::noUnit), 4, true, out);
    case GL_CURRENT_SECONDARY_COLOR: return currentValue(iff, iff.AttrIndex(ffSecondaryColor, ClientArrays::noUnit), 4, true, out);
    case GL_CURRENT_NORMAL: return currentValue(iff, iff.AttrIndex(ffNormal, ClientArrays::noUnit), 3, true, out);
    case GL_CURRENT_FOG_COORD: return currentValue(iff, iff.AttrIndex(ffFogCoord, ClientArrays::noUnit), 1, false, out);
    case GL_EDGE_FLAG: out.one(iff.edgeFlag() ? 1 : 0); return true;
    case GL_CLIENT_ACTIVE_TEXTURE: out.one(GL_TEXTURE0 + iff.clientArrays().clientActiveTexture()); return true;
    default: return false;
  }
}

bool lightingValues(Iff& iff, GLenum pname, QueryValues& out) {
  const Iff::State& s = iff.state();
  switch (pname) {
    case GL_SHADE_MODEL: out.one(s.raw.flatShading ? GL_FLAT : GL_SMOOTH); return true;
    case GL_LIGHT_MODEL_AMBIENT: out.colour(s.uniform.lightModelAmbient, 4); return true;
    case GL_LIGHT_MODEL_LOCAL_VIEWER: out.one(s.raw.localViewer ? 1 : 0); return true;
    case GL_LIGHT_MODEL_TWO_SIDE: out.one(s.raw.twoSided ? 1 : 0); return true;
    case GL_LIGHT_MODEL_COLOR_CONTROL:
      out.one(s.raw.separateSpecular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
      return true;
    case GL_COLOR_MATERIAL_FACE: out.one(colorMaterialFace(s.raw)); return true;
    case GL_COLOR_MATERIAL_PARAMETER: out.one(materialEnum(colorMaterialTarget(s.raw))); return true;
    case GL_ALPHA_TEST_FUNC: out.one(compareEnum(s.raw.alphaTest.func)); return true;
    case GL_ALPHA_TEST_REF:
      out.one(s.uniform.alphaTest.given);
      out.normalized = true;
      return true;
    case GL_FOG_COORD_SRC: out.one(s.raw.fog.depthSource ? GL_FRAGMENT_DEPTH : GL_FOG_COORD); return true;
    default: return false;
  }
}

bool stateValues(Iff& iff, ZorvelContext* ctx, GLenum pname, QueryValues& out) {
  const Iff::State& s = iff.state();
  switch (pname) {
    case GL_FOG_DENSITY: out.one(s.uniform.fog.params.x); return true;
    case GL_FOG_START: out.one(s.uniform.fog.params.y); return true;
    case GL_FOG_END: out.one(s.uniform.fog.params.z); return true;
    case GL_FOG_MODE: out.one(fogModeEnum(s.raw.fog.mode)); return true;
    case GL_FOG_COLOR: out.colour(s.uniform.fog.color, 4); return true;
    case GL_MATRIX_MODE: out.one(iff.matrices().mode()); return true;
    case GL_MODELVIEW_STACK_DEPTH: out.one(iff.matrices().modelView().size()); return true;
    case GL_PROJECTION_STACK_DEPTH: out.one(iff.matrices().projection().size()); return true;
    case GL_MODELVIEW_MATRIX: out.floats(iff.matrices().modelView().Top().Ptr(), 16); return true;
    case GL_PROJECTION_MATRIX: out.floats(iff.matrices().projection().Top().Ptr(), 16); return true;
    case GL_MAX_LIGHTS:
    case GL_MAX_CLIP_PLANES: out.one(8); return true;
    case GL_MAX_MODELVIEW_STACK_DEPTH:
    case GL_MAX_PROJECTION_STACK_DEPTH:
    case GL_MAX_TEXTURE_STACK_DEPTH: out.one(MatrixStack::maxDepth); return true;
    case GL_MAX_TEXTURE_UNITS: out.one(advertisedTextureUnits(ctx)); return true;
    case GL_MAX_VERTEX_ATTRIBS: out.one(advertisedVertexAttribs(ctx)); return true;
    case GL_MAX_TEXTURE_COORDS: out.one(advertisedTextureCoords(ctx)); return true;
    case GL_CURRENT_PROGRAM: out.one(iff.applicationPrograms().applicationProgram()); return true;
    case GL_CURRENT_RASTER_POSITION: {
      float position[4];
      Copy(position, iff.raster().position);
      out.floats(position, 4);
      return true;
    }
    case GL_CURRENT_RASTER_COLOR: out.colour(iff.raster().colour, 4); return true;
    case GL_CURRENT_RASTER_POSITION_VALID: out.one(iff.raster().valid ? 1 : 0); return true;
    // Where the driver has no point size, the size the programs write.
    case GL_POINT_SIZE:
      if (!ctx->isES2()) return false;
      out.one(s.uniform.point.size);
      return true;
    default:
      // The texture unit's state is the active unit's, as GL selects it.
      return unitValues(iff, pname, iff.textures().active(), out) || currentValues(iff, pname, out) ||
             lightingValues(iff, pname, out);
  }
}

}  // namespace

template <class T>
bool Iff::Get(ZorvelContext* ctx, GLenum pname, T* out) {
  if (!out) return false;
  if (VaGet<T>(ctx, pname, out)) return true;
  // Nothing written, as GL writes nothing.
  if (refusedClipPlane(ctx, pname) || refusedCoordinateSetQuery(*this, ctx, pname)) return true;
  GLboolean enabled = GL_FALSE;
  if (IsEnabled(ctx, pname, enabled)) {
    out[0] = T(enabled);
    return true;
  }
  QueryValues values;
  if (!stateValues(*this, ctx, pname, values)) return false;
  values.write(out);
  return true;
}

// Each value of a query of several is its own boolean.
bool Iff::zglGetBooleanv(ZorvelContext* ctx, GLenum pname, GLboolean* out) {
  if (!out) return false;
  int value = 0;
  if (VaGet<int>(ctx, pname, &value)) {
    out[0] = value != 0 ? GL_TRUE : GL_FALSE;
    return true;
  }
  if (refusedClipPlane(ctx, pname) || refusedCoordinateSetQuery(*this, ctx, pname)) return true;
  if (IsEnabled(ctx, pname, out[0])) return true;
  QueryValues values;
  if (!stateValues(*this, ctx, pname, values)) return false;
  values.write(out);
  return true;
}

// The direct-state-access getters of one texture unit's state: its enables,
// its matrix stack and current coordinates, and the coordinate array of the
// client unit of that index. Any other name goes on.
template <class T>
bool Iff::GetIndexedv(ZorvelContext* ctx, GLenum pname, GLuint index, T* out) {
  if (!out) return false;
  if constexpr (std::is_same_v<T, GLboolean>) {
    int value = 0;
    if (VaGet<int>(ctx, pname, &value, index)) {
      out[0] = value != 0 ? GL_TRUE : GL_FALSE;
      return true;
    }
  } else if (VaGet<T>(ctx, pname, out, index)) {
    return true;
  }
  GLboolean enabled = GL_FALSE;
  if (IsEnabledIndexed(ctx, pname, index, enabled)) {
    out[0] = T(enabled);
    return true;
  }
  QueryValues values;
  if (!unitValues(*this, pname, index, values)) return false;
  values.write(out);
  return true;
}

// The edge flag is kept for its query only: the driver draws no edges.
void Iff::EdgeFlag(GLboolean flag) { immediate_.SetEdgeFlag(flag != GL_FALSE); }

void Iff::EdgeFlagv(const GLboolean* flag) {
  if (flag) EdgeFlag(flag[0]);
}

// ---- The forms the emulation layer calls ---------------------------------------------------

template void Iff::Light<float>(GLenum, GLenum, float);
template void Iff::Light<const float*>(GLenum, GLenum, const float*);
template void Iff::Light<int>(GLenum, GLenum, int);
template void Iff::Light<const int*>(GLenum, GLenum, const int*);
template bool Iff::GetLight<float>(GLenum, GLenum, float*);
template bool Iff::GetLight<int>(GLenum, GLenum, int*);
template void Iff::LightModel<float>(GLenum, float);
template void Iff::LightModel<const float*>(GLenum, const float*);
template void Iff::LightModel<int>(GLenum, int);
template void Iff::LightModel<const int*>(GLenum, const int*);
template void Iff::Material<float>(ZorvelContext*, GLenum, GLenum, float);
template void Iff::Material<const float*>(ZorvelContext*, GLenum, GLenum, const float*);
template void Iff::Material<int>(ZorvelContext*, GLenum, GLenum, int);
template void Iff::Material<const int*>(ZorvelContext*, GLenum, GLenum, const int*);
template void Iff::GetMaterial<float>(GLenum, GLenum, float*);
template void Iff::GetMaterial<int>(GLenum, GLenum, int*);
template bool Iff::PointParameter<float>(ZorvelContext*, GLenum, float);
template bool Iff::PointParameter<const float*>(ZorvelContext*, GLenum, const float*);
template bool Iff::PointParameter<int>(ZorvelContext*, GLenum, int);
template bool Iff::PointParameter<const int*>(ZorvelContext*, GLenum, const int*);
template void Iff::Fog<float>(GLenum, float);
template void Iff::Fog<const float*>(GLenum, const float*);
template void Iff::Fog<int>(GLenum, int);
template void Iff::Fog<const int*>(GLenum, const int*);
template bool Iff::TexGen<double>(ZorvelContext*, GLenum, GLenum, double);
template bool Iff::TexGen<const double*>(ZorvelContext*, GLenum, GLenum, const double*);
template bool Iff::TexGen<float>(ZorvelContext*, GLenum, GLenum, float);
template bool Iff::TexGen<const float*>(ZorvelContext*, GLenum, GLenum, const float*);
template bool Iff::TexGen<int>(ZorvelContext*, GLenum, GLenum, int);
template bool Iff::TexGen<const int*>(ZorvelContext*, GLenum, GLenum, const int*);
template bool Iff::MultiTexGen<double>(ZorvelContext*, GLenum, GLenum, GLenum, double);
template bool Iff::MultiTexGen<const double*>(ZorvelContext*, GLenum, GLenum, GLenum, const double*);
template bool Iff::MultiTexGen<float>(ZorvelContext*, GLenum, GLenum, GLenum, float);
template bool Iff::MultiTexGen<const float*>(ZorvelContext*, GLenum, GLenum, GLenum, const float*);
template bool Iff::MultiTexGen<int>(ZorvelContext*, GLenum, GLenum, GLenum, int);
template bool Iff::MultiTexGen<const int*>(ZorvelContext*, GLenum, GLenum, GLenum, const int*);
template bool Iff::GetTexGenv<double>(ZorvelContext*, GLenum, GLenum, double*);
template bool Iff::GetTexGenv<float>(ZorvelContext*, GLenum, GLenum, float*);
template bool Iff::GetTexGenv<int>(ZorvelContext*, GLenum, GLenum, int*);
template bool Iff::GetMultiTexGenv<double>(ZorvelContext*, GLenum, GLenum, GLenum, double*);
template bool Iff::GetMultiTexGenv<float>(ZorvelContext*, GLenum, GLenum, GLenum, float*);
template bool Iff::GetMultiTexGenv<int>(ZorvelContext*, GLenum, GLenum, GLenum, int*);
template bool Iff::Get<double>(ZorvelContext*, GLenum, double*);
template bool Iff::Get<float>(ZorvelContext*, GLenum, float*);
template bool Iff::Get<int>(ZorvelContext*, GLenum, int*);
template bool Iff::GetIndexedv<GLboolean>(ZorvelContext*, GLenum, GLuint, GLboolean*);
template bool Iff::GetIndexedv<double>(ZorvelContext*, GLenum, GLuint, double*);
template bool Iff::GetIndexedv<float>(ZorvelContext*, GLenum, GLuint, float*);
template bool Iff::GetIndexedv<int>(ZorvelContext*, GLenum, GLuint, int*);

}  // namespace Emu
}  // namespace Zorvel
