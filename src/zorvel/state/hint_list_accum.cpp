/*
 * Records the hints, the display-list base and the accumulation clear color, and re-issues, prints
 * or exchanges them. The hints run on three parallel tables, for target, call text and field,
 * which `set`, `toString` and `field` walk with a common index. The other two records hold one
 * value or color each and issue a single call.
 */
#include "state/hint_list_accum.h"

#include <utility>

#include "state/issue.h"

namespace Zorvel {
namespace State {

// The extern declaration in the header gives this const array external linkage; without it the
// array would be local to this file. The order must match kHintCalls and kHintFields: index 4 is
// GL_FOG_HINT, its text and fogHint.
const GLenum hintTargets[8] = {
    GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT,    GL_LINE_SMOOTH_HINT,         GL_POLYGON_SMOOTH_HINT,
    GL_FOG_HINT,                    GL_GENERATE_MIPMAP_HINT, GL_TEXTURE_COMPRESSION_HINT, GL_FRAGMENT_SHADER_DERIVATIVE_HINT,
};

namespace {

// The call texts of the eight targets, in the order of hintTargets.
const char* const kHintCalls[8] = {
    "glHint(GL_PERSPECTIVE_CORRECTION_HINT,", "glHint(GL_POINT_SMOOTH_HINT,",
    "glHint(GL_LINE_SMOOTH_HINT,",            "glHint(GL_POLYGON_SMOOTH_HINT,",
    "glHint(GL_FOG_HINT,",                    "glHint(GL_GENERATE_MIPMAP_HINT,",
    "glHint(GL_TEXTURE_COMPRESSION_HINT,",    "glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT,",
};

// Listed in the order of hintTargets. A wrong position would compile, as all the fields have the
// same type, but would send one hint's mode to another target.
GLenum Hint::*const kHintFields[8] = {
    &Hint::perspectiveCorrectionHint, &Hint::pointSmoothHint,    &Hint::lineSmoothHint,
    &Hint::polygonSmoothHint,         &Hint::fogHint,            &Hint::generateMipmapHint,
    &Hint::textureCompressionHint,    &Hint::fragmentShaderDerivativeHint,
};

}  // namespace

// ---- Hint -------------------------------------------------------------------------------

Hint& Hint::swap(Hint& other) {
  std::swap(*this, other);
  return *this;
}

const Hint& Hint::set(DispatchTableGL& table) const {
  // All eight hints are issued, including those still at GL_DONT_CARE, so modes left in the driver
  // are overwritten.
  for (unsigned i = 0; i < array_size(hintTargets); ++i) table.call<Slot::glHint>()(hintTargets[i], this->*kHintFields[i]);
  return *this;
}

std::string Hint::toString(const char* delim) const {
  TextList out;
  for (unsigned i = 0; i < array_size(hintTargets); ++i) callText(out, delim, kHintCalls[i], name(this->*kHintFields[i]));
  return out.str();
}

GLenum* Hint::field(GLenum target) {
  // Returns the address inside this record, so a caller can write the mode through it; it is valid
  // as long as the record lives.
  for (unsigned i = 0; i < array_size(hintTargets); ++i)
    if (hintTargets[i] == target) return &(this->*kHintFields[i]);
  return nullptr;
}

const GLenum* Hint::field(GLenum target) const { return const_cast<Hint*>(this)->field(target); }

void Hint::zglHint(GLenum target, GLenum mode) {
  // A target outside the table is ignored and changes nothing. The mode is stored as passed.
  if (GLenum* f = field(target)) *f = mode;
}

// ---- List -------------------------------------------------------------------------------

List& List::swap(List& other) {
  std::swap(*this, other);
  return *this;
}

const List& List::set(DispatchTableGL& table) const {
  table.call<Slot::glListBase>()(listBase);
  return *this;
}

std::string List::toString(const char* delim) const {
  TextList out;
  callText(out, delim, "glListBase(", listBase);
  return out.str();
}

// ---- AccumBuffer ------------------------------------------------------------------------

AccumBuffer& AccumBuffer::swap(AccumBuffer& other) {
  // Works for the array member too, since std::swap copies whole records.
  std::swap(*this, other);
  return *this;
}

const AccumBuffer& AccumBuffer::set(DispatchTableGL& table) const {
  table.call<Slot::glClearAccum>()(clear[0], clear[1], clear[2], clear[3]);
  return *this;
}

std::string AccumBuffer::toString(const char* delim) const {
  TextList out;
  callText(out, delim, "glClearAccum(", joined(clear, 4, ","));
  return out.str();
}

void AccumBuffer::zglClearAccum(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
  // The components are kept as passed; GL does its own clamping when `set` issues them.
  clear[0] = red;
  clear[1] = green;
  clear[2] = blue;
  clear[3] = alpha;
}

}  // namespace State
}  // namespace Zorvel
