// Two contexts of one share group, through Zorvel on Mesa's strict ES 2.0
// driver and, for the reference, of Mesa's desktop GL: the first defines
// textures, the second draws with them and changes them. GL shares textures,
// so what the emulators keep of a texture is the group's: its format and
// GL_GENERATE_MIPMAP (sub-images in other formats, levels generated again),
// its own sampling parameters (sent again once a sampler is unbound), and
// its storage (answered, and refused a second time). A texture one context
// deletes while the other has it bound lives on there, as GL keeps it, with
// what the emulators know of it, and what they keep of it goes with the last
// binding, leaving no memory held.
// Two threads uploading through two contexts of the group at once:
// scripts/sanitize.sh runs ThreadRaceOnMesa.* of this binary under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <zorvel/zorvel.h>

#include "DriverLineCapture.h"
#include "EglFixture.h"
#include "GuardedPages.h"
#include "HeapCount.h"
#include "ScenePictures.h"
#include "ZorvelEGL.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 32;

// Two contexts of one EGL share group, each with its own pbuffer: Mesa's
// desktop GL, or ES 2.0 contexts joined in one Zorvel share group and made
// once each, so that both exist before either is used.
class ContextPair {
 public:
  explicit ContextPair(bool zorvel) : zorvel_(zorvel) {
    const Platform::Api api = zorvel ? Platform::Api::ES2 : Platform::Api::DesktopGL;
    const Platform::ES2Interface* es2 = zorvel ? realES2() : nullptr;
    if ((zorvel && !es2) || !Platform::createHeadless(first_, kSize, kSize, api)) return;
    if (!Platform::createHeadless(second_, kSize, kSize, api, first_.context)) {
      Platform::destroy(first_);
      return;
    }
    if (zorvel) {
      Platform::publishES2(es2);
      ZorvelShareContext(first_.context, second_.context);
      use(0);
      use(1);
    }
    made_ = true;
  }
  ~ContextPair() {
    if (!made_) return;
    if (zorvel_) {
      for (int which : {1, 0}) {
        use(which);
        ZorvelDestroyContext(target(which).context);
      }
      ZorvelMakeCurrent(nullptr);
    }
    eglMakeCurrent(first_.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (zorvel_) Platform::publishES2(nullptr);
    Platform::destroy(second_);
    Platform::destroy(first_);
  }
  ContextPair(const ContextPair&) = delete;
  ContextPair& operator=(const ContextPair&) = delete;

  bool made() const { return made_; }
  void use(int which) {
    const Platform::EGLTarget& t = target(which);
    eglMakeCurrent(t.display, t.surface, t.surface, t.context);
    if (zorvel_) ZorvelMakeCurrent(t.context);
  }
  // Neither context current on the calling thread.
  void release() {
    if (zorvel_) ZorvelMakeCurrent(nullptr);
    eglMakeCurrent(first_.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }

 private:
  const Platform::EGLTarget& target(int which) const { return which ? second_ : first_; }
  bool zorvel_;
  bool made_ = false;
  Platform::EGLTarget first_, second_;
};

// What the two parts of a scene share, and what they find.
struct Shared {
  GLuint textures[4] = {};
  std::vector<GLint> answers;
};

struct SharedScene {
  const char* name;
  void (*first)(const SceneGL& gl, Shared& s);
  void (*second)(const SceneGL& gl, Shared& s);  // draws the picture, unless there is a third part
  // Back in the first context, where it draws the picture (null: none).
  void (*third)(const SceneGL& gl, Shared& s);
};

std::ostream& operator<<(std::ostream& out, const SharedScene& c) { return out << c.name; }

// What a scene gives in one pair of contexts: the picture of its last part,
// glGetError after each part, and the answers it asked for.
struct Outcome {
  Bytes picture;
  GLenum errors[3] = {};
  std::vector<GLint> answers;
};

bool run(const SharedScene& scene, bool zorvel, Outcome& out) {
  ContextPair pair(zorvel);
  if (!pair.made()) return false;
  SceneGL gl;
  if (zorvel)
    gl = zorvelSceneGL();
  else if (!desktopSceneGL(gl))
    return false;
  Shared shared;
  pair.use(0);
  scene.first(gl, shared);
  gl.Finish();
  out.errors[0] = gl.GetError();
  pair.use(1);
  scene.second(gl, shared);
  if (scene.third) {
    gl.Finish();
    out.errors[1] = gl.GetError();
    pair.use(0);
    scene.third(gl, shared);
  }
  out.picture = readPixels(gl, kSize, kSize);
  out.errors[scene.third ? 2 : 1] = gl.GetError();
  gl.DeleteTextures(GLsizei(std::size(shared.textures)), shared.textures);
  out.answers = shared.answers;
  return true;
}

GLint texParameter(const SceneGL& gl, GLenum pname) {
  GLint value = -7;
  function(gl, &zglGetTexParameteriv, "glGetTexParameteriv")(GL_TEXTURE_2D, pname, &value);
  return value;
}

// A 4 x 4 image of RGBA or RGB bytes, one colour.
Bytes image(int channels, unsigned char r, unsigned char g, unsigned char b, int texels = 16) {
  Bytes bytes;
  for (int i = 0; i < texels; ++i) {
    const unsigned char c[4] = {r, g, b, 255};
    bytes.insert(bytes.end(), c, c + channels);
  }
  return bytes;
}

// The texture bound to GL_TEXTURE_2D over a square of the picture.
void drawTexture(const SceneGL& gl, GLfloat x, GLfloat y, GLfloat size) {
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(0, 0);
  gl.Vertex2f(x, y);
  gl.TexCoord2f(1, 0);
  gl.Vertex2f(x + size, y);
  gl.TexCoord2f(1, 1);
  gl.Vertex2f(x + size, y + size);
  gl.TexCoord2f(0, 1);
  gl.Vertex2f(x, y + size);
  gl.End();
  gl.Disable(GL_TEXTURE_2D);
}

void nearest(const SceneGL& gl, GLenum minFilter = GL_NEAREST) {
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// ---- the pixel-transfer emulator's records ----

// A red RGBA texture that generates its mipmaps, bound.
void defineRedGeneratingMipmaps(const SceneGL& gl, GLuint name) {
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.BindTexture(GL_TEXTURE_2D, name);
  nearest(gl, GL_NEAREST_MIPMAP_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  const Bytes red = image(4, 200, 40, 40);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
}

// A red RGBA texture that generates its mipmaps, and a green RGB one.
void defineWithGenerateMipmap(const SceneGL& gl, Shared& s) {
  gl.GenTextures(2, s.textures);
  defineRedGeneratingMipmaps(gl, s.textures[0]);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[1]);
  nearest(gl);
  const Bytes green = image(3, 40, 200, 40);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, green.data());
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

// The lower half of the red texture's level 0 white in its own format, the
// upper half blue in BGR: its levels are generated again, and drawn at
// three sizes.
void subImagesIntoTheRedTexture(const SceneGL& gl, Shared& s, GLuint name) {
  pixelSpace(gl, kSize);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.BindTexture(GL_TEXTURE_2D, name);
  s.answers.push_back(texParameter(gl, GL_GENERATE_MIPMAP));
  const Bytes white = image(4, 255, 255, 255, 8);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 2, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  const Bytes blueBGR = image(3, 230, 40, 40, 8);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 2, 4, 2, GL_BGR, GL_UNSIGNED_BYTE, blueBGR.data());
  drawTexture(gl, 0, 0, 4);
  drawTexture(gl, 8, 0, 2);
  drawTexture(gl, 12, 0, 1);
}

// The same, and luminance into the lower half of the green RGB texture.
void subImagesInOtherFormats(const SceneGL& gl, Shared& s) {
  subImagesIntoTheRedTexture(gl, s, s.textures[0]);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[1]);
  const Bytes grey(8, 90);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 2, GL_LUMINANCE, GL_UNSIGNED_BYTE, grey.data());
  drawTexture(gl, 16, 16, 16);
}

