// The client arrays and vertex array objects: the fixed-function arrays
// mapped onto generic attributes, their pointers and queries, and the
// enabled-array set of each vertex array object, and the operations of the
// calls on them.
#include "emu/iff/client_arrays.h"

#include <algorithm>

#include "emu/engine.h"
#include "emu/iff/diagnostics.h"
#include "emu/iff/driver_calls.h"
#include "info/token.h"
#include "util/interleaved.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

// Fixed-function attribute -> generic attribute and back, for drivers with at
// least 16 generic attributes and for those with fewer. 99: the attribute has
// no generic attribute. Texture coordinates take their own range.
constexpr std::int32_t ZFF2AMap16[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const std::int32_t ZFF2AInvMap16[16] = {0, 1, 2, 3, 4, 5, 6, 99, 7, 7, 7, 7, 7, 7, 7, 7};
constexpr std::uint32_t ZFF2ATexBegin16 = 8, ZFF2ATexEnd16 = 16;
constexpr std::int32_t ZFF2AMap8[8] = {0, 99, 2, 1, 99, 7, 99, 3};
const std::int32_t ZFF2AInvMap8[8] = {0, 3, 2, 7, 7, 7, 4, 5};
constexpr std::uint32_t ZFF2ATexBegin8 = 3, ZFF2ATexEnd8 = 6;

// The fixed-function attribute calls test for a new vertex only on the
// position's calls (Iff::FixedAttribute): the position maps to the
// provoking attribute, and no other fixed-function attribute, texture
// coordinates included, may.
template <std::size_t n>
constexpr bool onlyThePositionProvokes(const std::int32_t (&map)[n], std::uint32_t texBegin) {
  if (std::uint32_t(map[ffPosition]) != ImmediateMode::provokingAttribute) return false;
  for (std::size_t a = ffPosition + 1; a <= ffEdgeFlag; ++a)
    if (std::uint32_t(map[a]) == ImmediateMode::provokingAttribute) return false;
  return texBegin > ImmediateMode::provokingAttribute;
}
static_assert(onlyThePositionProvokes(ZFF2AMap16, ZFF2ATexBegin16));
static_assert(onlyThePositionProvokes(ZFF2AMap8, ZFF2ATexBegin8));

}  // namespace

// ---- The component ---------------------------------------------------------------

ClientArrays::ClientArrays() {
  for (unsigned i = 0; i < maxAttributes; ++i) map_[i] = inverse_[i] = -1;
  for (std::uint32_t& offset : fixedRowOffsets_) offset = IffLimits::sinkRow * sizeof(Float4);
}

void ClientArrays::LayOut(std::uint32_t attributes) {
  attributeCount_ = attributes;
  if (attributeCount_ >= 16) {
    for (unsigned i = 0; i < 16; ++i) {
      map_[i] = ZFF2AMap16[i];
      inverse_[i] = ZFF2AInvMap16[i];
    }
    texCoordBegin_ = ZFF2ATexBegin16;
    texCoordEnd_ = ZFF2ATexEnd16;
  } else {
    for (unsigned i = 0; i < 16; ++i) {
      map_[i] = i < 8 ? ZFF2AMap8[i] : -1;
      inverse_[i] = i < 8 ? ZFF2AInvMap8[i] : -1;
    }
    texCoordBegin_ = ZFF2ATexBegin8;
    texCoordEnd_ = ZFF2ATexEnd8;
  }
  // The coordinate sets: those with a generic attribute and a texture
  // matrix (the emulator keeps the matrices of its texture units).
  texCoordCount_ = std::min<std::uint32_t>(texCoordEnd_ - texCoordBegin_, IffLimits::textureUnitCount);
  clientActiveTexture_ = 0;
  auto offset = [this](std::int32_t index) {
    const bool row = index >= 0 && std::uint32_t(index) < attributeCount_;
    return std::uint32_t(row ? std::uint32_t(index) : IffLimits::sinkRow) * std::uint32_t(sizeof(Float4));
  };
  for (int a = ffPosition; a <= ffEdgeFlag; ++a) fixedRowOffsets_[a] = offset(map_[a]);
  fixedRowOffsets_[ffTexCoord] = offset(texCoordCount_ ? std::int32_t(texCoordBegin_) : -1);
}

std::int32_t ClientArrays::TexCoordIndex(std::uint32_t unit) const {
  return unit < texCoordCount_ ? std::int32_t(texCoordBegin_ + unit) : -1;
}

