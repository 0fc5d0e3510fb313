// Application-call lines of the entry points after GL 1.0: every rendering
// kind of the rendering table, and a few members of each family whose lines
// depart from the rule by type, exactly as logged (the test is AppLineTest's).
#include <gtest/gtest.h>

#include "AppLineCases.h"
#include "FakeES2.h"
#include "GuardedPages.h"
#include "LogTestSupport.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace {

using TestSupport::AppCase;
using TestSupport::CurrentContext;
using TestSupport::LogSession;
using TestSupport::AppLine;

// An address with no object behind it, so a line may print it but nothing may read through it.
// Where it is logged whatever the switch says it comes out as sixteen digits, 0000000000000010;
// under the switch, in a row that ends in false, its place between the commas stays empty.
const void* const at10 = reinterpret_cast<const void*>(0x10);
// All values differ, so a line shows which bytes were read and in what order. Rows take the array
// whole, from the fifth byte on, or as the four colour bytes of a SUN vertex.
const GLubyte sixBytes[] = {1, 2, 3, 4, 5, 6};
const GLchar* const twoSources[] = {"void main() {", "}"};
// Goes with twoSources: 4 cuts "void main() {" to "void", and the negative length takes "}" up to
// its NUL.
const GLint sourceLengths[] = {4, -1};
// The null entry must come out as NULL without quotes, which tells it from a string that reads
// "NULL".
const GLchar* const withNull[] = {"pos", nullptr};
// Two entries, as firsts has: the multi-draws that list them pass a draw count of 2, and a larger
// one would read past the end.
const GLsizei counts[] = {3, 6};
const GLint firsts[] = {0, 3};
// Names or ids, of which a row lists as many as its count says: 2 gives [ 1, 2 ] and -1 gives an
// empty list.
const GLuint sixValues[] = {1, 2, 3, 4, 5, 6};
// Four values, enough for the four outer patch levels; the inner ones take the first two. The
// matrix row passes a count of 0, so its list is empty.
const GLfloat floats[] = {0, 0.5f, 1, 1};
// Read four long only for GL_TEXTURE_SWIZZLE_RGBA, where the values get their enum names. Given
// with GL_TEXTURE_WIDTH, which sets no parameter, the same array lists nothing.
const GLint swizzle[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
// glDrawBuffers prints its list as plain numbers, so these appear as 36064 and 36065, the decimal
// forms of 0x8CE0 and 0x8CE1.
const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT0 + 1};
// Two pairs of near and far: a count of 2 lists four doubles, not two.
const GLdouble ranges[] = {0, 1, 0.25, 0.75};
// All sixteen values are needed, as a matrix is listed whole.
const GLfloat identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// The function or the pname decides how much of this is read: four values for a border colour, a
// window position or two attributes of two components, but only the first two for a SUN vertex of
// two coordinates.
const GLfloat border[] = {0, 0.5f, 1, 1};
// No NUL ends it, so its length of 4 must go with it. The line lists the bytes as numbers: '!' is
// 33, 'V' 86 and 'P' 80.
const GLubyte program[] = {'!', '!', 'V', 'P'};
// Half floats are listed as the integers that hold their bits, so 1 prints as 1 and not as the
// tiny fraction those bits stand for.
const GLhalfNV halves[] = {1, 2, 3, 4};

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
    {"raw bytes", [] {
       // Declared inside the lambda, so the buffer of six bytes is there for this call and its
       // scope ends with the case.
       TestSupport::FakeBoundBuffer six(6);
       // Bytes are written in hexadecimal, four to a word: six of them make 01020304 and a last
       // word of two, 0506.
       zglBufferData(GL_ARRAY_BUFFER, 6, sixBytes, GL_STATIC_DRAW);
     },
     "glBufferData (GL_ARRAY_BUFFER, 6, [ 01020304 0506 ], GL_STATIC_DRAW)"},
    {"raw bytes of a null store, as none", [] { zglBufferData(GL_ARRAY_BUFFER, 1024, nullptr, GL_DYNAMIC_DRAW); },
     "glBufferData (GL_ARRAY_BUFFER, 1024, [  ], GL_DYNAMIC_DRAW)"},
    {"a negative size reads no byte", [] { zglBufferSubData(GL_ARRAY_BUFFER, 0, -6, sixBytes); },
     "glBufferSubData (GL_ARRAY_BUFFER, 0, -6, [  ])"},
    {"quoted strings within their lengths", [] {
       TestSupport::FakeShaderObjects shaders;
       // Each string is cut by its own length, and the lengths are listed after the strings as
       // they were given, -1 included.
       zglShaderSource(4, 2, twoSources, sourceLengths);
     },
     "glShaderSource (4, 2, [ \"void\", \"}\" ], [ 4, -1 ])"},
    {"quoted strings without lengths", [] {
       TestSupport::FakeShaderObjects shaders;
       // Without a length array each string runs to its NUL, and the array itself is logged as
       // NULL rather than as an empty list.
       zglShaderSource(4, 2, twoSources, nullptr);
     },
     "glShaderSource (4, 2, [ \"void main() {\", \"}\" ], NULL)"},
    {"a null string in a list", [] {
       TestSupport::FakeShaderObjects program;
       // The count of 2 covers the null entry, so the list must get past it without reading
       // through it.
       zglTransformFeedbackVaryings(5, 2, withNull, GL_INTERLEAVED_ATTRIBS);
     },
     "glTransformFeedbackVaryings (5, 2, [ \"pos\", NULL ], GL_INTERLEAVED_ATTRIBS)"},
    {"a negative count reads no string", [] { zglTransformFeedbackVaryings(5, -2, withNull, GL_SEPARATE_ATTRIBS); },
     "glTransformFeedbackVaryings (5, -2, [  ], GL_SEPARATE_ATTRIBS)"},
};
// Each row becomes a test of its own, numbered from 0 in the order of the array, so a row put in
// the middle renumbers those after it. The prefix must stay unlike those of the other
// instantiations of AppLine.
INSTANTIATE_TEST_SUITE_P(Kinds, AppLine, ::testing::ValuesIn(kinds));

