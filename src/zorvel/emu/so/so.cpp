/*
 * Imitates sampler objects by rewriting texture parameters just before a draw. Creating and
 * binding samplers changes records only, while texture binds and unit switches also go to the
 * driver. PreDraw walks the units, transfer decides by sampler name and version whether a texture
 * needs work, and SendStateToDriver compares the fields and issues the glTexParameter calls. The
 * mutex in Textures is not recursive, so code holding it must not call textureRecord or
 * BindTexture.
 */
#include "emu/so/so.h"

#include <string>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

namespace {

void trace(const char* file, int line, const char* function, const std::string& text) {
  Logging::Output(Logging::internal, file, line, "internal", " | ", function, text);
}

const void* address(const ZorvelContext& ctx) { return &ctx; }

// Whether the emulator keeps a binding of the target, asked without the
// warning of TT_Enum2Index.
bool bound(GLenum target) {
  for (GLenum kept : So::index2Enum)
    if (kept == target) return true;
  return false;
}

}  // namespace

// A target's position is its slot in each unit's boundTextures, so the order is tied to
// index2DBinding (1) and indexCubeBinding (6). The cube faces have slots of their own, 10 to 15.
const GLenum So::index2Enum[So::kTargets] = {
    GL_TEXTURE_1D,
    GL_TEXTURE_2D,
    GL_TEXTURE_3D,
    GL_TEXTURE_1D_ARRAY,
    GL_TEXTURE_2D_ARRAY,
    GL_TEXTURE_RECTANGLE,
    GL_TEXTURE_CUBE_MAP,
    GL_TEXTURE_CUBE_MAP_ARRAY,
    GL_TEXTURE_2D_MULTISAMPLE,
    GL_TEXTURE_2D_MULTISAMPLE_ARRAY,
    GL_TEXTURE_CUBE_MAP_POSITIVE_X,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
    GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
    GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
};

// The targets are set here because recordOf returns these two records before it reaches the line
// that fills in a target, and transfer hands the target to the driver. Their name stays 0, which
// is how PreDraw recognises them.
So::Textures::Textures() {
  defaultFlat->target = GL_TEXTURE_2D;
  defaultCube->target = GL_TEXTURE_CUBE_MAP;
}

namespace {

// Every unit starts with texture 0 bound.
void bindTextureZero(So::TextureUnit (&units)[So::kUnits], const So::Textures& textures) {
  for (So::TextureUnit& unit : units) {
    unit.boundTextures[So::index2DBinding] = textures.defaultFlat;
    unit.boundTextures[So::indexCubeBinding] = textures.defaultCube;
  }
}

}  // namespace

So::So() { bindTextureZero(textureUnits, *textures); }

void So::Init(ZorvelContext& ctx) {
  activeTextureUnit = 0;
  nextSamplerName = 1;
  if (ctx.emuInfo) ctx.emuInfo->maxCombinedTextureImageUnits = kUnits;
  const ContextInfo& driver = *ctx.contextInfo;
  srgbDecodeAvailable = driver.gl_ext_texture_srgb_decode || driver.gl_ext_srgb;
  anisotropyAvailable = driver.gl_ext_texture_filter_anisotropic;
  // A context that joins a share group keeps the records of the group's
  // first context, texture 0's among them.
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  if (first && first != &ctx && first->emuSo) {
    textures = first->emuSo->textures;
    // The constructor bound the units to the texture 0 records of the set just replaced. Without
    // binding again, draws would work on records the rest of the group does not use.
    bindTextureZero(textureUnits, *textures);
  }
}

// An unknown target yields 0xFFFFFFFF, so callers test the result against kTargets before using it
// as an index. GL_TEXTURE_2D gives 1.
GLuint So::TT_Enum2Index(GLenum target) const {
  for (GLuint i = 0; i < kTargets; ++i)
    if (index2Enum[i] == target) return i;
  if (Logging::enableWarning)
    warn(ZORVEL_HERE, std::string("Unhandled texture target enum: texture = ") + Token::GLenumToString(target));
  return ~GLuint(0);
}

GLenum So::TT_Index2Enum(GLuint index) const {
  if (index < kTargets) return index2Enum[index];
  if (Logging::enableWarning)
    warn(ZORVEL_HERE, boost::print::print_string("Unhandled texture target index: index = ", index));
  return GL_TEXTURE_2D;
}

// ---- samplers ----

void So::GenSamplers(GLsizei n, GLuint* samplers) {
  if (!samplers) return;
  for (GLsizei i = 0; i < n; ++i) {
    std::unique_ptr<SamplingState> state(new SamplingState);
    state->name = nextSamplerName;
    samplers[i] = nextSamplerName;
    samplerStates[nextSamplerName] = std::move(state);
    ++nextSamplerName;
  }
}

