// An incomplete texture on an enabled fixed-function unit draws as if the
// unit's texturing were off, through Zorvel on Mesa's ES 2.0 driver (which
// samples such a texture black) as on Mesa's desktop GL: a mipmapping
// filter with levels missing or of the wrong size, decided by the texture's
// own filter or the sampler bound on its unit, and the cases that complete
// it (a filter without mipmaps, every level, generated levels, a maximum
// level); a texture with no image (texture 0, a name never defined), and
// every way of giving one, texture 0 and names never bound included; level
// ranges GL refuses or rounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 32;
constexpr int kTexels = 8;

// A texture of `side` × `side` texels of one colour at `level`.
void defineLevel(const SceneGL& gl, GLint level, int side, const unsigned char (&rgba)[4]) {
  std::vector<unsigned char> texels;
  for (int i = 0; i < side * side; ++i) texels.insert(texels.end(), rgba, rgba + 4);
  gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
}

constexpr unsigned char kGreen[4] = {0, 255, 0, 255};

// Every level of an 8 × 8 texture from `first` on, each `sizeOf(level)` wide.
void defineLevels(const SceneGL& gl, int first, int last, const std::function<int(int)>& sizeOf) {
  for (int level = first; level <= last; ++level) defineLevel(gl, level, sizeOf(level), kGreen);
}

int halving(int level) { return kTexels >> level; }

using Setup = std::function<void(const SceneGL&)>;

struct IncompleteCase {
  const char* name;
  Setup setup;  // with the texture bound on unit 0
};

GLuint sampler(const SceneGL& gl, GLint minFilter) {
  GLuint name = 0;
  function(gl, &zglGenSamplers, "glGenSamplers")(1, &name);
  function(gl, &zglSamplerParameteri, "glSamplerParameteri")(name, GL_TEXTURE_MIN_FILTER, minFilter);
  function(gl, &zglBindSampler, "glBindSampler")(0, name);
  return name;
}

const IncompleteCase kCases[] = {
    {"one level, the default mipmapping filter", [](const SceneGL& gl) { defineLevel(gl, 0, kTexels, kGreen); }},
    {"one level, GL_LINEAR",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
     }},
    {"every level", [](const SceneGL& gl) { defineLevels(gl, 0, 3, halving); }},
    {"a level missing", [](const SceneGL& gl) { defineLevels(gl, 0, 2, halving); }},
    {"a level of the wrong size",
     [](const SceneGL& gl) { defineLevels(gl, 0, 3, [](int level) { return level == 2 ? 1 : halving(level); }); }},
    {"every level, then level 0 redefined larger",
     [](const SceneGL& gl) {
       defineLevels(gl, 0, 3, halving);
       defineLevel(gl, 0, 2 * kTexels, kGreen);
     }},
    {"one level and glGenerateMipmap",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       function(gl, &zglGenerateMipmap, "glGenerateMipmap")(GL_TEXTURE_2D);
     }},
    {"one level and GL_GENERATE_MIPMAP",
     [](const SceneGL& gl) {
       gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
       defineLevel(gl, 0, kTexels, kGreen);
     }},
    {"one level and a maximum level of 0",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
     }},
};

// Samplers, which decide how a named texture or texture 0 is sampled.
const IncompleteCase kSamplerCases[] = {
    {"one level, mipmapping, a sampler of GL_NEAREST",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       sampler(gl, GL_NEAREST);
     }},
    {"one level, GL_LINEAR, a sampler that mipmaps",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
       sampler(gl, GL_LINEAR_MIPMAP_NEAREST);
     }},
};

// A blue picture, and a new texture bound to `target` on unit 0.
void clearAndBindNewTexture(const SceneGL& gl, GLenum target) {
  pixelSpace(gl, kSize);
  gl.ClearColor(0, 0, 1, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(target, texture);
}

// A red rectangle from x0 to x1 whose texture replaces its colour: green
// where the texture is sampled, red where the unit counts as off, black
// where an incomplete texture is sampled as an ES 2.0 driver samples it.
void replacedRectangle(const SceneGL& gl, float x0, float x1) {
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1, 0, 0, 1);
  texturedRectangle(gl, x0, 4.0f, x1, 28.0f);
  gl.Disable(GL_TEXTURE_2D);
}