// The parameter, not the number, decides the text. 4 is a plain 4 as the internal format of
// glTexImage3D, but GL_TRIANGLES where glCopyTexImage2D takes it as an enum; 0 is GL_POINTS as the
// mode of a draw, but GL_ZERO in glBeginTransformFeedback. Of bit masks the named bits come first
// and the rest as one decimal number: 6 is GL_CLIENT_VERTEX_ARRAY_BIT, which is 2, and 4.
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


// Functions that look alike differ here. The blit mask of glBlitNamedFramebuffer is a decimal
// number, 16384 + 256 = 16640, while glBlitFramebuffer names its bits. Some pointers are left out
// altogether: glVertexArrayRangeAPPLE logs its length alone, and the AMD callback one address for
// two arguments. Flag names keep an order of their own: GL_DYNAMIC_STORAGE_BIT, 0x100, stands
// before GL_MAP_READ_BIT, 1.
const AppCase amdToArb[] = {
    {"an output's address", [] { zglCreateBuffers(2, nullptr); }, "glCreateBuffers (2, 0000000000000000)"},
    {"an array read by its address", [] { zglDeleteNamesAMD(GL_DATA_BUFFER_AMD, 3, sixValues); },
     "glDeleteNamesAMD (GL_DATA_BUFFER_AMD, 3, )", false},
    {"the sparse storage bit", [] { zglTexStorageSparseAMD(GL_TEXTURE_2D, GL_RGBA8, 4, 4, 1, 1, 3); },
     "glTexStorageSparseAMD (GL_TEXTURE_2D, GL_RGBA8, 4, 4, 1, 1, GL_TEXTURE_STORAGE_SPARSE_BIT_AMD | 2)"},
    {"a callback's user pointer", [] { zglDebugMessageCallbackAMD(nullptr, nullptr); },
     "glDebugMessageCallbackAMD (0000000000000000)"},
    {"the output arrays of a log query", [] { zglGetDebugMessageLogAMD(5, 100, nullptr, nullptr, nullptr, nullptr, nullptr); },
     "glGetDebugMessageLogAMD (5, 100, , , , )", false},
    {"a sync object whatever pointer logging says", [] { zglDeleteSyncAPPLE(nullptr); },
     "glDeleteSyncAPPLE (0000000000000000)", false},
    {"an extent-less read of a range", [] { zglVertexArrayRangeAPPLE(64, nullptr); }, "glVertexArrayRangeAPPLE (64)"},
    {"shader names as a list", [] { zglShaderBinary(2, sixValues, GL_SGX_BINARY_IMG, nullptr, 0); },
     "glShaderBinary (2, [ 1, 2 ], GL_SGX_BINARY_IMG, , 0)", false},
    {"storage flags by name", [] { zglBufferStorage(GL_ARRAY_BUFFER, 16, nullptr, GL_MAP_READ_BIT | GL_DYNAMIC_STORAGE_BIT); },
     "glBufferStorage (GL_ARRAY_BUFFER, 16, , GL_DYNAMIC_STORAGE_BIT | GL_MAP_READ_BIT)", false},
    {"ids of a count, 0 below it", [] { zglDebugMessageControlARB(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, -1, sixValues, 1); },
     "glDebugMessageControlARB (GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, -1, [  ], GL_TRUE)"},
    {"a debug message within its length",
     [] { zglDebugMessageInsertARB(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, 3, "abcdef"); },
     "glDebugMessageInsertARB (GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, 3, \"abc\")"},
    {"a blit mask of the named-object form in decimal",
     [] { zglBlitNamedFramebuffer(1, 2, 0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST); },
     "glBlitNamedFramebuffer (1, 2, 0, 0, 1, 1, 0, 0, 1, 1, 16640, GL_NEAREST)"},
    {"attachments by their address", [] { zglInvalidateNamedFramebufferData(3, 2, nullptr); },
     "glInvalidateNamedFramebufferData (3, 2, 0000000000000000)", false},
    {"base vertices of a multi-draw",
     [] { zglMultiDrawElementsBaseVertex(GL_LINES, counts, GL_UNSIGNED_INT, nullptr, 2, firsts); },
     "glMultiDrawElementsBaseVertex (GL_LINES, [ 3, 6 ], GL_UNSIGNED_INT, 0000000000000000, 2, [ 0, 3 ])", false},
};
INSTANTIATE_TEST_SUITE_P(AMDToARB, AppLine, ::testing::ValuesIn(amdToArb));


