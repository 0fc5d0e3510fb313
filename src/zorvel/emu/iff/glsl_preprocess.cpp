// glslang's preprocessor, initialised once per process and used by one
// thread at a time.
#include "emu/iff/glsl_preprocess.h"

#ifdef ZORVEL_HAVE_GLSLANG
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <mutex>
#endif

namespace Zorvel {
namespace Shader {

#ifdef ZORVEL_HAVE_GLSLANG

namespace {

// glslang keeps process-wide state (its preprocessor's static strings, its
// symbol tables) that two threads' shaders would change at once: every use
// of it, from the process's initialisation to a shader's destruction, holds
// this one lock, whichever context and thread adapts the shader.
// (A mutex is constant-initialised: ready before any constructor runs.)
std::mutex glslangLock;

}  // namespace

bool PreprocessFragmentShader(const std::string& text, std::string& out) {
  std::lock_guard<std::mutex> held(glslangLock);
  static bool initialised = false;
  if (!initialised) initialised = glslang::InitializeProcess();
  glslang::TShader shader(EShLangFragment);
  const char* strings[1] = {text.c_str()};
  shader.setStrings(strings, 1);
  glslang::TShader::ForbidIncluder includer;
  // The text's own #version decides; a text without one is taken as GLSL ES.
  return shader.preprocess(GetDefaultResources(), 100, EEsProfile, false, false, EShMsgDefault, &out, includer);
}

#else

bool PreprocessFragmentShader(const std::string&, std::string&) { return false; }

#endif

}  // namespace Shader
}  // namespace Zorvel
