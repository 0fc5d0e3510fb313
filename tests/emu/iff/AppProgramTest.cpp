// The fixed-function emulator's path of application programs on Mesa's ES
// 2.0 driver: what the application reads back of its texts, what stays the
// driver's error, the instances of the alpha test and the uniforms they
// hold, relinks and deletions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <zorvel/zorvel.h>

#include "DriverLineCapture.h"
#include "EglFixture.h"
#include "IffParts.h"
#include "core/context.h"
#include "core/thread.h"
#include "emu/iff/iff.h"
#include "generated/entry_points.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

const char* const kVertex = R"glsl(#version 110
varying vec2 pos;
void main()
{
    pos = gl_Vertex.xy;
    gl_Position = ftransform();
}
)glsl";

// Alpha 0 left of the middle, 1 right of it; the colour from a uniform.
const char* const kFragment = R"glsl(#version 110
uniform vec4 tint;
uniform vec4 pair[2];
varying vec2 pos;
void main()
{
    gl_FragColor = vec4(tint.rgb + pair[1].rgb, step(0.0, pos.x));
}
)glsl";

class ApplicationProgramsOnMesa : public EglTest {
 protected:
  void SetUp() override {
    EglTest::SetUp();
    ZorvelMakeCurrent(target.context);
    iff = Thread::CurrentContext()->emuIff;
    ASSERT_NE(iff, nullptr);
    zglViewport(0, 0, kWidth, kHeight);
  }
  void TearDown() override {
    ZorvelDestroyContext(target.context);
    EglTest::TearDown();
  }

