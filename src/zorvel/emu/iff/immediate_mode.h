#pragma once
// The fixed-function emulator's immediate mode. Owns the current generic
// attributes, the copy of those last sent to the driver, the vertex and
// index stores of the batch being collected with its primitive and counts,
// how the pair keeps its glArrayElement calls (and the application's arrays
// it reads them from), the layout of the vertex store (which attributes a
// vertex keeps), and the emulator's own element buffer. Its vertex array
// object and array buffer, and whether the driver has them bound, are the
// client arrays' record of the driver's bindings, which it is handed.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "emu/iff/basics.h"
#include "emu/iff/driver_bindings.h"
#include "emu/iff/state_record.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {

class ZorvelContext;

namespace Emu {

class ClientArrays;
struct ArrayScope;

class ImmediateMode {
 public:
  static constexpr unsigned maxAttributes = IffLimits::maxAttributes;
  static constexpr unsigned maxBatchVertices = IffLimits::maxBatchVertices;
  static constexpr unsigned maxBatchIndices = IffLimits::maxBatchIndices;

  explicit ImmediateMode(DriverBindings& bindings);

  // ---- The emulator's own objects -------------------------------------------
  // The object and the array buffer are named in the record of the
  // driver's bindings, which binds them.
  GLuint* vaoName() { return bindings_.ownVaoName(); }
  GLuint* vboName() { return bindings_.ownArrayBufferName(); }
  GLuint* iboName() { return &ibo_; }
  GLuint immediateVao() const { return bindings_.ownVao(); }
  GLuint immediateVbo() const { return bindings_.ownArrayBuffer(); }
  GLuint immediateIbo() const { return ibo_; }
  bool immediateVaoBound() const { return bindings_.ownVaoBound(); }
  // A test's set-up: the record's flag alone, with no call to the driver.
  void setImmediateVaoBound(bool bound) { bindings_.setOwnVaoBound(bound); }
  GLsizeiptr vboCapacity() const { return vboCapacity_; }
  void setVboCapacity(GLsizeiptr bytes) { vboCapacity_ = bytes; }

  // ---- Current attributes -----------------------------------------------------
  const Float4& currentAttribute(unsigned i) const { return current_[i]; }
  // Sets the attribute whose row is at byte offset `offset` of the current
  // values with one 16-byte store: the vertex that follows reads the value
  // back whole, and a read that spans two narrower stores still on their
  // way to the cache waits for both. `mark` tells which value a call set:
  // the row's (rowMark), or, for a fixed-function attribute's call, its
  // fixed-function attribute's (fixedMark), a constant that costs the call
  // one instruction whatever the layout.
  void SetCurrentRow(std::uint32_t offset, std::uint32_t mark, float x, float y, float z, float w) {
    typedef float Lanes __attribute__((vector_size(16)));
    const Lanes value = {x, y, z, w};
    std::memcpy(reinterpret_cast<char*>(current_) + offset, &value, sizeof value);
    setByCall_ |= mark;
  }
  static constexpr std::uint32_t rowMark(std::uint32_t row) { return std::uint32_t(1) << row; }
  static constexpr std::uint32_t fixedMark(int attribute) { return std::uint32_t(1) << (fixedMarks + attribute); }
  // A generic attribute starts as GL starts it, (0, 0, 0, 1): a program
  // that reads one no call gave (a vec4 one, or its w) sees the 1 in every
  // vertex the store copies it into and in what the driver is sent. The
  // position's row stays (0, 0, 0, 0); every vertex call sets it whole.
  void ClearCurrentAttributes() {
    for (Float4& a : current_) a = Float4(0, 0, 0, 1);
    current_[provokingAttribute] = Float4(0, 0, 0, 0);
    setByCall_ = ~std::uint32_t(0);
    edgeFlag_ = true;
  }
  // The current edge flag, which no program reads: glEdgeFlag marks its
  // row all the same, so that an element after it does not set it again.
  bool edgeFlag() const { return edgeFlag_; }
  void SetEdgeFlag(bool flag);
  // Whether a current value was set since the last time this was asked.
  // An attribute call only marks its row: the record's version of the
  // current values is taken once, at the draw, not at every call.
  bool TakeCurrentChange() {
    const bool changed = setByCall_ != 0;
    setByCall_ = 0;
    return changed;
  }
  const Float4* currentAttributes() const { return current_; }
  // The attribute whose setting adds a vertex: generic attribute 0, the
  // position's (glVertex and glVertexAttrib(0, ...) alike).
  static constexpr std::uint32_t provokingAttribute = 0;
  // Whether the driver still holds the attribute's current value.
  bool SentIsCurrent(unsigned i) const {
    return (sentValid_ & (std::uint32_t(1) << i)) && std::memcmp(&sent_[i], &current_[i], sizeof(Float4)) == 0;
  }
  void RecordSent(unsigned i) {
    sent_[i] = current_[i];
    sentValid_ |= std::uint32_t(1) << i;
  }
  // A draw from an attribute's array leaves its current value unknown; so
  // does a new context.
  void ForgetSent(std::uint32_t attributes) { sentValid_ &= ~attributes; }

