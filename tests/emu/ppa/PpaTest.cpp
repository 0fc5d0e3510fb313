// The attribute stack on a fake ES 2.0 driver: what a push saves, what a pop
// re-issues and in which form a driver without the desktop calls gets it,
// the enables it keeps, and the queries it answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AttribStackSupport.h"
#include "DriverLineCapture.h"
#include "generated/emu_lists.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// Drives GL calls through the application's dispatch table and checks two results: the log of
// calls that came out below, and the records the emulator keeps for itself. The usual course is a
// push, some changes, calls() to take the log gathered so far, then the pop, so that the next log
// holds the pop's own calls. Neighbouring layers are faked with present() and setReply(), and
// driver answers with functions set on the logging table. Three fixtures cover ES 2.0, core and
// compatibility drivers, as a pop takes different forms on them.
class PpaOnES2 : public AttribStackTest {
 protected:
  void SetUp() override { start(Profile::es2); }
};

// ---- Push and pop --------------------------------------------------------------------------

TEST_F(PpaOnES2, APopRestoresBlendingThroughThePlainCallsOfBufferZero) {
  // Blending belongs to both groups named here, so one change has to be undone in two saved
  // records.
  app().call<Slot::glPushAttrib>()(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
  app().call<Slot::glEnable>()(GL_BLEND);
  app().call<Slot::glBlendFunc>()(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  app().call<Slot::glClearColor>()(0.5f, 0.25f, 0, 1);
  calls();
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  EXPECT_TRUE(has(log, line("glDisable", GLenum(GL_BLEND))));
  EXPECT_TRUE(has(log, line("glBlendFuncSeparate", GLenum(GL_ONE), GLenum(GL_ZERO), GLenum(GL_ONE), GLenum(GL_ZERO))));
  EXPECT_TRUE(has(log, line("glBlendEquationSeparate", GLenum(GL_FUNC_ADD), GLenum(GL_FUNC_ADD))));
  EXPECT_TRUE(has(log, line("glColorMask", GLboolean(1), GLboolean(1), GLboolean(1), GLboolean(1))));
  EXPECT_TRUE(has(log, line("glClearColor", 0.0f, 0.0f, 0.0f, 0.0f)));
  // Buffer 0 only, and nothing indexed reaches the driver side.
  // Buffer 0 only; blending is in both groups, and each re-issues it.
  EXPECT_EQ(count(log, "glBlendFuncSeparate("), 1);
  // 3042 is GL_BLEND. The enable group and the colour-buffer group both disable it, which makes
  // two, while the blend factors belong to the colour group alone and are counted once.
  EXPECT_EQ(count(log, "glDisable(3042)"), 2);
  for (const char* indexed : {"glEnablei", "glDisablei", "glBlendFuncSeparatei", "glBlendEquationSeparatei",
                              "glColorMaski", "glClampColor", "glLogicOp", "glIndexMask", "glClearIndex"})
    EXPECT_EQ(count(log, std::string(indexed) + "("), 0) << indexed;
  EXPECT_FALSE(ppa().colorBuffer.blend[0]);
  EXPECT_FALSE(ppa().enable.blend[0]);
}

// GL_LIGHTING is unknown to an ES 2.0 driver but matters to the fixed-function emulator, so it is
// sent when its value differs from the pushed one. The driver's own capabilities are sent whether
// they changed or not.
TEST_F(PpaOnES2, AnEnableOnlyEmulatorsTakeIsReissuedOnlyWhenThePopChangesIt) {
  present("Iff");
  app().call<Slot::glPushAttrib>()(GL_ENABLE_BIT);
  app().call<Slot::glEnable>()(GL_LIGHTING);
  calls();
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  EXPECT_TRUE(has(log, callText("Iff.ShadowDisable@6", GLenum(GL_LIGHTING))));
  // Besides the driver's own capabilities, only the one that changed.
  for (const std::string& call : log) {
    if (call.rfind("Iff.Shadow", 0) != 0) continue;
    // Reads the capability back from the text: in Iff.ShadowDisable@6(2896) the digits after the
    // parenthesis give 2896, GL_LIGHTING, and stoul stops at the first character that is no digit.
    const GLenum cap = GLenum(std::stoul(call.substr(call.find('(') + 1)));
    EXPECT_TRUE(cap == GL_LIGHTING || Emu::ES2::capabilities(cap)) << call;
  }
  // The capabilities of the ES 2.0 driver always go; the others that did not
  // change do not.
  EXPECT_TRUE(has(log, line("glEnable", GLenum(GL_DITHER))));
  EXPECT_TRUE(has(log, line("glDisable", GLenum(GL_DEPTH_TEST))));
  for (GLenum unchanged : {GLenum(GL_AUTO_NORMAL), GLenum(GL_MAP1_VERTEX_3), GLenum(GL_FOG), GLenum(GL_LIGHT0),
                           GLenum(GL_LINE_STIPPLE), GLenum(GL_POINT_SMOOTH), GLenum(GL_MULTISAMPLE)}) {
    EXPECT_FALSE(has(log, line("glDisable", unchanged))) << unchanged;
    EXPECT_FALSE(has(log, line("glEnable", unchanged))) << unchanged;
  }
  EXPECT_EQ(count(log, "glEnablei("), 0);
  EXPECT_EQ(count(log, "glDisablei("), 0);
}

// An enable is held twice, in the GL_ENABLE_BIT record and in its own group's record. Whichever
// group is pushed, the pop must bring both copies back, or a query would depend on which copy it
// reads.
TEST_F(PpaOnES2, TheEnableRecordAndTheGroupRecordsAgreeAfterEveryPop) {
  app().call<Slot::glPushAttrib>()(GL_ENABLE_BIT);
  app().call<Slot::glEnable>()(GL_DEPTH_TEST);
  app().call<Slot::glPopAttrib>()();
  EXPECT_FALSE(ppa().depth.enable);
  EXPECT_FALSE(ppa().enable.depthTest);

  // Pushes the depth group alone; the copy in the enable record was not named in the mask and
  // still has to follow.
  app().call<Slot::glPushAttrib>()(GL_DEPTH_BUFFER_BIT);
  app().call<Slot::glEnable>()(GL_DEPTH_TEST);
  app().call<Slot::glPopAttrib>()();
  EXPECT_FALSE(ppa().enable.depthTest);
  EXPECT_EQ(app().call<Slot::glIsEnabled>()(GL_DEPTH_TEST), GL_FALSE);

  // Changes buffer 0 through the indexed call, restores it through the colour-buffer group and
  // reads it with the plain query, which has to see the same enable.
  app().call<Slot::glPushAttrib>()(GL_COLOR_BUFFER_BIT);
  app().call<Slot::glEnablei>()(GL_BLEND, 0);
  app().call<Slot::glPopAttrib>()();
  EXPECT_EQ(app().call<Slot::glIsEnabled>()(GL_BLEND), GL_FALSE);
}

// The initial viewport and scissor box depend on the window, so the record cannot assume a
// default. The push has to ask the driver for a value that was never set, so that the pop has
// something to restore.
TEST_F(PpaOnES2, AViewportAndScissorNeverSetAreLearntFromTheDriverAndRestored) {
  ctx->dispatcher.logging.set<Slot::glGetIntegerv>([](GLenum pname, GLint* data) {
    recordCall("glGetIntegerv");
    if (pname == GL_SCISSOR_BOX) data[0] = 0, data[1] = 0, data[2] = 64, data[3] = 48;
  });
  ctx->dispatcher.logging.set<Slot::glGetFloatv>([](GLenum pname, GLfloat* data) {
    recordCall("glGetFloatv");
    if (pname == GL_VIEWPORT) data[0] = 0, data[1] = 0, data[2] = 64, data[3] = 48;
  });
  app().call<Slot::glPushAttrib>()(GL_VIEWPORT_BIT | GL_SCISSOR_BIT);
  EXPECT_EQ(calls(), (std::vector<std::string>{"glGetIntegerv", "glGetFloatv"}))
      << "the first box and viewport only, through the plain queries";
  // Box 0 came from the plain query. Box 1 has no such query on ES 2.0, so it is marked as not
  // known and the pop sends no call for it.
  EXPECT_TRUE(ppa().savedScissor.back().valid[0]);
  EXPECT_FALSE(ppa().savedScissor.back().valid[1]) << "a box the driver cannot tell stays unknown";
  app().call<Slot::glViewport>()(8, 8, 16, 16);
  app().call<Slot::glScissor>()(1, 2, 3, 4);
  app().call<Slot::glEnable>()(GL_SCISSOR_TEST);
  calls();
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  EXPECT_TRUE(has(log, line("glScissor", GLint(0), GLint(0), GLsizei(64), GLsizei(48))));
  EXPECT_TRUE(has(log, line("glViewport", GLint(0), GLint(0), GLsizei(64), GLsizei(48))));
  EXPECT_TRUE(has(log, line("glDisable", GLenum(GL_SCISSOR_TEST))));
  EXPECT_TRUE(has(log, line("glDepthRangef", 0.0f, 1.0f)));
  EXPECT_EQ(count(log, "glScissor("), 1);
  EXPECT_EQ(count(log, "glViewport("), 1);
  EXPECT_EQ(count(log, "glGetFloatv"), 0) << "a known viewport is not asked for again";
}

// The largest point size is the top of the driver's aliased range, which
// an ES driver has; it has no GL_POINT_SIZE_MAX.
TEST_F(PpaOnES2, APushQueriesNothingTheDriverCannotAnswer) {
  // Logs the permitted query under its own name, so that asking for another float shows up as a
  // bare glGetFloatv and fails the comparison after the push.
  ctx->dispatcher.logging.set<Slot::glGetFloatv>([](GLenum pname, GLfloat* data) {
    recordCall(pname == GL_ALIASED_POINT_SIZE_RANGE ? "glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE)" : "glGetFloatv");
    if (pname == GL_ALIASED_POINT_SIZE_RANGE) data[0] = 1, data[1] = 63;
  });
  app().call<Slot::glPushAttrib>()(GL_POINT_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT);
  EXPECT_EQ(calls(), std::vector<std::string>{"glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE)"});
  EXPECT_TRUE(ppa().point.fullyDefined());
  EXPECT_EQ(ppa().point.sizeMax, 63.0f);
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  for (const char* absent : {"glGetFloatv", "glGetIntegerv", "glPointParameterf", "glReadBuffer", "glDrawBuffers",
                             "glPixelTransferf", "glPixelZoom", "glColorTableParameterfv", "glPointSize"})
    EXPECT_EQ(count(log, std::string(absent) + "("), 0) << absent;
}

// ES 2.0 knows a single hint target. The hints of desktop GL matter to the hint emulator instead,
// so the outcome is checked first without that emulator and then with it.
TEST_F(PpaOnES2, TheDriverGetsOnlyTheMipmapHintAndTheHintEmulatorTheSixItKeeps) {
  app().call<Slot::glPushAttrib>()(GL_HINT_BIT);
  app().call<Slot::glPopAttrib>()();
  EXPECT_EQ(calls(), std::vector<std::string>{line("glHint", GLenum(GL_GENERATE_MIPMAP_HINT), GLenum(GL_DONT_CARE))});

  present("Hint");
  // Makes the emulator answer with GL_NICEST, which differs from GL's initial GL_DONT_CARE and so
  // shows where the saved hint came from.
  setReply("Hint.GetIntegerv", FakeReply{1, true, double(GL_NICEST)});
  setReply("Hint.Hint", FakeReply{1});
  app().call<Slot::glPushAttrib>()(GL_HINT_BIT);
  EXPECT_EQ(ppa().savedHint.back().fogHint, GLenum(GL_NICEST)) << "a push takes the kept hints from that emulator";
  calls();
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  EXPECT_EQ(count(log, "Hint.Hint@14("), 6);
  EXPECT_TRUE(has(log, callText("Hint.Hint@14", GLenum(GL_FOG_HINT), GLenum(GL_NICEST))));
  EXPECT_EQ(count(log, "glHint("), 1);
}

// The driver lacks glProvokingVertex; the quads emulator keeps it, and
// must see the pop's restore (which ends silently past it, as the
// application was warned at its own call).
TEST_F(PpaOnES2, APopRestoresTheProvokingVertexToTheQuadsEmulator) {
  present("Quads");
  app().call<Slot::glPushAttrib>()(GL_LIGHTING_BIT);
  app().call<Slot::glProvokingVertex>()(GL_FIRST_VERTEX_CONVENTION);
  calls();
  app().call<Slot::glPopAttrib>()();
  EXPECT_TRUE(has(calls(), callText("Quads.ProvokingVertex@5", GLenum(GL_LAST_VERTEX_CONVENTION))));
}

// ES 2.0 has one draw buffer, one viewport and one scissor box, so index 0 can be expressed with
// the plain calls and a higher index has nowhere to go. Either way the record is updated.
TEST_F(PpaOnES2, IndexedCallsOfIndexZeroBecomeThePlainCallsAndTheOthersEndHere) {
  const GLint box[4] = {1, 2, 3, 4};
  const GLfloat rect[4] = {5, 6, 7, 8};
  const GLdouble ranges[4] = {0.25, 0.75, 0, 1};
  app().call<Slot::glEnablei>()(GL_BLEND, 0);
  app().call<Slot::glEnablei>()(GL_BLEND, 1);
  app().call<Slot::glBlendFuncSeparatei>()(0, GL_ONE, GL_ONE, GL_ZERO, GL_ZERO);
  app().call<Slot::glBlendFuncSeparatei>()(2, GL_ONE, GL_ONE, GL_ZERO, GL_ZERO);
  app().call<Slot::glBlendEquationSeparatei>()(0, GL_FUNC_SUBTRACT, GL_FUNC_ADD);
  app().call<Slot::glColorMaski>()(0, 1, 0, 1, 0);
  app().call<Slot::glColorMaski>()(3, 1, 0, 1, 0);
  app().call<Slot::glScissorIndexedv>()(0, box);
  app().call<Slot::glScissorIndexedv>()(1, box);
  app().call<Slot::glViewportIndexedfv>()(0, rect);
  // One call covers two viewports: the pair 0.25, 0.75 of viewport 0 goes out as glDepthRangef,
  // and the pair of viewport 1 stays in the record.
  app().call<Slot::glDepthRangeArrayv>()(0, 2, ranges);
  app().call<Slot::glDisablei>()(GL_SCISSOR_TEST, 0);
  // The list is compared whole and in order, so it also shows that the four calls with index 1, 2
  // or 3 sent nothing: twelve calls go in and eight come out.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         line("glEnable", GLenum(GL_BLEND)),
                         line("glBlendFuncSeparate", GLenum(GL_ONE), GLenum(GL_ONE), GLenum(GL_ZERO), GLenum(GL_ZERO)),
                         line("glBlendEquationSeparate", GLenum(GL_FUNC_SUBTRACT), GLenum(GL_FUNC_ADD)),
                         line("glColorMask", GLboolean(1), GLboolean(0), GLboolean(1), GLboolean(0)),
                         line("glScissor", GLint(1), GLint(2), GLsizei(3), GLsizei(4)),
                         line("glViewport", GLint(5), GLint(6), GLsizei(7), GLsizei(8)),
                         line("glDepthRangef", 0.25f, 0.75f),
                         line("glDisable", GLenum(GL_SCISSOR_TEST)),
                     }));
  EXPECT_TRUE(ppa().enable.blend[1]) << "recorded all the same";
  EXPECT_EQ(ppa().colorBuffer.blendSrcRgb[2], GLenum(GL_ONE));
  EXPECT_EQ(ppa().viewport.depthRange[1][0], 0.0);
}