// ---- the sampler-object emulator's records ----

// A 4 x 4 checker with nearest filters, bound.
void defineChecks(const SceneGL& gl, GLuint name) {
  gl.BindTexture(GL_TEXTURE_2D, name);
  Bytes checks;
  for (int i = 0; i < 16; ++i) {
    const unsigned char v = ((i + i / 4) % 2) ? 230 : 30;
    const unsigned char texel[4] = {v, 100, static_cast<unsigned char>(255 - v), 255};
    checks.insert(checks.end(), texel, texel + 4);
  }
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, checks.data());
  nearest(gl);
}

void defineWithNearestFilters(const SceneGL& gl, Shared& s) {
  gl.GenTextures(1, s.textures);
  defineChecks(gl, s.textures[0]);
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

// Drawn with a linear sampler on the left, then with the texture's own
// nearest filters once the sampler is unbound.
void drawWithAndWithoutASampler(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  GLuint sampler = 0;
  function(gl, &zglGenSamplers, "glGenSamplers")(1, &sampler);
  auto samplerParameter = function(gl, &zglSamplerParameteri, "glSamplerParameteri");
  samplerParameter(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  samplerParameter(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  auto bindSampler = function(gl, &zglBindSampler, "glBindSampler");
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  bindSampler(0, sampler);
  drawTexture(gl, 0, 0, 16);
  bindSampler(0, 0);
  drawTexture(gl, 16, 0, 16);
  s.answers.push_back(texParameter(gl, GL_TEXTURE_MIN_FILTER));
  s.answers.push_back(texParameter(gl, GL_TEXTURE_MAG_FILTER));
  function(gl, &zglDeleteSamplers, "glDeleteSamplers")(1, &sampler);
}

// ---- texture 0, which Mesa's driver keeps once for the share group ----

void textureZeroGeneratingMipmaps(const SceneGL& gl, Shared&) { defineRedGeneratingMipmaps(gl, 0); }

// Its sub-images, and texture 0 drawn large as well.
void subImagesIntoTextureZero(const SceneGL& gl, Shared& s) {
  subImagesIntoTheRedTexture(gl, s, 0);
  drawTexture(gl, 16, 16, 16);
}

// The checker in texture 0, which the scenes' shared names (all 0) name.
void defineTextureZeroWithNearestFilters(const SceneGL& gl, Shared&) { defineChecks(gl, 0); }

// The other context gives texture 0 a mipmapping filter, which its one
// level leaves incomplete.
void mipmapFilterOnTextureZero(const SceneGL& gl, Shared& s) {
  s.answers.push_back(texParameter(gl, GL_TEXTURE_MIN_FILTER));
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
}

// Back in the first context: texture 0 answers that filter and draws
// untextured, then its other levels, given here, complete it.
void textureZeroCompletedHere(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  s.answers.push_back(texParameter(gl, GL_TEXTURE_MIN_FILTER));
  drawTexture(gl, 0, 0, 16);
  const Bytes green = image(4, 40, 200, 40, 4), blue = image(4, 40, 40, 200, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  gl.TexImage2D(GL_TEXTURE_2D, 2, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue.data());
  drawTexture(gl, 16, 16, 16);
  drawTexture(gl, 20, 4, 2);
  drawTexture(gl, 24, 4, 1);
}

// ---- the fixed-function emulator's records ----

// A 4 x 4 DXT1 block of four colours, and a DXT5 one of eight alphas over it.
const unsigned char kDXT1Block[8] = {0x86, 0xD2, 0x18, 0x25, 0x1B, 0xE4, 0x4E, 0xB1};
const unsigned char kDXT5Block[16] = {0xF0, 0x10, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA,
                                      0x86, 0xD2, 0x18, 0x25, 0x1B, 0xE4, 0x4E, 0xB1};

// Textures defined from S3TC blocks by the plain and the named forms, by
// storage and a sub-image, and from luminance pixels: each has the base
// format of its definition for every context of the group.
void defineByBlocksAndStorage(const SceneGL& gl, Shared& s) {
  gl.GenTextures(4, s.textures);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  nearest(gl);
  function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(
      GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, GLsizei(sizeof kDXT1Block), kDXT1Block);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[1]);
  nearest(gl);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  function(gl, &zglCompressedTextureImage2DEXT, "glCompressedTextureImage2DEXT")(
      s.textures[1], GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4, 4, 0, GLsizei(sizeof kDXT5Block),
      kDXT5Block);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[2]);
  nearest(gl);
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GL_RGB8, 4, 4);
  const Bytes green = image(3, 40, 200, 90);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGB, GL_UNSIGNED_BYTE, green.data());
  gl.BindTexture(GL_TEXTURE_2D, s.textures[3]);
  nearest(gl);
  const Bytes grey(16, 170);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 4, 4, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, grey.data());
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

