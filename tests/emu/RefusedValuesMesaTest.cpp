// Calls with arguments GL refuses, and a few answers that follow from the
// layer's records, through Zorvel on Mesa's strict ES 2.0 driver and on
// Mesa's desktop GL. A refused call leaves its error and changes nothing: no
// record keeps its value, so a push and pop of its group afterwards raises no
// error and the state answers what was in force before it.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// Side of the square picture in pixels. Both contexts and pixelSpace are given it, and the drawing
// helpers derive their sizes and read positions from it, so changing it moves the pixels they read
// as well.
constexpr int kSize = 16;
// Stands for the unknown enum throughout the tables. Calls that take an integer parameter get it
// as GLint(kBad), which stays positive (48879), so a refusal there is not about a sign.
constexpr GLenum kBad = 0xBEEF;

using Answers = std::vector<GLint>;

// One row of the tables below, filled by position, so the order of the fields matters. Any of the
// three functions may be null, and run() then skips that step.
struct Case {
  const char* name;
  GLenum error;      // what GL leaves for the call
  GLbitfield group;  // pushed and popped after the call (0: none)
  // Puts the state in force that the call must leave alone. Errors raised here are drained and not
  // reported.
  void (*before)(const SceneGL& gl);
  // The call under test. With none, the call error is GL_NO_ERROR, which is what such a row must
  // name.
  void (*call)(const SceneGL& gl);
  // Appends what the state answers once the call, and the push and pop if there is one, are over.
  // The values are compared between the two contexts, not with numbers in the table.
  void (*answers)(const SceneGL& gl, Answers& out);
  // Where Mesa's desktop GL departs from GL on the call (its error is then
  // not compared): why.
  const char* desktopDeparts;
  // What the layer's compile log names (null: nothing looked for).
  const char* emulatedLog;
};

// What one run of a case saw.
struct Run {
  // The first error of each stage, kept apart so that a failure tells whether the call, the pop or
  // the queries raised it.
  GLenum callError = GL_NO_ERROR, popError = GL_NO_ERROR, queryError = GL_NO_ERROR;
  Answers answers;
  std::string log;
};

// The log of the last shader a case compiled.
std::string compileLog;

// Returns the oldest error and clears those behind it, so the next stage starts clean. With
// GL_INVALID_ENUM pending alone, it is returned and the loop's first read finds GL_NO_ERROR and
// stops.
GLenum drainedError(const SceneGL& gl) {
  const GLenum first = gl.GetError();
  // Bounded, because a context that answers every glGetError with an error would otherwise keep
  // the test here for good.
  for (int i = 0; i < 8 && gl.GetError() != GL_NO_ERROR; ++i) {
  }
  return first;
}

// Plays a case in one context: setup, call, push and pop, then answers, with the errors drained
// between the stages. Nothing is judged here; expectAsGL compares the two runs.
Run run(const SceneGL& gl, const Case& c) {
  Run r;
  pixelSpace(gl, kSize);
  if (c.before) c.before(gl);
  // An error left by the setup would otherwise be taken for the call's.
  drainedError(gl);
  // The log is a global shared by both runs and all cases. Without this, a case that compiles
  // nothing would report the log of an earlier one.
  compileLog.clear();
  if (c.call) c.call(gl);
  // Read before the push, or an error of the push or pop could be mistaken for the call's.
  r.callError = drainedError(gl);
  // A record that kept a refused value would be saved by the push and set again by the pop, which
  // shows as popError or as a different answer below. With group 0 the state is queried straight
  // after the call.
  if (c.group) {
    gl.PushAttrib(c.group);
    gl.PopAttrib();
  }
  r.popError = drainedError(gl);
  // Comes after the pop on purpose: the answers then show what the pop restored, not just what the
  // call left.
  if (c.answers) c.answers(gl, r.answers);
  r.queryError = drainedError(gl);
  // Copied last, since the cases that compile do so inside their answers function.
  r.log = compileLog;
  return r;
}

// Appends one integer for each name, in the order given. It suits names with a single value;
// integerVector takes the ones that answer several.
void integers(const SceneGL& gl, Answers& out, std::initializer_list<GLenum> pnames) {
  for (GLenum pname : pnames) out.push_back(integer(gl, pname));
}

// The first `count` integers of one query.
void integerVector(const SceneGL& gl, Answers& out, GLenum pname, int count) {
  // The -7 marks what the query did not write, so a query that answers nothing is not mistaken for
  // one that answers 0. The array bounds both count and the query itself to four integers.
  GLint v[4] = {-7, -7, -7, -7};
  gl.GetIntegerv(pname, v);
  out.insert(out.end(), v, v + count);
}

