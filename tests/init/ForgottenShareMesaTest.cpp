// Two driver contexts of one EGL share group on Mesa's ES 2.0 driver, the
// second not told to Zorvel (as a program does that forgets
// ZorvelShareContext): where the second binds or draws with a texture, a
// buffer or a program the first made, one warning names the call and when
// it must come; nothing else warns of it. A name the second's own group
// made, a name of the layer's own objects (immediate mode's buffers and
// programs, which the driver knows too) and a name GL 2.1 lets a program
// bind without generating it say nothing of a share; a direct-state-access
// call of another group's texture is a use as a bind is. With the call logs on
// the lines are the same. A share asked once both contexts were made
// current is refused with a warning that names the rule; one asked again of
// contexts already in one group says nothing.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <zorvel/zorvel.h>

#include "EglFixture.h"
#include "GuardedPages.h"
#include "ScenePictures.h"
#include "WarningCapture.h"
#include "ZorvelEGL.h"
#include "generated/entry_points.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 32;
constexpr const char* kShareWarning =
    "of another context, whose objects its EGL context shares but Zorvel does not: ZorvelShareContext(first, "
    "second) must come before the second context is first made current.";
constexpr const char* kTooLate =
    "Zorvel can't share initialized context groups: ZorvelShareContext(first, second) must come before the second "
    "context is first made current.";
constexpr const char* kProgramZero = "The program is 0. That can't be right.";

// When the program calls ZorvelShareContext: never, before the second
// context is made current, as it should, once both contexts were made
// current, or both before and again after (the second call finds them in one
// group already).
enum class Share { never, beforeTheSecond, tooLate, beforeAndAgain };

// What the second context uses.
enum Use : unsigned {
  firstsTexture = 1,
  firstsBuffer = 2,
  firstsProgram = 4,
  ownObjects = 8,        // a texture, a buffer and a program it makes itself
  layersBuffers = 16,    // the driver's buffers the first context's layer made
  layersPrograms = 32,   // the driver's programs the first context's layer made
  neverGenerated = 64,   // a texture and a buffer name no context generated
  firstsTextureByName = 128,  // the first's texture in a direct-state-access call
};

// A warning the second context's calls (the share call among them) give.
enum class Warning { firstsTexture, firstsBuffer, firstsProgram, tooLate, programZero };

