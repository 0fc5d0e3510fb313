// Strings a call gives with a length are shown within that length, in the
// application line and the driver line alike: each string below ends where
// an unreadable page begins, without a terminating NUL, so reading one
// character more would fault.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "GuardedPages.h"
#include "core/context.h"
#include "core/thread.h"
#include "generated/entry_points.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

using TestSupport::GuardedPages;

// "abcdefgh" as the last eight bytes before an unreadable page.
struct Unterminated {
  Unterminated() : text(pages.last<GLchar>(8)) { std::memcpy(text, "abcdefgh", 8); }
  GuardedPages pages;
  GLchar* text;
};

struct Case {
  const char* name;
  std::function<void(const GLchar*)> call;
  std::string shown;  // the argument text the line shows
};

// Each call with a length within the string; the same calls reach the
// driver line through the logging layer. The labels are of a shader and a
// program the driver holds.
std::vector<Case> cases() {
  return {
      {"glPushGroupMarkerEXT", [](const GLchar* s) { zglPushGroupMarkerEXT(5, s); }, "(5, \"abcde\")"},
      {"glInsertEventMarkerEXT", [](const GLchar* s) { zglInsertEventMarkerEXT(5, s); }, "(5, \"abcde\")"},
      {"glLabelObjectEXT", [](const GLchar* s) { zglLabelObjectEXT(GL_PROGRAM_OBJECT_EXT, 3, 5, s); },
       "(GL_PROGRAM_OBJECT_ARB, 3, 5, \"abcde\")"},
      {"glObjectLabel", [](const GLchar* s) { zglObjectLabel(GL_SHADER, 3, 8, s); },
       "(GL_SHADER, 3, 8, \"abcdefgh\")"},
      {"glPushDebugGroup", [](const GLchar* s) { zglPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 1, 2, s); },
       "(GL_DEBUG_SOURCE_APPLICATION, 1, 2, \"ab\")"},
      {"glDebugMessageInsertARB",
       [](const GLchar* s) { zglDebugMessageInsertARB(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 7, GL_DEBUG_SEVERITY_LOW, 3, s); },
       "(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 7, GL_DEBUG_SEVERITY_LOW, 3, \"abc\")"},
      {"glNamedStringARB", [](const GLchar* s) { zglNamedStringARB(GL_SHADER_INCLUDE_ARB, 2, s, 8, s); },
       "(GL_SHADER_INCLUDE_ARB, 2, \"ab\", 8, \"abcdefgh\")"},
      {"glDebugMessageInsertAMD",
       [](const GLchar* s) { zglDebugMessageInsertAMD(GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_LOW, 7, 4, s); },
       "(GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_LOW, 7, 4, \"abcd\")"},
  };
}

// A context over the recording fake, whose shaders and programs are the
// names below 256; the chain's end does not warn of what the fake lacks.
class CountedStrings : public ::testing::Test {
 protected:
  CountedStrings() {
    Logging::enableWarning = false;
    Thread::SetCurrentContext(&context);
  }
  ~CountedStrings() override {
    Logging::enableWarning = true;
    Logging::enableApp = false;
    Logging::enableDriver = false;
    Thread::SetCurrentContext(nullptr);
  }
  TestSupport::ScopedFakeDriver fake;
  TestSupport::FakeShaderObjects shaders;
  ZorvelContext context;
  TestSupport::LogCapture capture;
  Unterminated string;
};

TEST_F(CountedStrings, TheApplicationLineReadsWithinTheLength) {
  Logging::enableApp = true;
  for (const Case& c : cases()) {
    capture.clear();
    c.call(string.text);
    EXPECT_EQ(capture.messages(), std::vector<std::string>{std::string("app      | ") + c.name + " " + c.shown + "\n"})
        << c.name;
  }
}

void takesLabels(GLenum, GLuint, GLsizei, const GLchar*) {}

// The driver has the label calls here.
TEST_F(CountedStrings, TheDriverLineReadsWithinTheLength) {
  context.dispatcher.driver.set<Slot::glObjectLabel>(&takesLabels);
  context.dispatcher.driver.set<Slot::glLabelObjectEXT>(&takesLabels);
  Logging::enableDriver = true;
  for (const Case& c : cases()) {
    capture.clear();
    c.call(string.text);  // through the chain: the logging layer writes the line
    EXPECT_EQ(capture.messages(), std::vector<std::string>{TestSupport::driverMessage(c.name, c.shown)}) << c.name;
  }
}

// Where GL says so, a length of 0 (markers, labels of EXT_debug_label) or a
// negative one (KHR_debug, named strings, and the markers) means the string
// ends at its NUL; GL refuses an EXT_debug_label label of a negative length.
TEST_F(CountedStrings, GLsOwnMeaningsOfZeroAndNegativeLengths) {
  Logging::enableApp = true;
  const char* terminated = "group";
  zglPushGroupMarkerEXT(0, terminated);
  zglPushGroupMarkerEXT(-3, terminated);
  zglObjectLabel(GL_PROGRAM, 1, -1, terminated);
  zglObjectLabel(GL_PROGRAM, 1, 0, terminated);
  zglLabelObjectEXT(GL_PROGRAM_OBJECT_EXT, 1, 0, terminated);
  zglLabelObjectEXT(GL_PROGRAM_OBJECT_EXT, 1, -1, terminated);
  zglNamedStringARB(GL_SHADER_INCLUDE_ARB, -1, "/a.h", -1, terminated);
  zglPushGroupMarkerEXT(3, nullptr);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "app      | glPushGroupMarkerEXT (0, \"group\")\n",
                                    "app      | glPushGroupMarkerEXT (-3, \"group\")\n",
                                    "app      | glObjectLabel (GL_PROGRAM, 1, -1, \"group\")\n",
                                    "app      | glObjectLabel (GL_PROGRAM, 1, 0, \"\")\n",
                                    "app      | glLabelObjectEXT (GL_PROGRAM_OBJECT_ARB, 1, 0, \"group\")\n",
                                    "app      | glLabelObjectEXT (GL_PROGRAM_OBJECT_ARB, 1, -1, \"\")\n",
                                    "app      | glNamedStringARB (GL_SHADER_INCLUDE_ARB, -1, \"/a.h\", -1, \"group\")\n",
                                    "app      | glPushGroupMarkerEXT (3, NULL)\n",
                                }));
}

// Shader sources: each within its length, a negative length or a null
// length array to the NUL, a null element as NULL, a negative count nothing;
// shader 7 is one the driver holds.
TEST_F(CountedStrings, ShaderSourcesAreReadWithinTheirLengths) {
  Logging::enableApp = true;
  const GLchar* sources[] = {string.text, "void main() {}", nullptr};
  const GLint lengths[] = {4, -1, 3};
  zglShaderSource(7, 3, sources, lengths);
  const GLchar* terminated[] = {"a", "bc"};
  zglShaderSource(7, 2, terminated, nullptr);
  zglShaderSource(7, -2, sources, lengths);
  EXPECT_EQ(capture.messages(),
            (std::vector<std::string>{
                "app      | glShaderSource (7, 3, [ \"abcd\", \"void main() {}\", NULL ], [ 4, -1, 3 ])\n",
                "app      | glShaderSource (7, 2, [ \"a\", \"bc\" ], NULL)\n",
                "app      | glShaderSource (7, -2, [  ], [  ])\n",
            }));
}

}  // namespace
}  // namespace Zorvel
