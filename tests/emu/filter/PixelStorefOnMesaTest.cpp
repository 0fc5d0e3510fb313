// glPixelStoref through Zorvel on Mesa's ES 2.0 driver and on Mesa's desktop
// GL: the value is taken rounded to the nearest integer, so the queries
// answer alike, a negative length raises GL_INVALID_VALUE on both, uploads
// (the driver's own and those the layer converts) read the rows it says, and
// a client pop puts the rounded value back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using PixelStoref = decltype(&zglPixelStoref);

PixelStoref pixelStoref(const SceneGL& gl) { return function(gl, &zglPixelStoref, "glPixelStoref"); }

struct Store {
  const char* name;
  GLenum pname;
  GLfloat value;
  GLint answer;  // what glGetIntegerv answers after it
  GLenum error;
  GLint reset;  // the parameter's default, set again after the case
};

void PrintTo(const Store& s, std::ostream* os) { *os << s.name; }

const Store kStores[] = {
    {"RowLengthRoundsUp", GL_UNPACK_ROW_LENGTH, 2.8f, 3, GL_NO_ERROR, 0},
    {"RowLengthRoundsDown", GL_UNPACK_ROW_LENGTH, 2.4f, 2, GL_NO_ERROR, 0},
    {"HalfRoundsAwayFromZero", GL_UNPACK_SKIP_ROWS, 1.5f, 2, GL_NO_ERROR, 0},
    {"SkipPixels", GL_UNPACK_SKIP_PIXELS, 0.6f, 1, GL_NO_ERROR, 0},
    {"Alignment", GL_UNPACK_ALIGNMENT, 1.8f, 2, GL_NO_ERROR, 4},
    {"PackAlignment", GL_PACK_ALIGNMENT, 7.6f, 8, GL_NO_ERROR, 4},
    {"AlignmentRoundedToNoneIsRefused", GL_UNPACK_ALIGNMENT, 3.4f, 4, GL_INVALID_VALUE, 4},
    {"NegativeLengthIsRefused", GL_UNPACK_ROW_LENGTH, -0.9f, 0, GL_INVALID_VALUE, 0},
    {"SmallNegativeRoundsToZero", GL_UNPACK_ROW_LENGTH, -0.4f, 0, GL_NO_ERROR, 0},
    {"SwapBytesBelowAHalf", GL_UNPACK_SWAP_BYTES, 0.4f, 0, GL_NO_ERROR, 0},
    {"LsbFirstBelowAHalf", GL_UNPACK_LSB_FIRST, 0.4f, 0, GL_NO_ERROR, 0},
    {"PackSwapBytesZero", GL_PACK_SWAP_BYTES, 0.0f, 0, GL_NO_ERROR, 0},
};

struct Answer {
  GLint value = -7;
  GLenum error = GL_NO_ERROR;
};

Answer answerOf(const SceneGL& gl, const Store& s) {
  Answer a;
  pixelStoref(gl)(s.pname, s.value);
  a.error = gl.GetError();
  a.value = integer(gl, s.pname);
  return a;
}

class PixelStorefOnMesa : public ::testing::TestWithParam<Store> {};

TEST_P(PixelStorefOnMesa, IsAnsweredAsDesktopGLAnswersIt) {
  const Store& s = GetParam();
  Answer reference, emulated;
  ASSERT_TRUE(inDesktopContext(8, [&](const SceneGL& gl) { reference = answerOf(gl, s); }))
      << "no desktop GL context on this machine";
  ASSERT_EQ(reference.value, s.answer) << "the reference itself differs";
  ASSERT_EQ(reference.error, s.error) << "the reference itself differs";
  ASSERT_TRUE(inZorvelContext(8, [&](const SceneGL& gl) { emulated = answerOf(gl, s); }))
      << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulated.value, s.answer);
  EXPECT_EQ(emulated.error, s.error);
}

