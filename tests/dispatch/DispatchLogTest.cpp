// The logging layer: every member forwards its call first and then, with
// driver logging on, writes the call's driver line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "DriverLineFixture.h"
#include "EglFixture.h"
#include "FakeES2.h"
#include "GuardedPages.h"
#include "core/context.h"
#include "core/thread.h"
#include "log/config.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

using TestSupport::address;
using TestSupport::driverMessage;
using TestSupport::DriverLines;
using TestSupport::kNull;

// Driver functions that write what a real driver would, or answer.
void writeIntegers(GLenum pname, GLint* data) {
  // The layer forwards a call before it writes the line, so the test's null pointer for
  // GL_VIEWPORT arrives here as well. Without this return the memcpy below would write through
  // null.
  if (!data) return;
  // Each pname writes its own number of values: four for the viewport, two for the depth range,
  // sixteen for the modelview matrix. The caller's array must have room for them. A pname not
  // named here, such as 0x12345, leaves the array as it was.
  const GLint viewport[] = {0, 0, 640, 480};
  const GLint range[] = {0, 1};
  if (pname == GL_VIEWPORT) std::memcpy(data, viewport, sizeof viewport);
  if (pname == GL_DEPTH_RANGE) std::memcpy(data, range, sizeof range);
  // The values 0 to 15 are all different, so a line that dropped, repeated or reordered a matrix
  // element would not match the expected text.
  if (pname == GL_MODELVIEW_MATRIX)
    for (int i = 0; i < 16; ++i) data[i] = i;
  if (pname == GL_VERTEX_ATTRIB_ARRAY_ENABLED) data[0] = 1;
}
// Writes a single float, and only for GL_LINE_WIDTH. The value 1.5 is exact in binary, so it
// prints without rounding.
void writeFloats(GLenum pname, GLfloat* data) {
  if (data && pname == GL_LINE_WIDTH) data[0] = 1.5f;
}
// The null check is needed because glGetClipPlane is also called with a null equation, and the
// forward passes that null on before the line shows it as NULL.
void writeClipPlane(GLenum, GLdouble* equation) {
  const GLdouble plane[] = {1, 0, 0, 0.5};
  if (equation) std::memcpy(equation, plane, sizeof plane);
}
// A result other than zero shows that the answer came from this function: a slot that ends at its
// no-op returns 0, as ACallNoLayerBehindTakesIsStillLogged expects.
GLuint sevenLists(GLsizei) { return 7; }
GLboolean isList(GLuint) { return GL_TRUE; }
// A negative hit count checks that the result is returned and printed as a signed number. Printed
// as unsigned, -3 would read 4294967293.
GLint renderModeHits(GLenum) { return -3; }
GLenum invalidEnum() { return GL_INVALID_ENUM; }
// The inner quotes test that a returned string is written without escapes. The array has static
// storage, so the tests can compare the returned pointer with its address and not just the text.
const char vendorText[] = "Mesa \"quoted\"";
const GLubyte* vendor(GLenum) { return reinterpret_cast<const GLubyte*>(vendorText); }
// Writes one value for any pname and three more only for GL_CURRENT_VERTEX_ATTRIB. The bounds test
// relies on this: it passes room for exactly one float with GL_VERTEX_ATTRIB_ARRAY_ENABLED, and a
// second write would fault. There is no null check, so callers must pass real storage.
void writeVertexAttribFloats(GLuint, GLenum pname, GLfloat* params) {
  params[0] = 1;
  if (pname == GL_CURRENT_VERTEX_ATTRIB) params[1] = 0.5f, params[2] = 0, params[3] = 1;
}
void writeVertexAttribInts(GLuint, GLenum, GLint* params) { params[0] = 1; }

// A driver that says it wrote `attachedCount` names and writes the first two.
GLsizei attachedCount = 0;
// Writes through count without a check, although one test passes a null count from the
// application. That call works only if the layer hands the driver a count of its own, which is
// also how the line can still show [ 100 ].
void twoShadersOfMany(GLuint, GLsizei maxCount, GLsizei* count, GLuint* shaders) {
  *count = attachedCount;
  // The loop stops at the smaller of maxCount and 2, whatever count was reported. With maxCount 2
  // it writes the names 1 and 2; with maxCount -1 it writes none, so the reported count can be far
  // above what is really in the array.
  for (GLsizei i = 0; i < maxCount && i < 2; ++i) shaders[i] = static_cast<GLuint>(i + 1);
}
// A driver that writes the log "ab" with its NUL and says it wrote
// `logLength` characters.
GLsizei logLength = 0;
// Needs three bytes, for 'a', 'b' and the NUL. With less room it returns before it touches the log
// or the length, so the length then keeps the value it had on entry.
void logOfTwo(GLuint, GLsizei bufSize, GLsizei* length, GLchar* infoLog) {
  if (bufSize < 3) return;
  // In a four-byte buffer holding "abcd" this leaves 'a', 'b', NUL, 'd'. The last byte stays as it
  // was, so a reader that went past the NUL would show it.
  std::memcpy(infoLog, "ab", 3);
  *length = logLength;
}

