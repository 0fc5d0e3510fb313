// The fixed-function enables and the state queries the emulator answers
// from its own state; what it does not answer goes on below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "IffSupport.h"
#include "info/token.h"

namespace Zorvel {
namespace {

using namespace TestSupport;
using Emu::Iff;

// Drives the emulator through its GL entry points and reads the outcome three ways: through the
// getters, straight from the record in state(), and through sequence() and callLog(), which tell
// what reached the driver. An empty log shows that an answer came from the emulator, and a listed
// name shows that the call went on. Tests that make calls first and judge only later ones clear
// the log in between.
class IffQuery : public IffTest {
 public:
  GLboolean isEnabled(GLenum cap) { return gl<Slot::glIsEnabled>()(cap); }
  GLint integer(GLenum pname) {
    // No test here expects -1, so a getter that writes nothing fails the comparison instead of
    // passing for a 0.
    GLint value = -1;
    gl<Slot::glGetIntegerv>()(pname, &value);
    return value;
  }
  GLboolean boolean(GLenum pname) {
    // 2 is neither GL_FALSE nor GL_TRUE, so an unwritten answer matches neither.
    GLboolean value = 2;
    gl<Slot::glGetBooleanv>()(pname, &value);
    return value;
  }
};

// Ties a capability to the one field of the record it must change.
struct EnableCase {
  GLenum cap;
  // A plain function pointer, so the lambdas that fill it cannot capture: they get the store as it
  // is at the moment of each check, once after the enable and once after the disable.
  bool (*field)(const Iff::State::Store&);
};

// Each capability the emulator implements: recorded, answered, and never
// passed to the ES 2.0 driver, which would refuse it.
TEST_F(IffQuery, TheEmulatedCapabilitiesAreRecordedAndAnswered) {
  // The numbered capabilities check the index as well: GL_LIGHT0 + 7 must land in lights[7], the
  // last of the eight lights, and GL_TEXTURE_GEN_R in texgen[2], after S and T. The texture
  // targets share one mask, enables, of which each is a bit.
  const EnableCase cases[] = {
      {GL_LIGHTING, [](const Iff::State::Store& s) { return s.lighting; }},
      {GL_COLOR_MATERIAL, [](const Iff::State::Store& s) { return s.colorMaterial; }},
      {GL_FOG, [](const Iff::State::Store& s) { return s.fog.enabled; }},
      {GL_NORMALIZE, [](const Iff::State::Store& s) { return s.normalize; }},
      {GL_RESCALE_NORMAL, [](const Iff::State::Store& s) { return s.rescaleNormal; }},
      {GL_COLOR_SUM, [](const Iff::State::Store& s) { return s.colorSum; }},
      {GL_ALPHA_TEST, [](const Iff::State::Store& s) { return s.alphaTest.enabled; }},
      {GL_CLIP_PLANE0 + 5, [](const Iff::State::Store& s) { return s.clipEnabled[5]; }},
      {GL_LIGHT0 + 7, [](const Iff::State::Store& s) { return s.lights[7].enabled; }},
      {GL_TEXTURE_GEN_R, [](const Iff::State::Store& s) { return s.textures[0].texgen[2].enabled; }},
      {GL_TEXTURE_2D, [](const Iff::State::Store& s) { return s.textures[0].enables == Iff::target2D; }},
      {GL_TEXTURE_CUBE_MAP, [](const Iff::State::Store& s) { return (s.textures[0].enables & Iff::targetCubeMap) != 0; }},
  };
  // All rows run on the same context, so each pass must leave its capability off. The
  // GL_TEXTURE_2D row compares the whole mask with target2D and would fail if another target were
  // still enabled.
  for (const EnableCase& c : cases) {
    SCOPED_TRACE(Token::GLenumToString(c.cap));
    parts(iff()).version().Reset();
    gl<Slot::glEnable>()(c.cap);
    EXPECT_TRUE(c.field(state().raw));
    // The change has to be stamped as well as stored: the store's version must be the counter's
    // current one after the enable.
    EXPECT_EQ(state().raw.version, iff().version().Current());
    EXPECT_EQ(isEnabled(c.cap), GL_TRUE);
    // glIsEnabled and the glGet forms are separate ways in, and have to agree on the same
    // capability.
    EXPECT_EQ(boolean(c.cap), GL_TRUE);
    gl<Slot::glDisable>()(c.cap);
    EXPECT_FALSE(c.field(state().raw));
    EXPECT_EQ(isEnabled(c.cap), GL_FALSE);
    EXPECT_EQ(integer(c.cap), 0);
  }
  // Checked after the loop, so it covers the enables, disables and queries of all the rows
  // together.
  EXPECT_TRUE(sequence().empty());
}

// On ES 2.0 point sprites, their units and origin, the program point size
// and the vertex colours' clamping are the emulator's: answered, and not
// passed to the driver, which lacks them (a sprite's program reads them,
// and an application's vertex shader the clamp: the sprite and over-bright
// scenes show what they do); the other point parameters and colour clamps
// go on.
TEST_F(IffQuery, PointSpritesProgramPointSizeAndVertexColourClampingAreRecorded) {
  for (GLenum cap : {GL_POINT_SPRITE, GL_VERTEX_PROGRAM_POINT_SIZE}) {
    SCOPED_TRACE(Token::GLenumToString(cap));
    gl<Slot::glEnable>()(cap);
    EXPECT_EQ(isEnabled(cap), GL_TRUE);
    EXPECT_EQ(boolean(cap), GL_TRUE);
    gl<Slot::glDisable>()(cap);
    EXPECT_EQ(isEnabled(cap), GL_FALSE);
    EXPECT_EQ(integer(cap), 0);
  }
  // A unit's GL_COORD_REPLACE, set through the unit's name and through the
  // active unit (0), by an integer and by a float.
  gl<Slot::glMultiTexEnviEXT>()(GL_TEXTURE2, GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
  // The float form has to take 1.0f as GL_TRUE; no unit is named, so it goes to unit 0, the active
  // one.
  gl<Slot::glTexEnvf>()(GL_POINT_SPRITE, GL_COORD_REPLACE, 1.0f);
  // Units 0 and 2 were set and unit 1 was not, so the GL_FALSE expected of unit 1 shows that the
  // flag is kept per unit and that setting unit 2 did not touch its neighbour.
  for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2}) {
    SCOPED_TRACE(Token::GLenumToString(unit));
    GLint replaced = -1;
    gl<Slot::glGetMultiTexEnvivEXT>()(unit, GL_POINT_SPRITE, GL_COORD_REPLACE, &replaced);
    EXPECT_EQ(replaced, unit == GL_TEXTURE1 ? GL_FALSE : GL_TRUE);
  }
  GLfloat activeReplaced = -1;
  gl<Slot::glGetTexEnvfv>()(GL_POINT_SPRITE, GL_COORD_REPLACE, &activeReplaced);
  EXPECT_EQ(activeReplaced, 1.0f);
  gl<Slot::glPointParameteri>()(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  // The vector form carries the enum as a float. Enum values of this size are far below 2^24, so
  // the conversion is exact and the emulator can turn it back into the same enum.
  const GLfloat upperLeft = GLfloat(GL_UPPER_LEFT);
  gl<Slot::glPointParameterfv>()(GL_POINT_SPRITE_COORD_ORIGIN, &upperLeft);
  gl<Slot::glClampColor>()(GL_CLAMP_VERTEX_COLOR, GL_FALSE);
  gl<Slot::glClampColor>()(GL_CLAMP_VERTEX_COLOR, GL_FIXED_ONLY);  // the framebuffer is of fixed point
  EXPECT_TRUE(sequence().empty()) << ::testing::PrintToString(callLog());
  // Values GL refuses go on to the driver (which has both functions here)
  // for its error, and no emulator sees them.
  gl<Slot::glPointParameteri>()(GL_POINT_SPRITE_COORD_ORIGIN, GL_RGBA);
  gl<Slot::glClampColor>()(GL_CLAMP_VERTEX_COLOR, GL_RGBA);
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glPointParameteri", "glClampColor"}));
  // Starts the log afresh, so that the next expectation lists only the two calls that follow.
  callLog().clear();
  gl<Slot::glPointParameterf>()(GL_POINT_SIZE_MIN, 2.0f);
  gl<Slot::glClampColor>()(GL_CLAMP_FRAGMENT_COLOR, GL_FALSE);
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glPointParameterf", "glClampColor"}));
}

// This enable is kept twice: as a flag in the raw state and as a float, 1.0 for on, among the
// uniforms.
TEST_F(IffQuery, TheAlphaTestEnableIsAlsoAUniform) {
  parts(iff()).version().Reset();
  gl<Slot::glEnable>()(GL_ALPHA_TEST);
  EXPECT_EQ(state().uniform.alphaTest.enabled, 1.0f);
  // One enable gives the raw state, the uniform block and the alpha-test entry within it the same
  // version. A change to how the enable is recorded must keep all three in step.
  EXPECT_EQ(state().uniform.alphaTest.version, state().raw.version);
  EXPECT_EQ(state().uniform.version, state().raw.version);
}

// The texture enables are the active unit's; other capabilities go on.
TEST_F(IffQuery, OtherCapabilitiesGoOnAndTextureEnablesAreTheActiveUnits) {
  // Unit 2 rather than the default 0, so that an enable recorded on the wrong unit shows up in the
  // last check.
  gl<Slot::glActiveTexture>()(GL_TEXTURE2);
  // A copy of the whole store, not a reference: the comparison after the enable then covers every
  // field that the store's equality looks at.
  const Iff::State::Store before = state().raw;
  gl<Slot::glEnable>()(GL_DEPTH_TEST);
  EXPECT_TRUE(state().raw == before);
  // glActiveTexture is in the list too: the emulator follows the active unit, yet the driver still
  // gets the call. The check stands before the texture enable, so only these two calls are
  // expected.
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glActiveTexture", "glEnable"}));
  gl<Slot::glEnable>()(GL_TEXTURE_2D);
  EXPECT_EQ(state().raw.textures[2].enables, Iff::target2D);
  EXPECT_EQ(isEnabled(GL_TEXTURE_2D), GL_TRUE);
  EXPECT_EQ(state().raw.textures[0].enables, 0u);
}

// Units from 4 on have no record: their enables change nothing, and while
// one is active no texture target's enable is answered here (coordinate
// generation is refused there, past the coordinate sets). The capabilities
// without a unit are answered all the same.
TEST_F(IffQuery, AUnitWithoutARecordChangesAndAnswersNothing) {
  const Iff::State::Store before = state().raw;
  // Both ways to a unit without a record are tried: by index here (4 is the first past units 0 to
  // 3) and, further down, through the active unit.
  gl<Slot::glEnablei>()(GL_TEXTURE_GEN_S, 4);
  gl<Slot::glEnableIndexedEXT>()(GL_TEXTURE_2D, 5);
  gl<Slot::glActiveTexture>()(GL_TEXTURE5);
  gl<Slot::glEnable>()(GL_TEXTURE_2D);
  gl<Slot::glEnable>()(GL_TEXTURE_GEN_S);
  EXPECT_TRUE(state().raw == before);
  callLog().clear();
  ctx->contextInfo = describedAs(Profile::compatibility);  // whose driver takes the query
  EXPECT_EQ(isEnabled(GL_TEXTURE_2D), GL_FALSE);
  EXPECT_EQ(sequence(), std::vector<std::string>{"glIsEnabled"});
  EXPECT_FALSE(iff().EnableIndexed(ctx.get(), GL_BLEND, 7));
  // IsEnabled returns whether the emulator answers at all, and hands the answer itself back
  // through its last argument. A false return therefore says nothing about the capability being
  // off.
  GLboolean answer = GL_TRUE;
  EXPECT_FALSE(iff().IsEnabled(ctx.get(), GL_TEXTURE_2D, answer));
  // Unit 5 is still active here, which must not matter to lighting.
  gl<Slot::glEnable>()(GL_LIGHTING);
  EXPECT_TRUE(iff().IsEnabled(ctx.get(), GL_LIGHTING, answer));
  EXPECT_EQ(answer, GL_TRUE);
}

// The indexed getters answer the state of the unit they name, whatever
// the active unit; other names and units without a record go on.
TEST_F(IffQuery, TheIndexedQueriesAnswerTheUnitTheyName) {
  // The state goes to units 2 and 3 while unit 0 stays active, so an answer taken from the active
  // unit would differ from the expected one.
  gl<Slot::glEnableIndexedEXT>()(GL_TEXTURE_2D, 2);
  gl<Slot::glEnableIndexedEXT>()(GL_TEXTURE_GEN_Q, 3);
  gl<Slot::glMatrixTranslatefEXT>()(GL_TEXTURE3, 0, 0, 2);
  // A push copies the top matrix, so the depth of unit 3's stack goes from 1 to 2 while the
  // translation stays readable on top.
  gl<Slot::glMatrixPushEXT>()(GL_TEXTURE3);
  gl<Slot::glMultiTexCoord4f>()(GL_TEXTURE2, 1, 2, 3, 4);
  // Drops whatever the setup sent, so that the empty log expected below speaks of the queries
  // alone.
  callLog().clear();
  EXPECT_EQ(isEnabled(GL_TEXTURE_2D), GL_FALSE);  // the active unit 0's
  EXPECT_EQ(gl<Slot::glIsEnabledIndexedEXT>()(GL_TEXTURE_2D, 2), GL_TRUE);
  EXPECT_EQ(gl<Slot::glIsEnabledIndexedEXT>()(GL_TEXTURE_GEN_Q, 3), GL_TRUE);
  EXPECT_EQ(gl<Slot::glIsEnabledIndexedEXT>()(GL_TEXTURE_2D, 3), GL_FALSE);
  GLboolean b = 2;
  gl<Slot::glGetBooleanIndexedvEXT>()(GL_TEXTURE_2D, 2, &b);
  EXPECT_EQ(b, GL_TRUE);
  GLint depth = -1;
  gl<Slot::glGetIntegerIndexedvEXT>()(GL_TEXTURE_STACK_DEPTH, 3, &depth);
  EXPECT_EQ(depth, 2);
  GLfloat m[16] = {};
  gl<Slot::glGetFloatIndexedvEXT>()(GL_TEXTURE_MATRIX, 3, m);
  // Matrices are stored by columns: the z translation is column 3, row 2, so element 3 * 4 + 2 =
  // 14.
  EXPECT_EQ(m[14], 2.0f);
  GLdouble d[16] = {};
  gl<Slot::glGetDoubleIndexedvEXT>()(GL_TEXTURE_MATRIX, 0, d);
  EXPECT_EQ(d[14], 0.0);
  GLfloat coords[4] = {};
  gl<Slot::glGetFloati_vEXT>()(GL_CURRENT_TEXTURE_COORDS, 2, coords);
  EXPECT_EQ(std::vector<GLfloat>(coords, coords + 4), (std::vector<GLfloat>{1, 2, 3, 4}));
  EXPECT_TRUE(callLog().empty()) << ::testing::PrintToString(callLog());
  // These three go on for two reasons: GL_BLEND is not the emulator's state, and unit 4 has no
  // record. Their results are not looked at, only that the calls arrive in order and under their
  // own names.
  GLint blend = -1;
  gl<Slot::glGetIntegerIndexedvEXT>()(GL_BLEND, 0, &blend);
  gl<Slot::glIsEnabledIndexedEXT>()(GL_TEXTURE_2D, 4);
  gl<Slot::glGetFloatIndexedvEXT>()(GL_TEXTURE_MATRIX, 4, m);
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glGetIntegerIndexedvEXT", "glIsEnabledIndexedEXT",
                                                  "glGetFloatIndexedvEXT"}));
}

