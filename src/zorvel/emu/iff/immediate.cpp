// Immediate mode, the current vertex attributes, and the client arrays and
// vertex array objects: glBegin/glEnd vertices collected with a copy of the
// current attributes programs read, drawn in batches from the emulator's own
// buffer; client
// arrays mapped onto generic attributes; the enabled-array set of each
// vertex array object.
#include <algorithm>
#include <cstring>

#include "emu/iff/internal.h"
#include "util/interleaved.h"
#include "info/token.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

// What a full batch hands on to the next one, so that no primitive is lost
// or drawn twice: the last `kept` elements, or, for primitives that all
// share the first element, that element in place and the last one after it.
struct Tail {
  unsigned kept;
  bool keepsFirst;
};

Tail tailOf(GLenum primitive) {
  switch (primitive) {
    case GL_LINE_STRIP:
      return {1, false};
    case GL_TRIANGLES:  // 8192 leaves two vertices of an unfinished triangle
    case GL_TRIANGLE_STRIP:
    case GL_QUAD_STRIP:
      return {2, false};
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
    case GL_LINE_LOOP:
      return {2, true};
    default:  // points, lines, quads: a batch ends on a whole primitive
      return {0, false};
  }
}

// The element positions a tail copies: from the end of the full batch to the
// start of the next (after the first element when that stays).
template <class Copy>
std::uint32_t keepTail(GLenum primitive, std::uint32_t full, Copy copy) {
  const Tail tail = tailOf(primitive);
  if (tail.keepsFirst) {
    copy(full - 1, 1u);
    return 2;
  }
  for (unsigned i = 0; i < tail.kept; ++i) copy(full - tail.kept + i, i);
  return tail.kept;
}

}  // namespace

// ---- Immediate mode -----------------------------------------------------------

void Iff::Begin(ZorvelContext* ctx, GLenum mode) {
  if (!immediateVaoBound) {
    immediateVaoBound = true;
    ownFunction<Slot::glBindVertexArray>(ctx)(immediateVao);
    BindVertexArray(ctx, immediateVao);
  }
  PreDraw(ctx);
  LayOutStore(ctx, ProgramInputs());
  vertexCount = 0;
  indexCount = 0;
  primitive = mode;
  vertexLoopSplit = indexLoopSplit = false;
}

void Iff::End(ZorvelContext* ctx) {
  Flush(ctx);
  RestoreVao(ctx);
}

// An application program may read any attribute, and a generated one that
// did not build draws nothing: both keep them all.
std::uint32_t Iff::ProgramInputs() const {
  const Program* program = programs_.current();
  if (applications_.applicationProgram() || applications_.programPipeline() || !program || program->failed)
    return ~std::uint32_t(0);
  return program->inputs;
}

void Iff::LayOutStore(ZorvelContext* ctx, std::uint32_t wanted) {
  const std::uint32_t all = attributeCount >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << attributeCount) - 1;
  const std::int32_t position = attributeMap[ffPosition];
  if (position >= 0 && position < 32) wanted |= std::uint32_t(1) << position;
  const std::uint32_t added = wanted & all & ~storedMask;
  if (!added) return;
  for (std::uint32_t i = 0; i < attributeCount; ++i) {
    if (!(added & (std::uint32_t(1) << i))) continue;
    storedAttributes[storedCount++] = std::uint8_t(i);
    own<Slot::glEnableVertexAttribArray>(ctx)(i);
  }
  storedMask |= added;
  PointImmediateArrays(ctx);
}

// Runs with the emulator's own vertex array object bound; the pointers are
// offsets into its buffer, whatever the application has bound. The arrays
// of attributes outside the store stay disabled in the driver: no program
// of immediate mode reads them.
void Iff::PointImmediateArrays(ZorvelContext* ctx) {
  GLint bound = 0;
  own<Slot::glGetIntegerv>(ctx)(GL_ARRAY_BUFFER_BINDING, &bound);
  const bool rebind = GLuint(bound) != immediateVbo;
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, immediateVbo);
  const GLsizei stride = GLsizei(storedCount * sizeof(Float4));
  for (std::uint32_t s = 0; s < storedCount; ++s) {
    const std::uintptr_t offset = std::uintptr_t(s) * sizeof(Float4);
    own<Slot::glVertexAttribPointer>(ctx)(storedAttributes[s], 4, GL_FLOAT, GL_FALSE, stride,
                                          reinterpret_cast<const void*>(offset));
  }
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, GLuint(bound));
}