std::int32_t ClientArrays::IndexOf(GLenum cap) const {
  switch (cap) {
    case GL_VERTEX_ARRAY: return map_[ffPosition];
    case GL_NORMAL_ARRAY: return map_[ffNormal];
    case GL_COLOR_ARRAY: return map_[ffColor];
    case GL_SECONDARY_COLOR_ARRAY: return map_[ffSecondaryColor];
    case GL_FOG_COORDINATE_ARRAY: return map_[ffFogCoord];
    case GL_EDGE_FLAG_ARRAY: return map_[ffEdgeFlag];
    case GL_TEXTURE_COORD_ARRAY: return TexCoordIndex(clientActiveTexture_);
    default: return -1;
  }
}

// ---- Client arrays ------------------------------------------------------------------

// The client array on generic attribute `index` (-1: none) switched on or off.
void ClientArrays::SwitchArray(const ArrayScope& s, std::int32_t index, bool on) {
  if (index == -1) return;
  RestoreVao(s);
  if (std::uint32_t(index) >= attributeCount_) return;
  if (on)
    own<Slot::glEnableVertexAttribArray>(s.ctx)(GLuint(index));
  else
    own<Slot::glDisableVertexAttribArray>(s.ctx)(GLuint(index));
  EnableArray(s, GLuint(index), on);
}

void ClientArrays::EnableClientState(const ArrayScope& s, GLenum cap, bool on) { SwitchArray(s, IndexOf(cap), on); }

// The indexed forms leave the client active unit as it is. A unit past the
// coordinate sets advertised is GL_INVALID_ENUM, as glClientActiveTexture
// leaves it, and changes nothing.
void ClientArrays::EnableClientStateIndexed(const ArrayScope& s, GLenum cap, GLuint unit, bool on) {
  if (!advertisedClientUnit(*s.ctx, GLenum(GL_TEXTURE0 + unit))) {
    leaveError(s.ctx, GL_INVALID_ENUM);
    return;
  }
  SwitchArray(s, cap == GL_TEXTURE_COORD_ARRAY ? TexCoordIndex(unit) : IndexOf(cap), on);
}

bool ClientArrays::ArrayEnabled(const ArrayScope& s, std::int32_t index, GLboolean& out) {
  if (index == -1) return false;
  RestoreVao(s);
  // An array with no generic attribute in this layout was never enabled.
  const bool on = std::uint32_t(index) < 32 && (s.state.raw.arrayEnables >> index & 1u) != 0;
  out = on ? GL_TRUE : GL_FALSE;
  return true;
}

bool ClientArrays::ClientStateEnabled(const ArrayScope& s, GLenum cap, GLboolean& out) {
  return ArrayEnabled(s, IndexOf(cap), out);
}

bool ClientArrays::ClientUnitArrayEnabled(const ArrayScope& s, GLuint unit, GLboolean& out) {
  return ArrayEnabled(s, TexCoordIndex(unit), out);
}

// The generic pointer of a fixed-function array. An array whose attribute has
// no generic index in this layout is dropped rather than handed to the
// driver as an index it would refuse. The accepts stage refuses a pointer
// call GL refuses (inside a pair, or of a stride, type or size the array
// does not take) before it comes here.
void ClientArrays::AttribPointer(const ArrayScope& s, std::int32_t index, int size, GLenum type,
                                 GLboolean normalized, int stride, const void* pointer) {
  RestoreVao(s);
  if (index < 0 || std::uint32_t(index) >= attributeCount_) return;
  own<Slot::glVertexAttribPointer>(s.ctx)(GLuint(index), size, type, normalized, stride, pointer);
  NoteFormat(*s.ctx, GLuint(index), size, type);
}

void ClientArrays::NoteFormat(const ZorvelContext& ctx, GLuint index, GLint size, GLenum type) {
  if (index >= 32) return;
  const std::uint32_t bit = std::uint32_t(1) << index;
  refused_ = driverArrayType(ctx, size, type) ? refused_ & ~bit : refused_ | bit;
}

namespace {

GLboolean normalizedUnlessFloat(GLenum type) { return type == GL_FLOAT ? GL_FALSE : GL_TRUE; }

}  // namespace

void ClientArrays::VertexPointer(const ArrayScope& s, int size, GLenum type, int stride, const void* pointer) {
  AttribPointer(s, map_[ffPosition], size, type, GL_FALSE, stride, pointer);
}

void ClientArrays::NormalPointer(const ArrayScope& s, GLenum type, int stride, const void* pointer) {
  AttribPointer(s, map_[ffNormal], 3, type, normalizedUnlessFloat(type), stride, pointer);
}

