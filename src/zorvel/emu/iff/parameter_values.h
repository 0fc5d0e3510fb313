#pragma once
// The parameter values of the fixed-function setters (glLight, glMaterial,
// glFog, glLightModel, glTexGen, glTexEnv in their f, fv, i, iv, d and dv
// forms) and the values of its queries.
#include <cmath>
#include <type_traits>

namespace Zorvel {
namespace Emu {

// Parameter values of the f, fv, i, iv (and d, dv) forms as floats: an array
// gives element i, a scalar itself. The N form divides integers by
// 2147483647 (colours). A scalar form of a several-valued parameter thus
// sets all of its values to the one value.
template <class T>
float ZFFToFloat(int i, T value) {
  if constexpr (std::is_pointer_v<T>) {
    return float(value[i]);
  } else {
    (void)i;
    return float(value);
  }
}
inline float ZFFNormalized(float v) { return v; }
inline float ZFFNormalized(double v) { return float(v); }
inline float ZFFNormalized(int v) { return float(double(v) / 2147483647.0); }
template <class T>
float ZFFToFloatN(int i, T value) {
  if constexpr (std::is_pointer_v<T>) {
    return ZFFNormalized(value[i]);
  } else {
    (void)i;
    return ZFFNormalized(value);
  }
}
template <class T>
constexpr bool ZFFIsVector(T) {
  return std::is_pointer_v<T>;
}

namespace IffDetail {

// A float as an integer toward zero, clamped first: NaN gives 0.
inline int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return int(value);
}
inline unsigned truncateToUnsigned(double value) {
  if (std::isnan(value) || value <= 0.0) return 0;
  if (value >= 4294967295.0) return 4294967295u;
  return unsigned(value);
}

// A stored float as a query of type T gives it: integers truncate.
template <class T>
T queryValue(float value) {
  if constexpr (std::is_integral_v<T>) {
    return T(truncateToInt(value));
  } else {
    return T(value);
  }
}

}  // namespace IffDetail
}  // namespace Emu
}  // namespace Zorvel
