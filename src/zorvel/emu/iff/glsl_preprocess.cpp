// glslang's preprocessor, initialised once per process and used by one
// thread at a time.
#include "emu/iff/glsl_preprocess.h"

#ifdef ZORVEL_HAVE_GLSLANG
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <mutex>
#include <string>

#include "emu/iff/glsl_scan.h"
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

// glslang recurses once for each level of an #if expression's parentheses
// and unary operators, with no bound of its own (100,000 levels overflow
// the stack), and copies the arguments of nested macro calls at every level
// (1,000 levels take 230 MB, 3,000 nearly 2 GB). A text nested deeper than
// any shader nests is not handed to it: its question is left to the text as
// written.
const int kDeepestNesting = 128;

bool withinGlslangsReach(const std::string& text) {
  int depth = 0, signs = 0;
  for (const Token& t : scanGlsl(text).tokens) {
    const char c = t.kind == TokenKind::punctuation ? text[t.begin] : '\0';
    if (c == '(' && ++depth > kDeepestNesting) return false;
    if (c == ')' && depth > 0) --depth;
    signs = t.directive && (c == '!' || c == '~' || c == '-' || c == '+') ? signs + 1 : 0;
    if (signs > kDeepestNesting) return false;
  }
  return true;
}

// glslang takes no line continuation in GLSL ES 1.00, where the driver's
// compiler takes it as desktop GLSL does: each backslash before a line
// break goes with the break, and the breaks taken out are given back after
// the line they continue, so that every other line keeps its number.
std::string joinedLines(const std::string& text) {
  if (text.find('\\') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t owed = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      std::size_t next = i + 1;
      if (next < text.size() && text[next] == '\r') ++next;
      if (next < text.size() && text[next] == '\n') {
        ++owed;
        i = next;
        continue;
      }
    }
    out += c;
    if (c == '\n') {
      out.append(owed, '\n');
      owed = 0;
    }
  }
  out.append(owed, '\n');
  return out;
}

}  // namespace

bool PreprocessFragmentShader(const std::string& given, std::string& out) {
  const std::string text = joinedLines(given);
  if (!withinGlslangsReach(text)) return false;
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
