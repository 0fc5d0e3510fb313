// Texture calls GL refuses, through Zorvel on Mesa's strict ES 2.0 driver
// and on Mesa's desktop GL: definitions of a texture whose levels storage
// fixed (plain, named, compressed and copied ones), depth and colour, or
// integer and normalized channels, mixed in one definition, definitions of
// arguments GL refuses, and refused level ranges and filters. Each leaves
// GL's error and changes nothing: no emulator records the refused call, so
// the texture draws, answers and takes sub-images as before it (a sub-image
// past a level's real edge is refused with nothing read, the memory behind
// it unreadable).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GuardedPages.h"
#include "ScenePictures.h"
#include "log/config.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 16;
constexpr GLenum kBad = 0xBEEF;

const unsigned char kColours[3][4] = {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}};

// `count` texels of one colour, in RGBA bytes.
Bytes texels(int count, const unsigned char (&rgba)[4]) {
  Bytes bytes(std::size_t(count) * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = rgba[i % 4];
  return bytes;
}

// One block of DXT1 data: a 4 x 4 image of one colour.
const unsigned char kBlock[8] = {0x1F, 0xF8, 0x1F, 0xF8, 0, 0, 0, 0};

GuardedPages guardedPages;

GLuint newTexture(const SceneGL& gl, GLenum target) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(target, name);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  return name;
}

// Levels 0 to `levels - 1` of a 4 x 4 texture (of each cube-map face), a
// colour each.
void defineLevels(const SceneGL& gl, GLenum target, int levels) {
  for (GLint level = 0; level < levels; ++level) {
    const int side = 4 >> level;
    gl.TexImage2D(target, level, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  texels(side * side, kColours[level % 3]).data());
  }
}

void filters(const SceneGL& gl, GLenum target, GLenum minFilter) {
  gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
  gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLint texParameter(const SceneGL& gl, GLenum target, GLenum pname) {
  GLint value = -7;
  function(gl, &zglGetTexParameteriv, "glGetTexParameteriv")(target, pname, &value);
  return value;
}

// The bound 2D texture over squares of 8, 4, 2 and 1 pixels: every level of
// a 4 x 4 texture shows where it is mipmapped.
void drawTexture(const SceneGL& gl, GLfloat y = 0) {
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1, 1, 0, 1);
  const GLfloat squares[4][2] = {{0, 8}, {8, 4}, {12, 2}, {14, 1}};  // x, size
  for (const auto& q : squares) texturedSquare(gl, q[0], y, q[1]);
  gl.Disable(GL_TEXTURE_2D);
}

// The bound cube map on a square whose coordinates point at its positive x face.
void drawCubeMap(const SceneGL& gl) {
  gl.Enable(GL_TEXTURE_CUBE_MAP);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1, 1, 0, 1);
  positiveXFace(gl, 2, 2, 14, 14, 0.5f);
  gl.Disable(GL_TEXTURE_CUBE_MAP);
}

void storage(const SceneGL& gl, GLenum target, GLsizei levels) {
  function(gl, &zglTexStorage2D, "glTexStorage2D")(target, levels, GL_RGBA8, 4, 4);
}

// The levels of a 2D texture with storage, each a colour.
void fillLevels(const SceneGL& gl, int levels) {
  for (GLint level = 0; level < levels; ++level) {
    const int side = 4 >> level;
    gl.TexSubImage2D(GL_TEXTURE_2D, level, 0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels(side * side, kColours[level % 3]).data());
  }
}

// A BGR texel past the right edge of a level `side` texels wide: refused,
// and nothing behind the pointer is readable.
void bgrPastTheEdge(const SceneGL& gl, GLint level, GLint side, Answers& out) {
  gl.TexSubImage2D(GL_TEXTURE_2D, level, side, 0, 1, 1, GL_BGR, GL_UNSIGNED_BYTE,
                   guardedPages.unreadable<unsigned char>());
  pushError(gl, out);
}

// ---- storage: every definition of a level refused ----

// A new 2D texture of `levels` levels of storage, each a colour, sampled
// with `minFilter`; its name.
GLuint immutable2D(const SceneGL& gl, int levels, GLenum minFilter, Answers& out) {
  const GLuint texture = newTexture(gl, GL_TEXTURE_2D);
  storage(gl, GL_TEXTURE_2D, levels);
  fillLevels(gl, levels);
  filters(gl, GL_TEXTURE_2D, minFilter);
  pushError(gl, out);
  return texture;
}

