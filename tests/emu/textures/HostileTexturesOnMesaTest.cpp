// Texture calls that crashed, hung or were answered wrong, made through
// Zorvel on Mesa's strict ES 2.0 driver: uploads with a pixel-unpack buffer
// bound, storage with absurd level counts and sizes past the driver's
// largest texture, and texture parameters set by name. Each returns at
// once, leaves the error GL gives, and changes nothing it should not.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 2;  // a 2 x 2 texture drawn over a 2 x 2 picture: one pixel a texel

// The texels the texture starts with, and those the unpack buffer holds at
// its offset 64 (R, G, B, A bytes).
const Bytes kBefore = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255};
const Bytes kInBuffer = {200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 255, 200, 200, 0, 255};
constexpr std::size_t kOffset = 64;

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

GLuint definedTexture() {
  GLuint name = 0;
  zglGenTextures(1, &name);
  zglBindTexture(GL_TEXTURE_2D, name);
  zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, kBefore.data());
  return name;
}

// An unpack buffer of 128 bytes with kInBuffer at kOffset, left bound.
GLuint boundUnpackBuffer() {
  Bytes contents(128, 0x55);
  for (std::size_t i = 0; i < kInBuffer.size(); ++i) contents[kOffset + i] = kInBuffer[i];
  GLuint buffer = 0;
  zglGenBuffers(1, &buffer);
  zglBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
  zglBufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(contents.size()), contents.data(), GL_STATIC_DRAW);
  return buffer;
}

void drawTexture(const SceneGL& gl, int size = kSize) {
  gl.Viewport(0, 0, size, size);
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedSquare(gl);
}

// ---- uploads with an unpack buffer bound ----

struct BufferUpload {
  const char* name;
  bool definition;  // glTexImage2D, else glTexSubImage2D
  GLenum format, type;
  std::size_t offset;
  bool asItLies;  // the texture then shows the buffer's texels as they are
};

std::ostream& operator<<(std::ostream& out, const BufferUpload& c) { return out << c.name; }

class BufferUploadsOnMesa : public ::testing::TestWithParam<BufferUpload> {};

// The texture after the upload, from the buffer bound or from the same bytes
// in client memory.
Bytes uploadedPicture(const BufferUpload& c, bool fromBuffer, GLenum& uploadError, GLenum& error) {
  return zorvelPicture(
      kSize,
      [&](const SceneGL& gl) {
        definedTexture();
        boundUnpackBuffer();
        Bytes contents(128, 0x55);
        std::copy(kInBuffer.begin(), kInBuffer.end(), contents.begin() + kOffset);
        if (!fromBuffer) zglBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        const void* pixels = fromBuffer ? offset(c.offset) : contents.data() + c.offset;
        if (c.definition)
          zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, c.format, c.type, pixels);
        else
          zglTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, c.format, c.type, pixels);
        uploadError = zglGetError();
        zglBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        drawTexture(gl);
      },
      error);
}

// Mesa's driver maps buffers for reading (GL_EXT_map_buffer_range): an
// upload the layer converts reads the buffer's bytes, as one from client
// memory reads them; the others go to the driver with the offset.
TEST_P(BufferUploadsOnMesa, ConvertedOnesReadTheBufferAsClientMemory) {
  const BufferUpload& c = GetParam();
  GLenum uploadError = 0, error = 0, clientError = 0;
  const Bytes picture = uploadedPicture(c, true, uploadError, error);
  ASSERT_FALSE(picture.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(uploadError, GLenum(GL_NO_ERROR));
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(picture, uploadedPicture(c, false, clientError, error));
  EXPECT_NE(picture, kBefore);
  if (c.asItLies) {
    EXPECT_EQ(picture, kInBuffer);
  }
}

const BufferUpload kBufferUploads[] = {
    {"ReversedBgraSubImageAtAnOffset", false, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, kOffset, false},
    {"ReversedBgraSubImageAtOffsetZero", false, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 0, false},
    {"BgrSubImage", false, GL_BGR, GL_UNSIGNED_BYTE, kOffset, false},
    {"Packed8888SubImage", false, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, kOffset, false},
    {"ReversedBgraDefinition", true, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, kOffset, false},
    {"ReversedBgraDefinitionAtOffsetZero", true, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 0, false},
    {"RgbaSubImageReadsTheBuffer", false, GL_RGBA, GL_UNSIGNED_BYTE, kOffset, true},
    {"RgbaDefinitionReadsTheBuffer", true, GL_RGBA, GL_UNSIGNED_BYTE, kOffset, true},
};

INSTANTIATE_TEST_SUITE_P(Uploads, BufferUploadsOnMesa, ::testing::ValuesIn(kBufferUploads),
                         [](const ::testing::TestParamInfo<BufferUpload>& info) { return std::string(info.param.name); });

// Once the buffer is unbound or deleted, a converted upload reads client
// memory again.
TEST(BufferUploadsOnMesaAfterward, UnbindingOrDeletingTheBufferLetsConversionsReadClientMemoryAgain) {
  for (const bool deleteIt : {false, true}) {
    GLenum uploadError = 0, error = 0;
    const Bytes picture = zorvelPicture(
        kSize,
        [&](const SceneGL& gl) {
          definedTexture();
          GLuint buffer = boundUnpackBuffer();
          if (deleteIt)
            zglDeleteBuffers(1, &buffer);
          else
            zglBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
          Bytes bgra = kInBuffer;
          for (std::size_t p = 0; p < bgra.size(); p += 4) std::swap(bgra[p], bgra[p + 2]);
          zglTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bgra.data());
          uploadError = zglGetError();
          drawTexture(gl);
        },
        error);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(uploadError, GLenum(GL_NO_ERROR)) << (deleteIt ? "deleted" : "unbound");
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
    EXPECT_EQ(picture, kInBuffer) << (deleteIt ? "deleted" : "unbound");
  }
}

