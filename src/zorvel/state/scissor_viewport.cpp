/*
 * Records the scissor and viewport state of 16 viewports and replays it to a driver. A rectangle
 * counts only once its `valid` flag is set, which happens when an application call stores it, when
 * `getUndefined` reads it from the driver, or when `getInitial` copies the first one over it.
 * `set` issues the known rectangles and leaves the driver's own in place for the others. The
 * setters for all viewports, for a range and for one viewport all end in a single indexed setter,
 * which checks the index and stores the value.
 */
#include "state/scissor_viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "log/logging.h"
#include "state/issue.h"

namespace Zorvel {
namespace State {

namespace {

// Must equal the extent of the arrays in both structs, since every loop and index check here
// relies on it.
constexpr GLuint kViewports = 16;

template <class T>
void copy4(T (&to)[4], const T* from) {
  // Four values are read from `from` without a check, so callers rule out null first.
  for (int k = 0; k < 4; ++k) to[k] = from[k];
}

// The first rectangle, where known, for each one not known.
template <class T>
void spreadFirst(T (&rectangles)[kViewports][4], bool (&valid)[kViewports]) {
  // With the first rectangle itself unknown there is nothing to copy, and all flags stay as they
  // are. If the driver told only number 0 and a setter gave number 5, then 1 to 4 and 6 to 15
  // become copies of 0, and 5 is kept.
  if (!valid[0]) return;
  for (GLuint i = 1; i < kViewports; ++i) {
    if (valid[i]) continue;
    copy4(rectangles[i], rectangles[0]);
    valid[i] = true;
  }
}

// GL keeps a depth-range value within 0 to 1.
GLclampd unitClamped(GLclampd value) { return value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value; }

}  // namespace

bool rangeFits(GLuint first, GLsizei count) {
  // The sign is tested first, because a negative count would turn into a huge unsigned number. In
  // 32 bits, first 4294967295 with count 2 would sum to 1 and pass; in 64 bits it is 4294967297
  // and fails. An empty range at 16 is accepted.
  return count >= 0 && std::uint64_t(first) + std::uint64_t(count) <= kViewports;
}

// ---- Scissor ----------------------------------------------------------------------------

Scissor::Scissor(const Scissor& other) {
  if (&other != this) *this = other;
}

Scissor& Scissor::swap(Scissor& other) {
  std::swap(*this, other);
  return *this;
}

// The enable goes out for all 16 viewports, known box or not, as it has a definite value from the
// start.
const Scissor& Scissor::set(DispatchTableGL& table) const {
  for (GLuint i = 0; i < kViewports; ++i) {
    setEnablei(table, GL_SCISSOR_TEST, i, scissorTest[i]);
    if (valid[i]) table.call<Slot::glScissorIndexedv>()(i, scissorBox[i]);
  }
  return *this;
}

std::string Scissor::toString(const char* delim) const {
  TextList out;
  for (GLuint i = 0; i < kViewports; ++i) enableiToString(out, scissorTest[i], "GL_SCISSOR_TEST", i, delim);
  for (GLuint i = 0; i < kViewports; ++i) {
    if (valid[i])
      callText(out, delim, "glScissorIndexedv(", i, ", [ ", joined(scissorBox[i], 4, ","), " ] ");
    else
      callText(out, delim, "glScissorIndexedv(", i, ", [ *not valid* ] ");
  }
  return out.str();
}

bool Scissor::fullyDefined() const {
  for (bool known : valid)
    if (!known) return false;
  return true;
}

void Scissor::getUndefined(DispatchTableGL& table) {
  for (GLuint i = 0; i < kViewports; ++i) {
    if (valid[i]) continue;
    // A driver that cannot answer writes nothing: the width stays negative.
    GLint box[4] = {0, 0, -1, -1};
    table.call<Slot::glGetIntegeri_v>()(GL_SCISSOR_BOX, i, box);
    // No scissor box has a negative width, so a width still below 0 means that nothing was
    // written.
    if (box[2] < 0) continue;
    copy4(scissorBox[i], box);
    valid[i] = true;
  }
}

void Scissor::getInitial(DispatchTableGL& table) {
  getUndefined(table);
  spreadFirst(scissorBox, valid);
}

void Scissor::zglScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
  // The unindexed GL call sets every viewport's box, so all 16 become known at once.
  for (GLuint i = 0; i < kViewports; ++i) zglScissorIndexed(i, x, y, w, h);
}

void Scissor::zglScissorArrayv(GLuint first, GLsizei count, const GLint* v) {
  if (!rangeFits(first, count) || !v) return;
  // `v` starts at the first named viewport, not at viewport 0: with first 3 and count 2, box 3
  // takes v[0] to v[3] and box 4 takes v[4] to v[7].
  for (GLuint i = first; i < first + GLuint(count); ++i) zglScissorIndexedv(i, v + 4 * (i - first));
}

void Scissor::zglScissorIndexed(GLuint index, GLint left, GLint bottom, GLsizei w, GLsizei h) {
  const GLint box[4] = {left, bottom, w, h};
  zglScissorIndexedv(index, box);
}

void Scissor::zglScissorIndexedv(GLuint index, const GLint* v) {
  if (index >= kViewports || !v) return;
  copy4(scissorBox[index], v);
  valid[index] = true;
}

// ---- Viewport ---------------------------------------------------------------------------

Viewport::Viewport() {
  // `depthRange` has no initializer in the class, so without this loop it would hold indeterminate
  // values. GL starts every range at 0 to 1.
  for (auto& range : depthRange) {
    range[0] = 0.0;
    range[1] = 1.0;
  }
}

Viewport& Viewport::swap(Viewport& other) {
  std::swap(*this, other);
  return *this;
}

const Viewport& Viewport::set(DispatchTableGL& table) const {
  // One call sends all 16 near and far pairs, which lie next to each other in memory.
  table.call<Slot::glDepthRangeArrayv>()(0, GLsizei(kViewports), &depthRange[0][0]);
  for (GLuint i = 0; i < kViewports; ++i)
    if (valid[i]) table.call<Slot::glViewportIndexedfv>()(i, viewport[i]);
  return *this;
}

std::string Viewport::toString(const char* delim) const {
  TextList out;
  for (GLuint i = 0; i < kViewports; ++i) {
    if (valid[i])
      callText(out, delim, "glViewportIndexedfv(", i, ", [ ", joined(viewport[i], 4, ","), " ] ");
    else
      callText(out, delim, "glViewportIndexedfv(", i, ", [ *not valid* ] ");
  }
  for (GLuint i = 0; i < kViewports; ++i)
    callText(out, delim, "glDepthRangeIndexed(", i, ",", depthRange[i][0], ",", depthRange[i][1]);
  return out.str();
}

bool Viewport::fullyDefined() const {
  for (bool known : valid)
    if (!known) return false;
  return true;
}

void Viewport::getUndefined(DispatchTableGL& table) {
  for (GLuint i = 0; i < kViewports; ++i) {
    // A known rectangle is what the application set: asking the driver
    // would replace it by what is in force, which a pop must not restore.
    if (valid[i]) continue;
    // A driver that cannot answer writes nothing: the width stays NaN.
    GLfloat rectangle[4] = {0, 0, NAN, NAN};
    table.call<Slot::glGetFloati_v>()(GL_VIEWPORT, i, rectangle);
    // NaN compares unequal even to itself, so the untouched value has to be found with `isnan`.
    if (std::isnan(rectangle[2])) continue;
    copy4(viewport[i], rectangle);
    valid[i] = true;
  }
}

void Viewport::getInitial(DispatchTableGL& table) {
  getUndefined(table);
  spreadFirst(viewport, valid);
}

void Viewport::getLimits(DispatchTableGL& table) {
  GLint dims[2] = {-1, -1};
  table.call<Slot::glGetIntegerv>()(GL_MAX_VIEWPORT_DIMS, dims);
  // The dimensions start at -1, so a driver that writes nothing leaves the limits as they were.
  if (dims[0] <= 0 || dims[1] <= 0) return;
  largest[0] = GLfloat(dims[0]);
  largest[1] = GLfloat(dims[1]);
  // With dimensions of 16384 by 8192, `reach` is 32768 and a corner is held within -32768 to
  // 32767. Rectangles stored earlier are not clamped again.
  const GLfloat reach = 2.0f * std::max(largest[0], largest[1]);
  bounds[0] = -reach;
  bounds[1] = reach - 1.0f;
}

void Viewport::zglViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
  // The test spares building the message text when internal logging is off.
  if (Logging::enableInternal)
    Logging::Emit(Logging::internal, ZORVEL_HERE, "Zorvel::State::Viewport::glViewport( ",
                  boost::print::print_string(x, ", ", y, ", ", w, ", ", h, " )"));
  for (GLuint i = 0; i < kViewports; ++i) zglViewportIndexedf(i, GLfloat(x), GLfloat(y), GLfloat(w), GLfloat(h));
}

