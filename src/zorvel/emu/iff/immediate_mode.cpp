// Immediate mode and the current vertex attributes: glBegin/glEnd vertices
// collected with a copy of the current attributes programs read, drawn in
// batches from the emulator's own buffer.
#include "emu/iff/immediate_mode.h"

#include <algorithm>
#include <cstring>

#include "core/context.h"
#include "emu/engine.h"
#include "emu/iff/client_arrays.h"
#include "emu/iff/driver_calls.h"
#include "emu/iff/state_record.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

// Where a store is cut inside a pair's run of primitives (a full batch, a
// change of the uniforms): the elements of whole primitives are drawn
// (`drawn`: a strip, loop or fan draws all it holds once that makes one),
// and those from `kept` on go to the front of the store for the primitive
// that goes on; after the first element where that stays (primitives that
// all share it), and with the first of them twice where a triangle strip
// is cut after an odd count, so that its triangles keep their facing (GL
// turns every other one). `drawn` 0: nothing to draw, the store stays.
struct Cut {
  std::uint32_t drawn;
  std::uint32_t kept;
  bool keepsFirst;
  bool doubled;
};

Cut cutOf(GLenum primitive, std::uint32_t count, bool loopSplit) {
  auto whole = [count](std::uint32_t size) {
    const std::uint32_t n = count - count % size;
    return Cut{n, n, false, false};
  };
  const Cut nothing = {0, 0, false, false};
  switch (primitive) {
    case GL_LINES: return whole(2);
    case GL_TRIANGLES: return whole(3);
    case GL_QUADS: return whole(4);
    case GL_LINE_STRIP: return count < 2 ? nothing : Cut{count, count - 1, false, false};
    case GL_TRIANGLE_STRIP: return count < 3 ? nothing : Cut{count, count - 2, false, count % 2 != 0};
    case GL_QUAD_STRIP: {
      const std::uint32_t pairs = count - count % 2;
      return pairs < 4 ? nothing : Cut{pairs, pairs - 2, false, false};
    }
    case GL_TRIANGLE_FAN:
    case GL_POLYGON: return count < 3 ? nothing : Cut{count, count - 1, true, false};
    // Split, the store's first element is the loop's, and its strip starts after it.
    case GL_LINE_LOOP: return count < (loopSplit ? 3u : 2u) ? nothing : Cut{count, count - 1, true, false};
    default: return whole(1);  // points, and a mode the driver refuses
  }
}

// Each element the cut keeps, in order, with its place after the cut (the
// first where it stays in place); the new count.
template <class Each>
std::uint32_t eachKept(const Cut& cut, std::uint32_t count, Each each) {
  std::uint32_t to = 0;
  if (cut.keepsFirst) each(0u, to++);
  if (cut.doubled) each(cut.kept, to++);
  for (std::uint32_t from = cut.kept; from < count; ++from) each(from, to++);
  return to;
}

// The kept elements moved to the front; the new count.
template <class Move>
std::uint32_t keepOpen(const Cut& cut, std::uint32_t count, Move move) {
  return eachKept(cut, count, [&move](std::uint32_t from, std::uint32_t to) {
    if (from != to) move(from, to);
  });
}

}  // namespace

// ---- The component ------------------------------------------------------------

ImmediateMode::ImmediateMode(DriverBindings& bindings) : bindings_(bindings) {
  for (Float4& a : current_) a = Float4(0, 0, 0, 0);
  std::memset(static_cast<void*>(vertices_), 0, sizeof vertices_);
  std::memset(indices_, 0, sizeof indices_);
}

bool ImmediateMode::AddWideVertex() {
  static_assert(maxAttributes >= 8, "an eight-row copy stays inside the store");
  Float4* vertex = vertices_ + vertexCount_ * storedCount_;
  if (storedCount_ <= 8)
    CopyRows(vertex, 8);
  else
    CopyRows(vertex, storedCount_);
  return ++vertexCount_ >= maxBatchVertices;
}

