// What the README's list of limits says about calls the layer skips, takes
// or leaves to the driver, tried on Mesa's strict ES 2.0 driver: pixel
// drawing skipped with a warning, a wrap mode ES 2.0 lacks, the polygon
// stipple read from a pixel-unpack buffer, multi-draws with and without the
// quads emulator, a buffer that is not read back, the renderbuffer formats
// refused, byte swapping and bit order, a vertex array object that a
// direct-state-access call makes, the GL errors the layer does not raise,
// what glDrawBuffersARB does, the point parameters skipped, a read of the
// front buffer, a texture border, a second shader of one stage, the texture
// level queries, the APPLE vertex-array bind and generic attribute 6, which
// is the edge-flag array's. Each is a known limit: the tests hold today's
// behaviour.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "ScenePictures.h"
#include "generated/end_of_chain.gen.h"
#include "info/token.h"
#include "log/config.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// ---------------------------------------------------------------------------
// The warnings the layer logs while a scene runs in the current context, as
// its log callback receives them: text only, without label, indentation or
// the final newline. Every warning is delivered, also one seen before.

std::vector<std::string>& warnings() {
  static std::vector<std::string> caught;
  return caught;
}

void catchWarning(GLenum, GLsizei length, const GLchar* message, GLvoid*) {
  std::string text(message, std::size_t(length));
  const std::string label = "warning  | ";
  if (text.rfind(label, 0) != 0) return;
  text.erase(0, label.size());
  text.erase(0, text.find_first_not_of(' '));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  warnings().push_back(text);
}

class CaughtWarnings {
 public:
  CaughtWarnings() {
    Logging::once = false;
    Logging::callback = true;
    Logging::enableWarning = true;
    warnings().clear();
    // A desktop-only call is warned of once in the process; other tests of
    // this process may have made it.
    EndOfChain::forgetWarnings();
    zglLogMessageCallbackZORVEL(&catchWarning);
  }
  ~CaughtWarnings() {
    zglLogMessageCallbackZORVEL(nullptr);
    Logging::once = once_;
    Logging::callback = callback_;
    Logging::enableWarning = warning_;
  }
  CaughtWarnings(const CaughtWarnings&) = delete;
  CaughtWarnings& operator=(const CaughtWarnings&) = delete;

 private:
  const bool once_ = Logging::once, callback_ = Logging::callback, warning_ = Logging::enableWarning;
};

std::string skipping(const char* function) {
  return std::string("Zorvel does not support ") + function + " - skipping.";
}

std::string blocked(const char* function) {
  return std::string("Zorvel does not support ") + function + " for core or ES2 profiles - skipping.";
}

// What one scene through Zorvel left: its picture, the error the
// application sees and the warnings in order.
struct Outcome {
  std::vector<unsigned char> picture;
  GLenum error = GL_NO_ERROR;
  std::vector<std::string> warnings;
};

template <class Scene>
Outcome throughZorvelOnly(Scene scene) {
  Outcome o;
  const bool made = inZorvelContext(kSize, [&](const SceneGL& gl) {
    pixelSpace(gl, kSize);
    {
      CaughtWarnings caught;
      scene(gl);
      o.error = gl.GetError();
      o.warnings = warnings();
    }
    o.picture = readPixels(gl, kSize, kSize);
  });
  EXPECT_TRUE(made) << "no EGL ES 2.0 context on this machine";
  return o;
}

// Mesa makes its ES contexts 3.2 unless ES 2.0 is forced before the first
// context of the process, desktop GL's included: every test that draws a
// desktop reference forces it first.
void beforeDesktopContexts() { ZorvelForceES2(); }

std::vector<unsigned char> blankPicture() {
  std::vector<unsigned char> blank;
  inZorvelContext(kSize, [&](const SceneGL& gl) {
    pixelSpace(gl, kSize);
    blank = readPixels(gl, kSize, kSize);
  });
  return blank;
}

// ---------------------------------------------------------------------------
// Pixel drawing: each call is skipped with its warning, leaves no error and
// draws nothing; the pixel maps, transfer and zoom change nothing a later
// read or draw sees.

// 16 x 16 white pixels, and a bitmap of as many bits set.
const std::vector<GLubyte> kWhite(4 * 16 * 16, 255);
const std::vector<GLubyte> kBitmap(2 * 16, 0xFF);

struct SkippedCase {
  const char* name;
  void (*call)();
  std::string warning;
};

const SkippedCase kPixelDrawing[] = {
    {"glDrawPixels", [] { zglDrawPixels(16, 16, GL_RGBA, GL_UNSIGNED_BYTE, kWhite.data()); }, blocked("glDrawPixels")},
    {"glBitmap", [] { zglBitmap(16, 16, 0, 0, 16, 0, kBitmap.data()); }, blocked("glBitmap")},
    {"glCopyPixels", [] { zglCopyPixels(0, 0, 16, 16, GL_COLOR); }, blocked("glCopyPixels")},
    {"glPixelZoom", [] { zglPixelZoom(0.5f, 0.5f); }, blocked("glPixelZoom")},
    {"glPixelTransferf", [] { zglPixelTransferf(GL_RED_SCALE, 4.0f); }, blocked("glPixelTransferf")},
    {"glPixelTransferi", [] { zglPixelTransferi(GL_MAP_COLOR, GL_TRUE); }, blocked("glPixelTransferi")},
    {"glPixelMapfv", [] { const GLfloat map[2] = {1, 1}; zglPixelMapfv(GL_PIXEL_MAP_R_TO_R, 2, map); },
     skipping("glPixelMapfv")},
    {"glPixelMapuiv", [] { const GLuint map[2] = {~0u, ~0u}; zglPixelMapuiv(GL_PIXEL_MAP_G_TO_G, 2, map); },
     skipping("glPixelMapuiv")},
    {"glPixelMapusv", [] { const GLushort map[2] = {0xFFFF, 0xFFFF}; zglPixelMapusv(GL_PIXEL_MAP_B_TO_B, 2, map); },
     skipping("glPixelMapusv")},
};

TEST(ReadmeLimitsOnMesa, PixelDrawingIsSkippedWithAWarningAndDrawsNothing) {
  // A triangle after the call, and the read of the picture: what a pixel
  // map, transfer or zoom would change.
  auto afterwards = [](const SceneGL& gl) {
    gl.Color3f(0.9f, 0.8f, 0.3f);
    gl.Begin(GL_TRIANGLES);
    gl.Vertex2f(40, 40);
    gl.Vertex2f(60, 40);
    gl.Vertex2f(50, 60);
    gl.End();
  };
  beforeDesktopContexts();
  GLenum error = GL_NO_ERROR;
  const auto reference = desktopPicture(kSize, [&](const SceneGL& gl) { pixelSpace(gl, kSize); afterwards(gl); }, error);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  for (const SkippedCase& c : kPixelDrawing) {
    SCOPED_TRACE(c.name);
    const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
      c.call();
      afterwards(gl);
    });
    EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
    EXPECT_EQ(o.warnings, std::vector<std::string>{c.warning});
    EXPECT_EQ(compare(reference, o.picture, 0).pixelsBeyond, 0) << "nothing drawn, nothing changed";
  }
}

