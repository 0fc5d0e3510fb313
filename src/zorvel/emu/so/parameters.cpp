// The sampler-object emulator's parameter side: the setters that record
// sampling parameters of samplers and of the texture bound on the active
// unit, the getters that answer from those records, and the binding queries.
#include <cmath>
#include <string>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/so/so.h"
#include "info/emu_info.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

namespace {

// Where a handled pname lives in a parameter set.
struct Field {
  // After fieldOf succeeds, exactly one of the three members is set. store, copyField and load
  // test color first, then enumeration, and otherwise use number without a test, so an empty Field
  // must never reach them: it would go through a null member pointer.
  GLenum So::SamplingState::*enumeration = nullptr;
  GLfloat So::SamplingState::*number = nullptr;
  // The border colour has a flag and no member pointer, because it is an array of four values that
  // the helpers copy in a loop.
  bool color = false;
};

// Sets one member of f and clears none, so the caller must pass a fresh Field: a color flag left
// from an earlier lookup would win over the new member. On false, f is untouched. The base and
// maximum level are not found here; recordParameter takes them before it asks.
bool fieldOf(GLenum pname, Field& f) {
  typedef So::SamplingState S;
  switch (pname) {
    case GL_TEXTURE_BORDER_COLOR: f.color = true; return true;
    case GL_TEXTURE_MAG_FILTER: f.enumeration = &S::magFilter; return true;
    case GL_TEXTURE_MIN_FILTER: f.enumeration = &S::minFilter; return true;
    case GL_TEXTURE_WRAP_S: f.enumeration = &S::wrapS; return true;
    case GL_TEXTURE_WRAP_T: f.enumeration = &S::wrapT; return true;
    case GL_TEXTURE_WRAP_R: f.enumeration = &S::wrapR; return true;
    case GL_TEXTURE_MIN_LOD: f.number = &S::minLod; return true;
    case GL_TEXTURE_MAX_LOD: f.number = &S::maxLod; return true;
    case GL_TEXTURE_MAX_ANISOTROPY_EXT: f.number = &S::maxAnisotropy; return true;
    case GL_TEXTURE_LOD_BIAS: f.number = &S::lodBias; return true;
    case GL_TEXTURE_COMPARE_MODE: f.enumeration = &S::compareMode; return true;
    case GL_TEXTURE_COMPARE_FUNC: f.enumeration = &S::compareFunc; return true;
    case GL_TEXTURE_SRGB_DECODE_EXT: f.enumeration = &S::srgbDecode; return true;
    default: return false;
  }
}

// ---- conversions by value, never normalised; float to integer truncates
// toward zero, with NaN and out-of-range values clamped ----

// A value given to a setter, as an enum field stores it.
GLenum enumFrom(GLfloat v, bool unsignedForm) {
  // Enum values are small enough for a float to hold exactly: GL_REPEAT, 10497, comes back as
  // 10497. The two forms part only outside the range they share: 3000000000.0 stays as it is in
  // the unsigned form, while the signed one clamps it to 2147483647.
  return unsignedForm ? truncatedUnsigned(v) : GLenum(truncatedInt(v));
}
// Keeps the bits of a negative value: -1 is stored as 0xFFFFFFFF and reads back as -1 through a
// GLint getter.
GLenum enumFrom(GLint v, bool) { return GLenum(v); }
GLenum enumFrom(GLuint v, bool) { return v; }

GLfloat numberFrom(GLfloat v) { return v; }
// A float holds integers exactly only up to 2^24, so 16777217 is stored as 16777216.
GLfloat numberFrom(GLint v) { return GLfloat(v); }
GLfloat numberFrom(GLuint v) { return GLfloat(v); }

// A base or maximum level, as GL reads it: a float clamped to the integers,
// rounded to the nearest (halves away from zero) where the scalar forms
// give it, truncated where the vector forms do (Accepted's rule). NaN never
// reaches a record: GL refuses it.
GLint levelFrom(GLfloat v, bool scalar) {
  // As a float the literal is 2^31, the first value a GLint cannot hold. Written as a negated
  // comparison, the test catches NaN too, so neither conversion below ever sees it.
  if (!(v < 2147483647.0f)) return 2147483647;
  if (v < -2147483647.0f) return -2147483647;
  // 2.5 becomes 3 in the scalar form and 2 in the vector form.
  return scalar ? GLint(std::lround(v)) : GLint(v);
}
GLint levelFrom(GLint v, bool) { return v; }
// Values past the largest GLint are clamped, as a plain conversion would turn them negative and
// make the level invalid.
GLint levelFrom(GLuint v, bool) { return v > 2147483647u ? 2147483647 : GLint(v); }

// A stored value, as a getter writes it.
template <class T>
T fromEnum(GLenum v) {
  return T(v);
}
template <>
GLfloat fromEnum<GLfloat>(GLenum v) {
  return GLfloat(v);
}
// Declared without a body: a getter type with no specialisation below fails at link time and
// cannot pick up an unclamped conversion by accident.
template <class T>
T fromNumber(GLfloat v);
template <>
GLfloat fromNumber<GLfloat>(GLfloat v) {
  return v;
}
template <>
GLint fromNumber<GLint>(GLfloat v) {
  // Fractions are lost on the way out only; the record keeps the float. A LOD bias of -1.5 reads
  // as -1.
  return truncatedInt(v);
}
template <>
GLuint fromNumber<GLuint>(GLfloat v) {
  // No negative number fits, so a minimum LOD of -1000 reads as 0 here and as -1000 through the
  // GLint form.
  return truncatedUnsigned(v);
}

// Stores params[0] into the field, or all four values of the border colour
// when params holds four; a single value leaves the colour as it is.
template <class T>
void store(So::SamplingState& r, const Field& f, const T* params, unsigned given, bool unsignedEnum) {
  if (f.color) {
    // Reading params[1] to params[3] would run past the single value the scalar setters point at.
    if (given < 4) return;
    for (unsigned k = 0; k < 4; ++k) r.borderColor[k] = numberFrom(params[k]);
  } else if (f.enumeration) {
    r.*f.enumeration = enumFrom(params[0], unsignedEnum);
  } else {
    r.*f.number = numberFrom(params[0]);
  }
}

// Copies the field of `from` into `to`.
void copyField(So::SamplingState& to, const So::SamplingState& from, const Field& f) {
  // Only the named field is copied, so other differences between the two sets stay as they are.
  if (f.color) {
    for (unsigned k = 0; k < 4; ++k) to.borderColor[k] = from.borderColor[k];
  } else if (f.enumeration) {
    to.*f.enumeration = from.*f.enumeration;
  } else {
    to.*f.number = from.*f.number;
  }
}

// The reverse of store. For the border colour it writes four values, so params must have room for
// them; every other field writes one.
template <class T>
void load(const So::SamplingState& r, const Field& f, T* params) {
  if (f.color) {
    for (unsigned k = 0; k < 4; ++k) params[k] = fromNumber<T>(r.borderColor[k]);
  } else if (f.enumeration) {
    params[0] = fromEnum<T>(r.*f.enumeration);
  } else {
    params[0] = fromNumber<T>(r.*f.number);
  }
}

// ZORVEL_HERE supplies the first two arguments, so the warning names the line of the caller and
// not this one.
void unhandled(const char* file, int line, const char* what, GLenum pname) {
  if (Logging::enableWarning) warn(file, line, std::string(what) + Token::GLenumToString(pname));
}

}  // namespace

