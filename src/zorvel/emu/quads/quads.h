#pragma once
// Quads and quad strips for drivers without them (level 6): drawn as indexed
// triangles, as lines where the visible faces are in GL_LINE polygon mode,
// or as points in GL_POINT mode, from arrays and from indices. It shadows the
// state that decides how a quad is split: polygon modes, shade model,
// provoking vertex, culling. Polygons are drawn as triangle fans, and a
// multi-draw the driver lacks (or of quads or polygons) as one draw after
// another. Immediate-mode quads reach it too: the fixed-function emulator
// (level 7) flushes them as glDrawArrays(GL_QUADS, ...).
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class Quads {
 public:
  // Quads per draw call: 8 line indices each fill the local index array.
  static constexpr unsigned kBatchQuads = 1024;
  static constexpr unsigned kMaxIndices = 8 * kBatchQuads;

  void Init(ZorvelContext& ctx);
  void Cleanup(ZorvelContext& ctx);

  // True when it drew (or dropped) the quads itself; false lets the layer
  // pass the same call on.
  bool zglDrawArrays(ZorvelContext& ctx, GLenum mode, GLint first, GLsizei count);
  // Indices in client memory are drawn through a triangle (or line) index
  // list of their own; indices in an element buffer only where the driver
  // can read them back (not ES 2.0: a warning, once, and nothing drawn).
  bool zglDrawElements(ZorvelContext& ctx, GLenum mode, GLsizei count, GLenum type, const void* indices);
  bool zglDrawRangeElements(ZorvelContext& ctx, GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                            const void* indices);
  // One draw after another, each as the single draw above or passed on.
  bool zglMultiDrawArrays(ZorvelContext& ctx, GLenum mode, const GLint* first, const GLsizei* count,
                          GLsizei drawcount);
  bool zglMultiDrawElements(ZorvelContext& ctx, GLenum mode, const GLsizei* count, GLenum type,
                            const void* const* indices, GLsizei drawcount);
  // The polygon mode a draw of quads uses now: GL_FILL, GL_LINE, GL_POINT, or
  // GL_NONE when culling leaves no face.
  GLenum drawnMode() const;
  void zglFrontFace(GLenum mode);
  void zglShadeModel(GLenum mode);
  void zglProvokingVertex(GLenum mode);
  void zglPolygonMode(GLenum face, GLenum mode);
  void zglCullFace(GLenum face);
  void zglEnable(GLenum cap);
  void zglDisable(GLenum cap);
  // The emulators above ask the drawn mode with glGetIntegerv
  // (GL_QUADS_DRAWN_MODE_ZORVEL); false for any other pname.
  bool Get(GLenum pname, GLint* data) const;

  GLenum winding = GL_CCW;
  GLenum frontMode = GL_FILL;
  GLenum backMode = GL_FILL;
  GLenum shadeModel = GL_SMOOTH;
  GLenum provokingVertex = GL_LAST_VERTEX_CONVENTION;
  GLenum cullFace = GL_BACK;
  // Carries the triangle indices of GL_QUADS; made and deleted with the
  // context, since the share group keeps a buffer as long as any of its
  // contexts lives.
  GLuint ownElementBuffer = 0;
  bool quadsFollowConvention = false;
  bool culling = false;
  // 32-bit indices; an ES 2.0 driver takes them only with GL_OES_element_index_uint.
  bool wideIndices = true;
  // Quads from indices in a buffer are refused with one warning.
  bool warnedBufferIndices = false;
};

}  // namespace Emu
}  // namespace Zorvel