void plainDefinitionsOfAnImmutableTexture(const SceneGL& gl, Answers& out) {
  immutable2D(gl, 3, GL_NEAREST_MIPMAP_NEAREST, out);
  const Bytes green = texels(64, kColours[1]);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 8, 8, 0, GL_BGRA, GL_UNSIGNED_BYTE, green.data());
  pushError(gl, out);
  function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT,
                                                                   4, 4, 0, 8, kBlock);
  pushError(gl, out);
  auto copy = function(gl, &zglCopyTexImage2D, "glCopyTexImage2D");
  copy(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 0);
  pushError(gl, out);
  copy(GL_TEXTURE_2D, 2, GL_RGBA, 0, 0, 8, 8, 0);
  pushError(gl, out);
  // The levels are as storage made them.
  bgrPastTheEdge(gl, 1, 2, out);
  bgrPastTheEdge(gl, 2, 1, out);
  out.push_back(texParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT));
  drawTexture(gl);
  // Sub-images and generated mipmaps stay allowed.
  const unsigned char yellow[4] = {200, 200, 40, 255};
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels(4, yellow).data());
  pushError(gl, out);
  function(gl, &zglGenerateMipmap, "glGenerateMipmap")(GL_TEXTURE_2D);
  pushError(gl, out);
  drawTexture(gl, 8);
}

void namedDefinitionsOfAnImmutableTexture(const SceneGL& gl, Answers& out) {
  const GLuint texture = immutable2D(gl, 1, GL_NEAREST, out);
  const Bytes green = texels(16, kColours[1]);
  function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA,
                                                             GL_UNSIGNED_BYTE, green.data());
  pushError(gl, out);
  function(gl, &zglMultiTexImage2DEXT, "glMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0,
                                                               GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  pushError(gl, out);
  function(gl, &zglCompressedTextureImage2DEXT, "glCompressedTextureImage2DEXT")(
      texture, GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, kBlock);
  pushError(gl, out);
  function(gl, &zglCompressedMultiTexImage2DEXT, "glCompressedMultiTexImage2DEXT")(
      GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, kBlock);
  pushError(gl, out);
  function(gl, &zglCopyTextureImage2DEXT, "glCopyTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4,
                                                                     0);
  pushError(gl, out);
  function(gl, &zglCopyMultiTexImage2DEXT, "glCopyMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_RGBA, 0, 0,
                                                                       4, 4, 0);
  pushError(gl, out);
  function(gl, &zglTextureSubImage2DEXT, "glTextureSubImage2DEXT")(texture, GL_TEXTURE_2D, 0, 2, 2, 2, 2, GL_RGBA,
                                                                   GL_UNSIGNED_BYTE, texels(4, kColours[2]).data());
  pushError(gl, out);
  GLint immutable = -7;
  function(gl, &zglGetTextureParameterivEXT, "glGetTextureParameterivEXT")(texture, GL_TEXTURE_2D,
                                                                           GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
  out.push_back(immutable);
  drawTexture(gl);
}

void faceOfAnImmutableCubeMap(const SceneGL& gl, Answers& out) {
  newTexture(gl, GL_TEXTURE_CUBE_MAP);
  storage(gl, GL_TEXTURE_CUBE_MAP, 1);
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    gl.TexSubImage2D(face, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, texels(16, kColours[0]).data());
  filters(gl, GL_TEXTURE_CUBE_MAP, GL_LINEAR);
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                texels(16, kColours[1]).data());
  pushError(gl, out);
  function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, 0, 0, 4, 4, 0);
  pushError(gl, out);
  drawCubeMap(gl);
}

// ---- depth and colour mixed in one definition ----

void depthAndColourMixed(const SceneGL& gl, Answers& out) {
  const GLuint texture = newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 1);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST);
  pushError(gl, out);
  const GLfloat depth[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLuint depthStencil = 0x80000001u;
  const unsigned char rgb[3] = {40, 200, 40};
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth);
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, 1, 1, 0, GL_RGBA, GL_FLOAT, depth);
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_STENCIL, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgb);
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, &depthStencil);
  pushError(gl, out);
  function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0,
                                                             GL_DEPTH_COMPONENT, GL_FLOAT, depth);
  pushError(gl, out);
  bgrPastTheEdge(gl, 0, 4, out);
  drawTexture(gl);
  // Depth and depth-stencil pixels go into each other's textures.
  newTexture(gl, GL_TEXTURE_2D);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, 1, 1, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, &depthStencil);
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_STENCIL, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &depthStencil);
  pushError(gl, out);
  gl.BindTexture(GL_TEXTURE_2D, texture);
}

