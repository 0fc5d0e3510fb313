// Application shader texts the layer reads itself, at the edges of what it
// reads: compiled and linked through Zorvel on Mesa's ES 2.0 driver and by
// Mesa's desktop GL, which answer alike.
#include <gtest/gtest.h>

#include <cstdlib>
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
// past what any compiler takes, or whose coordinate set is chosen by such
// an #if: the compile fails, and so does the link, where the layer reads the
// text for the varyings its vertex stage writes.
TEST(ApplicationTextsOnMesa, TextsNestedPastAnyCompilerFailTheCompileAndTheLink) {
  const std::string deep = nested(100000);
  const std::string reads = "void main() { gl_FragColor = v[1] + gl_Color; }\n";
  expectDesktopLinks({
      {"a size by a macro", "", "#define SIZE " + deep + "\nvarying vec4 v[SIZE];\n" + reads},
      {"a size by a constant", "", "const int deep = " + deep + ";\nvarying vec4 v[deep];\n" + reads},
      {"a set by an #if", "",
       "#if " + deep + "\n#define N 1\n#else\n#define N 0\n#endif\nvoid main() { gl_FragColor = gl_TexCoord[N]; }\n"},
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

// The lines the compile log names an error at ("0:LINE(COLUMN): error: ..."),
// in order.
std::vector<int> errorLines(const GL& gl, GLenum type, const std::string& text) {
  const GLuint shader = shaderOf(gl, type, text, true);
  char log[4096] = {};
  GLsizei length = 0;
  gl.GetShaderInfoLog(shader, sizeof log, &length, log);
  function(gl, &zglDeleteShader, "glDeleteShader")(shader);
  std::vector<int> lines;
  const std::string all(log, std::size_t(length > 0 ? length : 0));
  for (std::size_t at = 0; at < all.size();) {
    std::size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    const std::string line = all.substr(at, end - at);
    const std::size_t colon = line.find(':'), open = line.find('(');
    if (line.find("error") != std::string::npos && colon != std::string::npos && open != std::string::npos &&
        colon < open)
      lines.push_back(std::atoi(line.c_str() + colon + 1));
    at = end + 1;
  }
  return lines;
}

#ifdef ZORVEL_TEST_HAVE_GLSLANG
constexpr bool kPreprocessor = true;
#else
constexpr bool kPreprocessor = false;
#endif

// The driver's compile log names the lines of the application's text, as
// desktop GL's does, past the layer's header: of a vertex and a fragment
// text, with a version line and without, and of a text the driver is given
// after glslang's preprocessor (its coordinate sets subscripted by macros).
TEST(ApplicationTextsOnMesa, TheCompileLogNamesTheApplicationsLines) {
  const struct {
    const char* name;
    GLenum type;
    const char* text;
    bool preprocessed = false;
  } kCases[] = {
      {"a vertex text", GL_VERTEX_SHADER,
       "#version 110\n\nvoid main()\n{\n    gl_Position = ftransform() * undeclared;\n}\n"},
      {"a fragment text", GL_FRAGMENT_SHADER,
       "// shade\nvoid main()\n{\n    gl_FragColor = gl_Color;\n    gl_FragColor.x = missing;\n}\n"},
      {"a vertex text whose matrix subscript spans lines", GL_VERTEX_SHADER,
       "void main()\n{\n    gl_Position = gl_TextureMatrix\n    [\n    1\n    ] * ftransform();\n"
       "    gl_FrontColor = undeclared;\n}\n"},
      {"a fragment text whose set subscript spans lines", GL_FRAGMENT_SHADER,
       "void main()\n{\n    gl_FragColor = gl_TexCoord[\n0\n];\n    gl_FragColor.x = missing;\n}\n"},
      {"a fragment text preprocessed", GL_FRAGMENT_SHADER,
       "#version 110\n#define TC(i) gl_TexCoord[i]\n/* two\n   lines */\nvoid main()\n{\n"
       "    gl_FragColor = TC(1);\n    gl_FragColor.x = missing;\n}\n",
       true},
  };
  for (const auto& c : kCases) {
    if (c.preprocessed && !kPreprocessor) continue;
    std::vector<int> reference, emulated;
    ASSERT_TRUE(inDesktopContext(kSize, [&](const GL& gl) { reference = errorLines(gl, c.type, c.text); }));
    ASSERT_TRUE(inZorvelContext(kSize, [&](const GL& gl) { emulated = errorLines(gl, c.type, c.text); }));
    EXPECT_FALSE(reference.empty()) << c.name;
    EXPECT_EQ(emulated, reference) << c.name;
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