// Each entry passed to expectLines gives a GL name, a call to that slot's member and the text that
// must follow the name in the driver line. A result, where there is one, is checked inside the
// call, so one entry covers both what the caller gets and what the log shows.
TEST_F(DriverLines, DrawingControlListsSelectionMatricesAndQueries) {
  // These four are not ES 2.0 functions, so their test functions go straight into the driver
  // table's slots. glGetIntegerv and glGetFloatv are ES 2.0 functions and are replaced in the
  // fake's own table below.
  context.dispatcher.driver.set<Slot::glGenLists>(&sevenLists);
  context.dispatcher.driver.set<Slot::glIsList>(&isList);
  context.dispatcher.driver.set<Slot::glRenderMode>(&renderModeHits);
  context.dispatcher.driver.set<Slot::glGetClipPlane>(&writeClipPlane);
  fake.es2.glGetIntegerv = &writeIntegers;
  fake.es2.glGetFloatv = &writeFloats;

  // Twelve bytes are more than any entry should show. Two lists of GL_2_BYTES take 4 of them and
  // two of GL_3_BYTES take 6, so a wrong element size gives a longer or shorter list in the line.
  const GLubyte bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Three GLuints are 12 bytes. The expected 1, 0, 0, 0 for the first name puts the low byte
  // first, so that text holds on a little-endian host.
  const GLuint wide[] = {1, 2, 3};
  const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The 0.5 stands at index 12, which is the x translation in GL's column-major order. The line
  // prints the elements as they lie in memory, so 0.5 must come thirteenth.
  const GLdouble scale[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0.5, 0, 0, 1};
  // Initialised because glSelectBuffer's line prints the contents: the size argument 2 says how
  // many elements are read, and the expected text is [ 0, 0 ].
  GLuint selection[2] = {0, 0};
  // Left without values on purpose of the expected text: the lines for glGetBooleanv, glGetDoublev
  // and glFeedbackBuffer leave the pointer argument empty, so nothing is read from these arrays.
  // If a member starts to print such contents, they must first be given values.
  GLboolean flags[4];
  GLdouble doubles[4];
  GLfloat floats[16];
  GLfloat feedback[8];
  // Sixteen elements, the most that writeIntegers stores. The same array serves all the
  // glGetIntegerv entries, so values of an earlier query may still lie in it; the line must take
  // its element count from the pname of the current call.
  GLint integers[16];
  GLdouble equation[4] = {};
  // An optional pointer leaves an empty last argument here, as in (100, GL_3D, ). That differs
  // from [  ], which stands for an array of which no element is read, such as a count of -1 or a
  // type of 0, and from NULL for an array pointer that is null.
  expectLines({
      {"glEnd", [&] { member<Slot::glEnd>(); }, "()"},
      {"glFinish", [&] { member<Slot::glFinish>(); }, "()"},
      {"glFlush", [&] { member<Slot::glFlush>(); }, "()"},
      {"glCallList", [&] { member<Slot::glCallList>(5); }, "(5)"},
      {"glCallLists", [&] { member<Slot::glCallLists>(3, GL_UNSIGNED_BYTE, bytes); },
       "(3, GL_UNSIGNED_BYTE, [ 1, 2, 3 ])"},
      // Each list name shows as its bytes, in the order they lie in memory.
      {"glCallLists", [&] { member<Slot::glCallLists>(3, GL_UNSIGNED_INT, wide); },
       "(3, GL_UNSIGNED_INT, [ 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0 ])"},
      {"glCallLists", [&] { member<Slot::glCallLists>(2, GL_2_BYTES, bytes); }, "(2, GL_2_BYTES, [ 1, 2, 3, 4 ])"},
      {"glCallLists", [&] { member<Slot::glCallLists>(2, GL_3_BYTES, bytes); },
       "(2, GL_3_BYTES, [ 1, 2, 3, 4, 5, 6 ])"},
      {"glCallLists", [&] { member<Slot::glCallLists>(-1, GL_UNSIGNED_BYTE, bytes); }, "(-1, GL_UNSIGNED_BYTE, [  ])"},
      {"glCallLists", [&] { member<Slot::glCallLists>(2, 0, bytes); }, "(2, GL_ZERO, [  ])"},
      {"glDeleteLists", [&] { member<Slot::glDeleteLists>(5, 2); }, "(5, 2)"},
      {"glEndList", [&] { member<Slot::glEndList>(); }, "()"},
      {"glGenLists", [&] { EXPECT_EQ(member<Slot::glGenLists>(3), 7u); }, "(3) returned 7"},
      {"glIsList", [&] { EXPECT_EQ(member<Slot::glIsList>(7), GL_TRUE); }, "(7) returned GL_TRUE"},
      {"glListBase", [&] { member<Slot::glListBase>(1); }, "(1)"},
      {"glFeedbackBuffer", [&] { member<Slot::glFeedbackBuffer>(100, GL_3D, feedback); }, "(100, GL_3D, )"},
      {"glInitNames", [&] { member<Slot::glInitNames>(); }, "()"},
      {"glLoadName", [&] { member<Slot::glLoadName>(7); }, "(7)"},
      {"glPassThrough", [&] { member<Slot::glPassThrough>(1.5f); }, "(1.5)"},
      {"glPopName", [&] { member<Slot::glPopName>(); }, "()"},
      {"glPushName", [&] { member<Slot::glPushName>(4294967295u); }, "(4294967295)"},
      {"glRenderMode", [&] { EXPECT_EQ(member<Slot::glRenderMode>(GL_RENDER), -3); }, "(GL_RENDER) returned -3"},
      {"glSelectBuffer", [&] { member<Slot::glSelectBuffer>(2, selection); }, "(2, [ 0, 0 ])"},
      // Queries whose values the line does not show, and those whose values it does.
      {"glGetBooleanv", [&] { member<Slot::glGetBooleanv>(GL_DEPTH_TEST, flags); }, "(GL_DEPTH_TEST, )"},
      {"glGetDoublev", [&] { member<Slot::glGetDoublev>(GL_DEPTH_RANGE, doubles); }, "(GL_DEPTH_RANGE, )"},
      {"glGetClipPlane", [&] { member<Slot::glGetClipPlane>(GL_CLIP_PLANE0, equation); },
       "(GL_CLIP_PLANE0, [ 1, 0, 0, 0.5 ])"},
      {"glGetClipPlane", [&] { member<Slot::glGetClipPlane>(GL_CLIP_PLANE0, nullptr); }, "(GL_CLIP_PLANE0, NULL)"},
      {"glGetIntegerv", [&] { member<Slot::glGetIntegerv>(GL_VIEWPORT, integers); }, "(GL_VIEWPORT, [ 0, 0, 640, 480 ])"},
      {"glGetIntegerv", [&] { member<Slot::glGetIntegerv>(GL_DEPTH_RANGE, integers); }, "(GL_DEPTH_RANGE, [ 0, 1 ])"},
      {"glGetIntegerv", [&] { member<Slot::glGetIntegerv>(GL_MODELVIEW_MATRIX, integers); },
       "(GL_MODELVIEW_MATRIX, [ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 ])"},
      {"glGetIntegerv", [&] { member<Slot::glGetIntegerv>(0x12345, integers); }, "(unknown_gl_enum, [  ])"},
      {"glGetIntegerv", [&] { member<Slot::glGetIntegerv>(GL_VIEWPORT, nullptr); }, "(GL_VIEWPORT, NULL)"},
      {"glGetFloatv", [&] { member<Slot::glGetFloatv>(GL_LINE_WIDTH, floats); }, "(GL_LINE_WIDTH, [ 1.5 ])"},
      {"glGetError", [&] { EXPECT_EQ(member<Slot::glGetError>(), 0u); }, "() returned GL_ZERO"},
      {"glIsEnabled", [&] { EXPECT_EQ(member<Slot::glIsEnabled>(GL_DEPTH_TEST), GL_FALSE); },
       "(GL_DEPTH_TEST) returned GL_FALSE"},
      {"glGetString", [&] { EXPECT_EQ(member<Slot::glGetString>(GL_VENDOR), nullptr); }, "(GL_VENDOR) returned NULL"},
      {"glPushAttrib", [&] { member<Slot::glPushAttrib>(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); },
       "(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"},
      {"glPopAttrib", [&] { member<Slot::glPopAttrib>(); }, "()"},
      {"glDepthRange", [&] { member<Slot::glDepthRange>(0.0, 1.0); }, "(0, 1)"},
      {"glFrustum", [&] { member<Slot::glFrustum>(-1.0, 1.0, -0.75, 0.75, 1.0, 100.0); },
       "(-1, 1, -0.75, 0.75, 1, 100)"},
      {"glOrtho", [&] { member<Slot::glOrtho>(0.0, 640.0, 480.0, 0.0, -1.0, 1.0); }, "(0, 640, 480, 0, -1, 1)"},
      {"glLoadIdentity", [&] { member<Slot::glLoadIdentity>(); }, "()"},
      {"glLoadMatrixf", [&] { member<Slot::glLoadMatrixf>(identity); },
       "([ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 ])"},
      {"glLoadMatrixf", [&] { member<Slot::glLoadMatrixf>(nullptr); }, "(NULL)"},
      {"glMultMatrixd", [&] { member<Slot::glMultMatrixd>(scale); },
       "([ 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0.5, 0, 0, 1 ])"},
      {"glMatrixMode", [&] { member<Slot::glMatrixMode>(GL_PROJECTION); }, "(GL_PROJECTION)"},
      {"glPopMatrix", [&] { member<Slot::glPopMatrix>(); }, "()"},
      {"glRotatef", [&] { member<Slot::glRotatef>(90.0f, 0.0f, 0.0f, 1.0f); }, "(90, 0, 0, 1)"},
      {"glScaled", [&] { member<Slot::glScaled>(2.0, 2.0, 1.0); }, "(2, 2, 1)"},
      {"glTranslatef", [&] { member<Slot::glTranslatef>(1.0f, 0.5f, -2.0f); }, "(1, 0.5, -2)"},
      {"glViewport", [&] { member<Slot::glViewport>(0, 0, 640, 480); }, "(0, 0, 640, 480)"},
  });

  // Replaced only after the first list has run, because that list expects 0 and a null string from
  // these two queries. The second list then covers an error that has a name and a string that is
  // not null.
  fake.es2.glGetError = &invalidEnum;
  fake.es2.glGetString = &vendor;
  expectLines({
      {"glGetError", [&] { EXPECT_EQ(member<Slot::glGetError>(), static_cast<GLenum>(GL_INVALID_ENUM)); },
       "() returned GL_INVALID_ENUM"},
      // A returned string shows its bytes as they are, nothing escaped.
      {"glGetString",
       [&] { EXPECT_EQ(member<Slot::glGetString>(GL_VENDOR), reinterpret_cast<const GLubyte*>(vendorText)); },
       "(GL_VENDOR) returned \"Mesa \"quoted\"\""},
  });
}

