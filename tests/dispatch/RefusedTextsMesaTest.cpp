// Debug messages, debug groups and labels that GL refuses by an enum, a name
// or a length, through Zorvel on Mesa's ES 2.0 driver with call logging off
// and on: GL reads none of the text (Mesa's desktop GL leaves its error and
// reads nothing, but of a label past the longest), and neither does the
// layer, whose marker, lines and emulators see the call: it judges a
// label's name by the objects it answers for, makes no marker of a refused
// call, and a refused group indents no line. The text ends at an
// unreadable page and holds no NUL, so one character read past it faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "GuardedPages.h"
#include "ScenePictures.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr GLsizei kLong = 1 << 20;
const char* const kText = "@@@@@@@@";

struct Case {
  const char* name;
  GLenum error;  // what desktop GL leaves
  void (*call)(const SceneGL& gl, const GLchar* text);
  bool marked = false;  // a message GL takes, of no characters: an empty marker
  // Mesa's desktop GL reads such a label before it refuses it: it is given
  // a text of kLong readable characters.
  bool readByMesa = false;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

void insert(const SceneGL& gl, GLenum source, GLenum type, GLenum severity, GLsizei length, const GLchar* text) {
  function(gl, &zglDebugMessageInsert, "glDebugMessageInsert")(source, type, 1, severity, length, text);
}

void insertARB(const SceneGL& gl, GLenum source, GLenum type, GLenum severity, GLsizei length, const GLchar* text) {
  function(gl, &zglDebugMessageInsertARB, "glDebugMessageInsertARB")(source, type, 1, severity, length, text);
}

void push(const SceneGL& gl, GLenum source, GLsizei length, const GLchar* text) {
  function(gl, &zglPushDebugGroup, "glPushDebugGroup")(source, 1, length, text);
}

void label(const SceneGL& gl, GLenum identifier, GLuint name, GLsizei length, const GLchar* text) {
  function(gl, &zglObjectLabel, "glObjectLabel")(identifier, name, length, text);
}

// A texture of its own name, bound (an object) or only generated (none yet).
GLuint texture(const SceneGL& gl, bool bound) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  if (bound) gl.BindTexture(GL_TEXTURE_2D, name);
  return name;
}

