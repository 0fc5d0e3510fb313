// What the README's list of limits says about depth and floating-point
// textures, polygon offset and points, tried on Mesa's strict ES 2.0 driver
// against Mesa's desktop GL: the depth comparison of a texture unit is
// dropped with a warning, a GL_DEPTH_COMPONENT24 texture holds the bits of
// its data's type, a copy of the framebuffer's depth defines nothing, a
// floating-point texture holds bytes but from floats of its own channels,
// the offset of outlines and points is dropped, and a wide point whose
// centre lies outside the viewport is drawn in part. Each is a known limit:
// the tests hold today's behaviour, so that a mend shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScenePictures.h"
#include "WarningCapture.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// A full-viewport square whose texture coordinates run over the texture
// once, with `r` as the third coordinate (the depth a comparison tests).
void texturedSquare(const SceneGL& gl, GLfloat r) {
  gl.Begin(GL_TRIANGLE_FAN);
  gl.MultiTexCoord4f(GL_TEXTURE0, 0, 0, r, 1), gl.Vertex2f(0, 0);
  gl.MultiTexCoord4f(GL_TEXTURE0, 1, 0, r, 1), gl.Vertex2f(kSize, 0);
  gl.MultiTexCoord4f(GL_TEXTURE0, 1, 1, r, 1), gl.Vertex2f(kSize, kSize);
  gl.MultiTexCoord4f(GL_TEXTURE0, 0, 1, r, 1), gl.Vertex2f(0, kSize);
  gl.End();
}

// A 2 x 1 depth texture, a quarter deep on the left and three quarters on
// the right, nearest filters, bound to unit 0.
GLuint twoDepths(const SceneGL& gl) {
  static const GLushort depths[2] = {0x4000, 0xC000};
  return nearestTexture(gl, GL_DEPTH_COMPONENT, 2, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, depths);
}

const char* const kPlaceVertex =
    "varying vec2 place;\n"
    "void main() {\n"
    "  place = gl_MultiTexCoord0.xy;\n"
    "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
    "}\n";

// White where the depth read is at least half, else black: the comparison
// a shadow map's texture unit makes, made by the shader.
const char* const kCompareFragment =
    "uniform sampler2D depths;\n"
    "varying vec2 place;\n"
    "void main() { gl_FragColor = texture2D(depths, place).r >= 0.5 ? vec4(1.0) : vec4(0.0, 0.0, 0.0, 1.0); }\n";

// The depth comparison in the texture unit (compare mode, function and the
// depth texture mode), or none: the unit draws the depths as luminance.
void depthsInTheUnit(const SceneGL& gl, bool compared) {
  pixelSpace(gl, kSize);
  const GLuint texture = twoDepths(gl);
  if (compared) {
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.TexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
  }
  gl.Enable(GL_TEXTURE_2D);
  gl.Color3f(1, 1, 1);
  texturedSquare(gl, 0.5f);
  gl.Disable(GL_TEXTURE_2D);
  gl.DeleteTextures(1, &texture);
}

void depthsComparedByAShader(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  const GLuint texture = twoDepths(gl);
  const GLuint program = usedProgram(gl, kPlaceVertex, kCompareFragment, {});
  gl.Uniform1i(gl.GetUniformLocation(program, "depths"), 0);
  texturedSquare(gl, 0.5f);
  gl.UseProgram(0);
  gl.DeleteProgram(program);
  gl.DeleteTextures(1, &texture);
}

std::vector<unsigned char> desktopDrawing(void (*scene)(const SceneGL&)) {
  GLenum error = GL_NO_ERROR;
  std::vector<unsigned char> picture = desktopPicture(kSize, scene, error);
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  return picture;
}

TEST(ReadmeLimitsOnMesa, TheDepthComparisonOfATextureUnitIsDroppedWithAWarning) {
  ZorvelForceES2();
  const auto shadowed = desktopDrawing([](const SceneGL& gl) { depthsInTheUnit(gl, true); });
  const auto luminance = desktopDrawing([](const SceneGL& gl) { depthsInTheUnit(gl, false); });
  ASSERT_FALSE(shadowed.empty()) << "no desktop GL context on this machine";
  ASSERT_GT(compare(shadowed, luminance, kColourSteps).pixelsBeyond, kSize * kSize / 4)
      << "desktop GL compares, and the comparison changes the picture";

  std::vector<std::string> warnings;
  std::vector<unsigned char> drawn;
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) {
    warnings = warningsOf([&] { depthsInTheUnit(gl, true); });
    drawn = readPixels(gl, kSize, kSize);
    EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  }));
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "warning  | glTexParameter GL_TEXTURE_COMPARE_MODE not supported for ES 2.0.\n",
                          "warning  | glTexParameter GL_TEXTURE_COMPARE_FUNC not supported for ES 2.0.\n",
                          "warning  | glTexParameter GL_DEPTH_TEXTURE_MODE not supported for ES 2.0.\n"}));
  EXPECT_EQ(compare(luminance, drawn, kColourSteps).pixelsBeyond, 0)
      << "a known limit: the unit draws the depths uncompared, no shadow";

  // The comparison made by the application's shader draws the shadow.
  expectDesktopPicture("DepthsComparedByAShader", kSize, &depthsComparedByAShader);
  GLenum error = GL_NO_ERROR;
  EXPECT_EQ(compare(shadowed, desktopPicture(kSize, &depthsComparedByAShader, error), 0).pixelsBeyond, 0)
      << "the shader's comparison is the unit's";
}

