// The questions old programs ask of texture levels, asked alike through
// Zorvel on Mesa's strict ES 2.0 driver (which has no proxies and no level
// queries) and of Mesa's desktop GL: whether a texture fits, by a proxy
// definition and the width of the proxy's level (0 where it does not fit),
// and the size, internal format, component sizes and compression of the
// levels a program defined, in the plain, named and unit forms. Each
// answers what desktop GL answers, and leaves the error desktop GL leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 8;

// What a level query of a level answers, the integer form of each of the
// state names and the float form of the width, and the error after them.
const GLenum kLevelState[] = {GL_TEXTURE_WIDTH,          GL_TEXTURE_HEIGHT,         GL_TEXTURE_DEPTH,
                              GL_TEXTURE_BORDER,         GL_TEXTURE_INTERNAL_FORMAT, GL_TEXTURE_RED_SIZE,
                              GL_TEXTURE_GREEN_SIZE,     GL_TEXTURE_BLUE_SIZE,      GL_TEXTURE_ALPHA_SIZE,
                              GL_TEXTURE_LUMINANCE_SIZE, GL_TEXTURE_INTENSITY_SIZE, GL_TEXTURE_DEPTH_SIZE,
                              GL_TEXTURE_COMPRESSED,     GL_TEXTURE_RED_TYPE,       GL_TEXTURE_ALPHA_TYPE,
                              GL_TEXTURE_LUMINANCE_TYPE, GL_TEXTURE_DEPTH_TYPE,     GL_TEXTURE_SAMPLES,
                              GL_TEXTURE_FIXED_SAMPLE_LOCATIONS, GL_TEXTURE_STENCIL_SIZE, GL_TEXTURE_SHARED_SIZE};

void askLevel(const SceneGL& gl, GLenum target, GLint level, Answers& out) {
  const auto integers = function(gl, &zglGetTexLevelParameteriv, "glGetTexLevelParameteriv");
  const auto floats = function(gl, &zglGetTexLevelParameterfv, "glGetTexLevelParameterfv");
  for (GLenum pname : kLevelState) {
    GLint value = -7;
    integers(target, level, pname, &value);
    out.push_back(value);
  }
  GLfloat width = -7.0f;
  floats(target, level, GL_TEXTURE_WIDTH, &width);
  out.push_back(GLint(width));
  pushError(gl, out);
}

// The compressed image size of a level, and the error it leaves (GL refuses
// it of an uncompressed level or a proxy).
void askImageSize(const SceneGL& gl, GLenum target, GLint level, Answers& out) {
  GLint value = -7;
  function(gl, &zglGetTexLevelParameteriv, "glGetTexLevelParameteriv")(target, level,
                                                                       GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &value);
  out.push_back(value);
  pushError(gl, out);
}

GLint largest(const SceneGL& gl, GLenum pname = GL_MAX_TEXTURE_SIZE) { return integer(gl, pname); }

void proxy(const SceneGL& gl, GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
           GLenum format = GL_RGBA, GLenum type = GL_UNSIGNED_BYTE, GLint border = 0) {
  gl.TexImage2D(target, level, internal, width, height, border, format, type, nullptr);
}

// The blocks of a DXT1 image of 8 × 8 texels: four blocks of one colour.
std::vector<unsigned char> dxt1Blocks() {
  const unsigned char block[8] = {0x1F, 0xF8, 0x1F, 0xF8, 0, 0, 0, 0};
  std::vector<unsigned char> blocks(32);
  for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = block[i % 8];
  return blocks;
}

// Whether a level answers compressed, and the bytes of its blocks (with
// the error GL leaves where it refuses them).
void askCompression(const SceneGL& gl, GLenum target, GLint level, Answers& out) {
  GLint compressed = -7;
  function(gl, &zglGetTexLevelParameteriv, "glGetTexLevelParameteriv")(target, level, GL_TEXTURE_COMPRESSED,
                                                                       &compressed);
  out.push_back(compressed);
  askImageSize(gl, target, level, out);
}

// Blocks of zeros for a whole level of an S3TC format of that size.
std::vector<unsigned char> levelBlocks(GLenum format, GLsizei width, GLsizei height) {
  const std::size_t blockBytes = format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT ? 8 : 16;
  return std::vector<unsigned char>(std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4) * blockBytes);
}

GLuint boundTexture(const SceneGL& gl, GLenum target) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(target, name);
  return name;
}