void So::DeleteSamplers(GLsizei n, const GLuint* samplers) {
  if (!samplers) return;
  for (GLsizei i = 0; i < n; ++i) {
    const auto found = samplers[i] ? samplerStates.find(samplers[i]) : samplerStates.end();
    if (found == samplerStates.end()) continue;
    // Units hold plain pointers into samplerStates, so every unit using the sampler is cleared
    // before erase frees it; otherwise the next PreDraw would read freed memory.
    for (GLuint unit = 0; unit < kUnits; ++unit)
      if (textureUnits[unit].sampler == found->second.get()) BindSampler(unit, 0);
    samplerStates.erase(found);
  }
}

GLboolean So::IsSampler(GLuint sampler) const { return sampler && samplerStates.count(sampler) ? GL_TRUE : GL_FALSE; }

void So::BindSampler(GLuint unit, GLuint sampler) {
  if (unit >= kUnits) {
    if (Logging::enableWarning)
      warn(ZORVEL_HERE, boost::print::print_string("Texture unit out of range: ", unit, " >= ", kUnits));
    return;
  }
  const auto found = samplerStates.find(sampler);
  if (sampler && found == samplerStates.end()) {
    if (Logging::enableWarning)
      warn(ZORVEL_HERE, boost::print::print_string("Unrecognized sampler object: so = ", sampler));
    return;
  }
  // Binding sampler 0 does not set this back: textures may still hold a sampler's parameters in
  // the driver, and PreDraw has to keep running to send their own again.
  if (sampler) textures->noSamplerBound = false;
  textureUnits[unit].sampler = sampler ? found->second.get() : nullptr;
}

// ---- textures ----

void So::GenTextures(ZorvelContext& ctx, GLsizei n, GLuint* textures) {
  throughEmulation<Slot::glGenTextures>(&ctx)(n, textures);
  if (!textures) return;
  const std::lock_guard<std::mutex> held(this->textures->lock);
  for (GLsizei i = 0; i < n; ++i) {
    if (!textures[i]) continue;
    // A record the name already has (the name was deleted where this
    // emulator did not see it) starts afresh in place: units may point at it.
    std::shared_ptr<TextureState>& entry = this->textures->states[textures[i]];
    if (entry)
      *entry = TextureState();
    else
      entry = std::make_shared<TextureState>();
    entry->name = textures[i];
  }
}

// Drops the records and binds texture 0 wherever this context has a deleted texture bound; the
// deletion itself is not issued here. Zero, names without a record and repeats are skipped.
void So::DeleteTextures(ZorvelContext& ctx, GLsizei n, const GLuint* textures) {
  if (!textures) return;
  const GLuint saved = activeTextureUnit;
  for (GLsizei k = 0; k < n; ++k) {
    std::shared_ptr<TextureState> deleted;
    {
      // The lock covers only the lookup and the erase, because BindTexture below takes the same
      // mutex through textureRecord and would deadlock. The local pointer keeps the record alive
      // for the comparisons once it has left the map.
      const std::lock_guard<std::mutex> held(this->textures->lock);
      const auto found = textures[k] ? this->textures->states.find(textures[k]) : this->textures->states.end();
      if (found == this->textures->states.end()) continue;
      deleted = found->second;
      this->textures->states.erase(found);
    }
    // Only this context's units: another's keep the texture bound, as GL
    // does.
    for (GLuint u = 0; u < kUnits; ++u)
      for (GLuint i = 0; i < kTargets; ++i) {
        if (textureUnits[u].boundTextures[i] != deleted) continue;
        if (activeTextureUnit != u) ActiveTexture(ctx, GL_TEXTURE0 + u);
        BindTexture(ctx, u, TT_Index2Enum(i), 0);
      }
  }
  if (activeTextureUnit != saved) ActiveTexture(ctx, GL_TEXTURE0 + saved);
}

bool So::BindTexture(ZorvelContext& ctx, GLenum target, GLuint texture) {
  return BindTexture(ctx, activeTextureUnit, target, texture);
}