void Iff::Provoke(ZorvelContext* ctx) {
  Float4* vertex = vertexBuffer + vertexCount * storedCount;
  for (std::uint32_t s = 0; s < storedCount; ++s) vertex[s] = currentAttributes[storedAttributes[s]];
  if (++vertexCount < maxBatchVertices) return;
  FlushVertices(ctx, true);
  const std::uint32_t size = storedCount;
  vertexCount = keepTail(primitive, vertexCount, [this, size](std::uint32_t from, std::uint32_t to) {
    std::copy(vertexBuffer + from * size, vertexBuffer + (from + 1) * size, vertexBuffer + to * size);
  });
  if (primitive == GL_LINE_LOOP) vertexLoopSplit = true;
}

void Iff::ProvokeElement(ZorvelContext* ctx, int index) {
  indexBuffer[indexCount] = std::uint32_t(index);
  if (++indexCount < maxBatchIndices) return;
  FlushIndices(ctx, true);
  indexCount = keepTail(primitive, indexCount,
                        [this](std::uint32_t from, std::uint32_t to) { indexBuffer[to] = indexBuffer[from]; });
  if (primitive == GL_LINE_LOOP) indexLoopSplit = true;
}

// Polygons become fans where the driver has no GL_POLYGON.
GLenum Iff::DrawMode(const ZorvelContext* ctx) const {
  if (primitive == GL_POLYGON && (ctx->isCore() || ctx->isES2())) return GL_TRIANGLE_FAN;
  return primitive;
}

void Iff::Flush(ZorvelContext* ctx) {
  FlushVertices(ctx, false);
  FlushIndices(ctx, false);
}

// A full store draws only itself, so that the other store's contents are not
// drawn again with its own next batch. A line loop that overflows a batch is
// drawn as strips; the store then holds the loop's first vertex at 0, the
// strip continues from 1, and the last batch goes back to the first vertex.
void Iff::FlushVertices(ZorvelContext* ctx, bool batchFull) {
  if (vertexCount == 0) return;
  GLenum mode = DrawMode(ctx);
  GLint first = 0;
  std::uint32_t stored = vertexCount;
  if (primitive == GL_LINE_LOOP && (batchFull || vertexLoopSplit)) {
    mode = GL_LINE_STRIP;
    if (vertexLoopSplit) first = 1;
    if (!batchFull) {
      std::copy(vertexBuffer, vertexBuffer + storedCount, vertexBuffer + stored * storedCount);
      ++stored;
    }
  }
  // The upload goes into the emulator's own buffer, whatever the application
  // has bound to GL_ARRAY_BUFFER; its binding is put back at once.
  GLint bound = 0;
  own<Slot::glGetIntegerv>(ctx)(GL_ARRAY_BUFFER_BINDING, &bound);
  const bool rebind = GLuint(bound) != immediateVbo;
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, immediateVbo);
  ownFunction<Slot::glBufferData>(ctx)(GL_ARRAY_BUFFER, GLsizeiptr(stored) * storedCount * GLsizeiptr(sizeof(Float4)),
                                       vertexBuffer, GL_DYNAMIC_DRAW);
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, GLuint(bound));
  ownFunction<Slot::glDrawArrays>(ctx)(mode, first, GLsizei(stored) - first);
}