// Integer and normalized channels mixed: an integer internal format takes
// only pixels of a format ending in _INTEGER, any other internal format
// none, and a copy from a framebuffer of normalized channels makes no
// integer texture.
void integerAndNormalizedMixed(const SceneGL& gl, Answers& out) {
  const GLuint texture = newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 1);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST);
  pushError(gl, out);
  const unsigned char rgba[4] = {40, 200, 40, 255};
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8UI, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, rgba);
  pushError(gl, out);
  function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, GL_R32I, 1, 1, 0, GL_RED,
                                                             GL_UNSIGNED_BYTE, rgba);
  pushError(gl, out);
  function(gl, &zglMultiTexImage2DEXT, "glMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_RGB10_A2UI, 1, 1, 0,
                                                               GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  pushError(gl, out);
  function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, GL_RGBA8UI, 0, 0, 1, 1, 0);
  pushError(gl, out);
  bgrPastTheEdge(gl, 0, 4, out);
  drawTexture(gl);
}

// ---- definitions and parameters GL refuses ----

void refusedLevelRange(const SceneGL& gl, Answers& out) {
  newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 3);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST_MIPMAP_NEAREST);
  pushError(gl, out);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, -1);
  pushError(gl, out);
  const GLint minusOne = -1;
  function(gl, &zglTexParameteriv, "glTexParameteriv")(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &minusOne);
  pushError(gl, out);
  function(gl, &zglMultiTexParameteriEXT, "glMultiTexParameteriEXT")(GL_TEXTURE0, GL_TEXTURE_2D,
                                                                     GL_TEXTURE_MAX_LEVEL, -1);
  pushError(gl, out);
  out.push_back(texParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL));
  drawTexture(gl);
  // A driver without the parameter (Mesa's as an ES 2.0 context proper has
  // no GL_TEXTURE_BASE_LEVEL) is handed the refused call as it came and
  // leaves its own GL_INVALID_ENUM: only the error is compared.
  function(gl, &zglTexParameterf, "glTexParameterf")(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, -2.0f);
  out.push_back(gl.GetError() != GL_NO_ERROR);
  drawTexture(gl, 8);
}

void refusedFilters(const SceneGL& gl, Answers& out) {
  const GLuint texture = newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 1);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST);
  pushError(gl, out);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(kBad));
  pushError(gl, out);
  function(gl, &zglTexParameterf, "glTexParameterf")(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLfloat(kBad));
  pushError(gl, out);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(kBad));
  pushError(gl, out);
  function(gl, &zglTextureParameteriEXT, "glTextureParameteriEXT")(texture, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                                                                   GLint(kBad));
  pushError(gl, out);
  out.push_back(texParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER));
  out.push_back(texParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER));
  drawTexture(gl);
}

// A parameter set by name with a target GL binds no texture to: refused,
// once, and nothing after it leaves an error.
void namedParameterOfAnUnknownTarget(const SceneGL& gl, Answers& out) {
  const GLuint texture = newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 1);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST);
  pushError(gl, out);
  function(gl, &zglTextureParameteriEXT, "glTextureParameteriEXT")(texture, kBad, GL_TEXTURE_WRAP_S,
                                                                   GL_CLAMP_TO_EDGE);
  pushError(gl, out);
  drawTexture(gl);
  pushError(gl, out);
}