// Each texture modulated by a grey colour, then by its lighting, blended by
// its alpha.
void modulateGreyAndLit(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gl.Enable(GL_LIGHT0);
  gl.Normal3f(0.3f, 0.2f, 0.9f);
  for (int lit = 0; lit < 2; ++lit) {
    if (lit) gl.Enable(GL_LIGHTING);
    gl.Color3f(0.5f, 0.5f, 0.5f);
    for (int t = 0; t < 4; ++t) {
      gl.BindTexture(GL_TEXTURE_2D, s.textures[t]);
      texturedRectangle(gl, GLfloat(8 * t), GLfloat(16 * lit), GLfloat(8 * t + 8), GLfloat(16 * lit + 16));
    }
  }
  gl.Disable(GL_LIGHTING);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_TEXTURE_2D);
}

// ---- the texture-storage emulator's records ----

void defineWithStorage(const SceneGL& gl, Shared& s) {
  gl.GenTextures(1, s.textures);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 4);
  const Bytes red = image(4, 200, 40, 40);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
  nearest(gl);
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

// The storage is answered, and a second one refused with the texels kept.
void storageAgain(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  s.answers.push_back(texParameter(gl, GL_TEXTURE_IMMUTABLE_FORMAT));
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GL_RGBA8, 2, 2);
  s.answers.push_back(GLint(gl.GetError()));
  drawTexture(gl, 0, 0, 16);
}