// The indices address the application's own arrays: its vertex array object
// is bound for the draw, and its element buffer binding put back afterwards.
void Iff::FlushIndices(ZorvelContext* ctx, bool batchFull) {
  if (indexCount == 0) return;
  GLenum mode = DrawMode(ctx);
  std::uint32_t first = 0;
  std::uint32_t stored = indexCount;
  if (primitive == GL_LINE_LOOP && (batchFull || indexLoopSplit)) {
    mode = GL_LINE_STRIP;
    if (indexLoopSplit) first = 1;
    if (!batchFull) indexBuffer[stored++] = indexBuffer[0];
  }
  const bool switchVao = applicationVao != immediateVao;
  if (switchVao) {
    ownFunction<Slot::glBindVertexArray>(ctx)(applicationVao);
    BindVertexArray(ctx, applicationVao);
  }
  // The application's arrays that are off read the current values.
  SendCurrentAttributes(ctx);
  // Quads go to the quads emulator as indices in client memory, which it can
  // read on any driver (an ES 2.0 driver cannot read a buffer back).
  const bool clientIndices = mode == GL_QUADS || mode == GL_QUAD_STRIP;
  const GLuint elements = clientIndices ? 0 : immediateIbo;
  GLint saved = 0;
  own<Slot::glGetIntegerv>(ctx)(GL_ELEMENT_ARRAY_BUFFER_BINDING, &saved);
  const bool rebind = GLuint(saved) != elements;
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ELEMENT_ARRAY_BUFFER, elements);
  const void* indices = indexBuffer + first;
  if (!clientIndices) {
    own<Slot::glBufferData>(ctx)(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(stored) * GLsizeiptr(sizeof(std::uint32_t)),
                                 indexBuffer, GL_DYNAMIC_DRAW);
    indices = reinterpret_cast<const void*>(std::uintptr_t(first) * sizeof(std::uint32_t));
  }
  own<Slot::glDrawElements>(ctx)(mode, GLsizei(stored - first), GL_UNSIGNED_INT, indices);
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ELEMENT_ARRAY_BUFFER, GLuint(saved));
  if (switchVao) {
    ownFunction<Slot::glBindVertexArray>(ctx)(immediateVao);
    BindVertexArray(ctx, immediateVao);
  }
}

void Iff::RestoreVao(ZorvelContext* ctx) {
  if (!immediateVaoBound) return;
  ownFunction<Slot::glBindVertexArray>(ctx)(applicationVao);
  BindVertexArray(ctx, applicationVao);
  immediateVaoBound = false;
}

void Iff::PreDraw(ZorvelContext* ctx) {
  // A bound program pipeline stays in charge of the programs; its programs
  // read the current values all the same.
  if (applications_.programPipeline()) {
    SendCurrentAttributes(ctx);
    return;
  }
  version_.Reset();
  if (applications_.applicationProgram())
    UseShaderProgram(ctx);
  else
    UseFixedFunctionProgram(ctx);
  SendCurrentAttributes(ctx);
}

namespace {

std::uint32_t attributeBit(std::int32_t index) {
  return index >= 0 && index < 32 ? std::uint32_t(1) << index : 0;
}

bool sameBits(const Float4& a, const Float4& b) { return std::memcmp(&a, &b, sizeof(Float4)) == 0; }

}  // namespace

// A generated program declares only the inputs its state uses (the current
// colour comes from a uniform unless the colour array was on when it was
// built); an application program may read any of them.
std::uint32_t Iff::AttributesRead() const {
  const unsigned coordinates = std::min<unsigned>(texCoordCount, textureUnitCount);
  std::uint32_t read = 0;
  if (applications_.applicationProgram() || applications_.programPipeline()) {
    read = attributeBit(attributeMap[ffNormal]) | attributeBit(attributeMap[ffColor]) |
           attributeBit(attributeMap[ffSecondaryColor]) | attributeBit(attributeMap[ffFogCoord]);
    for (unsigned u = 0; u < coordinates; ++u) read |= attributeBit(std::int32_t(texCoordBegin + u));
    return read;
  }
  const State::Store& s = state_.processed;
  bool texgenNormal = false;
  for (const State::Texture& t : s.textures) {
    if (!t.enables) continue;
    for (const State::Texgen& g : t.texgen)
      texgenNormal |= g.enabled && (g.mode == texgenSphereMap || g.mode == texgenNormalMap ||
                                    g.mode == texgenReflectionMap);
  }
  const std::uint32_t color = attributeBit(attributeMap[ffColor]);
  if (s.lighting || texgenNormal) read |= attributeBit(attributeMap[ffNormal]);
  if ((s.arrayEnables & color) && (!s.lighting || s.colorMaterial)) read |= color;
  if (s.colorSum && !s.lighting) read |= attributeBit(attributeMap[ffSecondaryColor]);
  if (s.fog.enabled && !s.fog.depthSource) read |= attributeBit(attributeMap[ffFogCoord]);
  for (unsigned u = 0; u < coordinates; ++u)
    if (s.textures[u].enables) read |= attributeBit(std::int32_t(texCoordBegin + u));
  return read;
}