// A full batch: 8,192 elements, of which the cut keeps what the primitive
// needs (the last two of strips and of a batch of triangles, the first and
// last of fans, polygons and loops, the last of a line strip).
void ImmediateMode::KeepVertexTail() {
  const Cut cut = cutOf(primitive_, vertexCount_, vertexLoopSplit_);
  const std::uint32_t size = storedCount_;
  vertexCount_ = keepOpen(cut, vertexCount_, [this, size](std::uint32_t from, std::uint32_t to) {
    std::copy(vertices_ + from * size, vertices_ + (from + 1) * size, vertices_ + to * size);
  });
  if (primitive_ == GL_LINE_LOOP) vertexLoopSplit_ = true;
}

// The kept indices take the current values of their calls along.
void ImmediateMode::KeepIndexTail() {
  const Cut cut = cutOf(primitive_, indexCount_, indexLoopSplit_);
  if (elements_ == Elements::asIndices) {
    std::uint32_t kept[maxKeptElements];
    const std::uint32_t n = eachKept(cut, indexCount_, [&kept](std::uint32_t from, std::uint32_t to) {
      if (to < maxKeptElements) kept[to] = from;
    });
    KeepCurrentOfKept(kept, std::min(n, maxKeptElements));
  }
  indexCount_ = keepOpen(cut, indexCount_, [this](std::uint32_t from, std::uint32_t to) { indices_[to] = indices_[from]; });
  if (primitive_ == GL_LINE_LOOP) indexLoopSplit_ = true;
  // With no index left, no vertex has any to take.
  if (!indexCount_) vertexRows_ = storedCount_;
}

// ---- Drawing the batches ------------------------------------------------------

void ImmediateMode::GrowStore(ZorvelContext* ctx, const ClientArrays& arrays, std::uint32_t wanted) {
  const std::uint32_t attributeCount = arrays.attributeCount();
  const std::uint32_t all = attributeCount >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << attributeCount) - 1;
  const std::int32_t position = arrays.attributeMap(ffPosition);
  if (position >= 0 && position < 32) wanted |= std::uint32_t(1) << position;
  const std::uint32_t added = wanted & all & ~storedMask_;
  if (!added) return;
  for (std::uint32_t i = 0; i < attributeCount; ++i) {
    if (!(added & (std::uint32_t(1) << i))) continue;
    AddStored(i);
    own<Slot::glEnableVertexAttribArray>(ctx)(i);
  }
  PointArrays(ctx);
}

// Runs with the emulator's own vertex array object bound; the pointers are
// offsets into its buffer, whatever the application has bound. The arrays
// of attributes outside the store stay disabled in the driver: no program
// of immediate mode reads them.
void ImmediateMode::PointArrays(ZorvelContext* ctx) {
  bindings_.BindOwnArrayBuffer(ctx);
  const GLsizei stride = GLsizei(storedCount_ * sizeof(Float4));
  for (std::uint32_t s = 0; s < storedCount_; ++s) {
    const std::uintptr_t offset = std::uintptr_t(s) * sizeof(Float4);
    own<Slot::glVertexAttribPointer>(ctx)(stored(s), 4, GL_FLOAT, GL_FALSE, stride,
                                          reinterpret_cast<const void*>(offset));
  }
}

// Runs, like every operation of the emulator, with the level its emulation
// function raised: the draw reaches only the emulators below.
void ImmediateMode::DrawFullBatch(const ArrayScope& s, ClientArrays& arrays) {
  FlushVertices(s, arrays, true);
  KeepVertexTail();
}