// ---- sub-images in other formats into the levels storage defines ----

// One storage format and the format of the sub-image of each of its three
// levels (RGB or BGR bytes, luminance, RGBA or BGRA bytes, red).
struct StoredLevels {
  GLenum internal;
  GLenum formats[3];
};

const StoredLevels kStored[] = {
    {GL_RGBA8, {GL_RGBA, GL_BGR, GL_LUMINANCE}},
    {GL_LUMINANCE8, {GL_LUMINANCE, GL_RGB, GL_BGRA}},
    {GL_R8, {GL_RED, GL_RGB, GL_BGRA}},
    {GL_INTENSITY8, {GL_LUMINANCE, GL_RGBA, GL_BGR}},
};

int channelsOf(GLenum format) {
  switch (format) {
    case GL_RGBA:
    case GL_BGRA: return 4;
    case GL_RGB:
    case GL_BGR: return 3;
    default: return 1;
  }
}

// Storage of three levels of a 4 x 4 texture of each format, mipmapped
// nearest; the textures are s.textures[0] on (one name a format).
void storeLevels(const SceneGL& gl, Shared& s) {
  gl.GenTextures(GLsizei(std::size(kStored)), s.textures);
  for (std::size_t i = 0; i < std::size(kStored); ++i) {
    gl.BindTexture(GL_TEXTURE_2D, s.textures[i]);
    function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 3, kStored[i].internal, 4, 4);
    nearest(gl, GL_NEAREST_MIPMAP_NEAREST);
  }
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

// Each level of each texture given a colour of its own in the level's format.
void uploadStoredLevels(const SceneGL& gl, Shared& s) {
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t i = 0; i < std::size(kStored); ++i) {
    gl.BindTexture(GL_TEXTURE_2D, s.textures[i]);
    for (GLint level = 0; level < 3; ++level) {
      const GLenum format = kStored[i].formats[level];
      const unsigned char v = static_cast<unsigned char>(60 + 50 * level + 20 * i);
      const int side = 4 >> level;
      const Bytes texels = image(channelsOf(format), v, static_cast<unsigned char>(250 - v), 90, side * side);
      gl.TexSubImage2D(GL_TEXTURE_2D, level, 0, 0, side, side, format, GL_UNSIGNED_BYTE, texels.data());
      s.answers.push_back(GLint(gl.GetError()));
    }
  }
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

// Every texture at the three sizes that sample its three levels.
void drawStoredLevels(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  for (std::size_t i = 0; i < std::size(kStored); ++i) {
    gl.BindTexture(GL_TEXTURE_2D, s.textures[i]);
    const GLfloat y = GLfloat(8 * i);
    drawTexture(gl, 0, y, 4);
    drawTexture(gl, 8, y, 2);
    drawTexture(gl, 12, y, 1);
  }
}

void storeAndUploadLevels(const SceneGL& gl, Shared& s) {
  storeLevels(gl, s);
  uploadStoredLevels(gl, s);
}

void uploadAndDrawStoredLevels(const SceneGL& gl, Shared& s) {
  uploadStoredLevels(gl, s);
  drawStoredLevels(gl, s);
}