// ---------------------------------------------------------------------------
// A GL_DEPTH_COMPONENT24 texture holds the bits of its data's type on ES
// 2.0: 32 from GL_UNSIGNED_INT, 16 from GL_UNSIGNED_SHORT, where desktop GL
// keeps 24. A polygon offset in units counts the smallest step of depth of
// the framebuffer's depth image, so in a framebuffer of such a texture an
// offset of eight units moves a square 256 times less (or more) than
// desktop GL moves it. A green square drawn a few steps of 24 bits behind a
// red one, offset eight units towards the viewer, shows where it comes out
// in front. The depth range is narrowed so that the steps of 32 bits are
// within a float's precision.

struct OffsetInUnits {
  const char* name;
  GLenum type;         // of the depth texture's definition, which sends no data
  int stepsBehind;     // of 24 bits, the green square behind the red
  bool desktopInFront;  // where desktop GL's 24 bits bring the green square
};

const OffsetInUnits kOffsetsInUnits[] = {
    {"from GL_UNSIGNED_INT data, 32 bits", GL_UNSIGNED_INT, 4, true},
    {"from GL_UNSIGNED_SHORT data, 16 bits", GL_UNSIGNED_SHORT, 16, false},
};

constexpr GLsizei kImage = 8;

GLuint imageTexture(const SceneGL& gl, GLenum internalFormat, GLenum format, GLenum type) {
  const GLuint texture = nearestTexture(gl, internalFormat, kImage, kImage, format, type, nullptr);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

// Whether the offset square comes out in front: green in the middle of the
// framebuffer's colour.
bool offsetSquareInFront(const SceneGL& gl, const OffsetInUnits& c) {
  const GLuint depth = imageTexture(gl, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, c.type);
  const GLuint colour = imageTexture(gl, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  GLuint framebuffer = 0;
  function(gl, &zglGenFramebuffers, "glGenFramebuffers")(1, &framebuffer);
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, framebuffer);
  auto attach = function(gl, &zglFramebufferTexture2D, "glFramebufferTexture2D");
  attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  pixelSpace(gl, kImage);
  // Window depths from 0 to 1/1024: the squares lie at 1/2048, where a step
  // of 24 bits is 2^-24 and an eye distance of 2^-13 is one step.
  function(gl, &zglDepthRange, "glDepthRange")(0, 1.0 / 1024);
  gl.ClearDepth(1);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.Color3f(1, 0, 0);
  gl.Rectf(0, 0, kImage, kImage);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(0, -8);
  gl.Color3f(0, 1, 0);
  const GLfloat z = -GLfloat(c.stepsBehind) / 8192;
  gl.Begin(GL_QUADS);
  gl.Vertex3f(0, 0, z);
  gl.Vertex3f(kImage, 0, z);
  gl.Vertex3f(kImage, kImage, z);
  gl.Vertex3f(0, kImage, z);
  gl.End();
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  gl.Disable(GL_DEPTH_TEST);
  GLubyte pixel[4] = {};
  gl.ReadPixels(kImage / 2, kImage / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, 0);
  function(gl, &zglDeleteFramebuffers, "glDeleteFramebuffers")(1, &framebuffer);
  gl.DeleteTextures(1, &colour);
  gl.DeleteTextures(1, &depth);
  return pixel[1] > 128 && pixel[0] < 128;
}

TEST(ReadmeLimitsOnMesa, ADepthComponent24TextureHoldsTheBitsOfItsDataType) {
  ZorvelForceES2();
  for (const OffsetInUnits& c : kOffsetsInUnits) {
    SCOPED_TRACE(c.name);
    bool desktop = false, zorvel = false;
    ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { desktop = offsetSquareInFront(gl, c); }))
        << "no desktop GL context on this machine";
    ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) { zorvel = offsetSquareInFront(gl, c); }));
    EXPECT_EQ(desktop, c.desktopInFront) << "desktop GL's 24 bits";
    EXPECT_EQ(zorvel, !c.desktopInFront) << "a known limit: the offset counts the steps of the data type's bits";
  }
}