// The driver's current value of a generic attribute is context state that
// only glVertexAttrib sets; nothing else of the layer sets it, so a copy of
// what was sent tells when it must be sent again. Immediate mode draws every
// attribute from its own arrays, which forgets every copy.
void Iff::SendCurrentAttributes(ZorvelContext* ctx) {
  const std::uint32_t arrays = state_.raw.arrayEnables;
  sentAttributesValid &= ~arrays;
  const std::uint32_t due = AttributesRead() & ~arrays;
  for (std::uint32_t i = 0; i < attributeCount; ++i) {
    const std::uint32_t bit = std::uint32_t(1) << i;
    if (!(due & bit)) continue;
    const Float4& value = currentAttributes[i];
    if ((sentAttributesValid & bit) && sameBits(sentAttributes[i], value)) continue;
    own<Slot::glVertexAttrib4fv>(ctx)(i, &value.x);
    sentAttributes[i] = value;
    sentAttributesValid |= bit;
  }
}

// ---- Vertex attribute entry ------------------------------------------------------

// The enabled arrays decide both the program (which inputs it reads from
// arrays) and the uniform of current values.
void Iff::StampArrays() {
  const std::uint64_t t = version_.Update();
  state_.uniform.attributeVersion = t;
  state_.raw.version = t;
}

// ---- Client arrays ------------------------------------------------------------------

std::int32_t Iff::ClientStateToIndex(GLenum cap) const {
  switch (cap) {
    case GL_VERTEX_ARRAY: return attributeMap[ffPosition];
    case GL_NORMAL_ARRAY: return attributeMap[ffNormal];
    case GL_COLOR_ARRAY: return attributeMap[ffColor];
    case GL_SECONDARY_COLOR_ARRAY: return attributeMap[ffSecondaryColor];
    case GL_FOG_COORDINATE_ARRAY: return attributeMap[ffFogCoord];
    case GL_EDGE_FLAG_ARRAY: return attributeMap[ffEdgeFlag];
    case GL_TEXTURE_COORD_ARRAY:
      return clientActiveTexture < texCoordCount ? std::int32_t(texCoordBegin + clientActiveTexture) : -1;
    default: return -1;
  }
}

void Iff::EnableClientState(ZorvelContext* ctx, GLenum cap) {
  const std::int32_t index = ClientStateToIndex(cap);
  if (index == -1) return;
  RestoreVao(ctx);
  if (std::uint32_t(index) >= attributeCount) return;
  own<Slot::glEnableVertexAttribArray>(ctx)(GLuint(index));
  EnableArray(ctx, GLuint(index));
}

void Iff::DisableClientState(ZorvelContext* ctx, GLenum cap) {
  const std::int32_t index = ClientStateToIndex(cap);
  if (index == -1) return;
  RestoreVao(ctx);
  if (std::uint32_t(index) >= attributeCount) return;
  own<Slot::glDisableVertexAttribArray>(ctx)(GLuint(index));
  DisableArray(ctx, GLuint(index));
}

namespace {

// The generic pointer of a fixed-function array. An array whose attribute has
// no generic index in this layout is dropped rather than handed to the
// driver as an index it would refuse.
void attribPointer(Iff& iff, ZorvelContext* ctx, std::int32_t index, int size, GLenum type, GLboolean normalized,
                   int stride, const void* pointer) {
  if (ctx->beginEndDepth != 0) return;  // GL ignores it there, and the store's arrays stay
  iff.RestoreVao(ctx);
  if (index < 0 || std::uint32_t(index) >= iff.attributeCount) return;
  own<Slot::glVertexAttribPointer>(ctx)(GLuint(index), size, type, normalized, stride, pointer);
}

GLboolean normalizedUnlessFloat(GLenum type) { return type == GL_FLOAT ? GL_FALSE : GL_TRUE; }

}  // namespace