// The same after each name was given storage of another format, deleted,
// and bound again: the new texture of the name takes its own storage.
void storeDeleteAndStoreAgain(const SceneGL& gl, Shared& s) {
  storeLevels(gl, s);
  gl.DeleteTextures(GLsizei(std::size(kStored)), s.textures);
  for (std::size_t i = 0; i < std::size(kStored); ++i) {
    gl.BindTexture(GL_TEXTURE_2D, s.textures[i]);
    const GLenum other = kStored[(i + 1) % std::size(kStored)].internal;
    function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 3, other, 4, 4);
    gl.DeleteTextures(1, s.textures + i);
    gl.BindTexture(GL_TEXTURE_2D, s.textures[i]);
    function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 3, kStored[i].internal, 4, 4);
    nearest(gl, GL_NEAREST_MIPMAP_NEAREST);
  }
  uploadStoredLevels(gl, s);
}

// ---- a texture the other context deletes while this one has it bound ----

GLint isTexture(const SceneGL& gl, GLuint name) { return function(gl, &zglIsTexture, "glIsTexture")(name); }

// Whether the active unit has the texture bound to GL_TEXTURE_2D.
GLint bound(const SceneGL& gl, GLuint name) { return integer(gl, GL_TEXTURE_BINDING_2D) == GLint(name); }

// A red RGBA texture, kept bound on unit 1, which is left active.
void defineAndKeepBound(const SceneGL& gl, Shared& s) {
  gl.GenTextures(1, s.textures);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  nearest(gl);
  const Bytes red = image(4, 200, 40, 40);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
}

// The other context deletes it and makes a texture of its own.
void deleteAndMakeAnother(const SceneGL& gl, Shared& s) {
  s.answers.push_back(isTexture(gl, s.textures[0]));
  gl.DeleteTextures(1, s.textures);
  s.answers.push_back(isTexture(gl, s.textures[0]));
  gl.GenTextures(1, s.textures + 1);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[1]);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Bytes green = image(3, 40, 200, 40);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, green.data());
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

// One format the layer converts row by row, and one texel of it.
struct ConvertedFormat {
  GLenum format, type;
  Bytes texel;
};

const ConvertedFormat kConverted[] = {
    {GL_BGR, GL_UNSIGNED_BYTE, {230, 40, 40}},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE, {90}},
    {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, {0x1F, 0xFC}},          // opaque magenta
    {GL_RGBA, GL_UNSIGNED_SHORT, {0x33, 0x33, 0x99, 0x99, 0x66, 0xE6, 0xFF, 0xFF}},  // narrowed to bytes
};

GuardedPages guardedPages;

// Back in the first context: the texture is still bound and answered, takes
// a row of each converted format, refuses each past its right edge with
// nothing read beyond the one texel inside, and draws.
void uploadIntoItAndDraw(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  s.answers.push_back(bound(gl, s.textures[0]));
  s.answers.push_back(isTexture(gl, s.textures[0]));
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLint row = 0;
  for (const ConvertedFormat& f : kConverted) {
    Bytes texels;
    for (int i = 0; i < 4; ++i) texels.insert(texels.end(), f.texel.begin(), f.texel.end());
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, row++, 4, 1, f.format, f.type, texels.data());
    s.answers.push_back(GLint(gl.GetError()));
    unsigned char* inside = guardedPages.last<unsigned char>(f.texel.size());
    std::copy(f.texel.begin(), f.texel.end(), inside);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 3, 1, 2, 1, f.format, f.type, inside);
    s.answers.push_back(GLint(gl.GetError()));
  }
  drawTexture(gl, 0, 0, 16);
  gl.ActiveTexture(GL_TEXTURE0);
  s.answers.push_back(bound(gl, s.textures[0]));
  gl.ActiveTexture(GL_TEXTURE1);
  s.answers.push_back(bound(gl, s.textures[0]));
  // The name is free: binding it makes a new texture.
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  s.answers.push_back(isTexture(gl, s.textures[0]));
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.ActiveTexture(GL_TEXTURE0);
}

// Storage of a texture the first context keeps bound.
void storageKeptBound(const SceneGL& gl, Shared& s) {
  defineWithStorage(gl, s);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
}

// Once the other context deleted it: still immutable, refused a second
// storage, drawn.
void storageStillThere(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  s.answers.push_back(texParameter(gl, GL_TEXTURE_IMMUTABLE_FORMAT));
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GL_RGBA8, 2, 2);
  s.answers.push_back(GLint(gl.GetError()));
  drawTexture(gl, 0, 0, 16);
  gl.BindTexture(GL_TEXTURE_2D, 0);
}

// The other context's definitions of its levels are refused, the texels kept.
void definitionsRefused(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  const Bytes green = image(4, 40, 200, 40, 64);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  s.answers.push_back(GLint(gl.GetError()));
  function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 0);
  s.answers.push_back(GLint(gl.GetError()));
  drawTexture(gl, 0, 0, 16);
}

