// The lines of calls whose count GL refuses or cuts, with both call logs on:
// the application's line (written before any layer judges the call) and the
// driver's (written after the driver refused it) show no more of the
// application's memory than GL reads, which for a refused call is nothing.
// The application's data ends where an unreadable page begins, so a line
// that reads one element past what GL takes faults. The calls GL takes
// still show every value it reads. The driver is the recording fake, which
// for the shader and uniform calls holds the objects of FakeShaderObjects.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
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

// In decimal this is 1048576, the number written out in the expected texts below, so a change here
// has to be made in those strings as well.
constexpr GLsizei kHuge = 1 << 20;

using Pages = TestSupport::GuardedArrays;

// Rows fill this as an aggregate, so the order of the members is the order of the values in the
// table. The last two have defaults, which lets a row that needs no shader objects stop after its
// text.
struct CountCase {
  const char* name;
  std::function<void(Pages&)> call;  // places its data at the page's end and calls
  const char* function;                     // the name both lines give
  std::string shown;                        // the argument text both lines show
  // Any value but 0 makes the test build the shader objects. The shader source and varyings rows
  // give GL_FLOAT for that reason alone, as they set no uniform.
  GLenum uniform = 0;                       // the fake program's uniform type, 0 for no shader objects
  GLint size = 1;                           // its elements
};

// GoogleTest prints a parameter through this operator when a test fails; without it the row would
// appear as a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const CountCase& c) { return out << c.name; }