// The ARB forms have rules of their own: glBufferDataARB logs a null store as NULL where
// glBufferData gives an empty list, and glShaderSourceARB leaves out the quotes. A mask with every
// bit set has a single name, GL_ALL_SHADER_BITS, while 0x41 splits into GL_MAP_READ_BIT, which is
// 1, and 64. For patch parameters the pname gives the count: four values, two, or none for
// GL_PATCH_VERTICES.
const AppCase arb[] = {
    {"a converter of bit names",
     [] { zglBlitFramebuffer(0, 0, 8, 8, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST); },
     "glBlitFramebuffer (0, 0, 8, 8, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST)"},
    {"raw bytes of a null store, as NULL", [] { zglBufferDataARB(GL_ARRAY_BUFFER, 1024, nullptr, GL_DYNAMIC_DRAW); },
     "glBufferDataARB (GL_ARRAY_BUFFER, 1024, NULL, GL_DYNAMIC_DRAW)"},
    {"raw bytes within the byte limit's default",
     [] {
       TestSupport::FakeBoundBuffer six(6);
       // Offset 4 and size 2 end exactly at the buffer's sixth byte, the last range that still
       // fits. The source pointer is moved by hand to match, so the bytes are 05 and 06.
       zglBufferSubDataARB(GL_ARRAY_BUFFER, 4, 2, sixBytes + 4);
     },
     "glBufferSubDataARB (GL_ARRAY_BUFFER, 4, 2, [ 0506 ])"},
    {"raw bytes of a range past the buffer: none",
     [] {
       TestSupport::FakeBoundBuffer six(6);
       // 4 + 4 = 8 goes past the buffer's six bytes, so no byte may be listed. Only two bytes of
       // sixBytes are left from here, and a line that read four would run past the array.
       zglBufferSubDataARB(GL_ARRAY_BUFFER, 4, 4, sixBytes + 4);
     },
     "glBufferSubDataARB (GL_ARRAY_BUFFER, 4, 4, [  ])"},
    {"strings without quotes", [] {
       TestSupport::FakeShaderObjects shaders;
       // The cast only fits the ARB signature, which takes a pointer to pointers that are not
       // const. Without quotes, the comma between the strings is all that parts them.
       zglShaderSourceARB(4, 2, const_cast<const GLchar**>(twoSources), nullptr);
     },
     "glShaderSourceARB (4, 2, [ void main() {, } ], NULL)"},
    {"characters within their count", [] {
       // The text has ten characters and the count is 5, so the line must stop after "!!ARB"
       // although no NUL stands there.
       zglProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 5, "!!ARBvp1.0");
     },
     "glProgramStringARB (GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 5, \"!!ARB\")"},
    {"characters of a negative count: none", [] {
       // A negative count gives empty quotes here; glObjectLabel instead takes a negative length
       // as "up to the NUL".
       zglProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, -1, "!!ARBvp1.0");
     },
     "glProgramStringARB (GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, -1, \"\")"},
    {"map access bits and the rest", [] { zglMapBufferRange(GL_ARRAY_BUFFER, 0, 16, 0x41); },
     "glMapBufferRange (GL_ARRAY_BUFFER, 0, 16, GL_MAP_READ_BIT | 64)"},
    {"a sync object under the pointer switch", [] { zglDeleteSync(nullptr); }, "glDeleteSync ()", false},
    {"all shader stages", [] { zglUseProgramStages(1, 0xFFFFFFFF, 2); }, "glUseProgramStages (1, GL_ALL_SHADER_BITS, 2)"},
    {"a sampler parameter by name", [] { zglSamplerParameteri(1, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR); },
     "glSamplerParameteri (1, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR)"},
    {"offsets by their address, the rest under the switch", [] { zglBindVertexBuffers(0, 2, nullptr, nullptr, nullptr); },
     "glBindVertexBuffers (0, 2, , 0000000000000000, )", false},
    {"vector uniforms by their address", [] { zglUniform4fvARB(2, 1, floats); }, "glUniform4fvARB (2, 1, )", false},
    {"the four outer patch levels", [] { zglPatchParameterfv(GL_PATCH_DEFAULT_OUTER_LEVEL, floats); },
     "glPatchParameterfv (GL_PATCH_DEFAULT_OUTER_LEVEL, [ 0, 0.5, 1, 1 ])"},
    {"the two inner patch levels", [] { zglPatchParameterfv(GL_PATCH_DEFAULT_INNER_LEVEL, floats); },
     "glPatchParameterfv (GL_PATCH_DEFAULT_INNER_LEVEL, [ 0, 0.5 ])"},
    {"no patch value of a pname GL refuses", [] { zglPatchParameterfv(GL_PATCH_VERTICES, floats); },
     "glPatchParameterfv (GL_PATCH_VERTICES, [  ])"},
    {"depth ranges", [] { zglDepthRangeArrayv(0, 2, ranges); }, "glDepthRangeArrayv (0, 2, [ 0, 1, 0.25, 0.75 ])"},
    {"a named string within its length", [] { zglNamedStringARB(GL_SHADER_INCLUDE_ARB, 4, "/a.hxx", 3, "abcd"); },
     "glNamedStringARB (GL_SHADER_INCLUDE_ARB, 4, \"/a.h\", 3, \"abc\")"},
};
INSTANTIATE_TEST_SUITE_P(ARB, AppLine, ::testing::ValuesIn(arb));


