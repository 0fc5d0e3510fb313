// The shared vector and matrix helpers: storage
// order, products in GL's order, the inverse with its singular cases, the
// projection matrices and rotations from quaternions.
#include <gtest/gtest.h>

#include "MatrixRows.h"

#include <cmath>
#include <limits>
#include <vector>

#include "util/linear.h"

namespace Zorvel {
namespace {

using M4 = r3::Matrix4<float>;
using V3 = r3::Vec3<float>;

using TestSupport::rows;

// Compares element by element with an absolute tolerance, for results that pass through rounding
// steps. A failure names the row and column.
void expectNear(const M4& actual, const M4& expected, float tolerance) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "at (" << r << ", " << c << ")";
}

// Element (r, c) lies at index c * 4 + r, so (0, 1) is array[4] and (3, 2) is array[11]. Ptr()
// gives that same order back.
TEST(Linear, Matrix4IsStoredColumnMajorAsGLArraysAre) {
  float array[16];
  for (int i = 0; i < 16; ++i) array[i] = float(i);
  const M4 m(array);
  EXPECT_EQ(m(1, 0), 1.0f);
  EXPECT_EQ(m(0, 1), 4.0f);
  EXPECT_EQ(m.element(3, 2), 11.0f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.Ptr()[i], array[i]);
  // Doubles are narrowed one by one: 1e300 is beyond float range and becomes infinity, and 0.1
  // becomes the nearest float.
  const double doubles[16] = {1e300, 0.1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const M4 d(doubles);
  EXPECT_TRUE(std::isinf(d(0, 0)));
  EXPECT_EQ(d(1, 0), 0.1f);
  EXPECT_TRUE(M4() == rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
}

TEST(Linear, ProductsPutTheLeftMatrixOutside) {
  // T * S applied to a point scales first, then translates.
  const M4 m = M4::Translate(V3(1.0f, 2.0f, 3.0f)) * M4::Scale(V3(2.0f, 3.0f, 4.0f));
  // Scaling gives (2, 3, 4) and translating then gives (3, 5, 7). The other order would give (4,
  // 9, 16).
  r3::Vec4<float> p(1, 1, 1, 1);
  m.MultMatrixVec(p);
  EXPECT_EQ(p.x, 3.0f);
  EXPECT_EQ(p.y, 5.0f);
  EXPECT_EQ(p.z, 7.0f);
  EXPECT_EQ(p.w, 1.0f);
  const M4 a = rows({{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  const M4 b = rows({{1, 0, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  // The two products differ, which fixes the order: a * b has 1*1 + 2*3 = 7 at (0, 0), and b * a
  // has 3*2 + 1*1 = 7 at (1, 1).
  EXPECT_TRUE(a * b == rows({{7, 2, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
  EXPECT_TRUE(b * a == rows({{1, 2, 0, 0}, {3, 7, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
}

// A three-component vector is taken with w = 1 and divided by the resulting w. Here x is (2 + 4) /
// 2 = 3, and y and z are halved.
TEST(Linear, APointIsDividedByItsW) {
  M4 m;
  m(3, 3) = 2.0f;
  m(0, 3) = 4.0f;
  V3 p(2.0f, 4.0f, 6.0f);
  m.MultMatrixVec(p);
  EXPECT_EQ(p.x, 3.0f);
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_EQ(p.z, 3.0f);
}

struct SingularCase {
  const char* what;
  M4 matrix;
};

// The result is exactly the identity, so a caller can't tell a failed inversion from the inverse
// of the identity. In the second case the last two rows are equal, so the zero pivot shows only at
// the final step of elimination.
TEST(Linear, AMatrixWithoutInverseInvertsToTheIdentity) {
  const SingularCase cases[] = {
      {"a zero row", rows({{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
      {"a zero left at (3, 3)", rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}})},
  };
  for (const SingularCase& c : cases) EXPECT_TRUE(c.matrix.Inverse() == M4()) << c.what;
}

TEST(Linear, InverseUndoesItsMatrix) {
  const M4 m = M4::Translate(V3(3.0f, -2.0f, 5.0f)) *
               r3::Quaternion<float>(V3(1.0f, 2.0f, 3.0f), 0.7f).GetMatrix4() * M4::Scale(V3(2.0f, 0.5f, 4.0f));
  // Both orders are checked because a one-sided error could pass in one of them. The rotation
  // brings in rounding, hence the tolerance.
  expectNear(m.Inverse() * m, M4(), 1e-5f);
  expectNear(m * m.Inverse(), M4(), 1e-5f);
  // Exact where every step is: a scale and a translation.
  EXPECT_TRUE(M4::Scale(V3(2.0f, 4.0f, 8.0f)).Inverse() == M4::Scale(V3(0.5f, 0.25f, 0.125f)));
  EXPECT_TRUE(M4::Translate(V3(1.0f, 2.0f, 3.0f)).Inverse() == M4::Translate(V3(-1.0f, -2.0f, -3.0f)));
  // The pivots are chosen by scaled size: a row exchange inverts to itself.
  const M4 swap = rows({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  // The element at (0, 0) is zero, so elimination that took pivots in plain row order would divide
  // by zero or call this matrix singular.
  EXPECT_TRUE(swap.Inverse() == swap);
}

TEST(Linear, TransposeSwapsRowsAndColumns) {
  float array[16];
  for (int i = 0; i < 16; ++i) array[i] = float(i);
  const M4 t = M4(array).Transpose();
  // The source has c * 4 + r at (r, c), so its transpose has r * 4 + c.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), float(r * 4 + c));
}

TEST(Linear, FrustumIsGLsPerspectiveMatrix) {
  // With near 1 and far 3, the depth row is -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) = -3.
  const M4 f = r3::Frustum<float>(-1, 1, -1, 1, 1, 3);
  EXPECT_TRUE(f == rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}}));
  // An off-centre window fills the third column: (2 + 0) / (2 - 0) = 1 for x and (3 - 1) / (3 + 1)
  // = 0.5 for y.
  const M4 g = r3::Frustum<float>(0, 2, -1, 3, 2, 6);
  EXPECT_TRUE(g == rows({{2, 0, 1, 0}, {0, 1, 0.5f, 0}, {0, 0, -2, -6}, {0, 0, -1, 0}}));
}

TEST(Linear, OrthoMapsTheBoxOntoTheUnitCube) {
  const M4 o = r3::Ortho<float>(0, 640, 0, 480, -1, 1);
  V3 corner(640.0f, 480.0f, 0.0f);
  o.MultMatrixVec(corner);
  EXPECT_EQ(corner.x, 1.0f);
  EXPECT_EQ(corner.y, 1.0f);
  EXPECT_EQ(corner.z, 0.0f);
  V3 origin(0.0f, 0.0f, 0.0f);
  o.MultMatrixVec(origin);
  EXPECT_EQ(origin.x, -1.0f);
  EXPECT_EQ(origin.y, -1.0f);
  // Depth is negated because the eye looks down -z: z = -1, the near plane, maps to 1 - 2 = -1,
  // and z = -3 maps to 3 - 2 = 1.
  EXPECT_TRUE(r3::Ortho<float>(-1, 1, -1, 1, 1, 3) ==
              rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, -2}, {0, 0, 0, 1}}));
}

struct RotationCase {
  const char* what;
  V3 axis;
  float degrees;
  M4 expected;
};

// A quarter turn about z takes x to y, so the first column becomes (0, 1, 0). The axis is
// normalized first, and a zero axis gives the identity instead of a division by zero.
TEST(Linear, QuaternionsRotateCounterClockwiseAboutTheirAxis) {
  const RotationCase cases[] = {
      {"90 degrees about z", V3(0.0f, 0.0f, 1.0f), 90, rows({{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
      {"an axis of any length", V3(0.0f, 0.0f, 2.0f), 90,
       rows({{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
      {"90 degrees about x", V3(1.0f, 0.0f, 0.0f), 90, rows({{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}})},
      {"180 degrees about y", V3(0.0f, 1.0f, 0.0f), 180,
       rows({{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}})},
      {"no axis", V3(0.0f, 0.0f, 0.0f), 90, M4()},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.what);
    expectNear(r3::Quaternion<float>(c.axis, r3::ToRadians<float>(c.degrees)).GetMatrix4(), c.expected, 1e-6f);
  }
  EXPECT_TRUE(r3::Quaternion<float>(V3(0.0f, 0.0f, 0.0f), 1.0f).GetMatrix4() == M4());
  EXPECT_NEAR(r3::ToRadians<float>(180.0f), 3.14159265f, 1e-6f);
}

TEST(Linear, ConversionsBetween3And4Dimensions) {
  float array[16];
  for (int i = 0; i < 16; ++i) array[i] = float(i + 1);
  const r3::Matrix3<float> m3 = r3::ToMatrix3(M4(array));
  EXPECT_EQ(m3(0, 0), 1.0f);
  EXPECT_EQ(m3(1, 0), 2.0f);
  EXPECT_EQ(m3(0, 1), 5.0f);
  // Matrix3 stores its rows one after the other, unlike Matrix4, so code that hands Ptr() on must
  // know which of the two it holds.
  EXPECT_EQ(m3.Ptr()[1], 5.0f);  // row by row
  // Growing to four dimensions fills the new row and column from the identity, so the result has
  // no translation.
  const M4 back = r3::ToMatrix4(m3);
  EXPECT_EQ(back(0, 1), 5.0f);
  EXPECT_EQ(back(3, 0), 0.0f);
  EXPECT_EQ(back(0, 3), 0.0f);
  EXPECT_EQ(back(3, 3), 1.0f);
  EXPECT_EQ(m3.Transpose()(1, 0), 5.0f);
}

// Normalize returns the length the vector had before, here sqrt(9 + 16) = 5. A vector that is too
// short stays as it is, so a caller can't count on unit length afterwards.
TEST(Linear, NormalizeLeavesAVeryShortVectorAlone) {
  V3 v(3.0f, 0.0f, 4.0f);
  EXPECT_EQ(v.Normalize(), 5.0f);
  EXPECT_EQ(v.x, 0.6f);
  EXPECT_EQ(v.z, 0.8f);
  V3 tiny(1e-8f, 0.0f, 0.0f);
  tiny.Normalize();
  EXPECT_EQ(tiny.x, 1e-8f);
  // The product of two vectors works by component, so z is 3 * 2; it is not a dot or cross
  // product.
  EXPECT_EQ((V3(1.0f, 2.0f, 3.0f) * V3(2.0f, 2.0f, 2.0f)).z, 6.0f);
  EXPECT_EQ(V3(1.0f, 2.0f, 2.0f).SquareNorm(), 9.0f);
}

TEST(Linear, EqualityIsElementwiseFloatEquality) {
  M4 a, b;
  a(2, 1) = std::numeric_limits<float>::quiet_NaN();
  b(2, 1) = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  M4 z1, z2;
  z1(0, 1) = 0.0f;
  z2(0, 1) = -0.0f;
  EXPECT_TRUE(z1 == z2);
}

}  // namespace
}  // namespace Zorvel
