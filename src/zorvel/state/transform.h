#pragma once
// The GL_TRANSFORM_BIT group: eight user clip planes, the matrix mode and the
// normalize, rescale-normal and depth-clamp enables. It is restored by its
// differences from the state in force, never as a whole.
#include <string>

#include "generated/gl_types.gen.h"

namespace Zorvel {
struct DispatchTableGL;

namespace State {

struct ClipPlaneEquation {
  GLdouble a = 0, b = 0, c = 0, d = 0;

  // Any coefficient unequal as a double, so a NaN always counts as different.
  bool operator!=(const ClipPlaneEquation& other) const;
};

struct ClipPlane {
  GLboolean enabled = 0;
  ClipPlaneEquation equation;
};

struct Transform {
  ClipPlane clipPlane[8];
  GLenum matrixMode = GL_MODELVIEW;
  GLboolean normalize = 0;
  GLboolean rescaleNormal = 0;
  GLboolean depthClamp = 0;

  Transform& swap(Transform& other);
  // Issues what takes the GL state from `current` to this record; `current`
  // is only read.
  const Transform& transition(DispatchTableGL& table, Transform& current) const;
  std::string toString(const char* delim) const;

  // Stores the equation as given; the caller decides in which space it is.
  void zglClipPlane(GLenum plane, const GLdouble* equation);
  void zglMatrixMode(GLenum mode) { matrixMode = mode; }
};

}  // namespace State
}  // namespace Zorvel