// The same kind of argument is written in different styles by different members, and the expected
// texts fix the style for each. An unlisted value prints as 0x00001234 in glCullFace but as
// unknown_gl_enum in glDisable, so a shared formatter cannot be swapped in without changing these
// lines.
TEST_F(DriverLines, FragmentRasterizationLightingFogAndMaterialState) {
  const GLdouble plane[] = {1, 0, 0, 0.5};
  // For light, fog and material calls the pname decides how many elements the line reads: four for
  // a colour or position, three for GL_SPOT_DIRECTION, one for GL_SHININESS.
  const GLfloat grey[] = {0.5f, 0.5f, 0.5f, 1};
  // An enum passed through a pointer is shown as its number. GL_LINEAR is 0x2601, so the glFogiv
  // line reads [ 9729 ] and not the name.
  const GLint linear[] = {GL_LINEAR};
  const GLfloat position[] = {0, 0, 1, 0};
  // Exactly three elements, as GL_SPOT_DIRECTION has no fourth. A line that treated it like
  // GL_POSITION would read past the end of this array.
  const GLfloat down[] = {0, 0, -1};
  const GLint cutoff[] = {45};
  const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1};
  // Used with GL_SHININESS, where the line reads the one element, and with GL_POSITION, which is
  // no material parameter. For the second the line reads nothing and shows [  ].
  const GLfloat shininess[] = {32};
  const GLint indexes[] = {0, 1, 2};
  // Has no values, because the glGetLightfv line does not show what the query returned.
  GLfloat out[4];
  // Clear bits are named in a fixed order, not in the order of the argument: stencil, depth and
  // colour together print as colour, depth, stencil. A bit outside those three is added as a
  // decimal number, so GL_ACCUM_BUFFER_BIT, 0x200, ends the line as 512. Stencil references and
  // masks are eight hex digits, which turns a reference of -1 into ffffffff, while glIndexMask
  // prints its mask in decimal. Any boolean other than zero, such as the 2 given to glColorMask,
  // reads GL_TRUE.
  expectLines({
      {"glClearColor", [&] { member<Slot::glClearColor>(0.4f, 0.3f, 0.3f, 255.0f); }, "(0.4, 0.3, 0.3, 255)"},
      {"glClear", [&] { member<Slot::glClear>(GL_COLOR_BUFFER_BIT); }, "(GL_COLOR_BUFFER_BIT)"},
      {"glClear", [&] { member<Slot::glClear>(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT); },
       "(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)"},
      {"glClear", [&] { member<Slot::glClear>(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); },
       "(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)"},
      {"glClear", [&] { member<Slot::glClear>(GL_COLOR_BUFFER_BIT | GL_ACCUM_BUFFER_BIT); },
       "(GL_COLOR_BUFFER_BIT | 512)"},
      {"glClear", [&] { member<Slot::glClear>(0); }, "(0)"},
      {"glStencilFunc", [&] { member<Slot::glStencilFunc>(GL_EQUAL, 1, 255); }, "(GL_EQUAL, 00000001, 000000ff)"},
      {"glStencilFunc", [&] { member<Slot::glStencilFunc>(GL_ALWAYS, -1, 0xFFFFFFFFu); },
       "(GL_ALWAYS, ffffffff, ffffffff)"},
      {"glStencilMask", [&] { member<Slot::glStencilMask>(255); }, "(000000ff)"},
      {"glIndexMask", [&] { member<Slot::glIndexMask>(0xFFFFFFFFu); }, "(4294967295)"},
      {"glColorMask", [&] { member<Slot::glColorMask>(GL_TRUE, GL_FALSE, 2, GL_FALSE); },
       "(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE)"},
      {"glDepthMask", [&] { member<Slot::glDepthMask>(GL_FALSE); }, "(GL_FALSE)"},
      {"glCullFace", [&] { member<Slot::glCullFace>(GL_FRONT_AND_BACK); }, "(GL_FRONT_AND_BACK)"},
      {"glCullFace", [&] { member<Slot::glCullFace>(0x1234); }, "(0x00001234)"},
      {"glShadeModel", [&] { member<Slot::glShadeModel>(GL_FLAT); }, "(GL_FLAT)"},
      {"glShadeModel", [&] { member<Slot::glShadeModel>(0); }, "(GL_POINTS)"},
      {"glFrontFace", [&] { member<Slot::glFrontFace>(GL_CW); }, "(GL_CW)"},
      {"glColorMaterial", [&] { member<Slot::glColorMaterial>(GL_FRONT, GL_AMBIENT_AND_DIFFUSE); },
       "(GL_FRONT, GL_AMBIENT_AND_DIFFUSE)"},
      {"glColorMaterial", [&] { member<Slot::glColorMaterial>(GL_FRONT, GL_SHININESS); }, "(GL_FRONT, 0x00001601)"},
      {"glPolygonMode", [&] { member<Slot::glPolygonMode>(GL_FRONT_AND_BACK, GL_LINE); }, "(GL_FRONT_AND_BACK, GL_LINE)"},
      {"glHint", [&] { member<Slot::glHint>(GL_FOG_HINT, GL_NICEST); }, "(GL_FOG_HINT, GL_NICEST)"},
      {"glClipPlane", [&] { member<Slot::glClipPlane>(GL_CLIP_PLANE0, plane); }, "(GL_CLIP_PLANE0, [ 1, 0, 0, 0.5 ])"},
      {"glClipPlane", [&] { member<Slot::glClipPlane>(GL_CLIP_PLANE0, nullptr); }, "(GL_CLIP_PLANE0, NULL)"},
      {"glFogfv", [&] { member<Slot::glFogfv>(GL_FOG_COLOR, grey); }, "(GL_FOG_COLOR, [ 0.5, 0.5, 0.5, 1 ])"},
      {"glFogiv", [&] { member<Slot::glFogiv>(GL_FOG_MODE, linear); }, "(GL_FOG_MODE, [ 9729 ])"},
      {"glFogi", [&] { member<Slot::glFogi>(GL_FOG_MODE, GL_EXP); }, "(GL_FOG_MODE, 2048)"},
      {"glFogf", [&] { member<Slot::glFogf>(GL_FOG_DENSITY, 0.35f); }, "(GL_FOG_DENSITY, 0.35)"},
      {"glLightfv", [&] { member<Slot::glLightfv>(GL_LIGHT0, GL_POSITION, position); },
       "(GL_LIGHT0, GL_POSITION, [ 0, 0, 1, 0 ])"},
      {"glLightfv", [&] { member<Slot::glLightfv>(GL_LIGHT0, GL_SPOT_DIRECTION, down); },
       "(GL_LIGHT0, GL_SPOT_DIRECTION, [ 0, 0, -1 ])"},
      {"glLightiv", [&] { member<Slot::glLightiv>(GL_LIGHT1, GL_SPOT_CUTOFF, cutoff); },
       "(GL_LIGHT1, GL_SPOT_CUTOFF, [ 45 ])"},
      {"glLightModelfv", [&] { member<Slot::glLightModelfv>(GL_LIGHT_MODEL_AMBIENT, ambient); },
       "(GL_LIGHT_MODEL_AMBIENT, [ 0.2, 0.2, 0.2, 1 ])"},
      {"glLightModeli", [&] { member<Slot::glLightModeli>(GL_LIGHT_MODEL_TWO_SIDE, 1); }, "(GL_LIGHT_MODEL_TWO_SIDE, 1)"},
      {"glMaterialfv", [&] { member<Slot::glMaterialfv>(GL_FRONT, GL_SHININESS, shininess); },
       "(GL_FRONT, GL_SHININESS, [ 32 ])"},
      {"glMaterialiv", [&] { member<Slot::glMaterialiv>(GL_FRONT_AND_BACK, GL_COLOR_INDEXES, indexes); },
       "(GL_FRONT_AND_BACK, GL_COLOR_INDEXES, [ 0, 1, 2 ])"},
      {"glMaterialfv", [&] { member<Slot::glMaterialfv>(GL_FRONT, GL_POSITION, shininess); },
       "(GL_FRONT, GL_POSITION, [  ])"},
      {"glGetLightfv", [&] { member<Slot::glGetLightfv>(GL_LIGHT0, GL_DIFFUSE, out); }, "(GL_LIGHT0, GL_DIFFUSE, )"},
      {"glGetMaterialiv", [&] { member<Slot::glGetMaterialiv>(GL_FRONT, GL_SHININESS, nullptr); },
       "(GL_FRONT, GL_SHININESS, )"},
      {"glEnable", [&] { member<Slot::glEnable>(GL_DEPTH_TEST); }, "(GL_DEPTH_TEST)"},
      {"glDisable", [&] { member<Slot::glDisable>(0x12345); }, "(unknown_gl_enum)"},
      {"glBlendFunc", [&] { member<Slot::glBlendFunc>(GL_ONE, GL_ZERO); }, "(GL_ONE, GL_ZERO)"},
      {"glBlendFunc", [&] { member<Slot::glBlendFunc>(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
       "(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)"},
      {"glScissor", [&] { member<Slot::glScissor>(0, 0, 640, 480); }, "(0, 0, 640, 480)"},
      {"glClearDepth", [&] { member<Slot::glClearDepth>(1.0); }, "(1)"},
      {"glClearStencil", [&] { member<Slot::glClearStencil>(-1); }, "(-1)"},
      {"glLineWidth", [&] { member<Slot::glLineWidth>(1.5f); }, "(1.5)"},
      {"glAccum", [&] { member<Slot::glAccum>(GL_LOAD, 0.5f); }, "(GL_LOAD, 0.5)"},
  });
}

TEST_F(DriverLines, TexturingAndPixelRectangles) {
  // glTexParameterfv shows only the first element, without brackets, even for a border colour of
  // four. The expected text is therefore 0.25 alone.
  const GLfloat border[] = {0.25f, 0.5f, 0.75f, 1};
  // GL_TEXTURE_SWIZZLE_RGBA is the case where the vector form shows all four elements, as names
  // with spaces between them. The scalar glTexParameteri with the same pname shows its value as a
  // number: GL_RED is 0x1903, which is 6403.
  const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, GL_ONE};
  // Serves two pnames with different lengths. GL_TEXTURE_ENV_COLOR reads all four elements,
  // GL_COORD_REPLACE only the first, so the second line shows [ 1 ].
  const GLfloat envColor[] = {1, 0.5f, 0, 1};
  const GLint modulate[] = {GL_MODULATE};
  const GLint sphere[] = {GL_SPHERE_MAP};
  const GLfloat objectPlane[] = {1, 0, 0, 0};
  // The element count of a pixel map comes from the call's size argument and not from the pname,
  // so the same array shows [ 0, 1 ] for size 2 and [  ] for size 0.
  const GLfloat map[] = {0, 1};
  // Three entries are shown in full for GL_PIXEL_MAP_R_TO_R but not at all for
  // GL_PIXEL_MAP_I_TO_R, so the line must look at the map as well as at the size.
  const GLuint uintMap[] = {7, 8, 9};
  // 65535 checks that the elements are printed as unsigned; read as a signed 16-bit value it would
  // show -1.
  const GLushort ushortMap[] = {65535, 1};
  GLint params[4];
  // Image and stipple pointers are optional pointers: the line shows neither their contents nor,
  // in this test, their address. The array needs no values for that reason.
  GLubyte pixels[16];
  // A texture parameter is named where its pname takes an enum, also when it comes as a float:
  // 33071.0 is 0x812F, GL_CLAMP_TO_EDGE. Levels and LODs stay numbers. The internal format 4 is a
  // component count and prints as 4, while GL_RGBA8 prints as a name. Zero has several names in
  // GL, and the member decides which one appears: glReadBuffer writes GL_POINTS, glDrawBuffer
  // writes GL_ZERO.
  expectLines({
      {"glTexParameteri", [&] { member<Slot::glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)"},
      {"glTexParameterf", [&] { member<Slot::glTexParameterf>(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, 33071.0f); },
       "(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE)"},
      {"glTexParameterf", [&] { member<Slot::glTexParameterf>(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, 0.5f); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, 0.5)"},
      {"glTexParameteri", [&] { member<Slot::glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 4); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 4)"},
      {"glTexParameterfv", [&] { member<Slot::glTexParameterfv>(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border); },
       "(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, 0.25)"},
      {"glTexParameteriv", [&] { member<Slot::glTexParameteriv>(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle); },
       "(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, GL_RED GL_RED GL_RED GL_ONE)"},
      {"glTexParameteri", [&] { member<Slot::glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, GL_RED); },
       "(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, 6403)"},
      {"glTexImage2D",
       [&] { member<Slot::glTexImage2D>(GL_TEXTURE_2D, 0, 4, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels); },
       "(GL_TEXTURE_2D, 0, 4, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, )"},
      {"glTexImage2D",
       [&] { member<Slot::glTexImage2D>(GL_TEXTURE_2D, 1, GL_RGBA8, 32, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); },
       "(GL_TEXTURE_2D, 1, GL_RGBA8, 32, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, )"},
      {"glTexImage1D",
       [&] { member<Slot::glTexImage1D>(GL_TEXTURE_2D, 0, 0, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels); },
       "(GL_TEXTURE_2D, 0, GL_ZERO, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, )"},
      {"glTexEnvfv", [&] { member<Slot::glTexEnvfv>(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColor); },
       "(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, [ 1, 0.5, 0, 1 ])"},
      {"glTexEnviv", [&] { member<Slot::glTexEnviv>(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modulate); },
       "(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, [ 8448 ])"},
      {"glTexEnvi", [&] { member<Slot::glTexEnvi>(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); },
       "(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, 8448)"},
      {"glTexEnvfv", [&] { member<Slot::glTexEnvfv>(GL_POINT_SPRITE, GL_COORD_REPLACE, envColor); },
       "(GL_POINT_SPRITE, GL_COORD_REPLACE, [ 1 ])"},
      {"glTexEnvfv", [&] { member<Slot::glTexEnvfv>(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, nullptr); },
       "(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, NULL)"},
      {"glTexGeni", [&] { member<Slot::glTexGeni>(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP); },
       "(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP)"},
      {"glTexGenf", [&] { member<Slot::glTexGenf>(GL_S, GL_TEXTURE_GEN_MODE, 9218.0f); },
       "(GL_S, GL_TEXTURE_GEN_MODE, 9218)"},
      {"glTexGeniv", [&] { member<Slot::glTexGeniv>(GL_S, GL_TEXTURE_GEN_MODE, sphere); },
       "(GL_S, GL_TEXTURE_GEN_MODE, [ 9218 ])"},
      {"glTexGenfv", [&] { member<Slot::glTexGenfv>(GL_S, GL_OBJECT_PLANE, objectPlane); },
       "(GL_S, GL_OBJECT_PLANE, [ 1, 0, 0, 0 ])"},
      {"glPixelMapfv", [&] { member<Slot::glPixelMapfv>(GL_PIXEL_MAP_I_TO_R, 2, map); },
       "(GL_PIXEL_MAP_I_TO_R, 2, [ 0, 1 ])"},
      {"glPixelMapfv", [&] { member<Slot::glPixelMapfv>(GL_PIXEL_MAP_I_TO_R, 0, map); }, "(GL_PIXEL_MAP_I_TO_R, 0, [  ])"},
      {"glPixelMapuiv", [&] { member<Slot::glPixelMapuiv>(GL_PIXEL_MAP_R_TO_R, 3, uintMap); },
       "(GL_PIXEL_MAP_R_TO_R, 3, [ 7, 8, 9 ])"},
      // A map of colour indices takes a power of two of entries: GL reads none of three.
      {"glPixelMapuiv", [&] { member<Slot::glPixelMapuiv>(GL_PIXEL_MAP_I_TO_R, 3, uintMap); },
       "(GL_PIXEL_MAP_I_TO_R, 3, [  ])"},
      {"glPixelMapusv", [&] { member<Slot::glPixelMapusv>(GL_PIXEL_MAP_I_TO_R, 2, ushortMap); },
       "(GL_PIXEL_MAP_I_TO_R, 2, [ 65535, 1 ])"},
      {"glReadBuffer", [&] { member<Slot::glReadBuffer>(GL_BACK); }, "(GL_BACK)"},
      {"glReadBuffer", [&] { member<Slot::glReadBuffer>(0); }, "(GL_POINTS)"},
      {"glReadBuffer", [&] { member<Slot::glReadBuffer>(GL_AUX0); }, "(0x00000409)"},
      {"glDrawBuffer", [&] { member<Slot::glDrawBuffer>(0); }, "(GL_ZERO)"},
      {"glDrawBuffer", [&] { member<Slot::glDrawBuffer>(GL_AUX0); }, "(GL_AUX0)"},
      {"glLineStipple", [&] { member<Slot::glLineStipple>(2, 0x00FF); }, "(2, 255)"},
      {"glGetTexParameteriv", [&] { member<Slot::glGetTexParameteriv>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, params); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, )"},
      {"glPolygonStipple", [&] { member<Slot::glPolygonStipple>(pixels); }, "()"},
      {"glGetPolygonStipple", [&] { member<Slot::glGetPolygonStipple>(pixels); }, "()"},
      {"glPixelStorei", [&] { member<Slot::glPixelStorei>(GL_UNPACK_ALIGNMENT, 1); }, "(GL_UNPACK_ALIGNMENT, 1)"},
      {"glPixelZoom", [&] { member<Slot::glPixelZoom>(1.5f, -1.0f); }, "(1.5, -1)"},
      {"glCopyPixels", [&] { member<Slot::glCopyPixels>(0, 0, 16, 16, GL_COLOR); }, "(0, 0, 16, 16, GL_COLOR)"},
      {"glReadPixels", [&] { member<Slot::glReadPixels>(1, 2, 3, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixels); },
       "(1, 2, 3, 4, GL_RGBA, GL_UNSIGNED_BYTE, )"},
  });
}

// These members take plain numbers, so the entries concentrate on the limits of each type and on
// how floating-point values are rounded for the log.
TEST_F(DriverLines, EdgeFlagsIndicesNormalsAndTextureCoordinates) {
  // The vector form prints the raw byte, 1 or 2, while the scalar glEdgeFlag turns any value other
  // than zero into GL_TRUE. The array of 2 below is there to tell the two styles apart.
  const GLboolean one[] = {1};
  const GLboolean two[] = {2};
  const GLfloat normal[] = {0, 0, 1};
  // Floating-point values carry at most six significant digits and change to an exponent from a
  // million on: 100000 stays as it is, 1000000 becomes 1e+06 and 1234567 becomes 1.23457e+06. A
  // small value does the same, 0.0000001 giving 1e-07. GLbyte arguments must print as numbers,
  // since a char type written to a stream unconverted would come out as a character.
  expectLines({
      {"glEdgeFlag", [&] { member<Slot::glEdgeFlag>(0); }, "(GL_FALSE)"},
      {"glEdgeFlag", [&] { member<Slot::glEdgeFlag>(1); }, "(GL_TRUE)"},
      {"glEdgeFlag", [&] { member<Slot::glEdgeFlag>(255); }, "(GL_TRUE)"},
      {"glEdgeFlagv", [&] { member<Slot::glEdgeFlagv>(one); }, "([ 1 ])"},
      {"glEdgeFlagv", [&] { member<Slot::glEdgeFlagv>(two); }, "([ 2 ])"},
      {"glIndexi", [&] { member<Slot::glIndexi>(7); }, "(7)"},
      {"glIndexd", [&] { member<Slot::glIndexd>(1234567.0); }, "(1.23457e+06)"},
      {"glIndexd", [&] { member<Slot::glIndexd>(100000.0); }, "(100000)"},
      {"glIndexd", [&] { member<Slot::glIndexd>(1000000.0); }, "(1e+06)"},
      {"glNormal3b", [&] { member<Slot::glNormal3b>(-128, 0, 127); }, "(-128, 0, 127)"},
      {"glNormal3fv", [&] { member<Slot::glNormal3fv>(normal); }, "([ 0, 0, 1 ])"},
      {"glTexCoord2d", [&] { member<Slot::glTexCoord2d>(0.5, 0.0000001); }, "(0.5, 1e-07)"},
      {"glTexCoord1f", [&] { member<Slot::glTexCoord1f>(0.1f); }, "(0.1)"},
      {"glTexCoord4s", [&] { member<Slot::glTexCoord4s>(-32768, 0, 1, 32767); }, "(-32768, 0, 1, 32767)"},
      {"glTexCoord1i", [&] { member<Slot::glTexCoord1i>(std::numeric_limits<GLint>::min()); }, "(-2147483648)"},
      {"glTexCoord4sv", [&] { member<Slot::glTexCoord4sv>(nullptr); }, "(NULL)"},
      {"glIndexsv", [&] { member<Slot::glIndexsv>(nullptr); }, "(NULL)"},
  });
}

TEST_F(DriverLines, VerticesRasterPositionsRectanglesAndEvaluatorCoordinates) {
  const GLfloat vertex[] = {0.7f, 0, -1};
  // One element only: glEvalCoord1dv takes a single coordinate, so the line must not read a
  // second.
  const GLdouble u[] = {0.25};
  // glRectiv takes two separate arrays of two values. Each gets brackets of its own in the line,
  // and glRectfv below shows that one of them can be NULL while the other is still printed.
  const GLint corner1[] = {0, 0};
  const GLint corner2[] = {640, 480};
  const GLfloat corner[] = {1, 0.5f};
  expectLines({
      {"glVertex2f", [&] { member<Slot::glVertex2f>(0.5f, -0.5f); }, "(0.5, -0.5)"},
      {"glVertex4d", [&] { member<Slot::glVertex4d>(1.0, 2.0, 1000000.0, 1234567.0); }, "(1, 2, 1e+06, 1.23457e+06)"},
      {"glRasterPos3s", [&] { member<Slot::glRasterPos3s>(-32768, 0, 32767); }, "(-32768, 0, 32767)"},
      {"glRasterPos2i", [&] { member<Slot::glRasterPos2i>(-3, 7); }, "(-3, 7)"},
      {"glVertex3fv", [&] { member<Slot::glVertex3fv>(vertex); }, "([ 0.7, 0, -1 ])"},
      {"glEvalCoord1dv", [&] { member<Slot::glEvalCoord1dv>(u); }, "([ 0.25 ])"},
      {"glEvalCoord2f", [&] { member<Slot::glEvalCoord2f>(0.25f, 1.0f); }, "(0.25, 1)"},
      {"glEvalPoint2", [&] { member<Slot::glEvalPoint2>(3, 4); }, "(3, 4)"},
      {"glRecti", [&] { member<Slot::glRecti>(0, 0, 640, 480); }, "(0, 0, 640, 480)"},
      {"glRectiv", [&] { member<Slot::glRectiv>(corner1, corner2); }, "([ 0, 0 ], [ 640, 480 ])"},
      {"glRectfv", [&] { member<Slot::glRectfv>(nullptr, corner); }, "(NULL, [ 1, 0.5 ])"},
      {"glVertex2sv", [&] { member<Slot::glVertex2sv>(nullptr); }, "(NULL)"},
  });
}

TEST_F(DriverLines, Colours) {
  // GLbyte is a char type, so these values check that the elements of an array are written as
  // signed numbers and not as characters.
  const GLbyte bytes[] = {-1, 0, 1};
  // All-ones bytes with a zero at the end: the line must print 255 and not -1, and must not take
  // the 0 for the end of a string.
  const GLubyte white[] = {255, 255, 255, 0};
  const GLfloat colour[] = {1, 0.25f, 0, 1};
  // Two elements more than glColor3dv takes. The line must stop at three, [ 1, 2, 3 ], as the
  // number of elements follows from the function and not from the array.
  const GLdouble five[] = {1, 2, 3, 4, 5};
  expectLines({
      {"glColor3ub", [&] { member<Slot::glColor3ub>(255, 128, 0); }, "(255, 128, 0)"},
      {"glColor4b", [&] { member<Slot::glColor4b>(-128, 0, 64, 127); }, "(-128, 0, 64, 127)"},
      {"glColor3s", [&] { member<Slot::glColor3s>(-32768, 0, 32767); }, "(-32768, 0, 32767)"},
      {"glColor4us", [&] { member<Slot::glColor4us>(0, 65535, 1, 2); }, "(0, 65535, 1, 2)"},
      {"glColor3ui", [&] { member<Slot::glColor3ui>(0u, 4294967295u, 7u); }, "(0, 4294967295, 7)"},
      {"glColor3f", [&] { member<Slot::glColor3f>(0.7f, 0.8f, 0.3f); }, "(0.7, 0.8, 0.3)"},
      {"glColor4d", [&] { member<Slot::glColor4d>(1.0, 0.5, 0.0, 1000000.0); }, "(1, 0.5, 0, 1e+06)"},
      {"glColor3bv", [&] { member<Slot::glColor3bv>(bytes); }, "([ -1, 0, 1 ])"},
      {"glColor4ubv", [&] { member<Slot::glColor4ubv>(white); }, "([ 255, 255, 255, 0 ])"},
      {"glColor4fv", [&] { member<Slot::glColor4fv>(colour); }, "([ 1, 0.25, 0, 1 ])"},
      {"glColor3dv", [&] { member<Slot::glColor3dv>(five); }, "([ 1, 2, 3 ])"},
      {"glColor4iv", [&] { member<Slot::glColor4iv>(nullptr); }, "(NULL)"},
  });
}

TEST_F(DriverLines, EvaluatorMapsAndMeshes) {
  // Neither array has values. The lines for glMap1f and the glGetMap queries leave the pointer
  // argument empty, so the control points and the query results are not read.
  GLint order[2];
  GLfloat domain[2];
  // 0x1B03 is one above GL_FILL, 0x1B02, and so no polygon mode. It shows how an unlisted mode is
  // printed: as eight hex digits, 0x00001b03.
  expectLines({
      {"glEvalMesh1", [&] { member<Slot::glEvalMesh1>(GL_LINE, 0, 10); }, "(GL_LINE, 0, 10)"},
      {"glEvalMesh2", [&] { member<Slot::glEvalMesh2>(GL_FILL, 0, 20, 0, 20); }, "(GL_FILL, 0, 20, 0, 20)"},
      {"glEvalMesh1", [&] { member<Slot::glEvalMesh1>(0x1B03, 0, 10); }, "(0x00001b03, 0, 10)"},
      {"glMapGrid1f", [&] { member<Slot::glMapGrid1f>(10, 0.0f, 1.0f); }, "(10, 0, 1)"},
      {"glMapGrid2d", [&] { member<Slot::glMapGrid2d>(20, 0.0, 1.0, 10, -1.0, 0.5); }, "(20, 0, 1, 10, -1, 0.5)"},
      {"glMap1f", [&] { member<Slot::glMap1f>(GL_MAP1_VERTEX_3, 0.0f, 1.0f, 3, 4, domain); },
       "(GL_MAP1_VERTEX_3, 0, 1, 3, 4, )"},
      {"glGetMapfv", [&] { member<Slot::glGetMapfv>(GL_MAP1_COLOR_4, GL_DOMAIN, domain); }, "(GL_MAP1_COLOR_4, GL_DOMAIN, )"},
      {"glGetMapiv", [&] { member<Slot::glGetMapiv>(GL_MAP2_COLOR_4, GL_ORDER, order); }, "(GL_MAP2_COLOR_4, GL_ORDER, )"},
  });
}

// With pointer printing on an optional pointer shows its address at full
// width, null included, and never what it points to.
TEST_F(DriverLines, PointersShowTheirAddressAtFullWidthWhenPointerPrintingIsOn) {
  // The switch is shared state and must be set before the calls, because it decides what each line
  // contains. The same calls with it off leave the argument empty, as in the tests above.
  Logging::pointers = true;
  // Values other than zero, so that a line that printed the contents in place of the address would
  // be easy to recognise.
  GLfloat params[4] = {1, 2, 3, 4};
  // Twelve floats match the call that uses them: order 4 with a stride of 3 gives 4 * 3 = 12.
  const GLfloat points[12] = {};
  GLint order[2];
  // The expected texts contain the addresses of the local arrays, taken while the list is built.
  // The arrays must therefore live in this scope until the calls have run.
  expectLines({
      {"glGetLightfv", [&] { member<Slot::glGetLightfv>(GL_LIGHT0, GL_DIFFUSE, params); },
       "(GL_LIGHT0, GL_DIFFUSE, " + address(params) + ")"},
      {"glGetLightfv", [&] { member<Slot::glGetLightfv>(GL_LIGHT0, GL_DIFFUSE, nullptr); },
       "(GL_LIGHT0, GL_DIFFUSE, " + kNull + ")"},
      {"glBitmap", [&] { member<Slot::glBitmap>(8, 13, 0.0f, 0.0f, 10.0f, 0.0f, nullptr); },
       "(8, 13, 0, 0, 10, 0, " + kNull + ")"},
      {"glMap1f", [&] { member<Slot::glMap1f>(GL_MAP1_VERTEX_3, 0.0f, 1.0f, 3, 4, points); },
       "(GL_MAP1_VERTEX_3, 0, 1, 3, 4, " + address(points) + ")"},
      {"glMap2d", [&] { member<Slot::glMap2d>(GL_MAP2_VERTEX_3, 0.0, 1.0, 3, 4, 0.0, 1.0, 12, 4, nullptr); },
       "(GL_MAP2_VERTEX_3, 0, 1, 3, 4, 0, 1, 12, 4, " + kNull + ")"},
      {"glGetMapiv", [&] { member<Slot::glGetMapiv>(GL_MAP2_COLOR_4, GL_ORDER, order); },
       "(GL_MAP2_COLOR_4, GL_ORDER, " + address(order) + ")"},
      {"glPolygonStipple", [&] { member<Slot::glPolygonStipple>(nullptr); }, "(" + kNull + ")"},
  });
}

// The entry points raise a counter after their own line and lower it before
// it; glBegin, glNewList and glPushMatrix undo the raise for their driver
// line, so that it stands at the depth of their application line.
TEST_F(DriverLines, GuardedMembersStandAtTheDepthOfTheirApplicationLines) {
  // Imitates an entry point that opens a level: by the time the logging member runs, the counter
  // has already been raised.
  auto opened = [](unsigned& counter, const std::function<void()>& call) {
    ++counter;
    call();
  };
  // Imitates an entry point that closes a level. The counter is lowered first, so the closing line
  // needs no guard to stand at the outer depth.
  auto closed = [](unsigned& counter, const std::function<void()>& call) {
    --counter;
    call();
  };
  // The counter is 1 when glBegin's member runs. Its guard takes it back to 0 for the line, so the
  // line has no indent, while glVertex2f after it sees the 1 and is indented by 2.
  opened(context.beginEndDepth, [&] { member<Slot::glBegin>(GL_QUADS); });
  member<Slot::glVertex2f>(0.5f, -0.5f);
  closed(context.beginEndDepth, [&] { member<Slot::glEnd>(); });
  opened(context.newListDepth, [&] { member<Slot::glNewList>(5, GL_COMPILE); });
  // A list is open here, so newListDepth is 1. The guard of glPushMatrix undoes only its own
  // raise, and the line keeps the 2 spaces that come from the list.
  opened(context.pushMatrixDepth, [&] { member<Slot::glPushMatrix>(); });
  // Both counters are 1, and the depths of the different kinds add up: 2 spaces for the list and 2
  // for the matrix give the expected 4.
  member<Slot::glTranslatef>(1.0f, 0.5f, -2.0f);
  closed(context.pushMatrixDepth, [&] { member<Slot::glPopMatrix>(); });
  closed(context.newListDepth, [&] { member<Slot::glEndList>(); });
  opened(context.pushAttribDepth, [&] { member<Slot::glPushAttrib>(GL_COLOR_BUFFER_BIT); });
  closed(context.pushAttribDepth, [&] { member<Slot::glPopAttrib>(); });

  // The last argument of driverMessage is the indent, which grows by 2 for each open level;
  // without it the line starts at depth 0.
  const std::vector<std::string> expected = {
      driverMessage("glBegin", "(GL_QUADS)"),
      driverMessage("glVertex2f", "(0.5, -0.5)", 2),
      driverMessage("glEnd", "()"),
      driverMessage("glNewList", "(5, GL_COMPILE)"),
      driverMessage("glPushMatrix", "()", 2),
      driverMessage("glTranslatef", "(1, 0.5, -2)", 4),
      driverMessage("glPopMatrix", "()", 2),
      driverMessage("glEndList", "()"),
      // glPushAttrib has no guard: its driver line stands one level deeper.
      driverMessage("glPushAttrib", "(GL_COLOR_BUFFER_BIT)", 2),
      driverMessage("glPopAttrib", "()"),
  };
  // Compares the whole sequence at once, so a missing, extra or reordered line fails as well as a
  // wrong indent.
  EXPECT_EQ(capture.messages(), expected);
  // Every raise above has its matching lowering, so a counter that is not 0 here means a guard
  // changed it and did not put it back.
  EXPECT_EQ(context.beginEndDepth, 0u);
  EXPECT_EQ(context.newListDepth, 0u);
  EXPECT_EQ(context.pushMatrixDepth, 0u);
  EXPECT_EQ(context.pushAttribDepth, 0u);
}

// Driver slots hold plain function pointers, which cannot capture anything, so the functions below
// report through this variable at namespace scope.
unsigned depthSeenByDriver;
// Reads the counter from the thread's current context while the call is being forwarded. The value
// is the one the guard has set, but only if the context under test is the current one.
void recordBeginDepth(GLenum) { depthSeenByDriver = Thread::CurrentContext()->beginEndDepth; }
void recordListDepth(GLuint, GLenum) { depthSeenByDriver = Thread::CurrentContext()->newListDepth; }
void recordMatrixDepth() { depthSeenByDriver = Thread::CurrentContext()->pushMatrixDepth; }
void throwFromBegin(GLenum) { throw std::runtime_error("driver failed"); }

TEST_F(DriverLines, AGuardLowersItsCounterForTheForwardAndRestoresItOnEveryWayOut) {
  context.dispatcher.driver.set<Slot::glBegin>(&recordBeginDepth);
  context.dispatcher.driver.set<Slot::glNewList>(&recordListDepth);
  context.dispatcher.driver.set<Slot::glPushMatrix>(&recordMatrixDepth);
  // The counter is a reference into the context, so an assignment to g.counter in the loop changes
  // the very depth that the member's guard works on.
  const struct {
    unsigned& counter;
    std::function<void()> call;
  } guarded[] = {
      {context.beginEndDepth, [&] { member<Slot::glBegin>(GL_TRIANGLES); }},
      {context.newListDepth, [&] { member<Slot::glNewList>(1, GL_COMPILE); }},
      {context.pushMatrixDepth, [&] { member<Slot::glPushMatrix>(); }},
  };
  for (const auto& g : guarded) {
    // With 3 on entry the guard lowers the counter to 2 for the forward and returns it to 3
    // afterwards.
    g.counter = 3;
    // Cleared for each row, because the previous row may have left a value behind and would hide a
    // driver function that was not called.
    depthSeenByDriver = 0;
    g.call();
    EXPECT_EQ(depthSeenByDriver, 2u);
    EXPECT_EQ(g.counter, 3u);
    // Unbalanced calls wrap the counter for the call and restore it after.
    g.counter = 0;
    g.call();
    // Unsigned arithmetic wraps by definition, so 0 - 1 is 0xFFFFFFFF for a 32-bit counter and
    // adding 1 gives 0 again. The guard needs no special case for a counter that is already 0.
    EXPECT_EQ(depthSeenByDriver, 0xFFFFFFFFu);
    EXPECT_EQ(g.counter, 0u);
  }

  // A forward that throws leaves no line and the counter as it was.
  context.dispatcher.driver.set<Slot::glBegin>(&throwFromBegin);
  // The state an entry point leaves when it has raised the counter for one open glBegin.
  context.beginEndDepth = 1;
  // The loop above made six logged calls; their lines must go before the count below can mean
  // anything.
  capture.clear();
  // The exception has to pass through the member to the caller. The counter is still restored, so
  // the guard has to undo its change during unwinding and not in a statement after the forward.
  EXPECT_THROW(member<Slot::glBegin>(GL_QUADS), std::runtime_error);
  EXPECT_EQ(context.beginEndDepth, 1u);
  // The line is written after the forward, so a forward that throws skips it.
  EXPECT_EQ(capture.count(), 0u);
}

std::size_t linesWhenDriverCalled;
// Lets a plain function reach the fixture's capture. It points into the running test and is set at
// its start, so clearCountingLines may only be installed after that.
TestSupport::LogCapture* activeCapture;
// Notes how many lines exist at the moment the driver is called, which is what shows the order of
// forward and line.
void clearCountingLines(GLbitfield) { linesWhenDriverCalled = activeCapture->count(); }

TEST_F(DriverLines, TheForwardComesFirstAndAlwaysHappens) {
  activeCapture = &capture;
  fake.es2.glClear = &clearCountingLines;
  // A start value that the check does not accept. If the driver function were not called, the 99
  // would stay and the comparison with 0 would fail.
  linesWhenDriverCalled = 99;
  member<Slot::glClear>(GL_COLOR_BUFFER_BIT);
  // No line yet when the driver ran, and one line when the member has returned: together the two
  // checks fix the order.
  EXPECT_EQ(linesWhenDriverCalled, 0u);
  EXPECT_EQ(capture.count(), 1u);

  // With driver logging off every call still reaches the driver, results
  // come back unchanged, and nothing is written; a call made after it is
  // switched on again is logged.
  fake.es2.glClear = TestSupport::makeRecordingES2().glClear;
  fake.es2.glGetError = &invalidEnum;
  fake.es2.glGetString = &vendor;
  Logging::enableDriver = false;
  // Drops the line of the first glClear, so that the later count of 0 speaks only for calls made
  // with driver logging off.
  capture.clear();
  TestSupport::callLog().clear();
  member<Slot::glClear>(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(member<Slot::glGetError>(), static_cast<GLenum>(GL_INVALID_ENUM));
  // Compares addresses, since the type is a pointer to unsigned char: the caller must get the
  // driver's own pointer and not a copy made for the log.
  EXPECT_EQ(member<Slot::glGetString>(GL_VENDOR), reinterpret_cast<const GLubyte*>(vendorText));
  EXPECT_EQ(capture.count(), 0u);
  // Three calls were made, but only glClear is recorded. The other two go to test functions that
  // do not write to the call log, and their results above show that they were reached.
  EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glClear"}));
  Logging::enableDriver = true;
  // Checks that the switch is read at each call: nothing is set up again between turning it on and
  // this call, and yet the line appears.
  member<Slot::glFlush>();
  EXPECT_EQ(capture.messages(), std::vector<std::string>{driverMessage("glFlush", "()")});
  EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glClear", "glFlush"}));
}

// A call that no layer behind the logging layer takes ends at its typed
// no-op: its line is written all the same, with the no-op's zero result.
TEST_F(DriverLines, ACallNoLayerBehindTakesIsStillLogged) {
  EXPECT_EQ(member<Slot::glGenLists>(3), 0u);
  EXPECT_EQ(member<Slot::glIsList>(3), GL_FALSE);
  // beginEndDepth is 0 here, so the guard of glBegin wraps it and the line gets a very deep
  // indent. Only the number of lines covers this call; its text is not compared.
  member<Slot::glBegin>(GL_POINTS);
  EXPECT_EQ(capture.count(), 3u);
  EXPECT_EQ(capture.messages()[0], driverMessage("glGenLists", "(3) returned 0"));
  EXPECT_EQ(capture.messages()[1], driverMessage("glIsList", "(3) returned GL_FALSE"));
}

// The logging table's enabled flag decides whether the chain reaches the
// members at all; driver logging whether they write.
TEST_F(DriverLines, TheChainPassesADisabledLoggingLayer) {
  // The reference is taken once and used again after the logging table has been disabled. The
  // second call must notice the change, so the enabled flag has to take effect without fetching
  // the front again.
  DispatchTableGL& front = *context.dispatcher.front();
  front.call<Slot::glClear>()(GL_DEPTH_BUFFER_BIT);
  EXPECT_EQ(capture.messages(), std::vector<std::string>{driverMessage("glClear", "(GL_DEPTH_BUFFER_BIT)")});
  // Takes the whole layer out of the chain, while Logging::enableDriver stays as it was. No line
  // can be written now, even with driver logging on.
  Dispatcher::disable(context.dispatcher.logging);
  capture.clear();
  TestSupport::callLog().clear();
  front.call<Slot::glClear>()(GL_DEPTH_BUFFER_BIT);
  EXPECT_EQ(capture.count(), 0u);
  // The call still reaches the fake driver, so disabling the table skips the layer and does not
  // cut the chain.
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{"glClear"});
}

using TestSupport::GuardedPages;

// Set by the test before the call, as unreadableAnswer is a plain function and has no other way to
// get the address.
const void* unreadableString;
const GLubyte* unreadableAnswer(GLenum) { return static_cast<const GLubyte*>(unreadableString); }

TEST_F(DriverLines, NothingIsWrittenOrReadWhenDriverLoggingIsOff) {
  // The pointers taken from these pages are not null but fault when read, so a null check in a
  // member is not enough to pass. Only members that do not look at the data at all get through.
  GuardedPages pages;
  GLfloat* floats = pages.unreadable<GLfloat>();
  GLint* ints = pages.unreadable<GLint>();
  GLuint* uints = pages.unreadable<GLuint>();
  GLchar* chars = pages.unreadable<GLchar>();
  unreadableString = chars;
  fake.es2.glGetString = &unreadableAnswer;
  Logging::enableDriver = false;
  // Pointer printing stays on to show that it has no effect of its own: with driver logging off no
  // address is formatted or written either.
  Logging::pointers = true;
  member<Slot::glLightfv>(GL_LIGHT0, GL_POSITION, floats);
  member<Slot::glColor4fv>(floats);
  member<Slot::glLoadMatrixf>(floats);
  member<Slot::glCallLists>(3, GL_UNSIGNED_INT, uints);
  member<Slot::glSelectBuffer>(4, uints);
  member<Slot::glPixelMapfv>(GL_PIXEL_MAP_I_TO_R, 4, floats);
  member<Slot::glTexParameterfv>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, floats);
  member<Slot::glGetIntegerv>(GL_VIEWPORT, ints);
  member<Slot::glGetClipPlane>(GL_CLIP_PLANE0, pages.unreadable<GLdouble>());
  // Here the unreadable pointer is the result and not an argument. Measuring or copying the
  // returned string before looking at the switch would fault.
  member<Slot::glGetString>(GL_VENDOR);
  member<Slot::glGetShaderInfoLog>(1, 16, ints, chars);
  member<Slot::glGetAttachedShaders>(1, 4, ints, uints);
  member<Slot::glGetVertexAttribfv>(0, GL_CURRENT_VERTEX_ATTRIB, floats);
  EXPECT_EQ(capture.count(), 0u);
  // Just the ES 2.0 functions that the fake records appear here. The others end at no-ops, and
  // glGetString goes to unreadableAnswer, which records nothing. The order is that of the calls
  // above.
  EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glTexParameterfv", "glGetIntegerv", "glGetShaderInfoLog",
                                                               "glGetAttachedShaders", "glGetVertexAttribfv"}));
}

