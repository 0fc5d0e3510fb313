// The driver lines of core GL 1.1 to 4.0: outputs as the driver left them,
// results, the renderings that depart from the rule by type, and the two
// queries that follow glUseProgram.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverLineFixture.h"

namespace Zorvel {
namespace {

using TestSupport::driverMessage;
using TestSupport::DriverLines;

GLboolean knownProgram(GLuint program) {
  TestSupport::recordCall("glIsProgram");
  return program == 5;
}
void shadersOfFive(GLuint, GLsizei maxCount, GLsizei* count, GLuint* shaders) {
  TestSupport::recordCall("glGetAttachedShaders");
  EXPECT_EQ(maxCount, 16);
  *count = 2;
  shaders[0] = 1, shaders[1] = 2;
}
void failingQuery(GLuint, GLsizei, GLsizei*, GLuint*) { TestSupport::recordCall("glGetAttachedShaders"); }

// glUseProgram of a program the driver knows is followed by the lines of
// glIsProgram and glGetAttachedShaders, made through the logging layer's
// own members; of program 0, or with driver logging off, by nothing.
TEST_F(DriverLines, UseProgramShowsTheProgramAndItsShaders) {
  fake.es2.glIsProgram = &knownProgram;
  fake.es2.glGetAttachedShaders = &shadersOfFive;
  const struct {
    GLuint program;
    std::vector<std::string> lines;
    std::vector<std::string> calls;
  } cases[] = {
      {5,
       {driverMessage("glUseProgram", "(5)"), driverMessage("glIsProgram", "(5) returned GL_TRUE"),
        driverMessage("glGetAttachedShaders", "(5, 16, [ 2 ], [ 1, 2 ])")},
       {"glUseProgram", "glIsProgram", "glGetAttachedShaders"}},
      {9,
       {driverMessage("glUseProgram", "(9)"), driverMessage("glIsProgram", "(9) returned GL_FALSE")},
       {"glUseProgram", "glIsProgram"}},
      {0, {driverMessage("glUseProgram", "(0)")}, {"glUseProgram"}},
  };
  for (const auto& c : cases) {
    capture.clear();
    TestSupport::callLog().clear();
    member<Slot::glUseProgram>(c.program);
    EXPECT_EQ(capture.messages(), c.lines) << c.program;
    EXPECT_EQ(TestSupport::callLog(), c.calls) << c.program;
  }

  // A query that fails writes no count: no name is shown.
  fake.es2.glGetAttachedShaders = &failingQuery;
  capture.clear();
  member<Slot::glUseProgram>(5);
  ASSERT_EQ(capture.count(), 3u);
  EXPECT_EQ(capture.messages()[2], driverMessage("glGetAttachedShaders", "(5, 16, [ 0 ], [  ])"));

  Logging::enableDriver = false;
  capture.clear();
  TestSupport::callLog().clear();
  member<Slot::glUseProgram>(5);
  EXPECT_EQ(capture.count(), 0u);
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{"glUseProgram"});
}

}  // namespace
}  // namespace Zorvel
