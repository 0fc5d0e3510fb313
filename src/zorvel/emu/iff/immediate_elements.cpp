// Immediate mode's glArrayElement calls among the vertices of a pair: the
// application's arrays read at an element, as the attribute calls its
// element stands for would set the current values, and the indices a pair
// kept so far turned into vertices of the store once a vertex joins them.
#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "core/context.h"
#include "emu/engine.h"
#include "emu/iff/client_arrays.h"
#include "emu/iff/diagnostics.h"
#include "emu/iff/driver_calls.h"
#include "emu/iff/immediate_mode.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

std::uint32_t componentBytes(GLenum type) {
  switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: return 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT: return 4;
    case GL_DOUBLE: return 8;
    default: return 0;  // half floats and packed types are not read
  }
}

template <class T>
float component(const unsigned char* at, bool normalized) {
  T value;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::is_integral_v<T>) {
    if (normalized) return normalizedFloat(value);
  }
  return float(value);
}

float component(GLenum type, const unsigned char* at, bool normalized) {
  switch (type) {
    case GL_BYTE: return component<GLbyte>(at, normalized);
    case GL_UNSIGNED_BYTE: return component<GLubyte>(at, normalized);
    case GL_SHORT: return component<GLshort>(at, normalized);
    case GL_UNSIGNED_SHORT: return component<GLushort>(at, normalized);
    case GL_INT: return component<GLint>(at, normalized);
    case GL_UNSIGNED_INT: return component<GLuint>(at, normalized);
    case GL_FLOAT: return component<GLfloat>(at, false);
    default: return component<GLdouble>(at, false);
  }
}

}  // namespace

// Four, eight or sixteen rows unrolled, whatever the store's count: the
// rows past the slot are later slots', which only later change points and
// the vertices made in their place write.
void ImmediateMode::KeepCurrent(const ArrayScope& s) {
  static_assert(maxAttributes * maxBatchVertices <= IffLimits::vertexStoreSize, "the copy stays in the store");
  if (TakeCurrentChange()) s.state.NoteCurrentValues(s.counter);
  const std::uint32_t at = indexCount_;
  if (!at) changeCount_ = 0;
  Float4* vertex = vertices_ + at * storedCount_;
  if (storedCount_ <= narrowVertex)
    CopyRows(vertex, narrowVertex);
  else if (storedCount_ <= 8)
    CopyRows(vertex, 8);
  else
    CopyRows(vertex, maxAttributes);
  if (!changeCount_ || changePoints_[changeCount_ - 1] != at) changePoints_[changeCount_++] = std::uint16_t(at);
  vertexRows_ = storedCount_ + narrowVertex + 1;
}

const Float4* ImmediateMode::CurrentOf(std::uint32_t position) const {
  const std::uint16_t* after = std::upper_bound(changePoints_, changePoints_ + changeCount_, position);
  const std::uint32_t at = after == changePoints_ ? 0 : after[-1];
  return vertices_ + at * storedCount_;
}

// Copied out first: a kept index's values may lie in a row another one's
// move writes.
void ImmediateMode::KeepCurrentOfKept(const std::uint32_t* from, std::uint32_t n) {
  const std::uint32_t size = storedCount_;
  Float4 saved[maxKeptElements][maxAttributes];
  for (std::uint32_t j = 0; j < n; ++j) std::copy(CurrentOf(from[j]), CurrentOf(from[j]) + size, saved[j]);
  for (std::uint32_t j = 0; j < n; ++j) {
    std::copy(saved[j], saved[j] + size, vertices_ + j * size);
    changePoints_[j] = std::uint16_t(j);
  }
  changeCount_ = n;
}

std::uint32_t ImmediateMode::EnabledArrays(const ArrayScope& s, const ClientArrays& arrays) const {
  const std::uint32_t count = arrays.attributeCount();
  const std::uint32_t within = count < 32 ? (std::uint32_t(1) << count) - 1 : ~std::uint32_t(0);
  return s.state.raw.arrayEnables & within;
}

