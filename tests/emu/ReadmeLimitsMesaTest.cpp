// What the README's list of limits says about pictures and answers, tried on
// Mesa's strict ES 2.0 driver against Mesa's desktop GL: the pixel formats
// glReadPixels reads, polygon modes that draw filled, the base level a
// texture is sampled from, display lists whose commands run at once, the
// strings that cannot be replaced and the extension names that are not
// advertised; and the ARB and EXT names of the features the layer does
// provide, which work as their core names do.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// Scenes are callbacks that take a SceneGL, so one function can be run both in a layer context and
// in a desktop one and the two results compared. Helpers draw or query inside the callback and
// hand pixels, errors or strings out through captured variables; the checks follow once the
// context call has returned. Tables of cases drive several of the tests, and SCOPED_TRACE names
// the failing row. The strings test has no desktop counterpart and compares two layer contexts
// made under different environment variables. Pictures are squares of this side, in RGBA bytes,
// and the scenes' coordinates are chosen to fit inside it.
constexpr int kSize = 64;

// ---------------------------------------------------------------------------
// glReadPixels: the pairs the driver reads give desktop GL's bytes; the
// others leave the driver's error and write nothing.

struct ReadCase {
  const char* name;
  GLenum format, type;
  // Sizes the destination buffer exactly, so a value too small would let the read run past its
  // end. RGBA half floats need 4 channels of 2 bytes, hence 8; a packed type such as 5-6-5 holds
  // the whole pixel in one 2-byte value.
  int bytes;      // of one pixel
  GLenum error;   // what the driver leaves
};

// The first ten rows are pairs the driver reads and are compared byte for byte; the rest name the
// error expected. A row's error also picks which checks the test makes, so a new pair needs
// nothing but a row here.
const ReadCase kReads[] = {
    {"RGBA bytes", GL_RGBA, GL_UNSIGNED_BYTE, 4, GL_NO_ERROR},
    {"BGRA bytes", GL_BGRA, GL_UNSIGNED_BYTE, 4, GL_NO_ERROR},
    {"RGB bytes", GL_RGB, GL_UNSIGNED_BYTE, 3, GL_NO_ERROR},
    {"luminance bytes", GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, GL_NO_ERROR},
    {"luminance-alpha bytes", GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2, GL_NO_ERROR},
    {"alpha bytes", GL_ALPHA, GL_UNSIGNED_BYTE, 1, GL_NO_ERROR},
    {"red bytes", GL_RED, GL_UNSIGNED_BYTE, 1, GL_NO_ERROR},
    {"RGB 5-6-5", GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, GL_NO_ERROR},
    {"RGBA 4-4-4-4", GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2, GL_NO_ERROR},
    {"RGBA 5-5-5-1", GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2, GL_NO_ERROR},
    {"BGR bytes", GL_BGR, GL_UNSIGNED_BYTE, 3, GL_INVALID_VALUE},
    {"stencil index", GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 1, GL_INVALID_VALUE},
    {"RGBA floats", GL_RGBA, GL_FLOAT, 16, GL_INVALID_OPERATION},
    {"luminance floats", GL_LUMINANCE, GL_FLOAT, 4, GL_INVALID_OPERATION},
    {"depth floats", GL_DEPTH_COMPONENT, GL_FLOAT, 4, GL_INVALID_OPERATION},
    {"RGBA half floats", GL_RGBA, GL_HALF_FLOAT, 8, GL_INVALID_OPERATION},
    {"RGBA 16-bit channels", GL_RGBA, GL_UNSIGNED_SHORT, 8, GL_INVALID_OPERATION},
    {"RGBA 8-8-8-8", GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, 4, GL_INVALID_OPERATION},
    {"BGRA 8-8-8-8 reversed", GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, GL_INVALID_OPERATION},
    {"BGRA 4-4-4-4 reversed", GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, GL_INVALID_OPERATION},
};

// Fills the buffer before the read, so that untouched memory can be told from a result. It differs
// from each channel of the clear colour, which come to 51, 102, 153 and 204 as bytes.
constexpr unsigned char kUnwritten = 0xEE;

