#pragma once
// GL's conversions of a state value to the type of the query that reads it,
// one rule for the boolean, integer, float and double forms of a getter: a
// boolean is true for every value other than zero; an integer takes a float
// rounded to the nearest integer, but a colour component or a normal
// coordinate ("normalized") maps [-1, 1] linearly onto the integer's whole
// range; a float or double keeps the value. Values are clamped before they
// convert, so NaN and values out of range never convert undefined.
#include <cmath>
#include <limits>
#include <type_traits>

#include "generated/gl_types.gen.h"

namespace Zorvel {

// The nearest integer, halves away from zero; NaN gives 0, values past the
// type's range its ends.
template <class I>
I roundedInteger(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded >= double(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  if (rounded <= double(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  return I(rounded);
}

// [-1, 1] onto [min, max]: c = ((2^b - 1) f - 1) / 2, to the nearest integer.
// -1 gives the most negative value, 1 the most positive, 0 gives 0.
template <class I>
I normalizedInteger(double value) {
  if (std::isnan(value)) return 0;
  const double f = value < -1.0 ? -1.0 : value > 1.0 ? 1.0 : value;
  const double range = double(std::numeric_limits<I>::max()) - double(std::numeric_limits<I>::min());
  const double c = std::floor((range * f - 1.0) / 2.0 + 0.5);
  if (c >= double(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  if (c <= double(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  return I(c);
}

template <class T>
T queryValueAs(double value, bool normalized = false) {
  if constexpr (std::is_same_v<T, GLboolean>) {
    return value != 0.0 ? GLboolean(GL_TRUE) : GLboolean(GL_FALSE);
  } else if constexpr (std::is_integral_v<T>) {
    return normalized ? normalizedInteger<T>(value) : roundedInteger<T>(value);
  } else {
    return T(value);
  }
}

}  // namespace Zorvel
