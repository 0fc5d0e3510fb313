// Off-screen framebuffers with renderbuffers of desktop formats Mesa's ES 2.0
// driver lacks, drawn through Zorvel and through Mesa's desktop GL: each is
// complete on both, its depth test hides what lies behind, and the pictures
// are the same, with no GL error left behind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

#define ZORVEL_FRAMEBUFFER_FUNCTIONS(X)                                                                        \
  X(BindFramebuffer) X(BindRenderbuffer) X(CheckFramebufferStatus) X(DeleteFramebuffers) X(DeleteRenderbuffers) \
  X(FramebufferRenderbuffer) X(GenFramebuffers) X(GenRenderbuffers) X(RenderbufferStorage)

// The framebuffer functions of a scene: Zorvel's entry points, or Mesa's desktop GL.
struct FramebufferGL {
#define ZORVEL_FRAMEBUFFER_MEMBER(name) decltype(&zgl##name) name = nullptr;
  ZORVEL_FRAMEBUFFER_FUNCTIONS(ZORVEL_FRAMEBUFFER_MEMBER)
#undef ZORVEL_FRAMEBUFFER_MEMBER
};

FramebufferGL zorvelFramebufferGL() {
  FramebufferGL fb;
#define ZORVEL_FRAMEBUFFER_ENTRY(name) fb.name = &zgl##name;
  ZORVEL_FRAMEBUFFER_FUNCTIONS(ZORVEL_FRAMEBUFFER_ENTRY)
#undef ZORVEL_FRAMEBUFFER_ENTRY
  return fb;
}

FramebufferGL desktopFramebufferGL() {
  FramebufferGL fb;
#define ZORVEL_FRAMEBUFFER_DESKTOP(name) \
  fb.name = reinterpret_cast<decltype(&zgl##name)>(eglGetProcAddress("gl" #name));
  ZORVEL_FRAMEBUFFER_FUNCTIONS(ZORVEL_FRAMEBUFFER_DESKTOP)
#undef ZORVEL_FRAMEBUFFER_DESKTOP
  return fb;
}

constexpr int kSize = 32;

struct Drawn {
  std::vector<unsigned char> pixels;
  GLenum status = 0, error = GL_NO_ERROR;
};

// A framebuffer of a colour and a depth renderbuffer of the given formats; a
// near green square drawn first, then a far red one over the whole of it,
// which the depth test keeps only where the green one is not.
Drawn drawOffScreen(const SceneGL& gl, const FramebufferGL& fb, GLenum colour, GLenum depth) {
  Drawn d;
  GLuint framebuffer = 0, buffers[2] = {};
  fb.GenFramebuffers(1, &framebuffer);
  fb.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  fb.GenRenderbuffers(2, buffers);
  fb.BindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  fb.RenderbufferStorage(GL_RENDERBUFFER, colour, kSize, kSize);
  fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  fb.BindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  fb.RenderbufferStorage(GL_RENDERBUFFER, depth, kSize, kSize);
  fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  d.status = fb.CheckFramebufferStatus(GL_FRAMEBUFFER);

  pixelSpace(gl, kSize);
  gl.ClearDepth(1.0);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  auto square = [&](float x0, float y0, float x1, float y1, float z) {
    gl.Begin(GL_QUADS);
    gl.Vertex3f(x0, y0, z);
    gl.Vertex3f(x1, y0, z);
    gl.Vertex3f(x1, y1, z);
    gl.Vertex3f(x0, y1, z);
    gl.End();
  };
  gl.Color3f(0.0f, 1.0f, 0.0f);
  square(8, 8, 24, 24, 0.5f);  // under glOrtho a larger z is nearer
  gl.Color3f(1.0f, 0.0f, 0.0f);
  square(0, 0, kSize, kSize, -0.5f);
  gl.Disable(GL_DEPTH_TEST);
  d.pixels = readPixels(gl, kSize, kSize);
  d.error = gl.GetError();

  fb.BindFramebuffer(GL_FRAMEBUFFER, 0);
  fb.DeleteRenderbuffers(2, buffers);
  fb.DeleteFramebuffers(1, &framebuffer);
  return d;
}

struct Formats {
  const char* name;
  GLenum colour, depth;
};

void PrintTo(const Formats& f, std::ostream* os) { *os << f.name; }

class RenderbuffersOnMesa : public ::testing::TestWithParam<Formats> {};

TEST_P(RenderbuffersOnMesa, AreCompleteAndDrawTheDesktopPicture) {
  const Formats& f = GetParam();
  Drawn reference, emulated;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) {
    reference = drawOffScreen(gl, desktopFramebufferGL(), f.colour, f.depth);
  })) << "no desktop GL context on this machine";
  ASSERT_EQ(reference.status, GLenum(GL_FRAMEBUFFER_COMPLETE)) << "the reference scene itself is faulty";
  ASSERT_EQ(reference.error, GLenum(GL_NO_ERROR));
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) {
    emulated = drawOffScreen(gl, zorvelFramebufferGL(), f.colour, f.depth);
  })) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulated.status, GLenum(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(emulated.error, GLenum(GL_NO_ERROR));
  expectSame(f.name, reference.pixels, emulated.pixels, kSize);
  const std::size_t centre = (kSize / 2 * kSize + kSize / 2) * 4;
  ASSERT_GT(emulated.pixels.size(), centre + 2);
  EXPECT_EQ(emulated.pixels[centre + 1], 255) << "the near square stays in front";
  EXPECT_EQ(emulated.pixels[0], 255) << "the far one covers the rest";
}

const Formats kFormats[] = {
    {"Depth32", GL_RGBA8, GL_DEPTH_COMPONENT32},
    {"UnsizedColourAndDepth", GL_RGBA, GL_DEPTH_COMPONENT},
    {"RGB8AndDepth24", GL_RGB8, GL_DEPTH_COMPONENT24},
};

INSTANTIATE_TEST_SUITE_P(Formats, RenderbuffersOnMesa, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Formats>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
