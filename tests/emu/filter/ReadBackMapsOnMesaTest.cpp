// Pixels read back into a pixel-pack buffer and mapped for reading, through
// Zorvel on Mesa's strict ES 2.0 driver against Mesa's desktop GL making the
// same calls: glMapBuffer with GL_READ_ONLY and GL_READ_WRITE (and its ARB,
// named and range forms) maps the pixels, which GL_OES_mapbuffer alone maps
// for writing only, and the buffer's mapped state, access and pointer answer
// as desktop GL's do.
#include <gtest/gtest.h>

#include <cstdint>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 16;
constexpr GLsizeiptr kBytes = GLsizeiptr(kSize) * kSize * 4;

// Four squares of pure colours on the scenes' background.
void drawSquares(const SceneGL& gl) {
  const GLfloat colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  gl.Begin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    const GLfloat x = GLfloat(i % 2 * 8 + 1), y = GLfloat(i / 2 * 8 + 1);
    gl.Color3f(colours[i][0], colours[i][1], colours[i][2]);
    gl.Vertex2f(x, y);
    gl.Vertex2f(x + 6, y);
    gl.Vertex2f(x + 6, y + 6);
    gl.Vertex2f(x, y + 6);
  }
  gl.End();
}

// The pixels read back: the sum of their bytes and a pixel of each square
// and of the background, each as one number.
void pushPixels(const void* mapped, Answers& out) {
  if (!mapped) return out.push_back(-1);
  const unsigned char* bytes = static_cast<const unsigned char*>(mapped);
  GLint sum = 0;
  for (GLsizeiptr i = 0; i < kBytes; ++i) sum += bytes[i];
  out.push_back(sum);
  for (int pixel : {3 * kSize + 3, 3 * kSize + 11, 11 * kSize + 3, 11 * kSize + 11, 0}) {
    const unsigned char* p = bytes + 4 * pixel;
    out.push_back(GLint(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]));
  }
}

GLint bufferParameter(const SceneGL& gl, GLenum pname) {
  GLint value = -7;
  function(gl, &zglGetBufferParameteriv, "glGetBufferParameteriv")(GL_PIXEL_PACK_BUFFER, pname, &value);
  return value;
}

// What the buffer says of its mapping: mapped, its access, and whether its
// pointer is the mapping's (1), null (0) or another (2).
void pushMapping(const SceneGL& gl, const void* mapped, Answers& out) {
  out.push_back(bufferParameter(gl, GL_BUFFER_MAPPED));
  out.push_back(bufferParameter(gl, GL_BUFFER_ACCESS));
  void* pointer = &out;
  function(gl, &zglGetBufferPointerv, "glGetBufferPointerv")(GL_PIXEL_PACK_BUFFER, GL_BUFFER_MAP_POINTER, &pointer);
  out.push_back(pointer == nullptr ? 0 : pointer == mapped && mapped ? 1 : 2);
}

// The squares drawn and read back into a pack buffer of the given usage,
// bound while the scene runs; the buffer's name.
GLuint readBackIntoABuffer(const SceneGL& gl, GLenum usage) {
  drawSquares(gl);
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
  gl.BufferData(GL_PIXEL_PACK_BUFFER, kBytes, nullptr, usage);
  gl.ReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  return buffer;
}

void letGo(const SceneGL& gl, GLuint buffer, Answers& out) {
  gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  gl.DeleteBuffers(1, &buffer);
  pushError(gl, out);
}

// Mapped for reading, unmapped; the state before, while and after.
template <GLenum access>
void mappedOnce(const SceneGL& gl, Answers& out) {
  const GLuint buffer = readBackIntoABuffer(gl, GL_STREAM_READ);
  pushMapping(gl, nullptr, out);
  void* mapped = gl.MapBuffer(GL_PIXEL_PACK_BUFFER, access);
  pushError(gl, out);
  pushPixels(mapped, out);
  pushMapping(gl, mapped, out);
  out.push_back(gl.UnmapBuffer(GL_PIXEL_PACK_BUFFER));
  pushMapping(gl, nullptr, out);
  letGo(gl, buffer, out);
}