// Floats in thousandths.
void thousandths(Answers& out, const GLfloat* v, int count) {
  // Rounds to the nearest integer so that tiny float differences between the two drivers do not
  // count. The half takes the sign of the value because the cast cuts towards zero: 0.25 gives
  // 250.5 and then 250, -1 gives -1000.5 and then -1000.
  for (int i = 0; i < count; ++i) out.push_back(GLint(v[i] * 1000.0f + (v[i] < 0 ? -0.5f : 0.5f)));
}

// The first `count` floats of a query of at most 16.
void floats(const SceneGL& gl, Answers& out, GLenum pname, int count = 1) {
  // Sixteen floats hold a whole matrix, which GL writes in full even when the case keeps just the
  // first four, as with GL_MODELVIEW_MATRIX.
  GLfloat v[16];
  for (GLfloat& f : v) f = -7;
  gl.GetFloatv(pname, v);
  thousandths(out, v, count);
}

// Reads light 0, the one the spot cutoff case sets. An answer left unwritten shows as -7000 after
// the scaling.
void light(const SceneGL& gl, Answers& out, GLenum pname, int count = 1) {
  GLfloat v[4] = {-7, -7, -7, -7};
  function(gl, &zglGetLightfv, "glGetLightfv")(GL_LIGHT0, pname, v);
  thousandths(out, v, count);
}

// Reads the front face alone. The cases that use it set their colour or shininess on the front, or
// on both faces at once.
void material(const SceneGL& gl, Answers& out, GLenum pname, int count = 1) {
  GLfloat v[4] = {-7, -7, -7, -7};
  gl.GetMaterialfv(GL_FRONT, pname, v);
  thousandths(out, v, count);
}

// These small wrappers let a row's setup and its refused call go through the same entry point. The
// function helper is handed the layer's function together with the GL name of the call.
void blendEquation(const SceneGL& gl, GLenum mode) { function(gl, &zglBlendEquation, "glBlendEquation")(mode); }
void stencilFunc(const SceneGL& gl, GLenum func, GLint ref, GLuint mask) {
  function(gl, &zglStencilFunc, "glStencilFunc")(func, ref, mask);
}
void stencilOp(const SceneGL& gl, GLenum fail, GLenum zfail, GLenum zpass) {
  function(gl, &zglStencilOp, "glStencilOp")(fail, zfail, zpass);
}
void lineWidth(const SceneGL& gl, GLfloat width) { function(gl, &zglLineWidth, "glLineWidth")(width); }
void hint(const SceneGL& gl, GLenum target, GLenum mode) { function(gl, &zglHint, "glHint")(target, mode); }

// These names answer for the front face, which is why the separate case refuses a call on
// GL_FRONT: a value wrongly kept there would be seen.
void stencilFunction(const SceneGL& gl, Answers& out) {
  integers(gl, out, {GL_STENCIL_FUNC, GL_STENCIL_REF, GL_STENCIL_VALUE_MASK});
}
// In the order of the arguments of glStencilOp, so the setup of the stencil cases answers GL_INCR,
// GL_DECR, GL_INVERT.
void stencilOperations(const SceneGL& gl, Answers& out) {
  integers(gl, out, {GL_STENCIL_FAIL, GL_STENCIL_PASS_DEPTH_FAIL, GL_STENCIL_PASS_DEPTH_PASS});
}

// The red of the picture's pixel at (x, y), in quarters of full red.
GLint redQuartersAt(const SceneGL& gl, int x, int y) {
  // Starts black, so a read that is refused counts as no red.
  unsigned char pixel[4] = {};
  gl.ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // Rounds to the nearest quarter, which absorbs small differences between rasterizers: 255 gives
  // 287 / 64 = 4, both 127 and 128 give 2, and 0 gives 0.
  return (pixel[0] + 32) / 64;
}

// A point sprite over the whole picture whose texture is red in its first
// row (t = 0) and black in its second: red at the top where the origin is
// GL_UPPER_LEFT, at the bottom where it is GL_LOWER_LEFT. Drawn, with the
// origin's answer.
void spriteOrigin(const SceneGL& gl, Answers& out) {
  // Two opaque RGBA texels, one to a row. A row is four bytes long, so GL's default unpack
  // alignment adds no padding between them.
  static const unsigned char texels[8] = {255, 0, 0, 255, 0, 0, 0, 255};
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter wants mipmaps, and with level 0 alone the texture would be
  // incomplete and not sampled. Nearest filtering also keeps red and black from blending.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  gl.Enable(GL_TEXTURE_2D);
  // Without the replacement the whole sprite would take the vertex's own texture coordinate and
  // show one colour, whatever the origin.
  gl.TexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
  gl.Enable(GL_POINT_SPRITE);
  // Centred on (8, 8) with a size of 16, the point reaches from 0 to 16 both ways and so covers
  // the picture.
  gl.PointSize(GLfloat(kSize));
  gl.Begin(GL_POINTS);
  gl.Vertex2f(kSize / 2.0f, kSize / 2.0f);
  gl.End();
  // Window rows count upwards, so kSize - 2 = 14 lies near the top and 1 near the bottom, both
  // well away from the seam at 8. An upper left origin gives 4 then 0, a lower left one 0 then 4.
  out.insert(out.end(), {redQuartersAt(gl, kSize / 2, kSize - 2), redQuartersAt(gl, kSize / 2, 1)});
  integers(gl, out, {GL_POINT_SPRITE_COORD_ORIGIN});
  gl.DeleteTextures(1, &texture);
}