// ---------------------------------------------------------------------------
// A wrap mode ES 2.0 lacks: GL_CLAMP_TO_BORDER goes on to the driver without
// a warning or an error, and the query answers it. Mesa's driver has it
// (GL_OES_texture_border_clamp) and clamps to the border colour, which the
// layer drops: desktop GL's picture with the default transparent black.

// A square textured with four texels, its coordinates from -1 to 2 so that
// the wrap mode decides three quarters of it; `wrap` set on both axes and,
// when given, a border colour.
struct Wrapped {
  GLint answered = 0;
  GLenum errorOfTheCall = GL_NO_ERROR;
};

Wrapped wrappedSquare(const SceneGL& gl, GLenum wrap, const GLfloat* border) {
  static const GLubyte texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  Wrapped w;
  const GLuint texture = nearestTexture(gl, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  if (border) function(gl, &zglTexParameterfv, "glTexParameterfv")(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrap));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrap));
  w.errorOfTheCall = gl.GetError();
  function(gl, &zglGetTexParameteriv, "glGetTexParameteriv")(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &w.answered);
  gl.Enable(GL_TEXTURE_2D);
  gl.Color3f(1, 1, 1);
  gl.Begin(GL_TRIANGLE_FAN);
  gl.TexCoord2f(-1, -1), gl.Vertex2f(8, 8);
  gl.TexCoord2f(2, -1), gl.Vertex2f(56, 8);
  gl.TexCoord2f(2, 2), gl.Vertex2f(56, 56);
  gl.TexCoord2f(-1, 2), gl.Vertex2f(8, 56);
  gl.End();
  gl.Disable(GL_TEXTURE_2D);
  gl.DeleteTextures(1, &texture);
  return w;
}

std::vector<unsigned char> desktopWrapped(GLenum wrap) {
  GLenum error = GL_NO_ERROR;
  return desktopPicture(kSize, [&](const SceneGL& gl) { pixelSpace(gl, kSize); wrappedSquare(gl, wrap, nullptr); }, error);
}

TEST(ReadmeLimitsOnMesa, AWrapModeES2LacksGoesOnToTheDriverWithoutAWarning) {
  beforeDesktopContexts();
  static const GLfloat cyan[4] = {0, 1, 1, 1};
  for (const GLfloat* border : {static_cast<const GLfloat*>(nullptr), cyan}) {
    SCOPED_TRACE(border ? "with a border colour" : "without a border colour");
    Wrapped w;
    const Outcome o = throughZorvelOnly([&](const SceneGL& gl) { w = wrappedSquare(gl, GL_CLAMP_TO_BORDER, border); });
    EXPECT_EQ(w.errorOfTheCall, GLenum(GL_NO_ERROR));
    EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
    EXPECT_EQ(w.answered, GL_CLAMP_TO_BORDER);
    const std::vector<std::string> expected =
        border ? std::vector<std::string>{"glTexParameter GL_TEXTURE_BORDER_COLOR not supported for ES 2.0."}
               : std::vector<std::string>{};
    EXPECT_EQ(o.warnings, expected);
    EXPECT_EQ(compare(desktopWrapped(GL_CLAMP_TO_BORDER), o.picture, kColourSteps).pixelsBeyond, 0)
        << "desktop GL's border clamp, the border transparent black";
    EXPECT_GT(compare(desktopWrapped(GL_CLAMP_TO_EDGE), o.picture, kColourSteps).pixelsBeyond, kSize * kSize / 4)
        << "not clamped to the edge";
  }
}

// ---------------------------------------------------------------------------
// The polygon stipple: with a pixel-unpack buffer bound the pattern is not
// recorded (a warning), and a pop restores the last one read from client
// memory. The driver draws no stipple: glPolygonStipple itself ends as a
// desktop-only call.

TEST(ReadmeLimitsOnMesa, APolygonStippleFromAPixelUnpackBufferIsNotRecorded) {
  GLubyte first[128], second[128], inBuffer[128];
  std::memset(first, 0x11, sizeof first);
  std::memset(second, 0x22, sizeof second);
  std::memset(inBuffer, 0x33, sizeof inBuffer);
  GLubyte afterBuffer[128] = {}, afterPop[128] = {};
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
    zglPolygonStipple(first);
    GLuint buffer = 0;
    gl.GenBuffers(1, &buffer);
    gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    gl.BufferData(GL_PIXEL_UNPACK_BUFFER, sizeof inBuffer, inBuffer, GL_STATIC_DRAW);
    zglPolygonStipple(nullptr);
    zglGetPolygonStipple(afterBuffer);
    gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    gl.PushAttrib(GL_POLYGON_STIPPLE_BIT);
    zglPolygonStipple(second);
    gl.PopAttrib();
    zglGetPolygonStipple(afterPop);
    gl.DeleteBuffers(1, &buffer);
  });
  EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(o.warnings, (std::vector<std::string>{
                            skipping("glPolygonStipple"),
                            "Zorvel does not support glPolygonStipple from a pixel-unpack buffer in the attribute "
                            "stack - the stipple is not recorded."}));
  EXPECT_EQ(std::memcmp(afterBuffer, first, sizeof first), 0) << "the buffer's pattern is not recorded";
  EXPECT_EQ(std::memcmp(afterPop, first, sizeof first), 0) << "the pop restores the pattern from client memory";
}

// ---------------------------------------------------------------------------
// Multi-draws: the quads emulator draws them as single draws; with it off
// (ZORVEL_EMU_QUADS=0) they end as desktop-only calls, a warning, nothing
// drawn and no error.

