// Application shader texts the layer reads itself, at the edges of what it
// reads: compiled and linked through Zorvel on Mesa's ES 2.0 driver and by
// Mesa's desktop GL, which answer alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 32;
typedef SceneGL GL;

// A program of up to two texts (empty: no such shader); a text may be given
// to its shader and never compiled.
struct TextCase {
  const char* name;
  std::string vertex, fragment;
  bool compileVertex = true;
};

GLuint shaderOf(const GL& gl, GLenum type, const std::string& text, bool compile) {
  const GLuint shader = gl.CreateShader(type);
  const char* source = text.c_str();
  gl.ShaderSource(shader, 1, &source, nullptr);
  if (compile) gl.CompileShader(shader);
  return shader;
}

GLint shaderStatus(const GL& gl, GLuint shader) {
  GLint compiled = -1;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  return compiled;
}

// Each shader's compile status before and after the link, the link's, and
// the error left.
std::string linkAnswers(const GL& gl, const TextCase& c) {
  const GLuint p = gl.CreateProgram();
  std::vector<GLuint> shaders;
  if (!c.vertex.empty()) shaders.push_back(shaderOf(gl, GL_VERTEX_SHADER, c.vertex, c.compileVertex));
  if (!c.fragment.empty()) shaders.push_back(shaderOf(gl, GL_FRAGMENT_SHADER, c.fragment, true));
  std::string line = c.name;
  for (GLuint s : shaders) {
    gl.AttachShader(p, s);
    line += ", compiled " + std::to_string(shaderStatus(gl, s));
  }
  gl.LinkProgram(p);
  GLint linked = -1;
  gl.GetProgramiv(p, GL_LINK_STATUS, &linked);
  line += ", linked " + std::to_string(linked);
  for (GLuint s : shaders) line += ", then compiled " + std::to_string(shaderStatus(gl, s));
  line += ", error " + std::to_string(gl.GetError());
  gl.DeleteProgram(p);
  const auto deleteShader = function(gl, &zglDeleteShader, "glDeleteShader");
  for (GLuint s : shaders) deleteShader(s);
  return line;
}

std::vector<std::string> answersOf(const GL& gl, const std::vector<TextCase>& cases) {
  std::vector<std::string> answers;
  for (const TextCase& c : cases) answers.push_back(linkAnswers(gl, c));
  return answers;
}

void expectDesktopLinks(const std::vector<TextCase>& cases) {
  std::vector<std::string> reference, emulated;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const GL& gl) { reference = answersOf(gl, cases); }))
      << "no desktop GL context on this machine";
  ASSERT_TRUE(inZorvelContext(kSize, [&](const GL& gl) { emulated = answersOf(gl, cases); }))
      << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulated, reference);
}

std::string nested(int depth) {
  return std::string(std::size_t(depth), '(') + "2" + std::string(std::size_t(depth), ')');
}

// A fragment shader alone whose varying is sized by an expression nested
// past what any compiler takes: the compile fails, and so does the link,
// where the layer reads the text for the varyings its vertex stage writes.
TEST(ApplicationTextsOnMesa, NestedSizesFailTheCompileAndTheLink) {
  const std::string deep = nested(100000);
  const std::string reads = "void main() { gl_FragColor = v[1] + gl_Color; }\n";
  expectDesktopLinks({
      {"a size by a macro", "", "#define SIZE " + deep + "\nvarying vec4 v[SIZE];\n" + reads},
      {"a size by a constant", "", "const int deep = " + deep + ";\nvarying vec4 v[deep];\n" + reads},
  });
}

// A shader that did not compile fails the link, whatever its text: the layer
// reads nothing of it, and compiles none of the shaders again (here the
// vertex text would be given the secondary colour its fragment text reads).
TEST(ApplicationTextsOnMesa, AShaderThatDidNotCompileFailsTheLinkAsGiven) {
  const std::string vertex = "void main() { gl_FrontColor = gl_Color; gl_Position = ftransform(); }\n";
  const std::string fragment = "void main() { gl_FragColor = gl_Color + gl_SecondaryColor; }\n";
  TextCase neverCompiled{"a vertex text never compiled", vertex, fragment};
  neverCompiled.compileVertex = false;
  expectDesktopLinks({
      neverCompiled,
      {"a vertex text that fails its compile", "#error no\n" + vertex, fragment},
      {"a fragment text that fails its compile", vertex, "#error no\n" + fragment},
  });
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
