// The pixel-buffer bindings of the client pixel-store group, through Zorvel
// on Mesa's strict ES 2.0 driver, which has pixel buffers
// (GL_NV_pixel_buffer_object), against Mesa's desktop GL making the same
// calls: a client pop and the group's defaults put them back as desktop GL
// does, and a read-back then writes where desktop GL's writes.
#include <gtest/gtest.h>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 8;

struct Buffers {
  GLuint pack = 0, unpack = 0;
};

Buffers pixelBuffers(const SceneGL& gl) {
  Buffers b;
  gl.GenBuffers(1, &b.pack);
  gl.GenBuffers(1, &b.unpack);
  gl.BindBuffer(GL_PIXEL_PACK_BUFFER, b.pack);
  gl.BufferData(GL_PIXEL_PACK_BUFFER, kSize * kSize * 4, nullptr, GL_STREAM_READ);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, b.unpack);
  gl.BufferData(GL_PIXEL_UNPACK_BUFFER, kSize * kSize * 4, nullptr, GL_STREAM_DRAW);
  return b;
}

// Each binding as 1 for the buffer, 0 for none, 2 for another; then a
// pixel read back into client memory, which a bound pack buffer keeps
// from being written (-7 then).
void pushBindings(const SceneGL& gl, const Buffers& b, Answers& out) {
  const GLint pack = integer(gl, GL_PIXEL_PACK_BUFFER_BINDING), unpack = integer(gl, GL_PIXEL_UNPACK_BUFFER_BINDING);
  out.push_back(pack == 0 ? 0 : GLuint(pack) == b.pack ? 1 : 2);
  out.push_back(unpack == 0 ? 0 : GLuint(unpack) == b.unpack ? 1 : 2);
  GLubyte pixel[4] = {7, 7, 7, 7};
  if (!pack) gl.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  out.push_back(pixel[0] == 7 ? -7 : pixel[0]);
  pushError(gl, out);
}

void letGo(const SceneGL& gl, Buffers& b) {
  gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  gl.DeleteBuffers(1, &b.pack);
  gl.DeleteBuffers(1, &b.unpack);
}

void popUnbinds(const SceneGL& gl, Answers& out) {
  gl.PushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  Buffers b = pixelBuffers(gl);
  pushBindings(gl, b, out);
  gl.PopClientAttrib();
  pushBindings(gl, b, out);
  letGo(gl, b);
}

void popBindsBack(const SceneGL& gl, Answers& out) {
  Buffers b = pixelBuffers(gl);
  gl.PushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  pushBindings(gl, b, out);
  gl.PopClientAttrib();
  pushBindings(gl, b, out);
  letGo(gl, b);
}

void defaultsUnbind(const SceneGL& gl, Answers& out) {
  Buffers b = pixelBuffers(gl);
  function(gl, &zglClientAttribDefaultEXT, "glClientAttribDefaultEXT")(GL_CLIENT_PIXEL_STORE_BIT);
  pushBindings(gl, b, out);
  letGo(gl, b);
}

struct BindingScene {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const BindingScene kScenes[] = {
    {"a pop unbinds the buffers bound after the push", popUnbinds},
    {"a pop binds back the buffers bound at the push", popBindsBack},
    {"the defaults unbind them", defaultsUnbind},
};

TEST(ClientPixelBuffersOnMesa, ArePutBackAsDesktopGLPutsThemBack) {
  ZorvelForceES2();
  for (const BindingScene& s : kScenes) {
    SCOPED_TRACE(s.name);
    expectDesktopAnswers(s.name, kSize, GL_NO_ERROR, s.scene);
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