// The index of glEnablei has two meanings here: a texture unit for GL_TEXTURE_2D and a draw buffer
// for GL_BLEND. The fixed-function emulator may get the indexed form for the first and not for the
// second.
TEST_F(PpaOnES2, AnIndexedEnableOfATextureUnitGoesOnToTheFixedFunctionEmulator) {
  present("Iff");
  app().call<Slot::glEnablei>()(GL_TEXTURE_2D, 1);
  app().call<Slot::glEnablei>()(GL_BLEND, 0);
  const std::vector<std::string> log = calls();
  EXPECT_TRUE(has(log, callText("Iff.EnableIndexed@6", GLenum(GL_TEXTURE_2D), GLuint(1))));
  EXPECT_EQ(count(log, "Iff.EnableIndexed@6(3042"), 0) << "no buffer index taken for a texture unit";
  EXPECT_TRUE(has(log, line("glEnable", GLenum(GL_BLEND))));
}

TEST_F(PpaOnES2, ThePopReachesTheFixedFunctionEmulatorWithTheEnablesItTakes) {
  present("Iff");
  setReply("Iff.ShadowEnable", FakeReply{1});
  app().call<Slot::glPushAttrib>()(GL_ENABLE_BIT);
  app().call<Slot::glEnable>()(GL_ALPHA_TEST);
  calls();
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  EXPECT_TRUE(has(log, callText("Iff.ShadowDisable@6", GLenum(GL_ALPHA_TEST))));
}