// One pixel of a colour whose channels differ, read in the case's pair.
std::vector<unsigned char> readOnePixel(const SceneGL& gl, const ReadCase& c, GLenum& error) {
  // Four different channel values make a swapped order visible: red and blue exchanged would give
  // 153 where 51 belongs.
  gl.ClearColor(0.2f, 0.4f, 0.6f, 0.8f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  // Rows are packed without padding, so one pixel takes c.bytes and no more, even for the 1- and
  // 3-byte formats.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<unsigned char> pixel(std::size_t(c.bytes), kUnwritten);
  gl.ReadPixels(0, 0, 1, 1, c.format, c.type, pixel.data());
  // Taken after the read and within the same context, so an error of the clear or the pixel store
  // would show here as well.
  error = gl.GetError();
  return pixel;
}

TEST(ReadmeLimitsOnMesa, ReadPixelsReadsThePairsTheDriverReads) {
  for (const ReadCase& c : kReads) {
    SCOPED_TRACE(c.name);
    GLenum desktopError = GL_NO_ERROR, error = GL_NO_ERROR;
    std::vector<unsigned char> reference, read;
    // The layer's context first: on this Mesa an ES 2.0 context made after a
    // desktop one refuses some of the pairs it otherwise reads.
    ASSERT_TRUE(inZorvelContext(8, [&](const SceneGL& gl) { read = readOnePixel(gl, c, error); }));
    ASSERT_TRUE(inDesktopContext(8, [&](const SceneGL& gl) { reference = readOnePixel(gl, c, desktopError); }));
    EXPECT_EQ(error, c.error);
    // A pair that is read must match the reference exactly, with no tolerance. For a refused pair
    // the whole buffer must still hold the fill value, which also catches a partial write, and
    // desktop GL must accept the same pair, which proves that the row describes a real difference
    // between the two.
    if (c.error == GL_NO_ERROR) {
      EXPECT_EQ(read, reference) << "desktop GL's bytes";
    } else {
      EXPECT_EQ(read, std::vector<unsigned char>(std::size_t(c.bytes), kUnwritten)) << "nothing converted";
      EXPECT_EQ(desktopError, GLenum(GL_NO_ERROR)) << "desktop GL reads the pair";
    }
  }
}

// ---------------------------------------------------------------------------
// glPolygonMode: every primitive but quads and quad strips, rectangles
// included, is drawn filled whatever the mode.

struct Primitive {
  const char* name;
  GLenum mode;
};

// Quads and quad strips are left out because the rule under test does not cover them.
const Primitive kFilledPrimitives[] = {
    {"triangles", GL_TRIANGLES},
    {"triangle strip", GL_TRIANGLE_STRIP},
    {"triangle fan", GL_TRIANGLE_FAN},
    {"polygon", GL_POLYGON},
};

// The primitive in immediate mode, again from client arrays beside it, and a
// rectangle.
void primitiveScene(const SceneGL& gl, GLenum primitive, GLenum polygonMode) {
  pixelSpace(gl, kSize);
  gl.PolygonMode(GL_FRONT_AND_BACK, polygonMode);
  // The corners of a square from 8 to 40, in order around its edge. A fan or polygon uses all
  // four; separate triangles use the first three and give half the square.
  static const GLfloat corners[8] = {8, 8, 40, 8, 40, 40, 8, 40};
  // A strip needs its vertices in zigzag order, so it has its own list: three rows of two, at y 8,
  // 24 and 40, which make four triangles covering the same square.
  static const GLfloat strip[12] = {8, 8, 40, 8, 8, 24, 40, 24, 8, 40, 40, 40};
  const bool isStrip = primitive == GL_TRIANGLE_STRIP;
  const GLfloat* vertices = isStrip ? strip : corners;
  // Vertices, not floats: 6 for the strip's 12 numbers, 3 for one separate triangle, 4 for a fan
  // or polygon.
  const GLsizei count = isStrip ? 6 : primitive == GL_TRIANGLES ? 3 : 4;
  gl.Color3f(0.9f, 0.8f, 0.3f);
  gl.Begin(primitive);
  for (GLsizei i = 0; i < count; ++i) gl.Vertex2f(vertices[2 * i], vertices[2 * i + 1]);
  gl.End();
  gl.PushMatrix();
  // Moves the second copy to 24 to 56, still inside the 64-pixel picture. It overlaps the first
  // copy but has another colour, so both the immediate-mode and the array path stay visible.
  gl.Translatef(16, 16, 0);
  gl.Color3f(0.3f, 0.7f, 0.9f);
  // The pointer is read at the draw, not here; both vertex lists are static, so it stays valid.
  gl.VertexPointer(2, GL_FLOAT, 0, vertices);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.DrawArrays(primitive, 0, count);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.PopMatrix();
  gl.Color3f(0.8f, 0.3f, 0.6f);
  // Lies at x 44 to 60 and y 4 to 20, clear of both squares, so a fault in the rectangle path
  // cannot hide behind them.
  gl.Rectf(44, 4, 60, 20);
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

TEST(ReadmeLimitsOnMesa, PolygonModesOtherThanFillDrawOtherPrimitivesFilled) {
  for (const Primitive& p : kFilledPrimitives)
    for (GLenum polygonMode : {GL_LINE, GL_POINT}) {
      SCOPED_TRACE(std::string(p.name) + (polygonMode == GL_LINE ? " as lines" : " as points"));
      const GLenum primitive = p.mode;
      GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
      // The reference is drawn with GL_FILL while the layer is given the line or point mode. Equal
      // pictures therefore mean that the mode had no effect, not that both sides drew lines.
      const auto filled =
          desktopPicture(kSize, [&](const SceneGL& gl) { primitiveScene(gl, primitive, GL_FILL); }, referenceError);
      ASSERT_FALSE(filled.empty()) << "no desktop GL context on this machine";
      const auto drawn =
          zorvelPicture(kSize, [&](const SceneGL& gl) { primitiveScene(gl, primitive, polygonMode); }, error);
      ASSERT_FALSE(drawn.empty()) << "no EGL ES 2.0 context on this machine";
      EXPECT_EQ(error, GLenum(GL_NO_ERROR));
      // The tolerance kColourSteps absorbs small colour differences between the two drivers. An
      // outline or a few points would leave the inside unpainted and go far beyond it.
      const PictureDifference d = compare(filled, drawn, kColourSteps);
      EXPECT_EQ(d.pixelsBeyond, 0) << "desktop GL's filled picture; largest difference " << d.largest;
    }
}

// ---------------------------------------------------------------------------
// GL_TEXTURE_BASE_LEVEL is dropped, so the driver samples from level 0: a
// texture whose levels start at 1 draws black, one of base level 2 draws
// its level 0; the image a program would start at, uploaded as level 0,
// draws as desktop GL draws the base level.

const unsigned char kLevelColours[3][4] = {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}};

// Levels `first` to `last` of a 4 x 4 texture (level l is 4 >> l texels
// wide, in colour `colourOf + l`), nearest, with the base level given (none
// for -1), over a square of the picture.
void levelsScene(const SceneGL& gl, GLint first, GLint last, GLint base, int colourOf = 0) {
  pixelSpace(gl, kSize);
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Levels below `first` are never given an image. With first 1 and last 2 the texture has a 2 x 2
  // green level and a 1 x 1 blue one, and nothing at level 0. The sum colourOf + level must stay
  // within 0 to 2, the rows of kLevelColours.
  for (GLint level = first; level <= last; ++level) {
    const int side = 4 >> level;
    std::vector<unsigned char> texels;
    for (int i = 0; i < side * side; ++i)
      texels.insert(texels.end(), kLevelColours[colourOf + level], kLevelColours[colourOf + level] + 4);
    gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  }
  // A minifying filter without mipmaps samples the base level alone, so the colour drawn tells
  // which level that was. It also lets a texture with a single level count as complete.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (base >= 0) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
  gl.Enable(GL_TEXTURE_2D);
  // The texel's colour replaces the current colour, so the picture holds the values of
  // kLevelColours unchanged.
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedRectangle(gl, 8, 8, 56, 56);
  gl.Disable(GL_TEXTURE_2D);
  gl.DeleteTextures(1, &texture);
}

// Red, green and blue of the middle pixel, without alpha. The offset is (32 * 64 + 32) * 4 = 8320,
// so the picture must be a full kSize square; callers check that it is not empty first.
std::vector<unsigned char> centreOf(const std::vector<unsigned char>& picture) {
  const std::size_t at = (std::size_t(kSize / 2) * kSize + kSize / 2) * 4;
  return {picture.begin() + std::ptrdiff_t(at), picture.begin() + std::ptrdiff_t(at + 3)};
}

TEST(ReadmeLimitsOnMesa, TheBaseLevelIsDroppedAndLevelZeroSampled) {
  GLenum error = GL_NO_ERROR;
  const auto fromOneOnDesktop = desktopPicture(kSize, [](const SceneGL& gl) { levelsScene(gl, 1, 2, 1); }, error);
  ASSERT_FALSE(fromOneOnDesktop.empty()) << "no desktop GL context on this machine";
  // Confirms the reference before the layer is judged: desktop GL starts at level 1 and draws its
  // green, which shows that the scene is valid there.
  ASSERT_EQ(centreOf(fromOneOnDesktop), std::vector<unsigned char>(kLevelColours[1], kLevelColours[1] + 3));
  const auto fromOne = zorvelPicture(kSize, [](const SceneGL& gl) { levelsScene(gl, 1, 2, 1); }, error);
  ASSERT_FALSE(fromOne.empty()) << "no EGL ES 2.0 context on this machine";
  // With level 0 undefined and the base level not passed on, the texture is incomplete for the
  // driver, and ES 2.0 samples an incomplete texture as black.
  EXPECT_EQ(centreOf(fromOne), std::vector<unsigned char>(3, 0)) << "levels from 1 draw black";

  // The desktop side leaves the base level at its default of 0 and draws red. The layer is asked
  // for level 2, so blue would mean that the parameter had taken effect.
  const auto levelZeroOnDesktop = desktopPicture(kSize, [](const SceneGL& gl) { levelsScene(gl, 0, 2, -1); }, error);
  const auto baseTwo = zorvelPicture(kSize, [](const SceneGL& gl) { levelsScene(gl, 0, 2, 2); }, error);
  EXPECT_EQ(compare(levelZeroOnDesktop, baseTwo, 0).pixelsBeyond, 0) << "a base level of 2 draws level 0";

  const auto baseTwoOnDesktop = desktopPicture(kSize, [](const SceneGL& gl) { levelsScene(gl, 0, 2, 2); }, error);
  // Uploads one 4 x 4 level 0 in colour 2, the blue that level 2 has on desktop. Each level is of
  // one colour, so its size makes no difference to the picture.
  const auto asLevelZero = zorvelPicture(kSize, [](const SceneGL& gl) { levelsScene(gl, 0, 0, -1, 2); }, error);
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(compare(baseTwoOnDesktop, asLevelZero, 0).pixelsBeyond, 0)
      << "level 2's image as level 0 draws as desktop GL draws base level 2";
}

// ---------------------------------------------------------------------------
// Display lists: the commands between glNewList and glEndList are carried out
// at once, in either list mode, and glCallList draws nothing.

void triangle(const SceneGL& gl) {
  gl.Color3f(0.9f, 0.8f, 0.3f);
  gl.Begin(GL_TRIANGLES);
  gl.Vertex2f(8, 8);
  gl.Vertex2f(56, 8);
  gl.Vertex2f(32, 56);
  gl.End();
}

TEST(ReadmeLimitsOnMesa, DisplayListsCarryOutTheirCommandsAtOnceAndCallNothing) {
  GLenum error = GL_NO_ERROR;
  const auto drawnAlone = desktopPicture(
      kSize, [](const SceneGL& gl) { pixelSpace(gl, kSize); triangle(gl); }, error);
  ASSERT_FALSE(drawnAlone.empty());
  // What pixelSpace leaves by itself, the reference for a picture in which nothing was drawn.
  const auto blank = desktopPicture(kSize, [](const SceneGL& gl) { pixelSpace(gl, kSize); }, error);
  for (GLenum listMode : {GL_COMPILE, GL_COMPILE_AND_EXECUTE}) {
    SCOPED_TRACE(listMode == GL_COMPILE ? "GL_COMPILE" : "GL_COMPILE_AND_EXECUTE");
    // Starts at a value other than the expected 0, so the check proves that glGenLists answered.
    GLuint generated = 7;
    std::vector<unsigned char> afterEndList, afterCall;
    ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) {
      pixelSpace(gl, kSize);
      generated = zglGenLists(1);
      zglNewList(1, listMode);
      triangle(gl);
      zglEndList();
      // Read before the list is called, so the triangle can only come from the commands inside the
      // list. In GL_COMPILE mode desktop GL would have recorded them and drawn nothing yet.
      afterEndList = readPixels(gl, kSize, kSize);
      // Puts the picture back to blank. Without it the triangle already drawn would remain, and
      // the picture after glCallList could not show that the call draws nothing.
      pixelSpace(gl, kSize);
      zglCallList(1);
      afterCall = readPixels(gl, kSize, kSize);
      error = gl.GetError();
    }));
    EXPECT_EQ(generated, 0u);
    EXPECT_EQ(compare(drawnAlone, afterEndList, 0).pixelsBeyond, 0) << "carried out at once";
    EXPECT_EQ(compare(blank, afterCall, 0).pixelsBeyond, 0) << "the call draws nothing";
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  }
}

