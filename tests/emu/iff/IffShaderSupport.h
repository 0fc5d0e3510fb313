#pragma once
// An emulator without a context for tests of the generated shader texts and
// of the processed state: its state is set through its own GL-like setters,
// and the texts come from the generators after processing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "emu/checks.h"
#include "IffParts.h"
#include "emu/iff/iff.h"
#include "emu/iff/shaders.h"
#include "info/emu_info.h"

namespace Zorvel {
namespace TestSupport {

enum class Target { gles, legacy, glsl140 };

struct IffTextMaker {
  IffTextMaker() : ctx(std::make_unique<ZorvelContext>()), iff(std::make_unique<Emu::Iff>()) {
    // The calls that judge a unit are given a context that advertises a
    // coordinate set for every unit.
    ctx->emuInfo = new EmuInfo;
    ctx->emuInfo->maxTextureCoords = Emu::IffLimits::textureUnitCount;
    // The layout of a driver with 16 generic attributes.
    for (int i = 0; i < 16; ++i) attributeMap[i] = i;
    for (GLenum format : {GL_ALPHA, GL_RGB, GL_RGBA, GL_LUMINANCE, GL_LUMINANCE_ALPHA})
      parts(iff).textures().baseFormats()[format] = format;
    target(Target::gles);
  }

  void target(Target t) {
    dialect.gles = t == Target::gles;
    dialect.legacy = t == Target::legacy;
  }
  // Immediate mode: every generic array of the emulator's own object enabled.
  void immediateArrays() { parts(iff).state().raw.arrayEnables = 0xffff; }
  void enable(GLenum cap) { iff->ShadowEnable(ctx.get(), cap); }
  void enableOnUnit(unsigned unit, GLenum cap) { iff->EnableIndexed(ctx.get(), cap, unit); }
  void bindTexture(unsigned unit, GLenum target, GLuint texture, GLint internalFormat) {
    iff->ShadowActiveTexture(GL_TEXTURE0 + unit);
    iff->ShadowTextureInfo(texture, target, 0, internalFormat);
    iff->ShadowTexBinding(target, texture);
  }
  void texEnv(unsigned unit, GLenum pname, int value) {
    iff->TexEnv(GLenum(GL_TEXTURE0 + unit), GL_TEXTURE_ENV, pname, value);
  }

  // What the generators are given: the emulator's program key, brought up
  // to date as a draw does (the changes made since the last text form a new
  // batch of the change counter), with the dialect, layout and program
  // number of the test.
  Emu::GeneratorInput input() {
    iff->UpdateProgramKey();
    parts(iff).version().Reset();
    return {iff->state().processed, dialect, attributeMap, programNumber};
  }
  std::string vertex() {
    Emu::ShaderText out;
    Emu::GenerateVertexShaderSource(input(), out);
    return out.str();
  }
  std::string fragment() {
    Emu::ShaderText out;
    Emu::GenerateFragmentShaderSource(input(), out);
    return out.str();
  }
  // The fragment stage of an application's vertex shader alone.
  std::string fragmentStage(const Emu::IffUserProgramInstanceKey& key) {
    Emu::ShaderText out;
    Emu::GenerateFragmentStageSource(input(), key, out);
    return out.str();
  }

  Emu::ShaderDialect dialect;
  std::int32_t attributeMap[Emu::IffLimits::maxAttributes] = {};
  std::uint32_t programNumber = 1;
  std::unique_ptr<ZorvelContext> ctx;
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
