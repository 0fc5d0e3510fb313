// On Mesa's ES 2.0 driver a scene drawn with the ARB and EXT names of its
// calls gives the pictures the core names give: multitexturing in immediate
// mode into a framebuffer object and back, a client-array draw of the EXT
// name, and a generic attribute of an application program. The emulation
// layer turns the names the driver lacks into the calls it has.
#include <gtest/gtest.h>

#include <vector>
#include <zorvel/zorvel.h>

#include "EglFixture.h"
#include "SceneGL.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// Draws one fixed GL scene twice, each time in a fresh headless ES 2.0 context, and requires both
// runs to give the same pixels. The calls that vary come from a table of function pointers, so the
// two runs share all other code and data. drawOnMesa sets up and tears down the context around the
// scene, which hands back two read-back pictures with the framebuffer status and the GL error.
// Empty pictures mean that no context could be made, so the test checks for that before it
// compares.
constexpr int kSize = 64;

// The calls whose names differ between the two runs.
struct Names {
  // The member types come from the core functions, so an extension entry is accepted only if its
  // signature is the same.
  decltype(&zglActiveTexture) ActiveTexture;
  decltype(&zglClientActiveTexture) ClientActiveTexture;
  decltype(&zglMultiTexCoord2f) MultiTexCoord2f;
  decltype(&zglVertexAttrib4f) VertexAttrib4f;
  decltype(&zglGenFramebuffers) GenFramebuffers;
  decltype(&zglBindFramebuffer) BindFramebuffer;
  decltype(&zglFramebufferTexture2D) FramebufferTexture2D;
  decltype(&zglCheckFramebufferStatus) CheckFramebufferStatus;
  decltype(&zglDeleteFramebuffers) DeleteFramebuffers;
  void (*DrawTriangles)(GLint first, GLsizei count);
};

// Filled by position, so the order must follow the struct. ActiveTexture and ClientActiveTexture
// have the same type, and swapping those two would still compile.
const Names kCoreNames = {&zglActiveTexture, &zglClientActiveTexture, &zglMultiTexCoord2f, &zglVertexAttrib4f,
                          &zglGenFramebuffers, &zglBindFramebuffer, &zglFramebufferTexture2D,
                          &zglCheckFramebufferStatus, &zglDeleteFramebuffers,
                          [](GLint first, GLsizei count) { zglDrawArrays(GL_TRIANGLES, first, count); }};
const Names kExtensionNames = {&zglActiveTextureARB, &zglClientActiveTextureARB, &zglMultiTexCoord2fARB,
                               &zglVertexAttrib4fARB, &zglGenFramebuffersEXT, &zglBindFramebufferEXT,
                               &zglFramebufferTexture2DEXT, &zglCheckFramebufferStatusEXT,
                               &zglDeleteFramebuffersEXT,
                               [](GLint first, GLsizei count) { zglDrawArraysEXT(GL_TRIANGLES, first, count); }};

// Leaves the new texture bound on the active unit, so the caller selects the unit first. Without
// texels it passes null, which allocates storage with undefined contents, enough for a render
// target.
GLuint texture(const std::vector<unsigned char>& rgba, int size) {
  GLuint name = 0;
  zglGenTextures(1, &name);
  zglBindTexture(GL_TEXTURE_2D, name);
  // Only level 0 is uploaded and the default minifying filter reads mipmaps, so without this the
  // texture would be incomplete.
  zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.empty() ? nullptr : rgba.data());
  return name;
}

// Texel (0,0) has an even sum and takes b, texel (1,0) takes a. A size of 8 gives 8 * 8 * 4 = 256
// bytes.
std::vector<unsigned char> checker(int size, const unsigned char a[4], const unsigned char b[4]) {
  std::vector<unsigned char> texels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      texels.insert(texels.end(), (x + y) % 2 ? a : b, ((x + y) % 2 ? a : b) + 4);
  return texels;
}