// Mind what a length of 0 means: an EXT marker then runs to its NUL, while glObjectLabel logs
// nothing. The internal format depends on the form too: GL_RGBA8 is 32856 for a texture unit but
// keeps its name for a texture object. Of 0xFFFFFFFE the bit 2 is named and the rest is
// 4294967292. GL_MODELVIEW1_EXT, which the mode names lack, falls back to eight hexadecimal
// digits.
const AppCase atiToDsa[] = {
    {"a marker's length of 0: to the NUL", [] { zglInsertEventMarkerEXT(0, "abc"); },
     "glInsertEventMarkerEXT (0, \"abc\")"},
    {"a marker within its length", [] { zglPushGroupMarkerEXT(2, "abc"); }, "glPushGroupMarkerEXT (2, \"ab\")"},
    {"ATI stencil values in hexadecimal", [] { zglStencilFuncSeparateATI(GL_EQUAL, GL_ALWAYS, 1, 0xFF); },
     "glStencilFuncSeparateATI (GL_EQUAL, GL_ALWAYS, 00000001, 000000ff)"},
    {"ATI element draws by the mode names", [] { zglDrawElementArrayATI(GL_POINTS, 3); },
     "glDrawElementArrayATI (GL_POINTS, 3)"},
    {"a matrix mode by the mode names", [] { zglMatrixLoadfEXT(GL_MODELVIEW, identity); },
     "glMatrixLoadfEXT (GL_MODELVIEW, [ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 ])"},
    {"a matrix mode the mode names lack", [] { zglMatrixLoadIdentityEXT(GL_MODELVIEW1_EXT); },
     "glMatrixLoadIdentityEXT (0x0000850a)"},
    {"texture parameters as many as their pname has",
     [] { zglMultiTexParameterfvEXT(GL_TEXTURE1, GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border); },
     "glMultiTexParameterfvEXT (GL_TEXTURE1, GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, [ 0, 0.5, 1, 1 ])"},
    {"a pname outside the count", [] { zglTextureParameterivEXT(7, GL_TEXTURE_2D, GL_TEXTURE_WIDTH, swizzle); },
     "glTextureParameterivEXT (7, GL_TEXTURE_2D, GL_TEXTURE_WIDTH, [  ])"},
    {"the unit form's internal format as a number",
     [] { zglMultiTexImage2DEXT(GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); },
     "glMultiTexImage2DEXT (GL_TEXTURE0, GL_TEXTURE_2D, 0, 32856, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, )", false},
    {"the name form's as an internal format",
     [] { zglTextureImage2DEXT(7, GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); },
     "glTextureImage2DEXT (7, GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, )", false},
    {"default client attribute bits", [] { zglPushClientAttribDefaultEXT(0xFFFFFFFE); },
     "glPushClientAttribDefaultEXT (GL_CLIENT_VERTEX_ARRAY_BIT | 4294967292)"},
    {"an EXT label of a name no object has: nothing", [] { zglLabelObjectEXT(GL_TEXTURE, 4242, 3, "abc"); },
     "glLabelObjectEXT (GL_TEXTURE, 4242, 3, \"\")"},
    {"a label's output length by its address", [] { zglGetObjectLabelEXT(GL_TEXTURE, 1, 8, nullptr, nullptr); },
     "glGetObjectLabelEXT (GL_TEXTURE, 1, 8, )", false},
    {"a program string of its length", [] {
       // The length stands before the text and cuts it, as in glProgramStringARB: five of ten
       // characters.
       zglNamedProgramStringEXT(2, GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 5, "!!ARBvp1.0");
     },
     "glNamedProgramStringEXT (2, GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 5, \"!!ARB\")"},
};
INSTANTIATE_TEST_SUITE_P(ATIToDSA, AppLine, ::testing::ValuesIn(atiToDsa));


