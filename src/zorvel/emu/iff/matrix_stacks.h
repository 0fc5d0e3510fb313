#pragma once
// The fixed-function emulator's transform state. Owns the modelview, the
// projection and one texture matrix stack per emulated unit, the matrix mode,
// the stack the last matrix operation selected, and the viewport and depth
// range that raster positions are mapped through. The versions the stacks
// carry come from the emulator, which stamps them.
#include <cstdint>

#include "emu/iff/basics.h"
#include "generated/gl_types.gen.h"
#include "util/linear.h"

namespace Zorvel {
namespace Emu {

// 1 to 128 entries, bottom first, each with the version of its last change.
class MatrixStack {
 public:
  static constexpr unsigned maxDepth = 128;
  struct El {
    std::uint64_t ver = 1;
    r3::Matrix4<float> matrix;
  };

  void Push() {
    if (count_ < maxDepth) {
      entries_[count_] = entries_[count_ - 1];
      ++count_;
    }
  }
  void Pop() {
    if (count_ > 1) --count_;
  }
  r3::Matrix4<float>& Top() { return entries_[count_ - 1].matrix; }
  const r3::Matrix4<float>& Top() const { return entries_[count_ - 1].matrix; }
  std::uint64_t& Ver() { return entries_[count_ - 1].ver; }
  std::uint64_t Ver() const { return entries_[count_ - 1].ver; }
  unsigned size() const { return count_; }

 private:
  El entries_[maxDepth];
  unsigned count_ = 1;
};

// The current raster position (window x, y and z, clip w), its colour and
// whether it is valid, for the queries: an ES or core driver has none. The
// colour is the current colour, lit or not.
struct IffRaster {
  Float4 position{0, 0, 0, 1};
  Float4 colour{1, 1, 1, 1};
  bool valid = true;
};

class MatrixStacks {
 public:
  static constexpr unsigned textureUnitCount = IffLimits::textureUnitCount;

  // The viewport and depth range, for raster positions.
  struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float zNear = 0.0f, zFar = 1.0f;
  };

  // A new context's mode and selection; the stacks keep their entries.
  void Reset() {
    mode_ = GL_MODELVIEW;
    current_ = &modelView_;
  }

  // GL_TEXTURE is the stack of `textureUnit` (the glActiveTexture unit), and
  // GL_TEXTURE0 to GL_TEXTURE3 name theirs. A mode that names no stack, or
  // a unit past the coordinate sets in use, selects nothing and gives null;
  // otherwise the stack becomes the current one.
  MatrixStack* Select(GLenum mode, unsigned textureUnit);
  // The texture units whose stacks are in use: those with a coordinate set
  // (GL_MAX_TEXTURE_COORDS), at most textureUnitCount.
  void setTextureStacks(unsigned count) { textureStacks_ = count < textureUnitCount ? count : textureUnitCount; }
  MatrixStack& current() { return *current_; }
  // Whether a texture matrix is the identity decides the program; the
  // modelview and projection matrices are only uniforms.
  bool currentIsTexture() const { return current_ != &modelView_ && current_ != &projection_; }

  GLenum mode() const { return mode_; }
  void setMode(GLenum mode) { mode_ = mode; }

  MatrixStack& modelView() { return modelView_; }
  const MatrixStack& modelView() const { return modelView_; }
  MatrixStack& projection() { return projection_; }
  const MatrixStack& projection() const { return projection_; }
  // The unit must be below textureUnitCount.
  MatrixStack& texture(unsigned unit) { return textures_[unit]; }
  const MatrixStack& texture(unsigned unit) const { return textures_[unit]; }
  const MatrixStack (&textures() const)[textureUnitCount] { return textures_; }

  Viewport& viewport() { return viewport_; }
  const Viewport& viewport() const { return viewport_; }

  // The operations on the stack a mode selects (as Select does); each
  // answers whether it selected one (and so changed the top, which the
  // emulator then stamps, but for a push, which copies the top with its
  // version: nothing new to upload). A pop changes the top even when the
  // last entry stays.
  bool Push(GLenum mode, unsigned textureUnit);
  bool Pop(GLenum mode, unsigned textureUnit);
  bool LoadIdentity(GLenum mode, unsigned textureUnit);
  bool Load(GLenum mode, unsigned textureUnit, const r3::Matrix4<float>& m);
  // The new matrix multiplies on the right: a vertex is transformed as T * m * v.
  bool Mult(GLenum mode, unsigned textureUnit, const r3::Matrix4<float>& m);
  void SetViewport(int x, int y, int width, int height);
  void SetDepthRange(float zNear, float zFar);

  // The window position of an object-space point through the modelview,
  // projection and viewport transforms (normalised depth 0 lands at the
  // middle of the depth range), false for a point whose transformed w is 0,
  // which has none; `inside` says whether it lies in the clip volume and
  // `clipW` is its clip w.
  bool WindowPosition(double x, double y, double z, r3::Vec3<float>& window, bool& inside, float& clipW) const;
  // A window depth clamped and taken into the depth range.
  float WindowDepth(double z) const;

 private:
  MatrixStack modelView_;
  MatrixStack projection_;
  MatrixStack textures_[textureUnitCount];
  unsigned textureStacks_ = textureUnitCount;
  GLenum mode_ = GL_MODELVIEW;
  MatrixStack* current_ = &modelView_;
  Viewport viewport_;
};

}  // namespace Emu
}  // namespace Zorvel