struct LevelCase {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const LevelCase kCases[] = {
    // The idiom: a proxy that fits answers its size, one too large 0, and a
    // proxy too large at a level makes that level 0 again.
    {"Proxy2D",
     [](const SceneGL& gl, Answers& out) {
       proxy(gl, GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 64, 32);
       pushError(gl, out);
       askLevel(gl, GL_PROXY_TEXTURE_2D, 0, out);
       askImageSize(gl, GL_PROXY_TEXTURE_2D, 0, out);
       proxy(gl, GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 2 * largest(gl), 1);
       pushError(gl, out);
       askLevel(gl, GL_PROXY_TEXTURE_2D, 0, out);
       proxy(gl, GL_PROXY_TEXTURE_2D, 0, GL_RGBA, largest(gl), 1);
       askLevel(gl, GL_PROXY_TEXTURE_2D, 0, out);
       proxy(gl, GL_PROXY_TEXTURE_2D, 1, GL_RGBA, largest(gl), 1);
       pushError(gl, out);
       askLevel(gl, GL_PROXY_TEXTURE_2D, 1, out);
       proxy(gl, GL_PROXY_TEXTURE_2D, 2, GL_RGB, largest(gl) / 4, 2);
       askLevel(gl, GL_PROXY_TEXTURE_2D, 2, out);
       // Other levels keep what their own proxies said.
       askLevel(gl, GL_PROXY_TEXTURE_2D, 0, out);
       askLevel(gl, GL_PROXY_TEXTURE_2D, 3, out);
     }},
    {"ProxyCubeMap",
     [](const SceneGL& gl, Answers& out) {
       proxy(gl, GL_PROXY_TEXTURE_CUBE_MAP, 0, GL_RGB, 32, 32, GL_RGB);
       pushError(gl, out);
       askLevel(gl, GL_PROXY_TEXTURE_CUBE_MAP, 0, out);
       proxy(gl, GL_PROXY_TEXTURE_CUBE_MAP, 1, GL_RGB, 2 * largest(gl, GL_MAX_CUBE_MAP_TEXTURE_SIZE),
             2 * largest(gl, GL_MAX_CUBE_MAP_TEXTURE_SIZE), GL_RGB);
       pushError(gl, out);
       askLevel(gl, GL_PROXY_TEXTURE_CUBE_MAP, 1, out);
       // The 2D proxy is another's.
       askLevel(gl, GL_PROXY_TEXTURE_2D, 0, out);
     }},
    // The internal format and component sizes a proxy's level answers.
    {"ProxyFormats",
     [](const SceneGL& gl, Answers& out) {
       for (GLint internal : {GLint(GL_RGBA), GLint(GL_RGB), GLint(GL_RGBA8), GLint(GL_RGB8), GLint(GL_ALPHA),
                              GLint(GL_ALPHA8), GLint(GL_LUMINANCE), GLint(GL_LUMINANCE8_ALPHA8),
                              GLint(GL_INTENSITY), GLint(GL_INTENSITY8), GLint(GL_LUMINANCE_ALPHA), 3, 4,
                              GLint(GL_RGB5_A1), GLint(GL_RED), GLint(GL_R8), GLint(GL_RG8),
                              GLint(GL_SRGB8_ALPHA8)}) {
         proxy(gl, GL_PROXY_TEXTURE_2D, 0, internal, 16, 16);
         askLevel(gl, GL_PROXY_TEXTURE_2D, 0, out);
       }
     }},
    // What GL refuses of a proxy: an error, and the level as it was.
    {"ProxyErrors",
     [](const SceneGL& gl, Answers& out) {
       proxy(gl, GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 16, 16);
       proxy(gl, GL_PROXY_TEXTURE_CUBE_MAP, 0, GL_RGBA, 16, 8);
       pushError(gl, out);
       proxy(gl, GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, 2);
       pushError(gl, out);
       proxy(gl, GL_PROXY_TEXTURE_2D, 0, GL_RGBA, -1, 16);
       pushError(gl, out);
       proxy(gl, GL_PROXY_TEXTURE_2D, 40, GL_RGBA, 1, 1);
       pushError(gl, out);
       askLevel(gl, GL_PROXY_TEXTURE_2D, 0, out);
     }},
    // The levels a program defined, of a 2D texture: each level its own
    // size and format; a level not defined answers as none.
    {"DefinedLevels",
     [](const SceneGL& gl, Answers& out) {
       boundTexture(gl, GL_TEXTURE_2D);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGB, 8, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
       gl.TexImage2D(GL_TEXTURE_2D, 2, GL_LUMINANCE, 4, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
       for (GLint level = 0; level < 4; ++level) askLevel(gl, GL_TEXTURE_2D, level, out);
       askImageSize(gl, GL_TEXTURE_2D, 0, out);
       askImageSize(gl, GL_TEXTURE_2D, 3, out);
     }},
    {"CubeMapFaces",
     [](const SceneGL& gl, Answers& out) {
       boundTexture(gl, GL_TEXTURE_CUBE_MAP);
       gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGB, 16, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
       gl.TexImage2D(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 1, GL_ALPHA, 8, 8, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
       askLevel(gl, GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, out);
       askLevel(gl, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, 0, out);
       askLevel(gl, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 1, out);
     }},
    {"CompressedLevel",
     [](const SceneGL& gl, Answers& out) {
       boundTexture(gl, GL_TEXTURE_2D);
       const std::vector<unsigned char> blocks = dxt1Blocks();
       function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(
           GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, GLsizei(blocks.size()), blocks.data());
       askLevel(gl, GL_TEXTURE_2D, 0, out);
       askImageSize(gl, GL_TEXTURE_2D, 0, out);
     }},
    {"GeneratedLevels",
     [](const SceneGL& gl, Answers& out) {
       boundTexture(gl, GL_TEXTURE_2D);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       function(gl, &zglGenerateMipmap, "glGenerateMipmap")(GL_TEXTURE_2D);
       for (GLint level = 1; level < 6; ++level) askLevel(gl, GL_TEXTURE_2D, level, out);
       boundTexture(gl, GL_TEXTURE_2D);
       gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, 8, 8, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, nullptr);
       askLevel(gl, GL_TEXTURE_2D, 2, out);
     }},
    // S3TC levels the layer holds decoded (as the driver generates no
    // levels from blocks, nor gives storage of them) answer compressed and
    // the bytes of their own blocks: storage of S3TC formats, before and
    // after blocks of each level, and a DXT1 level 0 while
    // GL_GENERATE_MIPMAP is on, with the levels generated from it, and a
    // level from pixels.
    {"S3TCLevelsHeldDecoded",
     [](const SceneGL& gl, Answers& out) {
       const auto storage = function(gl, &zglTexStorage2D, "glTexStorage2D");
       const auto subImage = function(gl, &zglCompressedTexSubImage2D, "glCompressedTexSubImage2D");
       const struct {
         GLenum format;
         GLsizei levels, width, height;
       } stored[] = {{GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 7, 64, 64}, {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 6, 32, 8}};
       for (const auto& s : stored) {
         boundTexture(gl, GL_TEXTURE_2D);
         storage(GL_TEXTURE_2D, s.levels, s.format, s.width, s.height);
         pushError(gl, out);
         for (GLint level = 0; level < s.levels; ++level) askCompression(gl, GL_TEXTURE_2D, level, out);
         for (GLint level = 0; level < s.levels; ++level) {
           const GLsizei width = std::max(s.width >> level, 1), height = std::max(s.height >> level, 1);
           const std::vector<unsigned char> blocks = levelBlocks(s.format, width, height);
           subImage(GL_TEXTURE_2D, level, 0, 0, width, height, s.format, GLsizei(blocks.size()), blocks.data());
           pushError(gl, out);
           askCompression(gl, GL_TEXTURE_2D, level, out);
         }
       }
       boundTexture(gl, GL_TEXTURE_2D);
       gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
       const std::vector<unsigned char> blocks = dxt1Blocks();
       function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(
           GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, GLsizei(blocks.size()), blocks.data());
       pushError(gl, out);
       for (GLint level = 0; level < 4; ++level) askCompression(gl, GL_TEXTURE_2D, level, out);
       // And one from pixels, which the layer holds as their texels.
       boundTexture(gl, GL_TEXTURE_2D);
       const std::vector<unsigned char> pixels(6 * 5 * 4, 200);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 6, 5, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
       pushError(gl, out);
       askCompression(gl, GL_TEXTURE_2D, 0, out);
     }},
    // A compressed proxy: compressed, but no image size (GL refuses it of a
    // proxy).
    {"CompressedProxy",
     [](const SceneGL& gl, Answers& out) {
       const std::vector<unsigned char> blocks = dxt1Blocks();
       function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(
           GL_PROXY_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, GLsizei(blocks.size()), nullptr);
       askLevel(gl, GL_PROXY_TEXTURE_2D, 0, out);
       askImageSize(gl, GL_PROXY_TEXTURE_2D, 0, out);
     }},
    // Levels a copy, storage and float and depth data define.
    {"CopiedStoredFloatAndDepthLevels",
     [](const SceneGL& gl, Answers& out) {
       boundTexture(gl, GL_TEXTURE_2D);
       function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 8, 4, 0);
       askLevel(gl, GL_TEXTURE_2D, 0, out);
       boundTexture(gl, GL_TEXTURE_2D);
       function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 3, GL_RGBA8, 8, 8);
       for (GLint level = 0; level < 4; ++level) askLevel(gl, GL_TEXTURE_2D, level, out);
       boundTexture(gl, GL_TEXTURE_2D);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 4, 4, 0, GL_RGBA, GL_FLOAT, nullptr);
       askLevel(gl, GL_TEXTURE_2D, 0, out);
       boundTexture(gl, GL_TEXTURE_2D);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 4, 4, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
       askLevel(gl, GL_TEXTURE_2D, 0, out);
     }},
    // The named and unit forms ask the texture they name, not the bound one.
    {"NamedAndUnitForms",
     [](const SceneGL& gl, Answers& out) {
       const GLuint named = boundTexture(gl, GL_TEXTURE_2D);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
       gl.ActiveTexture(GL_TEXTURE1);
       boundTexture(gl, GL_TEXTURE_2D);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 4, 4, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
       gl.ActiveTexture(GL_TEXTURE0);
       gl.BindTexture(GL_TEXTURE_2D, 0);
       const auto namedForm = function(gl, &zglGetTextureLevelParameterivEXT, "glGetTextureLevelParameterivEXT");
       const auto unitForm = function(gl, &zglGetMultiTexLevelParameterivEXT, "glGetMultiTexLevelParameterivEXT");
       const auto namedFloats = function(gl, &zglGetTextureLevelParameterfvEXT, "glGetTextureLevelParameterfvEXT");
       for (GLenum pname : kLevelState) {
         GLint a = -7, b = -7;
         GLfloat c = -7.0f;
         namedForm(named, GL_TEXTURE_2D, 0, pname, &a);
         unitForm(GL_TEXTURE1, GL_TEXTURE_2D, 0, pname, &b);
         namedFloats(named, GL_TEXTURE_2D, 0, pname, &c);
         out.insert(out.end(), {a, b, GLint(c)});
       }
       pushError(gl, out);
       askLevel(gl, GL_TEXTURE_2D, 0, out);
     }},
};