// A quad over the picture of red 2, fogged half-way to black by its fog
// coordinate: full red where the vertex colours go on unclamped, half where
// they are clamped. Drawn, with the clamp's answer.
void vertexClamp(const SceneGL& gl, Answers& out) {
  // The linear fog factor is (end - coordinate) / (end - start) = (1 - 0.5) / 1 = 0.5, and the fog
  // colour is GL's initial black. Red 2 left unclamped becomes 2 * 0.5 = 1, which reads 4
  // quarters; clamped to 1 first, it becomes 0.5 and reads 2.
  gl.Enable(GL_FOG);
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  gl.Fogf(GL_FOG_START, 0);
  gl.Fogf(GL_FOG_END, 1);
  // Takes the fog from the coordinate set below. By default GL takes it from the depth of the
  // fragment, which would not give the half.
  gl.Fogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
  // Colour and fog coordinate are current values that each glVertex picks up, so they must be set
  // before the vertices.
  gl.Color4f(2, 0, 0, 1);
  gl.FogCoordf(0.5f);
  gl.Begin(GL_TRIANGLE_FAN);
  gl.Vertex2f(0, 0);
  gl.Vertex2f(kSize, 0);
  gl.Vertex2f(kSize, kSize);
  gl.Vertex2f(0, kSize);
  gl.End();
  gl.Disable(GL_FOG);
  out.push_back(redQuartersAt(gl, kSize / 2, kSize / 2));
  integers(gl, out, {GL_CLAMP_VERTEX_COLOR});
}

// An unknown origin is refused with GL_INVALID_VALUE, unlike the unknown enums of most rows,
// because it arrives as a parameter's value.
void pointSpriteOrigin(const SceneGL& gl, GLenum origin) {
  function(gl, &zglPointParameteri, "glPointParameteri")(GL_POINT_SPRITE_COORD_ORIGIN, GLint(origin));
}
// Takes GL_FALSE as well as an enum. The setup uses GL_FALSE since clamping is on initially, so
// falling back to the initial state would halve the red that vertexClamp reads.
void clampVertexColour(const SceneGL& gl, GLenum clamp) {
  function(gl, &zglClampColor, "glClampColor")(GL_CLAMP_VERTEX_COLOR, clamp);
}

// Reads factors and equations together, so a refused factor that disturbed an equation, or the
// reverse, is caught too.
void blendState(const SceneGL& gl, Answers& out) {
  integers(gl, out, {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA,
                     GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA});
}

// The current texture coordinates of unit 1, which the client unit is too.
void unitOne(const SceneGL& gl) {
  // The query of the current coordinates answers for the active unit, so this must run before
  // unitOneCoordinates.
  gl.ClientActiveTexture(GL_TEXTURE1);
  gl.ActiveTexture(GL_TEXTURE1);
}
// Four floats, s, t, r and q. A stray write of the refused coordinates to this set would answer
// 250, 500, 750, 500.
void unitOneCoordinates(const SceneGL& gl, Answers& out) { floats(gl, out, GL_CURRENT_TEXTURE_COORDS, 4); }

// Compiles a vertex shader of `text`: its compile status; the log is kept
// for the case.
void compiled(const SceneGL& gl, Answers& out, const char* text) {
  // Runs in the answers step, so its status is compared with desktop GL's while the log goes to
  // compileLog, where run() picks it up afterwards.
  const GLuint shader = gl.CreateShader(GL_VERTEX_SHADER);
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint status = -7, length = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so that log.data() is a terminated string even when the shader has
  // no log or the length query wrote nothing.
  std::vector<char> log(std::size_t(length > 0 ? length : 1), '\0');
  gl.GetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
  compileLog = log.data();
  out.push_back(status);
}

// Four different components, so that a swapped or partly overwritten colour shows. They answer
// 250, 500, 750, 1000.
const GLfloat kColour[4] = {0.25f, 0.5f, 0.75f, 1.0f};

// Names a call with a negative count must neither read nor write.
GLuint someNames[2] = {1, 2};