// A line reads no more than the call itself gives: negative counts read
// nothing, unknown pnames nothing, a vertex-attribute query as many values
// as its pname has, an unwritten count at most maxCount names and a
// character buffer at most bufSize characters. Each array below ends where
// an unreadable page begins, so reading one element more would fault.
TEST_F(DriverLines, ALineReadsOnlyWithinTheBoundsTheCallGives) {
  // The arrays for floats, ints, names and doubles get pages of their own. Each has to end at the
  // same kind of border, and on a shared page they would overlap.
  GuardedPages pages, floatPage, intPage, namePage, doublePage;
  fake.es2.glGetVertexAttribfv = &writeVertexAttribFloats;
  fake.es2.glGetVertexAttribiv = &writeVertexAttribInts;
  // Room for exactly two names. Reading a third, as a reported count of 100 would suggest, runs
  // into the unreadable page.
  GLuint* twoNames = namePage.last<GLuint>(2);
  twoNames[0] = 1, twoNames[1] = 2;
  // These hold believable values before the calls. A line that shows them after a driver wrote
  // nothing would be printing the application's old data as an answer.
  GLsizei length = 2, size = 1, count = 100, negativeCount = -5;
  GLenum type = GL_FLOAT_VEC4;

  // An unknown pname or list type has an element count of zero, so its line shows [  ] without
  // touching the pointer. A known pname with a null pointer must be caught before the first
  // element is read, and shows NULL.
  expectLines({
      {"glSelectBuffer", [&] { member<Slot::glSelectBuffer>(-1, pages.unreadable<GLuint>()); }, "(-1, [  ])"},
      {"glPixelMapfv", [&] { member<Slot::glPixelMapfv>(GL_PIXEL_MAP_I_TO_R, -2, pages.unreadable<GLfloat>()); },
       "(GL_PIXEL_MAP_I_TO_R, -2, [  ])"},
      {"glPixelMapuiv", [&] { member<Slot::glPixelMapuiv>(GL_PIXEL_MAP_I_TO_R, -2, pages.unreadable<GLuint>()); },
       "(GL_PIXEL_MAP_I_TO_R, -2, [  ])"},
      {"glPixelMapusv", [&] { member<Slot::glPixelMapusv>(GL_PIXEL_MAP_I_TO_R, -2, pages.unreadable<GLushort>()); },
       "(GL_PIXEL_MAP_I_TO_R, -2, [  ])"},
      {"glCallLists", [&] { member<Slot::glCallLists>(3, 0x1234, pages.unreadable<GLubyte>()); },
       "(3, unknown_gl_enum, [  ])"},
      {"glGetIntegerv", [&] { member<Slot::glGetIntegerv>(0x12345, pages.unreadable<GLint>()); },
       "(unknown_gl_enum, [  ])"},
      {"glFogfv", [&] { member<Slot::glFogfv>(0x12345, pages.unreadable<GLfloat>()); }, "(unknown_gl_enum, [  ])"},
      {"glTexParameterfv", [&] { member<Slot::glTexParameterfv>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nullptr); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, NULL)"},
      {"glTexParameteriv", [&] { member<Slot::glTexParameteriv>(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, nullptr); },
       "(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, NULL)"},
      {"glTexParameteriv",
       [&] {
         *intPage.last<GLint>(1) = GL_NEAREST;
         // Asking the same page again for its last GLint gives the same address, so this reads the
         // GL_NEAREST stored just above. For this pname the vector form reads one element and
         // names it.
         member<Slot::glTexParameteriv>(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, intPage.last<GLint>(1));
       },
       "(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST)"},
      {"glGetVertexAttribfv",
       [&] { member<Slot::glGetVertexAttribfv>(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, floatPage.last<GLfloat>(1)); },
       "(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, [ 1 ])"},
      {"glGetVertexAttribfv",
       [&] { member<Slot::glGetVertexAttribfv>(0, GL_CURRENT_VERTEX_ATTRIB, floatPage.last<GLfloat>(4)); },
       "(0, GL_CURRENT_VERTEX_ATTRIB, [ 1, 0.5, 0, 1 ])"},
      {"glGetVertexAttribiv",
       [&] { member<Slot::glGetVertexAttribiv>(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, intPage.last<GLint>(1)); },
       "(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, [ 1 ])"},
      // Not an ES 2.0 function: the call ends at the no-op and the value stays.
      {"glGetVertexAttribdv",
       [&] {
         *doublePage.last<GLdouble>(1) = 0.5;
         // As above, the second request returns the address that was just filled. The 0.5 in the
         // line shows that exactly one element is read for this pname.
         member<Slot::glGetVertexAttribdv>(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, doublePage.last<GLdouble>(1));
       },
       "(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, [ 0.5 ])"},
  });

  // The names the driver says it wrote, within the room the call gives:
  // the application's count is the driver's, also where it gave none.
  fake.es2.glGetAttachedShaders = &twoShadersOfMany;
  // The reported count is set inside the call and not while the list is built. All entries share
  // attachedCount, so setting it earlier would leave every call with the last value.
  const auto attached = [&](GLsizei said, GLsizei maxCount, GLsizei* given) {
    attachedCount = said;
    member<Slot::glGetAttachedShaders>(5, maxCount, given, twoNames);
  };
  // The number of names shown is the reported count limited to maxCount: 100 with room for 2 gives
  // two names, and 100 with a maxCount of -1 gives none, though the count itself is still shown. A
  // count of -5 empties both lists.
  expectLines({
      {"glGetAttachedShaders", [&] { attached(100, 2, &count); }, "(5, 2, [ 100 ], [ 1, 2 ])"},
      {"glGetAttachedShaders", [&] { attached(100, 2, nullptr); }, "(5, 2, [ 100 ], [ 1, 2 ])"},
      // A negative count is none the driver wrote.
      {"glGetAttachedShaders", [&] { attached(-5, 2, &negativeCount); }, "(5, 2, [  ], [  ])"},
      {"glGetAttachedShaders", [&] { attached(100, -1, &count); }, "(5, -1, [ 100 ], [  ])"},
  });
  EXPECT_EQ(count, 100);
  EXPECT_EQ(negativeCount, -5);

  // Character buffers the driver did not write, without a NUL, and a room
  // larger than the buffer: nothing of them is read.
  char* four = pages.last<char>(4);
  // Four characters without a NUL, right before the unreadable page. Any attempt to find the end
  // of this string by reading on would fault.
  std::memcpy(four, "abcd", 4);
  // An old value in the application's variable. The driver writes no length in the calls below, so
  // the line must show [  ] and must not use this 2 as the length of the log.
  length = 2;
  // A buffer size is room and not content: 1 << 20 is given for a buffer of four bytes, and a line
  // that trusted it would read far past the end. A null length shows as [  ], the same as one the
  // driver left alone, while null size, type and text pointers show NULL.
  expectLines({
      {"glGetShaderInfoLog", [&] { member<Slot::glGetShaderInfoLog>(5, 1 << 20, nullptr, four); },
       "(5, 1048576, [  ], \"\")"},
      {"glGetShaderInfoLog", [&] { member<Slot::glGetShaderInfoLog>(5, 4, &length, nullptr); }, "(5, 4, [  ], NULL)"},
      {"glGetProgramInfoLog", [&] { member<Slot::glGetProgramInfoLog>(5, 0, &length, four); }, "(5, 0, [  ], \"\")"},
      {"glGetShaderSource", [&] { member<Slot::glGetShaderSource>(5, -3, &length, four); }, "(5, -3, [  ], \"\")"},
      {"glGetActiveUniform", [&] { member<Slot::glGetActiveUniform>(5, 0, 100, &length, &size, &type, four); },
       "(5, 0, 100, [  ], [  ], [  ], \"\")"},
      {"glGetActiveAttrib", [&] { member<Slot::glGetActiveAttrib>(5, 0, 4, nullptr, nullptr, nullptr, four); },
       "(5, 0, 4, [  ], NULL, NULL, \"\")"},
  });
  // The driver reported no length in any of these calls, so the application's variable must still
  // hold its own 2. The layer must not store a value there on the driver's behalf.
  EXPECT_EQ(length, 2);
  // What the driver wrote, within the length it says and the buffer's NUL;
  // a length that leaves no room for the NUL reads nothing.
  fake.es2.glGetShaderInfoLog = &logOfTwo;
  // Sets the length the driver will report right before the call, for the same reason as in
  // attached. The room is always 4, which is the true size of the buffer.
  const auto log = [&](GLsizei said, GLsizei* given) {
    logLength = said;
    member<Slot::glGetShaderInfoLog>(5, 4, given, four);
  };
  // The buffer holds "ab" and a NUL, with room for 4. A length of 2 shows both characters and a
  // length of 1 only the first. A length of 3 stops at the NUL after "ab". A length of 4 would
  // need five bytes with its NUL, more than the room, so no text is read at all.
  expectLines({
      {"glGetShaderInfoLog", [&] { log(2, &length); }, "(5, 4, [ 2 ], \"ab\")"},
      {"glGetShaderInfoLog", [&] { log(1, nullptr); }, "(5, 4, [ 1 ], \"a\")"},
      {"glGetShaderInfoLog", [&] { log(3, &length); }, "(5, 4, [ 3 ], \"ab\")"},
      {"glGetShaderInfoLog", [&] { log(4, &length); }, "(5, 4, [ 4 ], \"\")"},
  });
  // The last call reported 4. The application receives that value although the line showed no text
  // for it, so the check on the length affects only the log.
  EXPECT_EQ(length, 4);
}

