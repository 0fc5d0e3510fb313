// The four emulated texture units: what is bound on each, the base format of
// its texture (learned from the image calls) and its texture environment.
// The binding, image and active-unit calls are only recorded here and go on;
// the environment calls and queries end here, as the driver has none.
#include "emu/iff/texture_units.h"

#include <mutex>

#include "boost/print/core.hpp"
#include "boost/print/printf.hpp"
#include "emu/checks.h"
#include "emu/iff/diagnostics.h"
#include "emu/iff/parameter_values.h"
#include "emu/iff/state_record.h"
#include "emu/internal_formats.h"
#include "info/token.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

const GLenum texenvModeGL[7] = {0, GL_REPLACE, GL_MODULATE, GL_ADD, GL_DECAL, GL_BLEND, GL_COMBINE};
const GLenum texenvCombineGL[9] = {0,           GL_REPLACE,  GL_MODULATE,    GL_ADD,         GL_ADD_SIGNED,
                                   GL_INTERPOLATE, GL_SUBTRACT, GL_DOT3_RGB, GL_DOT3_RGBA};
const GLenum texenvCombineSrcGL[9] = {0,           GL_CONSTANT, GL_PRIMARY_COLOR, GL_PREVIOUS, GL_TEXTURE,
                                      GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2,      GL_TEXTURE3};