// Reads from whichever framebuffer is bound, so draw must call it before it changes the binding.
std::vector<unsigned char> pixels() {
  std::vector<unsigned char> out(std::size_t(kSize) * kSize * 4);
  zglReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

GLuint program() {
  const char* vertex =
      "attribute vec4 position;\n"
      "attribute vec4 tint;\n"
      "varying vec4 v;\n"
      "void main() { gl_Position = position; v = tint; }\n";
  const char* fragment =
      "precision mediump float;\n"
      "varying vec4 v;\n"
      "void main() { gl_FragColor = v; }\n";
  const GLuint p = zglCreateProgram();
  for (auto [type, source] : {std::pair{GLenum(GL_VERTEX_SHADER), vertex}, std::pair{GLenum(GL_FRAGMENT_SHADER), fragment}}) {
    const GLuint s = zglCreateShader(type);
    zglShaderSource(s, 1, &source, nullptr);
    zglCompileShader(s);
    zglAttachShader(p, s);
    // An attached shader is only marked for deletion here and goes away with the program.
    zglDeleteShader(s);
  }
  // Locations take effect at link time, so they are bound before it. Location 0 is the one
  // glVertex feeds, and 6 is the index draw gives to VertexAttrib4f.
  zglBindAttribLocation(p, 0, "position");
  zglBindAttribLocation(p, 6, "tint");
  zglLinkProgram(p);
  return p;
}

struct Pictures {
  std::vector<unsigned char> offscreen, onscreen;
  GLenum status = 0;
  GLenum error = GL_NO_ERROR;
};

// Two textures modulated on units 0 and 1, drawn in immediate mode into a
// framebuffer object's texture, with a triangle of client arrays over them;
// then, back on the window, a triangle of an application program whose tint
// is a generic attribute's current value.
Pictures draw(const Names& gl) {
  Pictures out;
  zglViewport(0, 0, kSize, kSize);
  const unsigned char red[4] = {230, 40, 40, 255}, white[4] = {255, 255, 255, 255};
  const unsigned char blue[4] = {60, 120, 250, 255}, yellow[4] = {250, 230, 60, 255};
  const GLuint base = texture(checker(8, red, white), 8);
  gl.ActiveTexture(GL_TEXTURE1);
  const GLuint detail = texture(checker(4, blue, yellow), 4);
  // The texture enable and the environment mode belong to the active unit, so they are set once
  // for each of the two units.
  zglEnable(GL_TEXTURE_2D);
  zglTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gl.ActiveTexture(GL_TEXTURE0);
  zglEnable(GL_TEXTURE_2D);
  zglTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

  // Creating a texture binds it, so the target is made on unit 2 to keep base and detail bound on
  // units 0 and 1.
  gl.ActiveTexture(GL_TEXTURE2);
  const GLuint target = texture({}, kSize);
  gl.ActiveTexture(GL_TEXTURE0);
  GLuint framebuffer = 0;
  gl.GenFramebuffers(1, &framebuffer);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
  out.status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
  zglClearColor(0.1f, 0.15f, 0.2f, 1);
  zglClear(GL_COLOR_BUFFER_BIT);
  zglBegin(GL_QUADS);
  const float corners[4][2] = {{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};
  for (const auto& c : corners) {
    gl.MultiTexCoord2f(GL_TEXTURE0, c[0] < 0 ? 0.0f : 1.0f, c[1] < 0 ? 0.0f : 1.0f);
    // Unit 1 runs to 2, so the 4-texel checker repeats twice and its cells line up with the 8
    // texels of unit 0: even cells show white times yellow, odd ones red times blue.
    gl.MultiTexCoord2f(GL_TEXTURE1, c[0] < 0 ? 0.0f : 2.0f, c[1] < 0 ? 0.0f : 2.0f);
    zglVertex2f(c[0], c[1]);
  }
  zglEnd();
  // Texturing goes off on both units so that the client-array triangle shows its plain vertex
  // colours.
  gl.ActiveTexture(GL_TEXTURE1);
  zglDisable(GL_TEXTURE_2D);
  gl.ActiveTexture(GL_TEXTURE0);
  zglDisable(GL_TEXTURE_2D);
  gl.ClientActiveTexture(GL_TEXTURE0);
  static const GLfloat positions[] = {-0.5f, -0.6f, 0.6f, -0.3f, -0.1f, 0.7f};
  static const GLubyte colours[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
  zglVertexPointer(2, GL_FLOAT, 0, positions);
  zglColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
  zglEnableClientState(GL_VERTEX_ARRAY);
  zglEnableClientState(GL_COLOR_ARRAY);
  gl.DrawTriangles(0, 3);
  zglDisableClientState(GL_COLOR_ARRAY);
  zglDisableClientState(GL_VERTEX_ARRAY);
  zglFinish();
  // The framebuffer object must still be bound here, since the next step returns to the window.
  out.offscreen = pixels();

  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  zglClearColor(0, 0, 0, 1);
  zglClear(GL_COLOR_BUFFER_BIT);
  const GLuint p = program();
  zglUseProgram(p);
  // No array is enabled for attribute 6, so this current value holds for all three vertices and
  // tints the triangle evenly.
  gl.VertexAttrib4f(6, 0.9f, 0.6f, 0.2f, 1);
  zglBegin(GL_TRIANGLES);
  zglVertex2f(-0.9f, -0.9f);
  zglVertex2f(0.9f, -0.9f);
  zglVertex2f(0.0f, 0.9f);
  zglEnd();
  zglFinish();
  out.onscreen = pixels();
  zglUseProgram(0);
  zglDeleteProgram(p);
  gl.DeleteFramebuffers(1, &framebuffer);
  const GLuint textures[3] = {base, detail, target};
  zglDeleteTextures(3, textures);
  // Read last, so that an error raised anywhere in the scene, the deletions included, is still
  // pending here.
  out.error = zglGetError();
  return out;
}

// A new context for each run keeps GL state of the first from reaching the second. The driver
// table is published before the context is made current, and withdrawn only after that context is
// destroyed.
Pictures drawOnMesa(const Names& names) {
  Platform::EGLTarget es;
  if (!Platform::createHeadless(es, kSize, kSize)) return {};
  Platform::publishES2(realES2());
  ZorvelMakeCurrent(es.context);
  Pictures pictures = draw(names);
  ZorvelDestroyContext(es.context);
  Platform::publishES2(nullptr);
  Platform::destroy(es);
  return pictures;
}

// Counts pixels that differ from the background in red, green or blue; alpha is ignored, and an
// empty picture gives 0.
int covered(const std::vector<unsigned char>& picture, const unsigned char background[3]) {
  int n = 0;
  for (std::size_t p = 0; p + 3 < picture.size(); p += 4)
    n += picture[p] != background[0] || picture[p + 1] != background[1] || picture[p + 2] != background[2];
  return n;
}

TEST(ExtensionNamesOnMesa, DrawWhatTheCoreNamesDraw) {
  ASSERT_NE(realES2(), nullptr);
  const Pictures core = drawOnMesa(kCoreNames);
  ASSERT_FALSE(core.offscreen.empty()) << "no EGL ES 2.0 context on this machine";
  const Pictures extension = drawOnMesa(kExtensionNames);

  EXPECT_EQ(core.status, GLenum(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(extension.status, GLenum(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(core.error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(extension.error, GLenum(GL_NO_ERROR));
  // The pictures show something: the textured quad and the triangle off screen,
  // the tinted triangle on screen.
  const unsigned char offBackground[3] = {26, 38, 51}, onBackground[3] = {0, 0, 0};
  // Two blank pictures would also match, hence the minimum. The quad spans 1.6 of 2 units each
  // way, about 0.64 * 4096 = 2621 pixels, well over the 1365 asked for.
  EXPECT_GT(covered(core.offscreen, offBackground), kSize * kSize / 3);
  // The triangle covers 1.62 of 4 square units, about 1659 pixels against a minimum of 1024.
  EXPECT_GT(covered(core.onscreen, onBackground), kSize * kSize / 4);
  EXPECT_EQ(compare(core.offscreen, extension.offscreen, 0).pixelsBeyond, 0);
  EXPECT_EQ(compare(core.onscreen, extension.onscreen, 0).pixelsBeyond, 0);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