INSTANTIATE_TEST_SUITE_P(Values, PixelStorefOnMesa, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

constexpr int kSize = 16;

// A 2 x 2 texture from a window of a 3-pixel-wide image: from its second
// pixel on (skip 0.6, so 1), rows of 2.8 pixels (so 3), unpadded (alignment
// 1.2, so 1); each texel a colour of its own, and each pixel the window
// misses another. Drawn one texture over the whole picture.
void windowOfAnImage(const SceneGL& gl, GLenum format) {
  const unsigned char colours[6][3] = {{250, 20, 20}, {20, 250, 20}, {20, 20, 250},
                                       {250, 250, 20}, {20, 250, 250}, {250, 20, 250}};
  std::vector<unsigned char> data;
  for (int row = 0; row < 3; ++row)
    for (int pixel = 0; pixel < 3; ++pixel) {
      const unsigned char* c = colours[(row * 3 + pixel) % 6];
      const bool bgr = format == GL_BGR;
      data.insert(data.end(), {c[bgr ? 2 : 0], c[1], c[bgr ? 0 : 2]});
    }
  pixelSpace(gl, kSize);
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const PixelStoref store = pixelStoref(gl);
  store(GL_UNPACK_ALIGNMENT, 1.2f);
  store(GL_UNPACK_ROW_LENGTH, 2.8f);
  store(GL_UNPACK_SKIP_PIXELS, 0.6f);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, format, GL_UNSIGNED_BYTE, data.data());
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Enable(GL_TEXTURE_2D);
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(0, 0), gl.Vertex2f(0, 0);
  gl.TexCoord2f(1, 0), gl.Vertex2f(kSize, 0);
  gl.TexCoord2f(1, 1), gl.Vertex2f(kSize, kSize);
  gl.TexCoord2f(0, 1), gl.Vertex2f(0, kSize);
  gl.End();
  gl.Disable(GL_TEXTURE_2D);
  gl.DeleteTextures(1, &texture);
}

struct Upload {
  const char* name;
  GLenum format;
};

void PrintTo(const Upload& u, std::ostream* os) { *os << u.name; }

// The driver's own upload (GL_RGB) and one the layer converts (GL_BGR,
// which ES 2.0 lacks) read the same rows.
const Upload kUploads[] = {
    {"TheDriversOwn", GL_RGB},
    {"Converted", GL_BGR},
};

class PixelStorefUploadFormatsOnMesa : public ::testing::TestWithParam<Upload> {};

TEST_P(PixelStorefUploadFormatsOnMesa, ReadTheRoundedRows) {
  const GLenum format = GetParam().format;
  expectDesktopPicture(GetParam().name, kSize, [format](const SceneGL& gl) { windowOfAnImage(gl, format); });
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelStorefUploadFormatsOnMesa, ::testing::ValuesIn(kUploads),
                         [](const ::testing::TestParamInfo<Upload>& info) { return std::string(info.param.name); });

// A client pop puts back the rounded value, for the query and for the
// uploads after it.
TEST(PixelStorefUploadsOnMesa, AClientPopPutsTheRoundedValueBack) {
  Answer reference, emulated;
  auto popped = [](const SceneGL& gl) {
    pixelStoref(gl)(GL_UNPACK_ROW_LENGTH, 2.8f);
    gl.PushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 5);
    gl.PopClientAttrib();
    Answer a;
    a.value = integer(gl, GL_UNPACK_ROW_LENGTH);
    a.error = gl.GetError();
    return a;
  };
  ASSERT_TRUE(inDesktopContext(8, [&](const SceneGL& gl) { reference = popped(gl); }))
      << "no desktop GL context on this machine";
  ASSERT_EQ(reference.value, 3) << "the reference itself differs";
  ASSERT_TRUE(inZorvelContext(8, [&](const SceneGL& gl) { emulated = popped(gl); }))
      << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulated.value, 3);
  EXPECT_EQ(emulated.error, GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