// ---- storage level counts and sizes past the largest texture ----

struct Refusal {
  const char* name;
  void (*call)();
  GLenum error;
};

std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.name; }

class RefusedTextureCallsOnMesa : public ::testing::TestWithParam<Refusal> {};

// Each call is refused whole: the error GL gives, and the texture keeps its
// texels (and is not made immutable).
TEST_P(RefusedTextureCallsOnMesa, LeaveTheErrorAndTheTextureAsItWas) {
  const Refusal& c = GetParam();
  GLenum callError = 0, error = 0;
  GLint immutable = -1;
  const Bytes picture = zorvelPicture(
      kSize,
      [&](const SceneGL& gl) {
        definedTexture();
        c.call();
        callError = zglGetError();
        zglGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
        drawTexture(gl);
      },
      error);
  ASSERT_FALSE(picture.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(callError, c.error);
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(immutable, 0);
  EXPECT_EQ(picture, kBefore);
}

const Refusal kRefusals[] = {
    {"StorageOfAHugeLevelCount", [] { zglTexStorage2D(GL_TEXTURE_2D, 0x7FFFFFFF, GL_RGBA8, 4, 4); },
     GL_INVALID_OPERATION},
    {"StorageOfOneLevelPastTheChain", [] { zglTexStorage2D(GL_TEXTURE_2D, 4, GL_RGBA8, 4, 3); }, GL_INVALID_OPERATION},
    {"StorageOfNoLevels", [] { zglTexStorage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4); }, GL_INVALID_VALUE},
    {"StorageOfNegativeLevels", [] { zglTexStorage2D(GL_TEXTURE_2D, -3, GL_RGBA8, 4, 4); }, GL_INVALID_VALUE},
    {"StorageWiderThanTheLargestTexture", [] { zglTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 0x7FFFFFFF, 1); },
     GL_INVALID_VALUE},
    {"DefinitionOfTheLargestWidth",
     [] { zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0x7FFFFFFF, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); },
     GL_INVALID_VALUE},
    {"DefinitionOfTheLargestHeight",
     [] { zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 0x7FFFFFFF, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); },
     GL_INVALID_VALUE},
    {"ConvertedDefinitionOfTheLargestWidth",
     [] {
       static const std::uint32_t word = 0;
       zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0x7FFFFFFF, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &word);
     },
     GL_INVALID_VALUE},
    {"SubImageAtTheLargestX",
     [] {
       static const std::uint32_t word = 0;
       zglTexSubImage2D(GL_TEXTURE_2D, 0, INT_MAX, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &word);
     },
     GL_INVALID_VALUE},
    {"SubImageAtTheLargestY",
     [] {
       static const std::uint32_t word = 0;
       zglTexSubImage2D(GL_TEXTURE_2D, 0, 0, INT_MAX, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &word);
     },
     GL_INVALID_VALUE},
    {"ConvertedSubImageAtTheLargestX",
     [] {
       static const std::uint32_t word = 0;
       zglTexSubImage2D(GL_TEXTURE_2D, 0, INT_MAX, 0, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &word);
     },
     GL_INVALID_VALUE},
    {"ConvertedRowsAtTheLargestY",
     [] {
       static const std::uint8_t bgr[2 * 2 * 4] = {};
       zglTexSubImage2D(GL_TEXTURE_2D, 0, 0, INT_MAX, 2, 2, GL_BGR, GL_UNSIGNED_BYTE, bgr);
     },
     GL_INVALID_VALUE},
};

