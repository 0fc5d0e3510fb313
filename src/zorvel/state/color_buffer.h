#pragma once
// The GL_COLOR_BUFFER_BIT group: colour clamping, the alpha test, blending
// per draw buffer, the blend colour, sRGB writes, dithering, the logic
// operations, the write masks, the clear values and the draw buffers.
#include <string>

#include "generated/gl_types.gen.h"

namespace Zorvel {
struct DispatchTableGL;

namespace State {

struct ColorBuffer {
  static constexpr GLuint kBuffers = 8;

  GLenum clampFragmentColor = GL_FIXED_ONLY;
  GLenum clampReadColor = GL_FIXED_ONLY;
  GLboolean alphaTest = 0;
  GLenum alphaTestFunc = GL_ALWAYS;
  GLfloat alphaTestRef = 0;
  GLboolean blend[kBuffers] = {};
  GLenum blendSrcRgb[kBuffers];
  GLenum blendSrcAlpha[kBuffers];
  GLenum blendDstRgb[kBuffers];
  GLenum blendDstAlpha[kBuffers];
  GLenum blendEquationRgb[kBuffers];
  GLenum blendEquationAlpha[kBuffers];
  GLfloat blendColor[4] = {0, 0, 0, 0};
  GLboolean framebufferSRGB = 0;
  GLboolean dither = 1;
  GLboolean indexLogicOp = 0;
  GLboolean colorLogicOp = 0;
  GLenum logicOpMode = GL_COPY;
  GLuint indexWritemask = 0xFFFFFFFFu;
  GLboolean colorWritemask[kBuffers][4];
  GLfloat colorClearValue[4] = {0, 0, 0, 0};
  GLfloat indexClearValue = 0;
  // Until the driver tells them (or the application sets them), GL's initial
  // buffers of a default framebuffer drawn through its back buffer.
  GLenum drawBuffers[kBuffers] = {GL_BACK};
  bool valid = false;  // drawBuffers hold what the driver told

  ColorBuffer();

  // Exchanges every field but `valid`, which stays with its record.
  ColorBuffer& swap(ColorBuffer& other);
  const ColorBuffer& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;
  bool fullyDefined() const { return valid; }
  // Learns the eight draw buffers; a driver that cannot tell all eight
  // leaves them unknown.
  void getUndefined(DispatchTableGL& table);

  void zglAlphaFunc(GLenum func, GLfloat ref) {
    alphaTestFunc = func;
    alphaTestRef = ref;
  }
  void zglBlendColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
  void zglBlendEquation(GLenum mode);
  void zglBlendEquationi(GLuint buf, GLenum mode);
  void zglBlendEquationSeparate(GLenum modeRgb, GLenum modeAlpha);
  void zglBlendEquationSeparatei(GLuint buf, GLenum modeRgb, GLenum modeAlpha);
  void zglBlendFunc(GLenum src, GLenum dst);
  void zglBlendFunci(GLuint buf, GLenum src, GLenum dst);
  void zglBlendFuncSeparate(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha);
  void zglBlendFuncSeparatei(GLuint buf, GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha);
  void zglClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
  void zglClearIndex(GLfloat c) { indexClearValue = c; }
  void zglColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
  void zglColorMaski(GLuint buf, GLboolean r, GLboolean g, GLboolean b, GLboolean a);
  void zglDrawBuffer(GLenum buf);
  void zglDrawBuffers(GLsizei n, const GLenum* bufs);
  void zglIndexMask(GLuint mask) { indexWritemask = mask; }
  void zglLogicOp(GLenum op) { logicOpMode = op; }
};

}  // namespace State
}  // namespace Zorvel