  // ---- The store's layout ---------------------------------------------------------
  // A vertex keeps the attributes stored(0 .. storedCount), one Float4 each;
  // the layout only grows.
  std::uint32_t storedMask() const { return storedMask_; }
  std::uint32_t storedCount() const { return storedCount_; }
  std::uint32_t stored(unsigned s) const { return storedOffsets_[s] / sizeof(Float4); }
  void ClearLayout() { storedMask_ = storedCount_ = vertexRows_ = 0; }
  void AddStored(std::uint32_t attribute) {
    storedOffsets_[storedCount_++] = std::uint16_t(attribute * sizeof(Float4));
    storedMask_ |= std::uint32_t(1) << attribute;
    vertexRows_ = storedCount_;
  }

  // ---- The batch ------------------------------------------------------------------
  void Start(GLenum mode) {
    vertexCount_ = indexCount_ = 0;
    primitive_ = mode;
    vertexLoopSplit_ = indexLoopSplit_ = false;
    elements_ = Elements::asIndices;
  }
  GLenum primitive() const { return primitive_; }
  std::uint32_t vertexCount() const { return vertexCount_; }
  std::uint32_t indexCount() const { return indexCount_; }
  const Float4* vertexBuffer() const { return vertices_; }
  const std::uint32_t* indexBuffer() const { return indices_; }
  // A line loop longer than one batch is drawn as line strips, each store's
  // closed back to the loop's first vertex or index at End.
  bool vertexLoopSplit() const { return vertexLoopSplit_; }
  bool indexLoopSplit() const { return indexLoopSplit_; }

  // Adds a vertex of the stored current attributes; true when the batch is
  // full.
  //
  // Every vertex call ends here, and a loop's count and branches, or a
  // jump into an unrolled copy, cost as much as the copy itself. So a store
  // of up to four attributes, as most are, copies four rows whatever its
  // count (AddNarrowVertex, inline in the position's calls); a wider one is
  // copied out of line (AddWideVertex). The rows past the vertex are the
  // next vertex's, which it writes again, and the offsets past the count
  // are still rows of current_ (0 until the store grows to them). The byte
  // offsets spare each copy the scaling of an index.
  static constexpr std::uint32_t narrowVertex = 4;
  static_assert(narrowVertex <= maxAttributes, "a four-row copy stays inside the store");
  // vertexRows_ is the store's count of attributes on the narrow path.
  bool narrowVertices() const { return vertexRows_ <= narrowVertex; }
  __attribute__((always_inline)) bool AddNarrowVertex() {
    CopyRows(vertices_ + vertexCount_ * vertexRows_, narrowVertex);
    return ++vertexCount_ >= maxBatchVertices;
  }
  bool AddWideVertex();
  bool AddIndex(std::uint32_t index) {
    indices_[indexCount_] = index;
    return ++indexCount_ >= maxBatchIndices;
  }
  // After a full batch is drawn: what its primitive hands on to the next.
  void KeepVertexTail();
  void KeepIndexTail();

  // ---- glArrayElement among vertices -------------------------------------------
  // How a pair keeps its glArrayElement calls. As indices, drawn against the
  // application's arrays, while the pair has no vertex beside them; the
  // store keeps the current values of their calls beside them, in the
  // vertex row of the index where they were last set (a change point: only
  // the pair's first element, and one after an attribute call, copy them).
  // Once a pair has both, as vertices of the store in the order called, the
  // one primitive they make: each element sets the current values from its
  // arrays as the attribute calls would, and adds the vertex if the
  // position's array is on. Where an array cannot be read (one in a buffer
  // object, which ES 2.0 cannot read back), the pair keeps them as indices,
  // drawn apart from its vertices. Of 16 bits, so that Start clears it with
  // the loop flags in one store.
  enum class Elements : std::uint16_t { asIndices, asVertices, apart };
  // Whether the next vertex must first turn the pair's indices into
  // vertices: vertexRows_ then sends it out of line (Iff::ProvokeWide).
  bool elementsWaiting() const { return vertexRows_ != storedCount_; }
  // The indices stored so far as vertices, with their own current values
  // and their arrays', and the current values left as the last element
  // left them, for the vertex that follows (where no call set one since).
  void TakeElementsAsVertices(const ArrayScope& s, ClientArrays& arrays);