// Mapped for reading and writing, every other byte changed, unmapped, and
// mapped again for reading: the change is in the buffer.
void writtenThroughTheMapping(const SceneGL& gl, Answers& out) {
  const GLuint buffer = readBackIntoABuffer(gl, GL_DYNAMIC_READ);
  unsigned char* bytes = static_cast<unsigned char*>(gl.MapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_WRITE));
  if (bytes)
    for (GLsizeiptr i = 0; i < kBytes; i += 2) bytes[i] = static_cast<unsigned char>(255 - bytes[i]);
  out.push_back(gl.UnmapBuffer(GL_PIXEL_PACK_BUFFER));
  pushPixels(gl.MapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY), out);
  out.push_back(gl.UnmapBuffer(GL_PIXEL_PACK_BUFFER));
  letGo(gl, buffer, out);
}

// The ARB and named forms, and a range of the buffer mapped for reading.
void otherForms(const SceneGL& gl, Answers& out) {
  const GLuint buffer = readBackIntoABuffer(gl, GL_STATIC_READ);
  void* arb = function(gl, &zglMapBufferARB, "glMapBufferARB")(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
  pushPixels(arb, out);
  pushMapping(gl, arb, out);
  out.push_back(function(gl, &zglUnmapBufferARB, "glUnmapBufferARB")(GL_PIXEL_PACK_BUFFER));
  void* named = function(gl, &zglMapNamedBufferEXT, "glMapNamedBufferEXT")(buffer, GL_READ_WRITE);
  pushPixels(named, out);
  pushMapping(gl, named, out);
  out.push_back(function(gl, &zglUnmapNamedBufferEXT, "glUnmapNamedBufferEXT")(buffer));
  void* range =
      function(gl, &zglMapBufferRange, "glMapBufferRange")(GL_PIXEL_PACK_BUFFER, 0, kBytes, GL_MAP_READ_BIT);
  pushPixels(range, out);
  pushMapping(gl, range, out);
  out.push_back(gl.UnmapBuffer(GL_PIXEL_PACK_BUFFER));
  letGo(gl, buffer, out);
}

// Maps GL refuses: a second map of a mapped buffer, a map with no buffer
// bound, and one of a refused access; each leaves GL's error.
void refusedMaps(const SceneGL& gl, Answers& out) {
  const GLuint buffer = readBackIntoABuffer(gl, GL_STREAM_COPY);
  void* mapped = gl.MapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
  out.push_back(gl.MapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_WRITE) == nullptr);
  pushError(gl, out);
  pushMapping(gl, mapped, out);
  out.push_back(gl.UnmapBuffer(GL_PIXEL_PACK_BUFFER));
  out.push_back(gl.MapBuffer(GL_PIXEL_PACK_BUFFER, 0xBEEF) == nullptr);
  pushError(gl, out);
  gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  out.push_back(gl.MapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY) == nullptr);
  pushError(gl, out);
  letGo(gl, buffer, out);
}

struct MapScene {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const MapScene kScenes[] = {
    {"mapped read-only", mappedOnce<GL_READ_ONLY>},
    {"mapped read-write", mappedOnce<GL_READ_WRITE>},
    {"written through a read-write mapping", writtenThroughTheMapping},
    {"the ARB, named and range forms", otherForms},
    {"maps GL refuses", refusedMaps},
};

TEST(ReadBackMapsOnMesa, ReadThePixelsAndAnswerAsDesktopGL) {
  ZorvelForceES2();
  for (const MapScene& s : kScenes) {
    SCOPED_TRACE(s.name);
    expectDesktopAnswers(s.name, kSize, GL_NO_ERROR, s.scene);
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