// A red texture bound to GL_TEXTURE_2D of unit 1 and a cube map bound on
// unit 5, unit 1 left active.
void keepBoundOnTwoUnits(const SceneGL& gl, Shared& s) {
  defineAndKeepBound(gl, s);
  gl.GenTextures(1, s.textures + 1);
  gl.ActiveTexture(GL_TEXTURE5);
  gl.BindTexture(GL_TEXTURE_CUBE_MAP, s.textures[1]);
  const Bytes blue = image(4, 40, 40, 200, 1);
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    gl.TexImage2D(face, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue.data());
  gl.ActiveTexture(GL_TEXTURE1);
}

// The other context deletes both, and a texture it has bound itself, whose
// binding there is 0 from then on; every name is free.
void deleteThemAndItsOwn(const SceneGL& gl, Shared& s) {
  gl.GenTextures(1, s.textures + 2);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[2]);
  gl.DeleteTextures(3, s.textures);
  s.answers.push_back(integer(gl, GL_TEXTURE_BINDING_2D));
  for (GLuint name : s.textures) s.answers.push_back(isTexture(gl, name));
}

// Back in the first context: each unit still answers its texture; unit 1
// draws with it, lets it go and then binds the free name, a new texture;
// unit 5 keeps its cube map all the while.
void bothStillBoundHere(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  s.answers.push_back(bound(gl, s.textures[0]));
  gl.ActiveTexture(GL_TEXTURE5);
  s.answers.push_back(integer(gl, GL_TEXTURE_BINDING_CUBE_MAP) == GLint(s.textures[1]));
  gl.ActiveTexture(GL_TEXTURE1);
  drawTexture(gl, 0, 0, 16);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  s.answers.push_back(isTexture(gl, s.textures[0]));
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  s.answers.push_back(isTexture(gl, s.textures[0]));
  s.answers.push_back(bound(gl, s.textures[0]));
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.ActiveTexture(GL_TEXTURE5);
  s.answers.push_back(integer(gl, GL_TEXTURE_BINDING_CUBE_MAP) == GLint(s.textures[1]));
  gl.BindTexture(GL_TEXTURE_CUBE_MAP, 0);
  gl.ActiveTexture(GL_TEXTURE0);
}

// ---- level queries ----

// What a level query answers of a level of the bound texture, and of this
// context's 2D proxy's level 0.
void askLevels(const SceneGL& gl, GLint level, Shared& s) {
  const auto levelParameter = function(gl, &zglGetTexLevelParameteriv, "glGetTexLevelParameteriv");
  for (GLenum pname : {GL_TEXTURE_WIDTH, GL_TEXTURE_HEIGHT, GL_TEXTURE_INTERNAL_FORMAT, GL_TEXTURE_ALPHA_SIZE}) {
    GLint value = -7;
    levelParameter(GL_TEXTURE_2D, level, pname, &value);
    s.answers.push_back(value);
  }
  GLint proxyWidth = -7;
  levelParameter(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &proxyWidth);
  s.answers.push_back(proxyWidth);
}

// An RGB texture of 8 × 4, and a proxy that fits, of this context only.
void defineAndProxy(const SceneGL& gl, Shared& s) {
  gl.GenTextures(1, s.textures);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  nearest(gl);
  const Bytes green = image(3, 40, 200, 40, 32);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, green.data());
  gl.TexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  askLevels(gl, 0, s);
}

// The other context answers the group's texture (not the proxy), and
// generates its levels.
void askAndGenerate(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  gl.BindTexture(GL_TEXTURE_2D, s.textures[0]);
  askLevels(gl, 0, s);
  function(gl, &zglGenerateMipmap, "glGenerateMipmap")(GL_TEXTURE_2D);
  askLevels(gl, 2, s);
  drawTexture(gl, 0, 0, 32);
}

// Back in the first, the generated levels are there, and its proxy still.
void askGenerated(const SceneGL& gl, Shared& s) {
  pixelSpace(gl, kSize);
  askLevels(gl, 1, s);
  askLevels(gl, 3, s);
  drawTexture(gl, 0, 0, 32);
}

const SharedScene kDeletedWhileBound = {"ATextureTheOtherContextDeletedWhileBoundHere", defineAndKeepBound,
                                        deleteAndMakeAnother, uploadIntoItAndDraw};