// Where a row has a setup, it picks values other than GL's initial ones. A layer that reset the
// state on a refusal would then be caught as well as one that kept the refused value. Rows without
// a setup check the errors alone.
const Case kRefusedValues[] = {
    {"BlendFuncOfAnUnknownFactor", GL_INVALID_ENUM, GL_COLOR_BUFFER_BIT,
     [](const SceneGL& gl) { gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
     [](const SceneGL& gl) { gl.BlendFunc(kBad, GL_ONE); }, blendState, nullptr, nullptr},
    {"BlendFuncSeparateOfAnUnknownFactor", GL_INVALID_ENUM, GL_COLOR_BUFFER_BIT,
     [](const SceneGL& gl) { gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
     [](const SceneGL& gl) {
       // One bad factor among four must refuse them all. The other three are valid and differ from
       // the ones in force, so a partial change would show in blendState.
       function(gl, &zglBlendFuncSeparate, "glBlendFuncSeparate")(GL_ONE, kBad, GL_ONE, GL_ZERO);
     },
     blendState, nullptr, nullptr},
    {"BlendEquationOfAnUnknownMode", GL_INVALID_ENUM, GL_COLOR_BUFFER_BIT,
     [](const SceneGL& gl) { blendEquation(gl, GL_FUNC_SUBTRACT); },
     [](const SceneGL& gl) { blendEquation(gl, kBad); }, blendState, nullptr, nullptr},
    {"BlendEquationSeparateOfAnUnknownMode", GL_INVALID_ENUM, GL_COLOR_BUFFER_BIT,
     [](const SceneGL& gl) { blendEquation(gl, GL_FUNC_SUBTRACT); },
     [](const SceneGL& gl) {
       // The colour equation is valid here and only the alpha one is not; GL_FUNC_SUBTRACT must
       // still answer for both.
       function(gl, &zglBlendEquationSeparate, "glBlendEquationSeparate")(GL_FUNC_ADD, kBad);
     },
     blendState, nullptr, nullptr},
    {"LogicOpOfAnUnknownOperation", GL_INVALID_ENUM, GL_COLOR_BUFFER_BIT,
     [](const SceneGL& gl) { gl.LogicOp(GL_XOR); }, [](const SceneGL& gl) { gl.LogicOp(kBad); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_LOGIC_OP_MODE}); }, nullptr, nullptr},
    {"AlphaFuncOfAnUnknownFunction", GL_INVALID_ENUM, GL_COLOR_BUFFER_BIT,
     [](const SceneGL& gl) { gl.AlphaFunc(GL_GREATER, 0.25f); },
     [](const SceneGL& gl) { gl.AlphaFunc(kBad, 0.5f); },
     [](const SceneGL& gl, Answers& out) {
       integers(gl, out, {GL_ALPHA_TEST_FUNC});
       // The reference arrives in the same call as the bad function, so it must stay at 0.25 and
       // answer 250, not the 500 of the refused call.
       floats(gl, out, GL_ALPHA_TEST_REF);
     },
     nullptr, nullptr},
    {"DepthFuncOfAnUnknownFunction", GL_INVALID_ENUM, GL_DEPTH_BUFFER_BIT,
     [](const SceneGL& gl) { gl.DepthFunc(GL_LEQUAL); }, [](const SceneGL& gl) { gl.DepthFunc(kBad); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_DEPTH_FUNC}); }, nullptr, nullptr},
    {"StencilFuncOfAnUnknownFunction", GL_INVALID_ENUM, GL_STENCIL_BUFFER_BIT,
     [](const SceneGL& gl) { stencilFunc(gl, GL_EQUAL, 3, 0x0F); },
     [](const SceneGL& gl) { stencilFunc(gl, kBad, 1, 0xFF); }, stencilFunction, nullptr, nullptr},
    {"StencilFuncSeparateOfAnUnknownFunction", GL_INVALID_ENUM, GL_STENCIL_BUFFER_BIT,
     [](const SceneGL& gl) { stencilFunc(gl, GL_EQUAL, 3, 0x0F); },
     [](const SceneGL& gl) {
       // Reference and mask are valid and differ from the setup's 3 and 0x0F, so taking them while
       // refusing the function would show.
       function(gl, &zglStencilFuncSeparate, "glStencilFuncSeparate")(GL_FRONT, kBad, 1, 0xFF);
     },
     stencilFunction, nullptr, nullptr},
    {"StencilOpOfAnUnknownOperation", GL_INVALID_ENUM, GL_STENCIL_BUFFER_BIT,
     [](const SceneGL& gl) { stencilOp(gl, GL_INCR, GL_DECR, GL_INVERT); },
     [](const SceneGL& gl) { stencilOp(gl, GL_KEEP, kBad, GL_KEEP); }, stencilOperations, nullptr, nullptr},
    {"StencilOpSeparateOfAnUnknownFace", GL_INVALID_ENUM, GL_STENCIL_BUFFER_BIT,
     [](const SceneGL& gl) { stencilOp(gl, GL_INCR, GL_DECR, GL_INVERT); },
     [](const SceneGL& gl) {
       // Here the face is wrong and the operations are valid, so a layer that checks the
       // operations alone would let the call through.
       function(gl, &zglStencilOpSeparate, "glStencilOpSeparate")(kBad, GL_KEEP, GL_KEEP, GL_KEEP);
     },
     stencilOperations, nullptr, nullptr},
    {"CullFaceOfAnUnknownFace", GL_INVALID_ENUM, GL_POLYGON_BIT,
     [](const SceneGL& gl) { gl.CullFace(GL_FRONT); }, [](const SceneGL& gl) { gl.CullFace(kBad); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_CULL_FACE_MODE}); }, nullptr, nullptr},
    {"FrontFaceOfAnUnknownWinding", GL_INVALID_ENUM, GL_POLYGON_BIT,
     [](const SceneGL& gl) { gl.FrontFace(GL_CW); }, [](const SceneGL& gl) { gl.FrontFace(kBad); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_FRONT_FACE}); }, nullptr, nullptr},
    {"PolygonModeOfAnUnknownMode", GL_INVALID_ENUM, GL_POLYGON_BIT,
     [](const SceneGL& gl) { gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE); },
     [](const SceneGL& gl) { gl.PolygonMode(GL_FRONT_AND_BACK, kBad); },
     [](const SceneGL& gl, Answers& out) { integerVector(gl, out, GL_POLYGON_MODE, 2); }, nullptr, nullptr},
    {"ShadeModelOfAnUnknownModel", GL_INVALID_ENUM, GL_LIGHTING_BIT,
     [](const SceneGL& gl) { gl.ShadeModel(GL_FLAT); }, [](const SceneGL& gl) { gl.ShadeModel(kBad); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_SHADE_MODEL}); }, nullptr, nullptr},
    {"NegativeLineWidth", GL_INVALID_VALUE, GL_LINE_BIT, [](const SceneGL& gl) { lineWidth(gl, 2.0f); },
     [](const SceneGL& gl) { lineWidth(gl, -1.0f); },
     [](const SceneGL& gl, Answers& out) { floats(gl, out, GL_LINE_WIDTH); }, nullptr, nullptr},
    {"NegativePointSize", GL_INVALID_VALUE, GL_POINT_BIT, [](const SceneGL& gl) { gl.PointSize(4.0f); },
     [](const SceneGL& gl) { gl.PointSize(-2.0f); },
     [](const SceneGL& gl, Answers& out) { floats(gl, out, GL_POINT_SIZE); }, nullptr, nullptr},
    {"NegativeSmallestPointSize", GL_INVALID_VALUE, GL_POINT_BIT, nullptr,
     [](const SceneGL& gl) { function(gl, &zglPointParameterf, "glPointParameterf")(GL_POINT_SIZE_MIN, -1.0f); },
     nullptr, nullptr, nullptr},
    {"PointSpriteOriginOfAnUnknownCorner", GL_INVALID_VALUE, GL_POINT_BIT, nullptr,
     [](const SceneGL& gl) { pointSpriteOrigin(gl, kBad); }, nullptr, nullptr, nullptr},
    // What the fixed-function emulator draws with after a refused origin or
    // vertex clamp, with no pop to set its record again.
    {"PointSpriteOriginOfAnUnknownCornerDrawsTheOriginInForce", GL_INVALID_VALUE, 0,
     [](const SceneGL& gl) { pointSpriteOrigin(gl, GL_LOWER_LEFT); },
     [](const SceneGL& gl) { pointSpriteOrigin(gl, kBad); }, spriteOrigin, nullptr, nullptr},
    {"VertexColourClampOfAnUnknownModeDrawsTheClampInForce", GL_INVALID_ENUM, 0,
     [](const SceneGL& gl) { clampVertexColour(gl, GL_FALSE); },
     [](const SceneGL& gl) { clampVertexColour(gl, kBad); }, vertexClamp, nullptr, nullptr},
    {"ScissorOfANegativeWidth", GL_INVALID_VALUE, GL_SCISSOR_BIT, [](const SceneGL& gl) { gl.Scissor(1, 2, 3, 4); },
     [](const SceneGL& gl) { gl.Scissor(0, 0, -1, 4); },
     [](const SceneGL& gl, Answers& out) { integerVector(gl, out, GL_SCISSOR_BOX, 4); }, nullptr, nullptr},
    {"ViewportOfANegativeHeight", GL_INVALID_VALUE, GL_VIEWPORT_BIT,
     [](const SceneGL& gl) { gl.Viewport(1, 2, 10, 12); }, [](const SceneGL& gl) { gl.Viewport(0, 0, 8, -1); },
     [](const SceneGL& gl, Answers& out) { integerVector(gl, out, GL_VIEWPORT, 4); }, nullptr, nullptr},
    {"HintOfAnUnknownMode", GL_INVALID_ENUM, GL_HINT_BIT,
     [](const SceneGL& gl) { hint(gl, GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST); },
     [](const SceneGL& gl) { hint(gl, GL_PERSPECTIVE_CORRECTION_HINT, kBad); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_PERSPECTIVE_CORRECTION_HINT}); }, nullptr,
     nullptr},
    {"MatrixModeOfAnUnknownStack", GL_INVALID_ENUM, GL_TRANSFORM_BIT,
     [](const SceneGL& gl) { gl.MatrixMode(GL_PROJECTION); }, [](const SceneGL& gl) { gl.MatrixMode(kBad); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_MATRIX_MODE}); }, nullptr, nullptr},
    {"ReadBufferOfAnUnknownBuffer", GL_INVALID_ENUM, GL_PIXEL_MODE_BIT, nullptr,
     [](const SceneGL& gl) { function(gl, &zglReadBuffer, "glReadBuffer")(kBad); }, nullptr, nullptr, nullptr},
    {"FogModeOfAnUnknownMode", GL_INVALID_ENUM, GL_FOG_BIT, [](const SceneGL& gl) { gl.Fogi(GL_FOG_MODE, GL_EXP2); },
     [](const SceneGL& gl) { gl.Fogi(GL_FOG_MODE, GLint(kBad)); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_FOG_MODE}); }, nullptr, nullptr},
    {"NegativeFogDensity", GL_INVALID_VALUE, GL_FOG_BIT, [](const SceneGL& gl) { gl.Fogf(GL_FOG_DENSITY, 0.5f); },
     [](const SceneGL& gl) { gl.Fogf(GL_FOG_DENSITY, -1.0f); },
     [](const SceneGL& gl, Answers& out) { floats(gl, out, GL_FOG_DENSITY); }, nullptr, nullptr},
    {"FogOfAnUnknownParameter", GL_INVALID_ENUM, GL_FOG_BIT, nullptr,
     [](const SceneGL& gl) { gl.Fogf(kBad, 1.0f); }, nullptr, nullptr, nullptr},
    {"SpotCutoffOutOfRange", GL_INVALID_VALUE, GL_LIGHTING_BIT,
     [](const SceneGL& gl) { gl.Lightf(GL_LIGHT0, GL_SPOT_CUTOFF, 45.0f); },
     [](const SceneGL& gl) { gl.Lightf(GL_LIGHT0, GL_SPOT_CUTOFF, 100.0f); },
     [](const SceneGL& gl, Answers& out) { light(gl, out, GL_SPOT_CUTOFF); }, nullptr, nullptr},
    {"LightPastTheEighth", GL_INVALID_ENUM, GL_LIGHTING_BIT, nullptr,
     [](const SceneGL& gl) { gl.Lightf(GL_LIGHT0 + 8, GL_SPOT_EXPONENT, 2.0f); }, nullptr, nullptr, nullptr},
    {"LightModelOfAnUnknownColourControl", GL_INVALID_ENUM, GL_LIGHTING_BIT,
     [](const SceneGL& gl) { gl.LightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR); },
     [](const SceneGL& gl) { gl.LightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GLint(kBad)); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_LIGHT_MODEL_COLOR_CONTROL}); }, nullptr, nullptr},
    {"ShininessOutOfRange", GL_INVALID_VALUE, GL_LIGHTING_BIT,
     [](const SceneGL& gl) { gl.Materialf(GL_FRONT, GL_SHININESS, 20.0f); },
     [](const SceneGL& gl) { gl.Materialf(GL_FRONT, GL_SHININESS, 200.0f); },
     [](const SceneGL& gl, Answers& out) { material(gl, out, GL_SHININESS); }, nullptr, nullptr},
    {"MaterialOfAnUnknownFace", GL_INVALID_ENUM, GL_LIGHTING_BIT,
     [](const SceneGL& gl) { gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kColour); },
     [](const SceneGL& gl) {
       // Taken for the front face, this would answer 1000, 0, 0, 1000 in place of the four values
       // of kColour.
       const GLfloat red[4] = {1, 0, 0, 1};
       gl.Materialfv(kBad, GL_AMBIENT, red);
     },
     [](const SceneGL& gl, Answers& out) { material(gl, out, GL_AMBIENT, 4); }, nullptr, nullptr},
    {"ColorMaterialOfAnUnknownProperty", GL_INVALID_ENUM, GL_LIGHTING_BIT,
     [](const SceneGL& gl) { gl.ColorMaterial(GL_FRONT, GL_EMISSION); },
     [](const SceneGL& gl) { gl.ColorMaterial(GL_FRONT, kBad); },
     [](const SceneGL& gl, Answers& out) {
       // Face and property are set by one call, so both are read: the bad property must not leave
       // the face changed either.
       integers(gl, out, {GL_COLOR_MATERIAL_FACE, GL_COLOR_MATERIAL_PARAMETER});
     },
     nullptr, nullptr},
    {"ClipPlanePastTheEighth", GL_INVALID_ENUM, GL_TRANSFORM_BIT, nullptr,
     [](const SceneGL& gl) {
       // The plane itself is valid, so the refusal can come from its index alone. The eighth plane
       // is GL_CLIP_PLANE0 + 7.
       const GLdouble plane[4] = {1, 0, 0, 0};
       gl.ClipPlane(GL_CLIP_PLANE0 + 8, plane);
     },
     nullptr, nullptr, nullptr},
};