void ClientArrays::ColorPointer(const ArrayScope& s, int size, GLenum type, int stride, const void* pointer) {
  AttribPointer(s, map_[ffColor], size, type, normalizedUnlessFloat(type), stride, pointer);
}

void ClientArrays::SecondaryColorPointer(const ArrayScope& s, int size, GLenum type, int stride,
                                         const void* pointer) {
  AttribPointer(s, map_[ffSecondaryColor], size, type, normalizedUnlessFloat(type), stride, pointer);
}

void ClientArrays::FogCoordPointer(const ArrayScope& s, GLenum type, int stride, const void* pointer) {
  AttribPointer(s, map_[ffFogCoord], 1, type, GL_FALSE, stride, pointer);
}

void ClientArrays::EdgeFlagPointer(const ArrayScope& s, int stride, const void* pointer) {
  AttribPointer(s, map_[ffEdgeFlag], 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, pointer);
}

void ClientArrays::TexCoordPointer(const ArrayScope& s, int size, GLenum type, int stride, const void* pointer) {
  if (clientActiveTexture_ >= texCoordCount_) return;
  AttribPointer(s, std::int32_t(texCoordBegin_ + clientActiveTexture_), size, type, GL_FALSE, stride, pointer);
}

// The enables and pointers the format implies, as the calls above, so that
// the programs read the arrays it turns on.
void ClientArrays::InterleavedArrays(const ArrayScope& s, GLenum format, int stride, const void* pointer) {
  const InterleavedLayout* layout = interleavedLayout(format);
  if (!layout) return;
  const InterleavedLayout& f = *layout;
  if (stride == 0) stride = f.stride;
  auto enable = [&](GLenum array, bool on) { EnableClientState(s, array, on); };

  enable(GL_EDGE_FLAG_ARRAY, false);
  enable(GL_SECONDARY_COLOR_ARRAY, false);
  enable(GL_FOG_COORDINATE_ARRAY, false);
  enable(GL_TEXTURE_COORD_ARRAY, f.texSize != 0);
  if (f.texSize) TexCoordPointer(s, f.texSize, GL_FLOAT, stride, pointer);
  enable(GL_COLOR_ARRAY, f.colorSize != 0);
  if (f.colorSize) ColorPointer(s, f.colorSize, f.colorType, stride, advancedBy(pointer, f.colorOffset));
  enable(GL_NORMAL_ARRAY, f.normal);
  if (f.normal) NormalPointer(s, GL_FLOAT, stride, advancedBy(pointer, f.normalOffset));
  enable(GL_VERTEX_ARRAY, true);
  VertexPointer(s, f.vertexSize, GL_FLOAT, stride, advancedBy(pointer, f.vertexOffset));
}

template <>
void ClientArrays::GetAttrib<double>(ZorvelContext* ctx, GLuint index, GLenum pname, double* params) {
  own<Slot::glGetVertexAttribdv>(ctx)(index, pname, params);
}
template <>
void ClientArrays::GetAttrib<float>(ZorvelContext* ctx, GLuint index, GLenum pname, float* params) {
  own<Slot::glGetVertexAttribfv>(ctx)(index, pname, params);
}
template <>
void ClientArrays::GetAttrib<int>(ZorvelContext* ctx, GLuint index, GLenum pname, int* params) {
  own<Slot::glGetVertexAttribiv>(ctx)(index, pname, params);
}