struct FlagGuard {
  Flag& flag;
  const bool saved;
  FlagGuard(Flag& f, bool value) : flag(f), saved(f) { flag = value; }
  ~FlagGuard() { flag = saved; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
};

const GLfloat kTriangles[12] = {4, 8, 28, 8, 16, 56, 36, 8, 60, 8, 48, 56};
const GLushort kIndices[6] = {0, 1, 2, 3, 4, 5};

void twoTriangles(const SceneGL& gl, bool elements) {
  gl.Color3f(0.9f, 0.8f, 0.3f);
  gl.VertexPointer(2, GL_FLOAT, 0, kTriangles);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  const GLint first[2] = {0, 3};
  const GLsizei count[2] = {3, 3};
  const void* indices[2] = {kIndices, kIndices + 3};
  if (elements)
    gl.MultiDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices, 2);
  else
    gl.MultiDrawArrays(GL_TRIANGLES, first, count, 2);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

TEST(ReadmeLimitsOnMesa, MultiDrawsBecomeSingleDrawsOnlyWhileTheQuadsEmulatorIsOn) {
  beforeDesktopContexts();
  for (bool elements : {false, true}) {
    GLenum error = GL_NO_ERROR;
    const auto reference = desktopPicture(
        kSize, [&](const SceneGL& gl) { pixelSpace(gl, kSize); twoTriangles(gl, elements); }, error);
    ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
    for (bool quads : {true, false}) {
      SCOPED_TRACE(std::string(elements ? "glMultiDrawElements" : "glMultiDrawArrays") +
                   (quads ? ", quads emulator on" : ", quads emulator off"));
      FlagGuard flag(Config::enableEmuQuads, quads);
      const Outcome o = throughZorvelOnly([&](const SceneGL& gl) { twoTriangles(gl, elements); });
      EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
      if (quads) {
        EXPECT_EQ(o.warnings, std::vector<std::string>{});
        EXPECT_EQ(compare(reference, o.picture, 0).pixelsBeyond, 0) << "desktop GL's picture";
      } else {
        EXPECT_EQ(o.warnings, std::vector<std::string>{skipping(elements ? "glMultiDrawElements" : "glMultiDrawArrays")});
        EXPECT_EQ(compare(blankPicture(), o.picture, 0).pixelsBeyond, 0) << "nothing drawn";
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Reading a buffer back: glGetBufferSubData and its ARB form read the range
// through a map on Mesa's ES 2.0 driver, which maps buffers for reading
// (GL_EXT_map_buffer_range), without a warning. A range GL refuses leaves
// GL_INVALID_VALUE, as desktop GL does, and writes nothing.

struct ReadBack {
  const char* name;
  void (*read)(GLintptr offset, GLsizeiptr size, void* data);
  GLintptr offset;
  GLsizeiptr size;
  GLenum error;
};

void readCore(GLintptr offset, GLsizeiptr size, void* data) { zglGetBufferSubData(GL_ARRAY_BUFFER, offset, size, data); }
void readARB(GLintptr offset, GLsizeiptr size, void* data) {
  zglGetBufferSubDataARB(GL_ARRAY_BUFFER, offset, size, data);
}

TEST(ReadmeLimitsOnMesa, ABufferIsReadBackThroughAMap) {
  const ReadBack reads[] = {
      {"glGetBufferSubData within", &readCore, 4, 8, GL_NO_ERROR},
      {"glGetBufferSubData within, again", &readCore, 0, 16, GL_NO_ERROR},
      {"glGetBufferSubData past the end", &readCore, 12, 8, GL_INVALID_VALUE},
      {"glGetBufferSubData at a negative offset", &readCore, -4, 8, GL_INVALID_VALUE},
      {"glGetBufferSubDataARB within", &readARB, 8, 8, GL_NO_ERROR},
      {"glGetBufferSubDataARB of a negative size", &readARB, 0, -1, GL_INVALID_VALUE},
  };
  const std::vector<GLubyte> untouched(24, 0xA5);
  std::vector<GLubyte> out = untouched;
  std::vector<GLenum> errors;
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
    static const GLubyte contents[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    GLuint buffer = 0;
    gl.GenBuffers(1, &buffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof contents, contents, GL_STATIC_DRAW);
    for (const ReadBack& r : reads) {
      r.read(r.offset, r.size, out.data());
      errors.push_back(gl.GetError());
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.DeleteBuffers(1, &buffer);
  });
  for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i], reads[i].error) << reads[i].name;
  // Each read at the start of `out`: the last of 16 bytes, then of 8.
  std::vector<GLubyte> read = untouched;
  for (GLubyte i = 0; i < 16; ++i) read[i] = GLubyte(9 + i % 8);
  EXPECT_EQ(out, read);
  EXPECT_TRUE(o.warnings.empty());
}

// ---------------------------------------------------------------------------
// Renderbuffer formats the layer does not map, which desktop GL makes: the
// alpha, luminance and intensity formats of its compatibility profile, 16-bit
// red and red-green, floating-point and integer formats. They go on as they
// are, without a warning: Mesa's ES 2.0 driver refuses them with
// GL_INVALID_ENUM, leaving the renderbuffer as it was, but for the half-float
// ones, which it makes (GL_EXT_color_buffer_half_float).

TEST(ReadmeLimitsOnMesa, RenderbufferFormatsNotMappedAreRefused) {
  const GLenum formats[] = {GL_ALPHA8,    GL_ALPHA4,     GL_ALPHA16,           GL_LUMINANCE8,
                            GL_LUMINANCE, GL_LUMINANCE16, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA,
                            GL_INTENSITY8, GL_INTENSITY,  GL_INTENSITY16,       GL_R16,
                            GL_RG16,      GL_R32F,       GL_RGBA32F,           GL_R8UI,
                            GL_RGBA8I,    GL_RG16UI,     GL_RGBA32I};
  const GLenum halfFloats[] = {GL_R16F, GL_RG16F, GL_RGBA16F};
  std::vector<GLenum> errors;
  std::vector<GLint> made;
  GLint format = -7, width = -7;
  const Outcome o = throughZorvelOnly([&](const SceneGL&) {
    GLuint renderbuffer = 0;
    zglGenRenderbuffers(1, &renderbuffer);
    zglBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    zglRenderbufferStorage(GL_RENDERBUFFER, GL_RGB565, 4, 4);
    for (GLenum f : formats) {
      zglRenderbufferStorage(GL_RENDERBUFFER, f, 8, 8);
      errors.push_back(zglGetError());
    }
    zglGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    zglGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    for (GLenum f : halfFloats) {
      zglRenderbufferStorage(GL_RENDERBUFFER, f, 8, 8);
      GLint answered = -7;
      zglGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &answered);
      made.push_back(answered);
    }
    zglDeleteRenderbuffers(1, &renderbuffer);
  });
  EXPECT_EQ(errors, std::vector<GLenum>(std::size(formats), GL_INVALID_ENUM));
  EXPECT_EQ(made, std::vector<GLint>(std::begin(halfFloats), std::end(halfFloats))) << "made as they are";
  EXPECT_EQ(format, GL_RGB565);
  EXPECT_EQ(width, 4);
  EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
  EXPECT_TRUE(o.warnings.empty()) << o.warnings.front();
}

// ---------------------------------------------------------------------------
// Byte swapping and the bit order of bitmaps: GL_UNPACK_SWAP_BYTES,
// GL_UNPACK_LSB_FIRST and their pack forms are dropped with a warning and
// their queries answer 0, with a warning too; 16-bit pixels uploaded and read with swapping on
// are taken and written unswapped, desktop GL's picture and bytes of the same
// calls with swapping off.

const GLenum kSwapAndBitOrder[] = {GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST, GL_PACK_SWAP_BYTES, GL_PACK_LSB_FIRST};

// A red 5-6-5 texel drawn over the square, and the square's centre read back
// as 5-6-5: its two bytes are the pixel's end of `picture`.
std::vector<unsigned char> swappedUploadAndRead(const SceneGL& gl, bool swapped) {
  pixelSpace(gl, kSize);
  gl.PixelStorei(GL_UNPACK_SWAP_BYTES, swapped);
  gl.PixelStorei(GL_PACK_SWAP_BYTES, swapped);
  static const GLushort red = 0xF800;
  const GLuint texture = nearestTexture(gl, GL_RGB, 1, 1, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, &red);
  gl.Enable(GL_TEXTURE_2D);
  gl.Color3f(1, 1, 1);
  gl.Rectf(8, 8, 56, 56);
  gl.Disable(GL_TEXTURE_2D);
  gl.DeleteTextures(1, &texture);
  std::vector<unsigned char> picture = readPixels(gl, kSize, kSize);
  GLubyte read[2] = {};
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, read);
  picture.insert(picture.end(), read, read + 2);
  gl.PixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  gl.PixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
  return picture;
}

TEST(ReadmeLimitsOnMesa, ByteSwappingAndBitOrderAreDroppedWithAWarning) {
  beforeDesktopContexts();
  std::vector<GLint> answers;
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
    for (GLenum pname : kSwapAndBitOrder) {
      gl.PixelStorei(pname, 1);
      answers.push_back(integer(gl, pname));
      gl.PixelStorei(pname, 0);
    }
  });
  EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(answers, std::vector<GLint>(std::size(kSwapAndBitOrder), 0)) << "a known limit: the queries answer 0";
  std::vector<std::string> expected;
  for (GLenum pname : kSwapAndBitOrder) {
    const std::string name = Token::GLenumToString(pname);
    const std::string set = "glPixelStorei " + name + " not supported for ES 2.0.";
    expected.insert(expected.end(), {set,
                                     "Zorvel does not support " + name +
                                         " as pname for glGet for core or ES 2.0 profiles - skipping.",
                                     set});
  }
  EXPECT_EQ(o.warnings, expected);

  std::vector<unsigned char> unswapped, swapped, drawn;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { unswapped = swappedUploadAndRead(gl, false); }))
      << "no desktop GL context on this machine";
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { swapped = swappedUploadAndRead(gl, true); }));
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) { drawn = swappedUploadAndRead(gl, true); }));
  ASSERT_NE(swapped, unswapped) << "desktop GL swaps";
  EXPECT_EQ(drawn, unswapped) << "a known limit: the data is read and written unswapped";
}