struct Case {
  const char* name;
  Share share;
  bool driverShares;  // the second's EGL context shares the first's objects
  unsigned uses;
  std::vector<Warning> warnings;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A program of the first context: what it draws does not matter here.
const char* const kVertex =
    "#version 110\nvoid main() { gl_FrontColor = gl_Color; gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
const char* const kFragment = "#version 110\nvoid main() { gl_FragColor = gl_Color; }\n";

// What the first context made.
struct Made {
  GLuint texture = 0, buffer = 0, program = 0;
  std::vector<GLuint> layersBuffers, layersPrograms;
};

void triangle(const SceneGL& gl) {
  gl.Begin(GL_TRIANGLES);
  gl.Color3f(1, 0, 0);
  gl.Vertex2f(2, 2);
  gl.Vertex2f(30, 2);
  gl.Vertex2f(2, 30);
  gl.End();
}

GLuint madeTexture(const SceneGL& gl) {
  const unsigned char texel[4] = {200, 100, 50, 255};
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

GLuint madeBuffer(const SceneGL& gl) {
  const GLfloat data[6] = {};
  return filledArrayBuffer(gl, sizeof data, data);
}

// The names the driver knows of a kind, below 64, but for the program's own.
template <class IsObject>
std::vector<GLuint> driversOwn(IsObject isObject, GLuint programs) {
  std::vector<GLuint> names;
  for (GLuint name = 1; name < 64; ++name)
    if (name != programs && isObject(name)) names.push_back(name);
  return names;
}

// The first context's objects, and those its layer made for immediate mode,
// complete before the second uses them.
Made makeInFirst(const SceneGL& gl, const Platform::ES2Interface& es2) {
  Made made;
  made.texture = madeTexture(gl);
  made.buffer = madeBuffer(gl);
  made.program = linkedProgramOf(gl, kVertex, kFragment);
  pixelSpace(gl, kSize);
  triangle(gl);
  gl.UseProgram(made.program);
  triangle(gl);
  gl.UseProgram(0);
  gl.Finish();
  made.layersBuffers = driversOwn([&](GLuint n) { return es2.glIsBuffer(n); }, made.buffer);
  made.layersPrograms = driversOwn([&](GLuint n) { return es2.glIsProgram(n); }, made.program);
  return made;
}

// The second context's calls of the case, each use made twice.
void useInSecond(const SceneGL& gl, const Case& c, const Made& made) {
  pixelSpace(gl, kSize);
  for (int twice = 0; twice < 2; ++twice) {
    if (c.uses & firstsTexture) gl.BindTexture(GL_TEXTURE_2D, made.texture);
    if (c.uses & firstsBuffer) gl.BindBuffer(GL_ARRAY_BUFFER, made.buffer);
    if (c.uses & firstsTextureByName) zglTextureParameteriEXT(made.texture, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    if (c.uses & firstsProgram) {
      gl.UseProgram(made.program);
      triangle(gl);
      gl.UseProgram(0);
    }
    if (c.uses & ownObjects) {
      gl.BindTexture(GL_TEXTURE_2D, madeTexture(gl));
      gl.BindBuffer(GL_ARRAY_BUFFER, madeBuffer(gl));
      gl.UseProgram(linkedProgramOf(gl, kVertex, kFragment));
      triangle(gl);
      gl.UseProgram(0);
    }
    for (GLuint buffer : c.uses & layersBuffers ? made.layersBuffers : std::vector<GLuint>())
      gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (c.uses & layersPrograms) {
      gl.UseProgram(made.layersPrograms.front());
      triangle(gl);
      gl.UseProgram(0);
    }
    if (c.uses & neverGenerated) {
      gl.BindTexture(GL_TEXTURE_2D, 77);
      gl.BindBuffer(GL_ARRAY_BUFFER, 77);
    }
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  }
}

class ForgottenShareOnMesa : public ::testing::TestWithParam<std::tuple<Case, bool>> {};

TEST_P(ForgottenShareOnMesa, WarnsOnceWhereAContextUsesAnotherGroupsObjectTheDriverShares) {
  const Case& c = std::get<0>(GetParam());
  const bool callLogs = std::get<1>(GetParam());
  const Platform::ES2Interface* es2 = realES2();
  ASSERT_NE(es2, nullptr) << "no ES 2.0 driver on this machine";
  Platform::EGLTarget first, second;
  ASSERT_TRUE(Platform::createHeadless(first, kSize, kSize));
  ASSERT_TRUE(Platform::createHeadless(second, kSize, kSize, Platform::Api::ES2,
                                       c.driverShares ? first.context : EGL_NO_CONTEXT));
  Platform::publishES2(es2);
  const SceneGL gl = zorvelSceneGL();
  auto use = [](const Platform::EGLTarget& t) {
    eglMakeCurrent(t.display, t.surface, t.surface, t.context);
    ZorvelMakeCurrent(t.context);
  };

  if (c.share == Share::beforeTheSecond || c.share == Share::beforeAndAgain) ZorvelShareContext(first.context, second.context);
  use(first);
  const Made made = makeInFirst(gl, *es2);
  ASSERT_FALSE(made.layersBuffers.empty()) << "immediate mode made no buffer of the layer's own";
  ASSERT_FALSE(made.layersPrograms.empty()) << "the fixed function made no program of the layer's own";
  use(second);

  const bool app = Logging::enableApp, driver = Logging::enableDriver;
  Logging::enableApp = callLogs;
  Logging::enableDriver = callLogs;
  const std::vector<std::string> warnings = warningsOf([&] {
    if (c.share == Share::tooLate || c.share == Share::beforeAndAgain) ZorvelShareContext(first.context, second.context);
    if (c.share == Share::beforeAndAgain) ZorvelShareContext(second.context, second.context);
    useInSecond(gl, c, made);
  });
  Logging::enableApp = app;
  Logging::enableDriver = driver;

  auto expected = [&](Warning w) -> std::string {
    auto unshared = [](const char* kind, GLuint name) {
      return "This context uses " + std::string(kind) + " " + std::to_string(name) + " " + kShareWarning;
    };
    switch (w) {
      case Warning::firstsTexture: return unshared("texture", made.texture);
      case Warning::firstsBuffer: return unshared("buffer", made.buffer);
      case Warning::firstsProgram: return unshared("program", made.program);
      case Warning::tooLate: return kTooLate;
      case Warning::programZero: return kProgramZero;
    }
    return std::string();
  };
  ASSERT_EQ(warnings.size(), c.warnings.size()) << ::testing::PrintToString(warnings);
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    const std::string& line = warnings[i];
    EXPECT_NE(line.find(expected(c.warnings[i])), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
  }

  for (const Platform::EGLTarget* t : {&second, &first}) {
    use(*t);
    ZorvelDestroyContext(t->context);
  }
  ZorvelMakeCurrent(nullptr);
  eglMakeCurrent(first.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  Platform::publishES2(nullptr);
  Platform::destroy(second);
  Platform::destroy(first);
}

// The first context's names as Mesa's driver hands them out to a fresh
// share group: what a warning of a forgotten share names is one of them.
const Case cases[] = {
    {"AnotherGroupsTexture", Share::never, true, firstsTexture, {Warning::firstsTexture}},
    {"AnotherGroupsBuffer", Share::never, true, firstsBuffer, {Warning::firstsBuffer}},
    {"AnotherGroupsTextureByName", Share::never, true, firstsTextureByName, {Warning::firstsTexture}},
    {"AnotherGroupsProgram", Share::never, true, firstsProgram, {Warning::firstsProgram}},
    {"AllThreeOfAnotherGroupOnce", Share::never, true, firstsProgram | firstsBuffer | firstsTexture,
     {Warning::firstsTexture}},
    {"TheGroupsOwn", Share::beforeTheSecond, true, firstsTexture | firstsBuffer | firstsProgram | ownObjects, {}},
    {"ItsOwn", Share::never, true, ownObjects, {}},
    {"TheLayersBuffers", Share::never, true, layersBuffers, {}},
    // Drawn as programs no link made, which say so, and nothing of a share.
    {"TheLayersPrograms", Share::never, true, layersPrograms, {Warning::programZero, Warning::programZero}},
    {"NeverGenerated", Share::never, true, neverGenerated, {}},
    // Two windows' contexts apart, each binding texture names it never
    // generated: the same names, other objects.
    {"TheSameNamesOfAnotherDriverGroup", Share::never, false, firstsTexture | firstsBuffer, {}},
    {"SharedAgain", Share::beforeAndAgain, true, firstsTexture | firstsBuffer | firstsProgram | ownObjects, {}},
    {"SharedTooLate", Share::tooLate, true, firstsTexture, {Warning::tooLate, Warning::firstsTexture}},
};

INSTANTIATE_TEST_SUITE_P(Uses, ForgottenShareOnMesa, ::testing::Combine(::testing::ValuesIn(cases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Case, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WithCallLogs" : "");
                         });

// Another group's program, which the layer saw no link of, is listed by the
// driver where the application gives it matrices row by row: they are
// turned as far as GL reads them, and the calls GL refuses read nothing.
// The values end at an unreadable page.
TEST(AnotherGroupsProgramOnMesa, TakesTransposedMatricesAsGLReadsThem) {
  const Platform::ES2Interface* es2 = realES2();
  ASSERT_NE(es2, nullptr) << "no ES 2.0 driver on this machine";
  Platform::EGLTarget first, second;
  ASSERT_TRUE(Platform::createHeadless(first, kSize, kSize));
  ASSERT_TRUE(Platform::createHeadless(second, kSize, kSize, Platform::Api::ES2, first.context));
  Platform::publishES2(es2);
  const SceneGL gl = zorvelSceneGL();
  eglMakeCurrent(first.display, first.surface, first.surface, first.context);
  ZorvelMakeCurrent(first.context);
  const char* placed =
      "#version 110\nuniform mat4 m[2];\nuniform mat4 single;\n"
      "void main() { gl_Position = m[0] * m[1] * single * gl_Vertex; }\n";
  const GLuint program = linkedProgramOf(gl, placed, kFragment);
  gl.Finish();
  eglMakeCurrent(second.display, second.surface, second.surface, second.context);
  ZorvelMakeCurrent(second.context);
  GuardedPages guarded;
  const GLfloat* const two = guarded.last<GLfloat>(32);
  const GLfloat* const none = guarded.unreadable<GLfloat>();
  std::vector<GLenum> errors;
  warningsOf([&] {
    gl.UseProgram(program);
    const GLint m = gl.GetUniformLocation(program, "m"), single = gl.GetUniformLocation(program, "single");
    zglUniformMatrix4fv(-1, 3, GL_TRUE, two);
    errors.push_back(gl.GetError());
    zglUniformMatrix4fv(m, 3, GL_TRUE, two);
    errors.push_back(gl.GetError());
    zglUniformMatrix4fv(single, 2, GL_TRUE, two);
    errors.push_back(gl.GetError());
    zglUniformMatrix4fv(1000, 1, GL_TRUE, none);
    errors.push_back(gl.GetError());
    gl.UseProgram(0);
  });
  EXPECT_EQ(errors, (std::vector<GLenum>{GL_NO_ERROR, GL_NO_ERROR, GL_INVALID_OPERATION, GL_INVALID_OPERATION}));

  ZorvelDestroyContext(second.context);
  ZorvelMakeCurrent(first.context);
  eglMakeCurrent(first.display, first.surface, first.surface, first.context);
  gl.DeleteProgram(program);
  ZorvelDestroyContext(first.context);
  ZorvelMakeCurrent(nullptr);
  eglMakeCurrent(first.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  Platform::publishES2(nullptr);
  Platform::destroy(second);
  Platform::destroy(first);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