// Several rows rest on a name shared by value: GL_NONE is 0 and so prints as GL_ZERO. The access
// bits 5 split into GL_MAP_READ_BIT, which is 1, and 4, while a barrier with all bits set has one
// name. The KHR message control logs its ids by address, where the ARB one lists them.
const AppCase extToNvPaths[] = {
    {"a string within its length", [] {
       // Program 1 has to exist for its label to show. The GL_BUFFER row further down sets up no
       // object and gets empty quotes although its length is 3.
       TestSupport::FakeShaderObjects programs;
       zglObjectLabel(GL_PROGRAM, 1, 3, "abcdef");
     },
     "glObjectLabel (GL_PROGRAM, 1, 3, \"abc\")"},
    {"a negative length: to the NUL", [] {
       TestSupport::FakeShaderObjects programs;
       // Negative means the whole string here, so the text must end in a NUL; the length is still
       // logged as -1.
       zglObjectLabel(GL_PROGRAM, 1, -1, "abcdef");
     },
     "glObjectLabel (GL_PROGRAM, 1, -1, \"abcdef\")"},
    {"a length of 0: nothing", [] {
       TestSupport::FakeShaderObjects programs;
       // 0 is a length like any other for this function, not a sign to look for the NUL: the text
       // is "abcdef" and the line shows nothing of it.
       zglObjectLabel(GL_PROGRAM, 1, 0, "abcdef");
     },
     "glObjectLabel (GL_PROGRAM, 1, 0, \"\")"},
    {"a label of a name no object has: nothing", [] { zglObjectLabel(GL_BUFFER, 1, 3, "abcdef"); },
     "glObjectLabel (GL_BUFFER, 1, 3, \"\")"},
    {"EXT multi-draws", [] { zglMultiDrawArraysEXT(GL_POINTS, firsts, counts, 2); },
     "glMultiDrawArraysEXT (GL_POINTS, [ 0, 3 ], [ 3, 6 ], 2)"},
    {"an EXT internal format of 3",
     [] { zglTexImage3DEXT(GL_TEXTURE_3D, 0, 3, 4, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr); },
     "glTexImage3DEXT (GL_TEXTURE_3D, 0, 3, 4, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, )", false},
    {"all barrier bits", [] { zglMemoryBarrierEXT(0xFFFFFFFF); }, "glMemoryBarrierEXT (GL_ALL_BARRIER_BITS)"},
    {"a string marker's text by its address", [] { zglStringMarkerGREMEDY(5, "hello"); },
     "glStringMarkerGREMEDY (5, )", false},
    {"IBM mode lists by their address", [] { zglMultiModeDrawArraysIBM(nullptr, firsts, counts, 3, 4); },
     "glMultiModeDrawArraysIBM (0000000000000000, , , 3, 4)", false},
    {"mapped texture access bits", [] { zglMapTexture2DINTEL(1, 0, 5, nullptr, nullptr); },
     "glMapTexture2DINTEL (1, 0, GL_MAP_READ_BIT | 4, , )", false},
    {"KHR debug ids by their address", [] { zglDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 2, sixValues, 1); },
     "glDebugMessageControl (GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 2, , GL_TRUE)", false},
    {"a KHR debug message within its length", [] { zglDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, 3, "abcdef"); },
     "glDebugMessageInsert (GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, 3, \"abc\")"},
    {"MESA window positions", [] { zglWindowPos4fvMESA(border); }, "glWindowPos4fvMESA ([ 0, 0.5, 1, 1 ])"},
    {"NV path stencil values in hexadecimal", [] { zglPathStencilFuncNV(GL_ALWAYS, -1, 0xFF); },
     "glPathStencilFuncNV (GL_ALWAYS, ffffffff, 000000ff)"},
    {"NV read buffer as an enum", [] { zglReadBufferNV(GL_NONE); }, "glReadBufferNV (GL_ZERO)"},
};
INSTANTIATE_TEST_SUITE_P(EXTToNVPaths, AppLine, ::testing::ValuesIn(extToNvPaths));