// Parameters set by name with a target GL has not: refused. On a name never
// bound the texture is then of the target it is first bound to, so that a
// sampler bound with it decides how it is magnified (nearest), and without
// one its own filter does (linear); a texture that has its target keeps its
// parameter.
void namedParametersOfAnUnknownTarget(const SceneGL& gl, Answers& out) {
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  function(gl, &zglTextureParameteriEXT, "glTextureParameteriEXT")(texture, kBad, GL_TEXTURE_MAG_FILTER,
                                                                   GL_NEAREST);
  pushError(gl, out);
  const GLint nearest = GL_NEAREST;
  function(gl, &zglTextureParameterivEXT, "glTextureParameterivEXT")(texture, kBad, GL_TEXTURE_MIN_FILTER,
                                                                     &nearest);
  pushError(gl, out);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  Bytes checker = texels(1, kColours[0]);
  for (int i = 1; i < 4; ++i) checker.insert(checker.end(), kColours[i % 3], kColours[i % 3] + 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker.data());
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLuint sampler = 0;
  function(gl, &zglGenSamplers, "glGenSamplers")(1, &sampler);
  function(gl, &zglSamplerParameteri, "glSamplerParameteri")(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  function(gl, &zglSamplerParameteri, "glSamplerParameteri")(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  function(gl, &zglBindSampler, "glBindSampler")(0, sampler);
  pushError(gl, out);
  drawTexture(gl);
  function(gl, &zglBindSampler, "glBindSampler")(0, 0);
  function(gl, &zglDeleteSamplers, "glDeleteSamplers")(1, &sampler);
  drawTexture(gl, 8);
  function(gl, &zglTextureParameteriEXT, "glTextureParameteriEXT")(texture, kBad, GL_TEXTURE_MAG_FILTER,
                                                                   GL_NEAREST);
  pushError(gl, out);
  out.push_back(texParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER));
}

void refusedRedefinitions(const SceneGL& gl, Answers& out) {
  newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 3);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST_MIPMAP_NEAREST);
  pushError(gl, out);
  const Bytes green = texels(64, kColours[1]);
  gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 1, 1, 0, GL_RGBA, kBad, green.data());
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_BGRA, kBad, green.data());
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, 2, GL_RGBA, -1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_2D, -1, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  pushError(gl, out);
  function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 1, GL_RGBA, 0, 0, -1, 1, 0);
  pushError(gl, out);
  function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT,
                                                                   8, 8, 0, -1, kBlock);
  pushError(gl, out);
  // Level 0 is still 4 x 4 texels, level 1 2 x 2.
  bgrPastTheEdge(gl, 0, 4, out);
  bgrPastTheEdge(gl, 1, 2, out);
  drawTexture(gl);
}

void refusedCubeMapFaces(const SceneGL& gl, Answers& out) {
  newTexture(gl, GL_TEXTURE_CUBE_MAP);
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    defineLevels(gl, face, 1);
  filters(gl, GL_TEXTURE_CUBE_MAP, GL_LINEAR);
  pushError(gl, out);
  gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                texels(8, kColours[1]).data());
  pushError(gl, out);
  function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 0, GL_RGBA, 0, 0, 2, 4, 0);
  pushError(gl, out);
  drawCubeMap(gl);
}

// ---- named calls of a target the texture does not have ----

// A cube map with storage named as a 2D texture, and a 2D texture as a cube
// map: each named parameter and query leaves GL_INVALID_OPERATION, writes
// nothing and changes no texture (the bound 2D texture, which the refused
// call would reach, keeps its filter), whichever emulator would answer it;
// named by its own target (a cube map by a face too), each answers. A name
// first named by a query takes that query's target.
void namedCallsOfAnotherTarget(const SceneGL& gl, Answers& out) {
  const GLuint cube = newTexture(gl, GL_TEXTURE_CUBE_MAP);
  storage(gl, GL_TEXTURE_CUBE_MAP, 1);
  filters(gl, GL_TEXTURE_CUBE_MAP, GL_LINEAR);
  const GLuint flat = newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 1);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST);
  pushError(gl, out);
  auto get = function(gl, &zglGetTextureParameterivEXT, "glGetTextureParameterivEXT");
  auto answer = [&](GLuint texture, GLenum target, GLenum pname) {
    GLint value = -7;
    get(texture, target, pname, &value);
    out.push_back(value);
    pushError(gl, out);
  };
  for (GLenum pname : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_IMMUTABLE_FORMAT, GL_GENERATE_MIPMAP, GL_TEXTURE_SWIZZLE_R})
    answer(cube, GL_TEXTURE_2D, pname);
  GLfloat magnification = -7;
  function(gl, &zglGetTextureParameterfvEXT, "glGetTextureParameterfvEXT")(flat, GL_TEXTURE_CUBE_MAP,
                                                                           GL_TEXTURE_MAG_FILTER, &magnification);
  out.push_back(GLint(magnification));
  pushError(gl, out);
  function(gl, &zglTextureParameteriEXT, "glTextureParameteriEXT")(cube, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                                                                   GL_LINEAR);
  pushError(gl, out);
  const GLint linear[1] = {GL_LINEAR};
  function(gl, &zglTextureParameterivEXT, "glTextureParameterivEXT")(flat, GL_TEXTURE_CUBE_MAP,
                                                                     GL_TEXTURE_MIN_FILTER, linear);
  pushError(gl, out);
  answer(cube, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER);
  answer(cube, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_MAG_FILTER);
  answer(cube, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_IMMUTABLE_FORMAT);
  answer(flat, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER);
  GLuint fresh = 0;
  gl.GenTextures(1, &fresh);
  answer(fresh, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER);
  answer(fresh, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER);
  out.push_back(texParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER));
  drawTexture(gl);
}