// ---------------------------------------------------------------------------
// A copy of the framebuffer's depth into a depth texture: desktop GL copies
// it, ES 2.0 neither copies depth nor reads it back, so the driver refuses
// the copy and the texture keeps its depths.

// The two depths drawn as luminance, after a copy of the framebuffer's
// depth, cleared to 1, over them into `internal` (or none); the copy's error.
GLenum depthsAfterACopy(const SceneGL& gl, GLenum internal) {
  pixelSpace(gl, kSize);
  gl.ClearDepth(1);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  const GLuint texture = twoDepths(gl);
  if (internal) function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, internal, 0, 0, 2, 1, 0);
  const GLenum error = gl.GetError();
  gl.Enable(GL_TEXTURE_2D);
  gl.Color3f(1, 1, 1);
  texturedSquare(gl, 0.5f);
  gl.Disable(GL_TEXTURE_2D);
  gl.DeleteTextures(1, &texture);
  return error;
}

// Every depth format (a sized one too) leaves the one error the README says.
TEST(ReadmeLimitsOnMesa, ACopyOfTheFramebuffersDepthDefinesNothing) {
  ZorvelForceES2();
  GLenum error = GL_NO_ERROR, copyError = GL_NO_ERROR;
  const auto kept = desktopPicture(kSize, [](const SceneGL& gl) { depthsAfterACopy(gl, 0); }, error);
  ASSERT_FALSE(kept.empty()) << "no desktop GL context on this machine";
  for (GLenum internal : {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT32}) {
    SCOPED_TRACE(internal);
    const auto copied =
        desktopPicture(kSize, [&](const SceneGL& gl) { copyError = depthsAfterACopy(gl, internal); }, error);
    EXPECT_EQ(copyError, GLenum(GL_NO_ERROR));
    ASSERT_GT(compare(kept, copied, kColourSteps).pixelsBeyond, kSize * kSize / 4) << "desktop GL copies the depths";
    const auto drawn =
        zorvelPicture(kSize, [&](const SceneGL& gl) { copyError = depthsAfterACopy(gl, internal); }, error);
    ASSERT_FALSE(drawn.empty()) << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(copyError, GLenum(GL_INVALID_ENUM)) << "a known limit: the layer's error";
    EXPECT_EQ(compare(kept, drawn, kColourSteps).pixelsBeyond, 0) << "a known limit: the texture keeps its depths";
  }
}

// ---------------------------------------------------------------------------
// A floating-point texture holds bytes of its channels, so a value above 1
// reads 1: a shader that scales its texels down draws less than desktop GL
// does, but from a texture defined from floats of its own channels, which
// the driver keeps as floats.

const char* const kScaledFragment =
    "uniform sampler2D texels;\n"
    "varying vec2 place;\n"
    "void main() { gl_FragColor = vec4(texture2D(texels, place).rgb * 0.25, 1.0); }\n";

// A GL_RGB16F texture of red 2, green 1 and blue 0.5, from RGB or RGBA
// floats, drawn scaled to a quarter.
void scaledFloats(const SceneGL& gl, GLenum format) {
  pixelSpace(gl, kSize);
  const GLfloat texels[4] = {2.0f, 1.0f, 0.5f, 1.0f};
  const GLuint texture = nearestTexture(gl, GL_RGB16F, 1, 1, format, GL_FLOAT, texels);
  const GLuint program = usedProgram(gl, kPlaceVertex, kScaledFragment, {});
  gl.Uniform1i(gl.GetUniformLocation(program, "texels"), 0);
  texturedSquare(gl, 0.5f);
  gl.UseProgram(0);
  gl.DeleteProgram(program);
  gl.DeleteTextures(1, &texture);
}

