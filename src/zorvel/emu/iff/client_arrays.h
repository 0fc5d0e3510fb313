#pragma once
// The fixed-function emulator's client arrays. Owns the layout of the
// fixed-function attributes on generic attributes (which generic attribute
// each one uses and back, the range of the texture coordinates, how many
// generic attributes there are), the client active texture unit, the
// record of what the driver has bound (DriverBindings: the application's
// vertex array object and array buffer or immediate mode's, which it hands
// to immediate mode), the object whose enabled-array set is live, and the
// set of every vertex array object but that one (whose live set is the state
// record's arrayEnables).
#include <cassert>
#include <cstdint>
#include <map>

#include "emu/iff/basics.h"
#include "emu/iff/driver_bindings.h"
#include "emu/iff/immediate_mode.h"
#include "emu/iff/state_record.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {

class ZorvelContext;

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

// What the client-array operations act on besides the component: the call's
// context, immediate mode (its own objects, which the application never
// reaches) and the record, whose arrayEnables is the bound object's live
// set.
struct ArrayScope {
  ZorvelContext* ctx;
  ImmediateMode& immediate;
  IffState& state;
  IffVersion& counter;
};

class ClientArrays {
 public:
  static constexpr unsigned maxAttributes = IffLimits::maxAttributes;

  ClientArrays();
  // The layout for a driver of that many generic attributes (16 at most):
  // one of its own for each attribute from 16 on, a shared one below.
  void LayOut(std::uint32_t attributes);

  // The unit of a call that names none: an attribute without units, or
  // texture coordinates of the client active unit. A glMultiTexCoord target
  // below GL_TEXTURE0 is refused before it could be taken for it.
  static constexpr int noUnit = -1;

  // The generic attribute of a fixed-function attribute; texture
  // coordinates of `unit` (the client active unit for noUnit); -1 for
  // none. Inline: every immediate-mode attribute call asks.
  int AttrIndex(ZorvelFixedFunctionAttrib attribute, int unit) const {
    if (attribute >= ffPosition && attribute <= ffEdgeFlag) return map_[attribute];
    if (unit == noUnit) unit = int(clientActiveTexture_);
    if (attribute == ffTexCoord && unsigned(unit) < texCoordCount_) return int(texCoordBegin_) + unit;
    return -1;
  }
  // The generic attribute of a client-array capability, -1 for none.
  std::int32_t IndexOf(GLenum cap) const;
  // The generic attribute of the coordinate array of a client unit, -1 for
  // none.
  std::int32_t TexCoordIndex(std::uint32_t unit) const;

  // The row of the current values that a call of a fixed-function
  // attribute writes (texture coordinates: unit 0's), as its byte offset:
  // its generic attribute's where the layout gives it one, IffLimits::sinkRow's
  // otherwise, before the layout too. The calls whose attribute and unit are
  // constants then write without testing or scaling the index; only a
  // debug build tests that the generated code is one of the attributes.
  std::uint32_t FixedRowOffset(ZorvelFixedFunctionAttrib attribute) const {
    assert(attribute >= ffPosition && attribute <= ffTexCoord);
    return fixedRowOffsets_[attribute];
  }

  std::int32_t attributeMap(int attribute) const { return map_[attribute]; }
  const std::int32_t (&attributeMap() const)[maxAttributes] { return map_; }
  const std::int32_t (&attributeInverseMap() const)[maxAttributes] { return inverse_; }
  std::uint32_t texCoordBegin() const { return texCoordBegin_; }
  std::uint32_t texCoordEnd() const { return texCoordEnd_; }
  // The coordinate sets (GL_MAX_TEXTURE_COORDS): at most one a texture unit.
  std::uint32_t texCoordCount() const { return texCoordCount_; }
  std::uint32_t attributeCount() const { return attributeCount_; }

  std::uint32_t clientActiveTexture() const { return clientActiveTexture_; }
  void setClientActiveTexture(std::uint32_t unit) { clientActiveTexture_ = unit; }

  GLuint applicationVao() const { return bindings_.applicationVao(); }
  // Handed to immediate mode, which binds its own array buffer through it.
  DriverBindings& driverBindings() { return bindings_; }
  GLuint currentVao() const { return currentVao_; }
  // Binds `name`: the bound object's live set is kept, and the new one's
  // returned.
  std::uint32_t Switch(GLuint name, std::uint32_t liveEnables) {
    vaoArrays_[currentVao_] = liveEnables;
    vaoRefused_[currentVao_] = refused_;
    currentVao_ = name;
    refused_ = vaoRefused_[name];
    return vaoArrays_[name];
  }
  // Object 0 bound without keeping the bound object's set: a new context,
  // or the bound object deleted.
  void Reset() {
    currentVao_ = 0;
    refused_ = vaoRefused_[0];
  }
  // The arrays of the bound object in a format the driver takes none of
  // (driverArrayType): their attributes stay disabled in the driver, and
  // every draw reads their current values, as it reads those of the arrays
  // that are off.
  std::uint32_t refusedArrays() const { return refused_; }
  // The format of generic attribute `index`'s array, as a pointer call the
  // vertex-array-object emulator takes gives it.
  void NoteFormat(const ZorvelContext& ctx, GLuint index, GLint size, GLenum type);
  std::map<GLuint, std::uint32_t>& vaoArrays() { return vaoArrays_; }