// A texture parameter given as a float names an enum only when the value
// can be one; any other value shows as the number.
TEST_F(DriverLines, TextureParameterFloatsAreRangeCheckedBeforeTheyNameAnEnum) {
  // Converting a NaN, a negative value such as -1 or one as large as 1e20 to an unsigned enum is
  // undefined in C++, so the range must be checked before the conversion. A value in range loses
  // its fraction: 9729.75 becomes 9729, which is GL_LINEAR.
  expectLines({
      {"glTexParameterf",
       [&] { member<Slot::glTexParameterf>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, std::nanf("")); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nan)"},
      {"glTexParameterf", [&] { member<Slot::glTexParameterf>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, -1.0f); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, -1)"},
      {"glTexParameterf", [&] { member<Slot::glTexParameterf>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 1e20f); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 1e+20)"},
      {"glTexParameterf", [&] { member<Slot::glTexParameterf>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 9729.75f); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)"},
  });
  // The vector form needs the same check on the element it reads, as infinity cannot be converted
  // either. It prints inf without brackets, like other single texture parameters.
  const GLfloat infinite[] = {std::numeric_limits<GLfloat>::infinity()};
  expectLines({{"glTexParameterfv",
                [&] { member<Slot::glTexParameterfv>(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, infinite); },
                "(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, inf)"}});
}

