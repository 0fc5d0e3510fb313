/*
 * Records the colour-buffer state and can replay it to a driver with set() or print it as GL calls
 * with toString(). The zgl methods change the record alone and call no driver. Forms without a
 * buffer index pass their values on to the indexed form for each of the eight buffers, where the
 * index is checked. The draw buffers are special: getUndefined() asks the driver for them and
 * raises `valid`, and until that flag is up set() does not send them and toString() prints a
 * placeholder.
 */
#include "state/color_buffer.h"

#include <utility>

#include "state/issue.h"

namespace Zorvel {
namespace State {

// Fills the per-buffer arrays that have no initialiser in the class and would otherwise hold
// indeterminate values. Factors of one and zero with GL_FUNC_ADD let the source colour replace the
// destination, and every colour channel is writable.
ColorBuffer::ColorBuffer() {
  for (GLuint i = 0; i < kBuffers; ++i) {
    blendSrcRgb[i] = blendSrcAlpha[i] = GL_ONE;
    blendDstRgb[i] = blendDstAlpha[i] = GL_ZERO;
    blendEquationRgb[i] = blendEquationAlpha[i] = GL_FUNC_ADD;
    for (GLboolean& m : colorWritemask[i]) m = 1;
  }
}

ColorBuffer& ColorBuffer::swap(ColorBuffer& other) {
  // std::swap exchanges the whole struct, flag included, so both flags are saved first and put
  // back afterwards. The draw buffers themselves do change places.
  const bool mine = valid, theirs = other.valid;
  std::swap(*this, other);
  valid = mine;
  other.valid = theirs;
  return *this;
}

const ColorBuffer& ColorBuffer::set(DispatchTableGL& table) const {
  table.call<Slot::glClampColor>()(GL_CLAMP_FRAGMENT_COLOR, clampFragmentColor);
  table.call<Slot::glClampColor>()(GL_CLAMP_READ_COLOR, clampReadColor);
  setEnable(table, GL_ALPHA_TEST, alphaTest);
  table.call<Slot::glAlphaFunc>()(alphaTestFunc, alphaTestRef);
  for (GLuint i = 0; i < kBuffers; ++i) setEnablei(table, GL_BLEND, i, blend[i]);
  // GL takes source RGB, destination RGB, source alpha, destination alpha, while the fields are
  // declared with both sources first. All are GLenum, so a mix-up would compile.
  for (GLuint i = 0; i < kBuffers; ++i)
    table.call<Slot::glBlendFuncSeparatei>()(i, blendSrcRgb[i], blendDstRgb[i], blendSrcAlpha[i], blendDstAlpha[i]);
  for (GLuint i = 0; i < kBuffers; ++i)
    table.call<Slot::glBlendEquationSeparatei>()(i, blendEquationRgb[i], blendEquationAlpha[i]);
  table.call<Slot::glBlendColor>()(blendColor[0], blendColor[1], blendColor[2], blendColor[3]);
  setEnable(table, GL_FRAMEBUFFER_SRGB, framebufferSRGB);
  setEnable(table, GL_DITHER, dither);
  setEnable(table, GL_INDEX_LOGIC_OP, indexLogicOp);
  setEnable(table, GL_COLOR_LOGIC_OP, colorLogicOp);
  table.call<Slot::glLogicOp>()(logicOpMode);
  table.call<Slot::glIndexMask>()(indexWritemask);
  for (GLuint i = 0; i < kBuffers; ++i) {
    const GLboolean* m = colorWritemask[i];
    table.call<Slot::glColorMaski>()(i, m[0], m[1], m[2], m[3]);
  }
  table.call<Slot::glClearColor>()(colorClearValue[0], colorClearValue[1], colorClearValue[2], colorClearValue[3]);
  table.call<Slot::glClearIndex>()(indexClearValue);
  // Without `valid` the recorded buffers may be mere defaults, so the driver's own selection is
  // left as it is.
  if (valid) table.call<Slot::glDrawBuffers>()(GLsizei(kBuffers), drawBuffers);
  return *this;
}

std::string ColorBuffer::toString(const char* delim) const {
  // None of the call texts passed to callText below ends in a closing parenthesis; a new entry
  // should follow the same form.
  TextList out;
  callText(out, delim, "glClampColor(GL_CLAMP_FRAGMENT_COLOR", ",", name(clampFragmentColor));
  callText(out, delim, "glClampColor(GL_CLAMP_READ_COLOR", ",", name(clampReadColor));
  enableToString(out, alphaTest, "GL_ALPHA_TEST", delim);
  callText(out, delim, "glAlphaFunc(", name(alphaTestFunc), ",", alphaTestRef);
  for (GLuint i = 0; i < kBuffers; ++i) enableiToString(out, blend[i], "GL_BLEND", i, delim);
  for (GLuint i = 0; i < kBuffers; ++i)
    callText(out, delim, "glBlendFuncSeparatei(", i, ",", name(blendSrcRgb[i]), ",", name(blendDstRgb[i]), ",",
             name(blendSrcAlpha[i]), ",", name(blendDstAlpha[i]));
  for (GLuint i = 0; i < kBuffers; ++i)
    callText(out, delim, "glBlendEquationSeparatei(", i, ",", name(blendEquationRgb[i]), ",",
             name(blendEquationAlpha[i]));
  callText(out, delim, "glBlendColor(", joined(blendColor, 4, ","));
  enableToString(out, framebufferSRGB, "GL_FRAMEBUFFER_SRGB", delim);
  enableToString(out, dither, "GL_DITHER", delim);
  enableToString(out, indexLogicOp, "GL_INDEX_LOGIC_OP", delim);
  enableToString(out, colorLogicOp, "GL_COLOR_LOGIC_OP", delim);
  callText(out, delim, "glLogicOp(", name(logicOpMode));
  callText(out, delim, "glIndexMask(0x", boost::print::hex(indexWritemask));
  for (GLuint i = 0; i < kBuffers; ++i) callText(out, delim, "glColorMaski(", i, ",", joined(colorWritemask[i], 4, ","));
  callText(out, delim, "glClearColor(", joined(colorClearValue, 4, ","));
  callText(out, delim, "glClearIndex(", indexClearValue);
  if (valid) {
    std::string list;
    // Each name gets a leading blank and a trailing comma, the last one the closing bracket
    // instead, as in "[ GL_BACK, GL_NONE, ... GL_NONE]".
    for (GLuint i = 0; i < kBuffers; ++i) list += boost::print::print_string(" ", name(drawBuffers[i]), i + 1 < kBuffers ? "," : "]");
    callText(out, delim, "glDrawBuffers(", kBuffers, ", [", list);
  } else {
    callText(out, delim, "glDrawBuffers(", kBuffers, ", [ *not valid* ]");
  }
  return out.str();
}

void ColorBuffer::getUndefined(DispatchTableGL& table) {
  // Once the buffers are known, later calls send no queries and cannot overwrite the record.
  if (valid) return;
  // A query the driver cannot answer writes nothing.
  constexpr GLint kUnanswered = -1;
  // Answers are gathered here first, so that a failure part-way leaves drawBuffers as they were.
  GLint learnt[kBuffers];
  for (GLuint i = 0; i < kBuffers; ++i) {
    // The marker has to be a value no draw buffer can have. Zero would not do, since it is
    // GL_NONE, a legitimate answer.
    learnt[i] = kUnanswered;
    // The GL_DRAW_BUFFERi enums are consecutive, so adding the index selects the buffer.
    table.call<Slot::glGetIntegerv>()(GL_DRAW_BUFFER0 + i, &learnt[i]);
    // If a driver answers for buffers 0 to 3 only, the loop ends here at i = 4, with `valid` still
    // false.
    if (learnt[i] == kUnanswered) return;
  }
  for (GLuint i = 0; i < kBuffers; ++i) drawBuffers[i] = GLenum(learnt[i]);
  valid = true;
}

void ColorBuffer::zglBlendColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  blendColor[0] = r;
  blendColor[1] = g;
  blendColor[2] = b;
  blendColor[3] = a;
}

void ColorBuffer::zglBlendEquation(GLenum mode) { zglBlendEquationSeparate(mode, mode); }

void ColorBuffer::zglBlendEquationi(GLuint buf, GLenum mode) { zglBlendEquationSeparatei(buf, mode, mode); }

// Every blend equation setter ends in zglBlendEquationSeparatei, the one place that stores the
// modes.
void ColorBuffer::zglBlendEquationSeparate(GLenum modeRgb, GLenum modeAlpha) {
  for (GLuint i = 0; i < kBuffers; ++i) zglBlendEquationSeparatei(i, modeRgb, modeAlpha);
}

void ColorBuffer::zglBlendEquationSeparatei(GLuint buf, GLenum modeRgb, GLenum modeAlpha) {
  // An index of 8 or more would write past the arrays; such a call changes nothing.
  if (buf >= kBuffers) return;
  blendEquationRgb[buf] = modeRgb;
  blendEquationAlpha[buf] = modeAlpha;
}

// The same pair serves colour and alpha: (GL_SRC_ALPHA, GL_ONE) sets both source factors to
// GL_SRC_ALPHA and both destination factors to GL_ONE, in all eight buffers.
void ColorBuffer::zglBlendFunc(GLenum src, GLenum dst) { zglBlendFuncSeparate(src, dst, src, dst); }

void ColorBuffer::zglBlendFunci(GLuint buf, GLenum src, GLenum dst) { zglBlendFuncSeparatei(buf, src, dst, src, dst); }

void ColorBuffer::zglBlendFuncSeparate(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) {
  for (GLuint i = 0; i < kBuffers; ++i) zglBlendFuncSeparatei(i, srcRgb, dstRgb, srcAlpha, dstAlpha);
}

void ColorBuffer::zglBlendFuncSeparatei(GLuint buf, GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) {
  // Checked before the first store, so a bad index leaves all four factors alone.
  if (buf >= kBuffers) return;
  blendSrcRgb[buf] = srcRgb;
  blendDstRgb[buf] = dstRgb;
  blendSrcAlpha[buf] = srcAlpha;
  blendDstAlpha[buf] = dstAlpha;
}

void ColorBuffer::zglClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  colorClearValue[0] = r;
  colorClearValue[1] = g;
  colorClearValue[2] = b;
  colorClearValue[3] = a;
}