void drawScene(const SceneGL& gl, const Setup& setup) {
  clearAndBindNewTexture(gl, GL_TEXTURE_2D);
  setup(gl);
  replacedRectangle(gl, 4, 28);
  function(gl, &zglBindSampler, "glBindSampler")(0, 0);
}

// The same on texture 0.
void drawOnTextureZero(const SceneGL& gl, const Setup& setup) {
  drawScene(gl, [&](const SceneGL& on) {
    on.BindTexture(GL_TEXTURE_2D, 0);
    setup(on);
  });
}

// Each case drawn by `draw` (a scene of its setup) on desktop GL and
// through Zorvel.
template <std::size_t N, class Draw>
void expectEachAsOnDesktop(const IncompleteCase (&cases)[N], Draw draw) {
  for (const IncompleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectDesktopPicture(c.name, kSize, [&](const SceneGL& gl) { draw(gl, c.setup); });
  }
}

// A change between two draws of one texture, which the second must see.
struct ChangeCase {
  const char* name;
  Setup before;
  Setup change;
};

const ChangeCase kChanges[] = {
    {"a mipmapping filter set",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
     },
     [](const SceneGL& gl) { gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST); }},
    {"levels generated", [](const SceneGL& gl) { defineLevel(gl, 0, kTexels, kGreen); },
     [](const SceneGL& gl) { function(gl, &zglGenerateMipmap, "glGenerateMipmap")(GL_TEXTURE_2D); }},
    {"a mipmapping sampler bound",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
     },
     [](const SceneGL& gl) { sampler(gl, GL_LINEAR_MIPMAP_LINEAR); }},
    {"the bound sampler's filter changed",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       sampler(gl, GL_NEAREST);
     },
     [](const SceneGL& gl) {
       GLint bound = 0;
       function(gl, &zglGetIntegerv, "glGetIntegerv")(GL_SAMPLER_BINDING, &bound);
       function(gl, &zglSamplerParameteri, "glSamplerParameteri")(GLuint(bound), GL_TEXTURE_MIN_FILTER,
                                                                  GL_NEAREST_MIPMAP_LINEAR);
     }},
    {"the sampler unbound", [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       sampler(gl, GL_NEAREST);
     },
     [](const SceneGL& gl) { function(gl, &zglBindSampler, "glBindSampler")(0, 0); }},
};

// On a named texture, and on texture 0.
TEST(IncompleteTexturesOnMesa, AChangeBetweenTwoDrawsIsSeenByTheSecond) {
  for (const bool textureZero : {false, true})
    for (const ChangeCase& c : kChanges) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(textureZero ? "texture 0" : "a named texture");
      expectDesktopPicture(c.name, kSize, [&](const SceneGL& gl) {
        clearAndBindNewTexture(gl, GL_TEXTURE_2D);
        if (textureZero) gl.BindTexture(GL_TEXTURE_2D, 0);
        c.before(gl);
        replacedRectangle(gl, 4, 16);
        c.change(gl);
        replacedRectangle(gl, 16, 28);
        function(gl, &zglBindSampler, "glBindSampler")(0, 0);
      });
    }
}

TEST(IncompleteTexturesOnMesa, DrawAsIfTheUnitWereOffAsOnDesktop) {
  expectEachAsOnDesktop(kCases, drawScene);
  expectEachAsOnDesktop(kSamplerCases, drawScene);
}

// Texture 0 holds levels as a named texture does (programs of GL 1.0 define
// it without a bind).
TEST(IncompleteTexturesOnMesa, TextureZeroDrawsAsANamedTextureAsOnDesktop) {
  expectEachAsOnDesktop(kCases, drawOnTextureZero);
  expectEachAsOnDesktop(kSamplerCases, drawOnTextureZero);
}

// Which cube map a cube scene defines: a new one bound, texture 0, or a
// name never generated, defined by name and bound after.
enum class Cube { bound, textureZero, byName };
constexpr GLuint kNamedCube = 91;