// ---- Eye coordinates --------------------------------------------------------------------

void translatedModelview(GLenum pname, GLfloat* m) {
  if (pname != GL_MODELVIEW_MATRIX) return;
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
  // GL stores matrices by column. The loop above put ones at 0, 5, 10 and 15, the diagonal, and
  // elements 12 to 14 are the translation, so the origin is moved to 2, 3, 4.
  m[12] = 2, m[13] = 3, m[14] = 4;
}

// GL transforms a light position and a clip plane by the modelview matrix at the time of the call.
// The record must hold the transformed value, since the matrix may be another one when the pop
// comes.
TEST_F(PpaOnES2, LightPositionsAndClipPlanesAreKeptInEyeCoordinates) {
  ctx->dispatcher.logging.set<Slot::glGetFloatv>(&translatedModelview);
  const GLfloat origin[4] = {0, 0, 0, 1}, direction[3] = {0, 0, -1};
  app().call<Slot::glLightfv>()(GL_LIGHT1, GL_POSITION, origin);
  app().call<Slot::glLightfv>()(GL_LIGHT1, GL_SPOT_DIRECTION, direction);
  GLfloat eye[4] = {};
  EXPECT_EQ(ppa().glGetLightv<GLfloat>(ctx.get(), GL_LIGHT1, GL_POSITION, eye), true);
  EXPECT_EQ(eye[0], 2);
  EXPECT_EQ(eye[1], 3);
  EXPECT_EQ(eye[2], 4);
  EXPECT_EQ(eye[3], 1);
  EXPECT_EQ(ppa().lighting.lights[1].spotDirection[2], -1) << "a direction is not translated";
  const GLdouble plane[4] = {1, 0, 0, 0};
  app().call<Slot::glClipPlane>()(GL_CLIP_PLANE0, plane);
  // A plane is transformed by the inverse matrix: for 1, 0, 0, 0 and a translation by 2 along x, d
  // becomes 0 - 1 * 2 = -2. The plane x = 0 thus lies at x = 2 in eye coordinates.
  EXPECT_EQ(ppa().transform.clipPlane[0].equation.d, -2);

  app().call<Slot::glPushAttrib>()(GL_LIGHTING_BIT | GL_TRANSFORM_BIT);
  const GLdouble other[4] = {0, 1, 0, 0};
  app().call<Slot::glClipPlane>()(GL_CLIP_PLANE0, other);
  calls();
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  // Both groups are re-issued with the identity as modelview.
  std::vector<std::string> frame;
  // Reduces the log to the matrix calls, the clip plane and one light call. 16385 is GL_LIGHT1 and
  // 4611 is GL_POSITION, so other light parameters are left out.
  for (const std::string& call : log)
    if (call.rfind("glPushMatrix", 0) == 0 || call.rfind("glLoadIdentity", 0) == 0 || call.rfind("glPopMatrix", 0) == 0 ||
        call.rfind("glClipPlane", 0) == 0 || call.rfind("glLightfv(16385, 4611", 0) == 0)
      frame.push_back(call.substr(0, call.find('(')));
  // The saved values are already in eye coordinates; without the identity the driver would
  // transform them a second time. The application's matrix is put back after each group.
  EXPECT_EQ(frame, (std::vector<std::string>{"glPushMatrix", "glLoadIdentity", "glClipPlane", "glPopMatrix",
                                             "glPushMatrix", "glLoadIdentity", "glLightfv", "glPopMatrix"}));
  EXPECT_EQ(count(log, "glMatrixMode("), 0) << "already the modelview mode";
}