// A cube map named by its faces: a face names the cube map's parameters, set
// and asked by any face, which the draw samples (the positive x face a
// checker, magnified nearest).
void namedParametersByAFace(const SceneGL& gl, Answers& out) {
  const GLuint cube = newTexture(gl, GL_TEXTURE_CUBE_MAP);
  Bytes checker;
  for (int i = 0; i < 16; ++i) checker.insert(checker.end(), kColours[(i + i / 4) % 2], kColours[(i + i / 4) % 2] + 4);
  gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker.data());
  for (GLenum face = GL_TEXTURE_CUBE_MAP_NEGATIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    defineLevels(gl, face, 1);
  gl.BindTexture(GL_TEXTURE_CUBE_MAP, 0);
  pushError(gl, out);
  function(gl, &zglTextureParameteriEXT, "glTextureParameteriEXT")(cube, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                                                                   GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  pushError(gl, out);
  function(gl, &zglTextureParameterfEXT, "glTextureParameterfEXT")(cube, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                                                                   GL_TEXTURE_MIN_FILTER, GLfloat(GL_LINEAR));
  pushError(gl, out);
  const GLint clamp[1] = {GL_CLAMP_TO_EDGE};
  function(gl, &zglTextureParameterivEXT, "glTextureParameterivEXT")(cube, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
                                                                     GL_TEXTURE_WRAP_S, clamp);
  pushError(gl, out);
  for (GLenum target : {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP}) {
    GLint value = -7;
    function(gl, &zglGetTextureParameterivEXT, "glGetTextureParameterivEXT")(cube, target, GL_TEXTURE_MAG_FILTER,
                                                                             &value);
    out.push_back(value);
    pushError(gl, out);
  }
  for (GLenum target : {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP}) {
    GLfloat wrap = -7;
    function(gl, &zglGetTextureParameterfvEXT, "glGetTextureParameterfvEXT")(cube, target, GL_TEXTURE_WRAP_S, &wrap);
    out.push_back(GLint(wrap));
    pushError(gl, out);
  }
  gl.BindTexture(GL_TEXTURE_CUBE_MAP, cube);
  out.push_back(texParameter(gl, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER));
  drawCubeMap(gl);
}

// A named image call, storage or image query of a texture by a target: the
// pixels it would read, and the answer it would write, lie at an unreadable
// page, since a call of a target the texture does not have touches neither.
struct NamedImageCall {
  const char* name;
  void (*call)(const SceneGL& gl, GLuint texture, GLenum target);
  // The targets a cube map and a 2D texture are named by, neither theirs.
  GLenum ofCube;
  GLenum ofFlat;
};

unsigned char* unreadablePixels() { return guardedPages.unreadable<unsigned char>(); }

const NamedImageCall kNamedImageCalls[] = {
    {"glTextureImage2DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, target, 0, GL_RGBA, 4, 4, 0, GL_RGBA,
                                                                  GL_UNSIGNED_BYTE, unreadablePixels());
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_POSITIVE_X},
    {"glTextureImage2DEXT of a proxy",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, target, 0, GL_RGBA, 4, 4, 0, GL_RGBA,
                                                                  GL_UNSIGNED_BYTE, unreadablePixels());
     },
     GL_PROXY_TEXTURE_CUBE_MAP, GL_PROXY_TEXTURE_2D},
    {"glTextureSubImage2DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureSubImage2DEXT, "glTextureSubImage2DEXT")(texture, target, 0, 0, 0, 2, 2, GL_RGBA,
                                                                        GL_UNSIGNED_BYTE, unreadablePixels());
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y},
    {"glCopyTextureImage2DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCopyTextureImage2DEXT, "glCopyTextureImage2DEXT")(texture, target, 0, GL_RGBA, 0, 0, 4, 4, 0);
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_POSITIVE_X},
    {"glCopyTextureSubImage2DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCopyTextureSubImage2DEXT, "glCopyTextureSubImage2DEXT")(texture, target, 0, 0, 0, 0, 0, 2, 2);
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_POSITIVE_X},
    {"glCompressedTextureImage2DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCompressedTextureImage2DEXT, "glCompressedTextureImage2DEXT")(
           texture, target, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, unreadablePixels());
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_POSITIVE_X},
    {"glCompressedTextureSubImage2DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCompressedTextureSubImage2DEXT, "glCompressedTextureSubImage2DEXT")(
           texture, target, 0, 0, 0, 4, 4, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, unreadablePixels());
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_POSITIVE_X},
    {"glGetTextureImageEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglGetTextureImageEXT, "glGetTextureImageEXT")(texture, target, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                                                    unreadablePixels());
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_POSITIVE_X},
    {"glGetTextureLevelParameterivEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglGetTextureLevelParameterivEXT, "glGetTextureLevelParameterivEXT")(
           texture, target, 0, GL_TEXTURE_WIDTH, guardedPages.unreadable<GLint>());
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP_POSITIVE_Z},
    {"glGetTextureLevelParameterfvEXT of a proxy",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglGetTextureLevelParameterfvEXT, "glGetTextureLevelParameterfvEXT")(
           texture, target, 0, GL_TEXTURE_WIDTH, guardedPages.unreadable<GLfloat>());
     },
     GL_PROXY_TEXTURE_CUBE_MAP, GL_PROXY_TEXTURE_2D},
    {"glGenerateTextureMipmapEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglGenerateTextureMipmapEXT, "glGenerateTextureMipmapEXT")(texture, target);
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP},
    {"glTextureStorage2DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureStorage2DEXT, "glTextureStorage2DEXT")(texture, target, 1, GL_RGBA8, 4, 4);
     },
     GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP},
    {"glTextureImage1DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureImage1DEXT, "glTextureImage1DEXT")(texture, target, 0, GL_RGBA, 4, 0, GL_RGBA,
                                                                  GL_UNSIGNED_BYTE, unreadablePixels());
     },
     GL_TEXTURE_1D, GL_TEXTURE_1D},
    {"glTextureImage3DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureImage3DEXT, "glTextureImage3DEXT")(texture, target, 0, GL_RGBA, 4, 4, 1, 0, GL_RGBA,
                                                                  GL_UNSIGNED_BYTE, unreadablePixels());
     },
     GL_TEXTURE_3D, GL_TEXTURE_3D},
    {"glTextureSubImage1DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureSubImage1DEXT, "glTextureSubImage1DEXT")(texture, target, 0, 0, 2, GL_RGBA,
                                                                        GL_UNSIGNED_BYTE, unreadablePixels());
     },
     GL_TEXTURE_1D, GL_TEXTURE_1D},
    {"glTextureSubImage3DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureSubImage3DEXT, "glTextureSubImage3DEXT")(texture, target, 0, 0, 0, 0, 2, 2, 1, GL_RGBA,
                                                                        GL_UNSIGNED_BYTE, unreadablePixels());
     },
     GL_TEXTURE_3D, GL_TEXTURE_3D},
    {"glCopyTextureImage1DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCopyTextureImage1DEXT, "glCopyTextureImage1DEXT")(texture, target, 0, GL_RGBA, 0, 0, 4, 0);
     },
     GL_TEXTURE_1D, GL_TEXTURE_1D},
    {"glCopyTextureSubImage1DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCopyTextureSubImage1DEXT, "glCopyTextureSubImage1DEXT")(texture, target, 0, 0, 0, 0, 2);
     },
     GL_TEXTURE_1D, GL_TEXTURE_1D},
    {"glCopyTextureSubImage3DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCopyTextureSubImage3DEXT, "glCopyTextureSubImage3DEXT")(texture, target, 0, 0, 0, 0, 0, 0, 2,
                                                                                2);
     },
     GL_TEXTURE_3D, GL_TEXTURE_3D},
    {"glCompressedTextureImage1DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCompressedTextureImage1DEXT, "glCompressedTextureImage1DEXT")(
           texture, target, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 0, 8, unreadablePixels());
     },
     GL_TEXTURE_1D, GL_TEXTURE_1D},
    {"glCompressedTextureImage3DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCompressedTextureImage3DEXT, "glCompressedTextureImage3DEXT")(
           texture, target, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 1, 0, 8, unreadablePixels());
     },
     GL_TEXTURE_3D, GL_TEXTURE_3D},
    {"glCompressedTextureSubImage1DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCompressedTextureSubImage1DEXT, "glCompressedTextureSubImage1DEXT")(
           texture, target, 0, 0, 4, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, unreadablePixels());
     },
     GL_TEXTURE_1D, GL_TEXTURE_1D},
    {"glCompressedTextureSubImage3DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglCompressedTextureSubImage3DEXT, "glCompressedTextureSubImage3DEXT")(
           texture, target, 0, 0, 0, 0, 4, 4, 1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, unreadablePixels());
     },
     GL_TEXTURE_3D, GL_TEXTURE_3D},
    {"glTextureStorage1DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureStorage1DEXT, "glTextureStorage1DEXT")(texture, target, 1, GL_RGBA8, 4);
     },
     GL_TEXTURE_1D, GL_TEXTURE_1D},
    {"glTextureStorage3DEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureStorage3DEXT, "glTextureStorage3DEXT")(texture, target, 1, GL_RGBA8, 4, 4, 1);
     },
     GL_TEXTURE_3D, GL_TEXTURE_3D},
    {"glTextureBufferEXT",
     [](const SceneGL& gl, GLuint texture, GLenum target) {
       function(gl, &zglTextureBufferEXT, "glTextureBufferEXT")(texture, target, GL_RGBA8, 0);
     },
     GL_TEXTURE_BUFFER, GL_TEXTURE_BUFFER},
};

