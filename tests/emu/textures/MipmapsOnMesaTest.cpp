// Textures whose smaller levels GL_GENERATE_MIPMAP makes, drawn minified
// through Zorvel on Mesa's ES 2.0 driver and through Mesa's desktop GL: the
// levels are there (a texture without them samples black on ES 2.0), follow
// every change of level 0, and the pictures are those of desktop GL.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 32;

// A 32 × 32 level 0 of one-texel red and green checks, whose smaller levels
// are their mixture.
std::vector<unsigned char> checks() {
  std::vector<unsigned char> texels;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool red = (x + y) % 2 == 0;
      const unsigned char texel[4] = {static_cast<unsigned char>(red ? 230 : 20),
                                      static_cast<unsigned char>(red ? 30 : 200), 40, 255};
      texels.insert(texels.end(), texel, texel + 4);
    }
  return texels;
}

// The texture drawn at a quarter of its size, as a square at (x, y).
void minified(const SceneGL& gl, float x, float y) { texturedRectangle(gl, x, y, x + 8, y + 8); }

GLuint mipmappedTexture(const SceneGL& gl) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  return name;
}

void texturing(const SceneGL& gl) {
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

// Defined with the parameter on, drawn; then a sub-image into level 0 and a
// redefinition of it, each drawn again: the smaller levels follow both.
TEST(MipmapsOnMesa, GenerateMipmapTexturesDrawTheDesktopPicture) {
  expectDesktopPicture("generated levels", kSize, [](const SceneGL& gl) {
    pixelSpace(gl, kSize);
    texturing(gl);
    mipmappedTexture(gl);
    const std::vector<unsigned char> level0 = checks();
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, level0.data());
    minified(gl, 2, 2);
    // The left half of level 0 blue, as BGR bytes: the levels change with it.
    std::vector<unsigned char> bgr(16 * 32 * 3, 0);
    for (std::size_t i = 0; i < bgr.size(); i += 3) bgr[i] = 220;
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 16, 32, GL_BGR, GL_UNSIGNED_BYTE, bgr.data());
    minified(gl, 12, 2);
    // A new level 0 of another size, luminance.
    const std::vector<unsigned char> grey(16 * 16, 150);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 16, 16, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, grey.data());
    minified(gl, 22, 2);
    // Switched off, a change of level 0 leaves the levels as they are.
    gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    const std::vector<unsigned char> white(16 * 16, 255);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 16, 16, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, white.data());
    minified(gl, 2, 12);
  });
}

// The blocks of an S3TC image (DXT1 or, with alpha blocks, DXT5) 16 texels
// high and `across` blocks wide, whose left 8 texels are `left` and the
// others black (5-6-5 colours): of 16 x 16, each of its levels down to
// 4 x 4 has two colours, which desktop GL, compressing the levels it
// generates, keeps as they are.
std::vector<unsigned char> halvesInBlocks(bool alpha, unsigned left, int across = 4) {
  const unsigned char opaque[8] = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
  std::vector<unsigned char> blocks;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < across; ++x) {
      if (alpha) blocks.insert(blocks.end(), opaque, opaque + 8);
      const unsigned colour = x < 2 ? left : 0;
      const unsigned char block[8] = {static_cast<unsigned char>(colour), static_cast<unsigned char>(colour >> 8),
                                      static_cast<unsigned char>(colour), static_cast<unsigned char>(colour >> 8),
                                      0, 0, 0, 0};
      blocks.insert(blocks.end(), block, block + 8);
    }
  return blocks;
}