// ---- Colour material -------------------------------------------------------------------------

// The material the layers below answer: the colour the tracked material
// holds there.
GLfloat belowMaterial[4] = {};
// The fake below is passed as a plain function, so its counter and its colour live at namespace
// scope. They keep their values until set again, and a check of the counter has to zero it first.
int askedBelow = 0;
void materialBelow(GLenum, GLenum, GLfloat* v) {
  ++askedBelow;
  std::copy(belowMaterial, belowMaterial + 4, v);
}
void setBelow(GLfloat r, GLfloat g, GLfloat b) {
  belowMaterial[0] = r, belowMaterial[1] = g, belowMaterial[2] = b, belowMaterial[3] = 1;
}
// Copies the four values, so that they compare by content and a snapshot survives later changes of
// the array.
std::vector<GLfloat> values(const GLfloat* v) { return std::vector<GLfloat>(v, v + 4); }

// While GL_COLOR_MATERIAL is on, glColor changes the tracked material without a glMaterial call,
// so the record goes stale. The test follows the moments at which it has to be refreshed from
// below: a query, a push, the disable and a change of what is tracked.
TEST_F(PpaOnES2, TheTrackedMaterialIsLearntFromBelowWhereItIsReadOrLeft) {
  ctx->dispatcher.logging.set<Slot::glGetMaterialfv>(&materialBelow);
  const std::vector<GLfloat> grey = values(ppa().lighting.front.diffuse);
  setBelow(0.1f, 0.9f, 0.2f);
  app().call<Slot::glColorMaterial>()(GL_FRONT, GL_DIFFUSE);
  EXPECT_EQ(values(ppa().lighting.front.diffuse), grey) << "nothing tracked yet";
  app().call<Slot::glEnable>()(GL_COLOR_MATERIAL);
  askedBelow = 0;
  GLfloat answer[4] = {};
  app().call<Slot::glGetMaterialfv>()(GL_FRONT, GL_DIFFUSE, answer);
  EXPECT_EQ(values(answer), values(belowMaterial)) << "a query";
  EXPECT_EQ(askedBelow, 1) << "the front's diffuse colour only";
  setBelow(0.2f, 0.3f, 0.9f);
  app().call<Slot::glPushAttrib>()(GL_LIGHTING_BIT);
  ASSERT_EQ(ppa().savedLighting.size(), 1u);
  EXPECT_EQ(values(ppa().savedLighting.back().front.diffuse), values(belowMaterial)) << "a push";
  setBelow(0.9f, 0.1f, 0.1f);
  app().call<Slot::glDisable>()(GL_COLOR_MATERIAL);
  EXPECT_EQ(values(ppa().lighting.front.diffuse), values(belowMaterial)) << "the disable";
  EXPECT_EQ(values(ppa().lighting.back.diffuse), grey) << "a face not tracked";
  // Changes the answer below once more; with tracking off, the record must keep 0.9, 0.1, 0.1 and
  // ask nobody.
  setBelow(0.5f, 0.5f, 0.5f);
  askedBelow = 0;
  app().call<Slot::glGetMaterialfv>()(GL_FRONT, GL_DIFFUSE, answer);
  EXPECT_EQ(askedBelow, 0) << "nothing tracked after the disable";
  EXPECT_EQ(values(answer), (std::vector<GLfloat>{0.9f, 0.1f, 0.1f, 1}));
  app().call<Slot::glEnable>()(GL_COLOR_MATERIAL);
  setBelow(0.3f, 0.6f, 0.9f);
  // Front diffuse stops being tracked here, so its current colour has to be read from below as
  // part of this call, before the record turns to back emission.
  app().call<Slot::glColorMaterial>()(GL_BACK, GL_EMISSION);
  EXPECT_EQ(values(ppa().lighting.front.diffuse), values(belowMaterial)) << "a change of the tracked property";
}