// The set-up fills every slot with its own member and touches nothing else.
TEST(LoggingTable, FillsEverySlotAndLeavesTheHeader) {
  auto table = std::make_unique<DispatchTableGL>();
  // Fills header and slots with one known pattern. A slot that the set-up leaves out keeps the
  // pattern, and a header byte that it writes no longer matches the copy.
  std::memset(static_cast<void*>(table.get()), 0xAB, sizeof *table);
  unsigned char header[sizeof(DispatchTable)];
  // Copied before the set-up runs, so it holds the untouched bytes of the base part for both
  // comparisons in this test.
  std::memcpy(header, static_cast<DispatchTable*>(table.get()), sizeof header);
  InitDispatchTableLog(*table);
  EXPECT_EQ(std::memcmp(header, static_cast<DispatchTable*>(table.get()), sizeof header), 0);
  // A set keeps equal pointers once. If two slots were given the same member, its size would end
  // up below Slot::Count.
  std::set<GenericProc> members;
  GenericProc garbage;
  // Builds the pointer value that an unfilled slot would have, so that it can be told apart from a
  // real member; such a slot is not null and the null check alone would miss it.
  std::memset(static_cast<void*>(&garbage), 0xAB, sizeof garbage);
  for (unsigned s = 0; s < Slot::Count; ++s) {
    EXPECT_NE(table->slots[s], nullptr) << slotName[s];
    EXPECT_NE(table->slots[s], garbage) << slotName[s];
    members.insert(table->slots[s]);
  }
  EXPECT_EQ(members.size(), static_cast<std::size_t>(Slot::Count));

  DispatchTableGlobal global;
  std::memset(static_cast<void*>(&global), 0xAB, sizeof global);
  InitDispatchTableGlobalLog(global);
  // The header copy is still the plain pattern, so it serves for the global table too: its first
  // bytes must be unchanged after its own set-up.
  EXPECT_EQ(std::memcmp(header, &global, sizeof header), 0);
}