struct ValueCase {
  GLenum pname;
  GLint expected;
};

TEST_F(IffQuery, LimitsAndStateValues) {
  // The name is chosen to break narrower paths. It is past the largest GLint, 2147483647, and a
  // float, whose steps are 256 at this size, would round it to 4000000000; a double holds it
  // exactly.
  parts(iff()).applicationPrograms().setApplicationProgram(4000000001u);
  const ValueCase cases[] = {
      {GL_MAX_LIGHTS, 8},
      {GL_MAX_CLIP_PLANES, 8},
      {GL_MAX_MODELVIEW_STACK_DEPTH, 128},
      {GL_MAX_PROJECTION_STACK_DEPTH, 128},
      {GL_MAX_TEXTURE_STACK_DEPTH, 128},
      {GL_MAX_TEXTURE_UNITS, 4},
      {GL_MAX_TEXTURE_COORDS, 4},
      {GL_MATRIX_MODE, GL_MODELVIEW},
      {GL_MODELVIEW_STACK_DEPTH, 1},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(integer(c.pname), c.expected) << Token::GLenumToString(c.pname);
  GLdouble program = 0;
  gl<Slot::glGetDoublev>()(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 4000000001.0);  // every name exactly
  GLfloat color[4] = {};
  // Each component is a sum of powers of two, so the values survive the round trip and can be
  // compared for equality.
  const GLfloat fog[4] = {0.25f, 0.5f, 0.75f, 1};
  gl<Slot::glFogfv>()(GL_FOG_COLOR, fog);
  gl<Slot::glGetFloatv>()(GL_FOG_COLOR, color);
  EXPECT_EQ(std::vector<float>(color, color + 4), floats({0.25f, 0.5f, 0.75f, 1}));
}

// A query of several values answers each as its own boolean.
TEST_F(IffQuery, BooleanQueriesAnswerEachValueOnItsOwn) {
  GLboolean m[16];
  std::fill(m, m + 16, GLboolean(2));
  gl<Slot::glGetBooleanv>()(GL_MODELVIEW_MATRIX, m);
  // The matrix is still the identity: i % 5 == 0 picks elements 0, 5, 10 and 15, its diagonal.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? GL_TRUE : GL_FALSE) << i;
  const GLfloat zero[16] = {};
  // With a zero matrix the diagonal has to turn GL_FALSE as well.
  gl<Slot::glLoadMatrixf>()(zero);
  gl<Slot::glGetBooleanv>()(GL_MODELVIEW_MATRIX, m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], GL_FALSE) << i;
  // 0.5 must answer GL_TRUE, since any value but zero is true; a conversion by way of an integer
  // could lose it to 0.
  const GLfloat fog[4] = {0.5f, 0, 1, 0};
  gl<Slot::glFogfv>()(GL_FOG_COLOR, fog);
  GLboolean colour[4] = {2, 2, 2, 2};
  gl<Slot::glGetBooleanv>()(GL_FOG_COLOR, colour);
  EXPECT_EQ(std::vector<GLboolean>(colour, colour + 4), (std::vector<GLboolean>{GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE}));
  // The limit is 8, but the boolean form must say GL_TRUE, not 8.
  EXPECT_EQ(boolean(GL_MAX_LIGHTS), GL_TRUE);
  EXPECT_EQ(boolean(GL_CURRENT_PROGRAM), GL_FALSE);
  EXPECT_TRUE(sequence().empty());
}

