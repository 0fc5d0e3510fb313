// NV path data of calls GL refuses, through Zorvel on Mesa's ES 2.0 driver
// with call logging off and on: a coordinate type GL has not, and the forms
// that change a path of a name no path has (no layer makes paths here, and
// Mesa's desktop GL has none to compare with). GL reads nothing of such a
// call, and neither does the layer: the counts are 2^20, the commands and
// coordinates eight bytes each, ending at an unreadable page.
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

constexpr GLsizei kHuge = 1 << 20;

struct Case {
  const char* name;
  void (*call)(const GLubyte* commands, const GLfloat* coords);
  std::string shown;  // the argument text of the application's line
};

const Case kCases[] = {
    {"glPathCommandsNV",
     [](const GLubyte* commands, const GLfloat* coords) {
       zglPathCommandsNV(4242, kHuge, commands, kHuge, 0xBEEF, coords);
     },
     "(4242, 1048576, [  ], 1048576, unknown, )"},
    {"glPathSubCommandsNV",
     [](const GLubyte* commands, const GLfloat* coords) {
       zglPathSubCommandsNV(4242, 0, 0, kHuge, commands, kHuge, GL_FLOAT, coords);
     },
     "(4242, 0, 0, 1048576, [  ], 1048576, GL_FLOAT, [  ])"},
    {"glPathSubCoordsNV",
     [](const GLubyte*, const GLfloat* coords) { zglPathSubCoordsNV(4242, 0, kHuge, GL_FLOAT, coords); },
     "(4242, 0, 1048576, GL_FLOAT, [  ])"},
};

TEST(PathDataGLRefusesOnMesa, IsReadByNoLayer) {
  GuardedPages commandPage, coordPage;
  const GLubyte* commands = commandPage.copied({GLubyte(GL_MOVE_TO_NV), GLubyte(GL_LINE_TO_NV), GLubyte('M'),
                                                GLubyte('L'), GLubyte('Z'), GLubyte('z'), GLubyte('C'),
                                                GLubyte('c')});
  const GLfloat* coords = coordPage.copied({1.0f, 2.0f});
  std::vector<std::string> lines;
  ASSERT_TRUE(inZorvelContext(16, [&](const SceneGL&) {
    for (const Case& c : kCases) c.call(commands, coords);
    LogCapture capture;
    Logging::enableApp = true;
    Logging::enableDriver = true;
    for (const Case& c : kCases) c.call(commands, coords);
    lines = capture.messages();
    Logging::enableApp = false;
    Logging::enableDriver = false;
  })) << "no EGL ES 2.0 context on this machine";
  for (const Case& c : kCases) {
    const std::string app = "app      | " + std::string(c.name) + " " + c.shown + "\n";
    EXPECT_NE(std::find(lines.begin(), lines.end(), app), lines.end()) << app;
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