// ---- Fog -----------------------------------------------------------------------------------

TEST_F(PpaOnES2, FogIsRecordedAndAPopPutsBackWhatTheApplicationSet) {
  present("Iff");
  app().call<Slot::glFogf>()(GL_FOG_START, 2);
  app().call<Slot::glFogi>()(GL_FOG_MODE, GL_LINEAR);
  app().call<Slot::glPushAttrib>()(GL_FOG_BIT);
  // The start changes from 2 to 7. The pop sends the mode as well, although it still has the
  // pushed value.
  app().call<Slot::glFogf>()(GL_FOG_START, 7);
  calls();
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  EXPECT_TRUE(has(log, callText("Iff.Fogf@6", GLenum(GL_FOG_START), 2.0f)));
  EXPECT_TRUE(has(log, callText("Iff.Fogi@6", GLenum(GL_FOG_MODE), GLint(GL_LINEAR))));
  EXPECT_EQ(ppa().fog.start, 2);
}

// ---- The limits of the stack ---------------------------------------------------------------

TEST_F(PpaOnES2, SixteenPushesAreKeptAndOnlyTheGroupsCountOnES) {
  // One push more than the stack holds; the seventeenth must not be counted.
  for (int i = 0; i < 17; ++i) app().call<Slot::glPushAttrib>()(GL_CURRENT_BIT | GL_TEXTURE_BIT);
  GLint depth = 0;
  app().call<Slot::glGetIntegerv>()(GL_ATTRIB_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 16);
  // The seventeenth pop meets an empty stack and must leave the depth at 0.
  for (int i = 0; i < 17; ++i) app().call<Slot::glPopAttrib>()();
  app().call<Slot::glGetIntegerv>()(GL_ATTRIB_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 0);
  for (const std::string& call : calls()) EXPECT_EQ(call.find("Attrib"), std::string::npos) << call;
}

TEST_F(PpaOnES2, PointSmoothingAndLineStippleEndHere) {
  app().call<Slot::glEnable>()(GL_LINE_STIPPLE);
  app().call<Slot::glEnable>()(GL_DEPTH_TEST);
  EXPECT_EQ(calls(), std::vector<std::string>{line("glEnable", GLenum(GL_DEPTH_TEST))});
  EXPECT_EQ(app().call<Slot::glIsEnabled>()(GL_LINE_STIPPLE), GL_TRUE);
  GLint answer = -1;
  app().call<Slot::glGetIntegerv>()(GL_LINE_STIPPLE, &answer);
  EXPECT_EQ(answer, 1) << "the recorded enable, as glIsEnabled answers it";
}

