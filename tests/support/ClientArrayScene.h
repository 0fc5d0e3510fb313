#pragma once
// Positions and colours in client memory, drawn by the array scenes.
#include "SceneGL.h"

namespace Zorvel {
namespace TestSupport {

// x and y per vertex, with a colour array of the same count.
struct Point {
  GLfloat x, y;
};
struct Colour {
  GLfloat r, g, b;
};

// Both arrays on, read from client memory.
inline void clientArrays(const SceneGL& gl, const Point* points, const Colour* colours) {
  gl.VertexPointer(2, GL_FLOAT, 0, points);
  gl.ColorPointer(3, GL_FLOAT, 0, colours);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
}

inline void noArrays(const SceneGL& gl) {
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.DisableClientState(GL_COLOR_ARRAY);
}

}  // namespace TestSupport
}  // namespace Zorvel