// ---------------------------------------------------------------------------
// The strings: the version can be replaced, the shading-language version
// cannot; the desktop names of what the layer provides are advertised only
// when ZORVEL_GL_EXTENSIONS names them, and the driver's stay.

std::string text(GLenum name) {
  // A null answer becomes a visible word, since building a std::string from a null pointer is
  // undefined.
  const GLubyte* answer = zglGetString(name);
  return answer ? reinterpret_cast<const char*>(answer) : "(null)";
}

// Splitting into whole names keeps a lookup from matching part of a longer one: "GL_EXT_texture"
// would be found by a plain search inside "GL_EXT_texture_storage".
std::set<std::string> words(const std::string& list) {
  std::istringstream in(list);
  std::set<std::string> names;
  for (std::string name; in >> name;) names.insert(name);
  return names;
}

struct Strings {
  std::string version, shadingLanguage;
  std::set<std::string> extensions;
  // True until the query has answered, so that a query which never ran fails the tests'
  // EXPECT_FALSE instead of passing.
  bool multitextureAnswered = true;
};

Strings stringsWith(const std::map<std::string, std::string>& variables) {
  // Set before the context is made and kept until the function returns, so the variables hold
  // during both the context's creation and the queries.
  ScopedEnv env(variables);
  Strings s;
  // The result is not passed on. If no context can be made the strings stay empty, which the
  // test's check of plain.version reports.
  inZorvelContext(8, [&](const SceneGL&) {
    s.version = text(GL_VERSION);
    s.shadingLanguage = text(GL_SHADING_LANGUAGE_VERSION);
    s.extensions = words(text(GL_EXTENSIONS));
    s.multitextureAnswered = zglGetExtensionZORVEL("GL_ARB_multitexture") == GL_TRUE;
  });
  return s;
}

