#pragma once
// What the emulator's generated operations call besides its members: the
// adapters of the targets whose arguments must really be converted, and the
// attribute entry that every immediate-mode attribute call inlines. Only the
// emulator's own sources and its generated operations include it.
#include "core/context.h"
#include "emu/engine.h"
#include "emu/iff/iff.h"

namespace Zorvel {
namespace Emu {

// Attribute values as floats. Unnormalised, an integer keeps its value;
// normalised, it is divided by its type's largest value in single precision
// (negative values are not clamped: -128 as a byte gives -128/127).
template <int N, bool normalize, class T>
void Iff::Attribute(ZorvelContext* ctx, unsigned int index, const T* v) {
  if (index >= arrays_.attributeCount() || !v) return;
  auto value = [](T x) {
    if constexpr (normalize) {
      static_assert(std::is_integral_v<T>, "only integers are normalised");
      return normalizedFloat(x);
    } else {
      return float(x);
    }
  };
  immediate_.SetCurrent(index, value(v[0]), N >= 2 ? value(v[1]) : 0.0f, N >= 3 ? value(v[2]) : 0.0f,
                        N >= 4 ? value(v[3]) : 1.0f);
  StampAttributes();
  // Outside glBegin/glEnd a position draws nothing and keeps nothing.
  if (index == immediate_.provokingAttribute() && ctx->beginEndOpen) Provoke(ctx);
}

// The adapters the emulator's routing targets use where an argument must
// really be converted: a GL matrix array becomes the emulator's matrix (a null
// array is no matrix at all), and an application's uniform goes into the
// store only while its program is drawn through instances (true); otherwise
// the call goes on to the driver.
namespace Adapt {
template <class T>
void matrix(Iff& iff, const T* m, void (Iff::*apply)(const r3::Matrix4<float>&)) {
  if (m) (iff.*apply)(r3::Matrix4<float>(m));
}
template <class T>
void matrix(Iff& iff, GLenum mode, const T* m, void (Iff::*apply)(GLenum, const r3::Matrix4<float>&)) {
  if (m) (iff.*apply)(mode, r3::Matrix4<float>(m));
}
template <class T>
bool uniform(Iff& iff, ZorvelContext* ctx, int components, GLint location, T x, T y, T z, T w) {
  if (!iff.applicationPrograms().currentInstanceInfo()) return false;
  iff.Uniform<T>(ctx, components, location, 1, x, y, z, w);
  return true;
}
template <class T>
bool uniforms(Iff& iff, ZorvelContext* ctx, int components, GLint location, GLsizei count, const T* values) {
  if (!iff.applicationPrograms().currentInstanceInfo()) return false;
  iff.Uniform<T>(ctx, components, location, count, values);
  return true;
}
template <class T>
bool uniformMatrices(Iff& iff, ZorvelContext* ctx, int columns, int rows, GLint location, GLsizei count,
                     GLboolean transpose, const T* values) {
  if (!iff.applicationPrograms().currentInstanceInfo()) return false;
  iff.UniformMatrix<T>(ctx, columns, rows, location, count, transpose, values);
  return true;
}
}  // namespace Adapt

}  // namespace Emu
}  // namespace Zorvel