const SharedScene kScenes[] = {
    {"SubImagesInOtherFormatsAndGeneratedMipmaps", defineWithGenerateMipmap, subImagesInOtherFormats, nullptr},
    {"BaseFormatsOfBlocksAndStorageOfTheFirstContext", defineByBlocksAndStorage, modulateGreyAndLit, nullptr},
    {"TheTexturesOwnParametersAfterASampler", defineWithNearestFilters, drawWithAndWithoutASampler, nullptr},
    {"StorageOfTheFirstContext", defineWithStorage, storageAgain, nullptr},
    {"DefinitionsOfTheFirstContextsStorage", defineWithStorage, definitionsRefused, nullptr},
    {"SubImagesInOtherFormatsIntoStorageLevels", storeAndUploadLevels, drawStoredLevels, nullptr},
    {"SubImagesInOtherFormatsIntoTheFirstContextsStorageLevels", storeLevels, uploadAndDrawStoredLevels, nullptr},
    {"SubImagesIntoTheStorageOfADeletedAndReusedName", storeDeleteAndStoreAgain, drawStoredLevels, nullptr},
    kDeletedWhileBound,
    {"StorageOfATextureTheOtherContextDeletedWhileBoundHere", storageKeptBound, deleteAndMakeAnother,
     storageStillThere},
    {"TexturesTheOtherContextDeletedWhileBoundOnTwoUnitsHere", keepBoundOnTwoUnits, deleteThemAndItsOwn,
     bothStillBoundHere},
    {"SubImagesInOtherFormatsIntoTextureZeroOfTheFirstContext", textureZeroGeneratingMipmaps,
     subImagesIntoTextureZero, nullptr},
    {"TextureZerosOwnParametersAfterASampler", defineTextureZeroWithNearestFilters, drawWithAndWithoutASampler,
     nullptr},
    {"TextureZeroMipmappedByTheOtherContext", defineTextureZeroWithNearestFilters, mipmapFilterOnTextureZero,
     textureZeroCompletedHere},
    {"LevelQueriesOfTheGroupsTextureAndOfEachContextsProxy", defineAndProxy, askAndGenerate, askGenerated},
};

// The scene through Zorvel, with both call logs on or off, against Mesa's
// desktop GL: no part leaves an error, and the answers and the picture agree.
void expectAsDesktopGL(const SharedScene& scene, bool callsLogged) {
  Outcome reference, emulated;
  ASSERT_TRUE(run(scene, false, reference)) << "no desktop GL share group on this machine";
  for (GLenum error : reference.errors) ASSERT_EQ(error, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  {
    LogCapture capture;
    const bool app = Logging::enableApp, driver = Logging::enableDriver;
    Logging::enableApp = callsLogged;
    Logging::enableDriver = callsLogged;
    const bool made = run(scene, true, emulated);
    Logging::enableApp = app;
    Logging::enableDriver = driver;
    ASSERT_TRUE(made) << "no EGL ES 2.0 share group on this machine";
  }
  for (GLenum error : emulated.errors) EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(emulated.answers, reference.answers);
  expectAlike(scene.name, reference.picture, emulated.picture, kSize);
  expectClose(scene.name, reference.picture, emulated.picture);
}

class SharedTexturesOnMesa : public ::testing::TestWithParam<SharedScene> {};

TEST_P(SharedTexturesOnMesa, TheSecondContextDrawsAndAnswersAsDesktopGL) { expectAsDesktopGL(GetParam(), false); }

TEST(SharedTexturesLoggedOnMesa, ATextureDeletedElsewhereWhileBoundHereWithCallLogsOn) {
  expectAsDesktopGL(kDeletedWhileBound, true);
}

// A texture made (by a definition or by storage) and bound in the first
// context, deleted in the second while the first has it bound, uploaded into
// and then unbound in the first. What the emulators keep of the texture
// (the pixel-transfer and storage records, the deleted name the bindings
// answer) goes with that last binding, as the driver's texture does: a
// program that does so again and again holds no more memory for it. The
// bound allows a few bytes a round for what the allocator and the driver
// keep in reserve; one kind of record kept for every deleted texture is over
// it (the pixel-transfer and storage records some 330 bytes a round, the
// deleted names some 50, a base format the fixed function kept 48), in the
// window of rounds that grew least: each of the driver's rasterising
// threads takes some 3 KB for good the first time it works, which under load
// comes at any round, in a window or a few of the eight.
TEST(SharedTexturesOnMesaRecords, GoWithTheLastBindingOfADeletedTexture) {
  ContextPair pair(true);
  ASSERT_TRUE(pair.made()) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();
  int rounds = 0;
  auto round = [&] {
    const bool storage = rounds++ % 2;
    pair.use(0);
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    const Bytes bgr = image(3, 200, 40, 40);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (storage)
      function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GL_RGB8, 4, 4);
    else
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_BGR, GL_UNSIGNED_BYTE, bgr.data());
    pair.use(1);
    gl.DeleteTextures(1, &texture);
    pair.use(0);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_BGR, GL_UNSIGNED_BYTE, bgr.data());
    gl.BindTexture(GL_TEXTURE_2D, 0);
  };
  // The first rounds make what the driver and the layer make once.
  for (int warmUp = 0; warmUp < 50; ++warmUp) round();
  constexpr long long kReservePerRound = 16;
  const HeapGrowth growth = heapGrowthByWindow(8, 50, round);
  EXPECT_LT(growth.least(), growth.roundsPerWindow * kReservePerRound) << growth;
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
}