// Outside glBegin/glEnd an element, like a vertex, draws and keeps nothing.
// An element of a pair without vertices is kept as an index; the first, and
// one after an attribute call, with the current values of its call beside
// it, for a vertex that may follow.
void ImmediateMode::ProvokeElement(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram, int index) {
  if (!s.ctx->beginEndOpen) return;
  if (elements_ != Elements::asIndices || vertexCount_) return ProvokeMixedElement(s, arrays, applicationProgram, index);
  if (setByCall_ || !indexCount_) return ProvokeChangePoint(s, arrays, applicationProgram, index);
  if (AddIndex(std::uint32_t(index))) DrawFullIndexBatch(s, arrays, applicationProgram);
}

void ImmediateMode::ProvokeChangePoint(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram,
                                       int index) {
  KeepCurrent(s);
  if (AddIndex(std::uint32_t(index))) DrawFullIndexBatch(s, arrays, applicationProgram);
}

// The first element after a vertex of the pair makes it a mixed one.
void ImmediateMode::ProvokeMixedElement(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram,
                                        int index) {
  if (elements_ == Elements::asIndices)
    elements_ = ReadArrays(s, arrays) ? Elements::asVertices : Elements::apart;
  if (elements_ == Elements::asVertices) return AddElementVertex(s, arrays, index);
  if (AddIndex(std::uint32_t(index))) DrawFullIndexBatch(s, arrays, applicationProgram);
}

void ImmediateMode::DrawFullIndexBatch(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram) {
  FlushIndices(s, arrays, applicationProgram, true);
  CutIndices(s, arrays);
}

// Polygons become fans where the driver has no GL_POLYGON.
GLenum ImmediateMode::DrawMode(const ZorvelContext* ctx) const {
  if (primitive_ == GL_POLYGON && (ctx->isCore() || ctx->isES2())) return GL_TRIANGLE_FAN;
  return primitive_;
}

void ImmediateMode::Flush(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram) {
  FlushVertices(s, arrays, false);
  FlushIndices(s, arrays, applicationProgram, false);
}

// Both stores, each cut as a full one is: a pair that keeps its elements
// as indices has them in one of the two, or in both apart.
std::uint32_t ImmediateMode::DrawWholePrimitives(const ArrayScope& s, ClientArrays& arrays,
                                                 bool applicationProgram) {
  const std::uint32_t setSinceElement = setByCall_;
  const Cut vertices = cutOf(primitive_, vertexCount_, vertexLoopSplit_);
  if (vertices.drawn) {
    const std::uint32_t count = vertexCount_;
    vertexCount_ = vertices.drawn;
    FlushVertices(s, arrays, true);  // a loop goes on, as strips
    vertexCount_ = count;
    KeepVertexTail();
  }
  const Cut indices = cutOf(primitive_, indexCount_, indexLoopSplit_);
  if (indices.drawn) {
    const std::uint32_t count = indexCount_;
    indexCount_ = indices.drawn;
    FlushIndices(s, arrays, applicationProgram, true);
    indexCount_ = count;
    CutIndices(s, arrays);
  }
  // The values from here on are kept now: the draw that sends the new
  // uniforms takes the current values' change, which the next element would
  // otherwise find.
  if (elements_ == Elements::asIndices && indexCount_) KeepCurrent(s);
  return setSinceElement;
}