// ---------------------------------------------------------------------------
// A direct-state-access call naming a vertex array object never made creates
// it, where desktop GL refuses the name with GL_INVALID_OPERATION: the call
// leaves no error, and the name is an object from then on, which binds.

struct NamedArrayCalls {
  GLboolean before = GL_TRUE, after = GL_FALSE;
  GLenum errorOfTheCall = GL_NO_ERROR, errorOfTheBind = GL_NO_ERROR;
};

constexpr GLuint kNeverMade = 77;

NamedArrayCalls enableInAnArrayNeverMade(const SceneGL& gl) {
  NamedArrayCalls c;
  auto isVertexArray = function(gl, &zglIsVertexArray, "glIsVertexArray");
  c.before = isVertexArray(kNeverMade);
  function(gl, &zglEnableVertexArrayEXT, "glEnableVertexArrayEXT")(kNeverMade, GL_VERTEX_ARRAY);
  c.errorOfTheCall = gl.GetError();
  c.after = isVertexArray(kNeverMade);
  gl.BindVertexArray(kNeverMade);
  c.errorOfTheBind = gl.GetError();
  gl.BindVertexArray(0);
  return c;
}

TEST(ReadmeLimitsOnMesa, ADirectStateAccessCallNamingAVertexArrayObjectNeverMadeCreatesIt) {
  beforeDesktopContexts();
  NamedArrayCalls desktop;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) {
    if (eglGetProcAddress("glEnableVertexArrayEXT")) desktop = enableInAnArrayNeverMade(gl);
  })) << "no desktop GL context on this machine";
  EXPECT_EQ(desktop.errorOfTheCall, GLenum(GL_INVALID_OPERATION)) << "desktop GL refuses the name";
  EXPECT_EQ(desktop.after, GLboolean(GL_FALSE));
  NamedArrayCalls zorvel;
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) { zorvel = enableInAnArrayNeverMade(gl); });
  EXPECT_EQ(zorvel.before, GLboolean(GL_FALSE));
  EXPECT_EQ(zorvel.errorOfTheCall, GLenum(GL_NO_ERROR)) << "a known limit: the call makes the object";
  EXPECT_EQ(zorvel.after, GLboolean(GL_TRUE));
  EXPECT_EQ(zorvel.errorOfTheBind, GLenum(GL_NO_ERROR));
  EXPECT_TRUE(o.warnings.empty()) << o.warnings.front();
}

// ---------------------------------------------------------------------------
// glProgramUniformMatrix4fvEXT with transpose set, which the ES 2.0 driver
// refuses: its GL_INVALID_VALUE reaches the application, and the uniform
// keeps its value, where desktop GL sets the matrix given row by row.

const char* const kPlacedVertex =
    "uniform mat4 placement;\n"
    "void main() { gl_Position = placement * gl_Vertex; }\n";

struct RowByRow {
  GLenum error = GL_NO_ERROR;
  GLfloat read[16] = {};
};

RowByRow programUniformRowByRow(const SceneGL& gl) {
  static const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static const GLfloat moved[16] = {1, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  RowByRow r;
  const GLuint program = usedProgram(gl, kPlacedVertex, nullptr, {});
  const GLint placement = gl.GetUniformLocation(program, "placement");
  function(gl, &zglUniformMatrix4fv, "glUniformMatrix4fv")(placement, 1, GL_FALSE, identity);
  gl.GetError();
  function(gl, &zglProgramUniformMatrix4fvEXT, "glProgramUniformMatrix4fvEXT")(program, placement, 1, GL_TRUE, moved);
  r.error = gl.GetError();
  function(gl, &zglGetUniformfv, "glGetUniformfv")(program, placement, r.read);
  gl.UseProgram(0);
  gl.DeleteProgram(program);
  return r;
}

TEST(ReadmeLimitsOnMesa, AProgramUniformMatrixGivenRowByRowIsTheDriversInvalidValue) {
  beforeDesktopContexts();
  RowByRow desktop, zorvel;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { desktop = programUniformRowByRow(gl); }))
      << "no desktop GL context on this machine";
  EXPECT_EQ(desktop.error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(desktop.read[12], 0.5f) << "desktop GL sets the matrix, its translation in the last column";
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) { zorvel = programUniformRowByRow(gl); });
  EXPECT_EQ(zorvel.error, GLenum(GL_INVALID_VALUE)) << "a known limit: the driver's refusal";
  EXPECT_EQ(zorvel.read[12], 0.0f) << "the uniform keeps its value";
  EXPECT_EQ(zorvel.read[0], 1.0f);
  EXPECT_TRUE(o.warnings.empty()) << o.warnings.front();
}

// ---------------------------------------------------------------------------
// GL errors the layer does not raise: what desktop GL refuses with an error
// is carried out or ignored without one, but for a glEnd without a glBegin
// and the commands GL refuses inside a pair (a second glBegin among them),
// which raise GL_INVALID_OPERATION as desktop GL does.