namespace {

// A client-array query: which fixed-function array it asks about, and the
// generic query that answers it.
struct ArrayQuery {
  GLenum pname;
  int attribute;  // ZorvelFixedFunctionAttrib
  GLenum generic;
};

const ArrayQuery kArrayQueries[] = {
    {GL_VERTEX_ARRAY_SIZE, ffPosition, GL_VERTEX_ATTRIB_ARRAY_SIZE},
    {GL_VERTEX_ARRAY_TYPE, ffPosition, GL_VERTEX_ATTRIB_ARRAY_TYPE},
    {GL_VERTEX_ARRAY_STRIDE, ffPosition, GL_VERTEX_ATTRIB_ARRAY_STRIDE},
    {GL_VERTEX_ARRAY_POINTER, ffPosition, GL_VERTEX_ATTRIB_ARRAY_POINTER},
    {GL_VERTEX_ARRAY_BUFFER_BINDING, ffPosition, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING},
    {GL_NORMAL_ARRAY_TYPE, ffNormal, GL_VERTEX_ATTRIB_ARRAY_TYPE},
    {GL_NORMAL_ARRAY_STRIDE, ffNormal, GL_VERTEX_ATTRIB_ARRAY_STRIDE},
    {GL_NORMAL_ARRAY_POINTER, ffNormal, GL_VERTEX_ATTRIB_ARRAY_POINTER},
    {GL_NORMAL_ARRAY_BUFFER_BINDING, ffNormal, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING},
    {GL_COLOR_ARRAY_SIZE, ffColor, GL_VERTEX_ATTRIB_ARRAY_SIZE},
    {GL_COLOR_ARRAY_TYPE, ffColor, GL_VERTEX_ATTRIB_ARRAY_TYPE},
    {GL_COLOR_ARRAY_STRIDE, ffColor, GL_VERTEX_ATTRIB_ARRAY_STRIDE},
    {GL_COLOR_ARRAY_POINTER, ffColor, GL_VERTEX_ATTRIB_ARRAY_POINTER},
    {GL_COLOR_ARRAY_BUFFER_BINDING, ffColor, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING},
    {GL_SECONDARY_COLOR_ARRAY_TYPE, ffSecondaryColor, GL_VERTEX_ATTRIB_ARRAY_TYPE},
    {GL_SECONDARY_COLOR_ARRAY_STRIDE, ffSecondaryColor, GL_VERTEX_ATTRIB_ARRAY_STRIDE},
    {GL_SECONDARY_COLOR_ARRAY_POINTER, ffSecondaryColor, GL_VERTEX_ATTRIB_ARRAY_POINTER},
    {GL_SECONDARY_COLOR_ARRAY_BUFFER_BINDING, ffSecondaryColor, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING},
    {GL_FOG_COORDINATE_ARRAY_TYPE, ffFogCoord, GL_VERTEX_ATTRIB_ARRAY_TYPE},
    {GL_FOG_COORDINATE_ARRAY_STRIDE, ffFogCoord, GL_VERTEX_ATTRIB_ARRAY_STRIDE},
    {GL_FOG_COORDINATE_ARRAY_POINTER, ffFogCoord, GL_VERTEX_ATTRIB_ARRAY_POINTER},
    {GL_FOG_COORDINATE_ARRAY_BUFFER_BINDING, ffFogCoord, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING},
    {GL_EDGE_FLAG_ARRAY_STRIDE, ffEdgeFlag, GL_VERTEX_ATTRIB_ARRAY_STRIDE},
    {GL_EDGE_FLAG_ARRAY_POINTER, ffEdgeFlag, GL_VERTEX_ATTRIB_ARRAY_POINTER},
    {GL_EDGE_FLAG_ARRAY_BUFFER_BINDING, ffEdgeFlag, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING},
    {GL_TEXTURE_COORD_ARRAY_SIZE, ffTexCoord, GL_VERTEX_ATTRIB_ARRAY_SIZE},
    {GL_TEXTURE_COORD_ARRAY_TYPE, ffTexCoord, GL_VERTEX_ATTRIB_ARRAY_TYPE},
    {GL_TEXTURE_COORD_ARRAY_STRIDE, ffTexCoord, GL_VERTEX_ATTRIB_ARRAY_STRIDE},
    {GL_TEXTURE_COORD_ARRAY_POINTER, ffTexCoord, GL_VERTEX_ATTRIB_ARRAY_POINTER},
    {GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, ffTexCoord, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING},
};

const ArrayQuery* arrayQueryOf(GLenum pname) {
  for (const ArrayQuery& q : kArrayQueries)
    if (q.pname == pname) return &q;
  return nullptr;
}

}  // namespace

template <class T>
bool ClientArrays::VaGet(const ArrayScope& s, GLenum pname, T* params) {
  // Arrays without a generic attribute to ask: their fixed answers, which
  // no driver without client arrays would give.
  if (pname == GL_INDEX_ARRAY_TYPE || pname == GL_SECONDARY_COLOR_ARRAY_SIZE) {
    if (params) params[0] = T(pname == GL_INDEX_ARRAY_TYPE ? GL_FLOAT : 3);
    return true;
  }
  const ArrayQuery* query = arrayQueryOf(pname);
  if (!query) return false;
  if (query->attribute == ffTexCoord) return VaGet<T>(s, pname, params, clientActiveTexture_);
  const std::int32_t attribute = map_[query->attribute];
  RestoreVao(s);
  if (attribute == IffLimits::noGenericAttribute || attribute < 0) return false;
  GetAttrib<T>(s.ctx, GLuint(attribute), query->generic, params);
  return true;
}

