// The matrix stacks (modelview, projection, a texture stack per unit), the
// viewport and depth range, and window positions through them.
#include "emu/iff/matrix_stacks.h"

#include <cmath>

namespace Zorvel {
namespace Emu {

// ---- Matrix stacks ------------------------------------------------------------------

MatrixStack* MatrixStacks::Select(GLenum mode, unsigned textureUnit) {
  // Null stays the answer for a mode or unit that matches no stack. With two texture stacks in
  // use, GL_TEXTURE1 gives the second one, while GL_TEXTURE2, or GL_TEXTURE with unit 2, gives
  // null.
  MatrixStack* stack = nullptr;
  if (mode == GL_MODELVIEW)
    stack = &modelView_;
  else if (mode == GL_PROJECTION)
    stack = &projection_;
  else if (mode == GL_TEXTURE)
    stack = textureUnit < textureStacks_ ? &textures_[textureUnit] : nullptr;
  else if (mode >= GL_TEXTURE0 && mode < GL_TEXTURE0 + textureStacks_)
    stack = &textures_[mode - GL_TEXTURE0];
  // A failed selection keeps the previous stack current, so current() still has a stack to return.
  // The matrix mode is not touched here, so it can differ from the stack selected last.
  if (stack) current_ = stack;
  return stack;
}

bool MatrixStacks::Pop(GLenum mode, unsigned textureUnit) {
  MatrixStack* stack = Select(mode, textureUnit);
  if (stack) stack->Pop();
  return stack != nullptr;
}

bool MatrixStacks::Push(GLenum mode, unsigned textureUnit) {
  MatrixStack* stack = Select(mode, textureUnit);
  // True means a stack was selected, not that it grew: at 128 entries the push adds nothing.
  if (stack) stack->Push();
  return stack != nullptr;
}

bool MatrixStacks::LoadIdentity(GLenum mode, unsigned textureUnit) {
  MatrixStack* stack = Select(mode, textureUnit);
  if (stack) stack->Top().MakeIdentity();
  return stack != nullptr;
}

bool MatrixStacks::Load(GLenum mode, unsigned textureUnit, const r3::Matrix4<float>& m) {
  MatrixStack* stack = Select(mode, textureUnit);
  if (stack) stack->Top() = m;
  return stack != nullptr;
}

bool MatrixStacks::Mult(GLenum mode, unsigned textureUnit, const r3::Matrix4<float>& m) {
  MatrixStack* stack = Select(mode, textureUnit);
  if (stack) stack->Top().MultRight(m);
  return stack != nullptr;
}

// ---- Viewport and window positions -----------------------------------------------------

void MatrixStacks::SetViewport(int x, int y, int width, int height) {
  viewport_.x = x;
  viewport_.y = y;
  viewport_.width = width;
  viewport_.height = height;
}

void MatrixStacks::SetDepthRange(float zNear, float zFar) {
  viewport_.zNear = zNear;
  viewport_.zFar = zFar;
}

bool MatrixStacks::WindowPosition(double x, double y, double z, r3::Vec3<float>& window, bool& inside,
                                  float& clipW) const {
  const r3::Vec3<float> p{float(x), float(y), float(z)};
  r3::Vec4<float> clip(float(x), float(y), float(z), 1.0f);
  (projection_.Top() * modelView_.Top()).MultMatrixVec(clip);
  // Points on a clip plane count as inside. A clip position of (2, 0, 0, 1) is outside, since 2
  // exceeds w, and w must be positive before the comparisons mean anything.
  inside = clip.w > 0 && std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w && std::fabs(clip.z) <= clip.w;
  clipW = clip.w;
  // Half the extent is both the scale and part of the offset. With x = 10 and width = 200 the
  // scale is 100 and the offset 110, so normalised -1 lands at 10 and +1 at 210.
  const r3::Vec3<float> s(float(viewport_.width) * 0.5f, float(viewport_.height) * 0.5f,
                          (viewport_.zFar - viewport_.zNear) * 0.5f);
  r3::Matrix4<float> V;
  V.SetScale(s);
  V.SetTranslate(s + r3::Vec3<float>(float(viewport_.x), float(viewport_.y), viewport_.zNear));
  const r3::Matrix4<float> M = V * projection_.Top() * modelView_.Top();
  const float w = M(3, 0) * p.x + M(3, 1) * p.y + M(3, 2) * p.z + M(3, 3);
  // Leaves before `window` is written, but `inside` and `clipW` are already set by then.
  if (w == 0) return false;
  M.MultMatrixVec(p, window);
  return true;
}

float MatrixStacks::WindowDepth(double z) const {
  // A NaN fails the first comparison and counts as 0. With a range of 0.2 to 0.6, z = 0.5 gives
  // 0.4 and z = 3 gives 0.6; a reversed range works too, as the difference is then negative.
  const float depth = z > 0.0 ? (z < 1.0 ? float(z) : 1.0f) : 0.0f;
  return viewport_.zNear + depth * (viewport_.zFar - viewport_.zNear);
}

}  // namespace Emu
}  // namespace Zorvel