TEST(LoggingTable, IsFilledAlsoWhenTheLoggingLayerStartsDisabled) {
  // The flag has to be off while the dispatcher is constructed, as that is when the logging table
  // takes its enabled state.
  Config::enableLog = false;
  auto chain = std::make_unique<DispatcherGL>();
  // Turned on again as soon as the chain exists, so that dispatchers made by later tests start
  // with the logging layer enabled. The chain built above keeps its disabled state.
  Config::enableLog = true;
  EXPECT_FALSE(chain->logging.enabled);
  // A table that starts disabled can be enabled later, and its slots must be ready then. The
  // slot's name in the message tells which one is empty.
  for (unsigned s = 0; s < Slot::Count; ++s) EXPECT_NE(chain->logging.slots[s], nullptr) << slotName[s];
}

// Every slot's member writes one line under its own GL name, in slot order,
// and none of them reads through the null pointers or chokes on the zeros.
TEST_F(DriverLines, EveryMemberWritesOneLineUnderItsOwnName) {
  // Both settings of pointer printing are run, since each takes its own path through the optional
  // pointers when they are null.
  for (bool pointers : {false, true}) {
    Logging::pointers = pointers;
    capture.clear();
    TestSupport::callEverySlotWithZeros(context.dispatcher.logging);
    const std::vector<std::string> messages = capture.messages();
    // Has to be an ASSERT: the loop below uses the slot number as an index into the messages, and
    // a missing line would make it read past the end.
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(Slot::Count));
    for (unsigned s = 0; s < Slot::Count; ++s) {
      const std::string& m = messages[s];
      // The guarded members wrap their counter at 0, which indents deeply.
      const std::size_t name = m.find_first_not_of(' ', std::strlen("driver   | "));
      EXPECT_EQ(m.compare(0, std::strlen("driver   | "), "driver   | "), 0) << m;
      // Compares the name together with the space and bracket after it, hence the + 2. Without
      // them a member that logs under a longer name with the same beginning would pass.
      EXPECT_EQ(m.compare(name, std::strlen(slotName[s]) + 2, std::string(slotName[s]) + " ("), 0) << m;
      EXPECT_EQ(m.back(), '\n') << m;
    }
    // Two full lines and two partial ones, from the start, the end and one slot by name. They
    // check that the text after the name is right too, which the loop does not look at.
    EXPECT_EQ(messages[0], driverMessage("glAccum", "(GL_ZERO, 0)"));
    // The prefix "driver   | " is 11 characters long, so finding the name at 11 means that the
    // line has no indent.
    EXPECT_EQ(messages[Slot::glLogMessageCallbackZORVEL].find("glLogMessageCallbackZORVEL ("), 11u);
    EXPECT_EQ(messages[Slot::Count - 1].find("glAddSwapHintRectWIN (0, 0, 0, 0)"), 11u);
  }
  // The members were called without their entry points, so the guard of glBegin started from 0 and
  // wrapped. Reading 0 here shows that it was put back.
  EXPECT_EQ(context.beginEndDepth, 0u);
}