TEST(ReadmeLimitsOnMesa, TheShadingLanguageVersionStaysTheDriversAndDesktopNamesAreNotAdvertised) {
  const Strings plain = stringsWith({});
  ASSERT_FALSE(plain.version.empty());
  // rfind with position 0 tests for a prefix: it answers 0 when the string starts with the words,
  // and npos otherwise.
  EXPECT_EQ(plain.version.rfind("OpenGL ES 2.0", 0), 0u) << plain.version;
  EXPECT_EQ(plain.shadingLanguage.rfind("OpenGL ES GLSL ES 1.0", 0), 0u) << plain.shadingLanguage;
  for (const char* desktopName : {"GL_ARB_multitexture", "GL_EXT_framebuffer_object", "GL_ARB_vertex_buffer_object",
                                  "GL_EXT_direct_state_access", "GL_ARB_sampler_objects", "GL_ARB_texture_storage"})
    EXPECT_EQ(plain.extensions.count(desktopName), 0u) << desktopName;
  EXPECT_EQ(plain.extensions.count("GL_ARB_vertex_array_object"), 1u);
  EXPECT_EQ(plain.extensions.count("GL_ZORVEL_log"), 1u);
  EXPECT_FALSE(plain.multitextureAnswered);

  const Strings replaced = stringsWith({{"ZORVEL_GL_VERSION", "2.1 Zorvel"},
                                        {"ZORVEL_GL_SHADING_LANGUAGE_VERSION", "1.20"},
                                        {"ZORVEL_GL_EXTENSIONS", "GL_ARB_multitexture GL_EXT_framebuffer_object"}});
  EXPECT_EQ(replaced.version, "2.1 Zorvel");
  EXPECT_EQ(replaced.shadingLanguage, plain.shadingLanguage) << "no variable replaces it";
  EXPECT_EQ(replaced.extensions.count("GL_ARB_multitexture"), 1u);
  EXPECT_EQ(replaced.extensions.count("GL_EXT_framebuffer_object"), 1u);
  EXPECT_EQ(replaced.extensions.count("GL_ZORVEL_log"), 0u) << "the layer's own names are replaced";
  EXPECT_EQ(replaced.extensions.count("GL_OES_mapbuffer"), 1u) << "the driver's names stay";
  EXPECT_EQ(replaced.extensions.count("GL_ARB_vertex_array_object"), 1u) << "the emulator adds it";
  EXPECT_FALSE(replaced.multitextureAnswered) << "the variable only advertises";
}