// ---- The state the emulator keeps, in every getter form --------------------------

struct StateQueryCase {
  const char* what;
  // Brings the state about before the queries; it does nothing in the rows that read a default.
  // The fixture is passed in because a function pointer cannot capture it.
  void (*set)(IffQuery&);
  GLenum pname;
  std::vector<float> values;  // the float form's answer; the double form's too
  // Written out by hand rather than derived from the floats, because the conversion depends on the
  // state: colours, normals and the alpha reference are spread over the whole GLint range, while
  // other values are rounded.
  std::vector<GLint> integers;
};

constexpr GLint kMost = 2147483647;
// Written as a subtraction because 2147483648 does not fit an int, so the literal could not simply
// be negated.
constexpr GLint kLeast = -2147483647 - 1;

// The integers of the colour-like rows fit ((2^32 - 1) * c - 1) / 2 with the fraction dropped: 1
// gives kMost, -1 gives kLeast, 0.5 gives 1073741823.25 and so 1073741823, and 0 gives -0.5 and so
// 0. Scaling by kMost alone would miss kLeast by one.
const StateQueryCase kStateQueries[] = {
    {"the current colour by default", [](IffQuery&) {}, GL_CURRENT_COLOR, {1, 1, 1, 1}, {kMost, kMost, kMost, kMost}},
    {"a current colour", [](IffQuery& t) { t.gl<Slot::glColor4f>()(1, 0.5f, 0, -1); }, GL_CURRENT_COLOR,
     {1, 0.5f, 0, -1}, {kMost, 1073741823, 0, kLeast}},
    {"a colour past [-1, 1] clamps as an integer", [](IffQuery& t) { t.gl<Slot::glColor4f>()(2, -3, 0.25f, 1); },
     GL_CURRENT_COLOR, {2, -3, 0.25f, 1}, {kMost, kLeast, 536870911, kMost}},
    {"a current secondary colour", [](IffQuery& t) { t.gl<Slot::glSecondaryColor3f>()(0.25f, 0, 1); },
     GL_CURRENT_SECONDARY_COLOR, {0.25f, 0, 1, 1}, {536870911, 0, kMost, kMost}},
    {"the current normal by default", [](IffQuery&) {}, GL_CURRENT_NORMAL, {0, 0, 1}, {0, 0, kMost}},
    {"a current normal", [](IffQuery& t) { t.gl<Slot::glNormal3f>()(1, 0, -1); }, GL_CURRENT_NORMAL, {1, 0, -1},
     {kMost, 0, kLeast}},
    {"a fog coordinate rounds as an integer", [](IffQuery& t) { t.gl<Slot::glFogCoordf>()(2.6f); },
     GL_CURRENT_FOG_COORD, {2.6f}, {3}},
    {"the texture coordinates of the active unit",
     [](IffQuery& t) {
       // Coordinates are rounded, not scaled, and halves go away from zero: 1.5 gives 2 and -2.5
       // gives -3. The unit is made active afterwards because the query names none.
       t.gl<Slot::glMultiTexCoord4f>()(GL_TEXTURE1, 1.5f, -2.5f, 0.25f, 1);
       t.gl<Slot::glActiveTexture>()(GL_TEXTURE1);
     },
     GL_CURRENT_TEXTURE_COORDS, {1.5f, -2.5f, 0.25f, 1}, {2, -3, 0, 1}},
    {"the edge flag by default", [](IffQuery&) {}, GL_EDGE_FLAG, {1}, {1}},
    {"an edge flag", [](IffQuery& t) { t.gl<Slot::glEdgeFlag>()(GL_FALSE); }, GL_EDGE_FLAG, {0}, {0}},
    {"an edge flag by pointer",
     [](IffQuery& t) {
       // The flag is gone once the lambda returns, before any query runs, so the emulator has to
       // take the value during the call and not keep the pointer.
       const GLboolean flag = GL_FALSE;
       t.gl<Slot::glEdgeFlagv>()(&flag);
     },
     GL_EDGE_FLAG, {0}, {0}},
    {"the alpha-test function", [](IffQuery& t) { t.gl<Slot::glAlphaFunc>()(GL_GEQUAL, 0.5f); }, GL_ALPHA_TEST_FUNC,
     {float(GL_GEQUAL)}, {GL_GEQUAL}},
    {"the alpha-test reference, not rounded by a draw",
     [](IffQuery& t) {
       t.gl<Slot::glAlphaFunc>()(GL_GEQUAL, 0.3f);
       // Takes the place of the draw. The reference must still read as given: 0.3f is about
       // 0.300000012, which converts like a colour to 644245119.35 and so 644245119.
       t.iff().UpdateProgramKey();
     },
     GL_ALPHA_TEST_REF, {0.3f}, {644245119}},
    {"the shade model by default", [](IffQuery&) {}, GL_SHADE_MODEL, {float(GL_SMOOTH)}, {GL_SMOOTH}},
    {"a shade model", [](IffQuery& t) { t.gl<Slot::glShadeModel>()(GL_FLAT); }, GL_SHADE_MODEL, {float(GL_FLAT)},
     {GL_FLAT}},
    {"the light-model ambient",
     [](IffQuery& t) {
       const GLfloat ambient[4] = {0.25f, 0.5f, 0.75f, 1};
       t.gl<Slot::glLightModelfv>()(GL_LIGHT_MODEL_AMBIENT, ambient);
     },
     GL_LIGHT_MODEL_AMBIENT, {0.25f, 0.5f, 0.75f, 1}, {536870911, 1073741823, 1610612735, kMost}},
    {"a local viewer", [](IffQuery& t) { t.gl<Slot::glLightModeli>()(GL_LIGHT_MODEL_LOCAL_VIEWER, 1); },
     GL_LIGHT_MODEL_LOCAL_VIEWER, {1}, {1}},
    {"two-sided lighting", [](IffQuery& t) { t.gl<Slot::glLightModeli>()(GL_LIGHT_MODEL_TWO_SIDE, 1); },
     GL_LIGHT_MODEL_TWO_SIDE, {1}, {1}},
    {"the colour control by default", [](IffQuery&) {}, GL_LIGHT_MODEL_COLOR_CONTROL, {float(GL_SINGLE_COLOR)},
     {GL_SINGLE_COLOR}},
    {"a separate specular colour",
     [](IffQuery& t) { t.gl<Slot::glLightModeli>()(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR); },
     GL_LIGHT_MODEL_COLOR_CONTROL, {float(GL_SEPARATE_SPECULAR_COLOR)}, {GL_SEPARATE_SPECULAR_COLOR}},
    {"the colour-material face by default", [](IffQuery&) {}, GL_COLOR_MATERIAL_FACE, {float(GL_FRONT_AND_BACK)},
     {GL_FRONT_AND_BACK}},
    {"the colour-material parameter by default", [](IffQuery&) {}, GL_COLOR_MATERIAL_PARAMETER,
     {float(GL_AMBIENT_AND_DIFFUSE)}, {GL_AMBIENT_AND_DIFFUSE}},
    {"a colour-material face", [](IffQuery& t) { t.gl<Slot::glColorMaterial>()(GL_BACK, GL_SPECULAR); },
     GL_COLOR_MATERIAL_FACE, {float(GL_BACK)}, {GL_BACK}},
    {"a colour-material parameter", [](IffQuery& t) { t.gl<Slot::glColorMaterial>()(GL_FRONT, GL_EMISSION); },
     GL_COLOR_MATERIAL_PARAMETER, {float(GL_EMISSION)}, {GL_EMISSION}},
    {"the fog-coordinate source by default", [](IffQuery&) {}, GL_FOG_COORD_SRC, {float(GL_FRAGMENT_DEPTH)},
     {GL_FRAGMENT_DEPTH}},
    {"a fog-coordinate source", [](IffQuery& t) { t.gl<Slot::glFogi>()(GL_FOG_COORD_SRC, GL_FOG_COORD); },
     GL_FOG_COORD_SRC, {float(GL_FOG_COORD)}, {GL_FOG_COORD}},
    {"the client active texture", [](IffQuery& t) { t.gl<Slot::glClientActiveTexture>()(GL_TEXTURE2); },
     GL_CLIENT_ACTIVE_TEXTURE, {float(GL_TEXTURE2)}, {GL_TEXTURE2}},
    {"the fog colour is a colour too",
     [](IffQuery& t) {
       const GLfloat fog[4] = {0.25f, 0.5f, 0.75f, 1};
       t.gl<Slot::glFogfv>()(GL_FOG_COLOR, fog);
     },
     GL_FOG_COLOR, {0.25f, 0.5f, 0.75f, 1}, {536870911, 1073741823, 1610612735, kMost}},
};

