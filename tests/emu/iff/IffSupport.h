#pragma once
// A context for fixed-function emulator tests: current on the thread, an
// ES 2.0 driver description, the emulator created and initialised as a
// context creates it, and a fake lower table behind the emulation layer.
// The driver layer records every call in the shared call log; a few of its
// slots also keep the state the emulator relies on (object names, buffer
// bindings) and what it uploads and draws.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EmulationSupport.h"
#include "FakeEmulators.h"
#include "emu/checks.h"
#include "IffParts.h"
#include "emu/iff/iff.h"
#include "generated/emu_operations.gen.h"
#include "generated/emulator_create.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"

namespace Zorvel {
namespace TestSupport {

// What reached the fake driver.
struct FakeUpload {
  GLenum target;
  GLsizeiptr size;
  GLuint buffer;  // bound to the target at the time
  std::vector<unsigned char> bytes;
};
struct FakeDraw {
  GLenum mode;
  GLint first;
  GLsizei count;
  std::size_t uploads;  // uploads made before the draw
};
struct FakeGL {
  GLuint nextName = 1;
  GLuint arrayBuffer = 0;
  GLuint elementBuffer = 0;
  std::vector<FakeUpload> uploads;
  std::vector<FakeDraw> draws;
};

inline FakeGL& fakeGL() {
  static FakeGL gl;
  return gl;
}

namespace FakeProbes {
inline void genNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = fakeGL().nextName++;
}
inline void glGenBuffers(GLsizei n, GLuint* names) {
  callLog().push_back(callText("glGenBuffers", n));
  genNames(n, names);
}
inline void glGenVertexArrays(GLsizei n, GLuint* names) {
  callLog().push_back(callText("glGenVertexArrays", n));
  genNames(n, names);
}
inline void glBindBuffer(GLenum target, GLuint buffer) {
  callLog().push_back(callText("glBindBuffer", target, buffer));
  (target == GL_ARRAY_BUFFER ? fakeGL().arrayBuffer : fakeGL().elementBuffer) = buffer;
}
inline void glGetIntegerv(GLenum pname, GLint* data) {
  callLog().push_back(callText("glGetIntegerv", pname));
  if (pname == GL_ARRAY_BUFFER_BINDING) data[0] = GLint(fakeGL().arrayBuffer);
  if (pname == GL_ELEMENT_ARRAY_BUFFER_BINDING) data[0] = GLint(fakeGL().elementBuffer);
}
inline void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  callLog().push_back(callText("glBufferData", target, size, usage));
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  const GLuint bound = target == GL_ARRAY_BUFFER ? fakeGL().arrayBuffer : fakeGL().elementBuffer;
  fakeGL().uploads.push_back({target, size, bound, std::vector<unsigned char>(bytes, bytes + size)});
}
// A refill of storage the buffer already has: recorded as an upload of its
// first `size` bytes.
inline void glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
  callLog().push_back(callText("glBufferSubData", target, offset, size));
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  const GLuint bound = target == GL_ARRAY_BUFFER ? fakeGL().arrayBuffer : fakeGL().elementBuffer;
  fakeGL().uploads.push_back({target, size, bound, std::vector<unsigned char>(bytes, bytes + size)});
}
inline void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  callLog().push_back(callText("glDrawArrays", mode, first, count));
  fakeGL().draws.push_back({mode, first, count, fakeGL().uploads.size()});
}
inline void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  callLog().push_back(callText("glDrawElements", mode, count, type, indices));
  fakeGL().draws.push_back({mode, GLint(reinterpret_cast<std::uintptr_t>(indices) / 4), count,
                            fakeGL().uploads.size()});
}
}  // namespace FakeProbes

inline void installFakeGL(DispatchTableGL& driver) {
  fakeGL() = FakeGL();
  driver.set<Slot::glGenBuffers>(&FakeProbes::glGenBuffers);
  driver.set<Slot::glGenVertexArrays>(&FakeProbes::glGenVertexArrays);
  driver.set<Slot::glBindBuffer>(&FakeProbes::glBindBuffer);
  driver.set<Slot::glGetIntegerv>(&FakeProbes::glGetIntegerv);
  driver.set<Slot::glBufferData>(&FakeProbes::glBufferData);
  driver.set<Slot::glBufferSubData>(&FakeProbes::glBufferSubData);
  driver.set<Slot::glDrawArrays>(&FakeProbes::glDrawArrays);
  driver.set<Slot::glDrawElements>(&FakeProbes::glDrawElements);
}

inline std::vector<std::string>& capturedIffWarnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

class IffTest : public ::testing::Test {
 public:
  IffTest() : ctx(std::make_unique<ZorvelContext>()), current(ctx.get()), savedOps(Emu::iffOps) {
    savedSink = Emu::warningSink;
    Emu::warningSink = [](const char*, int, const std::string& text) { capturedIffWarnings().push_back(text); };
    capturedIffWarnings().clear();
    Emu::installIffOperations();
    fillRecordingLayer(ctx->dispatcher.driver);
    installFakeGL(ctx->dispatcher.driver);
    ctx->contextInfo = describedAs(Profile::es2);
    ctx->emuInfo = new EmuInfo;
    create(16);
  }
  ~IffTest() override {
    Emu::iffOps = savedOps;
    Emu::warningSink = savedSink;
  }

  // A fresh emulator, initialised as a context creates it, on a driver that
  // advertises `attributes` generic vertex attributes.
  void create(unsigned attributes) {
    ctx->emuIff.reset();
    ctx->emuInfo->maxVertexAttribs = attributes;
    ctx->interceptLevel = Emu::levelIff - 1;
    ctx->emuIff = new Emu::Iff;
    ctx->emuIff->Init(*ctx);
    ctx->interceptLevel = Emu::topLevel;
    callLog().clear();
    fakeGL().uploads.clear();
    fakeGL().draws.clear();
  }

  Emu::Iff& iff() { return *ctx->emuIff; }
  Emu::Iff::State& state() { return parts(ctx->emuIff).state(); }

  // The application's call, entering the chain at its front.
  template <unsigned S>
  Emu::Function<S> gl() {
    return ctx->dispatcher.front()->call<S>();
  }

  std::vector<std::string> sequence() const { return withoutArguments(callLog()); }

  std::unique_ptr<ZorvelContext> ctx;
  CurrentContext current;
  Emu::IffOps savedOps;
  void (*savedSink)(const char*, int, const std::string&) = nullptr;
};

// The floats of vertex `v` of an upload of vertices with `attributes`
// generic attributes: attribute a is at [a * 4 .. a * 4 + 3].
inline std::vector<float> uploadedVertex(const FakeUpload& upload, unsigned attributes, unsigned v) {
  std::vector<float> values(attributes * 4);
  std::memcpy(values.data(), upload.bytes.data() + std::size_t(v) * attributes * 16, attributes * 16);
  return values;
}

inline std::vector<float> floats(std::initializer_list<float> values) { return values; }

inline std::vector<float> floats(const Float4& f) { return {f.x, f.y, f.z, f.w}; }

}  // namespace TestSupport
}  // namespace Zorvel