// Each thread, in its own context of the group, uploads converted
// sub-images into a texture the first context defined (BGR into an RGBA one
// that generates its mipmaps, luminance into an RGB one), sets its filters,
// does the same to texture 0, which the group shares too, with a sampler
// bound, and makes, stores and deletes a texture of its own, many times;
// every frame is checked for the colour it uploaded, at level 1 where the
// levels are generated.
TEST(ThreadRaceOnMesa, TwoContextsUploadIntoTheGroupsTexturesAtOnce) {
  constexpr int kFrames = 40;
  ContextPair pair(true);
  ASSERT_TRUE(pair.made()) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();
  Shared shared;
  pair.use(0);
  defineWithGenerateMipmap(gl, shared);
  defineChecks(gl, 0);
  gl.Finish();
  pair.release();
  std::atomic<int> waiting{2};
  std::atomic<int> rightFrames{0};
  auto work = [&](int which) {
    pair.use(which);
    waiting.fetch_sub(1);
    while (waiting.load() > 0) {
    }
    pixelSpace(gl, kSize);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLuint texture = shared.textures[which];
    GLuint sampler = 0;
    function(gl, &zglGenSamplers, "glGenSamplers")(1, &sampler);
    function(gl, &zglSamplerParameteri, "glSamplerParameteri")(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (int frame = 0; frame < kFrames; ++frame) {
      const unsigned char v = static_cast<unsigned char>(40 + 4 * frame);
      gl.BindTexture(GL_TEXTURE_2D, 0);
      nearest(gl, which ? GL_NEAREST : GL_LINEAR);
      const Bytes bgr = image(3, v, 90, 30, 1);
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, which, which, 1, 1, GL_BGR, GL_UNSIGNED_BYTE, bgr.data());
      function(gl, &zglBindSampler, "glBindSampler")(0, sampler);
      drawTexture(gl, 4, 4, 2);
      function(gl, &zglBindSampler, "glBindSampler")(0, 0);
      gl.BindTexture(GL_TEXTURE_2D, texture);
      if (which == 0) {
        const Bytes bgr = image(3, v, 60, 200);
        nearest(gl, GL_NEAREST_MIPMAP_NEAREST);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_BGR, GL_UNSIGNED_BYTE, bgr.data());
      } else {
        const Bytes luminance(16, v);
        nearest(gl);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_LUMINANCE, GL_UNSIGNED_BYTE, luminance.data());
      }
      drawTexture(gl, 0, 0, 2);
      GLuint own = 0;
      gl.GenTextures(1, &own);
      gl.BindTexture(GL_TEXTURE_2D, own);
      function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 2, GL_RGBA8, 2, 2);
      const bool immutable = texParameter(gl, GL_TEXTURE_IMMUTABLE_FORMAT) == 1;
      gl.DeleteTextures(1, &own);
      const Bytes pixels = readPixels(gl, kSize, kSize);
      const bool red = pixels[0] == (which ? v : 200), green = pixels[1] == (which ? v : 60);
      if (immutable && red && green && pixels[2] == v)
        rightFrames.fetch_add(1);
    }
    function(gl, &zglDeleteSamplers, "glDeleteSamplers")(1, &sampler);
    EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
    pair.release();
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  EXPECT_EQ(rightFrames.load(), 2 * kFrames);
  pair.use(0);
  gl.DeleteTextures(2, shared.textures);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SharedTexturesOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SharedScene>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