// S3TC definitions with the parameter on, drawn at their size and minified
// to each level of two colours; then a compressed sub-image into the left
// half of level 0, whose blocks the smaller levels follow.
TEST(MipmapsOnMesa, GenerateMipmapTexturesOfCompressedDataDrawTheirLevels) {
  expectDesktopPicture("generated levels of compressed data", kSize, [](const SceneGL& gl) {
    pixelSpace(gl, kSize);
    texturing(gl);
    auto define = function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D");
    auto subImage = function(gl, &zglCompressedTexSubImage2D, "glCompressedTexSubImage2D");
    const unsigned red = 0xF800, blue = 0x001F;
    float y = 0;
    for (GLenum format : {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT}) {
      const bool alpha = format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
      mipmappedTexture(gl);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      const std::vector<unsigned char> level0 = halvesInBlocks(alpha, red);
      define(GL_TEXTURE_2D, 0, format, 16, 16, 0, GLsizei(level0.size()), level0.data());
      texturedRectangle(gl, 0, y, 16, y + 16);
      texturedRectangle(gl, 17, y, 25, y + 8);
      texturedRectangle(gl, 26, y, 30, y + 4);
      const std::vector<unsigned char> blues = halvesInBlocks(alpha, blue, 2);
      subImage(GL_TEXTURE_2D, 0, 0, 0, 8, 16, format, GLsizei(blues.size()), blues.data());
      texturedRectangle(gl, 17, y + 9, 25, y + 17);
      texturedRectangle(gl, 26, y + 9, 30, y + 13);
      y += 17;
    }
  });
}

// A lit, mipmapped square seen at a slant, as a classic program draws its
// cube faces: the levels blend across it as on desktop GL.
TEST(MipmapsOnMesa, ALitSlantedSquareBlendsItsGeneratedLevels) {
  expectDesktopPicture("slanted", kSize, [](const SceneGL& gl) {
    gl.Viewport(0, 0, kSize, kSize);
    gl.ClearColor(0.1f, 0.15f, 0.2f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Frustum(-1, 1, -1, 1, 1, 10);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.Translatef(0, 0, -2.5f);
    gl.Rotatef(60, 1, 0, 0);
    gl.Enable(GL_LIGHTING);
    gl.Enable(GL_LIGHT0);
    gl.Enable(GL_TEXTURE_2D);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    mipmappedTexture(gl);
    const std::vector<unsigned char> level0 = checks();
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, level0.data());
    gl.Begin(GL_QUADS);
    gl.Normal3f(0, 0, 1);
    gl.TexCoord2f(0, 0);
    gl.Vertex3f(-1, -1, 0);
    gl.TexCoord2f(4, 0);
    gl.Vertex3f(1, -1, 0);
    gl.TexCoord2f(4, 4);
    gl.Vertex3f(1, 1, 0);
    gl.TexCoord2f(0, 4);
    gl.Vertex3f(-1, 1, 0);
    gl.End();
  });
}

// GL_GENERATE_MIPMAP set by each direct-state-access form: on the texture
// the call names (none bound) or on the texture unit 1 has bound.
struct NamedSetter {
  const char* name;
  std::function<void(const SceneGL&, GLuint)> set;
};

const GLint kOn = GL_TRUE;
const GLfloat kOnf = 1.0f;

