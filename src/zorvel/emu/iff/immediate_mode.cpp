// Immediate mode and the current vertex attributes: glBegin/glEnd vertices
// collected with a copy of the current attributes programs read, drawn in
// batches from the emulator's own buffer; the component and the emulator's
// operations on it.
#include "emu/iff/immediate_mode.h"

#include <algorithm>
#include <cstring>

#include "emu/iff/internal.h"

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

// ---- The component ------------------------------------------------------------

ImmediateMode::ImmediateMode() {
  for (Float4& a : current_) a = Float4(0, 0, 0, 0);
  std::memset(static_cast<void*>(vertices_), 0, sizeof vertices_);
  std::memset(indices_, 0, sizeof indices_);
}

void ImmediateMode::KeepVertexTail() {
  const std::uint32_t size = storedCount_;
  vertexCount_ = keepTail(primitive_, vertexCount_, [this, size](std::uint32_t from, std::uint32_t to) {
    std::copy(vertices_ + from * size, vertices_ + (from + 1) * size, vertices_ + to * size);
  });
  if (primitive_ == GL_LINE_LOOP) vertexLoopSplit_ = true;
}

void ImmediateMode::KeepIndexTail() {
  indexCount_ = keepTail(primitive_, indexCount_,
                         [this](std::uint32_t from, std::uint32_t to) { indices_[to] = indices_[from]; });
  if (primitive_ == GL_LINE_LOOP) indexLoopSplit_ = true;
}

// ---- Immediate mode -----------------------------------------------------------

// An unbalanced glBegin or glEnd is GL's error and changes nothing: the
// batch that is open goes on, and a glEnd without one draws nothing.
void Iff::Begin(ZorvelContext* ctx, GLenum mode) {
  if (ctx->beginEndOpen) return leaveError(ctx, GL_INVALID_OPERATION);
  BindImmediateVao(ctx);
  PreDraw(ctx, mode);
  LayOutStore(ctx, ProgramInputs());
  immediate_.Start(mode);
  ctx->beginEndOpen = true;
}

void Iff::End(ZorvelContext* ctx) {
  if (!ctx->beginEndOpen) return leaveError(ctx, GL_INVALID_OPERATION);
  ctx->beginEndOpen = false;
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
  const std::uint32_t attributeCount = arrays_.attributeCount();
  const std::uint32_t all = attributeCount >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << attributeCount) - 1;
  const std::int32_t position = arrays_.attributeMap(ffPosition);
  if (position >= 0 && position < 32) wanted |= std::uint32_t(1) << position;
  const std::uint32_t added = wanted & all & ~immediate_.storedMask();
  if (!added) return;
  for (std::uint32_t i = 0; i < attributeCount; ++i) {
    if (!(added & (std::uint32_t(1) << i))) continue;
    immediate_.AddStored(i);
    own<Slot::glEnableVertexAttribArray>(ctx)(i);
  }
  PointImmediateArrays(ctx);
}

// Runs with the emulator's own vertex array object bound; the pointers are
// offsets into its buffer, whatever the application has bound. The arrays
// of attributes outside the store stay disabled in the driver: no program
// of immediate mode reads them.
void Iff::PointImmediateArrays(ZorvelContext* ctx) {
  GLint bound = 0;
  own<Slot::glGetIntegerv>(ctx)(GL_ARRAY_BUFFER_BINDING, &bound);
  const GLuint vbo = immediate_.immediateVbo();
  const bool rebind = GLuint(bound) != vbo;
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, vbo);
  const std::uint32_t storedCount = immediate_.storedCount();
  const GLsizei stride = GLsizei(storedCount * sizeof(Float4));
  for (std::uint32_t s = 0; s < storedCount; ++s) {
    const std::uintptr_t offset = std::uintptr_t(s) * sizeof(Float4);
    own<Slot::glVertexAttribPointer>(ctx)(immediate_.stored(s), 4, GL_FLOAT, GL_FALSE, stride,
                                          reinterpret_cast<const void*>(offset));
  }
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, GLuint(bound));
}

// The attribute calls reach the store without a level guard (a vertex that
// only fills the store issues nothing), so the draw of a full batch raises
// the level itself, as every case of the emulator does.
void Iff::DrawFullBatch(ZorvelContext* ctx) {
  Enter entered(ctx, levelIff);
  FlushVertices(ctx, true);
  immediate_.KeepVertexTail();
}

// Outside glBegin/glEnd an element, like a vertex, draws and keeps nothing.
void Iff::ProvokeElement(ZorvelContext* ctx, int index) {
  if (!ctx->beginEndOpen) return;
  if (!immediate_.AddIndex(std::uint32_t(index))) return;
  FlushIndices(ctx, true);
  immediate_.KeepIndexTail();
}

