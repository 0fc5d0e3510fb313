// The buffer calls of GL_ARB_vertex_buffer_object under their ARB names,
// through Zorvel on Mesa's strict ES 2.0 driver against Mesa's desktop GL
// making the same calls: buffers updated by glBufferSubDataARB draw their new
// data, and the ARB queries answer, and refuse, what desktop GL does.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// The ARB functions, Zorvel's or desktop GL's own.
struct ArbBuffers {
  explicit ArbBuffers(const SceneGL& gl)
      : gen(function(gl, &zglGenBuffersARB, "glGenBuffersARB")),
        bind(function(gl, &zglBindBufferARB, "glBindBufferARB")),
        data(function(gl, &zglBufferDataARB, "glBufferDataARB")),
        subData(function(gl, &zglBufferSubDataARB, "glBufferSubDataARB")),
        remove(function(gl, &zglDeleteBuffersARB, "glDeleteBuffersARB")),
        map(function(gl, &zglMapBufferARB, "glMapBufferARB")),
        unmap(function(gl, &zglUnmapBufferARB, "glUnmapBufferARB")),
        parameter(function(gl, &zglGetBufferParameterivARB, "glGetBufferParameterivARB")),
        pointer(function(gl, &zglGetBufferPointervARB, "glGetBufferPointervARB")),
        readBack(function(gl, &zglGetBufferSubDataARB, "glGetBufferSubDataARB")),
        readBackCore(function(gl, &zglGetBufferSubData, "glGetBufferSubData")) {}

  decltype(&zglGenBuffersARB) gen;
  decltype(&zglBindBufferARB) bind;
  decltype(&zglBufferDataARB) data;
  decltype(&zglBufferSubDataARB) subData;
  decltype(&zglDeleteBuffersARB) remove;
  decltype(&zglMapBufferARB) map;
  decltype(&zglUnmapBufferARB) unmap;
  decltype(&zglGetBufferParameterivARB) parameter;
  decltype(&zglGetBufferPointervARB) pointer;
  decltype(&zglGetBufferSubDataARB) readBack;
  decltype(&zglGetBufferSubData) readBackCore;
};

// x, y and an RGB colour per vertex, interleaved.
struct ColouredPoint {
  GLfloat x, y, r, g, b;
};

// A red triangle in the lower left, a blue one in the upper right; the
// update moves the second to the lower right and makes it green.
const ColouredPoint kTwoTriangles[] = {
    {4, 4, 1, 0, 0}, {28, 4, 1, 0, 0}, {4, 28, 1, 0, 0}, {36, 36, 0, 0, 1}, {60, 36, 0, 0, 1}, {60, 60, 0, 0, 1},
};
const ColouredPoint kMovedTriangle[] = {{36, 4, 0, 1, 0}, {60, 4, 0, 1, 0}, {60, 28, 0, 1, 0}};

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void pointIntoTheBuffer(const SceneGL& gl) {
  gl.VertexPointer(2, GL_FLOAT, sizeof(ColouredPoint), offset(0));
  gl.ColorPointer(3, GL_FLOAT, sizeof(ColouredPoint), offset(2 * sizeof(GLfloat)));
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
}

