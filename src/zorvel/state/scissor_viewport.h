#pragma once
// The scissor (GL_SCISSOR_BIT) and viewport (GL_VIEWPORT_BIT) groups, in GL's
// model of 16 viewports. Their rectangles depend on the window the driver
// draws to, so each starts unknown and is learnt from a setter or the driver.
#include <cmath>
#include <string>

#include "generated/gl_types.gen.h"

namespace Zorvel {
struct DispatchTableGL;

namespace State {

// Whether entries first .. first + count - 1 lie within the 16 viewports,
// computed without wrap-around: GL refuses an array call of any other range
// whole (GL_INVALID_VALUE), reading none of its values.
bool rangeFits(GLuint first, GLsizei count);

struct Scissor {
  GLboolean scissorTest[16] = {};
  GLint scissorBox[16][4] = {};
  bool valid[16] = {};

  Scissor() = default;
  Scissor(const Scissor& other);
  Scissor& operator=(const Scissor& other) = default;

  Scissor& swap(Scissor& other);
  const Scissor& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;
  bool fullyDefined() const;
  // Queries every box not yet known; a box the driver does not give stays
  // unknown.
  void getUndefined(DispatchTableGL& table);
  // At the context's first make-current every box is the window's: learnt
  // from the driver, which may tell the first box only, and given to every
  // box it does not tell.
  void getInitial(DispatchTableGL& table);

  void zglScissor(GLint x, GLint y, GLsizei w, GLsizei h);
  void zglScissorArrayv(GLuint first, GLsizei count, const GLint* v);
  void zglScissorIndexed(GLuint index, GLint left, GLint bottom, GLsizei w, GLsizei h);
  void zglScissorIndexedv(GLuint index, const GLint* v);
};

struct Viewport {
  GLfloat viewport[16][4] = {};
  GLclampd depthRange[16][2];
  bool valid[16] = {};
  // GL's clamps of a rectangle: its width and height to GL_MAX_VIEWPORT_DIMS,
  // its corner to GL_VIEWPORT_BOUNDS_RANGE; none until they are learnt.
  GLfloat largest[2] = {INFINITY, INFINITY};
  GLfloat bounds[2] = {-INFINITY, INFINITY};

  Viewport();

  Viewport& swap(Viewport& other);
  const Viewport& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;
  bool fullyDefined() const;
  // Queries every rectangle not yet known; one the driver does not give
  // stays unknown.
  void getUndefined(DispatchTableGL& table);
  // The same as the scissor boxes' at the first make-current: every
  // viewport is the window's.
  void getInitial(DispatchTableGL& table);
  // The clamps from the driver's GL_MAX_VIEWPORT_DIMS, and the bounds GL
  // gives them at the least, twice the largest size either way.
  void getLimits(DispatchTableGL& table);

  void zglViewport(GLint x, GLint y, GLsizei w, GLsizei h);
  void zglViewportArrayv(GLuint first, GLsizei count, const GLfloat* v);
  void zglViewportIndexedf(GLuint index, GLfloat x, GLfloat y, GLfloat w, GLfloat h);
  void zglViewportIndexedfv(GLuint index, const GLfloat* v);
  template <class T>
  void zglDepthRange(T n, T f) {
    for (GLuint i = 0; i < 16; ++i) zglDepthRangeIndexed(i, static_cast<GLclampd>(n), static_cast<GLclampd>(f));
  }
  void zglDepthRangeArrayv(GLuint first, GLsizei count, const GLclampd* v);
  void zglDepthRangeIndexed(GLuint index, GLclampd n, GLclampd f);
};

}  // namespace State
}  // namespace Zorvel
