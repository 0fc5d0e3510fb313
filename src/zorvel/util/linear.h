#pragma once
// Zorvel::r3: the small vector and matrix types that the emulators share
// (the fixed-function emulator's matrices above all). Plain values in single
// precision, computed in the order written here, so that the matrices come
// out the same on every machine. The attribute stack keeps its own inverse in
// double precision, which the clip planes it transforms need.
//
// Matrix4 is stored column-major, as GL matrix arrays are: element (row, col)
// is at index col * 4 + row, so Ptr() can be handed to GL as it is. A matrix
// transforms a column vector: v' = M * v. Matrix3 is stored row by row.

#include <cmath>

namespace Zorvel {
namespace r3 {

// Below this a length or a norm counts as zero.
template <class T>
constexpr T epsilon() {
  return T(1e-7);
}

template <class T>
struct Vec3 {
  T x, y, z;

  Vec3() : x(0), y(0), z(0) {}
  Vec3(float a, float b, float c) : x(T(a)), y(T(b)), z(T(c)) {}
  Vec3(double a, double b, double c) : x(T(a)), y(T(b)), z(T(c)) {}

  T* Ptr() { return &x; }
  const T* Ptr() const { return &x; }
  T operator[](int i) const { return (&x)[i]; }

  Vec3& operator*=(T s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vec3& operator*=(const Vec3& v) {
    x *= v.x;
    y *= v.y;
    z *= v.z;
    return *this;
  }
  Vec3& operator+=(const Vec3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  Vec3 operator+(const Vec3& v) const {
    Vec3 r(*this);
    return r += v;
  }

  T SquareNorm() const { return x * x + y * y + z * z; }

  // Scales to unit length and returns the length it had; a vector shorter
  // than epsilon is left alone. The root is taken in double precision.
  T Normalize() {
    const T length = T(std::sqrt(double(SquareNorm())));
    if (length > epsilon<T>()) {
      x /= length;
      y /= length;
      z /= length;
    }
    return length;
  }
};

template <class T>
Vec3<T> operator*(const Vec3<T>& v, T s) {
  Vec3<T> r(v);
  return r *= s;
}

template <class T>
Vec3<T> operator*(const Vec3<T>& a, const Vec3<T>& b) {
  Vec3<T> r(a);
  return r *= b;
}

template <class T>
struct Vec4 {
  T x, y, z, w;

  Vec4() : x(0), y(0), z(0), w(0) {}
  Vec4(T a, T b, T c, T d) : x(a), y(b), z(c), w(d) {}
  explicit Vec4(const T* p) : x(p[0]), y(p[1]), z(p[2]), w(p[3]) {}

  T* Ptr() { return &x; }
  const T* Ptr() const { return &x; }
  T operator[](int i) const { return (&x)[i]; }
};

template <class T>
struct Matrix3 {
  T m[9];

  Matrix3() { MakeIdentity(); }

  void MakeIdentity() {
    for (int i = 0; i < 9; ++i) m[i] = T(i % 4 == 0 ? 1 : 0);
  }
  T& operator()(int row, int col) { return m[row * 3 + col]; }
  const T& operator()(int row, int col) const { return m[row * 3 + col]; }
  T* Ptr() { return m; }
  const T* Ptr() const { return m; }

  Matrix3 Transpose() const {
    Matrix3 r;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) r(row, col) = (*this)(col, row);
    return r;
  }
};

template <class T>
struct Matrix4 {
  T m[16];

  Matrix4() { MakeIdentity(); }
  explicit Matrix4(const float* p) { SetValue(p); }
  explicit Matrix4(const double* p) { SetValue(p); }

  // Copies a GL matrix array in its own (column-major) order.
  template <class U>
  void SetValue(const U* p) {
    for (int i = 0; i < 16; ++i) m[i] = T(p[i]);
  }
  void SetValue(T v) {
    for (int i = 0; i < 16; ++i) m[i] = v;
  }
  void MakeIdentity() {
    for (int i = 0; i < 16; ++i) m[i] = T(i % 5 == 0 ? 1 : 0);
  }

  T& element(int row, int col) { return m[col * 4 + row]; }
  const T& element(int row, int col) const { return m[col * 4 + row]; }
  T& operator()(int row, int col) { return m[col * 4 + row]; }
  const T& operator()(int row, int col) const { return m[col * 4 + row]; }
  T* Ptr() { return m; }
  const T* Ptr() const { return m; }

