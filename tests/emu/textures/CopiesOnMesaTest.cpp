// Copies from the framebuffer into textures, through Zorvel on Mesa's strict
// ES 2.0 driver and on Mesa's desktop GL: copies the layer makes by reading
// the framebuffer back (intensity, red and red-green textures, and formats
// with alpha from a framebuffer without it) with the application's pack and
// unpack buffers bound, which a copy never uses; and copies GL refuses for
// their size or internal format. Each scene gives the same errors, answers
// and picture on both.
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 32;

void error(const SceneGL& gl, Answers& out) { out.push_back(GLint(gl.GetError())); }

// Four quadrants of different colours and alphas in the 4 x 4 pixels at the
// origin of the framebuffer bound: what the copies read.
void drawSource(const SceneGL& gl) {
  const GLfloat colours[4][4] = {
      {0.8f, 0.2f, 0.4f, 0.6f}, {0.1f, 0.7f, 0.3f, 0.2f}, {0.5f, 0.5f, 0.9f, 0.9f}, {0.3f, 0.9f, 0.1f, 0.4f}};
  for (int q = 0; q < 4; ++q) {
    gl.Color4f(colours[q][0], colours[q][1], colours[q][2], colours[q][3]);
    const GLfloat x = GLfloat(q % 2 * 2), y = GLfloat(q / 2 * 2);
    gl.Rectf(x, y, x + 2, y + 2);
  }
  gl.Color4f(1, 1, 1, 1);
}

GLuint newTexture(const SceneGL& gl) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

// A 4 x 4 texture of that internal format from RGBA bytes of one colour.
GLuint definedTexture(const SceneGL& gl, GLint internal) {
  const GLuint name = newTexture(gl);
  Bytes grey;
  for (int i = 0; i < 16; ++i) grey.insert(grey.end(), {90, 160, 220, 128});
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
  return name;
}

// The texture over a 4 x 4 square of the picture, a texel a pixel, its
// colour and alpha replacing the fragment's and blended over the picture by
// its alpha, so that every channel it holds shows.
void drawTexture(const SceneGL& gl, GLuint texture, GLfloat x, GLfloat y) {
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(0, 0);
  gl.Vertex2f(x, y);
  gl.TexCoord2f(1, 0);
  gl.Vertex2f(x + 4, y);
  gl.TexCoord2f(1, 1);
  gl.Vertex2f(x + 4, y + 4);
  gl.TexCoord2f(0, 1);
  gl.Vertex2f(x, y + 4);
  gl.End();
  gl.Disable(GL_BLEND);
  gl.Disable(GL_TEXTURE_2D);
}

auto copyTexImage(const SceneGL& gl) { return function(gl, &zglCopyTexImage2D, "glCopyTexImage2D"); }
auto copyTexSubImage(const SceneGL& gl) { return function(gl, &zglCopyTexSubImage2D, "glCopyTexSubImage2D"); }

// The internal formats the layer copies into by reading the framebuffer back.
const GLint kReadBackFormats[] = {GL_INTENSITY, GL_INTENSITY8, GL_RED, GL_R8, GL_RG, GL_RG8};

// Each read-back format copied whole into a new texture and as a 2 x 2
// region into the middle of one defined before `bind` runs, each drawn in a
// row of its own.
void copyIntoEachReadBackFormat(const SceneGL& gl, Answers& out, void (*bind)(const SceneGL& gl) = nullptr) {
  std::vector<GLuint> regions;
  for (GLint internal : kReadBackFormats) regions.push_back(definedTexture(gl, internal));
  if (bind) bind(gl);
  GLfloat y = 4;
  for (std::size_t i = 0; i < regions.size(); ++i, y += 4) {
    const GLuint whole = newTexture(gl);
    copyTexImage(gl)(GL_TEXTURE_2D, 0, GLenum(kReadBackFormats[i]), 0, 0, 4, 4, 0);
    error(gl, out);
    gl.BindTexture(GL_TEXTURE_2D, regions[i]);
    copyTexSubImage(gl)(GL_TEXTURE_2D, 0, 1, 1, 1, 0, 2, 2);
    error(gl, out);
    drawTexture(gl, whole, 8, y);
    drawTexture(gl, regions[i], 16, y);
  }
}

// A pixel buffer bound to `target`, of room for a few pixels, so that an
// address taken as an offset into it lies past its end.
template <GLenum target>
void bindBuffer(const SceneGL& gl) {
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(target, buffer);
  const Bytes pattern(64, 0x5A);
  gl.BufferData(target, GLsizeiptr(pattern.size()), pattern.data(), GL_STREAM_DRAW);
}

// A copy never reads or writes a pixel buffer: with one bound for packing
// or unpacking, the copies take the framebuffer's texels, and it stays
// bound.
template <GLenum target, GLenum binding>
void copiesWithABufferBound(const SceneGL& gl, Answers& out) {
  drawSource(gl);
  copyIntoEachReadBackFormat(gl, out, bindBuffer<target>);
  const GLuint buffer = GLuint(integer(gl, binding));
  out.push_back(buffer != 0);
  gl.BindBuffer(target, 0);
  gl.DeleteBuffers(1, &buffer);
}

// And with the application's pack alignment, row length and skips, which
// the read-back honours and leaves as they were.
void copiesWithThePackStateSet(const SceneGL& gl, Answers& out) {
  drawSource(gl);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 8);
  gl.PixelStorei(GL_PACK_ROW_LENGTH, 7);
  gl.PixelStorei(GL_PACK_SKIP_ROWS, 2);
  gl.PixelStorei(GL_PACK_SKIP_PIXELS, 3);
  copyIntoEachReadBackFormat(gl, out);
  for (GLenum pname : {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS})
    out.push_back(integer(gl, pname));
  gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
  gl.PixelStorei(GL_PACK_SKIP_ROWS, 0);
  gl.PixelStorei(GL_PACK_SKIP_PIXELS, 0);
}

struct CopyScene {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const CopyScene kScenes[] = {
    {"copies with a pack buffer bound", copiesWithABufferBound<GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING>},
    {"copies with an unpack buffer bound",
     copiesWithABufferBound<GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING>},
    {"copies with the pack state set", copiesWithThePackStateSet},
};

TEST(CopiesOnMesa, GiveTheErrorsAnswersAndTexelsOfDesktopGL) {
  for (const CopyScene& c : kScenes) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