  // The rows set by calls since the change was last taken.
  std::uint32_t RowsSetByCall(const ClientArrays& arrays) const;

  // A change of the uniforms inside a pair (glMaterial): the whole
  // primitives the stores hold are drawn, with the uniforms of before; the
  // elements the open primitive needs go on, as after a full batch. Answers
  // the rows set by calls since the pair's last element, whose marks the
  // draws take: the caller marks them again once it has drawn, for a vertex
  // that turns the elements into vertices.
  std::uint32_t DrawWholePrimitives(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram);
  void MarkSetByCall(std::uint32_t rows) { setByCall_ |= rows; }
  // The last batch of a split loop is closed back to its first element; the
  // count of elements to draw.
  std::uint32_t CloseVertexLoop() {
    std::copy(vertices_, vertices_ + storedCount_, vertices_ + vertexCount_ * storedCount_);
    return vertexCount_ + 1;
  }
  std::uint32_t CloseIndexLoop() {
    indices_[indexCount_] = indices_[0];
    return indexCount_ + 1;
  }

  // ---- Drawing the batches --------------------------------------------------------
  // Where a batch's draw needs the application's vertex array object, or the
  // emulator's, the client arrays bind it; `applicationProgram`: an
  // application program or pipeline draws, which may read every attribute.
  //
  // Makes room in the store for the attributes `wanted` (the position
  // always) and points the emulator's arrays at the store's layout. A store
  // that holds them already, as at nearly every glBegin, is tested inline:
  // any layout holds the position, which every growth adds.
  void LayOutStore(ZorvelContext* ctx, const ClientArrays& arrays, std::uint32_t wanted) {
    if (storedCount_ && !(wanted & ~storedMask_)) return;
    GrowStore(ctx, arrays, wanted);
  }
  void PointArrays(ZorvelContext* ctx);
  void DrawFullBatch(const ArrayScope& s, ClientArrays& arrays);
  void ProvokeElement(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram, int index);
  void Flush(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram);
  // Sends the driver the current value of each attribute the program reads
  // whose array is off or of a format the driver takes none of, where it
  // differs from the value last sent.
  void SendCurrentAttributes(ZorvelContext* ctx, const ClientArrays& arrays, const IffState& state,
                             bool applicationProgram);

 private:
  GLenum DrawMode(const ZorvelContext* ctx) const;
  // Copies the first `rows` stored attributes (unrolled where `rows` is a
  // constant); at most maxAttributes, so that the copy stays in the store.
  __attribute__((always_inline)) void CopyRows(Float4* vertex, std::uint32_t rows) const {
    const char* current = reinterpret_cast<const char*>(current_);
#pragma GCC unroll 16
    for (std::uint32_t s = 0; s < rows; ++s)
      vertex[s] = *reinterpret_cast<const Float4*>(current + storedOffsets_[s]);
  }
  void GrowStore(ZorvelContext* ctx, const ClientArrays& arrays, std::uint32_t wanted);
  bool AddVertex() { return narrowVertices() ? AddNarrowVertex() : AddWideVertex(); }
  // A change point at the next index: the current values copied into its
  // vertex row (their change stamped, as a draw would stamp it); the next
  // vertex then takes the indices first.
  void KeepCurrent(const ArrayScope& s);
  // The current values of the index at `position`: those of the last
  // change point at or before it.
  const Float4* CurrentOf(std::uint32_t position) const;
  // After a cut, the kept indices' values at their new places 0 .. n - 1,
  // each a change point; `from` their places before it.
  static constexpr std::uint32_t maxKeptElements = 4;
  void KeepCurrentOfKept(const std::uint32_t* from, std::uint32_t n);
  void ProvokeMixedElement(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram, int index);
  void ProvokeChangePoint(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram, int index);
  void DrawFullIndexBatch(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram);
  void AddElementVertex(const ArrayScope& s, ClientArrays& arrays, int index);
  // The application's enabled arrays, read once a pair mixes; false where
  // one cannot be read, which is warned once.
  bool ReadArrays(const ArrayScope& s, ClientArrays& arrays);
  std::uint32_t EnabledArrays(const ArrayScope& s, const ClientArrays& arrays) const;
  // Views enabled array i of the application's bound object; why it cannot
  // be read where it cannot, and nothing viewed.
  const char* ViewArray(ZorvelContext* ctx, unsigned i);
  Float4 ArrayValue(std::uint32_t attribute, std::uint32_t index) const;
  // The current values of `rows` from the viewed arrays at `element`.
  void SetFromElement(const ClientArrays& arrays, std::uint32_t rows, std::uint32_t element);
  // Of `rows`, those whose values the element gives: not one a call set
  // since the element, nor the position's; none for a negative index.
  std::uint32_t RowsTaken(const ClientArrays& arrays, std::uint32_t rows, std::uint32_t element) const;
  // Those of every viewed array that the element takes; the rows set.
  std::uint32_t TakeValuesOf(const ClientArrays& arrays, std::uint32_t element);
  // The current values as the last element of a pair of elements alone
  // left them, with the application's object bound.
  void TakeLastElement(const ArrayScope& s, const ClientArrays& arrays, std::uint32_t element);
  // KeepIndexTail after a draw of indices inside a pair; where it kept no
  // index, the last element's values taken.
  void CutIndices(const ArrayScope& s, ClientArrays& arrays);
  void FlushVertices(const ArrayScope& s, ClientArrays& arrays, bool batchFull);
  void FlushIndices(const ArrayScope& s, ClientArrays& arrays, bool applicationProgram, bool batchFull);
  // AttributesRead for the key, worked out again only when the key changed.
  std::uint32_t AttributesReadBy(const ClientArrays& arrays, bool applicationProgram, const IffState::Store& key);

