// Application-call lines of the GL 1.0 entry points, exactly as logged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppLineCases.h"
#include "FakeES2.h"
#include "LogTestSupport.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace {

using TestSupport::CurrentContext;
using TestSupport::LogSession;

using TestSupport::AppCase;
using TestSupport::AppLine;

// Read as bytes in the machine's memory order, not as shorts. On a little-endian machine 0x0102
// lies as 02 01, so a count of 3 shorts gives the six numbers 2, 1, 4, 3, 6, 5. The expected line
// holds only for that byte order.
const GLushort threeNames[] = {0x0102, 0x0304, 0x0506};
// Passed with count 2 and with count -2: the first shows both values, the second must give empty
// brackets rather than a huge unsigned length.
const GLfloat twoValues[] = {0.5f, 2.0f};
const GLfloat corner[] = {0, 0};
// One element longer than GL_SPOT_DIRECTION takes, so the line has to stop at 3 by the pname; a 4
// in the output would mean that the count came from somewhere else.
const GLfloat direction[] = {1, 2, 3, 4};
const GLint swizzle[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
// The vector form prints the stored number, [ 1 ], while the scalar zglEdgeFlag(2) prints GL_TRUE,
// since any nonzero value counts as true there.
const GLboolean one = 1;
// Room for what the getters may write. Its contents are not checked, as the lines leave outputs
// out.
GLint sink[16];

// Each row holds a description, the call and the exact text expected after the prefix. A closing
// false turns pointer logging off, which leaves the argument's place empty but keeps the comma
// before it. Several rows pair one value under two rules: 0 is GL_ZERO as a general enum but
// GL_POINTS among the mode names, and GL_AUX0 is a name for zglDrawBuffer but 0x00000409 for
// zglReadBuffer. In a clear mask, bits without a name are added in decimal: GL_ACCUM_BUFFER_BIT is
// 0x200, hence 512.
const AppCase appCases[] = {
    {"a mode", [] { zglBegin(GL_QUADS); }, "glBegin (GL_QUADS)"},
    {"mode 0 by the mode names", [] { zglBegin(GL_POINTS); }, "glBegin (GL_POINTS)"},
    {"no parameters", [] { zglFlush(); }, "glFlush ()"},
    {"floats by %g", [] { zglColor3f(0.7f, 0.8f, 0.3f); }, "glColor3f (0.7, 0.8, 0.3)"},
    {"the demonstration's clear colour", [] { zglClearColor(0.4f, 0.3f, 0.3f, 255.0f); },
     "glClearColor (0.4, 0.3, 0.3, 255)"},
    {"a null vector", [] { zglColor3fv(nullptr); }, "glColor3fv (NULL)"},
    {"an output is left out", [] { zglGetIntegerv(GL_VIEWPORT, sink); }, "glGetIntegerv (GL_VIEWPORT)"},
    {"a getter's output", [] { zglGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, sink); },
     "glGetTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH)"},
    {"general enum 0", [] { zglDrawBuffer(GL_NONE); }, "glDrawBuffer (GL_ZERO)"},
    {"read buffer by the mode names", [] { zglReadBuffer(GL_NONE); }, "glReadBuffer (GL_POINTS)"},
    {"a value outside the mode names", [] { zglReadBuffer(GL_AUX0); }, "glReadBuffer (0x00000409)"},
    {"the same value as a plain enum", [] { zglDrawBuffer(GL_AUX0); }, "glDrawBuffer (GL_AUX0)"},
    {"stencil values in hex", [] { zglStencilFunc(GL_ALWAYS, 1, 255); }, "glStencilFunc (GL_ALWAYS, 00000001, 000000ff)"},
    {"a negative reference", [] { zglStencilFunc(GL_EQUAL, -1, 255); }, "glStencilFunc (GL_EQUAL, ffffffff, 000000ff)"},
    {"stencil mask", [] { zglStencilMask(255); }, "glStencilMask (000000ff)"},
    {"index mask in decimal", [] { zglIndexMask(255); }, "glIndexMask (255)"},
    {"clear mask", [] { zglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); },
     "glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"},
    {"clear mask 0", [] { zglClear(0); }, "glClear (0)"},
    {"clear mask with a bit without a name", [] { zglClear(GL_COLOR_BUFFER_BIT | GL_ACCUM_BUFFER_BIT); },
     "glClear (GL_COLOR_BUFFER_BIT | 512)"},
    {"list names as bytes", [] { zglCallLists(3, GL_UNSIGNED_SHORT, threeNames); },
     "glCallLists (3, GL_UNSIGNED_SHORT, [ 2, 1, 4, 3, 6, 5 ])"},
    {"a negative list count reads nothing", [] { zglCallLists(-1, GL_UNSIGNED_BYTE, threeNames); },
     "glCallLists (-1, GL_UNSIGNED_BYTE, [  ])"},
    {"pixel map values by their count", [] { zglPixelMapfv(GL_PIXEL_MAP_I_TO_R, 2, twoValues); },
     "glPixelMapfv (GL_PIXEL_MAP_I_TO_R, 2, [ 0.5, 2 ])"},
    {"a negative map size reads nothing", [] { zglPixelMapfv(GL_PIXEL_MAP_I_TO_R, -2, twoValues); },
     "glPixelMapfv (GL_PIXEL_MAP_I_TO_R, -2, [  ])"},
    {"internal format as a count",
     [] { zglTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); },
     "glTexImage2D (GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, )", false},
    {"bytes as numbers", [] { zglColor3b(-128, 0, 127); }, "glColor3b (-128, 0, 127)"},
    {"unsigned bytes as numbers", [] { zglColor3ub(200, 0, 255); }, "glColor3ub (200, 0, 255)"},
    {"large unsigned", [] { zglColor4ui(4294967295u, 0, 0, 1); }, "glColor4ui (4294967295, 0, 0, 1)"},
    {"small double", [] { zglTexCoord1d(1e-7); }, "glTexCoord1d (1e-07)"},
    {"six significant digits", [] { zglTexCoord2f(123456789.0f, 0); }, "glTexCoord2f (1.23457e+08, 0)"},
    {"edge flag as a truth value", [] { zglEdgeFlag(2); }, "glEdgeFlag (GL_TRUE)"},
    {"edge flag vector as a number", [] { zglEdgeFlagv(&one); }, "glEdgeFlagv ([ 1 ])"},
    {"rectangle corners, one null", [] { zglRectfv(corner, nullptr); }, "glRectfv ([ 0, 0 ], NULL)"},
    {"map points as a pointer", [] { zglMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 4, nullptr); },
     "glMap1f (GL_MAP1_VERTEX_3, 0, 1, 3, 4, 0000000000000000)"},
    {"map points with pointer logging off", [] { zglMap1f(GL_MAP1_VERTEX_3, 0, 1, 3, 4, nullptr); },
     "glMap1f (GL_MAP1_VERTEX_3, 0, 1, 3, 4, )", false},
    {"mesh mode outside its list", [] { zglEvalMesh1(GL_AUX0, 0, 20); }, "glEvalMesh1 (0x00000409, 0, 20)"},
    {"booleans", [] { zglColorMask(GL_TRUE, GL_FALSE, 2, GL_TRUE); }, "glColorMask (GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE)"},
    {"light values by pname", [] { zglLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction); },
     "glLightfv (GL_LIGHT0, GL_SPOT_DIRECTION, [ 1, 2, 3 ])"},
    {"an unknown pname reads nothing", [] { zglLightfv(GL_LIGHT0, GL_TEXTURE_2D, direction); },
     "glLightfv (GL_LIGHT0, GL_TEXTURE_2D, [  ])"},
    {"texgen mode by name", [] { zglTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP); },
     "glTexGeni (GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP)"},
    {"texgen float as a number", [] { zglTexGenf(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP); },
     "glTexGenf (GL_S, GL_TEXTURE_GEN_MODE, 9218)"},
    {"texture parameter by name", [] { zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); },
     "glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)"},
    {"texture parameter as a float", [] { zglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 9729.0f); },
     "glTexParameterf (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)"},
    {"swizzle names", [] { zglTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle); },
     "glTexParameteriv (GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, GL_RED GL_GREEN GL_BLUE GL_ALPHA)"},
    {"stipple with pointer logging off", [] { zglPolygonStipple(nullptr); }, "glPolygonStipple ()", false},
    {"own tokens by name", [] { zglIsEnabled(GL_LOG_APP_ZORVEL); }, "glIsEnabled (GL_LOG_APP_ZORVEL)"},
};