void ColorBuffer::zglColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
  for (GLuint i = 0; i < kBuffers; ++i) zglColorMaski(i, r, g, b, a);
}

void ColorBuffer::zglColorMaski(GLuint buf, GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
  if (buf >= kBuffers) return;
  colorWritemask[buf][0] = r;
  colorWritemask[buf][1] = g;
  colorWritemask[buf][2] = b;
  colorWritemask[buf][3] = a;
}

// A single buffer means output 0 alone; the others must be cleared, or an earlier zglDrawBuffers
// list would live on in them.
void ColorBuffer::zglDrawBuffer(GLenum buf) {
  drawBuffers[0] = buf;
  for (GLuint i = 1; i < kBuffers; ++i) drawBuffers[i] = GL_NONE;
}

void ColorBuffer::zglDrawBuffers(GLsizei n, const GLenum* bufs) {
  // As unsigned, a negative n becomes huge (-1 gives 4294967295), so the one comparison below
  // rejects it along with counts above 8.
  const GLuint count = GLuint(n);
  // A null list is accepted when the count is 0, which sets all eight entries to GL_NONE.
  if (count > kBuffers || (count && !bufs)) return;
  // Entries past the count are reset too: with n = 2, buffers 0 and 1 come from the list and 2 to
  // 7 become GL_NONE.
  for (GLuint i = 0; i < kBuffers; ++i) drawBuffers[i] = i < count ? bufs[i] : GLenum(GL_NONE);
}

}  // namespace State
}  // namespace Zorvel