const NamedSetter kNamedSetters[] = {
    {"glTextureParameteriEXT",
     [](const SceneGL& gl, GLuint t) {
       function(gl, &zglTextureParameteriEXT, "glTextureParameteriEXT")(t, GL_TEXTURE_2D, GL_GENERATE_MIPMAP, kOn);
     }},
    {"glTextureParameterfEXT",
     [](const SceneGL& gl, GLuint t) {
       function(gl, &zglTextureParameterfEXT, "glTextureParameterfEXT")(t, GL_TEXTURE_2D, GL_GENERATE_MIPMAP, kOnf);
     }},
    {"glTextureParameterivEXT",
     [](const SceneGL& gl, GLuint t) {
       function(gl, &zglTextureParameterivEXT, "glTextureParameterivEXT")(t, GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &kOn);
     }},
    {"glTextureParameterfvEXT",
     [](const SceneGL& gl, GLuint t) {
       function(gl, &zglTextureParameterfvEXT, "glTextureParameterfvEXT")(t, GL_TEXTURE_2D, GL_GENERATE_MIPMAP,
                                                                          &kOnf);
     }},
    {"glMultiTexParameteriEXT",
     [](const SceneGL& gl, GLuint) {
       function(gl, &zglMultiTexParameteriEXT, "glMultiTexParameteriEXT")(GL_TEXTURE1, GL_TEXTURE_2D,
                                                                          GL_GENERATE_MIPMAP, kOn);
     }},
    {"glMultiTexParameterfEXT",
     [](const SceneGL& gl, GLuint) {
       function(gl, &zglMultiTexParameterfEXT, "glMultiTexParameterfEXT")(GL_TEXTURE1, GL_TEXTURE_2D,
                                                                          GL_GENERATE_MIPMAP, kOnf);
     }},
    {"glMultiTexParameterivEXT",
     [](const SceneGL& gl, GLuint) {
       function(gl, &zglMultiTexParameterivEXT, "glMultiTexParameterivEXT")(GL_TEXTURE1, GL_TEXTURE_2D,
                                                                            GL_GENERATE_MIPMAP, &kOn);
     }},
    {"glMultiTexParameterfvEXT",
     [](const SceneGL& gl, GLuint) {
       function(gl, &zglMultiTexParameterfvEXT, "glMultiTexParameterfvEXT")(GL_TEXTURE1, GL_TEXTURE_2D,
                                                                            GL_GENERATE_MIPMAP, &kOnf);
     }},
};

// The parameter as the four named getters answer it (-7 where one writes
// nothing), the texture bound on unit 1 and not on unit 0.
std::vector<GLfloat> namedAnswers(const SceneGL& gl, GLuint texture) {
  GLint byName = -7, byUnit = -7;
  GLfloat byNamef = -7, byUnitf = -7;
  function(gl, &zglGetTextureParameterivEXT, "glGetTextureParameterivEXT")(texture, GL_TEXTURE_2D,
                                                                           GL_GENERATE_MIPMAP, &byName);
  function(gl, &zglGetTextureParameterfvEXT, "glGetTextureParameterfvEXT")(texture, GL_TEXTURE_2D,
                                                                           GL_GENERATE_MIPMAP, &byNamef);
  function(gl, &zglGetMultiTexParameterivEXT, "glGetMultiTexParameterivEXT")(GL_TEXTURE1, GL_TEXTURE_2D,
                                                                             GL_GENERATE_MIPMAP, &byUnit);
  function(gl, &zglGetMultiTexParameterfvEXT, "glGetMultiTexParameterfvEXT")(GL_TEXTURE1, GL_TEXTURE_2D,
                                                                             GL_GENERATE_MIPMAP, &byUnitf);
  return {GLfloat(byName), byNamef, GLfloat(byUnit), byUnitf};
}

// Each form switches the parameter on after level 0 is defined; a sub-image
// then generates the smaller levels, drawn minified, and every named getter
// answers 1, as on desktop GL.
TEST(MipmapsOnMesa, NamedFormsOfGenerateMipmapGenerateTheLevelsAndAnswerIt) {
  std::vector<std::vector<GLfloat>> answers[2];
  expectDesktopPicture("named generate mipmap", kSize * 2, [&](const SceneGL& gl) {
    pixelSpace(gl, kSize * 2);
    texturing(gl);
    const std::vector<unsigned char> flat(32 * 32 * 4, 90), level0 = checks();
    int placed = 0;
    std::vector<std::vector<GLfloat>>& answered = answers[throughZorvel(gl)];
    answered.clear();
    for (const NamedSetter& form : kNamedSetters) {
      GLuint texture = 0;
      gl.GenTextures(1, &texture);
      gl.BindTexture(GL_TEXTURE_2D, texture);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, flat.data());
      gl.BindTexture(GL_TEXTURE_2D, 0);
      gl.ActiveTexture(GL_TEXTURE1);
      gl.BindTexture(GL_TEXTURE_2D, texture);
      gl.ActiveTexture(GL_TEXTURE0);
      form.set(gl, texture);
      answered.push_back(namedAnswers(gl, texture));
      gl.BindTexture(GL_TEXTURE_2D, texture);
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, level0.data());
      minified(gl, 2.0f + float(placed % 4 * 12), 2.0f + float(placed / 4 * 12));
      ++placed;
    }
  });
  ASSERT_EQ(answers[1].size(), std::size(kNamedSetters));
  for (std::size_t i = 0; i < answers[1].size(); ++i) {
    EXPECT_EQ(answers[1][i], answers[0][i]) << kNamedSetters[i].name;
    EXPECT_EQ(answers[1][i], std::vector<GLfloat>(4, 1.0f)) << kNamedSetters[i].name;
  }
}

