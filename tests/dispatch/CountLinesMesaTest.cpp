// The application's lines of calls whose count GL refuses or cuts, with both
// call logs on, on Mesa's ES 2.0 driver: they show the values GL reads of
// the application's memory and no more, judged by the objects the driver
// and the layer hold (a program's uniforms after a draw, which may leave the
// layer's own program bound in the driver; a shader name; the bound array
// and pixel-unpack buffers). The data ends at an unreadable page, so a line
// that reads one element past what GL takes faults. The errors are desktop
// GL's for the same calls; asking what GL reads leaves none.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "GuardedPages.h"
#include "ScenePictures.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr GLsizei kHuge = 1 << 20;

using Pages = GuardedArrays;

// What the scene holds when the call comes: a program in use (drawn with
// once), its uniform vec4 v and mat4 m[2], a buffer bound to the array and
// pixel-unpack targets or not.
struct Scene {
  GLuint program = 0, shader = 0;
  GLint v = -1, m = -1, m1 = -1;
};

struct Case {
  const char* name;
  std::function<void(const SceneGL&, const Scene&, Pages&)> call;
  const char* function;
  std::string shown;  // the argument text of the application's line, %v %m %m1 for the locations
  GLenum error;       // what glGetError answers next, on desktop GL and through the layer
  bool arrayBuffer = false;
  bool unpackBuffer = false;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

const char* const kVertex =
    "attribute vec4 pos; uniform vec4 v; uniform mat4 m[2];\n"
    "void main() { gl_Position = m[0] * m[1] * pos + v; }\n";
const char* const kFragment = "void main() { gl_FragColor = vec4(1.0); }\n";

const GLfloat kMatrices[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
const GLfloat kSecondMatrix[16] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
const std::string kOneToSixteen = "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16";
const std::string kSeventeenOn = "17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32";

void pixelMap(const SceneGL& gl, GLenum map, GLsizei size, const GLfloat* values) {
  function(gl, &zglPixelMapfv, "glPixelMapfv")(map, size, values);
}

void depthRanges(const SceneGL& gl, GLuint first, GLsizei count, const GLdouble* values) {
  function(gl, &zglDepthRangeArrayv, "glDepthRangeArrayv")(first, count, values);
}

void matrices4(const SceneGL& gl, GLint location, GLsizei count, GLboolean transpose, const GLfloat* values) {
  function(gl, &zglUniformMatrix4fv, "glUniformMatrix4fv")(location, count, transpose, values);
}

const Case kCases[] = {
    {"VectorsOfLocationMinusOne",
     [](const SceneGL& gl, const Scene&, Pages& p) { gl.Uniform4fv(-1, 1000, p.first.copied({1.f, 2.f, 3.f, 4.f})); },
     "glUniform4fv", "(-1, 1000, [  ])", GL_NO_ERROR},
    {"VectorsOfAUniformNoArray",
     [](const SceneGL& gl, const Scene& s, Pages& p) { gl.Uniform4fv(s.v, 3, p.first.copied({1.f, 2.f, 3.f, 4.f})); },
     "glUniform4fv", "(%v, 3, [  ])", GL_INVALID_OPERATION},
    {"Vectors",
     [](const SceneGL& gl, const Scene& s, Pages& p) { gl.Uniform4fv(s.v, 1, p.first.copied({1.f, 2.f, 3.f, 4.f})); },
     "glUniform4fv", "(%v, 1, [ 1, 2, 3, 4 ])", GL_NO_ERROR},
    {"MatricesPastTheArray",
     [](const SceneGL& gl, const Scene& s, Pages& p) { matrices4(gl, s.m, 3, GL_FALSE, p.first.copied(kMatrices)); },
     "glUniformMatrix4fv", "(%m, 3, GL_FALSE, [ " + kOneToSixteen + ", " + kSeventeenOn + " ])", GL_NO_ERROR},
    {"MatricesPastTheArrayFromItsSecond",
     [](const SceneGL& gl, const Scene& s, Pages& p) { matrices4(gl, s.m1, 2, GL_FALSE, p.first.copied(kSecondMatrix)); },
     "glUniformMatrix4fv", "(%m1, 2, GL_FALSE, [ " + kSeventeenOn + " ])", GL_NO_ERROR},
    {"TransposedMatricesOfLocationMinusOne",
     [](const SceneGL& gl, const Scene&, Pages& p) { matrices4(gl, -1, 3, GL_TRUE, p.first.copied(kMatrices)); },
     "glUniformMatrix4fv", "(-1, 3, GL_TRUE, [  ])", GL_NO_ERROR},
    {"TransposedMatricesPastTheArray",
     [](const SceneGL& gl, const Scene& s, Pages& p) { matrices4(gl, s.m, 3, GL_TRUE, p.first.copied(kMatrices)); },
     "glUniformMatrix4fv", "(%m, 3, GL_TRUE, [ " + kOneToSixteen + ", " + kSeventeenOn + " ])", GL_NO_ERROR},
    {"TransposedMatricesPastTheArrayFromItsSecond",
     [](const SceneGL& gl, const Scene& s, Pages& p) { matrices4(gl, s.m1, 2, GL_TRUE, p.first.copied(kSecondMatrix)); },
     "glUniformMatrix4fv", "(%m1, 2, GL_TRUE, [ " + kSeventeenOn + " ])", GL_NO_ERROR},
    {"DepthRangesPastTheViewports",
     [](const SceneGL& gl, const Scene&, Pages& p) { depthRanges(gl, 0, 1000, p.first.copied({0.25, 0.75})); },
     "glDepthRangeArrayv", "(0, 1000, [  ])", GL_INVALID_VALUE},
    {"DepthRangesFromPastTheViewports",
     [](const SceneGL& gl, const Scene&, Pages& p) { depthRanges(gl, 1000, 1, p.first.copied({0.25, 0.75})); },
     "glDepthRangeArrayv", "(1000, 1, [  ])", GL_INVALID_VALUE},
    {"MultiDrawOfABadMode",
     [](const SceneGL& gl, const Scene&, Pages& p) {
       // Mesa's desktop GL reads the counts before it judges the mode: it
       // gets whole arrays, the layer one element before the guard page.
       static const GLint firsts[1000] = {};
       static const GLsizei counts[1000] = {};
       const bool guarded = throughZorvel(gl);
       function(gl, &zglMultiDrawArrays, "glMultiDrawArrays")(
           0xBEEF, guarded ? p.first.copied({0}) : firsts, guarded ? p.second.copied({GLsizei(3)}) : counts, 1000);
     },
     "glMultiDrawArrays", "(0x0000beef, [  ], [  ], 1000)", GL_INVALID_ENUM},
    {"SourceOfNoShader",
     [](const SceneGL& gl, const Scene&, Pages& p) {
       const GLchar* const list[] = {p.text.text("void")};
       gl.ShaderSource(0xBEEF, 1, p.first.copied(list), p.second.copied({kHuge}));
     },
     "glShaderSource", "(48879, 1, [  ], [  ])", GL_INVALID_VALUE},
    {"Source",
     [](const SceneGL& gl, const Scene& s, Pages& p) {
       const GLchar* const list[] = {p.text.text("void main() {}")};
       gl.ShaderSource(s.shader, 1, p.first.copied(list), p.second.copied({14}));
     },
     "glShaderSource", "(%s, 1, [ \"void main() {}\" ], [ 14 ])", GL_NO_ERROR},
    {"BufferDataWithNoBufferBound",
     [](const SceneGL& gl, const Scene&, Pages& p) {
       gl.BufferData(GL_ARRAY_BUFFER, kHuge, p.text.text("abcd"), GL_STATIC_DRAW);
     },
     "glBufferData", "(GL_ARRAY_BUFFER, 1048576, [  ], GL_STATIC_DRAW)", GL_INVALID_OPERATION},
    {"BufferData",
     [](const SceneGL& gl, const Scene&, Pages& p) {
       gl.BufferData(GL_ARRAY_BUFFER, 4, p.text.text("abcd"), GL_STATIC_DRAW);
     },
     "glBufferData", "(GL_ARRAY_BUFFER, 4, [ 61626364 ], GL_STATIC_DRAW)", GL_NO_ERROR, true},
    {"PixelMapFromAnUnpackBuffer",
     // An offset into the buffer, which no application memory holds.
     [](const SceneGL& gl, const Scene&, Pages&) { pixelMap(gl, GL_PIXEL_MAP_R_TO_R, 2, reinterpret_cast<const GLfloat*>(8)); },
     "glPixelMapfv", "(GL_PIXEL_MAP_R_TO_R, 2, [  ])", GL_NO_ERROR, false, true},
    {"PixelMap",
     [](const SceneGL& gl, const Scene&, Pages& p) { pixelMap(gl, GL_PIXEL_MAP_R_TO_R, 2, p.first.copied({0.5f, 1.f})); },
     "glPixelMapfv", "(GL_PIXEL_MAP_R_TO_R, 2, [ 0.5, 1 ])", GL_NO_ERROR},
};

std::string withLocations(std::string text, const Scene& s) {
  const std::pair<const char*, GLint> names[] = {{"%m1", s.m1}, {"%m", s.m}, {"%v", s.v}, {"%s", GLint(s.shader)}};
  for (const auto& [name, value] : names) {
    const std::size_t at = text.find(name);
    if (at != std::string::npos) text.replace(at, std::strlen(name), std::to_string(value));
  }
  return text;
}

class CountLinesOnMesa : public ::testing::TestWithParam<Case> {};

TEST_P(CountLinesOnMesa, TheApplicationsLineShowsWhatGLReadsAndNoMore) {
  const Case& c = GetParam();
  GLenum error = GL_NO_ERROR, after = GL_NO_ERROR;
  std::vector<std::string> lines;
  Scene scene;
  auto draw = [&](const SceneGL& gl) {
    scene.program = usedProgram(gl, kVertex, kFragment, {{0, "pos"}});
    scene.v = gl.GetUniformLocation(scene.program, "v");
    scene.m = gl.GetUniformLocation(scene.program, "m[0]");
    scene.m1 = gl.GetUniformLocation(scene.program, "m[1]");
    scene.shader = gl.CreateShader(GL_VERTEX_SHADER);
    const GLfloat square[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffers[2] = {};
    gl.GenBuffers(2, buffers);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof square, square, GL_STATIC_DRAW);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.EnableVertexAttribArray(0);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (!c.arrayBuffer) gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (c.unpackBuffer) {
      gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffers[1]);
      gl.BufferData(GL_PIXEL_UNPACK_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    }
    Pages pages;
    if (throughZorvel(gl)) {
      Logging::enableApp = true;
      Logging::enableDriver = true;
      LogCapture capture;
      c.call(gl, scene, pages);
      lines = capture.messages();
      Logging::enableApp = false;
      Logging::enableDriver = false;
    } else {
      c.call(gl, scene, pages);
    }
    error = gl.GetError();
    after = gl.GetError();
    gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.DeleteBuffers(2, buffers);
    gl.UseProgram(0);
    gl.DeleteProgram(scene.program);
  };
  ASSERT_TRUE(inDesktopContext(16, draw)) << "no desktop GL context on this machine";
  ASSERT_EQ(error, c.error) << "desktop GL's error";
  ASSERT_EQ(after, GLenum(GL_NO_ERROR));
  ASSERT_TRUE(inZorvelContext(16, draw)) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(after, GLenum(GL_NO_ERROR));
  const std::string expected = "app      | " + std::string(c.function) + " " + withLocations(c.shown, scene) + "\n";
  std::vector<std::string> appLines;
  for (const std::string& line : lines)
    if (line.rfind("app      | " + std::string(c.function) + " ", 0) == 0) appLines.push_back(line);
  EXPECT_EQ(appLines, std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(Calls, CountLinesOnMesa, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
