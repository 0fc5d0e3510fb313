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

// What the compile log says at which line ("0:LINE(COLUMN): error: ..."
// read as "error at LINE"), errors and warnings in order.
std::vector<std::string> loggedLines(const GL& gl, GLenum type, const std::string& text) {
  const GLuint shader = shaderOf(gl, type, text, true);
  char log[4096] = {};
  GLsizei length = 0;
  gl.GetShaderInfoLog(shader, sizeof log, &length, log);
  function(gl, &zglDeleteShader, "glDeleteShader")(shader);
  std::vector<std::string> lines;
  const std::string all(log, std::size_t(length > 0 ? length : 0));
  for (std::size_t at = 0; at < all.size();) {
    std::size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    const std::string line = all.substr(at, end - at);
    const std::size_t colon = line.find(':'), open = line.find('(');
    for (const char* kind : {"error", "warning"})
      if (line.find(kind) != std::string::npos && colon != std::string::npos && open != std::string::npos &&
          colon < open)
        lines.push_back(std::string(kind) + " at " + std::to_string(std::atoi(line.c_str() + colon + 1)));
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
// text, with a version line and without, of a text the driver is given
// after glslang's preprocessor (its coordinate sets subscripted by macros),
// and after the text's own #line, which desktop GLSL before 3.30 takes as
// the number of the line before the next (GLSL ES as the next one's); and a
// text that compiles is warned of nothing, the header asking for no
// extension the driver lacks.
TEST(ApplicationTextsOnMesa, TheCompileLogNamesTheApplicationsLines) {
  const struct {
    const char* name;
    GLenum type;
    const char* text;
    bool preprocessed = false;
    bool clean = false;  // the log names no line
  } kCases[] = {
      {"a fragment text that compiles", GL_FRAGMENT_SHADER,
       "#version 110\nuniform vec4 k;\nvoid main()\n{\n    gl_FragColor = gl_Color * k;\n}\n", false, true},
      {"a vertex text that compiles", GL_VERTEX_SHADER,
       "uniform vec4 k;\nvoid main()\n{\n    gl_FrontColor = k;\n    gl_Position = ftransform();\n}\n", false,
       true},
      {"a text after its own #line", GL_FRAGMENT_SHADER,
       "#version 110\n#line 10\nvoid main()\n{\n    gl_FragColor.x = missing;\n}\n"},
      {"a text without a version after its #line of a source", GL_VERTEX_SHADER,
       "void main()\n{\n#line 20 3\n    gl_Position = ftransform() * undeclared;\n}\n"},
      {"a GLSL ES text after its #line", GL_FRAGMENT_SHADER,
       "#version 100\n#line 10\nvoid main()\n{\n    gl_FragColor.x = missing;\n}\n"},
      {"a text preprocessed after its #line", GL_FRAGMENT_SHADER,
       "#version 110\n#define TC(i) gl_TexCoord[i]\n#line 7\nvoid main()\n{\n"
       "    gl_FragColor = TC(1) * float(__LINE__ - 10);\n    gl_FragColor.x = missing[__LINE__];\n}\n",
       true},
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
    std::vector<std::string> reference, emulated;
    ASSERT_TRUE(inDesktopContext(kSize, [&](const GL& gl) { reference = loggedLines(gl, c.type, c.text); }));
    ASSERT_TRUE(inZorvelContext(kSize, [&](const GL& gl) { emulated = loggedLines(gl, c.type, c.text); }));
    EXPECT_EQ(reference.empty(), c.clean) << c.name;
    EXPECT_EQ(emulated, reference) << c.name;
  }
}

// GLSL's line macro after the text's own #line counts as the log does: the
// line after `#line n` is n + 1 in desktop GLSL before 3.30, n in GLSL ES.
// (Mesa's desktop preprocessor expands it n where its log names n + 1, so
// the macro is judged by GLSL's rule here, not by that driver.)
TEST(ApplicationTextsOnMesa, TheLineMacroAfterTheTextsLineDirective) {
  const struct {
    const char* name;
    const char* text;
  } kCases[] = {
      {"a desktop text", "#version 110\n#line 40\n#if __LINE__ != 41\n#error\n#endif\n"},
      {"a text without a version", "#line 40 2\n#if __LINE__ != 41\n#error\n#endif\n"},
      {"a GLSL ES text", "#version 100\n#line 40\n#if __LINE__ != 40\n#error\n#endif\n"},
  };
  ASSERT_TRUE(inZorvelContext(kSize, [&](const GL& gl) {
    for (const auto& c : kCases) {
      const std::string text = std::string(c.text) + "void main() { gl_FragColor = vec4(1.0); }\n";
      const GLuint shader = shaderOf(gl, GL_FRAGMENT_SHADER, text, true);
      EXPECT_EQ(shaderStatus(gl, shader), GL_TRUE) << c.name;
      function(gl, &zglDeleteShader, "glDeleteShader")(shader);
    }
  }));
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