  // ---- The operations of the client-array calls -------------------------------
  // Each binds the application's object and array buffer back first where
  // it reaches the driver's arrays (RestoreVao), as immediate mode
  // leaves its own bound.
  void EnableClientState(const ArrayScope& s, GLenum cap, bool on);
  // The indexed forms name the client unit of a coordinate array.
  void EnableClientStateIndexed(const ArrayScope& s, GLenum cap, GLuint unit, bool on);
  // Whether an array is on (true: it names a client array).
  bool ClientStateEnabled(const ArrayScope& s, GLenum cap, GLboolean& out);
  bool ClientUnitArrayEnabled(const ArrayScope& s, GLuint unit, GLboolean& out);
  void VertexPointer(const ArrayScope& s, int size, GLenum type, int stride, const void* pointer);
  void NormalPointer(const ArrayScope& s, GLenum type, int stride, const void* pointer);
  void ColorPointer(const ArrayScope& s, int size, GLenum type, int stride, const void* pointer);
  void SecondaryColorPointer(const ArrayScope& s, int size, GLenum type, int stride, const void* pointer);
  void FogCoordPointer(const ArrayScope& s, GLenum type, int stride, const void* pointer);
  void EdgeFlagPointer(const ArrayScope& s, int stride, const void* pointer);
  void TexCoordPointer(const ArrayScope& s, int size, GLenum type, int stride, const void* pointer);
  void InterleavedArrays(const ArrayScope& s, GLenum format, int stride, const void* pointer);
  template <class T>
  static void GetAttrib(ZorvelContext* ctx, GLuint index, GLenum pname, T* params);
  template <class T>
  bool VaGet(const ArrayScope& s, GLenum pname, T* params);
  template <class T>
  bool VaGet(const ArrayScope& s, GLenum pname, T* params, std::uint32_t unit);
  void EnableArray(const ArrayScope& s, GLuint index, bool on);
  // The live set of the bound object is the record's; the component keeps
  // the others'.
  void BindVertexArray(const ArrayScope& s, GLuint name);
  // The application's bind, which also names the object to bind back.
  void BindApplicationVertexArray(const ArrayScope& s, GLuint name);
  // Immediate mode's object bound for its batches, and the application's
  // object and array buffer bound back (DriverBindings), the live set
  // following the object.
  void BindImmediateVao(const ArrayScope& s);
  void RestoreVao(const ArrayScope& s);
  void DeleteVertexArrays(const ArrayScope& s, int n, const GLuint* arrays);
  void DeleteBuffers(const ArrayScope& s, int n, const GLuint* buffers);
  GLboolean IsVertexArray(const ArrayScope& s, GLuint name);
  // true, leaving GL_INVALID_ENUM, for a unit past the coordinate sets
  // advertised; otherwise records the unit and lets the call go on.
  bool ClientActiveTexture(ZorvelContext* ctx, GLenum texture);
  void ShadowClientActiveTexture(GLenum texture);

 private:
  void SwitchArray(const ArrayScope& s, std::int32_t index, bool on);
  bool ArrayEnabled(const ArrayScope& s, std::int32_t index, GLboolean& out);
  void AttribPointer(const ArrayScope& s, std::int32_t index, int size, GLenum type, GLboolean normalized,
                     int stride, const void* pointer);

  std::int32_t map_[maxAttributes];
  std::int32_t inverse_[maxAttributes];
  std::uint32_t fixedRowOffsets_[ffTexCoord + 1];
  std::uint32_t texCoordBegin_ = 0;
  std::uint32_t texCoordEnd_ = 0;
  std::uint32_t texCoordCount_ = 0;
  std::uint32_t attributeCount_ = 0;
  std::uint32_t clientActiveTexture_ = 0;
  DriverBindings bindings_;
  GLuint currentVao_ = 0;
  std::map<GLuint, std::uint32_t> vaoArrays_;
  std::uint32_t refused_ = 0;
  std::map<GLuint, std::uint32_t> vaoRefused_;
};

}  // namespace Emu
}  // namespace Zorvel
