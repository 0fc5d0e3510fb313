// Named framebuffer calls on Mesa's strict ES 2.0 driver leave the
// application's bound framebuffer as it was: a glClear right after one
// clears the application's framebuffer (the window's or its own), not the
// named one, and the queries that describe the bound framebuffer (its bits,
// samples and read format) answer the application's. Through Zorvel with the
// named calls, on Mesa's desktop GL with bound state.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// Mesa makes its ES contexts 3.2 unless ES 2.0 is forced before the first
// context of the process, desktop GL's included.
class NamedFramebuffersOnMesa : public ::testing::Test {
 protected:
  void SetUp() override { ZorvelForceES2(); }
};

// The framebuffer functions, Zorvel's or desktop GL's own.
struct Framebuffers {
  explicit Framebuffers(const SceneGL& gl)
      : gen(function(gl, &zglGenFramebuffers, "glGenFramebuffers")),
        bind(function(gl, &zglBindFramebuffer, "glBindFramebuffer")),
        texture2D(function(gl, &zglFramebufferTexture2D, "glFramebufferTexture2D")),
        renderbuffer(function(gl, &zglFramebufferRenderbuffer, "glFramebufferRenderbuffer")),
        remove(function(gl, &zglDeleteFramebuffers, "glDeleteFramebuffers")),
        genRenderbuffers(function(gl, &zglGenRenderbuffers, "glGenRenderbuffers")),
        bindRenderbuffer(function(gl, &zglBindRenderbuffer, "glBindRenderbuffer")),
        storage(function(gl, &zglRenderbufferStorage, "glRenderbufferStorage")),
        removeRenderbuffers(function(gl, &zglDeleteRenderbuffers, "glDeleteRenderbuffers")) {}

  decltype(&zglGenFramebuffers) gen;
  decltype(&zglBindFramebuffer) bind;
  decltype(&zglFramebufferTexture2D) texture2D;
  decltype(&zglFramebufferRenderbuffer) renderbuffer;
  decltype(&zglDeleteFramebuffers) remove;
  decltype(&zglGenRenderbuffers) genRenderbuffers;
  decltype(&zglBindRenderbuffer) bindRenderbuffer;
  decltype(&zglRenderbufferStorage) storage;
  decltype(&zglDeleteRenderbuffers) removeRenderbuffers;
};