struct ErrorCase {
  const char* name;
  GLenum error;  // what the application sees through Zorvel
  void (*scene)(const SceneGL& gl);
};

// One triangle of a pair.
void triangle(const SceneGL& gl) {
  gl.Begin(GL_TRIANGLES);
  gl.Vertex2f(4, 4);
  gl.Vertex2f(30, 4);
  gl.Vertex2f(4, 30);
  gl.End();
}

void pushes(const SceneGL& gl, GLenum depth, void (*push)(const SceneGL&)) {
  const GLint limit = integer(gl, depth);
  for (GLint i = 0; i <= limit; ++i) push(gl);
}

const ErrorCase kErrors[] = {
    {"glClear between glBegin and glEnd", GL_INVALID_OPERATION,
     [](const SceneGL& gl) { gl.Begin(GL_TRIANGLES); gl.Clear(GL_COLOR_BUFFER_BIT); gl.End(); }},
    {"glRectf between glBegin and glEnd", GL_INVALID_OPERATION,
     [](const SceneGL& gl) { gl.Begin(GL_TRIANGLES); gl.Rectf(0, 0, 8, 8); gl.End(); }},
    {"glBindBuffer between glBegin and glEnd", GL_INVALID_OPERATION,
     [](const SceneGL& gl) { gl.Begin(GL_TRIANGLES); gl.BindBuffer(GL_ARRAY_BUFFER, 0); gl.End(); }},
    {"glVertexPointer between glBegin and glEnd", GL_INVALID_OPERATION,
     [](const SceneGL& gl) { gl.Begin(GL_TRIANGLES); gl.VertexPointer(2, GL_FLOAT, 0, kTriangles); gl.End(); }},
    {"glUseProgram between glBegin and glEnd", GL_INVALID_OPERATION,
     [](const SceneGL& gl) { gl.Begin(GL_TRIANGLES); gl.UseProgram(0); gl.End(); }},
    {"glBufferData between glBegin and glEnd", GL_INVALID_OPERATION,
     [](const SceneGL& gl) {
       const GLuint buffer = filledArrayBuffer(gl, sizeof kTriangles, kTriangles);
       gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
       gl.Begin(GL_TRIANGLES);
       gl.BufferData(GL_ARRAY_BUFFER, sizeof kTriangles, kTriangles, GL_STATIC_DRAW);
       gl.End();
       gl.BindBuffer(GL_ARRAY_BUFFER, 0);
       gl.DeleteBuffers(1, &buffer);
     }},
    {"a second glBegin", GL_INVALID_OPERATION,
     [](const SceneGL& gl) { gl.Begin(GL_TRIANGLES); gl.Begin(GL_TRIANGLES); gl.End(); }},
    {"glEnd without glBegin", GL_INVALID_OPERATION, [](const SceneGL& gl) { gl.End(); }},
    {"glEnd after a finished pair", GL_INVALID_OPERATION,
     [](const SceneGL& gl) { gl.Begin(GL_TRIANGLES); gl.End(); gl.End(); }},
    {"glEnd after a drawn pair", GL_INVALID_OPERATION,
     [](const SceneGL& gl) { triangle(gl); gl.End(); }},
    {"a second glBegin after a finished pair", GL_INVALID_OPERATION,
     [](const SceneGL& gl) {
       gl.Begin(GL_TRIANGLES);
       gl.End();
       gl.Begin(GL_TRIANGLES);
       gl.Begin(GL_TRIANGLES);
       gl.End();
     }},
    {"glPushAttrib past the depth", GL_NO_ERROR,
     [](const SceneGL& gl) {
       pushes(gl, GL_MAX_ATTRIB_STACK_DEPTH, [](const SceneGL& g) { g.PushAttrib(GL_ALL_ATTRIB_BITS); });
     }},
    {"glPopAttrib of an empty stack", GL_NO_ERROR, [](const SceneGL& gl) { gl.PopAttrib(); }},
    {"glPushClientAttrib past the depth", GL_NO_ERROR,
     [](const SceneGL& gl) {
       pushes(gl, GL_MAX_CLIENT_ATTRIB_STACK_DEPTH,
              [](const SceneGL& g) { g.PushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS); });
     }},
    {"glPopClientAttrib of an empty stack", GL_NO_ERROR, [](const SceneGL& gl) { gl.PopClientAttrib(); }},
    {"glPushMatrix past the modelview depth", GL_NO_ERROR,
     [](const SceneGL& gl) { pushes(gl, GL_MAX_MODELVIEW_STACK_DEPTH, [](const SceneGL& g) { g.PushMatrix(); }); }},
    {"glPushMatrix past the projection depth", GL_NO_ERROR,
     [](const SceneGL& gl) {
       gl.MatrixMode(GL_PROJECTION);
       pushes(gl, GL_MAX_PROJECTION_STACK_DEPTH, [](const SceneGL& g) { g.PushMatrix(); });
       gl.MatrixMode(GL_MODELVIEW);
     }},
    {"glPopMatrix of an empty stack", GL_NO_ERROR, [](const SceneGL& gl) { gl.PopMatrix(); }},
    {"skipped desktop-only calls", GL_NO_ERROR,
     [](const SceneGL& gl) {
       function(gl, &zglAccum, "glAccum")(GL_ACCUM, 1);
       function(gl, &zglPassThrough, "glPassThrough")(1);
     }},
};

TEST(ReadmeLimitsOnMesa, GLErrorsTheLayerDoesNotRaise) {
  beforeDesktopContexts();
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(c.name);
    const Outcome o = throughZorvelOnly(c.scene);
    EXPECT_EQ(o.error, c.error);
    GLenum desktopError = GL_NO_ERROR;
    ASSERT_FALSE(desktopPicture(kSize, c.scene, desktopError).empty()) << "no desktop GL context on this machine";
    EXPECT_NE(desktopError, GLenum(GL_NO_ERROR)) << "desktop GL raises one";
  }
}

// ---------------------------------------------------------------------------
// glDrawBuffersARB, as glDrawBuffers, is recorded for the attribute stack and
// goes no further on ES 2.0, though Mesa's driver has GL_EXT_draw_buffers:
// without a warning or an error, and draws and clears still reach colour
// attachment 0 whatever it names. GL_DRAW_BUFFER0 is not answered.

// A kSize × kSize framebuffer object with one RGBA4 renderbuffer as its
// colour, made and bound through Zorvel.
struct Offscreen {
  GLuint framebuffer = 0, renderbuffer = 0;
};

Offscreen bindOffscreen() {
  Offscreen o;
  zglGenFramebuffers(1, &o.framebuffer);
  zglGenRenderbuffers(1, &o.renderbuffer);
  zglBindRenderbuffer(GL_RENDERBUFFER, o.renderbuffer);
  zglRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, kSize, kSize);
  zglBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
  zglFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o.renderbuffer);
  return o;
}

