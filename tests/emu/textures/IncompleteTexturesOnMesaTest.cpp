// An incomplete texture on an enabled fixed-function unit draws as if the
// unit's texturing were off, through Zorvel on Mesa's ES 2.0 driver (which
// samples such a texture black) as on Mesa's desktop GL: a mipmapping
// filter with levels missing or of the wrong size, decided by the texture's
// own filter or the sampler bound on its unit, and the cases that complete
// it (a filter without mipmaps, every level, generated levels, a maximum
// level).
#include <gtest/gtest.h>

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
void texturedRectangle(const SceneGL& gl, float x0, float x1) {
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1, 0, 0, 1);
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(0, 0);
  gl.Vertex2f(x0, 4);
  gl.TexCoord2f(1, 0);
  gl.Vertex2f(x1, 4);
  gl.TexCoord2f(1, 1);
  gl.Vertex2f(x1, 28);
  gl.TexCoord2f(0, 1);
  gl.Vertex2f(x0, 28);
  gl.End();
  gl.Disable(GL_TEXTURE_2D);
}

void drawScene(const SceneGL& gl, const Setup& setup) {
  clearAndBindNewTexture(gl, GL_TEXTURE_2D);
  setup(gl);
  texturedRectangle(gl, 4, 28);
  function(gl, &zglBindSampler, "glBindSampler")(0, 0);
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

TEST(IncompleteTexturesOnMesa, AChangeBetweenTwoDrawsIsSeenByTheSecond) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    expectDesktopPicture(c.name, kSize, [&](const SceneGL& gl) {
      clearAndBindNewTexture(gl, GL_TEXTURE_2D);
      c.before(gl);
      texturedRectangle(gl, 4, 16);
      c.change(gl);
      texturedRectangle(gl, 16, 28);
      function(gl, &zglBindSampler, "glBindSampler")(0, 0);
    });
  }
}

TEST(IncompleteTexturesOnMesa, DrawAsIfTheUnitWereOffAsOnDesktop) {
  for (const IncompleteCase& c : kCases) {
    SCOPED_TRACE(c.name);
    expectDesktopPicture(c.name, kSize, [&](const SceneGL& gl) { drawScene(gl, c.setup); });
  }
}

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
    texturedRectangle(gl, 4, 16);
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
void drawCubeScene(const SceneGL& gl, unsigned faces, int lastSide) {
  clearAndBindNewTexture(gl, GL_TEXTURE_CUBE_MAP);
  gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  for (unsigned face = 0; face < faces; ++face) {
    const int side = face + 1 == faces ? lastSide : kTexels;
    const std::vector<unsigned char> texels(std::size_t(4 * side * side), 255);
    gl.TexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA, side, side, 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, texels.data());
  }
  gl.Enable(GL_TEXTURE_CUBE_MAP);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1, 0, 0, 1);
  auto texCoord = function(gl, &zglTexCoord3f, "glTexCoord3f");
  gl.Begin(GL_QUADS);
  texCoord(1, -0.5f, -0.5f);
  gl.Vertex2f(4, 4);
  texCoord(1, -0.5f, 0.5f);
  gl.Vertex2f(28, 4);
  texCoord(1, 0.5f, 0.5f);
  gl.Vertex2f(28, 28);
  texCoord(1, 0.5f, -0.5f);
  gl.Vertex2f(4, 28);
  gl.End();
  gl.Disable(GL_TEXTURE_CUBE_MAP);
}

TEST(IncompleteTexturesOnMesa, CubeMapsNeedEveryFaceInOneSize) {
  const struct {
    const char* name;
    unsigned faces;
    int lastSide;
  } cases[] = {
      {"six faces", 6, kTexels},
      {"five faces", 5, kTexels},
      {"six faces, the last smaller", 6, kTexels / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectDesktopPicture(c.name, kSize, [&](const SceneGL& gl) { drawCubeScene(gl, c.faces, c.lastSide); });
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