// A texture attached to `framebuffer`, which is not bound: by name through
// Zorvel, bound and rebound on desktop GL.
void attachTexture(const SceneGL& gl, const Framebuffers& fb, GLuint framebuffer, GLuint texture, GLuint bound) {
  if (throughZorvel(gl))
    return zglNamedFramebufferTexture2DEXT(framebuffer, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  fb.bind(GL_FRAMEBUFFER, framebuffer);
  fb.texture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  fb.bind(GL_FRAMEBUFFER, bound);
}

void attachRenderbuffer(const SceneGL& gl, const Framebuffers& fb, GLuint framebuffer, GLenum attachment,
                        GLuint renderbuffer, GLuint bound) {
  if (throughZorvel(gl))
    return zglNamedFramebufferRenderbufferEXT(framebuffer, attachment, GL_RENDERBUFFER, renderbuffer);
  fb.bind(GL_FRAMEBUFFER, framebuffer);
  fb.renderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
  fb.bind(GL_FRAMEBUFFER, bound);
}

// An 8 x 8 texture of two colours in a checker, nearest-sampled, left bound.
GLuint checkerTexture(const SceneGL& gl, const unsigned char a[4], const unsigned char b[4]) {
  std::vector<unsigned char> texels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      for (int k = 0; k < 4; ++k) texels.push_back((x + y) % 2 ? a[k] : b[k]);
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

const unsigned char kRed[4] = {230, 60, 40, 255}, kBlue[4] = {30, 120, 220, 255};
const unsigned char kGreen[4] = {40, 200, 70, 255}, kYellow[4] = {240, 220, 30, 255};

// `texture` on a square of 24 pixels centred at (x, 32), four pixels a texel.
void texturedSquareAt(const SceneGL& gl, GLuint texture, float x) {
  gl.Enable(GL_TEXTURE_2D);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(0, 0);
  gl.Vertex2f(x - 12, 20);
  gl.TexCoord2f(1, 0);
  gl.Vertex2f(x + 12, 20);
  gl.TexCoord2f(1, 1);
  gl.Vertex2f(x + 12, 44);
  gl.TexCoord2f(0, 1);
  gl.Vertex2f(x - 12, 44);
  gl.End();
  gl.Disable(GL_TEXTURE_2D);
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

const Scene kScenes[] = {
    // The clear right after the named attachment: the window turns orange,
    // and the attached texture keeps its checker.
    {"ClearAfterANamedTextureAttachment",
     [](const SceneGL& gl) {
       const Framebuffers fb(gl);
       pixelSpace(gl, kSize);
       const GLuint texture = checkerTexture(gl, kRed, kBlue);
       GLuint framebuffer = 0;
       fb.gen(1, &framebuffer);
       attachTexture(gl, fb, framebuffer, texture, 0);
       gl.ClearColor(0.9f, 0.5f, 0.1f, 1);
       gl.Clear(GL_COLOR_BUFFER_BIT);
       texturedSquareAt(gl, texture, 32);
       fb.remove(1, &framebuffer);
       gl.DeleteTextures(1, &texture);
     }},
    // The same after a named renderbuffer attachment, with a draw between
    // the named call and the clear.
    {"ClearAfterANamedRenderbufferAttachmentAndADraw",
     [](const SceneGL& gl) {
       const Framebuffers fb(gl);
       pixelSpace(gl, kSize);
       GLuint framebuffer = 0, renderbuffer = 0;
       fb.gen(1, &framebuffer);
       fb.genRenderbuffers(1, &renderbuffer);
       fb.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
       fb.storage(GL_RENDERBUFFER, GL_RGBA4, kSize, kSize);
       attachRenderbuffer(gl, fb, framebuffer, GL_COLOR_ATTACHMENT0, renderbuffer, 0);
       gl.Color3f(1, 1, 1);
       gl.Rectf(8, 8, 24, 24);
       gl.ClearColor(0.2f, 0.7f, 0.3f, 1);
       gl.Clear(GL_COLOR_BUFFER_BIT);
       gl.Color3f(0.9f, 0.9f, 0.2f);
       gl.Rectf(40, 40, 56, 56);
       fb.remove(1, &framebuffer);
       fb.removeRenderbuffers(1, &renderbuffer);
     }},
    // The application draws into a framebuffer of its own while it names
    // another: the clear lands in its own texture, the named one's texture
    // keeps its checker. Both are drawn side by side in the window.
    {"ClearOfTheApplicationsFramebufferAfterANamedCall",
     [](const SceneGL& gl) {
       const Framebuffers fb(gl);
       pixelSpace(gl, kSize);
       const GLuint own = checkerTexture(gl, kGreen, kYellow), named = checkerTexture(gl, kRed, kBlue);
       GLuint framebuffers[2] = {};
       fb.gen(2, framebuffers);
       fb.bind(GL_FRAMEBUFFER, framebuffers[0]);
       fb.texture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, own, 0);
       attachTexture(gl, fb, framebuffers[1], named, framebuffers[0]);
       gl.Viewport(0, 0, 8, 8);
       gl.ClearColor(0.8f, 0.3f, 0.8f, 1);
       gl.Clear(GL_COLOR_BUFFER_BIT);
       fb.bind(GL_FRAMEBUFFER, 0);
       gl.Viewport(0, 0, kSize, kSize);
       texturedSquareAt(gl, own, 16);
       texturedSquareAt(gl, named, 48);
       fb.remove(2, framebuffers);
       gl.DeleteTextures(1, &own);
       gl.DeleteTextures(1, &named);
     }},
};

class NamedFramebufferScenesOnMesa : public ::testing::TestWithParam<Scene> {
 protected:
  void SetUp() override { ZorvelForceES2(); }
};

TEST_P(NamedFramebufferScenesOnMesa, DrawTheDesktopPicture) {
  expectDesktopPicture(GetParam().name, kSize, GetParam().draw);
}

INSTANTIATE_TEST_SUITE_P(Clears, NamedFramebufferScenesOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The queries of the bound framebuffer before and after a named call that
// attached an RGBA4 colour and a 16-bit depth renderbuffer to another
// framebuffer: with the window's bound, and with one of the application's
// own (an RGBA texture, no depth).

const GLenum kFramebufferQueries[] = {GL_RED_BITS,   GL_GREEN_BITS,     GL_BLUE_BITS,
                                      GL_ALPHA_BITS, GL_DEPTH_BITS,     GL_STENCIL_BITS,
                                      GL_SAMPLES,    GL_SAMPLE_BUFFERS, GL_IMPLEMENTATION_COLOR_READ_FORMAT,
                                      GL_IMPLEMENTATION_COLOR_READ_TYPE};

// "pname: answer" for each query, and the error after them all.
std::vector<std::string> framebufferAnswers(const SceneGL& gl) {
  std::vector<std::string> lines;
  for (GLenum pname : kFramebufferQueries)
    lines.push_back(std::to_string(pname) + ": " + std::to_string(integer(gl, pname)));
  lines.push_back("error " + std::to_string(gl.GetError()));
  return lines;
}

struct Answers {
  std::vector<std::string> before, after;
};

Answers answersAroundANamedCall(const SceneGL& gl, bool ownFramebuffer) {
  const Framebuffers fb(gl);
  GLuint framebuffers[2] = {}, renderbuffers[2] = {};
  fb.gen(2, framebuffers);
  fb.genRenderbuffers(2, renderbuffers);
  fb.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
  fb.storage(GL_RENDERBUFFER, GL_RGBA4, kSize, kSize);
  fb.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
  fb.storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kSize, kSize);
  GLuint own = 0, bound = 0;
  if (ownFramebuffer) {
    own = checkerTexture(gl, kGreen, kYellow);
    bound = framebuffers[1];
    fb.bind(GL_FRAMEBUFFER, bound);
    fb.texture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, own, 0);
  }
  Answers answers;
  answers.before = framebufferAnswers(gl);
  attachRenderbuffer(gl, fb, framebuffers[0], GL_COLOR_ATTACHMENT0, renderbuffers[0], bound);
  attachRenderbuffer(gl, fb, framebuffers[0], GL_DEPTH_ATTACHMENT, renderbuffers[1], bound);
  answers.after = framebufferAnswers(gl);
  fb.bind(GL_FRAMEBUFFER, 0);
  fb.remove(2, framebuffers);
  fb.removeRenderbuffers(2, renderbuffers);
  if (own) gl.DeleteTextures(1, &own);
  return answers;
}

// Without the read format and type: for the window's framebuffer Mesa's ES
// driver prefers GL_BGRA_EXT where its desktop GL answers GL_RGBA.
std::vector<std::string> withoutReadFormat(std::vector<std::string> lines) {
  lines.erase(lines.begin() + 8, lines.begin() + 10);
  return lines;
}

TEST_F(NamedFramebuffersOnMesa, QueriesOfTheBoundFramebufferAnswerTheApplicationsAfterANamedCall) {
  for (bool ownFramebuffer : {false, true}) {
    SCOPED_TRACE(ownFramebuffer ? "the application's own framebuffer bound" : "the window's framebuffer bound");
    Answers reference, emulated;
    const auto answers = [&](Answers& into) {
      return [&into, ownFramebuffer](const SceneGL& gl) { into = answersAroundANamedCall(gl, ownFramebuffer); };
    };
    ASSERT_TRUE(inDesktopContext(kSize, answers(reference))) << "no desktop GL context on this machine";
    ASSERT_TRUE(inZorvelContext(kSize, answers(emulated))) << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(emulated.after, emulated.before) << "the named call changed the answers";
    if (ownFramebuffer)
      EXPECT_EQ(emulated.after, reference.after);
    else
      EXPECT_EQ(withoutReadFormat(emulated.after), withoutReadFormat(reference.after));
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