// On Mesa: the driver lines of real calls through a context's chain.
class DriverLinesOnMesa : public TestSupport::EglTest {};

TEST_F(DriverLinesOnMesa, ShowWhatTheDriverWasAskedAndAnswered) {
  ZorvelContext context;
  // The context must be current before the first call. It is a local object, so it also has to be
  // released before the test returns.
  Thread::SetCurrentContext(&context);
  TestSupport::LogCapture capture;
  // This fixture is not DriverLines, so the test sets the logging switches itself and sets them
  // back after the last call.
  Logging::enableDriver = true;
  Logging::pointers = false;
  DispatchTableGL& front = *context.dispatcher.front();
  front.call<Slot::glClearColor>()(0.4f, 0.3f, 0.3f, 255.0f);
  front.call<Slot::glClear>()(GL_COLOR_BUFFER_BIT);
  GLint viewport[4] = {};
  front.call<Slot::glGetIntegerv>()(GL_VIEWPORT, viewport);
  // The version string depends on the installed driver, so the expected line further down is built
  // from this answer and not from a fixed text.
  const GLubyte* version = front.call<Slot::glGetString>()(GL_VERSION);
  front.call<Slot::glGetError>()();
  // Restored before the first assertion that can end the test early, so a failure below does not
  // leave driver logging on or a pointer to a destroyed context behind.
  Logging::enableDriver = false;
  Logging::pointers = true;
  Thread::SetCurrentContext(nullptr);

  ASSERT_NE(version, nullptr);
  // The clear colour is logged as it was passed, 255 for alpha, although GL limits it when
  // clearing to a fixed-point buffer. The viewport is the answer to a real query: GL starts it at
  // the size of the surface, and no call here changes it.
  const std::vector<std::string> expected = {
      driverMessage("glClearColor", "(0.4, 0.3, 0.3, 255)"),
      driverMessage("glClear", "(GL_COLOR_BUFFER_BIT)"),
      driverMessage("glGetIntegerv", "(GL_VIEWPORT, [ 0, 0, 64, 64 ])"),
      driverMessage("glGetString",
                    std::string("(GL_VERSION) returned \"") + reinterpret_cast<const char*>(version) + "\""),
      driverMessage("glGetError", "() returned GL_ZERO"),
  };
  EXPECT_EQ(capture.messages(), expected);
}

}  // namespace
}  // namespace Zorvel
