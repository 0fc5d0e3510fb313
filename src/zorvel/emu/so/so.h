#pragma once
// Sampler objects (level 5) for a driver without them. The emulator hands
// out sampler names and keeps each sampler's sampling parameters, keeps the
// parameters of every texture it sees, follows which sampler and which
// texture each of 96 units has bound, and before every draw sends the driver
// the parameters each bound 2D texture must have for the draw: its unit's
// sampler's, or its own without one. Only what differs from what the driver
// holds for the texture is sent; until a sampler is first bound, a draw costs
// one test.
#include <cstdint>
#include <map>
#include <memory>

#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class So {
 public:
  static constexpr unsigned kUnits = 96;
  static constexpr unsigned kTargets = 16;
  // The target of each target index.
  static const GLenum index2Enum[kTargets];

  // The change counter: every change between two draws carries one number,
  // the first change after a draw the next.
  struct Version {
    std::uint64_t value = 0;
    bool updated = false;
    std::uint64_t Update() {
      if (!updated) {
        ++value;
        updated = true;
      }
      return value;
    }
    void Reset() { updated = false; }
  };

  // One set of sampling parameters, a sampler's or a texture's, with GL's defaults.
  struct SamplingState {
    std::uint64_t version = 0;
    GLuint name = 0;
    GLfloat borderColor[4] = {0, 0, 0, 0};
    GLenum minFilter = GL_NEAREST_MIPMAP_LINEAR;
    GLenum magFilter = GL_LINEAR;
    GLenum wrapS = GL_REPEAT;
    GLenum wrapT = GL_REPEAT;
    GLenum wrapR = GL_REPEAT;
    GLfloat minLod = -1000.0f;
    GLfloat maxLod = 1000.0f;
    GLfloat lodBias = 0.0f;
    GLenum compareMode = GL_NONE;
    GLenum compareFunc = GL_LEQUAL;
    GLenum srgbDecode = GL_DECODE_EXT;
    GLfloat maxAnisotropy = 1.0f;
  };

  // One texture object as the emulator knows it.
  struct TextureState {
    GLuint name = 0;
    GLenum target = 0;           // the target of its first bind
    GLuint appliedSampler = 0;   // whose parameters the driver holds for it (0: its own)
    std::uint64_t appliedVersion = 0;
    SamplingState state;         // its own parameters
    SamplingState driverState;   // what the driver was last sent for it
  };

  struct TextureUnit {
    SamplingState* sampler = nullptr;
    TextureState* boundTextures[kTargets] = {};
  };

  So() = default;
  So(const So&) = delete;
  So& operator=(const So&) = delete;

  void Init(ZorvelContext& ctx);
  void Cleanup(ZorvelContext&) {}

  // ---- objects and bindings ----
  void GenSamplers(GLsizei n, GLuint* samplers);
  void DeleteSamplers(GLsizei n, const GLuint* samplers);
  GLboolean IsSampler(GLuint sampler) const;
  void BindSampler(GLuint unit, GLuint sampler);
  void GenTextures(ZorvelContext& ctx, GLsizei n, GLuint* textures);
  void DeleteTextures(ZorvelContext& ctx, GLsizei n, const GLuint* textures);
  // True when the bind was made (and issued); false lets the call go on.
  bool BindTexture(ZorvelContext& ctx, GLenum target, GLuint texture);
  bool BindTexture(ZorvelContext& ctx, GLuint unit, GLenum target, GLuint texture);
  // True when the unit was recorded and the call issued.
  bool ActiveTexture(ZorvelContext& ctx, GLenum texture);
  // The draw-time transfer.
  void PreDraw(ZorvelContext& ctx);
  bool SendStateToDriver(ZorvelContext& ctx, GLuint unit, GLenum target, const SamplingState& newState,
                         SamplingState& driverState);
  GLuint TT_Enum2Index(GLenum target) const;
  GLenum TT_Index2Enum(GLuint index) const;

  // ---- parameters and queries (true: the call is consumed or answered) ----
  template <class T>
  bool TexParameter(ZorvelContext& ctx, GLenum target, GLenum pname, T param);
  template <class T>
  bool TexParameterv(ZorvelContext& ctx, GLenum target, GLenum pname, const T* params);
  template <class T>
  bool GetTexParameterv(ZorvelContext& ctx, GLenum target, GLenum pname, T* params);
  // The direct-state-access forms: the record of the texture, or of the one
  // a unit has bound, that the call names; false lets the named call go on.
  template <class T>
  bool TextureParameter(ZorvelContext& ctx, GLuint texture, GLenum target, GLenum pname, T param);
  template <class T>
  bool TextureParameterv(ZorvelContext& ctx, GLuint texture, GLenum target, GLenum pname, const T* params);
  template <class T>
  bool GetTextureParameterv(ZorvelContext& ctx, GLuint texture, GLenum target, GLenum pname, T* params);
  template <class T>
  bool MultiTexParameter(ZorvelContext& ctx, GLenum texunit, GLenum target, GLenum pname, T param);
  template <class T>
  bool MultiTexParameterv(ZorvelContext& ctx, GLenum texunit, GLenum target, GLenum pname, const T* params);
  template <class T>
  bool GetMultiTexParameterv(ZorvelContext& ctx, GLenum texunit, GLenum target, GLenum pname, T* params);
  template <class T>
  bool SamplerParameter(ZorvelContext& ctx, GLuint sampler, GLenum pname, T param);
  template <class T>
  bool SamplerParameterv(ZorvelContext& ctx, GLuint sampler, GLenum pname, const T* params);
  template <class T>
  bool GetSamplerParameterv(ZorvelContext& ctx, GLuint sampler, GLenum pname, T* params);
  template <class T>
  bool Get(GLenum pname, T* params);
  // A bind of a named unit, recorded only: direct state access issues it.
  void BindMultiTexture(GLenum texunit, GLenum target, GLuint texture);

  Version version;
  GLuint activeTextureUnit = 0;
  GLuint nextSamplerName = 1;
  bool srgbDecodeAvailable = false;
  bool anisotropyAvailable = false;
  bool noSamplerBound = true;
  TextureUnit textureUnits[kUnits];
  std::map<GLuint, std::unique_ptr<SamplingState>> samplerStates;
  std::map<GLuint, std::unique_ptr<TextureState>> textureStates;

 private:
  // The texture bound on the active unit to the target's index, or null.
  TextureState* activeTexture(GLenum target);
  // The texture of a name, or the one a unit has bound to the target; null
  // for one without a record.
  TextureState* namedTexture(GLuint texture);
  TextureState* unitTexture(GLenum texunit, GLenum target);
  // A parameter recorded for a texture, and the answer from its record. The
  // setters' `params` hold `given` values: one for the scalar forms, four for
  // the vector forms (the most any pname reads).
  template <class T>
  bool recordParameter(TextureState* t, GLenum pname, const T* params, unsigned given);
  template <class T>
  bool answerParameter(ZorvelContext& ctx, TextureState* t, GLenum pname, T* params);
  // Whether the pname is one the driver cannot take here (with its warning).
  bool unsupported(GLenum pname) const;
  // The record of a texture, made on first sight with the target it is used with.
  TextureState* textureRecord(GLuint texture, GLenum target);
  template <class T>
  bool setTexParameter(ZorvelContext& ctx, GLenum target, GLenum pname, const T* params, unsigned given);
  template <class T>
  bool setSamplerParameter(GLuint sampler, GLenum pname, const T* params, unsigned given);
};

}  // namespace Emu
}  // namespace Zorvel