// Each is answered from the emulator's record in all four forms, with GL's
// conversions, and none reaches the ES 2.0 driver, which knows none of them.
TEST_F(IffQuery, TheStateItKeepsIsAnsweredInEveryForm) {
  for (const StateQueryCase& c : kStateQueries) {
    SCOPED_TRACE(c.what);
    // Run before each row's setter, so that rows reading a default do not depend on what earlier
    // rows set.
    create(16);
    c.set(*this);
    // Has to come after the setter, which may itself reach the driver, as the row that calls
    // glActiveTexture does.
    callLog().clear();
    const std::size_t n = c.values.size();
    // Each buffer has one element more than the answer needs. Its fill value stays in place unless
    // the getter writes too far, and the overrun then lands inside the buffer where it can be
    // seen.
    std::vector<GLfloat> floatsOut(n + 1, -7.0f);
    std::vector<GLdouble> doublesOut(n + 1, -7.0);
    std::vector<GLint> integersOut(n + 1, -7);
    std::vector<GLboolean> booleansOut(n + 1, 2);
    gl<Slot::glGetFloatv>()(c.pname, floatsOut.data());
    gl<Slot::glGetDoublev>()(c.pname, doublesOut.data());
    gl<Slot::glGetIntegerv>()(c.pname, integersOut.data());
    gl<Slot::glGetBooleanv>()(c.pname, booleansOut.data());
    std::vector<GLdouble> doubles;
    std::vector<GLboolean> booleans;
    // The other two forms follow from the floats. The double is the widened float, so 0.3f is
    // expected with its float error and not as 0.3; the boolean is true for anything but zero, -1
    // included.
    for (float v : c.values) {
      doubles.push_back(double(v));
      booleans.push_back(v != 0 ? GL_TRUE : GL_FALSE);
    }
    EXPECT_EQ(std::vector<GLfloat>(floatsOut.begin(), floatsOut.begin() + n), c.values);
    EXPECT_EQ(std::vector<GLdouble>(doublesOut.begin(), doublesOut.begin() + n), doubles);
    EXPECT_EQ(std::vector<GLint>(integersOut.begin(), integersOut.begin() + n), c.integers);
    EXPECT_EQ(std::vector<GLboolean>(booleansOut.begin(), booleansOut.begin() + n), booleans);
    // Nothing past the values is written.
    EXPECT_EQ(floatsOut[n], -7.0f);
    EXPECT_EQ(integersOut[n], -7);
    EXPECT_EQ(booleansOut[n], 2);
    EXPECT_TRUE(sequence().empty()) << ::testing::PrintToString(callLog());
  }
}