// Two 4x4 matrices, exactly what a mat4 array of two elements takes. A call with a count of 3 on
// that array is cut to these 32 values, and a third matrix would start on the unreadable page.
const GLfloat kMatrices[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
// The values as the log prints them, whole floats without a decimal point. Both strings must stay
// above the table, which joins them into its rows while the file's variables are initialised in
// order.
const std::string kOneToSixteen = "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16";
const std::string kSeventeenOn = "17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32";

const CountCase kCases[] = {
    // Refused by GL: nothing read.
    {"ProgramStringOfABadTarget",
     [](Pages& p) { zglProgramStringARB(0xBEEF, GL_PROGRAM_FORMAT_ASCII_ARB, kHuge, p.text.text("!!ARBvp1")); },
     "glProgramStringARB", "(unknown_gl_enum, GL_PROGRAM_FORMAT_ASCII_ARB, 1048576, \"\")"},
    {"ShaderSourceOfNoShader",
     [](Pages& p) {
       // The characters, the list that points to them and the length go to three separate members
       // of the pages, so one call can check the bounds of several arrays.
       const GLchar* const list[] = {p.text.text("void")};
       // 0xBEEF is shown as 48879 because a shader name prints as a decimal number, while the same
       // value given as an enum prints as unknown_gl_enum or in hexadecimal. The length claims
       // 1048576 characters where four exist.
       zglShaderSource(0xBEEF, 1, p.first.copied(list), p.second.copied({kHuge}));
     },
     "glShaderSource", "(48879, 1, [  ], [  ])", GL_FLOAT},
    {"DrawBuffersPastTheLimit",
     [](Pages& p) { zglDrawBuffersARB(100, p.first.copied({GLenum(GL_COLOR_ATTACHMENT0)})); }, "glDrawBuffersARB",
     "(100, [  ])"},
    {"DepthRangesPastTheViewports",
     [](Pages& p) { zglDepthRangeArrayv(0, 1000, p.first.copied({0.25, 0.75})); }, "glDepthRangeArrayv",
     "(0, 1000, [  ])"},
    {"DepthRangesFromPastTheViewports",
     [](Pages& p) { zglDepthRangeArrayv(1000, 1, p.first.copied({0.25, 0.75})); }, "glDepthRangeArrayv",
     "(1000, 1, [  ])"},
    {"MultiDrawOfABadMode",
     [](Pages& p) {
       // One element stands behind each array while the draw count says 1000. The bad mode refuses
       // the call, so both arrays must print empty and not even their one valid element may show.
       zglMultiDrawArrays(0xBEEF, p.first.copied({0}), p.second.copied({GLsizei(3)}), 1000);
     },
     "glMultiDrawArrays", "(0x0000beef, [  ], [  ], 1000)"},
    {"MultiDrawElementsOfABadType",
     [](Pages& p) { zglMultiDrawElements(GL_TRIANGLES, p.first.copied({GLsizei(3)}), 0xBEEF, nullptr, 1000); },
     "glMultiDrawElements", "(GL_TRIANGLES, [  ], unknown_gl_enum, 0000000000000000, 1000)"},
    {"VectorsOfLocationMinusOne",
     [](Pages& p) { zglUniform4fv(-1, 1000, p.first.copied({1.f, 2.f, 3.f, 4.f})); }, "glUniform4fv",
     "(-1, 1000, [  ])", GL_FLOAT_VEC4, 1},
    {"MatricesOfLocationMinusOne",
     [](Pages& p) { zglUniformMatrix4fv(-1, 3, GL_TRUE, p.first.copied(kMatrices)); }, "glUniformMatrix4fv",
     "(-1, 3, GL_TRUE, [  ])", GL_FLOAT_MAT4, 2},
    {"VectorsOfAnotherType",
     [](Pages& p) { zglUniform4fv(0, 1, p.first.copied({1.f, 2.f, 3.f, 4.f})); }, "glUniform4fv",
     "(0, 1, [  ])", GL_FLOAT_MAT2, 1},
    {"MoreThanOneOfAUniformNoArray",
     [](Pages& p) { zglUniform4fv(0, 3, p.first.copied({1.f, 2.f, 3.f, 4.f})); }, "glUniform4fv",
     "(0, 3, [  ])", GL_FLOAT_VEC4, 1},
    {"PixelMapPastTheTable",
     [](Pages& p) { zglPixelMapfv(GL_PIXEL_MAP_R_TO_R, kHuge, p.first.copied({1.f})); }, "glPixelMapfv",
     "(GL_PIXEL_MAP_R_TO_R, 1048576, [  ])"},
    {"IndexMapOfNoPowerOfTwo",
     [](Pages& p) { zglPixelMapuiv(GL_PIXEL_MAP_I_TO_I, 3, p.first.copied({1u, 2u})); }, "glPixelMapuiv",
     "(GL_PIXEL_MAP_I_TO_I, 3, [  ])"},
    {"BufferDataWithNoBufferBound",
     [](Pages& p) { zglBufferData(GL_ARRAY_BUFFER, kHuge, p.text.text("abcd"), GL_STATIC_DRAW); }, "glBufferData",
     "(GL_ARRAY_BUFFER, 1048576, [  ], GL_STATIC_DRAW)"},
    {"FeedbackVaryingsOfNoProgram",
     [](Pages& p) {
       // The name is an ordinary terminated literal. What ends at the unreadable page is the list
       // of pointers, with one entry against a count of 1000.
       const GLchar* const names[] = {"pos"};
       zglTransformFeedbackVaryings(0xBEEF, 1000, p.first.copied(names), GL_INTERLEAVED_ATTRIBS);
     },
     "glTransformFeedbackVaryings", "(48879, 1000, [  ], GL_INTERLEAVED_ATTRIBS)", GL_FLOAT},
    {"DebugMessagePastTheLongest",
     [](Pages& p) {
       // The length is past the longest message GL accepts, so the text appears as an empty string
       // and not as the seven characters that are there.
       zglDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 1, GL_DEBUG_SEVERITY_LOW, kHuge,
                             p.text.text("message"));
     },
     "glDebugMessageInsert",
     "(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 1, GL_DEBUG_SEVERITY_LOW, 1048576, \"\")"},
    // Taken by GL: every value it reads, to the last.
    {"ProgramString",
     [](Pages& p) {
       // The length of 8 is exactly the number of characters in the text, so the whole string must
       // appear without a look at what follows it.
       zglProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 8, p.text.text("!!ARBvp1"));
     },
     "glProgramStringARB", "(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 8, \"!!ARBvp1\")"},
    {"ShaderSource",
     [](Pages& p) {
       const GLchar* const list[] = {p.text.text("void")};
       // Shader 7 is a name the fake objects hold, unlike 0xBEEF above, so the call is taken and
       // its four characters are shown along with the length.
       zglShaderSource(7, 1, p.first.copied(list), p.second.copied({4}));
     },
     "glShaderSource", "(7, 1, [ \"void\" ], [ 4 ])", GL_FLOAT},
    {"DrawBuffersWithinTheLimit",
     [](Pages& p) { zglDrawBuffersARB(1, p.first.copied({GLenum(GL_COLOR_ATTACHMENT0)})); }, "glDrawBuffersARB",
     "(1, [ 36064 ])"},
    {"DepthRangesOfTheLastViewport",
     [](Pages& p) { zglDepthRangeArrayv(15, 1, p.first.copied({0.25, 0.75})); }, "glDepthRangeArrayv",
     "(15, 1, [ 0.25, 0.75 ])"},
    {"MultiDraw",
     [](Pages& p) {
       // The draw count now matches the single element in each array, so both values must appear.
       zglMultiDrawArrays(GL_TRIANGLES, p.first.copied({0}), p.second.copied({GLsizei(3)}), 1);
     },
     "glMultiDrawArrays", "(GL_TRIANGLES, [ 0 ], [ 3 ], 1)"},
    {"Vectors", [](Pages& p) { zglUniform4fv(0, 1, p.first.copied({1.f, 2.f, 3.f, 4.f})); }, "glUniform4fv",
     "(0, 1, [ 1, 2, 3, 4 ])", GL_FLOAT_VEC4, 1},
    {"MatricesToTheEndOfTheArray",
     [](Pages& p) { zglUniformMatrix4fv(0, 3, GL_FALSE, p.first.copied(kMatrices)); }, "glUniformMatrix4fv",
     "(0, 3, GL_FALSE, [ " + kOneToSixteen + ", " + kSeventeenOn + " ])", GL_FLOAT_MAT4, 2},
    {"TransposedMatricesFromTheSecondElement",
     [](Pages& p) {
       const GLfloat second[16] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
       // Location 1 is the second element of an array of two. A count of 2 asks for elements 1 and
       // 2, but element 2 does not exist, so one matrix of 16 values is read and only 16 are
       // placed before the page.
       zglUniformMatrix4fv(1, 2, GL_TRUE, p.first.copied(second));
     },
     "glUniformMatrix4fv", "(1, 2, GL_TRUE, [ " + kSeventeenOn + " ])", GL_FLOAT_MAT4, 2},
    {"PixelMap", [](Pages& p) { zglPixelMapuiv(GL_PIXEL_MAP_I_TO_I, 2, p.first.copied({1u, 2u})); },
     "glPixelMapuiv", "(GL_PIXEL_MAP_I_TO_I, 2, [ 1, 2 ])"},
    {"FeedbackVaryings",
     [](Pages& p) {
       const GLchar* const names[] = {"pos"};
       zglTransformFeedbackVaryings(3, 1, p.first.copied(names), GL_SEPARATE_ATTRIBS);
     },
     "glTransformFeedbackVaryings", "(3, 1, [ \"pos\" ], GL_SEPARATE_ATTRIBS)", GL_FLOAT},
};