TEST_P(AppLine, ShowsTheArgumentsByTheirRules) {
  const AppCase& c = GetParam();
  LogSession session;
  Logging::enableApp = true;
  // Set for every row, not just those that turn it off, so that a row never depends on what the
  // one before it left.
  Logging::pointers = c.pointers;
  CurrentContext current(context);
  c.call();
  // The whole log is compared, so a second line from the same call, such as a warning, fails the
  // row as surely as a wrong argument does. The row's description is printed on failure, because
  // the test's own name does not carry it.
  EXPECT_EQ(session.text(), std::string("app      | ") + c.line + "\n") << c.what;
}

// Without a name generator the cases are named by their index in the table, so a row inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(GL10, AppLine, ::testing::ValuesIn(appCases));

// Begin, PushMatrix and PushAttrib print at the current depth and deepen the lines that follow by
// two spaces. End steps back before it prints, so it lines up with its Begin.
TEST(AppLines, IndentInsideBlocksAndComeWithoutAContextToo) {
  // Locals are destroyed in reverse order, so the fake driver, declared first, outlives the
  // context that is built on it.
  TestSupport::ScopedFakeDriver fake;
  ZorvelContext context;
  LogSession session;
  Logging::enableApp = true;
  {
    // Current only within the inner block; leaving it is what makes the later zglFinish a call
    // without a context.
    CurrentContext current(context);
    zglBegin(GL_QUADS);
    zglVertex2f(0, 0);
    zglEnd();
    zglPushMatrix();
    zglPushMatrix();
    zglPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    // Two matrix pushes and one attribute push are open here, which share one depth: 3 levels of
    // two spaces put six before glFlush.
    zglFlush();
  }
  // No current context: still logged, nothing dispatched. The thread's one
  // warning of such a call is the set-up tests' (tests/init).
  Logging::enableWarning = false;
  zglFinish();
  // The flag is global to the program, so it is switched on again for the tests that run after
  // this one.
  Logging::enableWarning = true;
  // The three pushes were never popped, yet glFinish stands at the margin: the depth reached under
  // the context does not carry over to a call made without one.
  EXPECT_EQ(session.text(),
            "app      | glBegin (GL_QUADS)\n"
            "app      |   glVertex2f (0, 0)\n"
            "app      | glEnd ()\n"
            "app      | glPushMatrix ()\n"
            "app      |   glPushMatrix ()\n"
            "app      |     glPushAttrib (GL_CURRENT_BIT | GL_ENABLE_BIT)\n"
            "app      |       glFlush ()\n"
            "app      | glFinish ()\n");
}

