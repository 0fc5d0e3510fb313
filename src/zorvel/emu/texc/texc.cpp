/*
 * Remembers the pixel format and type each texture level was last defined with, and converts
 * client pixels to another format. The Shadow methods mirror GL calls into the records and issue
 * none; level calls act on the active unit, so unit switches and binds must be reported before
 * them. Units and textures point at each other, and TextureStateRef::Reset updates both sides.
 * ConvertedBuffer::ConvertFrom uses none of these records.
 */
#include "emu/texc/texc.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "core/context.h"
#include "emu/checks.h"
#include "info/emu_info.h"
#include "util/pixel_conversion.h"

namespace Zorvel {
namespace Emu {

// ---- one texture ----

void TextureState::Unbind(TextureUnitState* unit) {
  const auto found = std::find(boundTextureUnits.begin(), boundTextureUnits.end(), unit);
  if (found != boundTextureUnits.end()) boundTextureUnits.erase(found);
}

void TextureState::UnbindAll() {
  // The units' references remove themselves from this list as they are
  // cleared, so the list is taken out before it is walked.
  std::list<TextureUnitState*> units;
  units.swap(boundTextureUnits);
  // Each call leads through TextureStateRef::Reset back to Unbind on this texture, which finds the
  // member list already empty and does nothing.
  for (TextureUnitState* unit : units) unit->Unbind(this);
}

void TextureState::Reset() {
  UnbindAll();
  levelStates.clear();
}

void TextureState::SetFormatAndType(GLint level, GLenum format, GLenum type) {
  TextureLevelState& state = levelStates[level];
  state.format = format;
  state.type = type;
}

void TextureState::GetFormatAndType(GLint level, GLenum* format, GLenum* type) {
  const TextureLevelState& state = GetLevelState_(level);
  if (format) *format = state.format;
  if (type) *type = state.type;
}

// A level without its own entry is answered from the AllLevels entry, which operator[] creates if
// it is missing, so even a query can add to the map.
TextureLevelState& TextureState::GetLevelState_(GLint level) {
  const auto found = levelStates.find(level);
  if (found != levelStates.end()) return found->second;
  return levelStates[AllLevels];
}

// Leaves a single entry that answers for every level: with level 0 set to GL_RGBA, a query for
// level 5 now gives GL_RGBA too. A later SetFormatAndType for level 2 overrides it for that level
// only. The base is a copy because the swap retires the map it came from.
void TextureState::SimulateComputeMipMaps() {
  const TextureLevelState base = GetLevelState_(0);
  std::map<GLint, TextureLevelState> levels;
  levels[AllLevels] = base;
  levelStates.swap(levels);
}

// ---- unit references ----

void TextureStateRef::Reset(TextureUnitState* unit, TextureState* texture) {
  // The old texture is released with the old unit pointer, so this has to come before the members
  // are overwritten.
  if (textureState) textureState->Unbind(textureUnitState);
  textureUnitState = unit;
  textureState = texture;
  if (textureState) textureState->Bind(textureUnitState);
}

// The face targets share the cube map's reference, because GL binds a cube map as a whole. For a
// null result Bind does nothing and GetBinding returns null.
TextureStateRef* TextureUnitState::reference(GLenum target) {
  switch (target) {
    case GL_TEXTURE_2D: return &binding2D;
    case GL_TEXTURE_RECTANGLE: return &bindingRectangle;
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_CUBE_MAP_POSITIVE_X:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_X:
    case GL_TEXTURE_CUBE_MAP_POSITIVE_Y:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_Y:
    case GL_TEXTURE_CUBE_MAP_POSITIVE_Z:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_Z: return &bindingCubeMap;
    default: return nullptr;
  }
}

void TextureUnitState::Bind(GLenum target, TextureState* texture) {
  if (TextureStateRef* ref = reference(target)) ref->Reset(this, texture);
}

void TextureUnitState::Unbind(TextureState* texture) {
  if (!texture) return;
  for (TextureStateRef* ref : {&binding2D, &bindingCubeMap, &bindingRectangle})
    if (ref->IsBound(texture)) ref->Reset(nullptr, nullptr);
}

void TextureUnitState::UnbindAll() {
  for (TextureStateRef* ref : {&binding2D, &bindingCubeMap, &bindingRectangle}) ref->Reset(nullptr, nullptr);
}

TextureState* TextureUnitState::GetBinding(GLenum target) {
  const TextureStateRef* ref = reference(target);
  return ref ? ref->Get() : nullptr;
}

// ---- the converted buffer ----

namespace {

bool validAlignment(GLint alignment) {
  return alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8;
}

// The multiple must not be 0. For 10 bytes and a multiple of 4, 13 / 4 gives 3 and the result is
// 12; 12 bytes stay 12.
std::size_t roundedUp(std::size_t bytes, std::size_t multiple) { return (bytes + multiple - 1) / multiple * multiple; }

// The bytes of `rows` rows of `stride` bytes; false when the product overflows.
bool fits(std::size_t rows, std::size_t stride, std::size_t* total) {
  // Dividing the limit avoids the multiplication that could overflow, and testing the stride first
  // keeps an empty row from dividing by 0.
  if (stride && rows > std::numeric_limits<std::size_t>::max() / stride) return false;
  *total = rows * stride;
  return true;
}

}  // namespace

// True means the buffer holds the converted image. False covers both an image already in the
// wanted format and one that cannot be converted; the buffer is then left as it was.
bool ConvertedBuffer::ConvertFrom(GLsizei width, GLsizei height, GLenum srcFormat, GLenum srcType,
                                  const void* data) {
  if (srcFormat == format && srcType == type) return false;
  if (!validAlignment(pixelStorageState.unpackAlignment) || width < 0 || height < 0) return false;
  const IConversion* to = GetConversionInterface(format, type);
  const IConversion* from = GetConversionInterface(srcFormat, srcType);
  if (!to || !from) return false;
  if (!data && width && height) return false;

  // Widths are at most 2^31 and pixels at most 4 bytes, so a row's bytes fit;
  // only the whole image can exceed what memory holds.
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t dstStride = roundedUp(w * to->GetPackedPixelByteSize(), 4);
  // Source rows follow the unpack alignment, or the pixel's own if that is larger, while converted
  // rows are padded to 4 bytes. Five 2-byte pixels at an unpack alignment of 8 take 16 bytes per
  // source row, but 12 in the buffer if the result also has 2-byte pixels.
  const std::size_t srcAlignment =
      std::max<std::size_t>(from->GetPackedPixelAlignmentSize(), pixelStorageState.unpackAlignment);
  const std::size_t srcStride = roundedUp(w * from->GetPackedPixelByteSize(), srcAlignment);
  std::size_t total = 0;
  if (!fits(static_cast<std::size_t>(height), dstStride, &total)) return false;

  buffer.resize(total);
  // An image without area ends here, before the data pointer, which may then be null, is used.
  if (total == 0) return true;
  std::vector<std::uint32_t> row(w);
  const std::uint8_t* src = static_cast<const std::uint8_t*>(data);
  std::uint8_t* dst = buffer.data();
  for (GLsizei y = 0; y < height; ++y, src += srcStride, dst += dstStride) {
    from->Unpack32(src, row.data(), static_cast<unsigned>(w));
    to->Pack32(row.data(), dst, static_cast<unsigned>(w));
  }
  return true;
}

// ---- the emulator ----

TexC::TexC() { Reset_(); }

void TexC::Init(ZorvelContext& ctx) {
  if (ctx.emuInfo) ctx.emuInfo->maxCombinedTextureImageUnits = kUnits;
  // A context that joins a share group sees the group's textures, through
  // the emulator of the group's first context; where that context has none
  // (or is this one), the emulator keeps a map of its own.
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  if (first && first != &ctx && first->emuTexC) mapTextureToTextureState = first->emuTexC->mapTextureToTextureState;
  Reset_();
}

void TexC::Reset_() {
  pixelStorageState.Reset();
  activeTextureUnit = 0;
  for (TextureUnitState& unit : textureUnitStates) unit.UnbindAll();
  defaultTextureState.Reset();
}

void TexC::ShadowActiveTexture(GLenum texture) {
  if (validTextureEnum(texture)) activeTextureUnit = texture - GL_TEXTURE0;
}

void TexC::ShadowPixelStore(GLenum pname, GLint value) {
  if (pname == GL_UNPACK_ALIGNMENT) pixelStorageState.unpackAlignment = value;
}

void TexC::ShadowGenTextures(GLsizei n, const GLuint* names) {
  if (!names) return;
  for (GLsizei i = 0; i < n; ++i) GenTexture_(names[i]);
}

void TexC::ShadowDeleteTextures(GLsizei n, const GLuint* names) {
  if (!names) return;
  for (GLsizei i = 0; i < n; ++i) DeleteTexture_(names[i]);
}

void TexC::ShadowBindTexture(GLenum target, GLuint texture) {
  if (activeTextureUnit >= kUnits || !textureUnitStates[activeTextureUnit].Binds(target)) return;
  // Name 0 empties the reference, and GetBoundTextureUnit_ then supplies the default record.
  textureUnitStates[activeTextureUnit].Bind(target, texture ? GetTexture_(texture) : nullptr);
}

void TexC::ShadowTexImage2D(GLenum target, GLint level, GLenum format, GLenum type) {
  if (TextureState* texture = GetBoundTextureUnit_(activeTextureUnit, target))
    texture->SetFormatAndType(level, format, type);
}

void TexC::ShadowGenerateMipmap(GLenum target) {
  if (TextureState* texture = GetBoundTextureUnit_(activeTextureUnit, target)) texture->SimulateComputeMipMaps();
}

void TexC::GetFormatAndType(GLenum target, GLint level, GLenum* format, GLenum* type) {
  if (TextureState* texture = GetBoundTextureUnit_(activeTextureUnit, target))
    texture->GetFormatAndType(level, format, type);
}

TextureState* TexC::GetBoundTexture_(GLenum texture, GLenum target) {
  // An enum below GL_TEXTURE0 wraps to a number far above kUnits, so the range test in the called
  // method catches it.
  return GetBoundTextureUnit_(texture - GL_TEXTURE0, target);
}

TextureState* TexC::GetBoundTextureUnit_(GLuint unit, GLenum target) {
  if (unit >= kUnits) return nullptr;
  TextureState* bound = textureUnitStates[unit].GetBinding(target);
  // An empty binding, or a target the unit has no reference for, gives the one default record
  // shared by all units and targets. Null is returned only for a unit out of range.
  return bound ? bound : &defaultTextureState;
}

TextureState* TexC::GetTexture_(GLuint name) {
  // Handled first because GenTexture_ ignores 0: the second lookup would find nothing and the
  // assertion would fail.
  if (name == 0) return &defaultTextureState;
  auto tfti = mapTextureToTextureState.find(name);
  if (tfti == mapTextureToTextureState.end()) {
    GenTexture_(name);
    tfti = mapTextureToTextureState.find(name);
  }
  assert(tfti != mapTextureToTextureState.end());
  return &tfti->second;
}

void TexC::GenTexture_(GLuint name) {
  // A name already present is reset in place, which unbinds it from its units and forgets its
  // levels; a new one is created by operator[].
  if (name) mapTextureToTextureState[name].Reset();
}

void TexC::DeleteTexture_(GLuint name) {
  if (name) mapTextureToTextureState.erase(name);
}

}  // namespace Emu
}  // namespace Zorvel
