#pragma once
// What the emulator's generated operations call besides its members: the
// adapters of the targets whose arguments must really be converted (the
// attribute calls' among them), and the attribute entry that every
// immediate-mode attribute call inlines. Only the
// emulator's own sources and its generated operations include it.
#include <type_traits>

#include "core/context.h"
#include "emu/engine.h"
#include "emu/iff/driver_calls.h"
#include "emu/iff/iff.h"

namespace Zorvel {
namespace Emu {

// Attribute values as floats. Unnormalised, an integer keeps its value;
// normalised, it is divided by its type's largest value in single precision
// (negative values are not clamped: -128 as a byte gives -128/127). Always
// inline, and whole: the compiler would otherwise put the vertex's part in a
// function of its own that every attribute call then calls.
// `mayProvoke` false: the caller knows the attribute is not the position.
template <int N, bool normalize, class T>
__attribute__((always_inline)) inline void Iff::Attribute(Unentered operation, unsigned int index, const T* v,
                                                          bool mayProvoke) {
  if (index >= arrays_.attributeCount() || !v) return;
  StoreAttribute<N, normalize, T>(index * sizeof(Float4), ImmediateMode::rowMark(index), v);
  // Outside glBegin/glEnd a position draws nothing and keeps nothing.
  if (mayProvoke && index == ImmediateMode::provokingAttribute && operation.context()->beginEndOpen)
    Provoke(operation);
}

template <int N, bool normalize, class T>
__attribute__((always_inline)) inline void Iff::StoreAttribute(std::uint32_t rowOffset, std::uint32_t mark,
                                                               const T* v) {
  auto value = [](T x) {
    if constexpr (normalize) {
      static_assert(std::is_integral_v<T>, "only integers are normalised");
      return normalizedFloat(x);
    } else {
      return float(x);
    }
  };
  immediate_.SetCurrentRow(rowOffset, mark, value(v[0]), N >= 2 ? value(v[1]) : 0.0f, N >= 3 ? value(v[2]) : 0.0f,
                           N >= 4 ? value(v[3]) : 1.0f);
}

// Out of line, with the copy inlined in it: the position's call then keeps
// no register to save around it, and jumps here only inside a pair.
__attribute__((noinline)) inline void Iff::Provoke(Unentered operation) {
  if (__builtin_expect(!immediate_.narrowVertices(), false)) return ProvokeWide(operation);
  if (immediate_.AddNarrowVertex()) DrawFullBatch(operation);
}

// The emulator's inline operations: what every attribute, matrix and
// uniform call of the application runs through.
template <class T>
inline void Iff::Uniform(ZorvelContext* ctx, GLint components, GLint location, GLsizei count, T x, T y, T z, T w) {
  const T values[4] = {x, y, z, w};
  Uniform(ctx, UniformType<T>(), components, location, count, values);
}

template <class T>
inline void Iff::Uniform(ZorvelContext* ctx, GLint components, GLint location, GLsizei count, const T* values) {
  Uniform(ctx, UniformType<T>(), components, location, count, static_cast<const void*>(values));
}

template <class T>
constexpr GLenum Iff::UniformType() {
  if constexpr (std::is_same_v<T, float>) return GL_FLOAT;
  if constexpr (std::is_same_v<T, int>) return GL_INT;
  if constexpr (std::is_same_v<T, unsigned int>) return GL_UNSIGNED_INT;
  return GL_DOUBLE;
}

// An attribute the application set itself: the driver's value of it is no
// longer the one the emulator last sent.
inline void Iff::ForgetSentValue(unsigned int index) {
  if (index < 32) immediate_.ForgetSent(std::uint32_t(1) << index);
}

// Every attribute, texture coordinates of unit 0 only (glMultiTexCoord's
// unit is the application's), writes its fixed row with no test of the
// index: before the layout, or without a generic attribute, that is the sink
// row. Only the position maps to the provoking attribute (the attribute
// maps keep generic attribute 0 for it), so only its calls test for a
// vertex; no pair is open before the layout.
template <int N, bool normalize, class T>
__attribute__((always_inline)) inline void Iff::FixedAttribute(Unentered operation, int attribute, int unit,
                                                               const T* v) {
  if (attribute == ffTexCoord && unit != 0) {
    // glMultiTexCoord's unit, from its target: below GL_TEXTURE0 it is
    // negative, which AttrIndex would read as the client active unit.
    const int index = unit < 0 ? -1 : AttrIndex(ZorvelFixedFunctionAttrib(attribute), unit);
    if (index < 0) return RefuseTexCoordUnit(operation);
    return Attribute<N, normalize, T>(operation, unsigned(index), v, false);
  }
  if (!v) return;
  StoreAttribute<N, normalize, T>(arrays_.FixedRowOffset(ZorvelFixedFunctionAttrib(attribute)),
                                  ImmediateMode::fixedMark(attribute), v);
  // Outside glBegin/glEnd a position draws nothing.
  if (attribute == ffPosition && operation.context()->beginEndOpen) Provoke(operation);
}

inline void Iff::PushMatrix() {
  MatrixPush(matrices_.mode());
}

inline void Iff::PopMatrix() {
  MatrixPop(matrices_.mode());
}

inline void Iff::LoadIdentity() {
  MatrixLoadIdentity(matrices_.mode());
}

inline void Iff::LoadMatrix(const r3::Matrix4<float>& m) {
  MatrixLoad(matrices_.mode(), m);
}

inline void Iff::LoadTransposeMatrix(const r3::Matrix4<float>& m) {
  MatrixLoadTranspose(matrices_.mode(), m);
}

inline void Iff::MultMatrix(const r3::Matrix4<float>& m) {
  MatrixMult(matrices_.mode(), m);
}

inline void Iff::MultTransposeMatrix(const r3::Matrix4<float>& m) {
  MatrixMultTranspose(matrices_.mode(), m);
}

template <class T>
inline void Iff::Frustum(T left, T right, T bottom, T top, T zNear, T zFar) {
  MatrixFrustum<T>(matrices_.mode(), left, right, bottom, top, zNear, zFar);
}

template <class T>
inline void Iff::Ortho(T left, T right, T bottom, T top, T zNear, T zFar) {
  MatrixOrtho<T>(matrices_.mode(), left, right, bottom, top, zNear, zFar);
}

template <class T>
inline void Iff::Rotate(T angle, T x, T y, T z) {
  MatrixRotate<T>(matrices_.mode(), angle, x, y, z);
}

template <class T>
inline void Iff::Scale(T x, T y, T z) {
  MatrixScale<T>(matrices_.mode(), x, y, z);
}

template <class T>
inline void Iff::Translate(T x, T y, T z) {
  MatrixTranslate<T>(matrices_.mode(), x, y, z);
}

template <class T>
inline void Iff::RasterPosition(ZorvelContext* ctx, T x, T y, T z) {
  RasterPos(ctx, double(x), double(y), double(z));
}

template <class T>
inline void Iff::WindowPosition(ZorvelContext* ctx, T x, T y, T z) {
  WindowPos(ctx, double(x), double(y), double(z));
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
// GL refuses every uniform command while no program is current and no
// pipeline is bound, reading and changing nothing; the driver's binding is
// then the emulator's, or a program linked last, which must not take the
// values (true: refused).
inline bool refusedWithoutProgram(Iff& iff, ZorvelContext* ctx) {
  if (iff.applicationPrograms().draws()) return false;
  leaveError(ctx, GL_INVALID_OPERATION);
  return true;
}
template <class T>
bool uniform(Iff& iff, ZorvelContext* ctx, int components, GLint location, T x, T y, T z, T w) {
  if (refusedWithoutProgram(iff, ctx)) return true;
  if (!iff.applicationPrograms().currentInstanceInfo()) return false;
  iff.Uniform<T>(ctx, components, location, 1, x, y, z, w);
  return true;
}
template <class T>
bool uniforms(Iff& iff, ZorvelContext* ctx, int components, GLint location, GLsizei count, const T* values) {
  if (refusedWithoutProgram(iff, ctx)) return true;
  if (!iff.applicationPrograms().currentInstanceInfo()) return false;
  iff.Uniform<T>(ctx, components, location, count, values);
  return true;
}
// ES 2.0 takes no matrices given row by row (GL_INVALID_VALUE): the
// emulator sends them turned into GL's order.
template <class T>
bool uniformMatrices(Iff& iff, ZorvelContext* ctx, int columns, int rows, GLint location, GLsizei count,
                     GLboolean transpose, const T* values) {
  if (refusedWithoutProgram(iff, ctx)) return true;
  if (!iff.applicationPrograms().currentInstanceInfo()) {
    if constexpr (std::is_same<T, GLfloat>::value)
      if (transpose && iff.gles())
        return iff.applicationPrograms().SendTransposed(ctx, columns, rows, location, count, values);
    return false;
  }
  iff.UniformMatrix<T>(ctx, columns, rows, location, count, transpose, values);
  return true;
}

// The attribute calls of the operations, with their four values or their
// pointer: at a generic attribute (attr) or at a fixed-function one
// (fixedAttribute); `normalize` scales integers (the N forms). The
// application's own glVertexAttrib goes on to the driver, which then holds
// the value, converted its own way: what the emulator last sent it for that
// attribute is no longer what it holds. One plain inline step each, as the
// members they replace were: the operations then stay inline in the
// emulation functions of glVertex and glColor.
template <int N, bool normalize, class T, class... Values>
inline void attr(Iff& iff, Unentered operation, unsigned int index, Values... values) {
  if constexpr (sizeof...(Values) == 4) {
    const T v[4] = {values...};
    iff.Attribute<N, normalize, T>(operation, index, v);
  } else {
    iff.Attribute<N, normalize, T>(operation, index, values...);
  }
}
// These run entered already; a full batch enters again at the same level.
template <int N, class T, class... Values>
inline void applicationAttr(Iff& iff, ZorvelContext* ctx, unsigned int index, Values... values) {
  attr<N, false, T>(iff, Unentered(ctx, levelIff), index, values...);
  iff.ForgetSentValue(index);
}
template <int N, class T, class... Values>
inline void applicationAttrN(Iff& iff, ZorvelContext* ctx, unsigned int index, Values... values) {
  attr<N, true, T>(iff, Unentered(ctx, levelIff), index, values...);
  iff.ForgetSentValue(index);
}
template <int N, bool normalize, class T, class... Values>
inline void fixedAttribute(Iff& iff, Unentered operation, int attribute, int unit, Values... values) {
  if constexpr (sizeof...(Values) == 4) {
    const T v[4] = {values...};
    iff.FixedAttribute<N, normalize, T>(operation, attribute, unit, v);
  } else {
    iff.FixedAttribute<N, normalize, T>(operation, attribute, unit, values...);
  }
}

}  // namespace Adapt

}  // namespace Emu
}  // namespace Zorvel
