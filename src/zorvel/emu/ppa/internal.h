#pragma once
// What the attribute stack's parts share: the profile tests, and the indexed
// calls issued as the driver can take them.
#include "core/context.h"
#include "core/dispatcher.h"
#include "generated/gl_types.gen.h"
#include "info/context_info.h"
#include "state/enable.h"

namespace Zorvel {
namespace Emu {

class Ppa;

namespace PpaDetail {

inline Ppa& ppaOf(ZorvelContext* ctx) { return *ctx->emuPpa; }

// A driver profile other than compatibility: core, ES 1 or ES 2.
inline bool limited(const ZorvelContext& ctx) { return ctx.isCore() || ctx.isES1() || ctx.isES2(); }
inline bool es(const ZorvelContext& ctx) { return ctx.isES1() || ctx.isES2(); }

// Whether the driver table has the function of slot S.
template <unsigned S>
bool driverHas(const ZorvelContext& ctx) {
  return ctx.dispatcher.driver.slots[S] != nullptr;
}

// GL_BLEND and GL_SCISSOR_TEST of one draw buffer or viewport.
void indexedEnable(ZorvelContext& ctx, GLenum cap, GLuint index, GLboolean on);
void blendFuncSeparatei(ZorvelContext& ctx, GLuint buf, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha,
                        GLenum dstAlpha);
void blendEquationSeparatei(ZorvelContext& ctx, GLuint buf, GLenum modeRGB, GLenum modeAlpha);
void colorMaski(ZorvelContext& ctx, GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a);
void scissorIndexedv(ZorvelContext& ctx, GLuint index, const GLint* v);
void viewportIndexedfv(ZorvelContext& ctx, GLuint index, const GLfloat* v);
void depthRangeArrayv(ZorvelContext& ctx, GLuint first, GLsizei count, const GLdouble* v);

// The flag of a per-unit capability of texture unit u in the Enable record;
// null for another capability or a unit from 4 on.
GLboolean* unitFlag(State::Enable& e, GLenum cap, GLuint u);

// The modelview matrix in force (column-major), from the layers below; the
// identity when none answers.
void modelview(ZorvelContext& ctx, GLdouble m[16]);

}  // namespace PpaDetail
}  // namespace Emu
}  // namespace Zorvel