// ---------------------------------------------------------------------------
// The ARB and EXT entry points of what the layer provides: each case draws a
// triangle or sets state through them and reads it back through the core
// names, leaving no error.

void triangleArrays(const SceneGL& gl) {
  // Static because glVertexPointer keeps the address, and the caller draws after this function has
  // returned.
  static const GLfloat v[6] = {8, 8, 56, 8, 32, 56};
  gl.Color3f(1, 1, 1);
  gl.VertexPointer(2, GL_FLOAT, 0, v);
  gl.EnableClientState(GL_VERTEX_ARRAY);
}

struct EntryCase {
  const char* extension;
  bool draws;                      // a triangle over a quarter of the picture at least
  // A plain function pointer, so the lambdas in the table cannot capture; whatever they need comes
  // from gl or their own locals. Cases that have nothing to read back return true and leave the
  // proof to the picture.
  bool (*run)(const SceneGL& gl);  // true when what it read back is right
};

// The test gives each row a context of its own, so arrays left enabled or a changed blend equation
// do not reach the next row.
const EntryCase kEntryCases[] = {
    {"GL_ARB_multitexture", false, [](const SceneGL& gl) {
       zglActiveTextureARB(GL_TEXTURE1);
       // A different unit from the server's, so that one selector answering for the other would be
       // noticed. The coordinate is set on unit 1 because GL_CURRENT_TEXTURE_COORDS answers for
       // the active server unit.
       zglClientActiveTextureARB(GL_TEXTURE2);
       zglMultiTexCoord2fARB(GL_TEXTURE1, 0.5f, 0.25f);
       GLfloat coordinate[4] = {};
       gl.GetFloatv(GL_CURRENT_TEXTURE_COORDS, coordinate);
       const bool right = integer(gl, GL_ACTIVE_TEXTURE) == GL_TEXTURE1 &&
                          integer(gl, GL_CLIENT_ACTIVE_TEXTURE) == GL_TEXTURE2 && coordinate[0] == 0.5f;
       zglActiveTextureARB(GL_TEXTURE0);
       return right;
     }},
    {"GL_ARB_vertex_buffer_object", true, [](const SceneGL& gl) {
       static const GLfloat v[6] = {8, 8, 56, 8, 32, 56};
       GLuint buffer = 0;
       zglGenBuffersARB(1, &buffer);
       zglBindBufferARB(GL_ARRAY_BUFFER, buffer);
       // Null data reserves the 24 bytes without filling them; the vertices arrive through the
       // mapping alone, so the triangle appears only if the mapped writes reach the buffer.
       zglBufferDataARB(GL_ARRAY_BUFFER, sizeof v, nullptr, GL_STATIC_DRAW);
       void* mapped = zglMapBufferARB(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
       if (mapped) std::memcpy(mapped, v, sizeof v);
       // Must come before the draw, since GL refuses to draw from a buffer that is still mapped.
       const bool unmapped = zglUnmapBufferARB(GL_ARRAY_BUFFER) == GL_TRUE;
       gl.Color3f(1, 1, 1);
       // With a buffer bound the pointer is an offset into it, so null means its first byte.
       gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
       gl.EnableClientState(GL_VERTEX_ARRAY);
       gl.DrawArrays(GL_TRIANGLES, 0, 3);
       zglBindBufferARB(GL_ARRAY_BUFFER, 0);
       const bool named = zglIsBufferARB(buffer) == GL_TRUE;
       zglDeleteBuffersARB(1, &buffer);
       return mapped && unmapped && named;
     }},
    {"GL_EXT_framebuffer_object", false, [](const SceneGL&) {
       GLuint framebuffer = 0, renderbuffer = 0;
       zglGenFramebuffersEXT(1, &framebuffer);
       zglGenRenderbuffersEXT(1, &renderbuffer);
       zglBindFramebufferEXT(GL_FRAMEBUFFER, framebuffer);
       zglBindRenderbufferEXT(GL_RENDERBUFFER, renderbuffer);
       zglRenderbufferStorageEXT(GL_RENDERBUFFER, GL_RGBA8, 8, 8);
       zglFramebufferRenderbufferEXT(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
       const bool complete = zglCheckFramebufferStatusEXT(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
       // Returns to the default framebuffer, which the test reads its picture from after the case.
       zglBindFramebufferEXT(GL_FRAMEBUFFER, 0);
       // A generated name counts as a renderbuffer once it has been bound, so this must follow the
       // bind and precede the delete.
       const bool named = zglIsRenderbufferEXT(renderbuffer) == GL_TRUE;
       zglDeleteRenderbuffersEXT(1, &renderbuffer);
       zglDeleteFramebuffersEXT(1, &framebuffer);
       return complete && named;
     }},
    {"GL_EXT_blend_color", false, [](const SceneGL& gl) {
       zglBlendColorEXT(0.25f, 0.5f, 0.75f, 1);
       GLfloat colour[4] = {};
       gl.GetFloatv(GL_BLEND_COLOR, colour);
       return colour[0] == 0.25f && colour[2] == 0.75f;
     }},
    {"GL_EXT_blend_subtract", false, [](const SceneGL& gl) {
       zglBlendEquationEXT(GL_FUNC_REVERSE_SUBTRACT);
       return integer(gl, GL_BLEND_EQUATION) == GL_FUNC_REVERSE_SUBTRACT;
     }},
    {"GL_EXT_blend_minmax", false, [](const SceneGL& gl) {
       zglBlendEquationEXT(GL_MIN);
       return integer(gl, GL_BLEND_EQUATION) == GL_MIN;
     }},
    {"GL_ARB_vertex_array_object", true, [](const SceneGL& gl) {
       GLuint array = 0;
       zglGenVertexArrays(1, &array);
       zglBindVertexArray(array);
       triangleArrays(gl);
       // Unbinding and binding again makes the draw depend on state kept in the array object. If
       // the object had not recorded the pointer and the enable, no triangle would appear.
       zglBindVertexArray(0);
       zglBindVertexArray(array);
       gl.DrawArrays(GL_TRIANGLES, 0, 3);
       zglBindVertexArray(0);
       zglDeleteVertexArrays(1, &array);
       return true;
     }},
    {"GL_EXT_texture_storage", false, [](const SceneGL& gl) {
       GLuint texture = 0;
       gl.GenTextures(1, &texture);
       gl.BindTexture(GL_TEXTURE_2D, texture);
       // Three levels are the full chain of a 4 x 4 texture: sides 4, 2 and 1.
       zglTexStorage2DEXT(GL_TEXTURE_2D, 3, GL_RGBA8, 4, 4);
       GLint immutable = 0;
       zglGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
       gl.DeleteTextures(1, &texture);
       return immutable == GL_TRUE;
     }},
    {"GL_ARB_sampler_objects", false, [](const SceneGL& gl) {
       GLuint sampler = 0;
       zglGenSamplers(1, &sampler);
       zglBindSampler(0, sampler);
       // A new sampler's minifying filter is GL_NEAREST_MIPMAP_LINEAR, so reading GL_NEAREST back
       // shows that the call was stored.
       zglSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
       GLint filter = 0;
       zglGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &filter);
       const bool right = filter == GL_NEAREST && integer(gl, GL_SAMPLER_BINDING) == GLint(sampler);
       zglBindSampler(0, 0);
       zglDeleteSamplers(1, &sampler);
       return right;
     }},
    {"GL_ARB_draw_elements_base_vertex", true, [](const SceneGL& gl) {
       // The first vertex is a decoy. Indices 0, 1, 2 with base 1 fetch vertices 1, 2, 3, the
       // usual triangle. With the base ignored, (0, 0), (8, 8) and (56, 8) would cover about 192
       // pixels, far below the 1024 the test asks for.
       static const GLfloat v[8] = {0, 0, 8, 8, 56, 8, 32, 56};
       static const GLushort indices[3] = {0, 1, 2};
       gl.Color3f(1, 1, 1);
       gl.VertexPointer(2, GL_FLOAT, 0, v);
       gl.EnableClientState(GL_VERTEX_ARRAY);
       zglDrawElementsBaseVertex(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, indices, 1);
       return true;
     }},
    {"GL_EXT_vertex_array", true, [](const SceneGL& gl) {
       static const GLfloat v[6] = {8, 8, 56, 8, 32, 56};
       gl.Color3f(1, 1, 1);
       zglVertexPointerEXT(2, GL_FLOAT, 0, 3, v);
       gl.EnableClientState(GL_VERTEX_ARRAY);
       zglDrawArraysEXT(GL_TRIANGLES, 0, 3);
       return true;
     }},
    {"GL_EXT_multi_draw_arrays", true, [](const SceneGL& gl) {
       GLint first = 0;
       GLsizei count = 3;
       triangleArrays(gl);
       zglMultiDrawArraysEXT(GL_TRIANGLES, &first, &count, 1);
       return true;
     }},
    {"GL_EXT_secondary_color", false, [](const SceneGL& gl) {
       zglSecondaryColor3fEXT(0.5f, 0.25f, 1);
       GLfloat colour[4] = {};
       gl.GetFloatv(GL_CURRENT_SECONDARY_COLOR, colour);
       return colour[0] == 0.5f && colour[1] == 0.25f;
     }},
    {"GL_ARB_transpose_matrix", false, [](const SceneGL& gl) {
       // Written row by row, a translation by (3, 4). GL answers matrices column by column, so
       // after the transposed load the two numbers must appear at elements 12 and 13; loaded
       // without transposing they would be at 3 and 7.
       const GLfloat rows[16] = {1, 0, 0, 3, 0, 1, 0, 4, 0, 0, 1, 0, 0, 0, 0, 1};
       gl.MatrixMode(GL_MODELVIEW);
       zglLoadTransposeMatrixfARB(rows);
       GLfloat columns[16] = {};
       gl.GetFloatv(GL_MODELVIEW_MATRIX, columns);
       gl.LoadIdentity();
       return columns[12] == 3 && columns[13] == 4;
     }},
};

// Counts the pixels whose red is above half, which suits the white triangles of the table on a
// dark background. An empty picture gives 0.
int coveredPixels(const std::vector<unsigned char>& picture) {
  int n = 0;
  for (std::size_t p = 0; p + 3 < picture.size(); p += 4) n += picture[p] > 128;
  return n;
}

TEST(ReadmeLimitsOnMesa, TheExtensionEntryPointsOfWhatTheLayerProvidesWork) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.extension);
    bool answered = false;
    std::vector<unsigned char> picture;
    GLenum error = GL_NO_ERROR;
    ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) {
      pixelSpace(gl, kSize);
      answered = c.run(gl);
      picture = readPixels(gl, kSize, kSize);
      // Asked for last, so an error raised by the case or by reading the picture is caught too.
      error = gl.GetError();
    }));
    EXPECT_TRUE(answered);
    if (c.draws) {
      // The triangle has base 48 and height 48, so about 1152 pixels, against a threshold of 64 *
      // 64 / 4 = 1024. The margin allows for edge pixels yet rejects a triangle that is much
      // smaller or missing.
      EXPECT_GT(coveredPixels(picture), kSize * kSize / 4) << "the triangle";
    }
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