// True when pname depends on an extension that is not available here. Setters and getters then
// return true at once: the call ends in the emulator with nothing recorded and, for a getter,
// nothing written to params.
bool So::unsupported(GLenum pname) const {
  const char* missing = nullptr;
  if (pname == GL_TEXTURE_MAX_ANISOTROPY_EXT && !anisotropyAvailable)
    missing = " (GL_EXT_texture_filter_anisotropic extension not available), skipping.";
  if (pname == GL_TEXTURE_SRGB_DECODE_EXT && !srgbDecodeAvailable) missing = " (sRGB extension not available), skipping.";
  if (!missing) return false;
  // The warning is optional, but the result does not depend on it.
  if (Logging::enableWarning)
    warn(ZORVEL_HERE, std::string("Unsupported sampler parameter ") + Token::GLenumToString(pname) + missing);
  return true;
}

// The record bound to target on the active unit, or null when the target has no index, the unit
// lies past those tracked, or nothing is bound. The pointer is borrowed from the binding, so
// callers hold textures->lock for as long as they use it.
So::TextureState* So::activeTexture(GLenum target) {
  const GLuint i = TT_Enum2Index(target);
  if (i >= kTargets || activeTextureUnit >= kUnits) return nullptr;
  return textureUnits[activeTextureUnit].boundTextures[i].get();
}