class CountLines : public ::testing::TestWithParam<CountCase> {
 protected:
  // The members are already built when this body runs, so the thread is given a finished context.
  // The log switches are shared by the whole process, which is why the destructor has to set them
  // back.
  CountLines() {
    Thread::SetCurrentContext(&context_);
    Logging::enableApp = true;
    Logging::enableDriver = true;
    Logging::pointers = false;
  }
  // Runs before the members are destroyed, so the thread stops pointing at the context while that
  // still exists.
  ~CountLines() override {
    Logging::enableApp = false;
    Logging::enableDriver = false;
    Logging::pointers = true;
    Thread::SetCurrentContext(nullptr);
  }

  // Declared before the context so that the fake driver is in place when the context is built and
  // is still there when it is destroyed.
  TestSupport::ScopedFakeDriver fake_;
  ZorvelContext context_;
};

// A refused call still has to yield both lines; just the contents of its arrays are left out.
TEST_P(CountLines, BothLinesShowWhatGLReadsAndNoMore) {
  const CountCase& c = GetParam();
  std::unique_ptr<TestSupport::FakeShaderObjects> objects;
  // The objects stay alive until the test ends, and are made before the call so that the fake can
  // answer for its shaders, programs and uniforms.
  if (c.uniform) objects.reset(new TestSupport::FakeShaderObjects(c.uniform, c.size));
  Pages pages;
  // Started after the context and the objects exist, so messages from their set-up are not
  // compared.
  TestSupport::LogCapture capture;
  c.call(pages);
  // The whole list is compared: a missing line, an additional one or the driver's line ahead of
  // the application's fails the test.
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{std::string("app      | ") + c.function + " " + c.shown + "\n",
                                                          TestSupport::driverMessage(c.function, c.shown)}));
}

// The row's name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Calls, CountLines, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zorvel