bool So::BindTexture(ZorvelContext& ctx, GLuint unit, GLenum target, GLuint texture) {
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::So::BindTexture",
          boost::print::print_string(address(ctx), " unit=", unit, " target=", target, " to=", texture));
  if (unit >= kUnits) {
    if (Logging::enableWarning)
      warn(ZORVEL_HERE, boost::print::print_string("Texture unit out of range: ", unit, " >= ", kUnits));
    return false;
  }
  const GLuint i = TT_Enum2Index(target);
  if (i >= kTargets) {
    if (Logging::enableWarning)
      warn(ZORVEL_HERE, std::string("Invalid texture target: target = ") + Token::GLenumToString(target));
    return false;
  }
  std::shared_ptr<TextureState> record = textureRecord(texture, target);
  const GLuint remembered = activeTextureUnit;
  if (remembered != unit) ActiveTexture(ctx, GL_TEXTURE0 + unit);
  throughEmulation<Slot::glBindTexture>(&ctx)(target, texture);
  if (activeTextureUnit != remembered) ActiveTexture(ctx, GL_TEXTURE0 + remembered);
  textureUnits[unit].boundTextures[i] = std::move(record);
  return true;
}

std::shared_ptr<So::TextureState> So::textureRecord(GLuint texture, GLenum target) {
  const std::lock_guard<std::mutex> held(textures->lock);
  return recordOf(texture, target);
}

std::shared_ptr<So::TextureState> So::recordOf(GLuint texture, GLenum target) {
  if (!texture) {
    if (target == GL_TEXTURE_2D) return textures->defaultFlat;
    if (target == GL_TEXTURE_CUBE_MAP) return textures->defaultCube;
    return nullptr;
  }
  // GL refuses a call of a target no texture is bound to: it makes no
  // texture, gives none its target and changes none.
  if (!bound(target)) return nullptr;
  std::shared_ptr<TextureState>& entry = textures->states[texture];
  if (!entry) {
    entry = std::make_shared<TextureState>();
    entry->name = texture;
  }
  // The first use fixes the target. A name from GenTextures starts with 0 here; bound first to
  // GL_TEXTURE_3D, it keeps that target even if a later call names GL_TEXTURE_2D.
  if (!entry->target) entry->target = target;
  return entry;
}

void So::BindMultiTexture(GLenum texunit, GLenum target, GLuint texture) {
  const GLuint i = TT_Enum2Index(target);
  if (!validTextureEnum(texunit) || i >= kTargets) return;
  textureUnits[texunit - GL_TEXTURE0].boundTextures[i] = textureRecord(texture, target);
}

// GL_TEXTURE0 + 5 is recorded as unit 5 and passed on unchanged. PreDraw can get here with the
// textures' lock held, so this method must not take it.
bool So::ActiveTexture(ZorvelContext& ctx, GLenum texture) {
  if (!validTextureEnum(texture)) return false;
  activeTextureUnit = texture - GL_TEXTURE0;
  throughEmulation<Slot::glActiveTexture>(&ctx)(texture);
  return true;
}

// ---- the draw-time transfer ----

void So::PreDraw(ZorvelContext& ctx) {
  if (textures->noSamplerBound) return;
  if (Logging::enableInternal) trace(ZORVEL_HERE, "Zorvel::So::PreDraw", boost::print::print_string(address(ctx)));
  const std::lock_guard<std::mutex> held(textures->lock);
  const GLuint remembered = activeTextureUnit;
  // Only the 2D binding of a unit is ever transferred. Texture 0 is bound on
  // every unit at once, so units with and without a sampler would send it
  // back and forth at each draw: it gets the parameters of the lowest unit
  // that has it bound, once.
  GLuint lowestWithTextureZero = kUnits;
  // Counting down makes the last match the lowest unit: with texture 0 on units 7 and 3, the
  // variable is first 7, then 3. It also leaves a named texture bound on several units with the
  // parameters of the lowest one, whose transfer comes last.
  for (GLuint u = kUnits; u-- > 0;) {
    TextureState* t = textureUnits[u].boundTextures[index2DBinding].get();
    if (t && !t->name) lowestWithTextureZero = u;
    if (t && t->name) transfer(ctx, u, *t);
  }
  if (lowestWithTextureZero < kUnits) transfer(ctx, lowestWithTextureZero, *textures->defaultFlat);
  if (activeTextureUnit != remembered) ActiveTexture(ctx, GL_TEXTURE0 + remembered);
  // Makes the next Update() hand out a new number. Without this, a change made after a draw at
  // version 5 would also be numbered 5, and transfer would take the texture as up to date.
  textures->version.Reset();
}

// A texture is current when both the source and its version match what was last applied. Sampler 3
// at version 8 is skipped if the record says 3 and 8, but compared and sent once the sampler
// reaches version 9. If the unit has lost its sampler, the texture's own state is wanted instead.
void So::transfer(ZorvelContext& ctx, GLuint unit, TextureState& t) {
  const SamplingState* s = textureUnits[unit].sampler;
  if (!s && t.appliedSampler == 0 && t.appliedVersion == t.state.version) return;
  if (s && t.appliedSampler == s->name && t.appliedVersion == s->version) return;
  const SamplingState& wanted = s ? *s : t.state;
  SendStateToDriver(ctx, unit, t.target, wanted, t.driverState);
  t.appliedSampler = s ? s->name : 0;
  t.appliedVersion = wanted.version;
}