TEST(ReadmeLimitsOnMesa, AFloatingPointTextureHoldsBytesButFromFloatsOfItsChannels) {
  ZorvelForceES2();
  GLenum error = GL_NO_ERROR;
  const auto reference = desktopPicture(kSize, [](const SceneGL& gl) { scaledFloats(gl, GL_RGBA); }, error);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  EXPECT_EQ(reference[0], 0x80) << "desktop GL keeps red 2";
  expectDesktopPicture("FloatsOfTheTexturesChannels", kSize, [](const SceneGL& gl) { scaledFloats(gl, GL_RGB); });
  const auto drawn = zorvelPicture(kSize, [](const SceneGL& gl) { scaledFloats(gl, GL_RGBA); }, error);
  ASSERT_FALSE(drawn.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  const std::vector<unsigned char> pixel(drawn.begin(), drawn.begin() + 4);
  EXPECT_EQ(pixel, (std::vector<unsigned char>{0x40, 0x40, 0x20, 0xFF})) << "a known limit: red 2 read as 1";
}

// ---------------------------------------------------------------------------
// The polygon offset of the line and point polygon modes is dropped: the
// outline (or the corners) of a square drawn just behind a filled one, and
// offset towards the viewer, stays hidden, where desktop GL draws it in
// front.

struct OffsetMode {
  const char* name;
  GLenum polygonMode, offsetEnable;
  const char* enableName;
};

const OffsetMode kOffsetModes[] = {
    {"GL_LINE", GL_LINE, GL_POLYGON_OFFSET_LINE, "GL_POLYGON_OFFSET_LINE"},
    {"GL_POINT", GL_POINT, GL_POLYGON_OFFSET_POINT, "GL_POLYGON_OFFSET_POINT"},
};

void offsetOutline(const SceneGL& gl, const OffsetMode& m, bool outlined) {
  pixelSpace(gl, kSize);
  gl.ClearDepth(1);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.Color3f(0.3f, 0.7f, 0.9f);
  gl.Rectf(4, 4, 60, 60);
  if (outlined) {
    gl.PolygonMode(GL_FRONT_AND_BACK, m.polygonMode);
    gl.PointSize(3);
    gl.Enable(m.offsetEnable);
    gl.PolygonOffset(0, -5000);
    gl.Color3f(0.9f, 0.8f, 0.3f);
    gl.Begin(GL_QUADS);
    gl.Vertex3f(16, 16, -0.0001f);
    gl.Vertex3f(48, 16, -0.0001f);
    gl.Vertex3f(48, 48, -0.0001f);
    gl.Vertex3f(16, 48, -0.0001f);
    gl.End();
    gl.Disable(m.offsetEnable);
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  gl.Disable(GL_DEPTH_TEST);
}

TEST(ReadmeLimitsOnMesa, ThePolygonOffsetOfLineAndPointModesIsDropped) {
  ZorvelForceES2();
  for (const OffsetMode& m : kOffsetModes) {
    SCOPED_TRACE(m.name);
    GLenum error = GL_NO_ERROR;
    const auto hidden = desktopPicture(kSize, [&](const SceneGL& gl) { offsetOutline(gl, m, false); }, error);
    const auto offset = desktopPicture(kSize, [&](const SceneGL& gl) { offsetOutline(gl, m, true); }, error);
    ASSERT_FALSE(hidden.empty()) << "no desktop GL context on this machine";
    ASSERT_GT(compare(hidden, offset, kColourSteps).pixelsBeyond, 8) << "desktop GL draws the outline in front";
    std::vector<std::string> warnings;
    const auto drawn = zorvelPicture(
        kSize, [&](const SceneGL& gl) { warnings = warningsOf([&] { offsetOutline(gl, m, true); }); }, error);
    ASSERT_FALSE(drawn.empty()) << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
    EXPECT_EQ(compare(hidden, drawn, kColourSteps).pixelsBeyond, 0) << "a known limit: the outline stays hidden";
    const std::string enable = std::string("warning  | glEnable does not support ") + m.enableName + " for ES 2.0.\n";
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), enable), warnings.end()) << enable;
  }
}

// ---------------------------------------------------------------------------
// A point eight pixels wide whose centre lies two pixels left of the
// viewport: desktop GL clips it away, ES 2.0 draws the part inside.

void pointOutside(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  gl.PointSize(8);
  gl.Color3f(0.9f, 0.8f, 0.3f);
  gl.Begin(GL_POINTS);
  gl.Vertex2f(-2, kSize / 2);
  gl.End();
}

TEST(ReadmeLimitsOnMesa, APointWhoseCentreIsOutsideTheViewportIsDrawnInPart) {
  ZorvelForceES2();
  GLenum error = GL_NO_ERROR;
  const auto blank = desktopPicture(kSize, [](const SceneGL& gl) { pixelSpace(gl, kSize); }, error);
  const auto clipped = desktopPicture(kSize, &pointOutside, error);
  ASSERT_FALSE(clipped.empty()) << "no desktop GL context on this machine";
  EXPECT_EQ(compare(blank, clipped, 0).pixelsBeyond, 0) << "desktop GL clips the point away";
  const auto drawn = zorvelPicture(kSize, &pointOutside, error);
  ASSERT_FALSE(drawn.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(compare(blank, drawn, kColourSteps).pixelsBeyond, 2 * 8)
      << "a known limit: the two columns of the point inside the viewport are drawn";
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
