// A context the application still draws with after it withdrew the driver
// (the order zorvel.h calls a misuse): the withdrawal says so once, and the
// calls after it do nothing and say nothing, where the fixed-function
// emulator used to report every generated shader as failing, text and all.
#include <gtest/gtest.h>
#include <zorvel/zorvel.h>

#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "EglFixture.h"
#include "core/thread.h"
#include "generated/entry_points.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

class WithdrawnDriverOnMesa : public TestSupport::EglTest {};

// Drawing of every kind the fixed-function emulator makes programs for.
void draw() {
  zglClearColor(0.2f, 0.3f, 0.4f, 1.0f);
  zglClear(GL_COLOR_BUFFER_BIT);
  zglEnable(GL_LIGHTING);
  zglEnable(GL_LIGHT0);
  zglBegin(GL_TRIANGLES);
  zglNormal3f(0, 0, 1);
  zglVertex2f(-1, -1);
  zglVertex2f(1, -1);
  zglVertex2f(0, 1);
  zglEnd();
  zglDisable(GL_LIGHTING);
  static const GLfloat corners[] = {-1, -1, 1, -1, 0, 1};
  zglEnableClientState(GL_VERTEX_ARRAY);
  zglVertexPointer(2, GL_FLOAT, 0, corners);
  zglColor3f(1, 0, 0);
  zglDrawArrays(GL_TRIANGLES, 0, 3);
  zglBegin(GL_QUADS);
  zglVertex2f(-1, -1);
  zglVertex2f(1, -1);
  zglVertex2f(1, 1);
  zglVertex2f(-1, 1);
  zglEnd();
  zglFinish();
}

// Every message of the withdrawal and of two frames drawn after it, with
// warnings, errors and driver lines on.
std::vector<std::string> messagesOfWithdrawingAndDrawing() {
  const bool warning = Logging::enableWarning, error = Logging::enableError, driver = Logging::enableDriver,
             once = Logging::once;
  Logging::enableWarning = true;
  Logging::enableError = true;
  Logging::enableDriver = true;
  Logging::once = false;
  std::vector<std::string> messages;
  {
    TestSupport::LogCapture capture;
    ZorvelUnpublishES2();
    draw();
    draw();
    EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
    messages = capture.messages();
  }
  Logging::enableWarning = warning;
  Logging::enableError = error;
  Logging::enableDriver = driver;
  Logging::once = once;
  return messages;
}

TEST_F(WithdrawnDriverOnMesa, TheWithdrawalSaysSoOnceAndTheDrawsAfterItSayNothing) {
  ZorvelMakeCurrent(target.context);
  ASSERT_NE(Thread::CurrentContext(), nullptr);
  draw();  // the programs of a first frame made while the driver is there
  zglEnable(GL_TEXTURE_2D);  // and a frame that needs new ones after the withdrawal
  const std::vector<std::string> messages = messagesOfWithdrawingAndDrawing();
  std::string all;
  for (const std::string& m : messages) all += m;
  EXPECT_EQ(messages, std::vector<std::string>{
                          "warning  | ZorvelUnpublishES2 before ZorvelDestroyContext of 1 context: the driver "
                          "interface is withdrawn, and every call of it does nothing from now on.\n"})
      << all;
  ZorvelDestroyContext(target.context);

  // Withdrawn already, with no context left: nothing to say.
  TestSupport::LogCapture capture;
  ZorvelUnpublishES2();
  EXPECT_EQ(capture.count(), 0u);
}

}  // namespace
}  // namespace Zorvel