void Iff::VertexPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer) {
  if (size < 2 || size > 4 || stride < 0) return;
  if (type != GL_SHORT && type != GL_INT && type != GL_FLOAT && type != GL_DOUBLE) return;
  attribPointer(*this, ctx, attributeMap[ffPosition], size, type, GL_FALSE, stride, pointer);
}

void Iff::NormalPointer(ZorvelContext* ctx, GLenum type, int stride, const void* pointer) {
  attribPointer(*this, ctx, attributeMap[ffNormal], 3, type, normalizedUnlessFloat(type), stride, pointer);
}

void Iff::ColorPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer) {
  attribPointer(*this, ctx, attributeMap[ffColor], size, type, normalizedUnlessFloat(type), stride, pointer);
}

void Iff::SecondaryColorPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer) {
  attribPointer(*this, ctx, attributeMap[ffSecondaryColor], size, type, normalizedUnlessFloat(type), stride,
                pointer);
}

void Iff::FogCoordPointer(ZorvelContext* ctx, GLenum type, int stride, const void* pointer) {
  attribPointer(*this, ctx, attributeMap[ffFogCoord], 1, type, GL_FALSE, stride, pointer);
}

void Iff::EdgeFlagPointer(ZorvelContext* ctx, int stride, const void* pointer) {
  attribPointer(*this, ctx, attributeMap[ffEdgeFlag], 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, pointer);
}

void Iff::TexCoordPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer) {
  if (clientActiveTexture >= texCoordCount) return;
  attribPointer(*this, ctx, std::int32_t(texCoordBegin + clientActiveTexture), size, type, GL_FALSE, stride,
                pointer);
}

void Iff::InterleavedArrays(ZorvelContext* ctx, GLenum format, int stride, const void* pointer) {
  const InterleavedLayout* layout = interleavedLayout(format);
  // A negative stride or an unknown format is an error that changes nothing.
  if (ctx->beginEndDepth != 0 || !layout || stride < 0) return;
  const InterleavedLayout& f = *layout;
  if (stride == 0) stride = f.stride;
  auto enable = [&](GLenum array, bool on) { on ? EnableClientState(ctx, array) : DisableClientState(ctx, array); };

  enable(GL_EDGE_FLAG_ARRAY, false);
  enable(GL_SECONDARY_COLOR_ARRAY, false);
  enable(GL_FOG_COORDINATE_ARRAY, false);
  enable(GL_TEXTURE_COORD_ARRAY, f.texSize != 0);
  if (f.texSize) TexCoordPointer(ctx, f.texSize, GL_FLOAT, stride, pointer);
  enable(GL_COLOR_ARRAY, f.colorSize != 0);
  if (f.colorSize) ColorPointer(ctx, f.colorSize, f.colorType, stride, advancedBy(pointer, f.colorOffset));
  enable(GL_NORMAL_ARRAY, f.normal);
  if (f.normal) NormalPointer(ctx, GL_FLOAT, stride, advancedBy(pointer, f.normalOffset));
  enable(GL_VERTEX_ARRAY, true);
  VertexPointer(ctx, f.vertexSize, GL_FLOAT, stride, advancedBy(pointer, f.vertexOffset));
}

template <>
void Iff::GetAttrib<double>(ZorvelContext* ctx, GLuint index, GLenum pname, double* params) {
  own<Slot::glGetVertexAttribdv>(ctx)(index, pname, params);
}
template <>
void Iff::GetAttrib<float>(ZorvelContext* ctx, GLuint index, GLenum pname, float* params) {
  own<Slot::glGetVertexAttribfv>(ctx)(index, pname, params);
}
template <>
void Iff::GetAttrib<int>(ZorvelContext* ctx, GLuint index, GLenum pname, int* params) {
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

}  // namespace