// Polygons become fans where the driver has no GL_POLYGON.
GLenum Iff::DrawMode(const ZorvelContext* ctx) const {
  const GLenum primitive = immediate_.primitive();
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
  if (immediate_.vertexCount() == 0) return;
  // A call since glBegin may have put the application's object back.
  BindImmediateVao(ctx);
  GLenum mode = DrawMode(ctx);
  GLint first = 0;
  std::uint32_t stored = immediate_.vertexCount();
  if (immediate_.primitive() == GL_LINE_LOOP && (batchFull || immediate_.vertexLoopSplit())) {
    mode = GL_LINE_STRIP;
    if (immediate_.vertexLoopSplit()) first = 1;
    if (!batchFull) stored = immediate_.CloseVertexLoop();
  }
  // The upload goes into the emulator's own buffer, whatever the application
  // has bound to GL_ARRAY_BUFFER; its binding is put back at once.
  GLint bound = 0;
  own<Slot::glGetIntegerv>(ctx)(GL_ARRAY_BUFFER_BINDING, &bound);
  const GLuint vbo = immediate_.immediateVbo();
  const bool rebind = GLuint(bound) != vbo;
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, vbo);
  // Fresh storage at every batch costs the driver an allocation, its clear
  // and page faults; a batch that fits refills the storage the buffer has.
  const GLsizeiptr bytes = GLsizeiptr(stored) * immediate_.storedCount() * GLsizeiptr(sizeof(Float4));
  if (bytes <= immediate_.vboCapacity()) {
    own<Slot::glBufferSubData>(ctx)(GL_ARRAY_BUFFER, 0, bytes, immediate_.vertexBuffer());
  } else {
    ownFunction<Slot::glBufferData>(ctx)(GL_ARRAY_BUFFER, bytes, immediate_.vertexBuffer(), GL_DYNAMIC_DRAW);
    immediate_.setVboCapacity(bytes);
  }
  if (rebind) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, GLuint(bound));
  ownFunction<Slot::glDrawArrays>(ctx)(mode, first, GLsizei(stored) - first);
}

// The indices address the application's own arrays: its vertex array object
// is bound for the draw, and its element buffer binding put back afterwards.
void Iff::FlushIndices(ZorvelContext* ctx, bool batchFull) {
  if (immediate_.indexCount() == 0) return;
  GLenum mode = DrawMode(ctx);
  std::uint32_t first = 0;
  std::uint32_t stored = immediate_.indexCount();
  if (immediate_.primitive() == GL_LINE_LOOP && (batchFull || immediate_.indexLoopSplit())) {
    mode = GL_LINE_STRIP;
    if (immediate_.indexLoopSplit()) first = 1;
    if (!batchFull) stored = immediate_.CloseIndexLoop();
  }
  const bool ownBound = immediate_.immediateVaoBound();
  RestoreVao(ctx);
  // The application's arrays that are off read the current values.
  SendCurrentAttributes(ctx);
  // Quads go to the quads emulator as indices in client memory, which it can
  // read on any driver (an ES 2.0 driver cannot read a buffer back).
  const bool clientIndices = mode == GL_QUADS || mode == GL_QUAD_STRIP;
  const GLuint elements = clientIndices ? 0 : immediate_.immediateIbo();
  const std::uint32_t* indexBuffer = immediate_.indexBuffer();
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
  if (ownBound) BindImmediateVao(ctx);
}

void Iff::PreDraw(ZorvelContext* ctx, GLenum mode) {
  // A bound program pipeline stays in charge of the programs; its programs
  // read the current values all the same.
  if (applications_.programPipeline()) {
    SendCurrentAttributes(ctx);
    return;
  }
  // A change of the primitive is one of the changes since the last draw:
  // it is stamped before the reset, so that the changes after this draw
  // get a version of their own.
  const bool points = mode == GL_POINTS;
  if (state_.raw.drawsPoints != points) {
    state_.raw.drawsPoints = points;
    Stamp<changedKey>(state_, version_);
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

}  // namespace

// A generated program declares only the inputs its state uses (the current
// colour comes from a uniform unless the colour array was on when it was
// built); an application program may read any of them.
std::uint32_t Iff::AttributesRead() const {
  const unsigned coordinates = std::min<unsigned>(arrays_.texCoordCount(), textureUnitCount);
  const std::uint32_t texCoordBegin = arrays_.texCoordBegin();
  auto attributeMap = [this](int attribute) { return arrays_.attributeMap(attribute); };
  std::uint32_t read = 0;
  if (applications_.applicationProgram() || applications_.programPipeline()) {
    read = attributeBit(attributeMap(ffNormal)) | attributeBit(attributeMap(ffColor)) |
           attributeBit(attributeMap(ffSecondaryColor)) | attributeBit(attributeMap(ffFogCoord));
    for (unsigned u = 0; u < coordinates; ++u) read |= attributeBit(std::int32_t(texCoordBegin + u));
    return read;
  }
  const State::Store& s = state_.processed;
  bool texgenNormal = false;
  for (const State::Texture& t : s.textures) {
    if (!t.enables) continue;
    for (const State::Texgen& g : t.texgen)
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
// attribute from its own arrays, which forgets every copy.
void Iff::SendCurrentAttributes(ZorvelContext* ctx) {
  const std::uint32_t arrays = state_.raw.arrayEnables;
  immediate_.ForgetSent(arrays);
  const std::uint32_t due = AttributesRead() & ~arrays;
  for (std::uint32_t i = 0; i < arrays_.attributeCount(); ++i) {
    const std::uint32_t bit = std::uint32_t(1) << i;
    if (!(due & bit)) continue;
    if (immediate_.SentIsCurrent(i)) continue;
    own<Slot::glVertexAttrib4fv>(ctx)(i, &immediate_.currentAttribute(i).x);
    immediate_.RecordSent(i);
  }
}

}  // namespace Emu
}  // namespace Zorvel
