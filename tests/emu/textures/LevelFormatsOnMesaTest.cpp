// Textures whose levels, or cube-map faces, are of other formats, through
// Zorvel on Mesa's ES 2.0 driver and on Mesa's desktop GL: a sub-image or
// a copy into level 0 comes in level 0's own format and is converted (or
// decoded from sRGB) as level 0 is held, whatever another level's or
// face's definition was; and the fixed-function units combine level 0 by
// its own base format. Each scene gives the same errors and picture on
// both.
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 32;

// The framebuffer a copy reads: cleared to 336699.
constexpr GLfloat kCopied[4] = {0.2f, 0.4f, 0.6f, 1.0f};

auto copyTexImage(const SceneGL& gl) { return function(gl, &zglCopyTexImage2D, "glCopyTexImage2D"); }
auto copyTexSubImage(const SceneGL& gl) { return function(gl, &zglCopyTexSubImage2D, "glCopyTexSubImage2D"); }

// An image of `side` x `side` texels of the format, each of the RGBA bytes
// given (luminance and alpha take their own channel of them), its rows
// padded to the default unpack alignment of 4, as GL reads them.
std::vector<unsigned char> texels(GLenum format, const unsigned char (&rgba)[4], std::size_t side) {
  std::vector<unsigned char> out;
  for (std::size_t y = 0; y < side; ++y) {
    for (std::size_t x = 0; x < side; ++x) switch (format) {
        case GL_LUMINANCE: out.push_back(rgba[0]); break;
        case GL_ALPHA: out.push_back(rgba[3]); break;
        default: out.insert(out.end(), rgba, rgba + 4);
      }
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  return out;
}

// How a texture of two levels is made and changed: level 0 4 x 4 of one
// internal format (from pixels of `format0`), level 1 2 x 2 of another
// (defined from pixels of `format1`, or copied), then a region into level
// 0 (pixels of `format0`, a copy, or none).
enum class Level1 { pixels, copied };
enum class Region { pixels, copied, none };
struct LevelsCase {
  const char* name;
  GLint internal0;
  GLenum format0;
  GLint internal1;
  GLenum format1;
  Level1 level1;
  Region region;
};

const LevelsCase kLevelsCases[] = {
    {"luminance level 1", GL_RGBA, GL_RGBA, GL_LUMINANCE, GL_LUMINANCE, Level1::pixels, Region::pixels},
    {"intensity level 1", GL_RGBA, GL_RGBA, GL_INTENSITY8, GL_LUMINANCE, Level1::pixels, Region::pixels},
    {"level 1 copied as luminance", GL_RGBA, GL_RGBA, GL_LUMINANCE, 0, Level1::copied, Region::pixels},
    {"luminance level 0, RGBA level 1", GL_LUMINANCE, GL_LUMINANCE, GL_RGBA, GL_RGBA, Level1::pixels,
     Region::pixels},
    {"sRGB level 1", GL_RGBA, GL_RGBA, GL_SRGB8_ALPHA8, GL_RGBA, Level1::pixels, Region::pixels},
    {"sRGB level 0, RGBA level 1", GL_SRGB8_ALPHA8, GL_RGBA, GL_RGBA, GL_RGBA, Level1::pixels, Region::pixels},
    {"a copy into level 0 beside an sRGB level 1", GL_RGBA, GL_RGBA, GL_SRGB8_ALPHA8, GL_RGBA, Level1::pixels,
     Region::copied},
    {"a copy into level 0 beside an intensity level 1", GL_RGBA, GL_RGBA, GL_INTENSITY8, GL_LUMINANCE,
     Level1::pixels, Region::copied},
    {"level 0 combined as RGBA beside a luminance level 1", GL_RGBA, GL_RGBA, GL_LUMINANCE, GL_LUMINANCE,
     Level1::pixels, Region::none},
    {"level 0 combined as alpha beside an RGBA level 1", GL_ALPHA, GL_ALPHA, GL_RGBA, GL_RGBA, Level1::pixels,
     Region::none},
};

// Level 0 grey-blue and half transparent, level 1 red; the region 2 x 2
// of 00c800 at (1, 1), or copied there from the framebuffer.
// The copies read the corner at (28, 28), which the square drawn misses.
void levelsOfOtherFormats(const SceneGL& gl, const LevelsCase& c, Answers& out) {
  gl.ClearColor(kCopied[0], kCopied[1], kCopied[2], kCopied[3]);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  const unsigned char level0[4] = {90, 100, 110, 128}, level1[4] = {220, 30, 30, 255}, region[4] = {0, 200, 0, 255};
  const std::vector<unsigned char> base = texels(c.format0, level0, 4);
  nearestTexture(gl, GLenum(c.internal0), 4, 4, c.format0, GL_UNSIGNED_BYTE, base.data());
  pushFirstError(gl, out);
  if (c.level1 == Level1::copied) {
    copyTexImage(gl)(GL_TEXTURE_2D, 1, GLenum(c.internal1), 28, 28, 2, 2, 0);
  } else {
    const std::vector<unsigned char> smaller = texels(c.format1, level1, 2);
    gl.TexImage2D(GL_TEXTURE_2D, 1, c.internal1, 2, 2, 0, c.format1, GL_UNSIGNED_BYTE, smaller.data());
  }
  pushFirstError(gl, out);
  if (c.region == Region::pixels) {
    const std::vector<unsigned char> taken = texels(c.format0, region, 2);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, c.format0, GL_UNSIGNED_BYTE, taken.data());
  } else if (c.region == Region::copied) {
    copyTexSubImage(gl)(GL_TEXTURE_2D, 0, 1, 1, 28, 28, 2, 2);
  }
  pushFirstError(gl, out);
  // Replaced over an orange fragment, blended: each channel level 0 has
  // shows, and alpha too.
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1.0f, 0.5f, 0.0f, 1.0f);
  texturedRectangle(gl, 4, 4, 20, 20);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_TEXTURE_2D);
}

// Six 2 x 2 red faces, −Z then redefined luminance, an RGBA texel of
// 00c800 into +X, −Z red RGBA again: +X, drawn whole, has the texel.
void cubeFaceOfAnotherFormat(const SceneGL& gl, Answers& out) {
  const unsigned char red[4] = {220, 30, 30, 255}, green[4] = {0, 200, 0, 255};
  const std::vector<unsigned char> face = texels(GL_RGBA, red, 2), luminance = texels(GL_LUMINANCE, red, 2);
  GLuint cube = 0;
  gl.GenTextures(1, &cube);
  gl.BindTexture(GL_TEXTURE_CUBE_MAP, cube);
  gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  for (GLenum f = GL_TEXTURE_CUBE_MAP_POSITIVE_X; f <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++f)
    gl.TexImage2D(f, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, face.data());
  gl.TexImage2D(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_LUMINANCE, 2, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                luminance.data());
  pushFirstError(gl, out);
  gl.TexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, green);
  pushFirstError(gl, out);
  gl.TexImage2D(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, face.data());
  pushFirstError(gl, out);
  gl.Enable(GL_TEXTURE_CUBE_MAP);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  positiveXFace(gl, 4, 4, 28, 28, 1);
  gl.Disable(GL_TEXTURE_CUBE_MAP);
}

TEST(LevelFormatsOnMesa, EachLevelTakesUploadsInItsOwnFormat) {
  for (const LevelsCase& c : kLevelsCases) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR,
                         [&](const SceneGL& gl, Answers& out) { levelsOfOtherFormats(gl, c, out); });
  }
  expectDesktopAnswers("a cube-map face of another format", kSize, GL_NO_ERROR, cubeFaceOfAnotherFormat);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