// A full store draws only itself, so that the other store's contents are not
// drawn again with its own next batch. A line loop that overflows a batch is
// drawn as strips; the store then holds the loop's first vertex at 0, the
// strip continues from 1, and the last batch goes back to the first vertex.
void ImmediateMode::FlushVertices(const ArrayScope& s, ClientArrays& arrays, bool batchFull) {
  if (vertexCount_ == 0) return;
  ZorvelContext* ctx = s.ctx;
  // A call since glBegin may have put the application's object back.
  arrays.BindImmediateVao(s);
  GLenum mode = DrawMode(ctx);
  GLint first = 0;
  std::uint32_t stored = vertexCount_;
  if (primitive_ == GL_LINE_LOOP && (batchFull || vertexLoopSplit_)) {
    mode = GL_LINE_STRIP;
    if (vertexLoopSplit_) first = 1;
    if (!batchFull) stored = CloseVertexLoop();
  }
  // The upload goes into the emulator's own buffer, whatever the application
  // has bound to GL_ARRAY_BUFFER; its binding comes back with its object.
  bindings_.BindOwnArrayBuffer(ctx);
  // Fresh storage at every batch costs the driver an allocation, its clear
  // and page faults; a batch that fits refills the storage the buffer has.
  const GLsizeiptr bytes = GLsizeiptr(stored) * storedCount_ * GLsizeiptr(sizeof(Float4));
  if (bytes <= vboCapacity_) {
    own<Slot::glBufferSubData>(ctx)(GL_ARRAY_BUFFER, 0, bytes, vertices_);
  } else {
    ownFunction<Slot::glBufferData>(ctx)(GL_ARRAY_BUFFER, bytes, vertices_, GL_DYNAMIC_DRAW);
    vboCapacity_ = bytes;
  }
  ownFunction<Slot::glDrawArrays>(ctx)(mode, first, GLsizei(stored) - first);
  // A draw from an attribute's array leaves the driver's current value of
  // it unknown.
  ForgetSent(storedMask_);
}

// The indices address the application's own arrays: its vertex array object
// is bound for the draw, and its element buffer binding put back afterwards.
void ImmediateMode::FlushIndices(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram,
                                 bool batchFull) {
  if (indexCount_ == 0) return;
  // The pair ends with its elements as indices: no vertex will take them.
  if (!batchFull) vertexRows_ = storedCount_;
  ZorvelContext* ctx = s.ctx;
  GLenum mode = DrawMode(ctx);
  std::uint32_t first = 0;
  std::uint32_t stored = indexCount_;
  if (primitive_ == GL_LINE_LOOP && (batchFull || indexLoopSplit_)) {
    mode = GL_LINE_STRIP;
    if (indexLoopSplit_) first = 1;
    if (!batchFull) stored = CloseIndexLoop();
  }
  const bool ownBound = bindings_.ownVaoBound();
  arrays.RestoreVao(s);
  // The application's arrays that are off read the current values.
  SendCurrentAttributes(ctx, arrays, s.state, applicationProgram);
  // Quads go to the quads emulator as indices in client memory, which it can
  // read on any driver (an ES 2.0 driver cannot read a buffer back).
  const bool clientIndices = mode == GL_QUADS || mode == GL_QUAD_STRIP;
  const GLuint elements = clientIndices ? 0 : ibo_;
  GLint saved = 0;
  own<Slot::glGetIntegerv>(ctx)(GL_ELEMENT_ARRAY_BUFFER_BINDING, &saved);
  const bool rebind = GLuint(saved) != elements;
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ELEMENT_ARRAY_BUFFER, elements);
  const void* indices = indices_ + first;
  if (!clientIndices) {
    own<Slot::glBufferData>(ctx)(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(stored) * GLsizeiptr(sizeof(std::uint32_t)),
                                 indices_, GL_DYNAMIC_DRAW);
    indices = reinterpret_cast<const void*>(std::uintptr_t(first) * sizeof(std::uint32_t));
  }
  own<Slot::glDrawElements>(ctx)(mode, GLsizei(stored - first), GL_UNSIGNED_INT, indices);
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ELEMENT_ARRAY_BUFFER, GLuint(saved));
  // At glEnd the elements' calls are over: the current values are those
  // the last one left. A pair without elements never comes here.
  if (!batchFull && elements_ == Elements::asIndices) TakeLastElement(s, arrays, indices_[indexCount_ - 1]);
  if (ownBound) arrays.BindImmediateVao(s);
}

// ---- The current values a draw reads ---------------------------------------------

namespace {

std::uint32_t attributeBit(std::int32_t index) {
  return index >= 0 && index < 32 ? std::uint32_t(1) << index : 0;
}

}  // namespace