// zglIsEnabled returns whether the record can answer and puts the enable in its second argument;
// on false, the query is passed to the next layer.
TEST_F(PpaOnES2, TheTextureUnitEnablesAreKeptForFourUnitsOnly) {
  present("Iff");
  app().call<Slot::glActiveTexture>()(GL_TEXTURE2);
  app().call<Slot::glEnable>()(GL_TEXTURE_2D);
  EXPECT_TRUE(ppa().enable.texture2D[2]);
  GLboolean answer = GL_FALSE;
  EXPECT_TRUE(ppa().zglIsEnabled(ctx.get(), answer, GL_TEXTURE_2D));
  EXPECT_EQ(answer, GL_TRUE);
  // Unit 5 lies past the four kept. Element 1 is checked since 5 modulo 4 is 1, where an index
  // that wrapped round would land.
  app().call<Slot::glActiveTexture>()(GL_TEXTURE5);
  app().call<Slot::glEnable>()(GL_TEXTURE_2D);
  EXPECT_FALSE(ppa().enable.texture2D[1]);
  // Unit 5 is not kept here: the query is the next emulator's.
  EXPECT_FALSE(ppa().zglIsEnabled(ctx.get(), answer, GL_TEXTURE_2D));
  calls();
  app().call<Slot::glIsEnabled>()(GL_TEXTURE_2D);
  EXPECT_TRUE(has(calls(), callText("Iff.IsEnabled@6", GLenum(GL_TEXTURE_2D), GLboolean(0))));
}

// The flag is kept per texture unit, in the point record. The second glTexEnvi names another
// target and must leave it alone; the query reads the unit that is active when it is made.
TEST_F(PpaOnES2, CoordinateReplacementIsRecordedForTheActiveUnit) {
  app().call<Slot::glActiveTexture>()(GL_TEXTURE2);
  app().call<Slot::glTexEnvi>()(GL_POINT_SPRITE, GL_COORD_REPLACE, 1);
  app().call<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  EXPECT_EQ(ppa().point.coordReplace[2], 1);
  GLint replace = 0;
  EXPECT_TRUE(ppa().glGetTexEnvv<GLint>(ctx.get(), GL_POINT_SPRITE, GL_COORD_REPLACE, &replace));
  EXPECT_EQ(replace, 1);
}

// ---- Queries ---------------------------------------------------------------------------------

struct FixedAnswer {
  GLenum pname;
  // False means that the query is left for a lower layer; value is then not compared.
  bool answered;
  GLint value;
};

// An ES 2.0 driver knows its own colour, depth and stencil sizes, so these must not be answered
// here. State that ES 2.0 lacks, such as index and accumulation bits, needs a fixed answer.
TEST_F(PpaOnES2, TheFixedAnswersLeaveTheBufferSizesToTheDriver) {
  for (const FixedAnswer& a : {FixedAnswer{GL_RED_BITS, false, 0}, FixedAnswer{GL_DEPTH_BITS, false, 0},
                               FixedAnswer{GL_STENCIL_BITS, false, 0}, FixedAnswer{GL_ALPHA_BITS, false, 0},
                               FixedAnswer{GL_INDEX_BITS, true, 8}, FixedAnswer{GL_ACCUM_RED_BITS, true, 32},
                               FixedAnswer{GL_LIST_MODE, true, 0}, FixedAnswer{GL_MAX_LIST_NESTING, false, 0},
                               FixedAnswer{GL_MAX_ATTRIB_STACK_DEPTH, true, 16}, FixedAnswer{GL_DEPTH_FUNC, false, 0}}) {
    GLint value = -1;
    EXPECT_EQ(ppa().glGetv<GLint>(ctx.get(), a.pname, &value), a.answered) << a.pname;
    if (a.answered) {
      EXPECT_EQ(value, a.value) << a.pname;
    }
  }
  EXPECT_TRUE(ppa().glGetv<GLint>(ctx.get(), GL_INDEX_BITS, nullptr)) << "answered without a write";
  GLfloat accum = 0;
  EXPECT_TRUE(ppa().glGetv<GLfloat>(ctx.get(), GL_ACCUM_RED_BITS, &accum));
  EXPECT_EQ(accum, 32.0f);
}

class PpaOnCore : public AttribStackTest {
 protected:
  void SetUp() override { start(Profile::core); }
};

// A core profile accepts polygon modes for GL_FRONT_AND_BACK alone, so the two saved faces must
// come out as one call. Four hint targets exist in that profile; the fog and mipmap hints are not
// among them.
TEST_F(PpaOnCore, APopGivesPolygonModesForBothFacesAndOnlyTheHintsACoreDriverHas) {
  app().call<Slot::glPushAttrib>()(GL_POLYGON_BIT | GL_HINT_BIT);
  app().call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_LINE);
  calls();
  app().call<Slot::glPopAttrib>()();
  const std::vector<std::string> log = calls();
  EXPECT_EQ(count(log, "glPolygonMode("), 1);
  EXPECT_TRUE(has(log, line("glPolygonMode", GLenum(GL_FRONT_AND_BACK), GLenum(GL_FILL))));
  EXPECT_EQ(count(log, "glHint("), 4);
  EXPECT_FALSE(has(log, line("glHint", GLenum(GL_FOG_HINT), GLenum(GL_DONT_CARE))));
  EXPECT_FALSE(has(log, line("glHint", GLenum(GL_GENERATE_MIPMAP_HINT), GLenum(GL_DONT_CARE))));
}