const GLenum texenvCombineOpGL[5] = {0, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

// ---- The records ------------------------------------------------------------------

TexenvCombineState::TexenvCombineState(bool rgb)
    : mode(IffCodes::combineModulate),
      src0(IffCodes::srcTexture),
      src1(IffCodes::srcPrevious),
      src2(IffCodes::srcConstant),
      op0(rgb ? IffCodes::opSrcColor : IffCodes::opSrcAlpha),
      op1(rgb ? IffCodes::opSrcColor : IffCodes::opSrcAlpha),
      op2(IffCodes::opSrcAlpha),
      scale(1.0f) {}

TextureEnv::TextureEnv() : mode(IffCodes::texenvModulate), rgb(true), alpha(false) {}

TextureUnit::TextureUnit() : boundTarget(0), baseFormat(GL_RGBA) {}

TextureUnits::TextureUnits() {
  for (unsigned i = 0; i < count; ++i) {
    envColors_[i] = Float4(0, 0, 0, 0);
    envColorVersions_[i] = 0;
    bound_[i] = 0;
  }
}

namespace {

// The share group's texture formats: one lock for all groups is enough, since
// a context takes it only at a bind or an upload.
std::mutex formatsLock;

}  // namespace

// A texture never uploaded has no base format yet (0), from its first bind on.
GLenum TextureUnits::format(GLuint texture) {
  std::lock_guard<std::mutex> held(formatsLock);
  return formats_[texture];
}

void TextureUnits::setFormat(GLuint texture, GLenum format) {
  std::lock_guard<std::mutex> held(formatsLock);
  formats_[texture] = format;
}

void TextureUnits::Forget(GLsizei n, const GLuint* textures) {
  samplingChanged_ = true;
  std::lock_guard<std::mutex> held(formatsLock);
  for (GLsizei i = 0; i < n; ++i) formats_.erase(textures[i]);
}

// The scale is one of 1, 2 and 4, so its bytes are equal exactly when the values are.
bool operator==(const TexenvCombineState& a, const TexenvCombineState& b) { return sameBytes(a, b); }

bool operator==(const TextureEnv& a, const TextureEnv& b) { return sameBytes(a, b); }

bool operator==(const TextureUnit& a, const TextureUnit& b) { return sameBytes(a, b); }

std::uint32_t TargetToBitfield(GLenum target) {
  switch (target) {
    case GL_TEXTURE_1D: return IffCodes::target1D;
    case GL_TEXTURE_2D: return IffCodes::target2D;
    case GL_TEXTURE_RECTANGLE: return IffCodes::targetRectangle;
    case GL_TEXTURE_3D: return IffCodes::target3D;
    case GL_TEXTURE_CUBE_MAP: return IffCodes::targetCubeMap;
    default: return 0;
  }
}

namespace {

// The GL value of a code; a code outside its table reads back as 0.
template <std::size_t N>
GLenum glValue(const GLenum (&table)[N], std::int32_t code) {
  return code >= 0 && std::size_t(code) < N ? table[code] : 0;
}

// The code of a GL value in a table, from 1 up to `last`; 0 when absent.
template <std::size_t N>
std::int32_t codeOf(const GLenum (&table)[N], GLenum value, std::size_t last) {
  for (std::size_t code = 1; code <= last && code < N; ++code)
    if (table[code] == value) return std::int32_t(code);
  return 0;
}

std::string enumName(GLenum value) { return Token::GLenumToString(value); }

}  // namespace

// ---- Units, bindings and images ---------------------------------------------------------

void TextureUnits::SelectActive(GLenum texture) {
  if (validTextureEnum(texture)) active_ = texture - GL_TEXTURE0;
}

bool TextureUnits::Bind(unsigned u, GLenum target, GLuint texture) {
  samplingChanged_ = true;
  trace(ZORVEL_HERE, "Zorvel::Iff::ShadowMultiTexBinding", [&] {
    return boost::print::print_string(enumName(GL_TEXTURE0 + u), " ", enumName(target), " ", texture);
  });
  if (u >= count) return false;
  const GLenum base = format(texture);
  bound_[u] = texture;
  units_[u].baseFormat = base;
  units_[u].boundTarget = TargetToBitfield(target);  // one target kind per unit
  return true;
}

bool TextureUnits::LearnFormat(GLuint texture, GLenum target, GLint level, GLint internalFormat) {
  samplingChanged_ = true;
  trace(ZORVEL_HERE, "Zorvel::Iff::ShadowTextureInfo", [&] {
    return boost::print::print_string(texture, " ", enumName(target), " ", level, " ",
                                      enumName(GLenum(internalFormat)));
  });
  if (level != 0) return false;
  const GLenum base = baseFormatOf(internalFormat);
  setFormat(texture, base);
  for (unsigned u = 0; u < count; ++u)
    if (bound_[u] == texture) units_[u].baseFormat = base;
  return true;
}

GLenum TextureUnits::baseFormatOf(GLint internalFormat) {
  const GLenum internal = GLenum(internalFormat);
  const auto known = baseFormats_.find(internal);
  if (known != baseFormats_.end()) return known->second;
  // ASTC's base format stands apart from the held formats' table: a format
  // there is held uncompressed by storage and definitions, and ASTC goes to
  // the driver only as its blocks.
  const GLenum held = driverFormatOf(internal);
  const GLenum base = held ? held : astcBaseFormat(internal);
  if (!base) warning(ZORVEL_HERE, "Unknown internal format: " + enumName(internal));
  baseFormats_[internal] = base;
  return base;
}

// ---- Texture environments ------------------------------------------------------------------

namespace {

// A combiner of a unit, by the parameter that names it (RGB or alpha).
TexenvCombineState& combinerOf(TextureEnv& env, bool alpha) { return alpha ? env.alpha : env.rgb; }

bool storeScale(TexenvCombineState& combiner, int value) {
  const float scale = float(value);
  if (scale == 1.0f || scale == 2.0f || scale == 4.0f) {
    combiner.scale = scale;
    return true;
  }
  std::string text;
  boost::print::printf(text, "Invalid value set for TexEnv Scale %f - must be 1.0, 2.0, or 4.0\n", double(scale));
  warning(ZORVEL_HERE, text);
  return false;
}

// Stores one environment parameter; false for a name or value it does not
// take.
bool storeEnv(TextureEnv& env, GLenum pname, int v) {
  const GLenum value = GLenum(v);
  switch (pname) {
    case GL_TEXTURE_ENV_MODE:
      if (const std::int32_t code = codeOf(texenvModeGL, value, 6)) {
        env.mode = IffCodes::TexenvMode(code);
        return true;
      }
      return false;
    case GL_COMBINE_RGB:
    case GL_COMBINE_ALPHA: {
      const bool alpha = pname == GL_COMBINE_ALPHA;
      // The alpha combiner has no dot products.
      if (const std::int32_t code = codeOf(texenvCombineGL, value, alpha ? 6 : 8)) {
        combinerOf(env, alpha).mode = IffCodes::TexenvCombine(code);
        return true;
      }
      return false;
    }
    case GL_SOURCE0_RGB:
    case GL_SOURCE1_RGB:
    case GL_SOURCE2_RGB:
    case GL_SOURCE0_ALPHA:
    case GL_SOURCE1_ALPHA:
    case GL_SOURCE2_ALPHA: {
      const bool alpha = pname >= GL_SOURCE0_ALPHA;
      const unsigned n = pname - (alpha ? GL_SOURCE0_ALPHA : GL_SOURCE0_RGB);
      // GL_TEXTURE0 to GL_TEXTURE3 name a unit's sample (the crossbar).
      const std::int32_t code = codeOf(texenvCombineSrcGL, value, 8);
      if (!code) return false;
      TexenvCombineState& c = combinerOf(env, alpha);
      (n == 0 ? c.src0 : n == 1 ? c.src1 : c.src2) = IffCodes::TexenvCombineSrc(code);
      return true;
    }
    case GL_OPERAND0_RGB:
    case GL_OPERAND1_RGB:
    case GL_OPERAND2_RGB:
    case GL_OPERAND0_ALPHA:
    case GL_OPERAND1_ALPHA:
    case GL_OPERAND2_ALPHA: {
      const bool alpha = pname >= GL_OPERAND0_ALPHA;
      const unsigned n = pname - (alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB);
      const std::int32_t code = codeOf(texenvCombineOpGL, value, 4);
      if (!code) return false;
      TexenvCombineState& c = combinerOf(env, alpha);
      (n == 0 ? c.op0 : n == 1 ? c.op1 : c.op2) = IffCodes::TexenvCombineOp(code);
      return true;
    }
    case GL_RGB_SCALE: return storeScale(env.rgb, v);
    case GL_ALPHA_SCALE: return storeScale(env.alpha, v);
    default: return false;
  }
}

}  // namespace

bool TextureUnits::SetEnv(unsigned u, GLenum pname, int value) { return storeEnv(units_[u].env, pname, value); }

template <class T>
bool TextureUnits::GetEnv(unsigned u, GLenum pname, T* out) const {
  const TextureEnv& env = units_[u].env;
  switch (pname) {
    case GL_TEXTURE_ENV_MODE: out[0] = T(glValue(texenvModeGL, env.mode)); return true;
    case GL_TEXTURE_ENV_COLOR: {
      float c[4];
      Copy(c, envColors_[u]);
      for (int k = 0; k < 4; ++k) out[k] = queryValue<T>(c[k]);
      return true;
    }
    case GL_COMBINE_RGB: out[0] = T(glValue(texenvCombineGL, env.rgb.mode)); return true;
    case GL_COMBINE_ALPHA: out[0] = T(glValue(texenvCombineGL, env.alpha.mode)); return true;
    case GL_SOURCE0_RGB: out[0] = T(glValue(texenvCombineSrcGL, env.rgb.src0)); return true;
    case GL_SOURCE1_RGB: out[0] = T(glValue(texenvCombineSrcGL, env.rgb.src1)); return true;
    case GL_SOURCE2_RGB: out[0] = T(glValue(texenvCombineSrcGL, env.rgb.src2)); return true;
    case GL_SOURCE0_ALPHA: out[0] = T(glValue(texenvCombineSrcGL, env.alpha.src0)); return true;
    case GL_SOURCE1_ALPHA: out[0] = T(glValue(texenvCombineSrcGL, env.alpha.src1)); return true;
    case GL_SOURCE2_ALPHA: out[0] = T(glValue(texenvCombineSrcGL, env.alpha.src2)); return true;
    case GL_OPERAND0_RGB: out[0] = T(glValue(texenvCombineOpGL, env.rgb.op0)); return true;
    case GL_OPERAND1_RGB: out[0] = T(glValue(texenvCombineOpGL, env.rgb.op1)); return true;
    case GL_OPERAND2_RGB: out[0] = T(glValue(texenvCombineOpGL, env.rgb.op2)); return true;
    case GL_OPERAND0_ALPHA: out[0] = T(glValue(texenvCombineOpGL, env.alpha.op0)); return true;
    case GL_OPERAND1_ALPHA: out[0] = T(glValue(texenvCombineOpGL, env.alpha.op1)); return true;
    case GL_OPERAND2_ALPHA: out[0] = T(glValue(texenvCombineOpGL, env.alpha.op2)); return true;
    case GL_RGB_SCALE: out[0] = queryValue<T>(env.rgb.scale); return true;
    case GL_ALPHA_SCALE: out[0] = queryValue<T>(env.alpha.scale); return true;
    default: return false;
  }
}

template bool TextureUnits::GetEnv<float>(unsigned, GLenum, float*) const;
template bool TextureUnits::GetEnv<int>(unsigned, GLenum, int*) const;

}  // namespace Emu
}  // namespace Zorvel