// A cube map and a 2D texture of three levels, the 2D one bound on the
// active unit, where a named call goes as a bound one: every named image
// call, storage and image query of each by another target (a proxy's too)
// leaves GL_INVALID_OPERATION and changes, reads and writes nothing, so both
// draw as defined (no level generated or redefined, the 2D texture not
// copied into). By their own targets (a cube map's face), and on texture 0
// by any, the calls are taken; a name first named by a face is a cube map
// until it is deleted.
void namedImageCallsOfAnotherTarget(const SceneGL& gl, Answers& out) {
  const GLuint cube = newTexture(gl, GL_TEXTURE_CUBE_MAP);
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    defineLevels(gl, face, 1);
  filters(gl, GL_TEXTURE_CUBE_MAP, GL_LINEAR);
  const GLuint flat = newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 3);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST_MIPMAP_NEAREST);
  pushError(gl, out);
  for (const NamedImageCall& c : kNamedImageCalls) {
    c.call(gl, cube, c.ofCube);
    pushError(gl, out);
    c.call(gl, flat, c.ofFlat);
    pushError(gl, out);
  }
  auto image = function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT");
  image(cube, GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE,
        texels(16, kColours[2]).data());
  pushError(gl, out);
  function(gl, &zglTextureSubImage2DEXT, "glTextureSubImage2DEXT")(flat, GL_TEXTURE_2D, 0, 2, 2, 2, 2, GL_RGBA,
                                                                   GL_UNSIGNED_BYTE, texels(4, kColours[1]).data());
  pushError(gl, out);
  image(0, GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kColours[1]);
  pushError(gl, out);
  image(0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kColours[2]);
  pushError(gl, out);
  GLuint fresh = 0;
  gl.GenTextures(1, &fresh);
  image(fresh, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE,
        texels(16, kColours[0]).data());
  pushError(gl, out);
  image(fresh, GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, unreadablePixels());
  pushError(gl, out);
  // Deleted, the name is free, and a named call makes a texture of its target.
  gl.DeleteTextures(1, &fresh);
  image(fresh, GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kColours[0]);
  pushError(gl, out);
  drawTexture(gl);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  drawTexture(gl, 8);
  // The cube map over the right of the upper half.
  gl.BindTexture(GL_TEXTURE_CUBE_MAP, cube);
  gl.PushMatrix();
  gl.Translatef(8, 8, 0);
  gl.Scalef(0.5f, 0.5f, 1);
  drawCubeMap(gl);
  gl.PopMatrix();
  pushError(gl, out);
}