namespace {

bool differs(GLfloat a, GLfloat b) { return !(a == b); }

}  // namespace

// Returns true if at least one parameter was sent, and updates driverState only for those. It may
// leave the given unit active; PreDraw restores the earlier one after all transfers.
bool So::SendStateToDriver(ZorvelContext& ctx, GLuint unit, GLenum target, const SamplingState& newState,
                           SamplingState& driverState) {
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::So::SendStateToDriver",
          boost::print::print_string(address(ctx), " unit=", unit, " target=", target));
  // Multisample textures have no sampling parameters in GL, and core ES 2.0 knows only 2D and
  // cube-map textures, so calls for the other targets would raise errors.
  if (target == GL_TEXTURE_2D_MULTISAMPLE || target == GL_TEXTURE_2D_MULTISAMPLE_ARRAY) return false;
  if (ctx.isES2() && target != GL_TEXTURE_2D && target != GL_TEXTURE_CUBE_MAP) return false;

  bool sent = false;
  // Runs only once a difference is found, so a texture with nothing to send causes no unit switch.
  auto selectUnit = [&] {
    if (activeTextureUnit != unit) ActiveTexture(ctx, GL_TEXTURE0 + unit);
    sent = true;
  };
  auto sendEnum = [&](GLenum pname, GLenum SamplingState::*field) {
    if (newState.*field == driverState.*field) return;
    selectUnit();
    throughEmulation<Slot::glTexParameteri>(&ctx)(target, pname, GLint(newState.*field));
    driverState.*field = newState.*field;
  };
  auto sendFloat = [&](GLenum pname, GLfloat SamplingState::*field) {
    if (!differs(newState.*field, driverState.*field)) return;
    selectUnit();
    throughEmulation<Slot::glTexParameterf>(&ctx)(target, pname, newState.*field);
    driverState.*field = newState.*field;
  };

  bool colourDiffers = false;
  for (unsigned k = 0; k < 4; ++k) colourDiffers = colourDiffers || differs(newState.borderColor[k], driverState.borderColor[k]);
  // One call sets all four components, so a difference in alpha alone sends the whole colour.
  if (colourDiffers) {
    selectUnit();
    throughEmulation<Slot::glTexParameterfv>(&ctx)(target, GL_TEXTURE_BORDER_COLOR, newState.borderColor);
    for (unsigned k = 0; k < 4; ++k) driverState.borderColor[k] = newState.borderColor[k];
  }
  const bool rectangle = target == GL_TEXTURE_RECTANGLE;
  // GL allows rectangle textures neither mipmap filters nor repeating wraps, yet those are the
  // defaults a SamplingState starts with; sending them would raise an error.
  if (!rectangle) {
    sendEnum(GL_TEXTURE_MIN_FILTER, &SamplingState::minFilter);
    sendEnum(GL_TEXTURE_MAG_FILTER, &SamplingState::magFilter);
    sendEnum(GL_TEXTURE_WRAP_S, &SamplingState::wrapS);
  }
  if (target == GL_TEXTURE_2D || target == GL_TEXTURE_3D || target == GL_TEXTURE_CUBE_MAP)
    sendEnum(GL_TEXTURE_WRAP_T, &SamplingState::wrapT);
  if (target == GL_TEXTURE_3D) sendEnum(GL_TEXTURE_WRAP_R, &SamplingState::wrapR);
  sendFloat(GL_TEXTURE_MIN_LOD, &SamplingState::minLod);
  sendFloat(GL_TEXTURE_MAX_LOD, &SamplingState::maxLod);
  sendFloat(GL_TEXTURE_LOD_BIAS, &SamplingState::lodBias);
  sendEnum(GL_TEXTURE_COMPARE_MODE, &SamplingState::compareMode);
  sendEnum(GL_TEXTURE_COMPARE_FUNC, &SamplingState::compareFunc);
  // Both names come from extensions, and a driver without them answers with GL_INVALID_ENUM. Init
  // sets the two flags.
  if (srgbDecodeAvailable) sendEnum(GL_TEXTURE_SRGB_DECODE_EXT, &SamplingState::srgbDecode);
  if (anisotropyAvailable) sendFloat(GL_TEXTURE_MAX_ANISOTROPY_EXT, &SamplingState::maxAnisotropy);
  return sent;
}

}  // namespace Emu
}  // namespace Zorvel
