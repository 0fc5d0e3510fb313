// Off-screen framebuffers with renderbuffers of desktop formats Mesa's ES 2.0
// driver lacks, drawn through Zorvel and through Mesa's desktop GL: each is
// complete on both, its depth or stencil test hides what lies behind, and the
// pictures are the same, with no GL error left behind. The formats are given
// through glRenderbufferStorage, its EXT form or the named form of direct
// state access; the reference always takes glRenderbufferStorage.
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
  X(FramebufferRenderbuffer) X(GenFramebuffers) X(GenRenderbuffers) X(RenderbufferStorage)                \
  X(RenderbufferStorageEXT) X(NamedRenderbufferStorageEXT) X(StencilFunc) X(StencilOp) X(ClearStencil)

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

// The call that gives the bound renderbuffer its storage.
enum class Storage { core, ext, named };

void store(const FramebufferGL& fb, Storage storage, GLuint renderbuffer, GLenum format) {
  switch (storage) {
    case Storage::core: fb.RenderbufferStorage(GL_RENDERBUFFER, format, kSize, kSize); return;
    case Storage::ext: fb.RenderbufferStorageEXT(GL_RENDERBUFFER, format, kSize, kSize); return;
    case Storage::named: fb.NamedRenderbufferStorageEXT(renderbuffer, format, kSize, kSize); return;
  }
}

struct Formats {
  const char* name;
  GLenum colour, depth;
  // The second renderbuffer's attachment: a stencil one hides by the stencil test.
  GLenum attachment = GL_DEPTH_ATTACHMENT;
  Storage storage = Storage::core;
};

void PrintTo(const Formats& f, std::ostream* os) { *os << f.name; }

// The test that keeps the far square from covering the near one: the depth
// test, or the stencil test, which the near square marks with 1.
void hideBehind(const SceneGL& gl, const FramebufferGL& fb, GLenum attachment, bool near) {
  if (attachment == GL_DEPTH_ATTACHMENT) {
    if (near) {
      gl.ClearDepth(1.0);
      gl.Clear(GL_DEPTH_BUFFER_BIT);
      gl.Enable(GL_DEPTH_TEST);
      gl.DepthFunc(GL_LESS);
    }
    return;
  }
  if (near) {
    fb.ClearStencil(0);
    gl.Clear(GL_STENCIL_BUFFER_BIT);
    gl.Enable(GL_STENCIL_TEST);
    fb.StencilFunc(GL_ALWAYS, 1, 0xFF);
    fb.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  } else {
    fb.StencilFunc(GL_NOTEQUAL, 1, 0xFF);
    fb.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
}

struct Drawn {
  std::vector<unsigned char> pixels;
  GLenum status = 0, error = GL_NO_ERROR;
};

// A framebuffer of a colour and a depth (or stencil) renderbuffer of the
// given formats; a near green square drawn first, then a far red one over the
// whole of it, which the depth or stencil test keeps only where the green
// one is not.
Drawn drawOffScreen(const SceneGL& gl, const FramebufferGL& fb, const Formats& f, Storage storage) {
  Drawn d;
  GLuint framebuffer = 0, buffers[2] = {};
  fb.GenFramebuffers(1, &framebuffer);
  fb.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  fb.GenRenderbuffers(2, buffers);
  fb.BindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  store(fb, storage, buffers[0], f.colour);
  fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  fb.BindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  store(fb, storage, buffers[1], f.depth);
  fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, f.attachment, GL_RENDERBUFFER, buffers[1]);
  d.status = fb.CheckFramebufferStatus(GL_FRAMEBUFFER);

  pixelSpace(gl, kSize);
  hideBehind(gl, fb, f.attachment, true);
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
  hideBehind(gl, fb, f.attachment, false);
  gl.Color3f(1.0f, 0.0f, 0.0f);
  square(0, 0, kSize, kSize, -0.5f);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_STENCIL_TEST);
  d.pixels = readPixels(gl, kSize, kSize);
  d.error = gl.GetError();

  fb.BindFramebuffer(GL_FRAMEBUFFER, 0);
  fb.DeleteRenderbuffers(2, buffers);
  fb.DeleteFramebuffers(1, &framebuffer);
  return d;
}

class RenderbuffersOnMesa : public ::testing::TestWithParam<Formats> {};

TEST_P(RenderbuffersOnMesa, AreCompleteAndDrawTheDesktopPicture) {
  const Formats& f = GetParam();
  Drawn reference, emulated;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) {
    reference = drawOffScreen(gl, desktopFramebufferGL(), f, Storage::core);
  })) << "no desktop GL context on this machine";
  ASSERT_EQ(reference.status, GLenum(GL_FRAMEBUFFER_COMPLETE)) << "the reference scene itself is faulty";
  ASSERT_EQ(reference.error, GLenum(GL_NO_ERROR));
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) {
    emulated = drawOffScreen(gl, zorvelFramebufferGL(), f, f.storage);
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
    // Colour of fewer than 8 bits a channel, in the 16-bit formats that hold it.
    {"RGB5", GL_RGB5, GL_DEPTH_COMPONENT24},
    {"RGB4", GL_RGB4, GL_DEPTH_COMPONENT24},
    {"R3G3B2", GL_R3_G3_B2, GL_DEPTH_COMPONENT24},
    {"RGBA2", GL_RGBA2, GL_DEPTH_COMPONENT24},
    {"RGBA4", GL_RGBA4, GL_DEPTH_COMPONENT16},
    {"RGB5A1", GL_RGB5_A1, GL_DEPTH_COMPONENT16},
    {"RGB5ThroughTheEXTForm", GL_RGB5, GL_DEPTH_COMPONENT, GL_DEPTH_ATTACHMENT, Storage::ext},
    {"RGBA2ThroughTheNamedForm", GL_RGBA2, GL_DEPTH_COMPONENT, GL_DEPTH_ATTACHMENT, Storage::named},
    // Stencil of fewer than 8 bits, in 8.
    {"StencilIndex1", GL_RGBA8, GL_STENCIL_INDEX1, GL_STENCIL_ATTACHMENT},
    {"StencilIndex4", GL_RGB5, GL_STENCIL_INDEX4, GL_STENCIL_ATTACHMENT},
    {"StencilIndex4ThroughTheEXTForm", GL_RGBA2, GL_STENCIL_INDEX4, GL_STENCIL_ATTACHMENT, Storage::ext},
};

INSTANTIATE_TEST_SUITE_P(Formats, RenderbuffersOnMesa, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Formats>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