template <class T>
bool So::TexParameter(ZorvelContext& ctx, GLenum target, GLenum pname, T param) {
  // One value cannot be a border colour, so nothing is recorded and the call goes on.
  if (pname == GL_TEXTURE_BORDER_COLOR) return false;
  // param is this function's own copy, so its address stands for an array of exactly one element.
  return setTexParameter<T>(ctx, target, pname, &param, 1);
}

// Looks a name up without creating a record, unlike recordOf. Name 0 gives null, since it stands
// for no single texture.
So::TextureState* So::namedTexture(GLuint texture) {
  const auto found = texture ? textures->states.find(texture) : textures->states.end();
  return found == textures->states.end() ? nullptr : found->second.get();
}

So::TextureState* So::unitTexture(GLenum texunit, GLenum target) {
  // An enum below GL_TEXTURE0 wraps round to a huge unsigned value, so the one comparison with
  // kUnits rejects units on both sides of the range.
  const GLuint unit = texunit - GL_TEXTURE0;
  const GLuint i = TT_Enum2Index(target);
  if (unit >= kUnits || i >= kTargets) return nullptr;
  return textureUnits[unit].boundTextures[i].get();
}

template <class T>
bool So::TexParameterv(ZorvelContext& ctx, GLenum target, GLenum pname, const T* params) {
  return setTexParameter<T>(ctx, target, pname, params, 4);
}

// Both glTexParameter forms meet here, with given telling them apart: 1 for a scalar, 4 for a
// vector. The 4 is only an upper bound on what may be read, as fields other than the border colour
// use params[0] alone.
template <class T>
bool So::setTexParameter(ZorvelContext& ctx, GLenum target, GLenum pname, const T* params, unsigned given) {
  // Taken before the binding is looked up and held until the record is written, so the texture and
  // its version cannot change in between.
  const std::lock_guard<std::mutex> held(textures->lock);
  if (Logging::enableInternal)
    Logging::Output(Logging::internal, ZORVEL_HERE, "internal", " | ", "Zorvel::So::TexParameterv",
                    boost::print::print_string(static_cast<const void*>(&ctx), " target=",
                                               Token::GLenumToString(target), " pname=",
                                               Token::GLenumToString(pname)));
  return recordParameter(activeTexture(target), pname, params, given);
}

// A name with no record gets one, as GL makes the texture; texture 0 names
// the group's. A target GL binds nothing to records nothing: the call
// goes on, and the driver refuses it.
template <class T>
bool So::TextureParameter(ZorvelContext&, GLuint texture, GLenum target, GLenum pname, T param) {
  const std::lock_guard<std::mutex> held(textures->lock);
  // Tested before recordOf, so a refused call does not create a record for the name.
  if (pname == GL_TEXTURE_BORDER_COLOR) return false;
  return recordParameter(recordOf(texture, target).get(), pname, &param, 1);
}

