// Application-call lines of the entry points after GL 1.0: every rendering
// kind of the rendering table, and a few members of each family whose lines
// depart from the rule by type, exactly as logged (the test is AppLineTest's).
#include <gtest/gtest.h>

#include "AppLineCases.h"
#include "FakeES2.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace {

using TestSupport::AppCase;
using TestSupport::AppLine;

const void* const at10 = reinterpret_cast<const void*>(0x10);
const GLubyte sixBytes[] = {1, 2, 3, 4, 5, 6};
const GLchar* const twoSources[] = {"void main() {", "}"};
const GLint sourceLengths[] = {4, -1};
const GLchar* const withNull[] = {"pos", nullptr};
const GLsizei counts[] = {3, 6};
const GLint firsts[] = {0, 3};
const GLuint sixValues[] = {1, 2, 3, 4, 5, 6};
const GLfloat floats[] = {0, 0.5f, 1, 1};
const GLint swizzle[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT0 + 1};
const GLdouble ranges[] = {0, 1, 0.25, 0.75};
const GLfloat identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const GLfloat border[] = {0, 0.5f, 1, 1};
const GLubyte program[] = {'!', '!', 'V', 'P'};

// One case per kind of the vocabulary, each where a family of the table uses it.
const AppCase kinds[] = {
    {"mode by the parameter's name", [] { zglDrawArraysInstanced(GL_POINTS, 0, 3, 2); },
     "glDrawArraysInstanced (GL_POINTS, 0, 3, 2)"},
    {"a mode outside the mode names", [] { zglDrawArraysInstanced(15, 0, 6, 10); },
     "glDrawArraysInstanced (0x0000000f, 0, 6, 10)"},
    {"a converter of bit names", [] { zglPushClientAttrib(3); },
     "glPushClientAttrib (GL_CLIENT_PIXEL_STORE_BIT | GL_CLIENT_VERTEX_ARRAY_BIT)"},
    {"a converter given the pname first", [] { zglTexParameterIiv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle); },
     "glTexParameterIiv (GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, GL_RED GL_GREEN GL_BLUE GL_ALPHA)"},
    {"hexadecimal values", [] { zglStencilFuncSeparate(GL_FRONT, GL_LEQUAL, -1, 255); },
     "glStencilFuncSeparate (GL_FRONT, GL_LEQUAL, ffffffff, 000000ff)"},
    {"an address whatever pointer logging says",
     [] { zglMultiDrawElements(GL_TRIANGLES, counts, GL_UNSIGNED_SHORT, static_cast<const void* const*>(at10), 2); },
     "glMultiDrawElements (GL_TRIANGLES, [ 3, 6 ], GL_UNSIGNED_SHORT, 0000000000000010, 2)", false},
    {"a pointer under the pointer switch", [] { zglDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, at10, 3); },
     "glDrawElementsInstanced (GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, , 3)", false},
    {"raw bytes", [] { zglBufferData(GL_ARRAY_BUFFER, 6, sixBytes, GL_STATIC_DRAW); },
     "glBufferData (GL_ARRAY_BUFFER, 6, [ 01020304 0506 ], GL_STATIC_DRAW)"},
    {"raw bytes of a null store, as none", [] { zglBufferData(GL_ARRAY_BUFFER, 1024, nullptr, GL_DYNAMIC_DRAW); },
     "glBufferData (GL_ARRAY_BUFFER, 1024, [  ], GL_DYNAMIC_DRAW)"},
    {"a negative size reads no byte", [] { zglBufferSubData(GL_ARRAY_BUFFER, 0, -6, sixBytes); },
     "glBufferSubData (GL_ARRAY_BUFFER, 0, -6, [  ])"},
    {"quoted strings within their lengths", [] { zglShaderSource(4, 2, twoSources, sourceLengths); },
     "glShaderSource (4, 2, [ \"void\", \"}\" ], [ 4, -1 ])"},
    {"quoted strings without lengths", [] { zglShaderSource(4, 2, twoSources, nullptr); },
     "glShaderSource (4, 2, [ \"void main() {\", \"}\" ], NULL)"},
    {"a null string in a list", [] { zglTransformFeedbackVaryings(5, 2, withNull, GL_INTERLEAVED_ATTRIBS); },
     "glTransformFeedbackVaryings (5, 2, [ \"pos\", NULL ], GL_INTERLEAVED_ATTRIBS)"},
    {"a negative count reads no string", [] { zglTransformFeedbackVaryings(5, -2, withNull, GL_SEPARATE_ATTRIBS); },
     "glTransformFeedbackVaryings (5, -2, [  ], GL_SEPARATE_ATTRIBS)"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, AppLine, ::testing::ValuesIn(kinds));

const AppCase gl11to40[] = {
    {"mode 0 of a draw", [] { zglDrawArrays(GL_POINTS, 0, 3); }, "glDrawArrays (GL_POINTS, 0, 3)"},
    {"client attribute bits", [] { zglPushClientAttrib(6); }, "glPushClientAttrib (GL_CLIENT_VERTEX_ARRAY_BIT | 4)"},
    {"an internal format of 4",
     [] { zglTexImage3D(GL_TEXTURE_3D, 0, 4, 64, 64, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); },
     "glTexImage3D (GL_TEXTURE_3D, 0, 4, 64, 64, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, )", false},
    {"the same value as an enum", [] { zglCopyTexImage2D(GL_TEXTURE_2D, 0, 4, 0, 0, 64, 64, 0); },
     "glCopyTexImage2D (GL_TEXTURE_2D, 0, GL_TRIANGLES, 0, 0, 64, 64, 0)"},
    {"multi-draw counts", [] { zglMultiDrawArrays(GL_TRIANGLES, firsts, counts, 2); },
     "glMultiDrawArrays (GL_TRIANGLES, [ 0, 3 ], [ 3, 6 ], 2)"},
    {"blend equations by the mode names", [] { zglBlendEquationSeparate(GL_FUNC_ADD, GL_MAX); },
     "glBlendEquationSeparate (GL_FUNC_ADD, GL_MAX)"},
    {"draw buffers as numbers", [] { zglDrawBuffers(2, attachments); }, "glDrawBuffers (2, [ 36064, 36065 ])"},
    {"a primitive mode that is no mode parameter", [] { zglBeginTransformFeedback(GL_POINTS); },
     "glBeginTransformFeedback (GL_ZERO)"},
    {"a conditional-render mode", [] { zglBeginConditionalRender(7, GL_QUERY_BY_REGION_WAIT); },
     "glBeginConditionalRender (7, GL_QUERY_BY_REGION_WAIT)"},
    {"a name in quotes", [] { zglBindFragDataLocation(3, 0, nullptr); }, "glBindFragDataLocation (3, 0, NULL)"},
    {"a clear's values by their address", [] { zglClearBufferfv(GL_COLOR, 0, floats); },
     "glClearBufferfv (GL_COLOR, 0, )", false},
    {"non-square matrices", [] { zglUniformMatrix3x2fv(5, 0, GL_FALSE, floats); },
     "glUniformMatrix3x2fv (5, 0, GL_FALSE, [  ])"},
};
INSTANTIATE_TEST_SUITE_P(GL11to40, AppLine, ::testing::ValuesIn(gl11to40));

}  // namespace
}  // namespace Zorvel
