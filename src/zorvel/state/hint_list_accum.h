#pragma once
// Three small groups: the hints (GL_HINT_BIT), the display-list base
// (GL_LIST_BIT) and the accumulation-buffer clear value (GL_ACCUM_BUFFER_BIT).
#include <string>

#include "generated/gl_types.gen.h"

namespace Zorvel {
struct DispatchTableGL;

namespace State {

struct Hint {
  GLenum perspectiveCorrectionHint = GL_DONT_CARE;
  GLenum pointSmoothHint = GL_DONT_CARE;
  GLenum lineSmoothHint = GL_DONT_CARE;
  GLenum polygonSmoothHint = GL_DONT_CARE;
  GLenum fogHint = GL_DONT_CARE;
  GLenum generateMipmapHint = GL_DONT_CARE;
  GLenum textureCompressionHint = GL_DONT_CARE;
  GLenum fragmentShaderDerivativeHint = GL_DONT_CARE;

  Hint& swap(Hint& other);
  const Hint& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglHint(GLenum target, GLenum mode);
  // The field of a hint target, or null for a target outside the eight.
  GLenum* field(GLenum target);
  const GLenum* field(GLenum target) const;
};

// The eight hint targets in the order of the record.
extern const GLenum hintTargets[8];

struct List {
  GLuint listBase = 0;

  List& swap(List& other);
  const List& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglListBase(GLuint base) { listBase = base; }
};

struct AccumBuffer {
  GLfloat clear[4] = {0, 0, 0, 0};

  AccumBuffer& swap(AccumBuffer& other);
  const AccumBuffer& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglClearAccum(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
};

}  // namespace State
}  // namespace Zorvel