// Works as the scalar form does, but with given at 4 the border colour is accepted and levels are
// truncated.
template <class T>
bool So::TextureParameterv(ZorvelContext&, GLuint texture, GLenum target, GLenum pname, const T* params) {
  const std::lock_guard<std::mutex> held(textures->lock);
  return recordParameter(recordOf(texture, target).get(), pname, params, 4);
}

template <class T>
bool So::MultiTexParameter(ZorvelContext&, GLenum texunit, GLenum target, GLenum pname, T param) {
  const std::lock_guard<std::mutex> held(textures->lock);
  if (pname == GL_TEXTURE_BORDER_COLOR) return false;
  // A bad unit or target makes unitTexture return null, which recordParameter turns into false.
  return recordParameter(unitTexture(texunit, target), pname, &param, 1);
}

template <class T>
bool So::MultiTexParameterv(ZorvelContext&, GLenum texunit, GLenum target, GLenum pname, const T* params) {
  const std::lock_guard<std::mutex> held(textures->lock);
  return recordParameter(unitTexture(texunit, target), pname, params, 4);
}

// Common end of all the texture setters; the caller holds textures->lock. True means the value was
// kept here and the driver is not to see the call now; false sends the call on, either because the
// emulator does not deal with it or because the driver can take it directly.
template <class T>
bool So::recordParameter(TextureState* t, GLenum pname, const T* params, unsigned given) {
  if (!t) return false;
  // The level range is no sampling parameter: noted for completeness, and
  // the call goes on.
  if ((pname == GL_TEXTURE_BASE_LEVEL || pname == GL_TEXTURE_MAX_LEVEL) && params) {
    (pname == GL_TEXTURE_BASE_LEVEL ? t->levels.baseLevel : t->levels.maxLevel) = levelFrom(params[0], given == 1);
    // The version stays as it was, because the level range is not among the parameters compared
    // with the driver's.
    return false;
  }
  // Returns true so that the driver never receives a parameter whose extension it lacks.
  if (unsupported(pname)) return true;
  Field f;
  if (!fieldOf(pname, f) || !params) return false;
  SamplingState& r = t->state;
  // Only the sRGB decode value is converted as unsigned; it matters for float input alone, as the
  // integer overloads ignore the flag.
  store(r, f, params, given, pname == GL_TEXTURE_SRGB_DECODE_EXT);
  // While the driver holds the texture's own parameters and nothing is
  // pending, the call goes on to the driver and counts as applied, and the
  // record of what the driver holds follows it.
  const bool direct = t->appliedSampler == 0 && t->appliedVersion == r.version;
  // Must follow the test for direct, which compares against the old version. With both versions at
  // 7, the update gives say 8, appliedVersion follows to 8 and the result is false. With
  // appliedVersion at 5 it stays at 5, so the record is still seen to be ahead of the driver, and
  // the result is true.
  r.version = textures->version.Update();
  if (direct) {
    t->appliedVersion = r.version;
    // Reached only when the call goes on, so driverState changes together with the driver. A
    // held-back value leaves it alone.
    copyField(t->driverState, r, f);
  }
  return !direct;
}

template <class T>
bool So::GetTexParameterv(ZorvelContext&, GLenum target, GLenum pname, T* params) {
  const std::lock_guard<std::mutex> held(textures->lock);
  return answerParameter(activeTexture(target), pname, params);
}

// A target the texture does not have was refused before (Accepted's
// namedTextureTarget); a texture without one yet takes it, as GL makes the
// texture, and of texture 0 it says which.
template <class T>
bool So::GetTextureParameterv(ZorvelContext&, GLuint texture, GLenum target, GLenum pname, T* params) {
  const std::lock_guard<std::mutex> held(textures->lock);
  return answerParameter(recordOf(texture, target).get(), pname, params);
}