const char* ImmediateMode::ViewArray(ZorvelContext* ctx, unsigned i) {
  GLint buffer = 0, size = 4, type = GL_FLOAT, stride = 0, normalized = GL_FALSE;
  void* pointer = nullptr;
  own<Slot::glGetVertexAttribiv>(ctx)(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
  own<Slot::glGetVertexAttribiv>(ctx)(i, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
  own<Slot::glGetVertexAttribiv>(ctx)(i, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
  own<Slot::glGetVertexAttribiv>(ctx)(i, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
  own<Slot::glGetVertexAttribiv>(ctx)(i, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
  own<Slot::glGetVertexAttribPointerv>(ctx)(i, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
  const std::uint32_t bytes = componentBytes(GLenum(type));
  const bool bgra = size == GL_BGRA;
  if (buffer) return "from arrays in buffer objects for ES 2.0, which cannot read them back";
  if (!bytes || !pointer || (!bgra && (size < 1 || size > 4))) return "from arrays of half-float or packed types";
  const GLsizei packed = GLsizei(bytes) * (bgra ? 4 : size);
  views_[i] = {static_cast<const unsigned char*>(pointer), size, GLenum(type), stride ? stride : packed,
               normalized != GL_FALSE};
  viewed_ |= std::uint32_t(1) << i;
  return nullptr;
}

// Asked of the application's vertex array object, which the queries bind
// back; the draws of the store bind the emulator's own again.
bool ImmediateMode::ReadArrays(const ArrayScope& s, ClientArrays& arrays) {
  arrays.RestoreVao(s);
  viewed_ = 0;
  const char* unread = nullptr;
  for (std::uint32_t enabled = EnabledArrays(s, arrays); enabled && !unread; enabled &= enabled - 1)
    unread = ViewArray(s.ctx, unsigned(__builtin_ctz(enabled)));
  if (!unread) return true;
  viewed_ = 0;
  if (!warnedUnreadable_) {
    warnedUnreadable_ = true;
    warning(ZORVEL_HERE, std::string("Zorvel does not support glArrayElement among the glVertex calls of one "
                                     "glBegin/glEnd ") +
                             unread + " - drawing the elements apart from the vertices.");
  }
  return false;
}

// Missing components as an attribute call leaves them: (0, 0, 0, 1).
Float4 ImmediateMode::ArrayValue(std::uint32_t attribute, std::uint32_t index) const {
  const ArrayView& v = views_[attribute];
  const unsigned char* at = v.data + std::size_t(index) * std::size_t(v.stride);
  const std::uint32_t bytes = componentBytes(v.type);
  float c[4] = {0, 0, 0, 1};
  const int components = v.size == GL_BGRA ? 4 : v.size;
  for (int k = 0; k < components; ++k) c[k] = component(v.type, at + std::size_t(k) * bytes, v.normalized);
  if (v.size == GL_BGRA) std::swap(c[0], c[2]);
  return Float4(c[0], c[1], c[2], c[3]);
}

// The element as the calls it stands for: each array's value, the
// position's last, which adds the vertex. A negative index names no
// element.
void ImmediateMode::AddElementVertex(const ArrayScope& s, ClientArrays& arrays, int index) {
  if (index < 0) return;
  SetFromElement(arrays, viewed_, std::uint32_t(index));
  setByCall_ |= viewed_;
  if (!(viewed_ & (std::uint32_t(1) << provokingAttribute))) return;
  if (AddVertex()) DrawFullBatch(s, arrays);
}

// The edge flag has a row of the current values only for its array's
// sake: the row follows the flag.
void ImmediateMode::SetFromElement(const ClientArrays& arrays, std::uint32_t rows, std::uint32_t element) {
  for (std::uint32_t left = rows; left; left &= left - 1) {
    const unsigned i = unsigned(__builtin_ctz(left));
    current_[i] = ArrayValue(i, element);
  }
  const std::int32_t edge = arrays.attributeMap(ffEdgeFlag);
  if (edge >= 0 && edge < 32 && (rows >> edge & 1u)) edgeFlag_ = current_[edge].x != 0;
}

void ImmediateMode::SetEdgeFlag(bool flag) {
  edgeFlag_ = flag;
  MarkSetByCall(fixedMark(ffEdgeFlag));
}

std::uint32_t ImmediateMode::RowsSetByCall(const ClientArrays& arrays) const {
  static_assert(fixedMarks + ffTexCoord < 32, "every fixed-function attribute has a mark");
  std::uint32_t rows = setByCall_ & ((std::uint32_t(1) << fixedMarks) - 1);
  for (int a = ffPosition; a <= ffTexCoord; ++a)
    if (setByCall_ & fixedMark(a))
      rows |= rowMark(arrays.FixedRowOffset(ZorvelFixedFunctionAttrib(a)) / sizeof(Float4));
  return rows;
}

// A row a call set since the element keeps the call's value (its row is
// marked, whatever value it set); the position is no current value.
std::uint32_t ImmediateMode::RowsTaken(const ClientArrays& arrays, std::uint32_t rows, std::uint32_t element) const {
  if (element > std::uint32_t(INT32_MAX)) return 0;  // a negative index
  return rows & ~RowsSetByCall(arrays) & ~rowMark(provokingAttribute);
}

std::uint32_t ImmediateMode::TakeValuesOf(const ClientArrays& arrays, std::uint32_t element) {
  const std::uint32_t rows = RowsTaken(arrays, viewed_, element);
  SetFromElement(arrays, rows, element);
  setByCall_ |= viewed_;
  return rows;
}

// Only the arrays whose values are taken are viewed: every one that can be
// read gives its value; the others keep theirs, which is warned once.
void ImmediateMode::TakeLastElement(const ArrayScope& s, const ClientArrays& arrays, std::uint32_t element) {
  viewed_ = 0;
  const std::uint32_t taken = RowsTaken(arrays, EnabledArrays(s, arrays), element);
  if (!taken) return;
  const char* unread = nullptr;
  for (std::uint32_t rows = taken; rows; rows &= rows - 1)
    if (const char* why = ViewArray(s.ctx, unsigned(__builtin_ctz(rows)))) unread = why;
  if (unread && !warnedUnreadValues_) {
    warnedUnreadValues_ = true;
    warning(ZORVEL_HERE, std::string("Zorvel does not support the current values that glArrayElement sets ") +
                             unread + " - keeping the values from before the elements.");
  }
  // The driver answers the queries of generic attributes: it is given
  // the values.
  for (std::uint32_t rows = TakeValuesOf(arrays, element); rows; rows &= rows - 1) {
    const unsigned i = unsigned(__builtin_ctz(rows));
    own<Slot::glVertexAttrib4fv>(s.ctx)(i, &current_[i].x);
    RecordSent(i);
  }
}

// Where the cut took every index, no later draw of the pair has its last
// element: its values are taken now, from the application's object.
void ImmediateMode::CutIndices(const ArrayScope& s, ClientArrays& arrays) {
  const std::uint32_t last = indices_[indexCount_ - 1];
  KeepIndexTail();
  if (indexCount_ || elements_ != Elements::asIndices) return;
  const bool ownBound = bindings_.ownVaoBound();
  arrays.RestoreVao(s);
  TakeLastElement(s, arrays, last);
  if (ownBound) arrays.BindImmediateVao(s);
}

// Each index's vertex is the values of its change point, its arrays'
// values put in; in place, the rows have the indices' numbers (a change
// point's row, once its own vertex, still holds its values but for the
// arrays', which every vertex reads again). The current values are then
// the last element's.
void ImmediateMode::TakeElementsAsVertices(const ArrayScope& s, ClientArrays& arrays) {
  vertexRows_ = storedCount_;
  const std::uint32_t count = indexCount_;
  if (!count) return;
  if (!ReadArrays(s, arrays)) {
    elements_ = Elements::apart;
    return;
  }
  elements_ = Elements::asVertices;
  const std::uint32_t size = storedCount_;
  TakeValuesOf(arrays, indices_[count - 1]);
  indexCount_ = 0;
  if (!(viewed_ & (std::uint32_t(1) << provokingAttribute))) return;
  std::uint32_t next = 0;
  const Float4* values = vertices_;
  for (std::uint32_t k = 0; k < count; ++k) {
    while (next < changeCount_ && changePoints_[next] <= k) values = vertices_ + changePoints_[next++] * size;
    Float4* vertex = vertices_ + k * size;
    const bool named = indices_[k] <= std::uint32_t(INT32_MAX);  // not a negative index
    for (std::uint32_t r = 0; r < size; ++r)
      vertex[r] = named && viewed_ & (std::uint32_t(1) << stored(r)) ? ArrayValue(stored(r), indices_[k]) : values[r];
  }
  vertexCount_ = count;
  vertexLoopSplit_ = indexLoopSplit_;
  indexLoopSplit_ = false;
}

}  // namespace Emu
}  // namespace Zorvel
