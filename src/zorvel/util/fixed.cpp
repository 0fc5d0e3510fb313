#include "util/fixed.h"

#include <cmath>
#include <limits>

namespace Zorvel {

// Truncates toward zero, saturating at the ends of the range and taking NaN
// as the lowest value, so no input converts with undefined behaviour.
static GLfixed saturatingFixed(double scaled) {
  if (std::isnan(scaled)) return std::numeric_limits<GLfixed>::min();
  if (scaled >= 2147483648.0) return std::numeric_limits<GLfixed>::max();
  if (scaled < -2147483648.0) return std::numeric_limits<GLfixed>::min();
  return static_cast<GLfixed>(scaled);
}

float fixedToFloat(GLfixed value) { return static_cast<float>(value) / 65536.0f; }

GLfixed floatToFixed(float value) {
  // The product is formed in single precision, as the conversion is defined.
  return saturatingFixed(static_cast<double>(value * 65536.0f));
}

GLfixed doubleToFixed(double value) { return saturatingFixed(value * 65536.0); }

double floatToDouble(float value) { return value; }

float doubleToFloat(double value) { return static_cast<float>(value); }

void fixedToFloat(float* destination, const GLfixed* source, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) destination[i] = fixedToFloat(source[i]);
}

void fixedToDouble(double* destination, const GLfixed* source, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) destination[i] = fixedToFloat(source[i]);
}

void floatToFixed(GLfixed* destination, const float* source, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) destination[i] = floatToFixed(source[i]);
}

void floatToDouble(double* destination, const float* source, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) destination[i] = source[i];
}

void doubleToFixed(GLfixed* destination, const double* source, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) destination[i] = doubleToFixed(source[i]);
}

void doubleToFloat(float* destination, const double* source, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) destination[i] = static_cast<float>(source[i]);
}

}  // namespace Zorvel