  void SetScale(const Vec3<T>& s) {
    element(0, 0) = s.x;
    element(1, 1) = s.y;
    element(2, 2) = s.z;
  }
  void SetTranslate(const Vec3<T>& t) {
    element(0, 3) = t.x;
    element(1, 3) = t.y;
    element(2, 3) = t.z;
  }
  static Matrix4 Scale(const Vec3<T>& s) {
    Matrix4 r;
    r.SetScale(s);
    return r;
  }
  static Matrix4 Translate(const Vec3<T>& t) {
    Matrix4 r;
    r.SetTranslate(t);
    return r;
  }

  // this = this * B, each element summed from k = 0 upward.
  void MultRight(const Matrix4& B) {
    const Matrix4 A(*this);
    SetValue(T(0));
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) element(i, j) = element(i, j) + A(i, k) * B(k, j);
  }

  void MultMatrixVec(const Vec4<T>& src, Vec4<T>& dst) const {
    T out[4];
    for (int i = 0; i < 4; ++i)
      out[i] = element(i, 0) * src.x + element(i, 1) * src.y + element(i, 2) * src.z + element(i, 3) * src.w;
    dst = Vec4<T>(out);
  }
  void MultMatrixVec(Vec4<T>& v) const {
    const Vec4<T> src(v);
    MultMatrixVec(src, v);
  }
  // The point (src, 1), transformed and divided by its w. A w of 0 divides
  // by zero; callers that can meet it test the w themselves.
  void MultMatrixVec(const Vec3<T>& src, Vec3<T>& dst) const {
    const T w = element(3, 0) * src.x + element(3, 1) * src.y + element(3, 2) * src.z + element(3, 3);
    T out[3];
    for (int i = 0; i < 3; ++i)
      out[i] = (element(i, 0) * src.x + element(i, 1) * src.y + element(i, 2) * src.z + element(i, 3)) / w;
    dst.x = out[0];
    dst.y = out[1];
    dst.z = out[2];
  }
  void MultMatrixVec(Vec3<T>& v) const {
    const Vec3<T> src(v);
    MultMatrixVec(src, v);
  }

  Matrix4 Transpose() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
  }

  Matrix4 Inverse() const;
};

// Gauss-Jordan elimination with scaled partial pivoting on [M | I]. The rows
// are swapped by reference. A zero row, or a zero left at (3, 3) after the
// elimination, gives the identity: the matrix has no inverse.
template <class T>
Matrix4<T> Matrix4<T>::Inverse() const {
  T rows[4][8];
  T* a[4];
  T scale[4];
  for (int i = 0; i < 4; ++i) {
    a[i] = rows[i];
    scale[i] = 0;
    for (int j = 0; j < 4; ++j) {
      rows[i][j] = element(i, j);
      rows[i][j + 4] = T(i == j ? 1 : 0);
      const T magnitude = std::fabs(rows[i][j]);
      if (magnitude > scale[i]) scale[i] = magnitude;
    }
    if (scale[i] == 0) return Matrix4();
  }
  for (int j = 0; j < 4; ++j) {
    int pivot = j;
    T best = std::fabs(a[j][j] / scale[j]);
    for (int k = j + 1; k < 4; ++k) {
      const T measure = std::fabs(a[k][j] / scale[k]);
      if (measure > best) {
        best = measure;
        pivot = k;
      }
    }
    if (pivot != j) {
      T* row = a[j];
      a[j] = a[pivot];
      a[pivot] = row;
      const T s = scale[j];
      scale[j] = scale[pivot];
      scale[pivot] = s;
    }
    for (int k = j + 1; k < 4; ++k) {
      const T f = a[k][j] / a[j][j];
      a[k][j] = 0;
      for (int l = j + 1; l < 8; ++l) a[k][l] = a[k][l] - a[j][l] * f;
    }
  }
  if (a[3][3] == 0) return Matrix4();
  for (int n = 3; n >= 1; --n) {
    for (int m = n - 1; m >= 0; --m) {
      const T f = a[m][n] / a[n][n];
      for (int l = m + 1; l < 8; ++l) a[m][l] = a[m][l] - a[n][l] * f;
    }
  }
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r(i, j) = a[i][j + 4] / a[i][i];
  return r;
}

template <class T>
Matrix4<T> operator*(const Matrix4<T>& A, const Matrix4<T>& B) {
  Matrix4<T> r(A);
  r.MultRight(B);
  return r;
}

// Element by element, row by row; false at the first unequal pair, so a NaN
// never compares equal and 0 equals -0.
template <class T>
bool operator==(const Matrix4<T>& A, const Matrix4<T>& B) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      if (!(A(row, col) == B(row, col))) return false;
  return true;
}