TEST(LevelQueriesOnMesa, AnswerWhatDesktopGLAnswers) {
  for (const LevelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
  }
}

// What the layer cannot hold does not fit, where desktop GL holds it: a 1D
// or rectangle texture, a border, an integer format. No error, and the
// proxy's level answers none.
TEST(LevelQueriesOnMesa, ProxiesTheLayerCannotHoldDoNotFit) {
  Answers answers, none;
  GLenum error = GL_NO_ERROR;
  ASSERT_FALSE(zorvelPicture(
                   kSize,
                   [&](const SceneGL& gl) {
                     function(gl, &zglTexImage1D, "glTexImage1D")(GL_PROXY_TEXTURE_1D, 0, GL_RGBA, 16, 0, GL_RGBA,
                                                                   GL_UNSIGNED_BYTE, nullptr);
                     askLevel(gl, GL_PROXY_TEXTURE_1D, 0, answers);
                     proxy(gl, GL_PROXY_TEXTURE_RECTANGLE, 0, GL_RGBA, 16, 16);
                     askLevel(gl, GL_PROXY_TEXTURE_RECTANGLE, 0, answers);
                     proxy(gl, GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 16, 16);
                     proxy(gl, GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 18, 18, GL_RGBA, GL_UNSIGNED_BYTE, 1);
                     askLevel(gl, GL_PROXY_TEXTURE_2D, 0, answers);
                     proxy(gl, GL_PROXY_TEXTURE_2D, 1, GL_RGBA8UI, 16, 16, GL_RGBA_INTEGER);
                     askLevel(gl, GL_PROXY_TEXTURE_2D, 1, answers);
                     // GL's initial state of an image, as an empty level of desktop GL answers it.
                     for (int k = 0; k < 4; ++k) askLevel(gl, GL_TEXTURE_2D, 3, none);
                   },
                   error)
                   .empty())
      << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(answers, none);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
