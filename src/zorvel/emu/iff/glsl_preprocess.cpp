// glslang's preprocessor, initialised once per process.
#include "emu/iff/glsl_preprocess.h"

#ifdef ZORVEL_HAVE_GLSLANG
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <mutex>
#endif

namespace Zorvel {
namespace Shader {

#ifdef ZORVEL_HAVE_GLSLANG

bool PreprocessFragmentShader(const std::string& text, std::string& out) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { glslang::InitializeProcess(); });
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