void deleteOffscreen(const Offscreen& o) {
  zglBindFramebuffer(GL_FRAMEBUFFER, 0);
  zglDeleteFramebuffers(1, &o.framebuffer);
  zglDeleteRenderbuffers(1, &o.renderbuffer);
}

TEST(ReadmeLimitsOnMesa, DrawBuffersAreRecordedAndGoNoFurther) {
  using DrawBuffers = void (*)(GLsizei, const GLenum*);
  const struct {
    const char* name;
    DrawBuffers call;
  } calls[] = {{"glDrawBuffersARB", &zglDrawBuffersARB}, {"glDrawBuffers", &zglDrawBuffers}};
  for (const auto& call : calls)
    for (GLenum target : {GL_COLOR_ATTACHMENT0, GL_NONE}) {
      SCOPED_TRACE(std::string(call.name) + (target == GL_NONE ? " GL_NONE" : " GL_COLOR_ATTACHMENT0"));
      GLenum errorOfTheCall = GL_NO_ERROR;
      GLint answered = -7;
      GLubyte pixel[4] = {};
      const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
        const Offscreen offscreen = bindOffscreen();
        call.call(1, &target);
        errorOfTheCall = gl.GetError();
        answered = integer(gl, GL_DRAW_BUFFER0);
        gl.ClearColor(1, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        deleteOffscreen(offscreen);
      });
      EXPECT_EQ(errorOfTheCall, GLenum(GL_NO_ERROR));
      EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
      EXPECT_EQ(o.warnings, std::vector<std::string>{"Zorvel does not support GL_DRAW_BUFFER0 as pname for glGet for "
                                                     "ES 2.0 profile - skipping."})
          << "the query's, none of the call";
      EXPECT_EQ(answered, 0);
      EXPECT_EQ(std::vector<GLubyte>(pixel, pixel + 4), (std::vector<GLubyte>{255, 0, 0, 255})) << "the clear reached it";
    }
}

// ---------------------------------------------------------------------------
// Point parameters: glPointParameter* is skipped with a warning but for
// GL_POINT_SPRITE_COORD_ORIGIN, which the fixed-function emulator takes; the
// size range and the distance attenuation are not applied (the fade
// threshold needs multisampling, which the pictures here lack). Their
// queries answer what was set.

// A point of `size` in the middle of the picture after `parameters`.
std::vector<unsigned char> pointAfter(const SceneGL& gl, GLfloat size, void (*parameters)(const SceneGL&)) {
  if (parameters) parameters(gl);
  gl.PointSize(size);
  gl.Color3f(1, 1, 1);
  gl.Begin(GL_POINTS);
  gl.Vertex2f(kSize / 2 + 0.5f, kSize / 2 + 0.5f);
  gl.End();
  return readPixels(gl, kSize, kSize);
}

// The pixels a white point lit.
int litPixels(const std::vector<unsigned char>& picture) {
  int lit = 0;
  for (std::size_t p = 0; p + 3 < picture.size(); p += 4) lit += picture[p] == 255 && picture[p + 2] == 255;
  return lit;
}

void pointParameterf(const SceneGL& gl, GLenum pname, GLfloat value) {
  function(gl, &zglPointParameterf, "glPointParameterf")(pname, value);
}

const struct PointCase {
  const char* name;
  GLfloat size;
  void (*parameters)(const SceneGL&);
  const char* warning;
} kPointParameters[] = {
    {"a least size of 6 for a point of 1", 1, [](const SceneGL& gl) { pointParameterf(gl, GL_POINT_SIZE_MIN, 6); },
     "glPointParameterf"},
    {"a largest size of 2 for a point of 8", 8, [](const SceneGL& gl) { pointParameterf(gl, GL_POINT_SIZE_MAX, 2); },
     "glPointParameterf"},
    {"a distance attenuation that doubles a point of 2", 2,
     [](const SceneGL& gl) {
       static const GLfloat quarter[3] = {0.25f, 0, 0};
       function(gl, &zglPointParameterfv, "glPointParameterfv")(GL_POINT_DISTANCE_ATTENUATION, quarter);
     },
     "glPointParameterfv"},
};

TEST(ReadmeLimitsOnMesa, PointParametersButTheSpriteOriginAreSkipped) {
  beforeDesktopContexts();
  for (const PointCase& c : kPointParameters) {
    SCOPED_TRACE(c.name);
    GLenum error = GL_NO_ERROR;
    std::vector<unsigned char> applied, plain;
    ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) {
      pixelSpace(gl, kSize);
      applied = pointAfter(gl, c.size, c.parameters);
      error = gl.GetError();
    })) << "no desktop GL context on this machine";
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
    inDesktopContext(kSize, [&](const SceneGL& gl) { pixelSpace(gl, kSize); plain = pointAfter(gl, c.size, nullptr); });
    ASSERT_NE(litPixels(applied), litPixels(plain)) << "desktop GL applies it";
    const Outcome o = throughZorvelOnly([&](const SceneGL& gl) { pointAfter(gl, c.size, c.parameters); });
    EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
    EXPECT_EQ(o.warnings, std::vector<std::string>{skipping(c.warning)});
    EXPECT_EQ(litPixels(o.picture), litPixels(plain)) << "the point's size as if no parameter were set";
  }
  GLfloat least = 0, threshold = 0;
  GLint origin = 0;
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
    zglPointParameterf(GL_POINT_SIZE_MIN, 3);
    zglPointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 2);
    zglPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
    gl.GetFloatv(GL_POINT_SIZE_MIN, &least);
    gl.GetFloatv(GL_POINT_FADE_THRESHOLD_SIZE, &threshold);
    gl.GetIntegerv(GL_POINT_SPRITE_COORD_ORIGIN, &origin);
  });
  EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(o.warnings, std::vector<std::string>{skipping("glPointParameterf")}) << "none for the sprite origin";
  EXPECT_EQ(least, 3.0f);
  EXPECT_EQ(threshold, 2.0f);
  EXPECT_EQ(origin, GL_LOWER_LEFT);
}

// ---------------------------------------------------------------------------
// glReadBuffer(GL_FRONT): ES 2.0 reads only the back buffer of a window, so
// the call is skipped with a warning and reads read the back buffer, where
// the frame just drawn is; the query answers GL_FRONT.

TEST(ReadmeLimitsOnMesa, AReadOfTheFrontBufferReadsTheBackBuffer) {
  GLint answered = 0;
  GLubyte pixel[4] = {};
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
    gl.ClearColor(1, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    zglReadBuffer(GL_FRONT);
    answered = integer(gl, GL_READ_BUFFER);
    gl.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    zglReadBuffer(GL_BACK);
  });
  EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(o.warnings, std::vector<std::string>{"Zorvel does not support glReadBuffer(GL_FRONT) for ES 2.0, which reads "
                                                 "GL_BACK - skipping."});
  EXPECT_EQ(answered, GL_FRONT);
  EXPECT_EQ(std::vector<GLubyte>(pixel, pixel + 4), (std::vector<GLubyte>{255, 0, 0, 255})) << "the back buffer's clear";
}