template <class T>
bool So::GetMultiTexParameterv(ZorvelContext&, GLenum texunit, GLenum target, GLenum pname, T* params) {
  const std::lock_guard<std::mutex> held(textures->lock);
  return answerParameter(unitTexture(texunit, target), pname, params);
}

// Uses namedTexture, so asking about an unknown name creates no record and answers 0. The query
// counts as answered even when params is null.
bool So::GetTextureTarget(GLuint texture, GLenum pname, GLint* params) {
  if (pname != GL_TEXTURE_TARGET) return false;
  const std::lock_guard<std::mutex> held(textures->lock);
  const TextureState* t = namedTexture(texture);
  if (params) params[0] = t ? GLint(t->target) : 0;
  return true;
}

// Common end of the texture getters, called with textures->lock held. It reads the recorded state,
// which may be ahead of what the driver holds, so an application reads back what it last set even
// while that is still pending.
template <class T>
bool So::answerParameter(TextureState* t, GLenum pname, T* params) {
  // A named texture another context deleted, which a unit here still has
  // bound, is the driver's to answer; texture 0 always has its record.
  if (!t || (t->name && !textures->states.count(t->name))) return false;
  if (unsupported(pname)) return true;
  // A null params is left to the driver, as is a pname that fieldOf does not know.
  if (!params) return false;
  Field f;
  if (fieldOf(pname, f)) {
    load(t->state, f, params);
    return true;
  }
  return false;
}

template <class T>
bool So::SamplerParameter(ZorvelContext&, GLuint sampler, GLenum pname, T param) {
  // As with textures, a border colour needs the vector form.
  if (pname == GL_TEXTURE_BORDER_COLOR) return false;
  return setSamplerParameter<T>(sampler, pname, &param, 1);
}

template <class T>
bool So::SamplerParameterv(ZorvelContext&, GLuint sampler, GLenum pname, const T* params) {
  return setSamplerParameter<T>(sampler, pname, params, 4);
}

// Unlike a texture, a sampler has no direct path to the driver: once a value is recorded the
// result is true and the call stops here.
template <class T>
bool So::setSamplerParameter(GLuint sampler, GLenum pname, const T* params, unsigned given) {
  const std::lock_guard<std::mutex> held(textures->lock);
  // Name 0 is no sampler object, so it is treated like a name that was never recorded, and the
  // call goes on.
  const auto found = sampler ? samplerStates.find(sampler) : samplerStates.end();
  if (found == samplerStates.end()) return false;
  if (unsupported(pname)) return true;
  Field f;
  if (!fieldOf(pname, f)) {
    unhandled(ZORVEL_HERE, "Unhandled texture parameter enum: pname = ", pname);
    return false;
  }
  if (!params) return false;
  SamplingState& r = *found->second;
  // Float input for any enum field is converted as unsigned here, whereas the texture setters do
  // so for sRGB decode only.
  store(r, f, params, given, true);
  // Samplers and textures draw their versions from the same counter, so a change to either is
  // stamped from one sequence.
  r.version = textures->version.Update();
  return true;
}

// Answers from the sampler's record. Returns false, with params untouched, for an unknown sampler,
// an unknown pname or a null params.
template <class T>
bool So::GetSamplerParameterv(ZorvelContext&, GLuint sampler, GLenum pname, T* params) {
  const auto found = sampler ? samplerStates.find(sampler) : samplerStates.end();
  if (found == samplerStates.end()) return false;
  if (unsupported(pname)) return true;
  Field f;
  if (!fieldOf(pname, f)) {
    unhandled(ZORVEL_HERE, "Unhandled sampler parameter enum: pname = ", pname);
    return false;
  }
  if (!params) return false;
  load(*found->second, f, params);
  return true;
}