const Case kCases[] = {
    {"MessageOfAnUnknownSource", GL_INVALID_ENUM,
     [](const SceneGL& gl, const GLchar* t) {
       insert(gl, 0xBEEF, GL_DEBUG_TYPE_MARKER, GL_DEBUG_SEVERITY_NOTIFICATION, 100, t);
     }},
    {"MessageOfGLsOwnSource", GL_INVALID_ENUM,
     [](const SceneGL& gl, const GLchar* t) {
       insert(gl, GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_MARKER, GL_DEBUG_SEVERITY_NOTIFICATION, 100, t);
     }},
    {"MessageOfAnUnknownType", GL_INVALID_ENUM,
     [](const SceneGL& gl, const GLchar* t) {
       insert(gl, GL_DEBUG_SOURCE_APPLICATION, 0xBEEF, GL_DEBUG_SEVERITY_NOTIFICATION, kLong, t);
     }},
    {"MessageOfAnUnknownSeverity", GL_INVALID_ENUM,
     [](const SceneGL& gl, const GLchar* t) { insert(gl, GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 0xBEEF, 100, t); }},
    {"MessagePastTheLongest", GL_INVALID_VALUE,
     [](const SceneGL& gl, const GLchar* t) {
       insert(gl, GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, GL_DEBUG_SEVERITY_NOTIFICATION, kLong, t);
     }},
    {"ARBMessageOfAnUnknownSource", GL_INVALID_ENUM,
     [](const SceneGL& gl, const GLchar* t) {
       insertARB(gl, 0xBEEF, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_LOW, 100, t);
     }},
    // GL reads nothing of a message of no characters: the ARB form is the
    // KHR function.
    {"ARBMessageOfNoCharacters", GL_NO_ERROR,
     [](const SceneGL& gl, const GLchar* t) {
       insertARB(gl, GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_LOW, 0, t);
     },
     true},
    {"GroupOfAnUnknownSource", GL_INVALID_ENUM, [](const SceneGL& gl, const GLchar* t) { push(gl, 0xBEEF, 100, t); }},
    {"GroupOfGLsOwnSource", GL_INVALID_ENUM,
     [](const SceneGL& gl, const GLchar* t) { push(gl, GL_DEBUG_SOURCE_API, 100, t); }},
    {"GroupPastTheLongest", GL_INVALID_VALUE,
     [](const SceneGL& gl, const GLchar* t) { push(gl, GL_DEBUG_SOURCE_APPLICATION, kLong, t); }},
    {"LabelOfAnUnknownIdentifier", GL_INVALID_ENUM,
     [](const SceneGL& gl, const GLchar* t) { label(gl, 0xBEEF, texture(gl, true), 100, t); }},
    {"LabelOfNoSuchTexture", GL_INVALID_VALUE,
     [](const SceneGL& gl, const GLchar* t) { label(gl, GL_TEXTURE, 4242, 100, t); }},
    {"LabelOfATextureOnlyGenerated", GL_INVALID_VALUE,
     [](const SceneGL& gl, const GLchar* t) { label(gl, GL_TEXTURE, texture(gl, false), 100, t); }},
    {"LabelOfATextureAsABuffer", GL_INVALID_VALUE,
     [](const SceneGL& gl, const GLchar* t) { label(gl, GL_BUFFER, texture(gl, true), 100, t); }},
    {"LabelOfAProgramThereIsNot", GL_INVALID_VALUE,
     [](const SceneGL& gl, const GLchar* t) { label(gl, GL_PROGRAM, 4242, 100, t); }},
    {"LabelPastTheLongest", GL_INVALID_VALUE,
     [](const SceneGL& gl, const GLchar* t) { label(gl, GL_TEXTURE, texture(gl, true), kLong, t); }, false, true},
    {"LabelOfAPointerNoSyncHas", GL_INVALID_VALUE,
     [](const SceneGL& gl, const GLchar* t) {
       function(gl, &zglObjectPtrLabel, "glObjectPtrLabel")(reinterpret_cast<void*>(0x1234), 100, t);
     }},
};

class TextsGLRefusesOnMesa : public ::testing::TestWithParam<Case> {};

TEST_P(TextsGLRefusesOnMesa, AreReadByNoLayer) {
  const Case& c = GetParam();
  GuardedPages page;
  GLenum error = GL_NO_ERROR;
  ASSERT_TRUE(inDesktopContext(16, [&](const SceneGL& gl) {
    static const std::string readable(kLong, '@');
    c.call(gl, c.readByMesa ? readable.c_str() : page.text(kText));
    error = gl.GetError();
  })) << "no desktop GL context on this machine";
  EXPECT_EQ(error, c.error) << "desktop GL's error";
  std::vector<std::string> lines;
  ASSERT_TRUE(inZorvelContext(16, [&](const SceneGL& gl) {
    c.call(gl, page.text(kText));
    LogCapture capture;
    Logging::enableApp = true;
    Logging::enableDriver = true;
    Logging::enableInternal = true;
    c.call(gl, page.text(kText));
    gl.Clear(GL_COLOR_BUFFER_BIT);
    lines = capture.messages();
    Logging::enableApp = false;
    Logging::enableDriver = false;
    Logging::enableInternal = false;
  })) << "no EGL ES 2.0 context on this machine";
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('@'), std::string::npos) << "a character of the text: " << line;
    if (!c.marked) {
      EXPECT_EQ(line.find("Marker"), std::string::npos) << "a marker of a refused call: " << line;
    }
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "app      | glClear (GL_COLOR_BUFFER_BIT)\n"), lines.end())
      << "the line after the call is indented by no group";
}

INSTANTIATE_TEST_SUITE_P(Calls, TextsGLRefusesOnMesa, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