template <class T>
bool operator!=(const Matrix4<T>& A, const Matrix4<T>& B) {
  return !(A == B);
}

template <class T>
Matrix3<T> ToMatrix3(const Matrix4<T>& m) {
  Matrix3<T> r;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r(row, col) = m(row, col);
  return r;
}

template <class T>
Matrix4<T> ToMatrix4(const Matrix3<T>& m) {
  Matrix4<T> r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (row < 3 && col < 3) ? m(row, col) : T(row == col ? 1 : 0);
  return r;
}

template <class T>
struct Quaternion {
  T x, y, z, w;

  Quaternion(const Vec3<T>& axis, T angle) { SetValue(axis, angle); }

  // The rotation by `angle` radians about `axis`, counter-clockwise seen from
  // the axis's positive end; an axis of (near) zero length gives none. An
  // axis already of unit length is not divided by its length.
  void SetValue(const Vec3<T>& axis, T angle) {
    const T q = axis.SquareNorm();
    if (q <= epsilon<T>()) {
      x = y = z = 0;
      w = 1;
      return;
    }
    const T half = angle * T(0.5);
    T s = std::sin(half);
    if (!(q > T(0.99999988) && q < T(1.0000001))) s = s / std::sqrt(q);
    x = axis.x * s;
    y = axis.y * s;
    z = axis.z * s;
    w = std::cos(half);
  }

  void GetValue(Matrix3<T>& m) const {
    const T n = x * x + y * y + z * z + w * w;
    const T k = (n > -epsilon<T>() && n < epsilon<T>()) ? T(0) : T(2) / n;
    const T xs = x * k, ys = y * k, zs = z * k;
    const T wx = w * xs, wy = w * ys, wz = w * zs;
    const T xx = x * xs, xy = x * ys, xz = x * zs;
    const T yy = y * ys, yz = y * zs, zz = z * zs;
    m(0, 0) = T(1) - (yy + zz);
    m(1, 0) = xy + wz;
    m(2, 0) = xz - wy;
    m(0, 1) = xy - wz;
    m(1, 1) = T(1) - (xx + zz);
    m(2, 1) = yz + wx;
    m(0, 2) = xz + wy;
    m(1, 2) = yz - wx;
    m(2, 2) = T(1) - (xx + yy);
  }
  void GetValue(Matrix4<T>& m) const {
    Matrix3<T> r;
    GetValue(r);
    m = ToMatrix4(r);
  }
  Matrix4<T> GetMatrix4() const {
    Matrix4<T> m;
    GetValue(m);
    return m;
  }
};

template <class T>
T ToRadians(T degrees) {
  return degrees * T(0.017453292);
}

// GL's perspective matrix. The bounds are not tested: equal ones divide by zero.
template <class T>
Matrix4<T> Frustum(T l, T r, T b, T t, T n, T f) {
  Matrix4<T> m;
  m(0, 0) = (n + n) / (r - l);
  m(0, 2) = (r + l) / (r - l);
  m(1, 1) = (n + n) / (t - b);
  m(1, 2) = (t + b) / (t - b);
  m(2, 2) = -(f + n) / (f - n);
  m(2, 3) = (f * T(-2) * n) / (f - n);
  m(3, 2) = T(-1);
  m(3, 3) = T(0);
  return m;
}

// GL's orthographic matrix, computed through the reciprocals of the extents.
template <class T>
Matrix4<T> Ortho(T l, T r, T b, T t, T n, T f) {
  const Vec3<T> s(T(1) / (r - l), T(1) / (t - b), T(-1) / (f - n));
  Matrix4<T> m;
  m.SetScale(s * T(2));
  m.SetTranslate(s * Vec3<T>(-(r + l), -(t + b), f + n));
  return m;
}

}  // namespace r3
}  // namespace Zorvel

