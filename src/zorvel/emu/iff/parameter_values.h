#pragma once
// The parameter values of the fixed-function setters (glLight, glMaterial,
// glFog, glLightModel, glTexGen in their f, fv, i, iv, d and dv forms).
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

}  // namespace Emu
}  // namespace Zorvel