// The count is one of attributes, not of values: 2 attributes of 2 components list four numbers.
// The program text goes the other way, its length of 4 counting single bytes.
const AppCase nvVertexPrograms[] = {
    {"NV vertex attribute runs", [] { zglVertexAttribs2fvNV(0, 2, border); },
     "glVertexAttribs2fvNV (0, 2, [ 0, 0.5, 1, 1 ])"},
    {"an NV program text as bytes", [] { zglLoadProgramNV(GL_VERTEX_STATE_PROGRAM_NV, 1, 4, program); },
     "glLoadProgramNV (GL_VERTEX_STATE_PROGRAM_NV, 1, 4, [ 33, 33, 86, 80 ])"},
    {"NV half-float attribute runs", [] { zglVertexAttribs2hvNV(1, 2, halves); },
     "glVertexAttribs2hvNV (1, 2, [ 1, 2, 3, 4 ])"},
};
INSTANTIATE_TEST_SUITE_P(NVVertexPrograms, AppLine, ::testing::ValuesIn(nvVertexPrograms));


// One call can mix element types: the SUN row lists four bytes of sixBytes as numbers and two
// floats of border. The internal format 2 stays a number, and the tiling mask 1 gets the name of
// its only bit.
const AppCase oesToWin[] = {
    {"QCOM tiling bits", [] { zglStartTilingQCOM(0, 0, 64, 64, 1); },
     "glStartTilingQCOM (0, 0, 64, 64, GL_COLOR_BUFFER_BIT0_QCOM)"},
    {"a QCOM output by its address", [] { zglGetDriverControlStringQCOM(1, 8, nullptr, nullptr); },
     "glGetDriverControlStringQCOM (1, 8, )", false},
    {"OES framebuffer names by their address", [] { zglDeleteFramebuffersOES(2, sixValues); },
     "glDeleteFramebuffersOES (2, )", false},
    {"OES blend equations by the mode names", [] { zglBlendEquationOES(GL_FUNC_ADD); }, "glBlendEquationOES (GL_FUNC_ADD)"},
    {"an SGIS internal format of 2",
     [] { zglTexImage4DSGIS(GL_TEXTURE_2D, 0, 2, 1, 1, 1, 1, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, nullptr); },
     "glTexImage4DSGIS (GL_TEXTURE_2D, 0, 2, 1, 1, 1, 1, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, )", false},
    {"SUN vertex vectors", [] { zglColor4ubVertex2fvSUN(sixBytes, border); },
     "glColor4ubVertex2fvSUN ([ 1, 2, 3, 4 ], [ 0, 0.5 ])"},
};
INSTANTIATE_TEST_SUITE_P(OESToWIN, AppLine, ::testing::ValuesIn(oesToWin));

