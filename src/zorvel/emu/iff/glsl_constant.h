#pragma once
// The value of a constant integer expression of GLSL, as an array's size is
// given: numbers, the text's own integer constants, parentheses and the
// integer operators of arithmetic and of bits.
#include <cstddef>
#include <string>
#include <vector>

#include "emu/iff/glsl_scan.h"

namespace Zorvel {
namespace Shader {

// A `const int` of a text's top level, by its name.
struct IntegerConstant {
  std::string name;
  long long value;
};
typedef std::vector<IntegerConstant> IntegerConstants;

// The value of the tokens [begin, end) of `text`; false where they are no
// expression of numbers and `constants` these operators make, or one that
// divides by zero, leaves the range of a 32-bit int or nests parentheses and
// unary operators deeper than the evaluator follows (128 levels).
bool ConstantValue(const std::string& text, const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                   const IntegerConstants& constants, long long& value);

// The `const int` declarations at the top level of `tokens` (a text's tokens
// without its directives), in order, each whose value the numbers and the
// constants before it give.
IntegerConstants IntegerConstantsOf(const std::string& text, const std::vector<Token>& tokens);

}  // namespace Shader
}  // namespace Zorvel
