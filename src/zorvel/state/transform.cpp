/*
 * Records the transform attribute group and restores it by issuing only what differs from the
 * state in force. Application calls fill the record through the setters, `transition` compares it
 * with a second record, and `toString` prints it as GL calls.
 */
#include "state/transform.h"

#include <utility>

#include "state/issue.h"

namespace Zorvel {
namespace State {

bool ClipPlaneEquation::operator!=(const ClipPlaneEquation& o) const {
  return !(a == o.a) || !(b == o.b) || !(c == o.c) || !(d == o.d);
}

Transform& Transform::swap(Transform& other) {
  std::swap(*this, other);
  return *this;
}

// This record is the goal and `current` the state in force, the reverse of the roles in the
// client-state records' `transition`.
const Transform& Transform::transition(DispatchTableGL& table, Transform& current) const {
  for (GLuint i = 0; i < array_size(clipPlane); ++i) {
    const ClipPlane& to = clipPlane[i];
    const ClipPlane& from = current.clipPlane[i];
    if (to.enabled != from.enabled) setEnable(table, GL_CLIP_PLANE0 + i, to.enabled);
    if (to.equation != from.equation) {
      // The driver transforms the equation by the inverse of the modelview matrix in force at this
      // call, so the matrix loaded beforehand affects the resulting plane.
      const GLdouble coefficients[4] = {to.equation.a, to.equation.b, to.equation.c, to.equation.d};
      table.call<Slot::glClipPlane>()(GL_CLIP_PLANE0 + i, coefficients);
    }
  }
  if (matrixMode != current.matrixMode) table.call<Slot::glMatrixMode>()(matrixMode);
  if (normalize != current.normalize) setEnable(table, GL_NORMALIZE, normalize);
  if (rescaleNormal != current.rescaleNormal) setEnable(table, GL_RESCALE_NORMAL, rescaleNormal);
  if (depthClamp != current.depthClamp) setEnable(table, GL_DEPTH_CLAMP, depthClamp);
  return *this;
}

std::string Transform::toString(const char* delim) const {
  TextList out;
  for (GLuint i = 0; i < array_size(clipPlane); ++i) {
    const ClipPlane& p = clipPlane[i];
    enableToString(out, p.enabled, name(GL_CLIP_PLANE0 + i), delim);
    callText(out, delim, "glClipPlane(", name(GL_CLIP_PLANE0 + i), ", [ ", p.equation.a, ", ", p.equation.b, ", ",
             p.equation.c, ", ", p.equation.d, " ]");
  }
  callText(out, delim, "glMatrixMode(", name(matrixMode));
  enableToString(out, normalize, "GL_NORMALIZE", delim);
  enableToString(out, rescaleNormal, "GL_RESCALE_NORMAL", delim);
  enableToString(out, depthClamp, "GL_DEPTH_CLAMP", delim);
  return out.str();
}

void Transform::zglClipPlane(GLenum plane, const GLdouble* equation) {
  // An enum below GL_CLIP_PLANE0 wraps in the unsigned subtraction and becomes negative in the
  // cast: one below gives -1, which is refused.
  const int i = static_cast<int>(plane - GL_CLIP_PLANE0);
  if (i < 0 || i >= static_cast<int>(array_size(clipPlane)) || !equation) return;
  ClipPlaneEquation& e = clipPlane[i].equation;
  e.a = equation[0];
  e.b = equation[1];
  e.c = equation[2];
  e.d = equation[3];
}

}  // namespace State
}  // namespace Zorvel