// Strings given with a length are read within it: the application's text
// ends at an unreadable page, without a NUL.
TEST(AppLinesWithLengths, ReadNoCharacterPastTheLength) {
  // The order of these locals matters at the end: they go in reverse, so the context stops being
  // current before it is destroyed, and the fake driver outlives both.
  TestSupport::ScopedFakeDriver fake;
  ZorvelContext context;
  TestSupport::GuardedPages pages;
  // Every call below gets this one pointer, so reading a single character after the 'c' would stop
  // the process instead of failing an expectation.
  const char* abc = pages.text("abc");
  LogSession session;
  Logging::enableApp = true;
  CurrentContext current(context);
  TestSupport::FakeShaderObjects shaders;
  // The length has to be 3 and not 0, as 0 would send the marker to look for a NUL.
  zglInsertEventMarkerEXT(3, abc);
  // The expected line says GL_SHADER_OBJECT_ARB because the two enums share one value and the log
  // has one name for it. Object 1 comes from the fake above; for a name without an object the text
  // would not show at all.
  zglLabelObjectEXT(GL_SHADER_OBJECT_EXT, 1, 3, abc);
  zglObjectLabel(GL_SHADER, 1, 3, abc);
  // Name and string each have their own length, and both arguments point at the guarded text, so
  // both are put to the test.
  zglNamedStringARB(GL_SHADER_INCLUDE_ARB, 3, abc, 3, abc);
  zglProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 3, abc);
  const GLchar* const list[] = {abc};
  // The length array is needed: with a null one the string would be read to its NUL, as the case
  // without lengths shows.
  const GLint three[] = {3};
  zglShaderSource(1, 1, list, three);
  // The whole log is compared at once, so a missing line, an extra one or a change of order fails
  // as well as a wrong text.
  EXPECT_EQ(session.text(),
            "app      | glInsertEventMarkerEXT (3, \"abc\")\n"
            "app      | glLabelObjectEXT (GL_SHADER_OBJECT_ARB, 1, 3, \"abc\")\n"
            "app      | glObjectLabel (GL_SHADER, 1, 3, \"abc\")\n"
            "app      | glNamedStringARB (GL_SHADER_INCLUDE_ARB, 3, \"abc\", 3, \"abc\")\n"
            "app      | glProgramStringARB (GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 3, \"abc\")\n"
            "app      | glShaderSource (1, 1, [ \"abc\" ], [ 3 ])\n");
}

}  // namespace
}  // namespace Zorvel