// ---- storage without the pixel-transfer emulator ----

// Where no pixel-transfer emulator stands above (ZORVEL_EMU_XFER=0, as on a
// desktop driver without storage), the texture-storage emulator refuses the
// definitions of a texture with storage itself, the 2D texture bound on the
// active unit and a cube map named or on another unit: each leaves
// GL_INVALID_OPERATION, and the textures keep what storage and their
// sub-images made; a texture without storage is defined.
void definitionsOfStorageRefusedByTheStorageEmulator(const SceneGL& gl, Answers& out) {
  const GLuint cube = newTexture(gl, GL_TEXTURE_CUBE_MAP);
  storage(gl, GL_TEXTURE_CUBE_MAP, 1);
  gl.ActiveTexture(GL_TEXTURE2);
  immutable2D(gl, 1, GL_NEAREST, out);
  const Bytes green = texels(16, kColours[1]);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  pushError(gl, out);
  function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 0);
  pushError(gl, out);
  function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(cube, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 0, GL_RGBA, 4, 4,
                                                             0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  pushError(gl, out);
  function(gl, &zglCopyTextureImage2DEXT, "glCopyTextureImage2DEXT")(cube, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_RGBA,
                                                                     0, 0, 4, 4, 0);
  pushError(gl, out);
  out.push_back(texParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT));
  drawTexture(gl);
  gl.ActiveTexture(GL_TEXTURE0);
  newTexture(gl, GL_TEXTURE_2D);
  defineLevels(gl, GL_TEXTURE_2D, 1);
  filters(gl, GL_TEXTURE_2D, GL_NEAREST);
  pushError(gl, out);
  out.push_back(texParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT));
  drawTexture(gl, 8);
}

