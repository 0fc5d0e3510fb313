#pragma once
// Texture conversion (level 2): what converting an upload between pixel
// formats needs to know — the texture bound to each target of each unit, the
// format and type of every level of every texture, the unpack alignment —
// and the buffer that converts client pixels from one (format, type) pair to
// another through the pixel-format converters. No context creates this
// emulator and no emulation function consults it; it is complete for the
// day one does.
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "generated/gl_types.gen.h"
#include "util/ownership.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class TextureUnitState;

struct TextureLevelState {
  GLenum format = GL_RGBA;
  GLenum type = GL_UNSIGNED_BYTE;
};

// One texture: the unit references that hold it (one entry per reference,
// so a unit may appear twice) and the format and type of its levels.
class TextureState {
 public:
  // The key of the entry that stands for every level without its own.
  enum FormatLevel : GLint { AllLevels = -1 };

  TextureState() = default;
  // A copy lists the same units and levels. Assigning over a texture would
  // leave its units pointing at it unlisted, so there is no assignment.
  TextureState(const TextureState&) = default;
  TextureState& operator=(const TextureState&) = delete;
  ~TextureState() { UnbindAll(); }

  void Bind(TextureUnitState* unit) { boundTextureUnits.push_back(unit); }
  // Removes the first entry of the unit, if any.
  void Unbind(TextureUnitState* unit);
  // Releases the texture from every unit reference that holds it.
  void UnbindAll();
  // Released from all units, its levels cleared.
  void Reset();
  void SetFormatAndType(GLint level, GLenum format, GLenum type);
  void GetFormatAndType(GLint level, GLenum* format, GLenum* type);
  // Every level takes the format and type of level 0 (or of the all-levels
  // entry when level 0 has none), as generating the mipmaps makes them.
  void SimulateComputeMipMaps();

  std::list<TextureUnitState*> boundTextureUnits;
  std::map<GLint, TextureLevelState> levelStates;

 private:
  TextureLevelState& GetLevelState_(GLint level);
};

// A unit's binding of one target; the texture lists the unit for as long as
// the reference holds it.
class TextureStateRef {
 public:
  TextureStateRef() = default;
  TextureStateRef(const TextureStateRef&) = delete;
  TextureStateRef& operator=(const TextureStateRef&) = delete;
  ~TextureStateRef() { Reset(nullptr, nullptr); }

  void Reset(TextureUnitState* unit, TextureState* texture);
  TextureState* Get() const { return textureState; }
  bool IsBound(const TextureState* texture) const { return textureState == texture; }

 private:
  TextureState* textureState = nullptr;
  TextureUnitState* textureUnitState = nullptr;
};

// The bindings of one unit: 2D, cube map (with its six face targets) and
// rectangle. Other targets have no binding.
class TextureUnitState {
 public:
  TextureUnitState() = default;
  TextureUnitState(const TextureUnitState&) = delete;
  TextureUnitState& operator=(const TextureUnitState&) = delete;

  void Bind(GLenum target, TextureState* texture);
  // Clears each reference that holds the texture; nothing for null.
  void Unbind(TextureState* texture);
  void UnbindAll();
  // The texture bound to the target, null for none or a target without a binding.
  TextureState* GetBinding(GLenum target);
  // Whether the unit has a binding for the target.
  bool Binds(GLenum target) { return reference(target) != nullptr; }

  TextureStateRef binding2D;
  TextureStateRef bindingCubeMap;
  TextureStateRef bindingRectangle;

 private:
  TextureStateRef* reference(GLenum target);
};

struct PixelStorageStateGLES20 {
  GLint unpackAlignment = 4;
  void Reset() { unpackAlignment = 4; }
};

// Client pixels converted to the pair given at construction.
class ConvertedBuffer {
 public:
  ConvertedBuffer(const PixelStorageStateGLES20& pixelStorage, GLenum format, GLenum type)
      : pixelStorageState(pixelStorage), format(format), type(type) {}

  // Converts a width × height image of (format, type) read under the unpack
  // alignment. True when `buffer` now holds the converted rows (each padded
  // to a multiple of 4 bytes); false, with `buffer` untouched, when the pair
  // is the buffer's own (the data can go as it is), the alignment is not 1,
  // 2, 4 or 8, a size is negative or too large, the data is null, or either
  // pair has no converter.
  bool ConvertFrom(GLsizei width, GLsizei height, GLenum format, GLenum type, const void* data);

  const PixelStorageStateGLES20& pixelStorageState;
  std::vector<std::uint8_t> buffer;
  const GLenum format;
  const GLenum type;
};

class TexC {
 public:
  static constexpr unsigned kUnits = 96;

  TexC();
  TexC(const TexC&) = delete;
  TexC& operator=(const TexC&) = delete;

  void Init(ZorvelContext& ctx);

  void ShadowActiveTexture(GLenum texture);
  void ShadowPixelStore(GLenum pname, GLint value);
  void ShadowGenTextures(GLsizei n, const GLuint* names);
  void ShadowDeleteTextures(GLsizei n, const GLuint* names);
  void ShadowBindTexture(GLenum target, GLuint texture);
  void ShadowTexImage2D(GLenum target, GLint level, GLenum format, GLenum type);
  void ShadowGenerateMipmap(GLenum target);
  void GetFormatAndType(GLenum target, GLint level, GLenum* format, GLenum* type);

  TextureState* GetBoundTexture_(GLenum texture, GLenum target);
  TextureState* GetBoundTextureUnit_(GLuint unit, GLenum target);
  TextureState* GetTexture_(GLuint name);
  void GenTexture_(GLuint name);
  void DeleteTexture_(GLuint name);
  void Reset_();

  // Declared in this order so that destruction releases the default state,
  // then the units from the last to the first, then the share of the map.
  shared_map<GLuint, TextureState> mapTextureToTextureState;
  PixelStorageStateGLES20 pixelStorageState;
  GLuint activeTextureUnit = 0;
  TextureUnitState textureUnitStates[kUnits];
  TextureState defaultTextureState;
};

}  // namespace Emu
}  // namespace Zorvel
