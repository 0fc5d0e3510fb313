#pragma once
// Conversions of GL parameters between the float and integer forms of a
// call, clamped before they convert so that NaN, negative or huge values
// never convert out of range.
#include <cmath>
#include <type_traits>

#include "generated/gl_types.gen.h"
#include "util/query_value.h"

namespace Zorvel {
namespace State {

// Truncated toward zero; NaN gives 0.
template <class T>
GLint truncatedInt(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return 0;
    if (value >= T(2147483647.0)) return 2147483647;
    if (value <= T(-2147483648.0)) return -2147483647 - 1;
  }
  return static_cast<GLint>(value);
}

// Rounded to the nearest integer, halves away from zero, as GL takes a float
// for an integer state value (the pixel store); NaN gives 0.
template <class T>
GLint roundedInt(T value) {
  if constexpr (std::is_floating_point_v<T>) return roundedInteger<GLint>(double(value));
  return static_cast<GLint>(value);
}

// An enum or other unsigned value given as a number; negative and NaN give 0.
template <class T>
GLuint unsignedValue(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value) || value <= T(0)) return 0;
    if (value >= T(4294967295.0)) return 4294967295u;
  }
  return static_cast<GLuint>(value);
}

// A flag from a number: true for every non-zero value.
template <class T>
GLboolean flagValue(T value) {
  return value != T(0) ? 1 : 0;
}

// A flag byte as GL's integer form stores it: the low byte of the value, a
// float truncated toward zero first.
template <class T>
GLboolean lowByte(T value) {
  return static_cast<GLboolean>(static_cast<GLuint>(truncatedInt(value)) & 0xFFu);
}

// A colour component given as an integer maps [-2^31, 2^31 - 1] onto [-1, 1].
inline GLfloat colorComponent(GLfloat value) { return value; }
inline GLfloat colorComponent(GLint value) { return static_cast<GLfloat>(static_cast<double>(value) / 2147483647.0); }

}  // namespace State
}  // namespace Zorvel