struct RefusedCase {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const RefusedCase kCases[] = {
    {"plain definitions of an immutable texture", plainDefinitionsOfAnImmutableTexture},
    {"named definitions of an immutable texture", namedDefinitionsOfAnImmutableTexture},
    {"a face of an immutable cube map", faceOfAnImmutableCubeMap},
    {"depth and colour mixed", depthAndColourMixed},
    {"integer and normalized channels mixed", integerAndNormalizedMixed},
    {"a refused level range", refusedLevelRange},
    {"refused filters", refusedFilters},
    {"a named parameter of an unknown target", namedParameterOfAnUnknownTarget},
    {"named parameters of an unknown target, then a sampler", namedParametersOfAnUnknownTarget},
    {"refused redefinitions of levels", refusedRedefinitions},
    {"refused cube-map faces", refusedCubeMapFaces},
    {"named calls of a target the texture does not have", namedCallsOfAnotherTarget},
    {"named parameters of a cube map by its faces", namedParametersByAFace},
    {"named image calls of a target the texture does not have", namedImageCallsOfAnotherTarget},
};

TEST(RefusedTextureCallsOnMesa, LeaveTheirErrorAndTheTextureAsDesktopGL) {
  for (const RefusedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
  }
}

// Where no sampler-object emulator runs (ZORVEL_EMU_SO=0, as on a driver
// with samplers but without direct state access), the named calls of a
// target the texture does not have are refused all the same, and the
// parameters of a named cube map go to the driver by the cube map's
// target, whichever face names it.
TEST(RefusedTextureCallsOnMesa, NamedCallsWithoutTheSamplerObjectEmulator) {
  const bool samplerObjects = Config::enableEmuSo;
  Config::enableEmuSo = false;
  for (const RefusedCase& c : kCases) {
    if (c.scene != namedCallsOfAnotherTarget && c.scene != namedParametersByAFace &&
        c.scene != namedImageCallsOfAnotherTarget)
      continue;
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
  }
  Config::enableEmuSo = samplerObjects;
}

TEST(RefusedTextureCallsOnMesa, DefinitionsOfStorageWithoutThePixelTransferEmulator) {
  const bool pixelTransfer = Config::enableEmuXfer;
  Config::enableEmuXfer = false;
  expectDesktopAnswers("definitions of storage refused by the storage emulator", kSize, GL_NO_ERROR,
                       definitionsOfStorageRefusedByTheStorageEmulator);
  Config::enableEmuXfer = pixelTransfer;
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
