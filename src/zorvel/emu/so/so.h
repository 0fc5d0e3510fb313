#pragma once
// Sampler objects (level 5) for a driver without them. The emulator hands
// out sampler names and keeps each sampler's sampling parameters, keeps the
// parameters of every texture it sees, follows which sampler and which
// texture each of 96 units has bound, and before every draw sends the driver
// the parameters each bound 2D texture must have for the draw: its unit's
// sampler's, or its own without one. Only what differs from what the driver
// holds for the texture is sent; until a sampler is first bound, a draw costs
// one test. The textures' records are the share group's, as its textures
// are; so is the record of texture 0 of the 2D and of the cube-map binding,
// as the driver keeps texture 0 once for the contexts of a share group.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class So {
 public:
  static constexpr unsigned kUnits = 96;
  static constexpr unsigned kTargets = 16;
  // The target of each target index; the indices of the two bindings whose
  // levels are kept.
  static const GLenum index2Enum[kTargets];
  static constexpr GLuint index2DBinding = 1;
  static constexpr GLuint indexCubeBinding = 6;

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

  // The levels of a 2D or cube-map texture the emulator saw defined (their
  // sizes, per face) and its level range, which decide, with the filter it is
  // sampled with, whether it is complete. A texture none of whose levels was
  // seen (texture 0 or a name with no image, or one defined where this
  // emulator does not look) counts as incomplete.
  struct TextureLevels {
    static constexpr unsigned kLevels = 16;
    static constexpr unsigned kFaces = 6;
    struct Size {
      GLsizei width = 0;
      GLsizei height = 0;
    };
    Size sizes[kFaces][kLevels];
    bool seen = false;
    GLint baseLevel = 0;
    GLint maxLevel = 1000;
  };

  // One texture object as the emulator knows it.
  struct TextureState {
    GLuint name = 0;
    GLenum target = 0;           // the target of its first bind
    GLuint appliedSampler = 0;   // whose parameters the driver holds for it (0: its own)
    std::uint64_t appliedVersion = 0;
    SamplingState state;         // its own parameters
    SamplingState driverState;   // what the driver was last sent for it
    TextureLevels levels;        // what the draws need to know it complete
  };

  struct TextureUnit {
    SamplingState* sampler = nullptr;
    // A texture another context deletes stays with the units that have it
    // bound, as GL keeps it.
    std::shared_ptr<TextureState> boundTextures[kTargets];
  };

  // The share group's textures: one set of records for all of its
  // contexts, as GL shares the textures, held locked for the whole of each
  // call that reads or changes one. The change counter is the group's too,
  // so that the number a record was applied at stands for one change in
  // every context; and once a sampler is bound in any of them the draws of
  // all send what differs, since the driver's texture may then hold a
  // sampler's parameters. Texture 0, of the 2D and of the cube-map
  // binding, is the group's too: GL gives each context its own, but the
  // driver (Mesa's) keeps one for the whole group, and the records follow
  // the driver.
  struct Textures {
    Textures();
    std::mutex lock;
    std::map<GLuint, std::shared_ptr<TextureState>> states;
    Version version;
    std::atomic<bool> noSamplerBound{true};
    std::shared_ptr<TextureState> defaultFlat = std::make_shared<TextureState>();
    std::shared_ptr<TextureState> defaultCube = std::make_shared<TextureState>();
  };

  So();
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
  // GL_TEXTURE_TARGET of a named texture: the target of its first bind or
  // named use, 0 for a texture without one yet (the query the named calls
  // are judged by, where no object-name emulator answers it first); false
  // for another pname.
  bool GetTextureTarget(GLuint texture, GLenum pname, GLint* params);
  template <class T>
  bool SamplerParameter(ZorvelContext& ctx, GLuint sampler, GLenum pname, T param);
  template <class T>
  bool SamplerParameterv(ZorvelContext& ctx, GLuint sampler, GLenum pname, const T* params);
  template <class T>
  bool GetSamplerParameterv(ZorvelContext& ctx, GLuint sampler, GLenum pname, T* params);
  template <class T>
  bool Get(ZorvelContext& ctx, GLenum pname, T* params);
  // A bind of a named unit, recorded only: direct state access issues it.
  void BindMultiTexture(GLenum texunit, GLenum target, GLuint texture);

  // ---- levels, for completeness (recorded as the definitions pass) ----
  // A level defined on the active unit's texture, on a named texture, on the
  // texture a named unit has bound; `levels` of them from the size given
  // (storage); every level from the base level down, as a generated mipmap
  // has them. A definition the driver refuses (a border on ES 2.0, a size
  // past its largest, a copy from an incomplete framebuffer) defines
  // nothing; a named one makes the record of a name that has none, as GL
  // makes the texture.
  void DefineLevel(const ZorvelContext& ctx, GLenum target, GLint level, GLsizei width, GLsizei height,
                   GLint border);
  void DefineTextureLevel(const ZorvelContext& ctx, GLuint texture, GLenum target, GLint level, GLsizei width,
                          GLsizei height, GLint border);
  void DefineMultiTexLevel(const ZorvelContext& ctx, GLenum texunit, GLenum target, GLint level, GLsizei width,
                           GLsizei height, GLint border);
  void DefineCopiedLevel(ZorvelContext& ctx, GLenum target, GLint level, GLsizei width, GLsizei height,
                         GLint border);
  void DefineCopiedTextureLevel(ZorvelContext& ctx, GLuint texture, GLenum target, GLint level, GLsizei width,
                                GLsizei height, GLint border);
  void DefineCopiedMultiTexLevel(ZorvelContext& ctx, GLenum texunit, GLenum target, GLint level, GLsizei width,
                                 GLsizei height, GLint border);
  void DefineLevels(GLenum target, GLsizei levels, GLsizei width, GLsizei height);
  void DefineTextureLevels(GLuint texture, GLenum target, GLsizei levels, GLsizei width, GLsizei height);
  void GenerateLevels(GLenum target);
  void GenerateTextureLevels(GLuint texture, GLenum target);
  void GenerateMultiTexLevels(GLenum texunit, GLenum target);
  // Which of the first 16 units sample an incomplete texture with their
  // filter (their sampler's, or the texture's own): bit u for the unit's 2D
  // texture, bit 16 + u for its cube map. What the fixed-function emulator
  // asks before each textured draw (GL_INCOMPLETE_TEXTURE_UNITS_ZORVEL).
  std::uint32_t IncompleteUnits();

  GLuint activeTextureUnit = 0;
  GLuint nextSamplerName = 1;
  bool srgbDecodeAvailable = false;
  bool anisotropyAvailable = false;
  TextureUnit textureUnits[kUnits];
  std::map<GLuint, std::unique_ptr<SamplingState>> samplerStates;
  std::shared_ptr<Textures> textures = std::make_shared<Textures>();

 private:
  // The texture bound on the active unit to the target's index, or null.
  // This and the next two only while the records are locked.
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
  bool answerParameter(TextureState* t, GLenum pname, T* params);
  // The record of the texture an image call of `target` defines on the
  // active unit, a named unit, or by name; null for none. Only while the
  // records are locked.
  TextureState* imageTexture(GLuint unit, GLenum target);
  TextureState* namedImageTexture(GLuint texture, GLenum target);
  // Whether the pname is one the driver cannot take here (with its warning).
  bool unsupported(GLenum pname) const;
  // The record of a texture, made on first sight with the target it is used
  // with; for texture 0 the group's of the target's binding (null for
  // a target whose texture 0 has none); null for a target the emulator keeps
  // no binding of. recordOf only while the records are locked; textureRecord
  // locks them.
  std::shared_ptr<TextureState> recordOf(GLuint texture, GLenum target);
  std::shared_ptr<TextureState> textureRecord(GLuint texture, GLenum target);
  // The parameters a unit samples its texture with (its sampler's, or the
  // texture's own) sent to the driver where they are not what it holds.
  // Only while the records are locked.
  void transfer(ZorvelContext& ctx, GLuint unit, TextureState& t);
  // Whether the driver copies from the framebuffer it reads.
  bool copies(ZorvelContext& ctx);
  template <class T>
  bool setTexParameter(ZorvelContext& ctx, GLenum target, GLenum pname, const T* params, unsigned given);
  template <class T>
  bool setSamplerParameter(GLuint sampler, GLenum pname, const T* params, unsigned given);
};

}  // namespace Emu
}  // namespace Zorvel