// The level is looked at before the call takes effect. Enabling therefore finds it still off and
// leaves no line, while disabling finds it still on and leaves one.
TEST(AppLines, EnablingTheAppLevelIsNotItselfLoggedButDisablingIs) {
  TestSupport::ScopedFakeDriver fake;
  ZorvelContext context;
  LogSession session;
  // The starting state matters: with the level already on, zglEnable would be logged too.
  Logging::enableApp = false;
  CurrentContext current(context);
  zglEnable(GL_LOG_APP_ZORVEL);
  zglFlush();
  zglDisable(GL_LOG_APP_ZORVEL);
  // Made with the level off again, so of the four calls only the middle two show.
  zglFlush();
  EXPECT_EQ(session.text(),
            "app      | glFlush ()\n"
            "app      | glDisable (GL_LOG_APP_ZORVEL)\n");
}

TEST(AppLines, ReadNoArgumentMemoryWhileTheLevelIsOff) {
  TestSupport::ScopedFakeDriver fake;
  ZorvelContext context;
  LogSession session;
  Logging::enableApp = false;
  CurrentContext current(context);
  // Pointers that must never be read: the calls go on with them unread.
  const GLfloat* poison = reinterpret_cast<const GLfloat*>(0x10);
  // The address is not null, so a formatter that ran could not get by with printing NULL; it would
  // have to read from 0x10. The three calls differ in how GL sizes their data: three floats,
  // sixteen floats, and four chosen by the pname.
  zglColor3fv(poison);
  zglLoadMatrixf(poison);
  zglLightfv(GL_LIGHT0, GL_AMBIENT, poison);
  // That the memory stayed unread shows in the calls having returned at all; this check adds that
  // they logged nothing.
  EXPECT_EQ(session.text(), "");
}

}  // namespace
}  // namespace Zorvel