namespace {

// The target whose binding a query asks for, or 0.
GLenum targetOfBinding(GLenum pname) {
  // 0 can stand for "not a binding query" because no GL texture target has that value; Get relies
  // on this when it tests the result as a condition.
  switch (pname) {
    case GL_TEXTURE_BINDING_1D: return GL_TEXTURE_1D;
    case GL_TEXTURE_BINDING_2D: return GL_TEXTURE_2D;
    case GL_TEXTURE_BINDING_3D: return GL_TEXTURE_3D;
    case GL_TEXTURE_BINDING_1D_ARRAY: return GL_TEXTURE_1D_ARRAY;
    case GL_TEXTURE_BINDING_2D_ARRAY: return GL_TEXTURE_2D_ARRAY;
    case GL_TEXTURE_BINDING_RECTANGLE: return GL_TEXTURE_RECTANGLE;
    case GL_TEXTURE_BINDING_CUBE_MAP: return GL_TEXTURE_CUBE_MAP;
    case GL_TEXTURE_BINDING_CUBE_MAP_ARRAY: return GL_TEXTURE_CUBE_MAP_ARRAY;
    case GL_TEXTURE_BINDING_2D_MULTISAMPLE: return GL_TEXTURE_2D_MULTISAMPLE;
    case GL_TEXTURE_BINDING_2D_MULTISAMPLE_ARRAY: return GL_TEXTURE_2D_MULTISAMPLE_ARRAY;
    default: return 0;
  }
}

}  // namespace

// Each branch leaves its result in one GLuint, converted to T at the end. A pname that matches no
// branch returns false, and the driver answers.
template <class T>
bool So::Get(ZorvelContext& ctx, GLenum pname, T* params) {
  GLuint answer = 0;
  if (pname == GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS) {
    answer = advertisedTextureImageUnits(ctx);
  } else if (pname == GL_ACTIVE_TEXTURE) {
    // Unit 3 answers GL_TEXTURE3. No range test is needed, since no array is indexed.
    answer = GL_TEXTURE0 + activeTextureUnit;
  } else if (pname == GL_SAMPLER_BINDING) {
    // The active unit may lie past the tracked ones; its bindings are then unknown here, so the
    // driver is left to answer.
    if (activeTextureUnit >= kUnits) return false;
    const SamplingState* s = textureUnits[activeTextureUnit].sampler;
    answer = s ? s->name : 0;
  } else if (pname == GL_INCOMPLETE_TEXTURE_UNITS_ZORVEL) {
    // IncompleteUnits takes textures->lock itself and std::mutex is not recursive, so Get must not
    // be called with that lock held. Bits 0 to 15 are the 2D textures and 16 to 31 the cube maps:
    // an incomplete cube map on unit 2 alone gives 1 << 18, or 262144.
    answer = IncompleteUnits();
  } else if (const GLenum target = targetOfBinding(pname)) {
    if (activeTextureUnit >= kUnits) return false;
    const TextureState* t = textureUnits[activeTextureUnit].boundTextures[TT_Enum2Index(target)].get();
    // Both the default texture, whose name is 0, and an empty binding answer 0.
    answer = t ? t->name : 0;
  } else {
    return false;
  }
  // With a null params nothing is written, yet the query still counts as answered.
  if (params) params[0] = T(answer);
  return true;
}

