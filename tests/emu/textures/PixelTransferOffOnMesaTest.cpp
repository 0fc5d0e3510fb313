// What the warning of the pixel-transfer emulator switched off
// (ZORVEL_EMU_XFER=0) names as stopped, drawn on Mesa: each kind of call it
// names draws as Mesa's desktop GL draws it with the emulator, and
// otherwise without it.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "ScenePictures.h"
#include "init/emulators.h"
#include "log/config.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// Runs each entry of kStopped in up to three contexts and compares the pictures: desktop GL as the
// reference, Zorvel with the pixel-transfer emulator, which must match it, and Zorvel without,
// which must fail or differ. In each, draw() binds a new texture, lets the entry's calls fill it,
// takes the error, then draws the texture and reads the window back. The entry's words must also
// stand in the warning text kept in emulatorKinds, which ties the text to behaviour that was seen.
constexpr int kSize = 16;
using Bytes = std::vector<unsigned char>;

// `count` texels of `channels` bytes of one value.
Bytes texels(int count, int channels, unsigned char value) {
  return Bytes(std::size_t(count) * std::size_t(channels), value);
}

// A new 2D texture, bound, read with the nearest texel.
GLuint newTexture(const SceneGL& gl) {
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL's default minifying filter reads mipmaps, and a texture with only level 0 would then be
  // incomplete and not be sampled.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

// For entries that generate levels: with the plain filter only level 0 would be read, and missing
// levels would go unnoticed.
void mipmapped(const SceneGL& gl) { gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST); }

void storage(const SceneGL& gl, GLsizei levels, GLenum internalFormat) {
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, levels, internalFormat, 4, 4);
}

// Copies the lower left 4 x 4 pixels of the framebuffer bound at the time, so an entry clears that
// framebuffer first.
void copy(const SceneGL& gl, GLenum internalFormat) {
  function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, internalFormat, 0, 0, 4, 4, 0);
}

// A window of one colour to copy from.
void clearTo(const SceneGL& gl) {
  // The three channels differ, so a copy that takes the wrong one shows in the picture.
  gl.ClearColor(0.2f, 0.6f, 0.4f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
}

// The bound texture drawn over the left half, at 8 x 8 pixels (so that a
// 4 x 4 texture's level 1 is what the mipmapped filter reads).
void drawTexture(const SceneGL& gl) {
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Enable(GL_TEXTURE_2D);
  // GL_REPLACE shows the texture's colour itself, where the default mode would multiply it by the
  // current colour.
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedRectangle(gl, 0, 0, 2, 2);
  gl.Disable(GL_TEXTURE_2D);
}

struct StoppedCall {
  const char* named;  // the words of the warning that name it
  const char* what;
  // Called with a new texture bound; whatever 2D texture it leaves bound is the one drawn.
  void (*calls)(const SceneGL& gl);
};

const StoppedCall kStopped[] = {
    {"texture uploads in internal formats", "a definition of an intensity texture",
     [](const SceneGL& gl) {
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_INTENSITY, 4, 4, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     texels(16, 1, 200).data());
     }},
    {"formats and types the driver lacks", "a BGR sub-image",
     [](const SceneGL& gl) {
       // The texture starts at 10 and the sub-image brings 200, so a refused sub-image leaves a
       // visibly darker picture.
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(16, 4, 10).data());
       gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_BGR, GL_UNSIGNED_BYTE, texels(16, 3, 200).data());
     }},
    {"formats and types the driver lacks", "a definition of reversed 8-8-8-8 texels",
     [](const SceneGL& gl) {
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     texels(16, 4, 200).data());
     }},
    {"copies into such formats", "a copy into red",
     [](const SceneGL& gl) {
       clearTo(gl);
       // Of the cleared 0.2, 0.6, 0.4 a red texture keeps 0.2 and reads 0 in green and blue.
       copy(gl, GL_RED);
     }},
    {"copies into such formats", "a copy into intensity",
     [](const SceneGL& gl) {
       clearTo(gl);
       // Intensity takes the red value, so 0.2 is read in all four channels.
       copy(gl, GL_INTENSITY);
     }},
    {"from a framebuffer without the alpha they take", "a copy into RGBA from an RGB framebuffer object",
     [](const SceneGL& gl) {
       // The copy's source has no alpha. Desktop GL fills in 1, while ES 2.0 refuses a copy that
       // needs a channel the framebuffer lacks.
       const GLuint target = newTexture(gl);
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kSize, kSize, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
       GLuint framebuffer = 0;
       function(gl, &zglGenFramebuffers, "glGenFramebuffers")(1, &framebuffer);
       function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, framebuffer);
       function(gl, &zglFramebufferTexture2D, "glFramebufferTexture2D")(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                                         GL_TEXTURE_2D, target, 0);
       clearTo(gl);
       // A second texture takes the copy, since the first is the framebuffer's own attachment. It
       // stays bound and is the one drawn.
       newTexture(gl);
       copy(gl, GL_RGBA);
       // The window must be bound again before the entry ends, or the drawing and reading that
       // follow would go to the framebuffer object.
       function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, 0);
     }},
    {"storage in sRGB and intensity formats", "storage of intensity",
     [](const SceneGL& gl) {
       storage(gl, 1, GL_INTENSITY8);
       gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels(16, 1, 200).data());
     }},
    {"storage in sRGB and intensity formats", "storage of sRGB",
     [](const SceneGL& gl) {
       storage(gl, 1, GL_SRGB8_ALPHA8);
       // Sampling decodes sRGB, so the colour bytes of 200 are read as about 147; alpha is not
       // encoded and stays 200.
       gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, texels(16, 4, 200).data());
     }},
    {"mipmap generation of sRGB textures", "glGenerateMipmap of an sRGB texture",
     [](const SceneGL& gl) {
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_SRGB_ALPHA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(16, 4, 200).data());
       function(gl, &zglGenerateMipmap, "glGenerateMipmap")(GL_TEXTURE_2D);
       mipmapped(gl);
     }},
    {"GL_GENERATE_MIPMAP", "a sub-image of a texture that generates its mipmaps",
     [](const SceneGL& gl) {
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(16, 4, 10).data());
       // The parameter comes before the sub-image because it is a change to level 0 that generates
       // the levels. Level 1 shows 200 only if the sub-image did so.
       gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
       gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, texels(16, 4, 200).data());
       mipmapped(gl);
     }},
};

