#pragma once
// The fixed-function emulator's texture units. Owns, for each of the four
// emulated units, its record (texture environment, the target kind of its
// last binding, the base format of the bound texture), its environment
// colour with the version of its last change and its bound texture name;
// the active unit (glActiveTexture), which every call without a unit of its
// own addresses; and the base format of each texture (shared by the share
// group) and of each internal format. The records of a unit are in
// texture_records.h, its codes in codes.h.
#include <cstdint>
#include <map>

#include "emu/iff/basics.h"
#include "emu/iff/codes.h"
#include "emu/iff/texture_records.h"
#include "generated/gl_types.gen.h"
#include "util/ownership.h"

namespace Zorvel {
namespace Emu {


class TextureUnits {
 public:
  static constexpr unsigned count = IffLimits::textureUnitCount;

  TextureUnits();
  // A new context starts on unit 0; the units keep their records.
  void Reset() { active_ = 0; }

  // The glActiveTexture unit, which the bindings, images, environments,
  // coordinate generation, texture enables, the GL_TEXTURE matrix mode and
  // their queries address; up to 95, so it may name a unit without a record
  // (every user checks it). The direct-state-access forms name their own
  // unit and leave this one as it is, as GL does.
  std::uint32_t active() const { return active_; }
  void setActive(std::uint32_t unit) { active_ = unit; }

  // The unit must be below count.
  TextureUnit& unit(unsigned u) { return units_[u]; }
  const TextureUnit& unit(unsigned u) const { return units_[u]; }
  const TextureUnit (&units() const)[count] { return units_; }

  const Float4& envColor(unsigned u) const { return envColors_[u]; }
  std::uint64_t envColorVersion(unsigned u) const { return envColorVersions_[u]; }
  void setEnvColor(unsigned u, const Float4& colour, std::uint64_t version) {
    envColors_[u] = colour;
    envColorVersions_[u] = version;
  }
  const Float4 (&envColors() const)[count] { return envColors_; }
  const std::uint64_t (&envColorVersions() const)[count] { return envColorVersions_; }

  GLuint bound(unsigned u) const { return bound_[u]; }
  void setBound(unsigned u, GLuint texture) { bound_[u] = texture; }
  const GLuint (&boundTextures() const)[count] { return bound_; }

  // Texture name -> base format, for the share group, whose contexts may
  // read and write it on several threads: format and setFormat lock it.
  GLenum format(GLuint texture);
  void setFormat(GLuint texture, GLenum format);
  shared_map<GLuint, GLenum>& formats() { return formats_; }
  // A delete of the textures: their formats go (the group's records hold
  // none of a name that is free; a unit that has one bound keeps what it
  // learnt at its bind), and the units' sampling may have changed.
  void Forget(GLsizei n, const GLuint* textures);
  const shared_map<GLuint, GLenum>& formats() const { return formats_; }
  // Internal format -> base format.
  std::map<GLenum, GLenum>& baseFormats() { return baseFormats_; }

  // The units whose bound texture is incomplete by the filter it is sampled
  // with (bit u: the 2D texture, bit 16 + u: the cube map), as the emulators
  // below answered before the last textured draw: such a unit draws as if
  // its texturing were off. setIncomplete is false for the answer kept;
  // either way the answer is current.
  std::uint32_t incomplete() const { return incomplete_; }
  bool setIncomplete(std::uint32_t units) {
    samplingChanged_ = false;
    if (units == incomplete_) return false;
    incomplete_ = units;
    return true;
  }
  // Whether a call that may change the answer passed since it was asked: a
  // binding, a definition, a filter or level-range parameter, a sampler's
  // binding or filter. Another context's change of a shared texture counts
  // once the texture is bound again here, as GL makes it visible.
  bool samplingChanged() const { return samplingChanged_; }
  void NoteSamplingChange() { samplingChanged_ = true; }
  // Whether unit u's texturing of `target` (a TextureTargetBitfield bit) is
  // off for an incomplete texture.
  bool sampledIncomplete(unsigned u, std::uint32_t target) const {
    if (target == IffCodes::target2D) return (incomplete_ >> u & 1u) != 0;
    if (target == IffCodes::targetCubeMap) return (incomplete_ >> (16 + u) & 1u) != 0;
    return false;
  }

  // The operations of the units' calls. Those that may change what a unit
  // draws with answer whether they did, for the emulator to stamp.
  // glActiveTexture: units up to 95 are accepted, so the active unit may
  // name one without a record; every user checks it.
  void SelectActive(GLenum texture);
  // A binding on unit `u` (false: the unit has no record).
  bool Bind(unsigned u, GLenum target, GLuint texture);
  // The texture's base format from a definition (from pixels, blocks, a
  // copy or storage) of level 0, whose format GL combines the texture's
  // samples by: for the share group and for every unit here that has the
  // texture bound, as GL samples the new image there at once; another
  // context's unit learns it when it binds the texture again. A definition
  // of another level changes what the units sample, not how they combine
  // it (false).
  bool LearnFormat(GLuint texture, GLenum target, GLint level, GLint internalFormat);
  // The base format of an internal format: the table's, else the one the
  // emulators hold a colour format in (compressed ones too); an internal
  // format of neither is entered with base format 0 and warned about once.
  GLenum baseFormatOf(GLint internalFormat);
  // One environment parameter of unit `u` (below count); false for a name or
  // value it does not take.
  bool SetEnv(unsigned u, GLenum pname, int value);
  // The environment's query (false: not a parameter of the environment).
  template <class T>
  bool GetEnv(unsigned u, GLenum pname, T* out) const;

 private:
  TextureUnit units_[count];
  Float4 envColors_[count];
  std::uint64_t envColorVersions_[count];
  GLuint bound_[count];
  std::uint32_t active_ = 0;
  std::uint32_t incomplete_ = 0;
  bool samplingChanged_ = true;
  shared_map<GLuint, GLenum> formats_;
  std::map<GLenum, GLenum> baseFormats_;
};

}  // namespace Emu
}  // namespace Zorvel