// ---------------------------------------------------------------------------
// Calls ES 2.0 refuses where desktop GL takes them, each left to the driver:
// a texture border of 1 (GL_INVALID_VALUE, nothing defined) and a second
// shader of one stage attached to a program (GL_INVALID_OPERATION: ES 2.0
// takes one of each, desktop GL links several into one stage).

GLuint compiledShader(const SceneGL& gl, GLenum stage, const char* text) {
  const GLuint shader = gl.CreateShader(stage);
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  return shader;
}

const struct RefusedCase {
  const char* name;
  GLenum error;  // the layer's; desktop GL's is GL_NO_ERROR
  GLint (*call)(const SceneGL& gl);  // what the call left that a program can ask
  GLint layers, desktops;
} kRefusedByES2[] = {
    {"a texture border of 1", GL_INVALID_VALUE,
     [](const SceneGL& gl) {
       const std::vector<GLubyte> texels(4 * 4 * 4, 255);
       GLuint texture = 0;
       gl.GenTextures(1, &texture);
       gl.BindTexture(GL_TEXTURE_2D, texture);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
       return GLint(texture != 0);
     },
     1, 1},
    {"a second vertex shader", GL_INVALID_OPERATION,
     [](const SceneGL& gl) {
       const GLuint program = gl.CreateProgram();
       gl.AttachShader(program, compiledShader(gl, GL_VERTEX_SHADER, "void main() { gl_Position = gl_Vertex; }"));
       gl.AttachShader(program, compiledShader(gl, GL_VERTEX_SHADER, "vec4 half() { return vec4(0.5); }"));
       GLint attached = 0;
       gl.GetProgramiv(program, GL_ATTACHED_SHADERS, &attached);
       return attached;
     },
     1, 2},
};

TEST(ReadmeLimitsOnMesa, CallsES2RefusesAreTheDriversErrors) {
  beforeDesktopContexts();
  for (const RefusedCase& c : kRefusedByES2) {
    SCOPED_TRACE(c.name);
    GLint desktops = -1, layers = -1;
    GLenum desktopError = GL_INVALID_ENUM;
    ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) {
      desktops = c.call(gl);
      desktopError = gl.GetError();
    })) << "no desktop GL context on this machine";
    EXPECT_EQ(desktopError, GLenum(GL_NO_ERROR));
    EXPECT_EQ(desktops, c.desktops);
    const Outcome o = throughZorvelOnly([&](const SceneGL& gl) { layers = c.call(gl); });
    EXPECT_EQ(o.error, c.error);
    EXPECT_EQ(o.warnings, std::vector<std::string>{});
    EXPECT_EQ(layers, c.layers);
  }
}

// ---------------------------------------------------------------------------
// glGetTexLevelParameter*, which ES 2.0 lacks, answers from the layer's
// records what the layer holds: the component sizes of the format it holds a
// level in (8 bits a channel for GL_RGBA16 from bytes, where desktop GL
// keeps 16; 32 bits of depth from GL_UNSIGNED_INT, where it keeps 24), a
// generic compressed format as its base format, not compressed; a 1D
// texture, which the layer does not hold, has no level.