template <class T>
bool Iff::VaGet(ZorvelContext* ctx, GLenum pname, T* params) {
  // Answered in part: the value is written and the query still goes on.
  if (pname == GL_INDEX_ARRAY_TYPE || pname == GL_SECONDARY_COLOR_ARRAY_SIZE) {
    if (params) params[0] = T(pname == GL_INDEX_ARRAY_TYPE ? GL_FLOAT : 3);
    return false;
  }
  const ArrayQuery* query = nullptr;
  for (const ArrayQuery& q : kArrayQueries)
    if (q.pname == pname) query = &q;
  if (!query) return false;
  std::int32_t attribute;
  if (query->attribute == ffTexCoord) {
    if (clientActiveTexture >= texCoordCount) return false;
    attribute = std::int32_t(texCoordBegin + clientActiveTexture);
  } else {
    attribute = attributeMap[query->attribute];
  }
  RestoreVao(ctx);
  if (attribute == noGenericAttribute || attribute < 0) return false;
  GetAttrib<T>(ctx, GLuint(attribute), query->generic, params);
  return true;
}

template bool Iff::VaGet<double>(ZorvelContext*, GLenum, double*);
template bool Iff::VaGet<float>(ZorvelContext*, GLenum, float*);
template bool Iff::VaGet<int>(ZorvelContext*, GLenum, int*);

// ---- Enabled arrays and vertex array objects ----------------------------------------

void Iff::EnableArray(ZorvelContext* ctx, GLuint index) {
  RestoreVao(ctx);
  if (index < 32) state_.raw.arrayEnables |= std::uint32_t(1) << index;
  StampArrays();
}

void Iff::DisableArray(ZorvelContext* ctx, GLuint index) {
  RestoreVao(ctx);
  if (index < 32) state_.raw.arrayEnables &= ~(std::uint32_t(1) << index);
  StampArrays();
}

// The live set of the bound object is arrayEnables; the map holds the others.
void Iff::BindVertexArray(ZorvelContext*, GLuint name) {
  vaoArrays[currentVao] = state_.raw.arrayEnables;
  currentVao = name;
  state_.raw.arrayEnables = vaoArrays[name];
  StampArrays();
}

void Iff::zglBindVertexArray(ZorvelContext* ctx, GLuint name) {
  if (immediateVaoBound) return;
  applicationVao = name;
  BindVertexArray(ctx, name);
}

// The emulator's own object is never deleted for the application. A deleted
// object's enabled set is forgotten, so that a new object of the same name
// starts with none; deleting the bound object binds 0, as GL does.
void Iff::zglDeleteVertexArrays(ZorvelContext* ctx, int n, const GLuint* arrays) {
  if (!arrays) return;
  for (int i = 0; i < n; ++i) {
    const GLuint name = arrays[i];
    if (name == immediateVao) continue;
    own<Slot::glDeleteVertexArrays>(ctx)(1, &name);
    if (name == 0) continue;
    if (name == currentVao) {
      currentVao = 0;
      state_.raw.arrayEnables = vaoArrays[0];
      StampArrays();
    }
    if (name == applicationVao) applicationVao = 0;
    vaoArrays.erase(name);
  }
}

void Iff::zglDeleteBuffers(ZorvelContext* ctx, int n, const GLuint* buffers) {
  if (!buffers) return;
  for (int i = 0; i < n; ++i) {
    const GLuint name = buffers[i];
    if (name == immediateVbo || name == immediateIbo) continue;
    own<Slot::glDeleteBuffers>(ctx)(1, &name);
  }
}

GLboolean Iff::IsVertexArray(ZorvelContext* ctx, GLuint name) {
  if (name == immediateVao) return GL_FALSE;
  return own<Slot::glIsVertexArray>(ctx)(name);
}

void Iff::ShadowClientActiveTexture(GLenum texture) {
  const unsigned unit = texture - GL_TEXTURE0;
  if (unit < clientTextureUnits) {
    clientActiveTexture = unit;
    return;
  }
  warning(ZORVEL_HERE, "Client active texture out of range: " + Token::GLtextureToString(texture) + " > " +
                        Token::GLtextureToString(GL_TEXTURE0 + clientTextureUnits - 1));
}

GLuint Iff::CreateShader(ZorvelContext* ctx, GLenum type) {
  const GLuint name = own<Slot::glCreateShader>(ctx)(type);
  applications_.shaderTypes()[name] = type;
  ForgetShaderText(name);
  return name;
}

}  // namespace Emu
}  // namespace Zorvel