// What the driver holds stays its own to answer; the records answer what a
// core driver lacks.
TEST_F(PpaOnCore, AnswersOnlyTheRecordedStateACoreDriverLacks) {
  app().call<Slot::glLineStipple>()(2, 0x0F0F);
  app().call<Slot::glListBase>()(9);
  const struct {
    GLenum pname;
    bool answered;
    GLint value;
  } cases[] = {
      {GL_LINE_STIPPLE_PATTERN, true, 0x0F0F}, {GL_LINE_STIPPLE_REPEAT, true, 2}, {GL_LIST_BASE, true, 9},
      {GL_INDEX_LOGIC_OP, true, 0},            {GL_RGBA_MODE, true, 1},           {GL_POLYGON_MODE, false, 0},
      {GL_DRAW_BUFFER, false, 0},              {GL_LINE_SMOOTH, false, 0},        {GL_LOGIC_OP_MODE, false, 0},
      {GL_DOUBLEBUFFER, false, 0},             {GL_POINT_SIZE_RANGE, false, 0},   {GL_POINT_SIZE, false, 0},
  };
  for (const auto& c : cases) {
    // -7 is none of the expected answers. Where a query is left to the driver, the variable must
    // still hold it.
    GLint value = -7;
    EXPECT_EQ(ppa().glGetv<GLint>(ctx.get(), c.pname, &value), c.answered) << c.pname;
    EXPECT_EQ(value, c.answered ? c.value : -7) << c.pname;
  }
}

// The core profile dropped GL_DEPTH_BITS, so the size is answered here as 24, while on ES 2.0 the
// same query is left to the driver.
TEST_F(PpaOnCore, KeepsTheFixedBufferSizes) {
  GLint value = 0;
  EXPECT_TRUE(ppa().glGetv<GLint>(ctx.get(), GL_DEPTH_BITS, &value));
  EXPECT_EQ(value, 24);
}

TEST_F(PpaOnES2, IndexedQueriesAnswerFromTheRecordsAndNeverPastTheirBounds) {
  GLint v[4] = {-1, -1, -1, -1};
  // Index 20 is past the last viewport. True means that no other layer is to be asked, and the
  // array must keep its -1.
  EXPECT_TRUE(ppa().glGeti_v<GLint>(ctx.get(), GL_VIEWPORT, 20, v));
  EXPECT_EQ(v[0], -1);
  GLboolean m[4] = {};
  app().call<Slot::glColorMask>()(1, 0, 1, 0);
  EXPECT_TRUE(ppa().glGeti_v<GLboolean>(ctx.get(), GL_COLOR_WRITEMASK, 0, m));
  EXPECT_EQ(m[1], GL_FALSE);
  EXPECT_EQ(m[2], GL_TRUE);
  GLfloat cutoff = 0;
  EXPECT_TRUE(ppa().glGetLightv<GLfloat>(ctx.get(), GL_LIGHT2, GL_SPOT_CUTOFF, &cutoff));
  EXPECT_EQ(cutoff, 180);
  // Eight lights are kept, so the ninth is declined. The variable has room for one float and a
  // colour has four, so a declined query must write nothing.
  EXPECT_FALSE(ppa().glGetLightv<GLfloat>(ctx.get(), GL_LIGHT0 + 8, GL_AMBIENT, &cutoff));
  EXPECT_FALSE(ppa().glGetMaterialv<GLfloat>(ctx.get(), GL_FRONT_AND_BACK, GL_AMBIENT, &cutoff));
  GLint swizzle[4] = {};
  EXPECT_TRUE(ppa().glGetTexParameter<GLint>(ctx.get(), GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle));
  EXPECT_EQ(swizzle[3], GL_ALPHA);
  // Past the bounds: answered false, with GL's error left (by a call every
  // driver refuses), and nothing else asked of the driver.
  calls();
  GLboolean enabled = GL_TRUE;
  EXPECT_TRUE(ppa().zglIsEnabledi(ctx.get(), enabled, GL_BLEND, 8));
  EXPECT_EQ(enabled, GL_FALSE);
  // The single call is the one that leaves the error; a query passed to the driver would add
  // another.
  EXPECT_EQ(calls().size(), 1u);
}