INSTANTIATE_TEST_SUITE_P(Calls, RefusedTextureCallsOnMesa, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(StorageOnMesa, TheFullChainIsDefinedAndImmutable) {
  GLenum callError = 0, error = 0;
  GLint immutable = -1;
  zorvelPicture(
      kSize,
      [&](const SceneGL&) {
        definedTexture();
        zglTexStorage2D(GL_TEXTURE_2D, 3, GL_RGBA8, 4, 3);
        callError = zglGetError();
        zglGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
      },
      error);
  EXPECT_EQ(callError, GLenum(GL_NO_ERROR));
  EXPECT_EQ(immutable, 1);
}

// Storage reads no pixels, so a bound unpack buffer too small for its
// levels changes nothing.
TEST(StorageOnMesa, ReadsNoBoundUnpackBuffer) {
  GLenum callError = 0, error = 0;
  GLint immutable = -1;
  zorvelPicture(
      kSize,
      [&](const SceneGL&) {
        definedTexture();
        boundUnpackBuffer();
        zglTexStorage2D(GL_TEXTURE_2D, 2, GL_RGBA8, 64, 64);
        callError = zglGetError();
        zglGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
      },
      error);
  EXPECT_EQ(callError, GLenum(GL_NO_ERROR));
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(immutable, 1);
}

// ---- parameters set by name ----

struct NamedParameter {
  const char* name;
  void (*set)(GLuint texture);
};

std::ostream& operator<<(std::ostream& out, const NamedParameter& c) { return out << c.name; }

class NamedParametersOnMesa : public ::testing::TestWithParam<NamedParameter> {};

// The filter set by name is what the bound query answers, and what the draw
// samples with: the 2 x 2 texture magnified over 8 x 8 pixels shows four
// blocks, as with the same filter set on the bound texture.
TEST_P(NamedParametersOnMesa, AreAnsweredAndDrawnAsSet) {
  const NamedParameter& c = GetParam();
  GLint answer = 0;
  GLenum error = 0;
  auto scene = [&](const SceneGL& gl, bool named) {
    const GLuint texture = definedTexture();
    zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (named) {
      c.set(texture);
    } else {
      zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    zglGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &answer);
    drawTexture(gl, 8);
  };
  GLenum boundError = 0;
  const Bytes bound = zorvelPicture(8, [&](const SceneGL& gl) { scene(gl, false); }, boundError);
  const Bytes named = zorvelPicture(8, [&](const SceneGL& gl) { scene(gl, true); }, error);
  ASSERT_FALSE(named.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(answer, GL_NEAREST);
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(boundError, GLenum(GL_NO_ERROR));
  EXPECT_EQ(named, bound);
}

const NamedParameter kNamedParameters[] = {
    {"TextureParameteri",
     [](GLuint t) {
       zglTextureParameteriEXT(t, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
       zglTextureParameteriEXT(t, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
     }},
    {"TextureParameterfv",
     [](GLuint t) {
       const GLfloat nearest = GLfloat(GL_NEAREST);
       zglTextureParameterfvEXT(t, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nearest);
       zglTextureParameterfvEXT(t, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &nearest);
     }},
    {"MultiTexParameteriOnTheActiveUnit",
     [](GLuint) {
       zglMultiTexParameteriEXT(GL_TEXTURE0, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
       zglMultiTexParameteriEXT(GL_TEXTURE0, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
     }},
    {"TextureParameteriWhileAnotherTextureIsBound",
     [](GLuint t) {
       GLuint other = 0;
       zglGenTextures(1, &other);
       zglBindTexture(GL_TEXTURE_2D, other);
       zglTextureParameteriEXT(t, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
       zglTextureParameteriEXT(t, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
       zglBindTexture(GL_TEXTURE_2D, t);
     }},
};

INSTANTIATE_TEST_SUITE_P(Forms, NamedParametersOnMesa, ::testing::ValuesIn(kNamedParameters),
                         [](const ::testing::TestParamInfo<NamedParameter>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