// The scene's error after the calls, and its picture.
struct Drawn {
  GLenum error = GL_NO_ERROR;
  Bytes picture;
};

Drawn draw(const SceneGL& gl, const StoppedCall& c) {
  Drawn drawn;
  pixelSpace(gl, kSize);
  newTexture(gl);
  c.calls(gl);
  // Taken before the texture is drawn, so an error from the drawing is not put down to the entry's
  // calls.
  drawn.error = gl.GetError();
  drawTexture(gl);
  drawn.picture = readPixels(gl, kSize, kSize);
  return drawn;
}

Drawn throughZorvel(const StoppedCall& c, bool pixelTransfer) {
  const bool enabled = Config::enableEmuXfer;
  // The flag is set before the context is made and put back afterwards, so the next run starts
  // from the setting it had.
  Config::enableEmuXfer = pixelTransfer;
  Drawn drawn;
  const bool made = inZorvelContext(kSize, [&](const SceneGL& gl) { drawn = draw(gl, c); });
  Config::enableEmuXfer = enabled;
  // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function that
  // returns one.
  EXPECT_TRUE(made) << "no EGL ES 2.0 context on this machine";
  return drawn;
}

// The emulator is found by the address of its flag, not by a name. Without a match the empty text
// contains none of the entries' words, so the test fails with a message.
const char* stoppedWithoutPixelTransfer() {
  for (const EmulatorKind& kind : emulatorKinds)
    if (kind.enabled == &Config::enableEmuXfer) return kind.stopped;
  return "";
}

// Failures name the case.
void PrintTo(const StoppedCall& c, std::ostream* out) { *out << c.what; }

class PixelTransferOffOnMesa : public ::testing::TestWithParam<StoppedCall> {};

TEST_P(PixelTransferOffOnMesa, StopsWhatItsWarningNames) {
  const StoppedCall& c = GetParam();
  Drawn reference;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { reference = draw(gl, c); }))
      << "no desktop GL context on this machine";
  // An error on desktop GL ends the case here, because its picture would be no measure for the two
  // that follow.
  ASSERT_EQ(reference.error, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const Drawn emulated = throughZorvel(c, true);
  EXPECT_EQ(emulated.error, GLenum(GL_NO_ERROR)) << c.what;
  EXPECT_EQ(compare(reference.picture, emulated.picture, kColourSteps).pixelsBeyond, 0) << c.what;
  const Drawn stopped = throughZorvel(c, false);
  // Either sign is enough: the driver may refuse the call, or take it and draw something else.
  EXPECT_TRUE(stopped.error != GL_NO_ERROR || compare(reference.picture, stopped.picture, kColourSteps).pixelsBeyond)
      << c.what << " draws as desktop GL without the emulator";
  // The words are looked for exactly as written, so rewording the warning means changing the
  // entries of kStopped too.
  EXPECT_NE(std::strstr(stoppedWithoutPixelTransfer(), c.named), nullptr)
      << "the warning names no \"" << c.named << "\": " << stoppedWithoutPixelTransfer();
}

// Each entry becomes a test of its own, so a new kind of stopped call needs only a new entry.
INSTANTIATE_TEST_SUITE_P(Calls, PixelTransferOffOnMesa, ::testing::ValuesIn(kStopped));

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
