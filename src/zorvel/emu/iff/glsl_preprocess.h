#pragma once
// GLSL's preprocessor, for the rare question that the text alone does not
// answer: which names remain once macros are expanded and #if groups are
// resolved (and, for a gl_TexCoord subscripted by a macro, the text the
// driver is then given). glslang's preprocessor answers it where the build
// has glslang.
#include <string>

namespace Zorvel {
namespace Shader {

// The fragment shader text after preprocessing, in `out` (its continued
// lines joined, each line kept where it was); false when no
// preprocessor is at hand, the text nests parentheses or the unary
// operators of its directives more than 128 deep, or the preprocessor
// rejects the text (`out` is then unspecified). Any thread may call it; the calls of all threads run one
// after another.
bool PreprocessFragmentShader(const std::string& text, std::string& out);

}  // namespace Shader
}  // namespace Zorvel