void Viewport::zglViewportArrayv(GLuint first, GLsizei count, const GLfloat* v) {
  if (!rangeFits(first, count) || !v) return;
  for (GLuint i = first; i < first + GLuint(count); ++i) zglViewportIndexedfv(i, v + 4 * (i - first));
}

void Viewport::zglViewportIndexedf(GLuint index, GLfloat x, GLfloat y, GLfloat w, GLfloat h) {
  const GLfloat rectangle[4] = {x, y, w, h};
  zglViewportIndexedfv(index, rectangle);
}

// Clamped as GL clamps what it keeps (a NaN stays for the driver to judge).
void Viewport::zglViewportIndexedfv(GLuint index, const GLfloat* v) {
  if (index >= kViewports || !v) return;
  GLfloat* rectangle = viewport[index];
  // The corner is clamped on both sides. Both comparisons are false for a NaN, which is how it
  // passes through.
  for (int k = 0; k < 2; ++k) rectangle[k] = v[k] < bounds[0] ? bounds[0] : v[k] > bounds[1] ? bounds[1] : v[k];
  // Elements 2 and 3 are width and height, hence `k - 2` to reach their limits in `largest`.
  for (int k = 2; k < 4; ++k) rectangle[k] = v[k] > largest[k - 2] ? largest[k - 2] : v[k];
  valid[index] = true;
}

void Viewport::zglDepthRangeArrayv(GLuint first, GLsizei count, const GLclampd* v) {
  if (!rangeFits(first, count) || !v) return;
  // Two values per viewport here, not four: viewport first + 1 reads v[2] and v[3].
  for (GLuint i = first; i < first + GLuint(count); ++i) zglDepthRangeIndexed(i, v[2 * (i - first)], v[2 * (i - first) + 1]);
}

void Viewport::zglDepthRangeIndexed(GLuint index, GLclampd n, GLclampd f) {
  if (index >= kViewports) return;
  depthRange[index][0] = unitClamped(n);
  depthRange[index][1] = unitClamped(f);
}

}  // namespace State
}  // namespace Zorvel
