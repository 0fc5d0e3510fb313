#pragma once
// The fixed-function emulator's client arrays. Owns the layout of the
// fixed-function attributes on generic attributes (which generic attribute
// each one uses and back, the range of the texture coordinates, how many
// generic attributes there are), the client active texture unit, the
// application's vertex array object and the one the driver has bound, and
// the enabled-array set of every vertex array object but the bound one
// (whose live set is the state record's arrayEnables).
#include <cstdint>
#include <map>

#include "emu/iff/basics.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {

// The fixed-function vertex attributes, which the emulator maps onto
// generic attributes (Iff::AttrIndex).
enum ZorvelFixedFunctionAttrib : int {
  ffPosition = 0,
  ffWeight = 1,
  ffNormal = 2,
  ffColor = 3,
  ffSecondaryColor = 4,
  ffFogCoord = 5,
  ffEdgeFlag = 6,
  ffTexCoord = 7,
};

namespace Emu {

class ClientArrays {
 public:
  static constexpr unsigned maxAttributes = IffLimits::maxAttributes;

  ClientArrays();
  // The layout for a driver of that many generic attributes (16 at most):
  // one of its own for each attribute from 16 on, a shared one below.
  void LayOut(std::uint32_t attributes);

  // The generic attribute of a fixed-function attribute; texture
  // coordinates of `unit` (the client active unit when negative); -1 for
  // none. Inline: every immediate-mode attribute call asks.
  int AttrIndex(ZorvelFixedFunctionAttrib attribute, int unit) const {
    if (attribute >= ffPosition && attribute <= ffEdgeFlag) return map_[attribute];
    if (unit < 0) unit = int(clientActiveTexture_);
    if (attribute == ffTexCoord && unsigned(unit) < texCoordCount_) return int(texCoordBegin_) + unit;
    return -1;
  }
  // The generic attribute of a client-array capability, -1 for none.
  std::int32_t IndexOf(GLenum cap) const;
  // The generic attribute of the coordinate array of a client unit, -1 for
  // none.
  std::int32_t TexCoordIndex(std::uint32_t unit) const;

  std::int32_t attributeMap(int attribute) const { return map_[attribute]; }
  const std::int32_t (&attributeMap() const)[maxAttributes] { return map_; }
  const std::int32_t (&attributeInverseMap() const)[maxAttributes] { return inverse_; }
  std::uint32_t texCoordBegin() const { return texCoordBegin_; }
  std::uint32_t texCoordEnd() const { return texCoordEnd_; }
  std::uint32_t texCoordCount() const { return texCoordCount_; }
  std::uint32_t attributeCount() const { return attributeCount_; }

  std::uint32_t clientActiveTexture() const { return clientActiveTexture_; }
  void setClientActiveTexture(std::uint32_t unit) { clientActiveTexture_ = unit; }

  GLuint applicationVao() const { return applicationVao_; }
  void setApplicationVao(GLuint name) { applicationVao_ = name; }
  GLuint currentVao() const { return currentVao_; }
  // Binds `name`: the bound object's live set is kept, and the new one's
  // returned.
  std::uint32_t Switch(GLuint name, std::uint32_t liveEnables) {
    vaoArrays_[currentVao_] = liveEnables;
    currentVao_ = name;
    return vaoArrays_[name];
  }
  // Object 0 bound without keeping the bound object's set: a new context,
  // or the bound object deleted.
  void Reset() { currentVao_ = 0; }
  std::map<GLuint, std::uint32_t>& vaoArrays() { return vaoArrays_; }

 private:
  std::int32_t map_[maxAttributes];
  std::int32_t inverse_[maxAttributes];
  std::uint32_t texCoordBegin_ = 0;
  std::uint32_t texCoordEnd_ = 0;
  std::uint32_t texCoordCount_ = 0;
  std::uint32_t attributeCount_ = 0;
  std::uint32_t clientActiveTexture_ = 0;
  GLuint applicationVao_ = 0;
  GLuint currentVao_ = 0;
  std::map<GLuint, std::uint32_t> vaoArrays_;
};

}  // namespace Emu
}  // namespace Zorvel