// A generated program declares only the inputs its state uses (the current
// colour comes from a uniform unless the colour array was on when it was
// built); an application program may read any of them.
std::uint32_t AttributesRead(const ClientArrays& arrays, bool applicationProgram, const IffState::Store& s) {
  const unsigned coordinates = std::min<unsigned>(arrays.texCoordCount(), IffLimits::textureUnitCount);
  const std::uint32_t texCoordBegin = arrays.texCoordBegin();
  auto attributeMap = [&arrays](int attribute) { return arrays.attributeMap(attribute); };
  std::uint32_t read = 0;
  if (applicationProgram) {
    read = attributeBit(attributeMap(ffNormal)) | attributeBit(attributeMap(ffColor)) |
           attributeBit(attributeMap(ffSecondaryColor)) | attributeBit(attributeMap(ffFogCoord));
    for (unsigned u = 0; u < coordinates; ++u) read |= attributeBit(std::int32_t(texCoordBegin + u));
    return read;
  }
  bool texgenNormal = false;
  for (const IffState::Texture& t : s.textures) {
    if (!t.enables) continue;
    for (const IffState::Texgen& g : t.texgen)
      texgenNormal |= g.enabled && (g.mode == IffCodes::texgenSphereMap || g.mode == IffCodes::texgenNormalMap ||
                                    g.mode == IffCodes::texgenReflectionMap);
  }
  const std::uint32_t color = attributeBit(attributeMap(ffColor));
  if (s.lighting || texgenNormal) read |= attributeBit(attributeMap(ffNormal));
  if ((s.arrayEnables & color) && (!s.lighting || s.colorMaterial)) read |= color;
  if (s.colorSum && !s.lighting) read |= attributeBit(attributeMap(ffSecondaryColor));
  if (s.fog.enabled && !s.fog.depthSource) read |= attributeBit(attributeMap(ffFogCoord));
  for (unsigned u = 0; u < coordinates; ++u)
    if (s.textures[u].enables) read |= attributeBit(std::int32_t(texCoordBegin + u));
  return read;
}

// The driver's current value of a generic attribute is context state that
// only glVertexAttrib sets; nothing else of the layer sets it, so a copy of
// what was sent tells when it must be sent again. Immediate mode draws every
// attribute it stores from its own arrays, which forgets their copies
// (FlushVertices).
void ImmediateMode::SendCurrentAttributes(ZorvelContext* ctx, const ClientArrays& arrays, const IffState& state,
                                          bool applicationProgram) {
  // An array the driver takes none of draws nothing there: its attribute
  // reads the current value as if the array were off.
  const std::uint32_t drawn = state.raw.arrayEnables & ~arrays.refusedArrays();
  ForgetSent(drawn);
  const std::uint32_t count = arrays.attributeCount();
  const std::uint32_t within = count < 32 ? (std::uint32_t(1) << count) - 1 : ~std::uint32_t(0);
  std::uint32_t due = AttributesReadBy(arrays, applicationProgram, state.processed) & ~drawn & within;
  for (; due; due &= due - 1) {
    const unsigned i = unsigned(__builtin_ctz(due));
    if (SentIsCurrent(i)) continue;
    own<Slot::glVertexAttrib4fv>(ctx)(i, &current_[i].x);
    RecordSent(i);
  }
}

// The key's version tells a key unchanged; a key never stamped (version 0)
// is worked out every time.
std::uint32_t ImmediateMode::AttributesReadBy(const ClientArrays& arrays, bool applicationProgram,
                                              const IffState::Store& key) {
  ReadAttributes& r = read_;
  if (key.version == 0 || r.keyVersion != key.version || r.arrayEnables != key.arrayEnables ||
      r.applicationProgram != applicationProgram) {
    r = {key.version, key.arrayEnables, applicationProgram, AttributesRead(arrays, applicationProgram, key)};
  }
  return r.read;
}

}  // namespace Emu
}  // namespace Zorvel
