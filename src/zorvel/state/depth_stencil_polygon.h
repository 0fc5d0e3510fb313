/*
 * Declares three independent records whose initial values are those of a new GL context, so a
 * default-constructed record can be sent as it stands. Setters store their arguments unchecked,
 * set() passes the whole record to a dispatch table, and toString() prints the same state as
 * calls. Unlike the colour buffer's record, these have no field that must first be learnt from the
 * driver.
 */
#pragma once
// The depth (GL_DEPTH_BUFFER_BIT), stencil (GL_STENCIL_BUFFER_BIT) and
// polygon (GL_POLYGON_BIT) groups.
#include <string>

#include "generated/gl_types.gen.h"

namespace Zorvel {
struct DispatchTableGL;

namespace State {

struct Depth {
  // The enable switches in these records have no setter here; they are written directly as fields.
  GLboolean enable = 0;
  GLenum func = GL_LESS;
  GLclampd clear = 1.0;
  GLboolean mask = 1;

  Depth& swap(Depth& other);
  const Depth& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglDepthFunc(GLenum f) { func = f; }
  void zglDepthMask(GLboolean flag) { mask = flag; }
  template <class T>
  void zglClearDepth(T depth) {
    // A plain cast with no scaling or clamping, so float and double arguments share one setter:
    // 0.5f is stored as 0.5 and 2.0 stays 2.0.
    clear = static_cast<GLclampd>(depth);
  }
};

// The stencil state of one face.
struct StencilFace {
  GLenum func = GL_ALWAYS;
  GLint ref = 0;
  // All bits set: the comparison, and below it the writes, cover every stencil bit whatever the
  // buffer's depth.
  GLuint valueMask = 0xFFFFFFFFu;
  GLuint writeMask = 0xFFFFFFFFu;
  GLenum fail = GL_KEEP;
  GLenum zfail = GL_KEEP;
  GLenum zpass = GL_KEEP;

  StencilFace& swap(StencilFace& other);
  const StencilFace& set(DispatchTableGL& table, GLenum face) const;
  std::string toString(GLenum face, const char* delim) const;
};

struct Stencil {
  GLboolean enable = 0;
  GLint clear = 0;
  StencilFace front;
  StencilFace back;

  Stencil& swap(Stencil& other);
  const Stencil& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglClearStencil(GLint s) { clear = s; }
  void zglStencilFunc(GLenum func, GLint ref, GLuint mask);
  void zglStencilFuncSeparate(GLenum face, GLenum func, GLint ref, GLuint mask);
  void zglStencilMask(GLuint mask);
  void zglStencilMaskSeparate(GLenum face, GLuint mask);
  void zglStencilOp(GLenum fail, GLenum zfail, GLenum zpass);
  void zglStencilOpSeparate(GLenum face, GLenum fail, GLenum zfail, GLenum zpass);
};

struct Polygon {
  GLboolean cullEnable = 0;
  GLenum cullFaceMode = GL_BACK;
  GLenum frontFace = GL_CCW;
  GLenum mode[2] = {GL_FILL, GL_FILL};  // front faces, back faces
  GLboolean smoothEnable = 0;
  GLboolean stippleEnable = 0;
  GLboolean offsetFill = 0;
  GLboolean offsetLine = 0;
  GLboolean offsetPoint = 0;
  // Both zero means no displacement, even with an offset switch on.
  GLfloat factor = 0;
  GLfloat units = 0;

  Polygon& swap(Polygon& other);
  const Polygon& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglCullFace(GLenum m) { cullFaceMode = m; }
  void zglFrontFace(GLenum m) { frontFace = m; }
  void zglPolygonMode(GLenum face, GLenum m);
  void zglPolygonOffset(GLfloat f, GLfloat u) {
    factor = f;
    units = u;
  }
};

}  // namespace State
}  // namespace Zorvel