// A buffer of the two triangles, bound to GL_ARRAY_BUFFER, the arrays
// pointing into it.
GLuint twoTrianglesBuffer(const SceneGL& gl, const ArbBuffers& arb, GLenum usage) {
  GLuint buffer = 0;
  arb.gen(1, &buffer);
  arb.bind(GL_ARRAY_BUFFER, buffer);
  arb.data(GL_ARRAY_BUFFER, sizeof kTwoTriangles, kTwoTriangles, usage);
  pointIntoTheBuffer(gl);
  return buffer;
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

const Scene kScenes[] = {
    // The second triangle replaced before the first draw.
    {"ArrayBufferUpdatedThenDrawn",
     [](const SceneGL& gl) {
       const ArbBuffers arb(gl);
       pixelSpace(gl, kSize);
       const GLuint buffer = twoTrianglesBuffer(gl, arb, GL_DYNAMIC_DRAW);
       arb.subData(GL_ARRAY_BUFFER, 3 * sizeof(ColouredPoint), sizeof kMovedTriangle, kMovedTriangle);
       gl.DrawArrays(GL_TRIANGLES, 0, 6);
       arb.bind(GL_ARRAY_BUFFER, 0);
       arb.remove(1, &buffer);
     }},
    // Drawn, the first triangle replaced, its three vertices drawn again:
    // the second draw adds the new triangle, not the old one once more.
    {"ArrayBufferUpdatedBetweenDraws",
     [](const SceneGL& gl) {
       const ArbBuffers arb(gl);
       pixelSpace(gl, kSize);
       const GLuint buffer = twoTrianglesBuffer(gl, arb, GL_DYNAMIC_DRAW);
       gl.DrawArrays(GL_TRIANGLES, 0, 6);
       arb.subData(GL_ARRAY_BUFFER, 0, sizeof kMovedTriangle, kMovedTriangle);
       gl.DrawArrays(GL_TRIANGLES, 0, 3);
       arb.bind(GL_ARRAY_BUFFER, 0);
       arb.remove(1, &buffer);
     }},
    // The indices of a bound vertex array object's element buffer, first
    // the first triangle twice, then both.
    {"ElementBufferOfABoundObjectUpdated",
     [](const SceneGL& gl) {
       static const GLushort twice[6] = {0, 1, 2, 0, 1, 2}, both[6] = {0, 1, 2, 3, 4, 5};
       const ArbBuffers arb(gl);
       pixelSpace(gl, kSize);
       GLuint object = 0, buffers[2] = {};
       gl.GenVertexArrays(1, &object);
       gl.BindVertexArray(object);
       buffers[0] = twoTrianglesBuffer(gl, arb, GL_STATIC_DRAW);
       arb.gen(1, &buffers[1]);
       arb.bind(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
       arb.data(GL_ELEMENT_ARRAY_BUFFER, sizeof twice, twice, GL_DYNAMIC_DRAW);
       arb.subData(GL_ELEMENT_ARRAY_BUFFER, 3 * sizeof(GLushort), 3 * sizeof(GLushort), both + 3);
       gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, offset(0));
       gl.BindVertexArray(0);
       gl.DeleteVertexArrays(1, &object);
       arb.bind(GL_ARRAY_BUFFER, 0);
       arb.remove(2, buffers);
     }},
};

// Mesa makes its ES contexts 3.2 unless ES 2.0 is forced before the first
// context of the process, desktop GL's included.
class ArbBuffersOnMesa : public ::testing::TestWithParam<Scene> {
 protected:
  void SetUp() override { ZorvelForceES2(); }
};

TEST_P(ArbBuffersOnMesa, DrawTheDesktopPicture) { expectDesktopPicture(GetParam().name, kSize, GetParam().draw); }

INSTANTIATE_TEST_SUITE_P(Updates, ArbBuffersOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The queries: each case runs on a 64-byte GL_DYNAMIC_DRAW buffer bound to
// GL_ARRAY_BUFFER and gives its answer (-7 where nothing was written) with
// the error glGetError reports after it.

constexpr GLsizeiptrARB kBufferSize = 64;

struct QueryCase {
  const char* name;
  GLint (*run)(const ArbBuffers& arb);
};

GLint parameter(const ArbBuffers& arb, GLenum pname) {
  GLint value = -7;
  arb.parameter(GL_ARRAY_BUFFER, pname, &value);
  return value;
}

// 0: a null pointer, 1: the mapping's, -7: none written.
GLint mapPointer(const ArbBuffers& arb, void* mapped) {
  static int unwritten;
  void* value = &unwritten;
  arb.pointer(GL_ARRAY_BUFFER, GL_BUFFER_MAP_POINTER, &value);
  return value == &unwritten ? -7 : value == nullptr ? 0 : value == mapped ? 1 : 2;
}

// A read of the buffer's bytes: GL refuses the range or reads it.
GLint readBack(const ArbBuffers& arb, GLintptrARB from, GLsizeiptrARB bytes) {
  unsigned char out[kBufferSize + 16] = {};
  arb.readBack(GL_ARRAY_BUFFER, from, bytes, out);
  return 0;
}

const QueryCase kQueries[] = {
    {"GL_BUFFER_SIZE", [](const ArbBuffers& arb) { return parameter(arb, GL_BUFFER_SIZE); }},
    {"GL_BUFFER_USAGE", [](const ArbBuffers& arb) { return parameter(arb, GL_BUFFER_USAGE); }},
    {"GL_BUFFER_MAPPED unmapped",
     [](const ArbBuffers& arb) { return parameter(arb, GL_BUFFER_MAPPED); }},
    {"GL_BUFFER_MAPPED mapped",
     [](const ArbBuffers& arb) {
       arb.map(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
       const GLint mapped = parameter(arb, GL_BUFFER_MAPPED);
       arb.unmap(GL_ARRAY_BUFFER);
       return mapped;
     }},
    {"a pname of no buffer", [](const ArbBuffers& arb) { return parameter(arb, GL_TEXTURE_2D); }},
    {"the map pointer unmapped", [](const ArbBuffers& arb) { return mapPointer(arb, nullptr); }},
    {"the map pointer mapped",
     [](const ArbBuffers& arb) {
       void* mapped = arb.map(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
       const GLint answer = mapPointer(arb, mapped);
       arb.unmap(GL_ARRAY_BUFFER);
       return answer;
     }},
    {"a read within the buffer", [](const ArbBuffers& arb) { return readBack(arb, 8, 16); }},
    {"a read up to the end", [](const ArbBuffers& arb) { return readBack(arb, 48, 16); }},
    {"a read past the end", [](const ArbBuffers& arb) { return readBack(arb, 56, 16); }},
    {"a read larger than the buffer", [](const ArbBuffers& arb) { return readBack(arb, 0, 80); }},
    {"a read at a negative offset", [](const ArbBuffers& arb) { return readBack(arb, -4, 8); }},
    {"a read of a negative size", [](const ArbBuffers& arb) { return readBack(arb, 0, -8); }},
    {"a read with no buffer bound",
     [](const ArbBuffers& arb) {
       arb.bind(GL_ARRAY_BUFFER, 0);
       return readBack(arb, 0, 8);
     }},
    {"the core read past the end",
     [](const ArbBuffers& arb) {
       unsigned char out[kBufferSize + 16] = {};
       arb.readBackCore(GL_ARRAY_BUFFER, 56, 16, out);
       return 0;
     }},
};

// "name: answer, error" for every case, in order.
std::vector<std::string> answers(const SceneGL& gl) {
  const ArbBuffers arb(gl);
  std::vector<std::string> lines;
  for (const QueryCase& c : kQueries) {
    GLuint buffer = 0;
    arb.gen(1, &buffer);
    arb.bind(GL_ARRAY_BUFFER, buffer);
    arb.data(GL_ARRAY_BUFFER, kBufferSize, nullptr, GL_DYNAMIC_DRAW);
    while (gl.GetError() != GL_NO_ERROR) {
    }
    const GLint answer = c.run(arb);
    const GLenum error = gl.GetError();
    lines.push_back(std::string(c.name) + ": " + std::to_string(answer) + ", error " + std::to_string(error));
    arb.bind(GL_ARRAY_BUFFER, 0);
    arb.remove(1, &buffer);
  }
  return lines;
}

TEST(ArbBufferQueriesOnMesa, AnswerAndRefuseAsDesktopGL) {
  ZorvelForceES2();
  std::vector<std::string> reference, emulated;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { reference = answers(gl); }))
      << "no desktop GL context on this machine";
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) { emulated = answers(gl); }))
      << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulated, reference);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
