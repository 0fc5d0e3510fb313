// The matrix stacks (modelview, projection, a texture stack per unit), the
// viewport and depth range, and raster positions turned into window
// positions with the emulator's own matrices: the component and the
// emulator's operations on it.
#include "emu/iff/matrix_stacks.h"

#include "emu/iff/internal.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

// ---- Matrix stacks ------------------------------------------------------------------

MatrixStack* MatrixStacks::Select(GLenum mode, unsigned textureUnit) {
  MatrixStack* stack = nullptr;
  if (mode == GL_MODELVIEW)
    stack = &modelView_;
  else if (mode == GL_PROJECTION)
    stack = &projection_;
  else if (mode == GL_TEXTURE)
    stack = textureUnit < textureUnitCount ? &textures_[textureUnit] : nullptr;
  else if (mode >= GL_TEXTURE0 && mode < GL_TEXTURE0 + textureUnitCount)
    stack = &textures_[mode - GL_TEXTURE0];
  if (stack) current_ = stack;
  return stack;
}

// A mode that names no emulated stack selects nothing; the operation that
// asked then changes no stack at all.
// GL_TEXTURE is the active unit's stack.
Iff::MatrixStack* Iff::SetCurrentMatrixStack(GLenum mode) { return matrices_.Select(mode, textures_.active()); }

// Whether a texture matrix is the identity is part of the state that picks
// the program; the other matrices are only uniforms.
void Iff::UpdateMatrixVer() {
  matrices_.current().Ver() = matrices_.currentIsTexture() ? Stamp<changedKey | changedUniforms>(state_, version_)
                                                          : Stamp<changedUniforms>(state_, version_);
}

bool Iff::ShadowMatrixMode(GLenum mode) {
  matrices_.setMode(mode);
  return true;
}

// A push copies the top with its version: nothing new to upload.
void Iff::MatrixPush(GLenum mode) {
  if (MatrixStack* stack = SetCurrentMatrixStack(mode)) stack->Push();
}

// A pop stamps the top even when the last entry stays.
void Iff::MatrixPop(GLenum mode) {
  if (MatrixStack* stack = SetCurrentMatrixStack(mode)) {
    stack->Pop();
    UpdateMatrixVer();
  }
}

void Iff::MatrixLoadIdentity(GLenum mode) {
  if (MatrixStack* stack = SetCurrentMatrixStack(mode)) {
    stack->Top().MakeIdentity();
    UpdateMatrixVer();
  }
}

void Iff::MatrixLoad(GLenum mode, const r3::Matrix4<float>& m) {
  if (MatrixStack* stack = SetCurrentMatrixStack(mode)) {
    stack->Top() = m;
    UpdateMatrixVer();
  }
}

void Iff::MatrixLoadTranspose(GLenum mode, const r3::Matrix4<float>& m) { MatrixLoad(mode, m.Transpose()); }

// The new matrix multiplies on the right: a vertex is transformed as T * m * v.
void Iff::MatrixMult(GLenum mode, const r3::Matrix4<float>& m) {
  if (MatrixStack* stack = SetCurrentMatrixStack(mode)) {
    stack->Top().MultRight(m);
    UpdateMatrixVer();
  }
}

void Iff::MatrixMultTranspose(GLenum mode, const r3::Matrix4<float>& m) { MatrixMult(mode, m.Transpose()); }

// The scalar arguments are rounded to float before any arithmetic.
template <class T>
void Iff::MatrixFrustum(GLenum mode, T left, T right, T bottom, T top, T zNear, T zFar) {
  MatrixMult(mode, r3::Frustum<float>(float(left), float(right), float(bottom), float(top), float(zNear),
                                      float(zFar)));
}

template <class T>
void Iff::MatrixOrtho(GLenum mode, T left, T right, T bottom, T top, T zNear, T zFar) {
  MatrixMult(mode,
             r3::Ortho<float>(float(left), float(right), float(bottom), float(top), float(zNear), float(zFar)));
}

template <class T>
void Iff::MatrixRotate(GLenum mode, T angle, T x, T y, T z) {
  const r3::Vec3<float> axis{float(x), float(y), float(z)};
  MatrixMult(mode, r3::Quaternion<float>(axis, r3::ToRadians<float>(float(angle))).GetMatrix4());
}