TEST_F(IffQuery, MatricesAreReadInGLsOrder) {
  gl<Slot::glTranslatef>()(1, 2, 3);
  GLfloat m[16];
  gl<Slot::glGetFloatv>()(GL_MODELVIEW_MATRIX, m);
  // The translation is the fourth column, elements 12 to 15, with the 1 of the bottom row last.
  EXPECT_EQ(std::vector<float>(m + 12, m + 16), floats({1, 2, 3, 1}));
  GLint mi[16];
  gl<Slot::glGetIntegerv>()(GL_MODELVIEW_MATRIX, mi);
  // Matrix elements are rounded, not spread over the integer range as colours are: 2 stays 2.
  EXPECT_EQ(mi[13], 2);
  GLdouble md[16];
  // The translation went to the modelview matrix, the current mode by default, so the projection
  // must still be the identity.
  gl<Slot::glGetDoublev>()(GL_PROJECTION_MATRIX, md);
  EXPECT_EQ(md[0], 1.0);
  EXPECT_EQ(md[12], 0.0);
}

TEST_F(IffQuery, QueriesItDoesNotKnowGoOn) {
  // The answers are ignored; what counts is that each query goes on in the form it was asked in,
  // integer as integer and boolean as boolean.
  integer(GL_VIEWPORT);
  boolean(GL_DEPTH_WRITEMASK);
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glGetIntegerv", "glGetBooleanv"}));
}

}  // namespace
}  // namespace Zorvel
