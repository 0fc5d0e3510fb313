#pragma once
// An emulator without a context for tests of the generated shader texts and
// of the processed state: its state is set through its own GL-like setters,
// and the texts come from the generators after processing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "emu/checks.h"
#include "emu/iff/iff.h"
#include "emu/iff/shaders.h"

namespace Zorvel {
namespace TestSupport {

enum class Target { gles, legacy, glsl140 };

struct IffTextMaker {
  IffTextMaker() : iff(std::make_unique<Emu::Iff>()) {
    // The layout of a driver with 16 generic attributes.
    for (int i = 0; i < 16; ++i) iff->clientArrays().setAttributeMap(i, i);
    iff->clientArrays().setTexCoordBegin(8);
    iff->clientArrays().setTexCoordEnd(16);
    iff->clientArrays().setTexCoordCount(8);
    iff->clientArrays().setAttributeCount(16);
    iff->programCache().setCount(1);
    for (GLenum format : {GL_ALPHA, GL_RGB, GL_RGBA, GL_LUMINANCE, GL_LUMINANCE_ALPHA})
      iff->textures().baseFormats()[format] = format;
    target(Target::gles);
  }

  void target(Target t) {
    iff->setGles(t == Target::gles);
    iff->setLegacy(t == Target::legacy);
  }
  // Immediate mode: every generic array of the emulator's own object enabled.
  void immediateArrays() { iff->state().raw.arrayEnables = 0xffff; }
  void enable(GLenum cap) { iff->ShadowEnable(cap); }
  void enableOnUnit(unsigned unit, GLenum cap) { iff->EnableIndexed(cap, unit); }
  void bindTexture(unsigned unit, GLenum target, GLuint texture, GLint internalFormat) {
    iff->ShadowActiveTexture(GL_TEXTURE0 + unit);
    iff->ShadowTextureInfo(texture, target, internalFormat);
    iff->ShadowTexBinding(target, texture);
  }
  void texEnv(unsigned unit, GLenum pname, int value) {
    iff->TexEnv(GLenum(GL_TEXTURE0 + unit), GL_TEXTURE_ENV, pname, value);
  }

  // Each text is taken as a draw would take it: the changes made since the
  // last one form a new batch of the change counter.
  std::string vertex() {
    iff->state().Process(iff.get());
    iff->version().Reset();
    Emu::ShaderText out;
    Emu::GenerateVertexShaderSource(iff.get(), iff->state(), out);
    return out.str();
  }
  std::string fragment() {
    iff->state().Process(iff.get());
    iff->version().Reset();
    Emu::ShaderText out;
    Emu::GenerateFragmentShaderSource(iff.get(), out);
    return out.str();
  }

  std::unique_ptr<Emu::Iff> iff;
};

// The emulator's warnings are kept for the test to read.
class IffShaderTest : public ::testing::Test, public IffTextMaker {
 protected:
  IffShaderTest() : savedSink(Emu::warningSink) {
    warnings().clear();
    Emu::warningSink = [](const char*, int, const std::string& text) { warnings().push_back(text); };
  }
  ~IffShaderTest() override { Emu::warningSink = savedSink; }

  static std::vector<std::string>& warnings() {
    static std::vector<std::string> texts;
    return texts;
  }

  void (*savedSink)(const char*, int, const std::string&);
};

inline bool contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

}  // namespace TestSupport
}  // namespace Zorvel