// Any text here makes expectAsGL leave out desktop GL's own error for the case. The layer's error
// is still checked, and the coordinates of unit 1 must still agree.
const char* const kMasksTheUnit = "Mesa's desktop GL masks the unit of glMultiTexCoord and raises nothing";

// These rows have group 0, so nothing is pushed or popped and the answers follow the call
// directly.
const Case kSmallAnswers[] = {
    // Texture coordinates of a unit there is none of change nothing.
    {"MultiTexCoordBelowTheFirstUnit", GL_INVALID_ENUM, 0, unitOne,
     [](const SceneGL& gl) { gl.MultiTexCoord4f(GL_TEXTURE0 - 1, 0.25f, 0.5f, 0.75f, 0.5f); }, unitOneCoordinates,
     kMasksTheUnit, nullptr},
    {"MultiTexCoordPastTheCoordinateSets", GL_INVALID_ENUM, 0, unitOne,
     [](const SceneGL& gl) {
       // The count is asked of the context in use, since the two may have different numbers of
       // sets. With 8 sets the call names GL_TEXTURE0 + 8, the first unit past them.
       gl.MultiTexCoord4f(GL_TEXTURE0 + GLenum(integer(gl, GL_MAX_TEXTURE_COORDS)), 0.25f, 0.5f, 0.75f, 0.5f);
     },
     unitOneCoordinates, kMasksTheUnit, nullptr},
    // Every coordinate set starts at (0, 0, 0, 1).
    {"InitialCoordinatesOfEveryCoordinateSet", GL_NO_ERROR, 0, nullptr, nullptr,
     [](const SceneGL& gl, Answers& out) {
       // The two contexts may differ in their number of sets, so the case answers one truth value
       // and not the coordinates, whose vectors could differ in length.
       const GLint sets = integer(gl, GL_MAX_TEXTURE_COORDS);
       // Starts false when fewer than two sets are reported, so that an empty loop does not pass
       // for a good answer.
       bool initial = sets >= 2;
       for (GLint unit = 0; unit < sets; ++unit) {
         gl.ActiveTexture(GL_TEXTURE0 + GLenum(unit));
         Answers coordinates;
         floats(gl, coordinates, GL_CURRENT_TEXTURE_COORDS, 4);
         // In thousandths, hence 1000 for the q of 1.
         initial = initial && coordinates == Answers{0, 0, 0, 1000};
       }
       out.push_back(initial);
       // Puts the first unit back, as the loop leaves the last one active.
       gl.ActiveTexture(GL_TEXTURE0);
     },
     nullptr, nullptr},
    // Version lines: a version no GLSL of the layer has, or one after other
    // text, fails the compile, and the log names its line.
    {"VersionNineNineNine", GL_NO_ERROR, 0, nullptr, nullptr,
     [](const SceneGL& gl, Answers& out) {
       // The compile status is the answer and must match desktop GL's. The text looked for in the
       // log concerns the layer's run alone, so the driver's own wording does not matter.
       compiled(gl, out, "#version 999\nvoid main() { gl_Position = gl_Vertex; }\n");
     },
     nullptr, "line 1: version 999"},
    {"VersionAfterADeclaration", GL_NO_ERROR, 0, nullptr, nullptr,
     [](const SceneGL& gl, Answers& out) {
       // The directive is on the second line, and that is the line the log must name, not the line
       // of the declaration before it.
       compiled(gl, out, "uniform vec4 u;\n#version 110\nvoid main() { gl_Position = gl_Vertex + u; }\n");
     },
     nullptr, "line 2: "},
    {"VersionAfterCommentsAndBlankLines", GL_NO_ERROR, 0, nullptr, nullptr,
     [](const SceneGL& gl, Answers& out) {
       compiled(gl, out, "// a shader\n\n/* of two lines */\n#version 110\nvoid main() { gl_Position = gl_Vertex; }\n");
     },
     nullptr, nullptr},
    {"VersionOneTwenty", GL_NO_ERROR, 0, nullptr, nullptr,
     [](const SceneGL& gl, Answers& out) {
       compiled(gl, out, "#version 120\nvoid main() { gl_Position = gl_Vertex; }\n");
     },
     nullptr, nullptr},
    // Negative counts of names.
    {"GenTexturesOfANegativeCount", GL_INVALID_VALUE, 0, nullptr,
     [](const SceneGL& gl) { gl.GenTextures(-1, someNames); }, nullptr, nullptr, nullptr},
    {"DeleteTexturesOfANegativeCount", GL_INVALID_VALUE, 0, nullptr,
     [](const SceneGL& gl) { gl.DeleteTextures(-1, someNames); }, nullptr, nullptr, nullptr},
    {"GenBuffersOfANegativeCount", GL_INVALID_VALUE, 0, nullptr,
     [](const SceneGL& gl) { gl.GenBuffers(-1, someNames); }, nullptr, nullptr, nullptr},
    {"DeleteBuffersOfANegativeCount", GL_INVALID_VALUE, 0, nullptr,
     [](const SceneGL& gl) { gl.DeleteBuffers(-1, someNames); }, nullptr, nullptr, nullptr},
    {"GenVertexArraysOfANegativeCount", GL_INVALID_VALUE, 0, nullptr,
     [](const SceneGL& gl) { gl.GenVertexArrays(-1, someNames); }, nullptr, nullptr, nullptr},
    {"DeleteVertexArraysOfANegativeCount", GL_INVALID_VALUE, 0, nullptr,
     [](const SceneGL& gl) { gl.DeleteVertexArrays(-1, someNames); }, nullptr, nullptr, nullptr},
    // Direct-state-access matrix calls of no matrix.
    {"MatrixLoadIdentityOfAnUnknownMatrix", GL_INVALID_ENUM, 0, nullptr,
     [](const SceneGL& gl) { function(gl, &zglMatrixLoadIdentityEXT, "glMatrixLoadIdentityEXT")(kBad); },
     [](const SceneGL& gl, Answers& out) { floats(gl, out, GL_MODELVIEW_MATRIX, 4); }, nullptr, nullptr},
    {"MatrixTranslateOfTheTextureUnitPastTheSets", GL_INVALID_ENUM, 0, nullptr,
     [](const SceneGL& gl) {
       // A texture unit can name a matrix in these calls, but the units end with the coordinate
       // sets. The offset is again worked out from the context in use.
       function(gl, &zglMatrixTranslatefEXT, "glMatrixTranslatefEXT")(
           GL_TEXTURE0 + GLenum(integer(gl, GL_MAX_TEXTURE_COORDS)), 1, 2, 3);
     },
     nullptr, nullptr, nullptr},
    {"MatrixPushOfAnUnknownMatrix", GL_INVALID_ENUM, 0, nullptr,
     [](const SceneGL& gl) { function(gl, &zglMatrixPushEXT, "glMatrixPushEXT")(kBad); },
     [](const SceneGL& gl, Answers& out) { integers(gl, out, {GL_MODELVIEW_STACK_DEPTH}); }, nullptr, nullptr},
};

