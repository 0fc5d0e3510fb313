/*
 * Declares single-value and array conversions among GLfixed, float and double; the array forms
 * share names with the single ones but write through their first argument.
 */
#pragma once
// 16.16 fixed-point conversions for the ES 1.x fixed-point entry points.
#include <cstdint>

#include "generated/gl_types.gen.h"

namespace Zorvel {

float fixedToFloat(GLfixed value);
// In 16.16 format 1.5 is 0x18000, and values from -32768 to just under 32768 fit.
GLfixed floatToFixed(float value);
GLfixed doubleToFixed(double value);
double floatToDouble(float value);
float doubleToFloat(double value);

void fixedToFloat(float* destination, const GLfixed* source, std::uint32_t count);
void fixedToDouble(double* destination, const GLfixed* source, std::uint32_t count);
void floatToFixed(GLfixed* destination, const float* source, std::uint32_t count);
void floatToDouble(double* destination, const float* source, std::uint32_t count);
void doubleToFixed(GLfixed* destination, const double* source, std::uint32_t count);
void doubleToFloat(float* destination, const double* source, std::uint32_t count);

}  // namespace Zorvel