TEST(ReadmeLimitsOnMesa, TheTextureLevelQueriesAnswerWhatTheLayerHolds) {
  static const GLubyte texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  GLint red = -7, format = -7, compressed = -7, depth = -7, width = -7;
  GLfloat height = -7;
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
    const GLuint wide = nearestTexture(gl, GL_RGBA16, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    zglGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
    zglGetTexLevelParameterfv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    const GLuint generic = nearestTexture(gl, GL_COMPRESSED_RGB, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    zglGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    zglGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    const GLuint depthTexture = nearestTexture(gl, GL_DEPTH_COMPONENT24, 2, 2, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                                               nullptr);
    zglGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_SIZE, &depth);
    zglTexImage1D(GL_PROXY_TEXTURE_1D, 0, GL_RGBA, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    zglGetTexLevelParameteriv(GL_PROXY_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
    gl.DeleteTextures(1, &wide);
    gl.DeleteTextures(1, &generic);
    gl.DeleteTextures(1, &depthTexture);
  });
  EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(o.warnings, std::vector<std::string>{"Zorvel does not support glTexImage1D for ES 2.0 - skipping."});
  EXPECT_EQ(red, 8);
  EXPECT_EQ(height, 2.0f);
  EXPECT_EQ(format, GLint(GL_RGB));
  EXPECT_EQ(compressed, 0);
  EXPECT_EQ(depth, 32);
  EXPECT_EQ(width, 0);
}

// A target, level, parameter or (of the direct-state-access form) unit GL
// refuses is refused as desktop GL refuses it: its error, in GL's order of
// judging them, and nothing written. Mesa's desktop GL writes 0 through the
// float form of a level or parameter it refuses (it hands on an integer it
// did not answer), so that form is compared by its error, and the layer
// writes nothing there either.

struct RefusedLevelQuery {
  const char* name;
  GLenum unit;  // 0: the plain form
  GLenum target;
  GLint level;  // past: one past the levels of the largest texture
  GLenum pname;
  bool named = false;  // the direct-state-access form of the texture's name
};

constexpr GLint kPastTheLevels = -100;
constexpr GLenum kPastTheUnits = 1;

const RefusedLevelQuery kRefusedLevelQueries[] = {
    {"a target no texture has", 0, 0xBEEF, 0, GL_TEXTURE_WIDTH},
    {"the cube map, not a face", 0, GL_TEXTURE_CUBE_MAP, 0, GL_TEXTURE_WIDTH},
    {"a negative level", 0, GL_TEXTURE_2D, -1, GL_TEXTURE_WIDTH},
    {"a level past the largest texture", 0, GL_TEXTURE_2D, kPastTheLevels, GL_TEXTURE_HEIGHT},
    {"a level of a face past the largest texture", 0, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, kPastTheLevels,
     GL_TEXTURE_WIDTH},
    {"a rectangle's level 1", 0, GL_TEXTURE_RECTANGLE, 1, GL_TEXTURE_WIDTH},
    {"a parameter no level has", 0, GL_TEXTURE_2D, 0, 0xBEEF},
    {"a texture's parameter", 0, GL_TEXTURE_2D, 0, GL_TEXTURE_MIN_FILTER},
    {"a refused target before a refused level", 0, 0xBEEF, -1, GL_TEXTURE_WIDTH},
    {"a refused level before a refused parameter", 0, GL_TEXTURE_2D, 4242, 0xBEEF},
    {"a unit no texture has", 0xBEEF, GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH},
    {"the unit past the last", kPastTheUnits, GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH},
    {"a refused unit before a refused target", 0xBEEF, 0xBEEF, 0, GL_TEXTURE_WIDTH},
    {"a unit's target no texture has", GL_TEXTURE1, 0xBEEF, 0, GL_TEXTURE_WIDTH},
    {"a unit's negative level", GL_TEXTURE1, GL_TEXTURE_2D, -1, GL_TEXTURE_WIDTH},
    {"a unit's parameter no level has", GL_TEXTURE1, GL_TEXTURE_2D, 0, 0xBEEF},
    {"a named texture's target no texture has", 0, 0xBEEF, 0, GL_TEXTURE_WIDTH, true},
    {"a named texture's negative level", 0, GL_TEXTURE_2D, -1, GL_TEXTURE_WIDTH, true},
    {"a named texture's level past the largest texture", 0, GL_TEXTURE_2D, kPastTheLevels, GL_TEXTURE_HEIGHT, true},
    {"a named texture's parameter no level has", 0, GL_TEXTURE_2D, 0, 0xBEEF, true},
};

// Each refused query of a defined 2D level: the integer it leaves (-7 where
// it writes nothing) and its error, then the error of the float form.
void refusedLevelQueries(const SceneGL& gl, Answers& out) {
  static const GLubyte texels[16] = {};
  const GLuint texture = nearestTexture(gl, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  GLint largest = integer(gl, GL_MAX_TEXTURE_SIZE), past = 0;
  while (largest >>= 1) ++past;
  const GLenum pastTheUnits = GL_TEXTURE0 + GLenum(integer(gl, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
  auto multiIv = function(gl, &zglGetMultiTexLevelParameterivEXT, "glGetMultiTexLevelParameterivEXT");
  auto multiFv = function(gl, &zglGetMultiTexLevelParameterfvEXT, "glGetMultiTexLevelParameterfvEXT");
  auto iv = function(gl, &zglGetTexLevelParameteriv, "glGetTexLevelParameteriv");
  auto fv = function(gl, &zglGetTexLevelParameterfv, "glGetTexLevelParameterfv");
  auto namedIv = function(gl, &zglGetTextureLevelParameterivEXT, "glGetTextureLevelParameterivEXT");
  auto namedFv = function(gl, &zglGetTextureLevelParameterfvEXT, "glGetTextureLevelParameterfvEXT");
  for (const RefusedLevelQuery& q : kRefusedLevelQueries) {
    const GLint level = q.level == kPastTheLevels ? past + 1 : q.level;
    const GLenum unit = q.unit == kPastTheUnits ? pastTheUnits : q.unit;
    GLint value = -7;
    GLfloat number = -7;
    if (q.named) {
      namedIv(texture, q.target, level, q.pname, &value);
      pushError(gl, out);
      namedFv(texture, q.target, level, q.pname, &number);
    } else if (unit) {
      multiIv(unit, q.target, level, q.pname, &value);
      pushError(gl, out);
      multiFv(unit, q.target, level, q.pname, &number);
    } else {
      iv(q.target, level, q.pname, &value);
      pushError(gl, out);
      fv(q.target, level, q.pname, &number);
    }
    out.push_back(value);
    pushError(gl, out);
    if (throughZorvel(gl)) {
      EXPECT_EQ(number, -7.0f) << q.name;
    }
  }
}

TEST(ReadmeLimitsOnMesa, TheTextureLevelQueriesOfArgumentsGLRefusesLeaveItsErrorAndWriteNothing) {
  beforeDesktopContexts();
  expectDesktopAnswers("refused texture level queries", kSize, GL_NO_ERROR, refusedLevelQueries);
}

// ---------------------------------------------------------------------------
// Generic attribute 6 is the edge-flag array's: the two pointers replace
// each other, one enable switches both, and after a pair of glArrayElement
// calls alone with the generic array on, the current edge flag is its last
// element's value. Desktop GL keeps them apart.

const GLboolean kEdgeFlags[] = {GL_FALSE, GL_FALSE, GL_FALSE};
const GLfloat kGenericSix[] = {1, 1, 1};
const GLfloat kThreePoints[] = {4, 4, 30, 4, 4, 30};

// The edge-flag array's pointer is the generic one, the edge-flag array is
// on, the current edge flag is true: 1 each.
std::vector<int> edgeFlagsBesideGenericSix(const SceneGL& gl) {
  gl.EdgeFlag(GL_FALSE);
  function(gl, &zglEdgeFlagPointer, "glEdgeFlagPointer")(0, kEdgeFlags);
  gl.VertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, 0, kGenericSix);
  gl.EnableVertexAttribArray(6);
  gl.VertexPointer(2, GL_FLOAT, 0, kThreePoints);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.Begin(GL_TRIANGLES);
  for (int e = 0; e < 3; ++e) gl.ArrayElement(e);
  gl.End();
  std::vector<int> out;
  void* pointer = nullptr;
  function(gl, &zglGetPointerv, "glGetPointerv")(GL_EDGE_FLAG_ARRAY_POINTER, &pointer);
  out.push_back(pointer == kGenericSix);
  out.push_back(gl.IsEnabled(GL_EDGE_FLAG_ARRAY));
  gl.DisableVertexAttribArray(6);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  GLboolean flag = 7;
  gl.GetBooleanv(GL_EDGE_FLAG, &flag);
  out.push_back(flag);
  return out;
}

TEST(ReadmeLimitsOnMesa, GenericAttributeSixIsTheEdgeFlagArrays) {
  beforeDesktopContexts();
  std::vector<int> shared, apart;
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) { shared = edgeFlagsBesideGenericSix(gl); });
  EXPECT_EQ(o.error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(shared, (std::vector<int>{1, 1, 1}));
  GLenum desktopError = GL_NO_ERROR;
  ASSERT_FALSE(desktopPicture(kSize, [&](const SceneGL& gl) { apart = edgeFlagsBesideGenericSix(gl); }, desktopError)
                   .empty())
      << "no desktop GL context on this machine";
  EXPECT_EQ(apart, (std::vector<int>{0, 0, 0})) << "desktop GL keeps them apart";
}

// ---------------------------------------------------------------------------
// The GL_APPLE_vertex_array_object calls end as desktop-only calls, but
// glBindVertexArrayAPPLE of a name the context never generated leaves
// GL_INVALID_OPERATION, as desktop GL's does; glGenVertexArraysAPPLE
// generates none.

TEST(ReadmeLimitsOnMesa, TheAppleVertexArrayBindOfANameNeverGeneratedIsRefused) {
  GLuint names[2] = {77, 78};
  GLenum afterGenerate = GL_INVALID_ENUM, afterBind = GL_NO_ERROR;
  const Outcome o = throughZorvelOnly([&](const SceneGL& gl) {
    zglGenVertexArraysAPPLE(2, names);
    afterGenerate = gl.GetError();
    zglBindVertexArrayAPPLE(5);
    afterBind = gl.GetError();
  });
  EXPECT_EQ(afterGenerate, GLenum(GL_NO_ERROR));
  EXPECT_EQ(names[0], 77u) << "nothing generated";
  EXPECT_EQ(names[1], 78u);
  EXPECT_EQ(afterBind, GLenum(GL_INVALID_OPERATION));
  EXPECT_EQ(o.warnings, std::vector<std::string>{skipping("glGenVertexArraysAPPLE")});
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