// Plays the case on desktop GL first and then through the layer, and holds the layer to the
// table's error and to desktop GL's answers. A failed ASSERT leaves this function only, so the
// caller's loop goes on with the next case.
void expectAsGL(const Case& c) {
  Run desktop, emulated;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { desktop = run(gl, c); }))
      << "no desktop GL context on this machine";
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) { emulated = run(gl, c); }))
      << "no EGL ES 2.0 context on this machine";
  // Checks the table itself: an error that desktop GL does not give would be a wrong expectation,
  // not a fault of the layer.
  if (!c.desktopDeparts) {
    EXPECT_EQ(desktop.callError, c.error) << c.name << ": desktop GL itself gives another error";
  }
  // Checked even where desktopDeparts is set, since that excuses the call's error alone.
  EXPECT_EQ(desktop.popError, GLenum(GL_NO_ERROR)) << c.name << ": desktop GL's pop";
  EXPECT_EQ(emulated.callError, c.error) << c.name;
  EXPECT_EQ(emulated.popError, GLenum(GL_NO_ERROR)) << c.name << ": the pop raised an error";
  EXPECT_EQ(emulated.queryError, GLenum(GL_NO_ERROR)) << c.name << ": the queries raised an error";
  // Compares the lengths as well as the values, so an answers function must append the same number
  // of values in both contexts.
  EXPECT_EQ(emulated.answers, desktop.answers) << c.name;
  // The whole log is printed on a failure, as the text is searched for anywhere in it.
  if (c.emulatedLog) {
    EXPECT_NE(emulated.log.find(c.emulatedLog), std::string::npos) << c.name << ": the log is " << emulated.log;
  }
}

// One test goes through the whole table, so the messages carry the case's name to tell which row
// failed.
TEST(RefusedValuesOnMesa, ChangeNothingSoThatAPopRestoresWhatWasInForce) {
  for (const Case& c : kRefusedValues) expectAsGL(c);
}

// Shares expectAsGL with the test above, though many of these rows refuse nothing and compare
// answers or compile logs.
TEST(SmallAnswersOnMesa, AnswerAsDesktopGL) {
  for (const Case& c : kSmallAnswers) expectAsGL(c);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