// The templates are defined in this file only, so other files can link just to the instantiations
// listed here. A new value type in the operations table needs its line below as well as any
// conversion overloads it uses.
template bool So::TexParameter<GLfloat>(ZorvelContext&, GLenum, GLenum, GLfloat);
template bool So::TexParameter<GLint>(ZorvelContext&, GLenum, GLenum, GLint);
template bool So::TexParameterv<GLfloat>(ZorvelContext&, GLenum, GLenum, const GLfloat*);
template bool So::TexParameterv<GLint>(ZorvelContext&, GLenum, GLenum, const GLint*);
template bool So::TexParameterv<GLuint>(ZorvelContext&, GLenum, GLenum, const GLuint*);
template bool So::TextureParameter<GLfloat>(ZorvelContext&, GLuint, GLenum, GLenum, GLfloat);
template bool So::TextureParameter<GLint>(ZorvelContext&, GLuint, GLenum, GLenum, GLint);
template bool So::TextureParameterv<GLfloat>(ZorvelContext&, GLuint, GLenum, GLenum, const GLfloat*);
template bool So::TextureParameterv<GLint>(ZorvelContext&, GLuint, GLenum, GLenum, const GLint*);
template bool So::TextureParameterv<GLuint>(ZorvelContext&, GLuint, GLenum, GLenum, const GLuint*);
template bool So::GetTextureParameterv<GLfloat>(ZorvelContext&, GLuint, GLenum, GLenum, GLfloat*);
template bool So::GetTextureParameterv<GLint>(ZorvelContext&, GLuint, GLenum, GLenum, GLint*);
template bool So::GetTextureParameterv<GLuint>(ZorvelContext&, GLuint, GLenum, GLenum, GLuint*);
template bool So::MultiTexParameter<GLfloat>(ZorvelContext&, GLenum, GLenum, GLenum, GLfloat);
template bool So::MultiTexParameter<GLint>(ZorvelContext&, GLenum, GLenum, GLenum, GLint);
template bool So::MultiTexParameterv<GLfloat>(ZorvelContext&, GLenum, GLenum, GLenum, const GLfloat*);
template bool So::MultiTexParameterv<GLint>(ZorvelContext&, GLenum, GLenum, GLenum, const GLint*);
template bool So::MultiTexParameterv<GLuint>(ZorvelContext&, GLenum, GLenum, GLenum, const GLuint*);
template bool So::GetMultiTexParameterv<GLfloat>(ZorvelContext&, GLenum, GLenum, GLenum, GLfloat*);
template bool So::GetMultiTexParameterv<GLint>(ZorvelContext&, GLenum, GLenum, GLenum, GLint*);
template bool So::GetMultiTexParameterv<GLuint>(ZorvelContext&, GLenum, GLenum, GLenum, GLuint*);
template bool So::GetTexParameterv<GLfloat>(ZorvelContext&, GLenum, GLenum, GLfloat*);
template bool So::GetTexParameterv<GLint>(ZorvelContext&, GLenum, GLenum, GLint*);
template bool So::GetTexParameterv<GLuint>(ZorvelContext&, GLenum, GLenum, GLuint*);
template bool So::SamplerParameter<GLfloat>(ZorvelContext&, GLuint, GLenum, GLfloat);
template bool So::SamplerParameter<GLint>(ZorvelContext&, GLuint, GLenum, GLint);
template bool So::SamplerParameterv<GLfloat>(ZorvelContext&, GLuint, GLenum, const GLfloat*);
template bool So::SamplerParameterv<GLint>(ZorvelContext&, GLuint, GLenum, const GLint*);
template bool So::SamplerParameterv<GLuint>(ZorvelContext&, GLuint, GLenum, const GLuint*);
template bool So::GetSamplerParameterv<GLfloat>(ZorvelContext&, GLuint, GLenum, GLfloat*);
template bool So::GetSamplerParameterv<GLint>(ZorvelContext&, GLuint, GLenum, GLint*);
template bool So::GetSamplerParameterv<GLuint>(ZorvelContext&, GLuint, GLenum, GLuint*);
// Get alone is built for GLdouble and GLint64: its answers are plain integers cast to T, so it
// needs none of the conversion helpers above.
template bool So::Get<GLdouble>(ZorvelContext&, GLenum, GLdouble*);
template bool So::Get<GLfloat>(ZorvelContext&, GLenum, GLfloat*);
template bool So::Get<GLint>(ZorvelContext&, GLenum, GLint*);
template bool So::Get<GLint64>(ZorvelContext&, GLenum, GLint64*);

}  // namespace Emu
}  // namespace Zorvel
