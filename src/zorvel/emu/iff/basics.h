#pragma once
// What every part of the fixed-function emulator builds on: its fixed sizes,
// which its components size their records by (the emulator inherits them:
// Iff::maxAttributes), the four-float value and its helpers.
#include <cstdint>

#include "util/linear.h"

namespace Zorvel {

// Four floats: current attributes, environment colours and the uniform
// state's vectors. The default is a point at the origin, (0, 0, 0, 1).
struct Float4 {
  float x, y, z, w;
  Float4() : x(0), y(0), z(0), w(1) {}
  Float4(float a, float b, float c, float d) : x(a), y(b), z(c), w(d) {}
  Float4(double a, double b, double c, double d) : x(float(a)), y(float(b)), z(float(c)), w(float(d)) {}
  Float4(int a, int b, int c, int d) : x(float(a)), y(float(b)), z(float(c)), w(float(d)) {}
};

namespace Emu {

void Copy(Float4& out, const float* v);
void Copy(float* out, const Float4& f);
// out = m * v, v a column.
void Transform(Float4& out, const r3::Matrix4<float>& m, const float* v);
// m, the inverse transpose of the modelview, with its upper-left 3 x 3
// scaled by GL_RESCALE_NORMAL's one factor.
r3::Matrix4<float> RescaleNormal(const r3::Matrix4<float>& m);

#ifndef ZORVEL_IMMEDIATE_STORE_VERTICES
#define ZORVEL_IMMEDIATE_STORE_VERTICES 8192
#endif
#ifndef ZORVEL_IMMEDIATE_STORE_INDICES
#define ZORVEL_IMMEDIATE_STORE_INDICES ZORVEL_IMMEDIATE_STORE_VERTICES
#endif

// The limits the records are sized by.
struct IffLimits {
  static constexpr unsigned maxAttributes = 16;
  static constexpr unsigned textureUnitCount = 4;
  static constexpr unsigned clientTextureUnits = 16;
  // The immediate-mode stores' sizes, in elements. Nothing else assumes
  // them: a test build sets other sizes (ZORVEL_IMMEDIATE_STORE_VERTICES,
  // ZORVEL_IMMEDIATE_STORE_INDICES) to show it.
  static constexpr unsigned maxBatchVertices = ZORVEL_IMMEDIATE_STORE_VERTICES;
  static constexpr unsigned vertexStoreSize = maxBatchVertices * maxAttributes;
  static constexpr unsigned maxBatchIndices = ZORVEL_IMMEDIATE_STORE_INDICES;
  // A cut keeps at most four elements and draws at least one primitive.
  static_assert(maxBatchVertices >= 8 && maxBatchIndices >= 8, "a full store holds a whole primitive and its tail");
  // An index keeps its current values in the vertex row of its place, and
  // the pair's indices become vertices in place.
  static_assert(maxBatchIndices <= maxBatchVertices, "every index has a vertex row");
  // Change points are kept in 16 bits.
  static_assert(maxBatchIndices <= 65536, "an index's place fits a change point");
  static constexpr unsigned programCacheSize = 256;
  static constexpr std::int32_t noGenericAttribute = 99;
  // The row of the current values past the attributes' own, which the
  // calls of an attribute that has no generic attribute write (and nothing
  // reads), so that they need not test the attribute's index first.
  static constexpr unsigned sinkRow = maxAttributes;
};

}  // namespace Emu
}  // namespace Zorvel
