// The driver lines of core GL 1.1 to 4.0: outputs as the driver left them,
// results, the renderings that depart from the rule by type, and the two
// queries that follow glUseProgram.
#include <gtest/gtest.h>

#include <cstring>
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

void countingNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = static_cast<GLuint>(i + 1);
}
GLboolean notResident(GLsizei, const GLuint*, GLboolean* residences) {
  residences[0] = 1, residences[1] = 0;
  return GL_FALSE;
}
void linked(GLuint, GLenum, GLint* params) {
  if (params) params[0] = 1;
}
GLboolean enabled(GLenum, GLuint) { return GL_TRUE; }
void currentAttribute(GLuint, GLenum, GLint* params) { params[0] = 7, params[1] = 8, params[2] = 9, params[3] = 1; }
void floatVarying(GLuint, GLuint, GLsizei, GLsizei* length, GLsizei* size, GLenum* type, GLchar* name) {
  if (length) *length = 3;
  *size = 1, *type = GL_FLOAT;
  std::memcpy(name, "pos", 4);
}

// The outputs a line shows as the driver left them, and the results.
TEST_F(DriverLines, CoreOutputsShowWhatTheDriverWroteAndResultsFollow) {
  fake.es2.glGenTextures = &countingNames;
  fake.es2.glGenBuffers = &countingNames;
  fake.es2.glGetProgramiv = &linked;
  fake.es2.glGetShaderiv = &linked;
  answer<Slot::glAreTexturesResident>(&notResident);
  answer<Slot::glGenQueries>(&countingNames);
  answer<Slot::glIsEnabledi>(&enabled);
  answer<Slot::glGetVertexAttribIiv>(&currentAttribute);
  answer<Slot::glGetTransformFeedbackVarying>(&floatVarying);
  const GLuint textures[] = {5, 6};
  GLuint names[2] = {};
  GLboolean residences[2] = {};
  GLint status = 0, values[4] = {};
  GLsizei length = 0, size = 0;
  GLenum type = 0;
  GLchar name[8] = {};
  GLint64 big = 0;
  expectLines({
      {"glGenTextures", [&] { member<Slot::glGenTextures>(2, names); }, "(2, [ 1, 2 ])"},
      {"glAreTexturesResident",
       [&] { EXPECT_EQ(member<Slot::glAreTexturesResident>(2, textures, residences), GL_FALSE); },
       "(2, [ 5, 6 ], [ 1, 0 ]) returned GL_FALSE"},
      {"glIsTexture", [&] { member<Slot::glIsTexture>(7); }, "(7) returned GL_FALSE"},
      {"glGenBuffers", [&] { member<Slot::glGenBuffers>(2, names); }, "(2, [ 1, 2 ])"},
      {"glGenQueries", [&] { member<Slot::glGenQueries>(1, names); }, "(1, [ 1 ])"},
      {"glGetProgramiv", [&] { member<Slot::glGetProgramiv>(3, GL_LINK_STATUS, &status); },
       "(3, GL_LINK_STATUS, [ 1 ])"},
      {"glGetProgramiv", [&] { member<Slot::glGetProgramiv>(3, GL_LINK_STATUS, nullptr); },
       "(3, GL_LINK_STATUS, NULL)"},
      {"glGetShaderiv", [&] { member<Slot::glGetShaderiv>(1, GL_COMPILE_STATUS, &status); },
       "(1, GL_COMPILE_STATUS, [ 1 ])"},
      {"glMapBuffer", [&] { member<Slot::glMapBuffer>(GL_ARRAY_BUFFER, GL_WRITE_ONLY); },
       "(GL_ARRAY_BUFFER, GL_WRITE_ONLY) returned "},
      {"glGetTransformFeedbackVarying",
       [&] { member<Slot::glGetTransformFeedbackVarying>(3, 0, 8, &length, &size, &type, name); },
       "(3, 0, 8, [ 3 ], [ 1 ], [ 5126 ], \"pos\")"},
      {"glGetTransformFeedbackVarying",
       [&] { member<Slot::glGetTransformFeedbackVarying>(3, 0, 8, nullptr, &size, &type, name); },
       "(3, 0, 8, NULL, [ 1 ], [ 5126 ], \"pos\")"},
      // One value, also for a pname that writes four.
      {"glGetVertexAttribIiv", [&] { member<Slot::glGetVertexAttribIiv>(0, GL_CURRENT_VERTEX_ATTRIB, values); },
       "(0, GL_CURRENT_VERTEX_ATTRIB, [ 7 ])"},
      {"glIsEnabledi", [&] { EXPECT_EQ(member<Slot::glIsEnabledi>(GL_BLEND, 1), GL_TRUE); },
       "(GL_BLEND, 1) returned GL_TRUE"},
      {"glGetStringi", [&] { member<Slot::glGetStringi>(GL_EXTENSIONS, 7); }, "(GL_EXTENSIONS, 7) returned NULL"},
      // Outputs without a row show only where they lie.
      {"glGetBooleani_v", [&] { member<Slot::glGetBooleani_v>(GL_COLOR_WRITEMASK, 0, residences); },
       "(GL_COLOR_WRITEMASK, 0, )"},
      {"glGetInteger64i_v", [&] { member<Slot::glGetInteger64i_v>(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, 0, &big); },
       "(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, 0, )"},
  });
  Logging::pointers = true;
  expectLines({{"glGetInteger64i_v",
                [&] { member<Slot::glGetInteger64i_v>(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, 0, &big); },
                "(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, 0, " + TestSupport::address(&big) + ")"},
               {"glMapBuffer", [&] { member<Slot::glMapBuffer>(GL_ARRAY_BUFFER, GL_WRITE_ONLY); },
                "(GL_ARRAY_BUFFER, GL_WRITE_ONLY) returned " + TestSupport::kNull}});
}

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