// The coordinate array of a client unit; the other arrays have no unit.
template <class T>
bool ClientArrays::VaGet(const ArrayScope& s, GLenum pname, T* params, std::uint32_t unit) {
  const ArrayQuery* query = arrayQueryOf(pname);
  const std::int32_t attribute = TexCoordIndex(unit);
  if (!query || query->attribute != ffTexCoord || attribute == -1) return false;
  RestoreVao(s);
  GetAttrib<T>(s.ctx, GLuint(attribute), query->generic, params);
  return true;
}

template bool ClientArrays::VaGet<double>(const ArrayScope&, GLenum, double*);
template bool ClientArrays::VaGet<float>(const ArrayScope&, GLenum, float*);
template bool ClientArrays::VaGet<int>(const ArrayScope&, GLenum, int*);
template bool ClientArrays::VaGet<double>(const ArrayScope&, GLenum, double*, std::uint32_t);
template bool ClientArrays::VaGet<float>(const ArrayScope&, GLenum, float*, std::uint32_t);
template bool ClientArrays::VaGet<int>(const ArrayScope&, GLenum, int*, std::uint32_t);

// ---- Enabled arrays and vertex array objects ----------------------------------------

void ClientArrays::EnableArray(const ArrayScope& s, GLuint index, bool on) {
  RestoreVao(s);
  s.state.SetArrayEnabled(s.counter, index, on);
}

void ClientArrays::BindVertexArray(const ArrayScope& s, GLuint name) {
  s.state.SetArrayEnables(s.counter, Switch(name, s.state.raw.arrayEnables));
}

// Inside glBegin/glEnd the bind is carried out: the batch goes on from the
// emulator's own object, bound again for its draw.
void ClientArrays::BindApplicationVertexArray(const ArrayScope& s, GLuint name) {
  RestoreVao(s);
  bindings_.ApplicationBound(name);
  BindVertexArray(s, name);
}

void ClientArrays::BindImmediateVao(const ArrayScope& s) {
  if (bindings_.BindOwnVao(s.ctx)) BindVertexArray(s, bindings_.ownVao());
}

void ClientArrays::RestoreVao(const ArrayScope& s) {
  if (bindings_.RestoreApplication(s.ctx)) BindVertexArray(s, bindings_.applicationVao());
}

// The emulator's own object is never deleted for the application. A deleted
// object's enabled set is forgotten, so that a new object of the same name
// starts with none; deleting the bound object binds 0, as GL does.
void ClientArrays::DeleteVertexArrays(const ArrayScope& s, int n, const GLuint* arrays) {
  if (!arrays) return;
  RestoreVao(s);
  for (int i = 0; i < n; ++i) {
    const GLuint name = arrays[i];
    if (name == bindings_.ownVao()) continue;
    own<Slot::glDeleteVertexArrays>(s.ctx)(1, &name);
    if (name == 0) continue;
    if (name == currentVao_) {
      Reset();
      s.state.SetArrayEnables(s.counter, vaoArrays_[0]);
    }
    bindings_.Forget(name);
    vaoArrays_.erase(name);
    vaoRefused_.erase(name);
  }
}

void ClientArrays::DeleteBuffers(const ArrayScope& s, int n, const GLuint* buffers) {
  if (!buffers) return;
  // A deleted buffer leaves the bound object's bindings: the application's.
  RestoreVao(s);
  for (int i = 0; i < n; ++i) {
    const GLuint name = buffers[i];
    if (name == bindings_.ownArrayBuffer() || name == s.immediate.immediateIbo()) continue;
    own<Slot::glDeleteBuffers>(s.ctx)(1, &name);
  }
}

GLboolean ClientArrays::IsVertexArray(const ArrayScope& s, GLuint name) {
  if (name == bindings_.ownVao()) return GL_FALSE;
  return own<Slot::glIsVertexArray>(s.ctx)(name);
}

bool ClientArrays::ClientActiveTexture(ZorvelContext* ctx, GLenum texture) {
  if (!advertisedClientUnit(*ctx, texture)) {
    leaveError(ctx, GL_INVALID_ENUM);
    return true;
  }
  ShadowClientActiveTexture(texture);
  return false;
}

void ClientArrays::ShadowClientActiveTexture(GLenum texture) {
  const unsigned unit = texture - GL_TEXTURE0;
  if (unit < IffLimits::clientTextureUnits) {
    clientActiveTexture_ = unit;
    return;
  }
  warning(ZORVEL_HERE, "Client active texture out of range: " + Token::GLtextureToString(texture) + " > " +
                        Token::GLtextureToString(GL_TEXTURE0 + IffLimits::clientTextureUnits - 1));
}

}  // namespace Emu
}  // namespace Zorvel