// ---- cube maps whose faces change size and come back ----

// A square of RGBA texels, all of one colour.
std::vector<unsigned char> solid(int side, const unsigned char (&rgba)[4]) {
  std::vector<unsigned char> texels;
  for (int i = 0; i < side * side; ++i) texels.insert(texels.end(), rgba, rgba + 4);
  return texels;
}

void cubeFace(const SceneGL& gl, GLenum face, int side, const unsigned char (&rgba)[4]) {
  gl.TexImage2D(face, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, solid(side, rgba).data());
}

const unsigned char kRed[4] = {220, 0, 0, 255};
const unsigned char kGreen[4] = {0, 200, 0, 255};

// Six red 4 x 4 faces; then one face defined in another size and back, and
// level 0 of +X made green: the smaller levels follow once all six faces
// are of one size again (drawn at levels 1 and 2 of +X; the width of +X's
// level 2 answered).
void resizedAndRestored(const SceneGL& gl, Answers& out, GLenum resized, int otherSide, bool parameter) {
  GLuint cube = 0;
  gl.GenTextures(1, &cube);
  gl.BindTexture(GL_TEXTURE_CUBE_MAP, cube);
  gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_GENERATE_MIPMAP, parameter ? GL_TRUE : GL_FALSE);
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    cubeFace(gl, face, 4, kRed);
  cubeFace(gl, resized, otherSide, kRed);
  if (resized == GL_TEXTURE_CUBE_MAP_POSITIVE_X) {
    cubeFace(gl, resized, 4, kGreen);
  } else {
    cubeFace(gl, resized, 4, kRed);
    gl.TexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, solid(4, kGreen).data());
  }
  if (!parameter) function(gl, &zglGenerateMipmap, "glGenerateMipmap")(GL_TEXTURE_CUBE_MAP);
  GLint width = -1;
  function(gl, &zglGetTexLevelParameteriv, "glGetTexLevelParameteriv")(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 2,
                                                                        GL_TEXTURE_WIDTH, &width);
  out.push_back(width);
  gl.Enable(GL_TEXTURE_CUBE_MAP);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  positiveXFace(gl, 4, 4, 6, 6, 1.0f);
  positiveXFace(gl, 10, 4, 11, 5, 1.0f);
  gl.Disable(GL_TEXTURE_CUBE_MAP);
}

TEST(MipmapsOnMesa, ACubeMapGeneratesAgainOnceItsFacesAreOfOneSizeAgain) {
  const struct {
    const char* name;
    GLenum resized;
    int otherSide;
    bool parameter;
  } cases[] = {
      {"+X smaller and back, under GL_GENERATE_MIPMAP", GL_TEXTURE_CUBE_MAP_POSITIVE_X, 2, true},
      {"-Y larger and back, under GL_GENERATE_MIPMAP", GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 8, true},
      {"-Y larger and back, glGenerateMipmap", GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, [&](const SceneGL& gl, Answers& out) {
      resizedAndRestored(gl, out, c.resized, c.otherSide, c.parameter);
    });
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