// The draw that first finds a unit's texture incomplete (here that of a
// unit it does not use) sets what the next draws are chosen by: a colour
// and an environment given after it are the next draw's.
TEST(IncompleteTexturesOnMesa, WhatChangesAfterTheDrawThatFindsATextureIncompleteIsTheNextDraws) {
  expectDesktopPicture("a colour and an environment after the first draw", kSize, [](const SceneGL& gl) {
    gl.ActiveTexture(GL_TEXTURE1);
    clearAndBindNewTexture(gl, GL_TEXTURE_2D);
    defineLevel(gl, 0, kTexels, kGreen);  // incomplete
    gl.ActiveTexture(GL_TEXTURE0);
    clearAndBindNewTexture(gl, GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const unsigned char grey[4] = {128, 128, 128, 255};
    defineLevel(gl, 0, kTexels, grey);
    replacedRectangle(gl, 4, 16);
    gl.Enable(GL_TEXTURE_2D);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.Color4f(1, 1, 0, 1);
    gl.Begin(GL_TRIANGLES);
    gl.TexCoord2f(0, 0);
    gl.Vertex2f(16, 4);
    gl.Vertex2f(28, 4);
    gl.Vertex2f(28, 28);
    gl.End();
  });
}

// A cube map of `faces` faces defined, GL_LINEAR, on a square whose
// coordinates all point at the positive x face.
void drawCubeScene(const SceneGL& gl, unsigned faces, int lastSide, Cube cube = Cube::bound) {
  pixelSpace(gl, kSize);
  gl.ClearColor(0, 0, 1, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  if (cube == Cube::bound) clearAndBindNewTexture(gl, GL_TEXTURE_CUBE_MAP);
  if (cube != Cube::byName) gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  auto textureImage = function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT");
  for (unsigned face = 0; face < faces; ++face) {
    const int side = face + 1 == faces ? lastSide : kTexels;
    const std::vector<unsigned char> texels(std::size_t(4 * side * side), 255);
    const GLenum target = GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    if (cube == Cube::byName)
      textureImage(kNamedCube, target, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    else
      gl.TexImage2D(target, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  }
  if (cube == Cube::byName) {
    gl.BindTexture(GL_TEXTURE_CUBE_MAP, kNamedCube);
    gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  gl.Enable(GL_TEXTURE_CUBE_MAP);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1, 0, 0, 1);
  positiveXFace(gl, 4, 4, 28, 28, 0.5f);
  gl.Disable(GL_TEXTURE_CUBE_MAP);
}

TEST(IncompleteTexturesOnMesa, CubeMapsNeedEveryFaceInOneSize) {
  const struct {
    const char* name;
    unsigned faces;
    int lastSide;
    Cube cube;
  } cases[] = {
      {"six faces", 6, kTexels, Cube::bound},
      {"five faces", 5, kTexels, Cube::bound},
      {"six faces, the last smaller", 6, kTexels / 2, Cube::bound},
      {"texture 0 with no face", 0, kTexels, Cube::textureZero},
      {"texture 0 with six faces", 6, kTexels, Cube::textureZero},
      {"a name never generated, six faces by name", 6, kTexels, Cube::byName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectDesktopPicture(c.name, kSize, [&](const SceneGL& gl) { drawCubeScene(gl, c.faces, c.lastSide, c.cube); });
  }
}

// ---- textures with no image, and every way of giving one ----

void linear(const SceneGL& gl) { gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); }

GLuint newName(const SceneGL& gl) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  return name;
}

// Names no glGenTextures gave, which the named calls and the binds make.
constexpr GLuint kUnmade = 77;

std::vector<unsigned char> greenTexels(int side) {
  std::vector<unsigned char> texels;
  for (int i = 0; i < side * side; ++i) texels.insert(texels.end(), kGreen, kGreen + 4);
  return texels;
}

// One DXT1 block: 4 × 4 texels of green.
const unsigned char kGreenBlock[8] = {0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0};

// A copy of the framebuffer cleared green, which is then cleared blue again.
void fromGreenFramebuffer(const SceneGL& gl, const std::function<void()>& copy) {
  gl.ClearColor(0, 1, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  copy();
  gl.ClearColor(0, 0, 1, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
}

// The rectangle of the scenes above, drawn from the context's start: every
// unit has texture 0 bound.
void drawFromTheStart(const SceneGL& gl, const Setup& setup) {
  pixelSpace(gl, kSize);
  gl.ClearColor(0, 0, 1, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  setup(gl);
  replacedRectangle(gl, 4, 28);
}

const IncompleteCase kWithoutAnImage[] = {
    {"texture 0", [](const SceneGL&) {}},
    {"a generated name", [](const SceneGL& gl) { gl.BindTexture(GL_TEXTURE_2D, newName(gl)); }},
    {"a name never generated", [](const SceneGL& gl) { gl.BindTexture(GL_TEXTURE_2D, kUnmade); }},
    {"texture 0 bound again after a defined texture",
     [](const SceneGL& gl) {
       gl.BindTexture(GL_TEXTURE_2D, newName(gl));
       linear(gl);
       defineLevel(gl, 0, kTexels, kGreen);
       gl.BindTexture(GL_TEXTURE_2D, 0);
     }},
    {"a defined texture deleted while bound",
     [](const SceneGL& gl) {
       const GLuint name = newName(gl);
       gl.BindTexture(GL_TEXTURE_2D, name);
       linear(gl);
       defineLevel(gl, 0, kTexels, kGreen);
       gl.DeleteTextures(1, &name);
     }},
    {"texture 0 on a second unit over a textured first",
     [](const SceneGL& gl) {
       gl.BindTexture(GL_TEXTURE_2D, newName(gl));
       linear(gl);
       defineLevel(gl, 0, kTexels, kGreen);
       gl.Enable(GL_TEXTURE_2D);
       gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
       gl.ActiveTexture(GL_TEXTURE1);
     }},
};

// Definitions GL refuses give texture 0 no image: their errors are taken
// here, so that only the pictures are compared.
const IncompleteCase kRefusedDefinitions[] = {
    {"a size past the largest",
     [](const SceneGL& gl) {
       linear(gl);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, integer(gl, GL_MAX_TEXTURE_SIZE) + 1, 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
       gl.GetError();
     }},
    {"a border of 2",
     [](const SceneGL& gl) {
       linear(gl);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 12, 12, 2, GL_RGBA, GL_UNSIGNED_BYTE, greenTexels(12).data());
       gl.GetError();
     }},
    {"a copy from a framebuffer object with no attachment",
     [](const SceneGL& gl) {
       linear(gl);
       GLuint framebuffer = 0;
       function(gl, &zglGenFramebuffers, "glGenFramebuffers")(1, &framebuffer);
       auto bind = function(gl, &zglBindFramebuffer, "glBindFramebuffer");
       bind(GL_FRAMEBUFFER, framebuffer);
       function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, kTexels, kTexels, 0);
       gl.GetError();
       bind(GL_FRAMEBUFFER, 0);
       function(gl, &zglDeleteFramebuffers, "glDeleteFramebuffers")(1, &framebuffer);
     }},
    {"storage, which texture 0 takes none of",
     [](const SceneGL& gl) {
       function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GL_RGBA8, kTexels, kTexels);
       gl.GetError();
       linear(gl);
     }},
};

TEST(IncompleteTexturesOnMesa, TextureZeroAfterADefinitionGLRefusesDrawsUntexturedAsOnDesktop) {
  expectEachAsOnDesktop(kRefusedDefinitions, drawFromTheStart);
}

TEST(IncompleteTexturesOnMesa, UnitsWithNoImageDrawUntexturedAsOnDesktop) {
  expectEachAsOnDesktop(kWithoutAnImage, drawFromTheStart);
}

const IncompleteCase kDefinitions[] = {
    {"texture 0, a copy",
     [](const SceneGL& gl) {
       linear(gl);
       fromGreenFramebuffer(gl, [&] {
         function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, kTexels, kTexels, 0);
       });
     }},
    {"texture 0, a compressed image",
     [](const SceneGL& gl) {
       linear(gl);
       function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(
           GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, kGreenBlock);
     }},
    {"texture 0, a compressed image by its unit",
     [](const SceneGL& gl) {
       linear(gl);
       function(gl, &zglCompressedMultiTexImage2DEXT, "glCompressedMultiTexImage2DEXT")(
           GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, kGreenBlock);
     }},
    {"texture 0, an image by name",
     [](const SceneGL& gl) {
       linear(gl);
       function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(0, GL_TEXTURE_2D, 0, GL_RGBA, kTexels, kTexels, 0,
                                                                  GL_RGBA, GL_UNSIGNED_BYTE,
                                                                  greenTexels(kTexels).data());
     }},
    {"texture 0, an image by its unit",
     [](const SceneGL& gl) {
       linear(gl);
       function(gl, &zglMultiTexImage2DEXT, "glMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_RGBA, kTexels,
                                                                    kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                                                    greenTexels(kTexels).data());
     }},
    {"texture 0, a copy by its unit",
     [](const SceneGL& gl) {
       linear(gl);
       fromGreenFramebuffer(gl, [&] {
         function(gl, &zglCopyMultiTexImage2DEXT, "glCopyMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_RGB,
                                                                              0, 0, kTexels, kTexels, 0);
       });
     }},
    {"texture 0, mipmaps generated by its unit",
     [](const SceneGL& gl) {
       defineLevel(gl, 0, kTexels, kGreen);
       function(gl, &zglGenerateMultiTexMipmapEXT, "glGenerateMultiTexMipmapEXT")(GL_TEXTURE0, GL_TEXTURE_2D);
     }},
    {"a generated name, storage",
     [](const SceneGL& gl) {
       gl.BindTexture(GL_TEXTURE_2D, newName(gl));
       function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 4, GL_RGBA8, kTexels, kTexels);
       for (int level = 0; level < 4; ++level)
         gl.TexSubImage2D(GL_TEXTURE_2D, level, 0, 0, halving(level), halving(level), GL_RGBA, GL_UNSIGNED_BYTE,
                          greenTexels(halving(level)).data());
     }},
    {"a generated name, an image by name before its bind",
     [](const SceneGL& gl) {
       const GLuint name = newName(gl);
       function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(name, GL_TEXTURE_2D, 0, GL_RGBA, kTexels, kTexels,
                                                                  0, GL_RGBA, GL_UNSIGNED_BYTE,
                                                                  greenTexels(kTexels).data());
       gl.BindTexture(GL_TEXTURE_2D, name);
       linear(gl);
     }},
    {"a name never generated, an image by name",
     [](const SceneGL& gl) {
       function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(kUnmade, GL_TEXTURE_2D, 0, GL_RGBA, kTexels,
                                                                  kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                                                  greenTexels(kTexels).data());
       function(gl, &zglTextureParameteriEXT, "glTextureParameteriEXT")(kUnmade, GL_TEXTURE_2D,
                                                                        GL_TEXTURE_MIN_FILTER, GL_LINEAR);
       gl.BindTexture(GL_TEXTURE_2D, kUnmade);
     }},
    {"a name never generated, a compressed image by name",
     [](const SceneGL& gl) {
       function(gl, &zglCompressedTextureImage2DEXT, "glCompressedTextureImage2DEXT")(
           kUnmade, GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, kGreenBlock);
       gl.BindTexture(GL_TEXTURE_2D, kUnmade);
       linear(gl);
     }},
    {"a name never generated, a copy by name",
     [](const SceneGL& gl) {
       fromGreenFramebuffer(gl, [&] {
         function(gl, &zglCopyTextureImage2DEXT, "glCopyTextureImage2DEXT")(kUnmade, GL_TEXTURE_2D, 0, GL_RGB, 0, 0,
                                                                            kTexels, kTexels, 0);
       });
       gl.BindTexture(GL_TEXTURE_2D, kUnmade);
       linear(gl);
     }},
    {"a generated name, storage by name",
     [](const SceneGL& gl) {
       const GLuint name = newName(gl);
       function(gl, &zglTextureStorage2DEXT, "glTextureStorage2DEXT")(name, GL_TEXTURE_2D, 4, GL_RGBA8, kTexels,
                                                                      kTexels);
       gl.BindTexture(GL_TEXTURE_2D, name);
       for (int level = 0; level < 4; ++level)
         gl.TexSubImage2D(GL_TEXTURE_2D, level, 0, 0, halving(level), halving(level), GL_RGBA, GL_UNSIGNED_BYTE,
                          greenTexels(halving(level)).data());
     }},
    {"a name never generated, mipmaps generated by name",
     [](const SceneGL& gl) {
       function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(kUnmade, GL_TEXTURE_2D, 0, GL_RGBA, kTexels,
                                                                  kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                                                  greenTexels(kTexels).data());
       function(gl, &zglGenerateTextureMipmapEXT, "glGenerateTextureMipmapEXT")(kUnmade, GL_TEXTURE_2D);
       gl.BindTexture(GL_TEXTURE_2D, kUnmade);
     }},
};

TEST(IncompleteTexturesOnMesa, EveryWayOfDefiningALevelDrawsAsOnDesktop) {
  expectEachAsOnDesktop(kDefinitions, drawFromTheStart);
}

// ---- level ranges GL refuses or rounds ----

GLint maxLevel(const SceneGL& gl) {
  GLint value = -7;
  function(gl, &zglGetTexParameteriv, "glGetTexParameteriv")(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &value);
  return value;
}

// A new texture of `levels` levels of 8 × 8 and down, sampled with mipmaps.
void mipmappedTexture(const SceneGL& gl, int levels) {
  gl.BindTexture(GL_TEXTURE_2D, newName(gl));
  defineLevels(gl, 0, levels - 1, halving);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
}

// A maximum level of 0, then one GL refuses: the texture stays complete.
void refusedMaxLevel(const SceneGL& gl, Answers& out, GLfloat refused) {
  mipmappedTexture(gl, 1);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  function(gl, &zglTexParameterf, "glTexParameterf")(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, refused);
  pushError(gl, out);
  out.push_back(maxLevel(gl));
  replacedRectangle(gl, 4, 28);
}

// A base level GL refuses, of a complete texture. An ES 2.0 driver, which
// has no base level, refuses the call with an error of its own: only that
// there is one is compared.
void refusedBaseLevel(const SceneGL& gl, Answers& out, GLfloat refused) {
  mipmappedTexture(gl, 4);
  function(gl, &zglTexParameterf, "glTexParameterf")(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, refused);
  out.push_back(gl.GetError() != GL_NO_ERROR);
  replacedRectangle(gl, 4, 28);
}

// A maximum level given by the vector form, which truncates, of a texture
// of two levels that a maximum level of 1 completes.
void vectorMaxLevel(const SceneGL& gl, Answers& out, GLfloat level) {
  mipmappedTexture(gl, 2);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
  function(gl, &zglTexParameterfv, "glTexParameterfv")(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &level);
  pushError(gl, out);
  out.push_back(maxLevel(gl));
  replacedRectangle(gl, 4, 28);
}

const struct {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
} kLevelRanges[] = {
    {"a maximum level of NaN", [](const SceneGL& gl, Answers& out) { refusedMaxLevel(gl, out, std::nanf("")); }},
    {"a maximum level of -0.5", [](const SceneGL& gl, Answers& out) { refusedMaxLevel(gl, out, -0.5f); }},
    {"a base level of NaN", [](const SceneGL& gl, Answers& out) { refusedBaseLevel(gl, out, std::nanf("")); }},
    {"a base level of -0.5", [](const SceneGL& gl, Answers& out) { refusedBaseLevel(gl, out, -0.5f); }},
    {"a maximum level of 0.6, rounded to 1, with one level",
     [](const SceneGL& gl, Answers& out) {
       mipmappedTexture(gl, 1);
       function(gl, &zglTexParameterf, "glTexParameterf")(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0.6f);
       pushError(gl, out);
       out.push_back(maxLevel(gl));
       replacedRectangle(gl, 4, 28);
     }},
    {"a maximum level of 1.6 by vector, truncated to 1, with two levels",
     [](const SceneGL& gl, Answers& out) { vectorMaxLevel(gl, out, 1.6f); }},
    {"a maximum level of -0.5 by vector, truncated to 0",
     [](const SceneGL& gl, Answers& out) { vectorMaxLevel(gl, out, -0.5f); }},
    {"a maximum level of NaN by vector",
     [](const SceneGL& gl, Answers& out) { vectorMaxLevel(gl, out, std::nanf("")); }},
    {"a base level past every level",
     [](const SceneGL& gl, Answers& out) {
       mipmappedTexture(gl, 4);
       linear(gl);
       gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 20);
       pushError(gl, out);
       replacedRectangle(gl, 4, 28);
     }},
};

TEST(IncompleteTexturesOnMesa, LevelRangesAnswerAndDrawAsOnDesktop) {
  for (const auto& c : kLevelRanges) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
