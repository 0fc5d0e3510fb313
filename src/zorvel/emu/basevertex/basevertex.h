#pragma once
// Draws with a base vertex (level 9) for a driver without them. With the
// indices in an element buffer, every enabled array is re-pointed base
// vertices further for the draw and back after it; with client-memory
// indices, the draw uses a copy of the indices with the base added. The
// emulator keeps its own record of the client vertex arrays, which the
// emulation layer updates as the application's array calls pass.
#include <cstddef>
#include <memory>

#include "generated/gl_types.gen.h"
#include "state/client.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// One indexed draw as the emulator issues it again without the base vertex.
struct ElementsDraw {
  enum Form { elements, range, instanced, instancedBaseInstance };
  ElementsDraw(Form f, GLenum m, GLsizei c, GLenum t, const void* i) : form(f), mode(m), count(c), type(t), indices(i) {}
  Form form = elements;
  GLenum mode = 0;
  GLuint start = 0, end = 0;  // the range form
  GLsizei count = 0;
  GLenum type = 0;
  const void* indices = nullptr;
  GLsizei instances = 0;     // the instanced forms
  GLuint baseInstance = 0;   // the base-instance form
};

// A copy of the indices with the base added, in the type it is drawn with.
struct RebasedIndices {
  std::unique_ptr<unsigned char[]> data;
  GLenum type = 0;
};

class BaseVertex {
 public:
  ClientState::VertexArray vertexArray;

  BaseVertex() = default;
  BaseVertex(const BaseVertex&) = delete;
  BaseVertex& operator=(const BaseVertex&) = delete;

  void Init(ZorvelContext&) {}
  void Cleanup(ZorvelContext&) {}

  // Each draws and returns true, or returns false (a vertex array object is
  // bound, or the indices cannot be rebased) to let the call go on. A draw
  // of an index type no draw takes goes on to the driver as the plain
  // glDrawElements with the same arguments (true), which reports the error.
  bool zglDrawElementsBaseVertex(ZorvelContext& ctx, GLenum mode, GLsizei count, GLenum type, const void* indices,
                                 GLint basevertex);
  bool zglDrawRangeElementsBaseVertex(ZorvelContext& ctx, GLenum mode, GLuint start, GLuint end, GLsizei count,
                                      GLenum type, const void* indices, GLint basevertex);
  bool zglDrawElementsInstancedBaseVertex(ZorvelContext& ctx, GLenum mode, GLsizei count, GLenum type,
                                          const void* indices, GLsizei instancecount, GLint basevertex);
  bool zglDrawElementsInstancedBaseVertexBaseInstance(ZorvelContext& ctx, GLenum mode, GLsizei count, GLenum type,
                                                      const void* indices, GLsizei instancecount, GLint basevertex,
                                                      GLuint baseinstance);
  // Draws one after another; a draw that cannot be rebased is skipped with a
  // warning and the others still draw.
  bool zglMultiDrawElementsBaseVertex(ZorvelContext& ctx, GLenum mode, const GLsizei* count, GLenum type,
                                      const void* const* indices, GLsizei drawcount, const GLint* basevertex);

  // Records only a unit the application is told of: GL refuses the others.
  void ClientActiveTexture(ZorvelContext& ctx, GLenum texture);
  // Record only an attribute the application is told of: GL refuses the others.
  void EnableVertexAttribArray(ZorvelContext& ctx, GLuint index);
  void DisableVertexAttribArray(ZorvelContext& ctx, GLuint index);

  // Re-points every enabled array `base` vertices further than recorded
  // (0: back to the record).
  void adjust(ZorvelContext& ctx, GLint base);
  // The indices plus `base`, or no data when they cannot be rebased: an
  // unknown type, no indices, a sum below 0, or a sum beyond the type that
  // cannot be widened to 32 bits (`widen`: the driver takes 32-bit indices).
  static RebasedIndices adjust_indices(GLsizei count, GLenum type, const void* indices, GLint base, bool widen);

 private:
  enum class Outcome { drawn, notRebased };
  Outcome draw(ZorvelContext& ctx, ElementsDraw d, GLint base);
  bool drawOne(ZorvelContext& ctx, const ElementsDraw& d, GLint base);
};

}  // namespace Emu
}  // namespace Zorvel