  struct ReadAttributes {
    std::uint64_t keyVersion = 0;  // 0: not worked out
    std::uint32_t arrayEnables = 0;
    bool applicationProgram = false;
    std::uint32_t read = 0;
  };
  ReadAttributes read_;

  GLuint ibo_ = 0;
  GLsizeiptr vboCapacity_ = 0;  // bytes of storage the driver holds for the vertex buffer
  // What was set since the change was last taken, at a draw or at a kept
  // element: bit r current row r (an attribute's, or the sink row), bit
  // fixedMarks + a the row of fixed-function attribute a. Beside what every
  // attribute call reads.
  static constexpr unsigned fixedMarks = 24;  // and the eight fixed-function attributes' marks
  static_assert(maxAttributes < fixedMarks, "the rows' marks and the sink row's come first");
  std::uint32_t setByCall_ = 0;
  std::uint32_t vertexCount_ = 0;
  std::uint32_t indexCount_ = 0;
  GLenum primitive_ = 0;
  bool vertexLoopSplit_ = false;
  bool indexLoopSplit_ = false;
  Elements elements_ = Elements::asIndices;
  // Aligned, so that no value a call stores straddles two cache lines.
  alignas(16) Float4 current_[maxAttributes + 1];  // and the sink row
  Float4 sent_[maxAttributes];
  std::uint32_t sentValid_ = 0;
  std::uint32_t storedMask_ = 0;
  std::uint32_t storedCount_ = 0;
  // storedCount_, or more than narrowVertex while elementsWaiting.
  std::uint32_t vertexRows_ = 0;
  // Each stored attribute as its byte offset in current_, which the vertex
  // copy reads without scaling an index.
  std::uint16_t storedOffsets_[maxAttributes] = {};
  alignas(16) Float4 vertices_[IffLimits::vertexStoreSize];
  std::uint32_t indices_[maxBatchIndices];
  // Last: the fields above that every call reads keep their cache lines.
  DriverBindings& bindings_;
  // The application's arrays a mixed pair reads its elements from.
  struct ArrayView {
    const unsigned char* data;
    GLint size;  // or GL_BGRA
    GLenum type;
    GLsizei stride;
    bool normalized;
  };
  std::uint32_t viewed_ = 0;  // the arrays in views_: those enabled
  ArrayView views_[maxAttributes] = {};
  bool warnedUnreadable_ = false;
  bool warnedUnreadValues_ = false;
  bool edgeFlag_ = true;
  // The indices' change points, ascending.
  std::uint32_t changeCount_ = 0;
  std::uint16_t changePoints_[maxBatchIndices] = {};
};

// The generic attributes (bit i: attribute i) that the program of a draw
// reads as the fixed-function inputs other than the position: those of its
// key, or every one for an application program.
std::uint32_t AttributesRead(const ClientArrays& arrays, bool applicationProgram, const IffState::Store& key);

}  // namespace Emu
}  // namespace Zorvel