  GLuint shader(GLenum type, const char* text) {
    const GLuint s = zglCreateShader(type);
    zglShaderSource(s, 1, &text, nullptr);
    zglCompileShader(s);
    return s;
  }
  GLuint program(const char* fragment = kFragment) {
    const GLuint p = zglCreateProgram();
    zglAttachShader(p, shader(GL_VERTEX_SHADER, kVertex));
    zglAttachShader(p, shader(GL_FRAGMENT_SHADER, fragment));
    zglLinkProgram(p);
    zglUseProgram(p);
    return p;
  }
  void draw() {
    zglBegin(GL_QUADS);
    zglVertex2f(-1, -1);
    zglVertex2f(1, -1);
    zglVertex2f(1, 1);
    zglVertex2f(-1, 1);
    zglEnd();
  }
  // The red and alpha of the pixels left and right of the middle.
  std::vector<int> halves() {
    unsigned char left[4] = {}, right[4] = {};
    zglFinish();
    zglReadPixels(kWidth / 4, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
    zglReadPixels(3 * kWidth / 4, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
    return {left[0], right[0]};
  }
  void clear() {
    zglClearColor(0, 0, 0, 1);
    zglClear(GL_COLOR_BUFFER_BIT);
  }
  std::vector<GLuint> instancePrograms(GLuint p) {
    std::vector<GLuint> out;
    auto info = parts(iff).applicationPrograms().userProgramInstanceInfos().find(p);
    if (info == parts(iff).applicationPrograms().userProgramInstanceInfos().end()) return out;
    for (const auto& entry : info->second.instances) out.push_back(entry.second.instance.program);
    return out;
  }

  Emu::Iff* iff = nullptr;
};

// ---- What the application reads back of its texts -------------------------------------

// The text as the application reads it back: its length (with the NUL) and
// the text itself.
std::string readBack(GLuint s) {
  GLint length = -1;
  zglGetShaderiv(s, GL_SHADER_SOURCE_LENGTH, &length);
  std::string text(8192, '#');
  GLsizei written = -1;
  zglGetShaderSource(s, GLsizei(text.size()), &written, &text[0]);
  EXPECT_EQ(written + 1, length) << "the length counts the NUL";
  EXPECT_EQ(text[std::size_t(written >= 0 ? written : 0)], '\0');
  return text.substr(0, std::size_t(written >= 0 ? written : 0));
}

// The application's strings, as glShaderSource takes them.
struct GivenText {
  const char* name;
  std::vector<const char*> strings;
  std::vector<GLint> lengths;  // empty: no lengths array
  const char* text;            // their concatenation
};

const GivenText kGivenTexts[] = {
    {"OneString", {kVertex}, {}, kVertex},
    {"StringsWithLengths",
     {"#version 110\nvarying vec2 pos;\nvoid main()XXXX", "\n{\n",
      "    pos = gl_Vertex.xy;\n    gl_Position = ftransform();\n}\nXXXX"},
     {42, -1, 58},
     kVertex},
    {"AnEmptyString", {kVertex, ""}, {-1, 0}, kVertex},
};

class ApplicationShaderTextsOnMesa : public ApplicationProgramsOnMesa,
                                     public ::testing::WithParamInterface<GivenText> {};

// The driver compiles the rewritten text; the application reads its own.
TEST_P(ApplicationShaderTextsOnMesa, TheApplicationReadsBackTheTextItGave) {
  const GivenText& given = GetParam();
  const GLuint s = zglCreateShader(GL_VERTEX_SHADER);
  zglShaderSource(s, GLsizei(given.strings.size()), given.strings.data(),
                  given.lengths.empty() ? nullptr : given.lengths.data());
  zglCompileShader(s);
  GLint compiled = 0;
  zglGetShaderiv(s, GL_COMPILE_STATUS, &compiled);
  EXPECT_TRUE(compiled);
  EXPECT_EQ(readBack(s), given.text);
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Given, ApplicationShaderTextsOnMesa, ::testing::ValuesIn(kGivenTexts),
                         [](const ::testing::TestParamInfo<GivenText>& info) { return std::string(info.param.name); });

// The emulator itself reads the text the driver compiles: its instances are
// built from the rewritten texts of the link.
TEST_F(ApplicationProgramsOnMesa, TheEmulatorsOwnReadBackIsTheDriversText) {
  const GLuint p = program();
  const std::vector<ShaderInstance::ShaderSource>& linked =
      parts(iff).applicationPrograms().userPrograms()[p].linkedSources;
  ASSERT_EQ(linked.size(), 2u);
  for (const ShaderInstance::ShaderSource& source : linked) {
    EXPECT_EQ(source.source.rfind("#version 100\n", 0), 0u) << source.source;
    if (source.type == GL_VERTEX_SHADER) {
      EXPECT_NE(source.source.find("gl_Position = zgl_ftform();"), std::string::npos);
    }
  }
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// The ARB names read the same text.
TEST_F(ApplicationProgramsOnMesa, TheARBQueriesReadTheTextItGaveToo) {
  const GLuint s = shader(GL_VERTEX_SHADER, kVertex);
  GLint length = -1;
  zglGetObjectParameterivARB(s, GL_OBJECT_SHADER_SOURCE_LENGTH_ARB, &length);
  EXPECT_EQ(length, GLint(std::strlen(kVertex) + 1));
  char text[512] = {};
  GLsizei written = -1;
  zglGetShaderSourceARB(s, sizeof text, &written, text);
  EXPECT_EQ(std::string(text), kVertex);
  EXPECT_EQ(written, GLsizei(std::strlen(kVertex)));
  GLint type = 0;
  zglGetObjectParameterivARB(s, GL_OBJECT_SUBTYPE_ARB, &type);  // the other queries go on
  EXPECT_EQ(type, GL_VERTEX_SHADER);
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// GL's copy into the application's buffer: at most bufSize - 1 characters
// and a NUL; the number copied in `length` where one is given.
TEST_F(ApplicationProgramsOnMesa, TheTextIsCopiedAsGLCopiesIt) {
  const GLuint s = shader(GL_VERTEX_SHADER, kVertex);
  struct Case {
    GLsizei bufSize;
    bool withLength, withBuffer;
    GLsizei copied;
    const char* text;
  };
  const Case cases[] = {
      {13, true, true, 12, "#version 110"},
      {1, true, true, 0, ""},
      {0, true, true, 0, nullptr},  // nothing written, not even the NUL
      {5, false, true, 4, "#ver"},
      {5, true, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    GLsizei length = -7;
    zglGetShaderSource(s, c.bufSize, c.withLength ? &length : nullptr, c.withBuffer ? buffer : nullptr);
    EXPECT_EQ(length, c.withLength ? c.copied : -7) << c.bufSize;
    if (c.text) {
      EXPECT_STREQ(buffer, c.text);
    } else {
      EXPECT_EQ(buffer[0], '#') << c.bufSize;
    }
  }
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// Calls the driver refuses stay its errors and write nothing: a negative
// size, a name that is no shader (a program, a deleted shader).
TEST_F(ApplicationProgramsOnMesa, RefusedReadBacksAreTheDriversErrors) {
  const GLuint s = shader(GL_VERTEX_SHADER, kVertex);
  const GLuint gone = shader(GL_VERTEX_SHADER, kVertex);
  zglDeleteShader(gone);
  const GLuint p = zglCreateProgram();
  struct Case {
    const char* name;
    GLuint shader;
    GLsizei bufSize;
    GLenum error;
  };
  const Case cases[] = {
      {"negative size", s, -1, GL_INVALID_VALUE},
      {"a program", p, 64, GL_INVALID_OPERATION},
      {"a deleted shader", gone, 64, GL_INVALID_VALUE},
  };
  for (const Case& c : cases) {
    char buffer[64] = "untouched";
    GLsizei length = -7;
    GLint size = -7;
    zglGetShaderSource(c.shader, c.bufSize, &length, buffer);
    EXPECT_EQ(zglGetError(), c.error) << c.name;
    zglGetShaderiv(c.shader, GL_SHADER_SOURCE_LENGTH, &size);
    EXPECT_EQ(zglGetError(), c.shader == s ? GLenum(GL_NO_ERROR) : c.error) << c.name;
    EXPECT_EQ(length, -7) << c.name;
    EXPECT_STREQ(buffer, "untouched") << c.name;
    if (c.shader != s) {
      EXPECT_EQ(size, -7) << c.name;
    }
  }
}

// glShaderSource with arguments GL refuses reaches the driver as it is: the
// driver's error, as it gives it for the same call, and the shader keeps
// its text.
TEST_F(ApplicationProgramsOnMesa, ARefusedShaderSourceKeepsTheText) {
  const GLuint s = shader(GL_VERTEX_SHADER, kVertex);
  const GLchar* other = "void main() { gl_Position = vec4(0.0); }";
  const GLchar* nothing[1] = {nullptr};
  struct Case {
    const char* name;
    GLsizei count;
    const GLchar* const* strings;
  };
  const Case cases[] = {
      {"negative count", -1, &other},
      {"no strings", 1, nullptr},
      {"no strings, none counted", 0, nullptr},
      {"a null string", 1, nothing},
  };
  for (const Case& c : cases) {
    const GLuint direct = es2->glCreateShader(GL_VERTEX_SHADER);
    es2->glShaderSource(direct, c.count, c.strings, nullptr);
    const GLenum expected = es2->glGetError();
    es2->glDeleteShader(direct);
    EXPECT_NE(expected, GLenum(GL_NO_ERROR)) << c.name;

    zglShaderSource(s, c.count, c.strings, nullptr);
    EXPECT_EQ(zglGetError(), expected) << c.name;
    EXPECT_EQ(readBack(s), kVertex) << c.name;
    zglCompileShader(s);
    GLint compiled = 0;
    zglGetShaderiv(s, GL_COMPILE_STATUS, &compiled);
    EXPECT_TRUE(compiled) << c.name;
  }
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// glShaderSource on a name that is no shader is refused before GL reads the
// strings, which may then point anywhere: the driver's error for the name,
// and nothing read, not even for the driver's line.
TEST_F(ApplicationProgramsOnMesa, AShaderSourceOnANameThatIsNoShaderReadsNoString) {
  const GLuint p = zglCreateProgram();
  const GLuint gone = shader(GL_VERTEX_SHADER, kVertex);
  zglDeleteShader(gone);
  const GLchar* const unreadable[2] = {reinterpret_cast<const GLchar*>(16), reinterpret_cast<const GLchar*>(32)};
  const GLint* const unreadableLengths = reinterpret_cast<const GLint*>(48);
  const auto* const unreadableArray = reinterpret_cast<const GLchar* const*>(64);
  struct Case {
    const char* name;
    GLuint shader;
    const GLchar* const* strings;
    const GLint* lengths;
    GLenum error;
  };
  const Case cases[] = {
      {"a program", p, unreadable, nullptr, GL_INVALID_OPERATION},
      {"a program, its strings and lengths unreadable", p, unreadableArray, unreadableLengths, GL_INVALID_OPERATION},
      {"a name never made", 0x7777, unreadable, unreadableLengths, GL_INVALID_VALUE},
      {"a deleted shader", gone, unreadable, nullptr, GL_INVALID_VALUE},
      {"name 0", 0, unreadableArray, nullptr, GL_INVALID_VALUE},
  };
  LogCapture capture;
  const bool driverLines = Logging::enableDriver;
  Logging::enableDriver = true;
  for (const Case& c : cases) {
    zglShaderSource(c.shader, 2, c.strings, c.lengths);
    EXPECT_EQ(zglGetError(), c.error) << c.name;
    zglShaderSourceARB(c.shader, 2, const_cast<const GLcharARB**>(c.strings), c.lengths);
    EXPECT_EQ(zglGetError(), c.error) << c.name << " (ARB)";
  }
  Logging::enableDriver = driverLines;
  int sourceLines = 0;
  for (const std::string& line : capture.messages()) {
    if (line.find(" glShaderSource (") == std::string::npos) continue;
    ++sourceLines;
    EXPECT_NE(line.find(", 2, NULL, NULL)"), std::string::npos) << line;
  }
  EXPECT_EQ(sourceLines, 10);
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// What GLSL ES 1.00 lacks and the emulator does not map is the driver's to
// report, in its log.
TEST_F(ApplicationProgramsOnMesa, UnmappedBuiltInsStayTheDriversCompileErrors) {
  const GLuint s = shader(GL_VERTEX_SHADER, "void main() { gl_TexCoord[4] = gl_MultiTexCoord0; gl_Position = gl_Vertex; }");
  GLint compiled = 1;
  zglGetShaderiv(s, GL_COMPILE_STATUS, &compiled);
  EXPECT_FALSE(compiled);
  char log[2048] = {};
  zglGetShaderInfoLog(s, sizeof log, nullptr, log);
  EXPECT_NE(std::string(log).find("gl_TexCoord"), std::string::npos) << log;
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// Instances are built once per alpha function and kept; while they are in
// use the application's uniform calls reach no driver, and the next draw
// sends what changed.
TEST_F(ApplicationProgramsOnMesa, InstancesHoldTheApplicationsUniforms) {
  const GLuint p = program();
  zglUniform4f(zglGetUniformLocation(p, "tint"), 0.5f, 0, 0, 1);
  zglEnable(GL_ALPHA_TEST);
  zglAlphaFunc(GL_GREATER, 0.5f);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{0, 128}));
  EXPECT_EQ(instancePrograms(p).size(), 2u);  // the program itself and the one for GL_GREATER

  LogCapture capture;
  const bool driverLines = Logging::enableDriver;
  Logging::enableDriver = true;
  zglUniform4f(zglGetUniformLocation(p, "tint"), 1, 0, 0, 1);
  const std::vector<std::string> uniformLines = capture.messages();
  capture.clear();
  clear();
  draw();
  zglAlphaFunc(GL_LESS, 0.5f);
  draw();
  zglAlphaFunc(GL_GREATER, 0.5f);
  draw();
  const std::vector<std::string> drawLines = capture.messages();
  Logging::enableDriver = driverLines;

  ASSERT_EQ(uniformLines.size(), 1u);  // the location query only
  EXPECT_NE(uniformLines[0].find("glGetUniformLocation"), std::string::npos);
  auto count = [&](const char* call) {
    int n = 0;
    for (const std::string& line : drawLines) n += line.find(std::string(" ") + call + " (") != std::string::npos;
    return n;
  };
  // The changed tint to GL_GREATER's instance; both uniforms to GL_LESS's
  // new one; nothing when GL_GREATER's is bound again.
  EXPECT_EQ(count("glUniform4fv"), 3);
  // GL_LESS's new instance, linked and linked again with the application's
  // attribute locations; GL_GREATER's is kept.
  EXPECT_EQ(count("glLinkProgram"), 2);
  EXPECT_EQ(instancePrograms(p).size(), 3u);
  EXPECT_EQ(halves(), (std::vector<int>{255, 255}));

  // The alpha test off: the application's own program, with the same values.
  zglDisable(GL_ALPHA_TEST);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{255, 255}));
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// The fixed-function uniforms an application program reads are sent when
// their values change, and only then.
TEST_F(ApplicationProgramsOnMesa, OnlyChangedFixedFunctionUniformsAreSent) {
  program();
  draw();
  LogCapture capture;
  const bool driverLines = Logging::enableDriver;
  Logging::enableDriver = true;
  draw();
  const std::vector<std::string> unchanged = capture.messages();
  capture.clear();
  zglRotatef(10, 0, 0, 1);
  draw();
  const std::vector<std::string> rotated = capture.messages();
  Logging::enableDriver = driverLines;
  auto count = [](const std::vector<std::string>& lines, const char* call) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(std::string(" ") + call + " (") != std::string::npos;
    return n;
  };
  EXPECT_EQ(count(unchanged, "glUniformMatrix4fv"), 0);
  EXPECT_EQ(count(unchanged, "glUseProgram"), 0);  // the application's binding stays
  // ftransform reads the modelview and the projection; only the modelview changed.
  EXPECT_EQ(count(rotated, "glUniformMatrix4fv"), 1);
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// Nothing is read of a negative count or of a command whose values do not
// fit the uniform; past an array's end, the elements it holds are taken.
TEST_F(ApplicationProgramsOnMesa, UniformCallsThatDoNotFitChangeNothingInTheStore) {
  const GLuint p = program();
  zglEnable(GL_ALPHA_TEST);
  zglAlphaFunc(GL_GREATER, 0.5f);
  draw();
  ASSERT_NE(iff->applicationPrograms().currentInstanceInfo(), nullptr);
  const std::uint64_t version = iff->applicationPrograms().currentInstanceInfo()->store.version;
  const float values[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  const GLint pair = zglGetUniformLocation(p, "pair");
  zglUniform4fv(pair, -1, values);
  zglUniform3fv(pair, 2, values);  // six floats for a vec4[2]
  zglUniform4fv(pair, 2, nullptr);
  EXPECT_EQ(iff->applicationPrograms().currentInstanceInfo()->store.version, version);
  zglUniform4fv(pair + 1, 2, values);  // past the end: the last element
  EXPECT_EQ(iff->applicationPrograms().currentInstanceInfo()->store.version, version + 1);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{0, 255}));
  zglGetError();
}

// A relink drops the instances (they were built from the texts of the last
// link) and the store; the next draw builds them again from the new link.
TEST_F(ApplicationProgramsOnMesa, ARelinkStartsTheInstancesAgain) {
  const GLuint p = program();
  zglUniform4f(zglGetUniformLocation(p, "tint"), 1, 0, 0, 1);
  zglEnable(GL_ALPHA_TEST);
  zglAlphaFunc(GL_GREATER, 0.5f);
  draw();
  const std::vector<GLuint> before = instancePrograms(p);
  ASSERT_EQ(before.size(), 2u);
  zglLinkProgram(p);
  EXPECT_EQ(instancePrograms(p).size(), 0u);
  EXPECT_EQ(iff->applicationPrograms().currentInstanceInfo(), nullptr);
  for (GLuint instance : before) {
    if (instance != p) {
      EXPECT_FALSE(zglIsProgram(instance));
    }
  }
  EXPECT_TRUE(zglIsProgram(p));
  // A link resets the uniforms: the application sets them again.
  zglUniform4f(zglGetUniformLocation(p, "tint"), 0, 0, 0, 1);
  zglUniform4f(zglGetUniformLocation(p, "pair[1]"), 0.5f, 0, 0, 1);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{0, 128}));
  EXPECT_EQ(instancePrograms(p).size(), 2u);
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// A program deleted while in use keeps its records until the application
// binds another; then they go, and a new program of that name starts clean.
TEST_F(ApplicationProgramsOnMesa, ADeletedProgramsRecordsGoOnceItIsNoLongerInUse) {
  const GLuint p = program();
  zglEnable(GL_ALPHA_TEST);
  zglAlphaFunc(GL_GREATER, 0.5f);
  draw();
  const std::vector<GLuint> instances = instancePrograms(p);
  ASSERT_EQ(instances.size(), 2u);
  zglDeleteProgram(p);
  EXPECT_EQ(instancePrograms(p).size(), 2u);
  draw();
  zglUseProgram(0);
  EXPECT_EQ(parts(iff).applicationPrograms().userPrograms().count(p), 0u);
  EXPECT_EQ(parts(iff).applicationPrograms().userProgramInstanceInfos().count(p), 0u);
  zglDisable(GL_ALPHA_TEST);
  clear();
  draw();  // the fixed function: white
  EXPECT_EQ(halves(), (std::vector<int>{255, 255}));
  // The driver deletes the instance that was bound once it is no longer.
  for (GLuint instance : instances) EXPECT_FALSE(zglIsProgram(instance)) << instance;
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// A program deleted while it is drawn through an instance is no longer the
// driver's binding; it must outlive that until the application binds
// another, or the draw with the alpha test off finds no program.
TEST_F(ApplicationProgramsOnMesa, AProgramDeletedWhileInUseStillDrawsUntilAnotherIsBound) {
  const GLuint p = program();
  zglUniform4f(zglGetUniformLocation(p, "tint"), 1, 0, 0, 1);
  zglEnable(GL_ALPHA_TEST);
  zglAlphaFunc(GL_GREATER, 0.5f);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{0, 255}));
  zglDeleteProgram(p);
  zglDisable(GL_ALPHA_TEST);
  clear();
  draw();  // the application's program itself, untested: red on both halves
  EXPECT_EQ(halves(), (std::vector<int>{255, 255}));
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
  zglUseProgram(0);
  clear();
  draw();  // the fixed function
  EXPECT_FALSE(zglIsProgram(p)) << "deleted once no longer in use";
  EXPECT_EQ(parts(iff).applicationPrograms().userPrograms().count(p), 0u);
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// The log drops an error it has output before in the process
// (Logging::once), whichever test or repetition gave it: for its lifetime
// every error counts, so that a test sees its own and a second one.
class EveryError {
 public:
  EveryError() { Logging::once = false; }
  ~EveryError() { Logging::once = saved_; }
  EveryError(const EveryError&) = delete;
  EveryError& operator=(const EveryError&) = delete;

 private:
  bool saved_ = Logging::once;
};

// When the adapted text does not build, the error names the driver's log
// and the text, and the instance is built from the text as it is.
TEST_F(ApplicationProgramsOnMesa, AnInstanceThatDoesNotBuildIsReportedAndDrawnWithoutTheTest) {
  const char* clashing = R"glsl(#version 110
varying vec2 pos;
void zgl_main() {}
void main()
{
    zgl_main();
    gl_FragColor = vec4(1.0, 0.0, 0.0, step(0.0, pos.x));
}
)glsl";
  program(clashing);
  zglEnable(GL_ALPHA_TEST);
  zglAlphaFunc(GL_GREATER, 0.5f);
  EveryError everyError;
  LogCapture capture;
  clear();
  draw();
  const std::vector<std::string> messages = capture.messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages[0].find("The program with the alpha test did not build"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("zgl_main"), std::string::npos);
  EXPECT_EQ(halves(), (std::vector<int>{255, 255}));  // no test
  capture.clear();
  draw();
  EXPECT_TRUE(capture.messages().empty());  // built once
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// Applications often detach and delete their shaders once the program is
// linked: its instances are built from the texts of the link.
TEST_F(ApplicationProgramsOnMesa, AnInstanceIsBuiltFromTheTextsOfTheLink) {
  const GLuint p = program();
  GLuint shaders[2] = {};
  GLsizei count = 0;
  zglGetAttachedShaders(p, 2, &count, shaders);
  ASSERT_EQ(count, 2);
  for (GLuint s : shaders) {
    zglDetachShader(p, s);
    zglDeleteShader(s);
  }
  zglUniform4f(zglGetUniformLocation(p, "tint"), 1, 0, 0, 1);
  zglEnable(GL_ALPHA_TEST);
  zglAlphaFunc(GL_GREATER, 0.5f);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{0, 255}));
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// ---- Varyings one side lacks ---------------------------------------------------------------

std::string linkedText(Emu::Iff* iff, GLuint p, GLenum type) {
  for (const ShaderInstance::ShaderSource& s : parts(iff).applicationPrograms().userPrograms()[p].linkedSources)
    if (s.type == type) return s.source;
  return std::string();
}

// A colour the fragment side reads and no vertex shader writes is declared
// in the vertex text the driver compiles, and only there: the application
// reads back its own text, and a program whose fragment side reads no
// colour leaves its vertex text as it was. The coordinate sets and the fog
// coordinate go the same way.
TEST_F(ApplicationProgramsOnMesa, AColourReadButNotWrittenIsDeclaredInTheVertexText) {
  const struct {
    const char* fragment;
    bool front, secondary;  // declared in the vertex text
  } cases[] = {
      {"#version 110\nvoid main() { gl_FragColor = gl_Color; }\n", true, false},
      {"#version 110\nvoid main() { gl_FragColor = gl_SecondaryColor; }\n", false, true},
      {"#version 110\nvoid main() { gl_FragColor = gl_Color * gl_SecondaryColor; }\n", true, true},
      // The other built-ins link as well, their values undefined.
      {"#version 110\nvoid main() { gl_FragColor = gl_TexCoord[2] * gl_FogFragCoord; }\n", false, false},
      {kFragment, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fragment);
    const GLuint vertex = shader(GL_VERTEX_SHADER, kVertex);
    const GLuint p = zglCreateProgram();
    zglAttachShader(p, vertex);
    zglAttachShader(p, shader(GL_FRAGMENT_SHADER, c.fragment));
    zglLinkProgram(p);
    GLint linked = GL_FALSE;
    zglGetProgramiv(p, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    const std::string text = linkedText(iff, p, GL_VERTEX_SHADER);
    EXPECT_EQ(text.find("out vec4 zglFrontColor;\n") != std::string::npos, c.front) << text;
    EXPECT_EQ(text.find("out vec4 zglFrontSecondaryColor;\n") != std::string::npos, c.secondary) << text;
    EXPECT_EQ(readBack(vertex), kVertex);
    zglDeleteProgram(p);
  }
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// Desktop GL links a vertex shader alone and completes it with the
// fixed-function fragment stage: so does the emulator, whose stage the
// application never sees among the program's shaders. The stage follows
// the alpha test through an instance.
TEST_F(ApplicationProgramsOnMesa, AVertexShaderAloneLinksWithTheFixedFunctionStage) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = vec4(gl_Color.rgb, step(0.0, gl_Vertex.x));
    gl_Position = ftransform();
}
)glsl";
  const GLuint s = shader(GL_VERTEX_SHADER, vertex);
  const GLuint p = zglCreateProgram();
  zglAttachShader(p, s);
  zglLinkProgram(p);
  GLint linked = GL_FALSE, attached = -1;
  zglGetProgramiv(p, GL_LINK_STATUS, &linked);
  zglGetProgramiv(p, GL_ATTACHED_SHADERS, &attached);
  EXPECT_EQ(linked, GL_TRUE);
  EXPECT_EQ(attached, 1);
  GLuint shaders[2] = {};
  GLsizei count = 0;
  zglGetAttachedShaders(p, 2, &count, shaders);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(shaders[0], s);
  EXPECT_EQ(readBack(s), vertex);

  zglUseProgram(p);
  zglColor3f(1, 0, 0);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{255, 255}));
  zglEnable(GL_ALPHA_TEST);
  zglAlphaFunc(GL_GREATER, 0.5f);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{0, 255}));
  EXPECT_EQ(instancePrograms(p).size(), 2u);
  zglDisable(GL_ALPHA_TEST);
  clear();
  draw();
  EXPECT_EQ(halves(), (std::vector<int>{255, 255}));
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ApplicationProgramsOnMesa, ABoundPipelineLeavesProgramsAlone) {
  zglBindProgramPipeline(3);
  EXPECT_EQ(iff->applicationPrograms().programPipeline(), 3u);
  zglBindProgramPipeline(0);
  EXPECT_EQ(iff->applicationPrograms().programPipeline(), 0u);
  zglGetError();
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