// The fixed-point queries answer in 16.16, not as the integer queries do.
TEST_F(PpaOnES2, TheFixedPointLightAndMaterialQueriesAnswerSixteenDotSixteen) {
  // In 16.16 a value is multiplied by 65536: 0.5 gives 0x8000, 0.25 gives 0x4000, -1.5 gives
  // -0x18000 and 2 gives 0x20000.
  const GLfloat diffuse[4] = {0.5f, 0.25f, -1.5f, 2.0f};
  app().call<Slot::glMaterialfv>()(GL_BACK, GL_DIFFUSE, diffuse);
  // 1e9 times 65536 is about 6.5e13, far past the largest 32-bit value, and so tries the
  // saturation.
  app().call<Slot::glLightf>()(GL_LIGHT3, GL_CONSTANT_ATTENUATION, 1e9f);
  calls();
  GLfixed x[4] = {};
  app().call<Slot::glGetMaterialxv>()(GL_BACK, GL_DIFFUSE, x);
  EXPECT_EQ(std::vector<GLfixed>(x, x + 4), (std::vector<GLfixed>{0x8000, 0x4000, -0x18000, 0x20000}));
  GLint i[4] = {};
  app().call<Slot::glGetMaterialiv>()(GL_BACK, GL_DIFFUSE, i);
  EXPECT_EQ(std::vector<GLint>(i, i + 4), (std::vector<GLint>{0, 0, -1, 2}));

  // Only as many values as the parameter has; a huge one saturates.
  GLfixed attenuation[2] = {-1, -1};
  app().call<Slot::glGetLightxv>()(GL_LIGHT3, GL_CONSTANT_ATTENUATION, attenuation);
  EXPECT_EQ(attenuation[0], 0x7fffffff);
  // Attenuation is a single value, so the second element must keep its -1; a query that wrote four
  // would run over the array.
  EXPECT_EQ(attenuation[1], -1);
  GLfixed direction[4] = {-1, -1, -1, -1};
  app().call<Slot::glGetLightxv>()(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
  EXPECT_EQ(std::vector<GLfixed>(direction, direction + 4), (std::vector<GLfixed>{0, 0, -0x10000, -1}));
  EXPECT_EQ(count(calls(), "glGet"), 0);

  // What the record does not hold goes on to the driver.
  app().call<Slot::glGetLightxv>()(GL_LIGHT0 + 8, GL_AMBIENT, x);
  app().call<Slot::glGetMaterialxv>()(GL_FRONT_AND_BACK, GL_AMBIENT, x);
  EXPECT_EQ(count(calls(), "glGet"), 2);
}

// With a pixel buffer bound the stipple's pointer is an offset into it: the
// record reads nothing through it and the query writes nothing through it;
// once the buffer is unbound or deleted they use client memory again.
TEST_F(PpaOnES2, TheStippleIsNeitherReadNorWrittenThroughABufferOffset) {
  ctx->contextInfo->gl_nv_pixel_buffer_object = true;  // a driver that keeps pixel-buffer bindings
  GLubyte pattern[128];
  std::fill(pattern, pattern + 128, GLubyte(0x55));
  app().call<Slot::glPolygonStipple>()(pattern);
  app().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 7);
  // 64 is an offset into buffer 7. Read as an address it would lead into memory the test does not
  // own.
  app().call<Slot::glPolygonStipple>()(reinterpret_cast<const GLubyte*>(64));
  EXPECT_EQ(ppa().polygonStipple.pattern[127], 0x55) << "the record keeps the last pattern it could read";
  app().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 0);
  const GLuint pack = 8;
  app().call<Slot::glBindBuffer>()(GL_PIXEL_PACK_BUFFER, pack);
  calls();
  app().call<Slot::glGetPolygonStipple>()(reinterpret_cast<GLubyte*>(64));
  EXPECT_EQ(count(calls(), "glGetPolygonStipple("), 1) << "the query goes on to the driver, which writes into the buffer";
  // Deleting a bound buffer resets its binding to 0 in GL. The record has to follow that without a
  // glBindBuffer, or the next query would still go to the driver.
  app().call<Slot::glDeleteBuffers>()(1, &pack);
  GLubyte read[128] = {};
  app().call<Slot::glGetPolygonStipple>()(read);
  EXPECT_EQ(read[0], 0x55);
  std::fill(pattern, pattern + 128, GLubyte(0x0F));
  app().call<Slot::glPolygonStipple>()(pattern);
  EXPECT_EQ(ppa().polygonStipple.pattern[0], 0x0F);
}

// ---- A compatibility driver ----------------------------------------------------------------

class PpaOnCompatibility : public AttribStackTest {
 protected:
  void SetUp() override { start(Profile::compatibility); }
};

// The mask is split: the current-values bit goes to the driver's own stack and the depth bit stays
// here. The pop re-issues the depth group in full, unchanged values included, and pops the
// driver's stack last.
TEST_F(PpaOnCompatibility, TheBitsNotEmulatedGoOnAndTheGroupsAreRestoredWhole) {
  app().call<Slot::glPushAttrib>()(GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
  EXPECT_EQ(calls(), std::vector<std::string>{line("glPushAttrib", GLbitfield(GL_CURRENT_BIT))});
  app().call<Slot::glDepthFunc>()(GL_GREATER);
  calls();
  app().call<Slot::glPopAttrib>()();
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glDisable", GLenum(GL_DEPTH_TEST)),
                                               line("glDepthFunc", GLenum(GL_LESS)), line("glClearDepth", 1.0),
                                               line("glDepthMask", GLboolean(1)), line("glPopAttrib")}));
  GLint value = 0;
  app().call<Slot::glFogf>()(GL_FOG_START, 3.5f);
  EXPECT_TRUE(ppa().glGetv<GLint>(ctx.get(), GL_FOG_START, &value));
  EXPECT_EQ(value, 3);
}

// The matrix mode was the one change, so one call is expected, where the depth group above is
// re-issued whole. No glPopAttrib follows, since the push passed no bits on.
TEST_F(PpaOnCompatibility, APopOfTheTransformGroupIssuesOnlyItsDifferences) {
  app().call<Slot::glPushAttrib>()(GL_TRANSFORM_BIT);
  app().call<Slot::glMatrixMode>()(GL_PROJECTION);
  calls();
  app().call<Slot::glPopAttrib>()();
  EXPECT_EQ(calls(), std::vector<std::string>{line("glMatrixMode", GLenum(GL_MODELVIEW))});
}

TEST_F(PpaOnCompatibility, AllGroupsArePushedInOrderAndLogged) {
  LogCapture capture;
  // A static switch, so it is turned off right after the push; left on, it would carry over into
  // later tests.
  Logging::enableInternal = true;
  app().call<Slot::glPushAttrib>()(GL_ALL_ATTRIB_BITS);
  Logging::enableInternal = false;
  int pushLines = 0;
  std::string order;
  for (const std::string& message : capture.messages()) {
    // The marker is 24 characters long with its final space, so at + 24 is where the group name
    // begins.
    const std::size_t at = message.find("Zorvel::Ppa::PushAttrib ");
    if (at == std::string::npos) continue;
    ++pushLines;
    // Takes the word up to the next space. If no space follows, the length comes out larger than
    // the rest of the message and substr stops at its end.
    order += message.substr(at + 24, message.find(' ', at + 24) - at - 24) + " ";
  }
  EXPECT_EQ(pushLines, 19);
  EXPECT_EQ(order.rfind("GL_DEPTH_BUFFER_BIT GL_STENCIL_BUFFER_BIT GL_POLYGON_BIT GL_TRANSFORM_BIT", 0), 0u) << order;
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