template <class T>
void Iff::MatrixScale(GLenum mode, T x, T y, T z) {
  MatrixMult(mode, r3::Matrix4<float>::Scale(r3::Vec3<float>(float(x), float(y), float(z))));
}

template <class T>
void Iff::MatrixTranslate(GLenum mode, T x, T y, T z) {
  MatrixMult(mode, r3::Matrix4<float>::Translate(r3::Vec3<float>(float(x), float(y), float(z))));
}

template void Iff::MatrixFrustum<double>(GLenum, double, double, double, double, double, double);
template void Iff::MatrixOrtho<double>(GLenum, double, double, double, double, double, double);
template void Iff::MatrixRotate<double>(GLenum, double, double, double, double);
template void Iff::MatrixRotate<float>(GLenum, float, float, float, float);
template void Iff::MatrixScale<double>(GLenum, double, double, double);
template void Iff::MatrixScale<float>(GLenum, float, float, float);
template void Iff::MatrixTranslate<double>(GLenum, double, double, double);
template void Iff::MatrixTranslate<float>(GLenum, float, float, float);

// ---- Viewport and raster position ----------------------------------------------------------

void Iff::Viewport(int x, int y, int width, int height) {
  MatrixStacks::Viewport& viewport = matrices_.viewport();
  viewport.x = x;
  viewport.y = y;
  viewport.width = width;
  viewport.height = height;
}

void Iff::DepthRange(float zNear, float zFar) {
  MatrixStacks::Viewport& viewport = matrices_.viewport();
  viewport.zNear = zNear;
  viewport.zFar = zFar;
}

// The window position of an object-space point, through GL's viewport
// transform (normalised depth 0 lands at the middle of the depth range). A
// point outside the clip volume makes the raster position invalid; one whose
// transformed w is 0 has no window position and is dropped.
void Iff::RasterPos(ZorvelContext* ctx, double x, double y, double z) {
  const MatrixStacks::Viewport& viewport = matrices_.viewport();
  const r3::Vec3<float> p{float(x), float(y), float(z)};
  r3::Vec4<float> clip(float(x), float(y), float(z), 1.0f);
  (matrices_.projection().Top() * matrices_.modelView().Top()).MultMatrixVec(clip);
  raster_.valid =
      clip.w > 0 && std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w && std::fabs(clip.z) <= clip.w;
  const r3::Vec3<float> s(float(viewport.width) * 0.5f, float(viewport.height) * 0.5f,
                          (viewport.zFar - viewport.zNear) * 0.5f);
  r3::Matrix4<float> V;
  V.SetScale(s);
  V.SetTranslate(s + r3::Vec3<float>(float(viewport.x), float(viewport.y), viewport.zNear));
  const r3::Matrix4<float> M = V * matrices_.projection().Top() * matrices_.modelView().Top();
  const float w = M(3, 0) * p.x + M(3, 1) * p.y + M(3, 2) * p.z + M(3, 3);
  if (w == 0) return;
  r3::Vec3<float> window;
  M.MultMatrixVec(p, window);
  if (raster_.valid) SetRaster(window.x, window.y, window.z, clip.w);
  PassOnWindowPos(ctx, window.x, window.y, window.z);
}

// Window coordinates as given; the depth is clamped and taken into the
// depth range. Always valid.
void Iff::WindowPos(ZorvelContext* ctx, double x, double y, double z) {
  const MatrixStacks::Viewport& viewport = matrices_.viewport();
  const float depth = z > 0.0 ? (z < 1.0 ? float(z) : 1.0f) : 0.0f;
  raster_.valid = true;
  SetRaster(float(x), float(y), viewport.zNear + depth * (viewport.zFar - viewport.zNear), 1.0f);
  PassOnWindowPos(ctx, x, y, z);
}

void Iff::SetRaster(float x, float y, float z, float w) {
  raster_.position = Float4(x, y, z, w);
  const int colour = AttrIndex(ffColor, -1);
  if (colour >= 0 && unsigned(colour) < arrays_.attributeCount())
    raster_.colour = immediate_.currentAttributes()[colour];
}

// Only an ES driver takes the window position on (where the filter drops it
// for ES 2.0); on a desktop driver the emulator has taken the call.
void Iff::PassOnWindowPos(ZorvelContext* ctx, double x, double y, double z) {
  if (ctx->isCore() || ctx->isCompat()) return;
  own<Slot::glWindowPos3d>(ctx)(x, y, z);
}

}  // namespace Emu
}  // namespace Zorvel
