// The driver lines of the extensions: the inputs as the lines show them
// (modes by name, the families' own converters, hexadecimal values,
// addresses, lists of the extents the call gives, strings); the outputs and
// results are in ExtensionDriverLinesTest.cpp. One test per family.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "DriverLineFixture.h"

namespace Zorvel {
namespace {

using TestSupport::address;
using TestSupport::DriverLines;
using TestSupport::kNull;

// The handle that fence returns. It sits at namespace scope because fence is a plain function and
// can capture nothing, so the test passes the value through here. It is null until the test
// assigns it.
GLsync someSync;
// Reads someSync when it is called, not when it is installed, so the test may assign the handle
// after passing this function to answer. The arguments are ignored, since the lines show what the
// caller passed.
GLsync fence(GLenum, GLbitfield) { return someSync; }
// Returns a nonzero status, so that the expected line can tell this answer from the zero result
// that slots without an answer show elsewhere in these tests.
GLenum expired(GLsync, GLbitfield, GLuint64) { return GL_TIMEOUT_EXPIRED; }
// Follows the shape of glGetShaderPrecisionFormat: two values for the range, one for the
// precision. Either pointer may be null, and then that part is skipped.
void precision(GLenum, GLenum, GLint* range, GLint* precision) {
  // The comma joins both writes into one statement, so the null check guards the two of them.
  // Splitting it at the comma without adding braces would leave the second write unguarded.
  if (range) range[0] = 127, range[1] = 127;
  if (precision) precision[0] = 23;
}
// Hands out consecutive names from 10 on, so a line that lists them proves they were read after
// the call. With n = 3 the array becomes 10, 11, 12. A zero or negative n writes nothing.
void threeNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = static_cast<GLuint>(10 + i);
}
// GL_INVALID_INDEX is the largest 32-bit unsigned value, so the line is expected to end in
// 4294967295: neither -1 nor a constant's name.
GLuint notFound(GLuint, GLenum, const GLchar*) { return GL_INVALID_INDEX; }

// Each entry pairs a function name and a lambda making the call with the text expected after that
// name. A null pointer has three forms here and in the tests below: an empty place, kNull or the
// word NULL. Which one is right depends on the function and the parameter, so copy it from the
// function's own line and not from a neighbour.
TEST_F(DriverLines, ExtensionsFrom3dfxToAngleAndApple) {
  // Answers go in before expectLines runs the lambdas. A slot given no answer is expected to yield
  // zero, as glTestObjectAPPLE does with GL_FALSE.
  answer<Slot::glFenceSyncAPPLE>(&fence);
  answer<Slot::glClientWaitSyncAPPLE>(&expired);
  // A made-up handle that serves only as a recognisable value. It must be set before the list
  // below is built, because address(someSync) is evaluated there, while fence returns the variable
  // later, when its lambda runs.
  someSync = reinterpret_cast<GLsync>(0xab40);
  // May stay uninitialised: the glGenFencesAPPLE line expects an empty place for this output, so
  // the contents never reach the text.
  GLuint ids[2];
  // Values outside a family's names have two fallbacks. An unknown enum appears as eight
  // hexadecimal digits, 0x1234 as 0x00001234. In a mask the known bits are named and the rest
  // follows in decimal: the sparse flags 3 are bit 1, which has a name, plus 2. The largest
  // GLuint64 checks that the timeout is printed unsigned and in full.
  expectLines({
      {"glTbufferMask3DFX", [&] { member<Slot::glTbufferMask3DFX>(5); }, "(5)"},
      {"glDebugMessageCallbackAMD", [&] { member<Slot::glDebugMessageCallbackAMD>(nullptr, nullptr); }, "()"},
      {"glDrawArraysInstancedANGLE", [&] { member<Slot::glDrawArraysInstancedANGLE>(0, 0, 3, 2); },
       "(GL_POINTS, 0, 3, 2)"},
      {"glTessellationModeAMD", [&] { member<Slot::glTessellationModeAMD>(GL_DISCRETE_AMD); }, "(GL_DISCRETE_AMD)"},
      {"glTessellationModeAMD", [&] { member<Slot::glTessellationModeAMD>(0x1234); }, "(0x00001234)"},
      {"glBlitFramebufferANGLE",
       [&] {
         // Both bits have names, so no decimal remainder follows. The next entry swaps the depth
         // bit for 1, which has no name, and expects it as a trailing "| 1".
         member<Slot::glBlitFramebufferANGLE>(0, 0, 8, 8, 0, 0, 4, 4, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                                              GL_NEAREST);
       },
       "(0, 0, 8, 8, 0, 0, 4, 4, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST)"},
      {"glBlitFramebufferANGLE",
       [&] { member<Slot::glBlitFramebufferANGLE>(0, 0, 8, 8, 0, 0, 4, 4, GL_COLOR_BUFFER_BIT | 1, GL_LINEAR); },
       "(0, 0, 8, 8, 0, 0, 4, 4, GL_COLOR_BUFFER_BIT | 1, GL_LINEAR)"},
      {"glTexStorageSparseAMD",
       [&] { member<Slot::glTexStorageSparseAMD>(GL_TEXTURE_2D, GL_RGBA8, 64, 64, 1, 1, 3); },
       "(GL_TEXTURE_2D, GL_RGBA8, 64, 64, 1, 1, GL_TEXTURE_STORAGE_SPARSE_BIT_AMD | 2)"},
      {"glTessellationFactorAMD", [&] { member<Slot::glTessellationFactorAMD>(1e-7f); }, "(1e-07)"},
      // Sync objects show their value whatever pointer printing says.
      {"glFenceSyncAPPLE", [&] { member<Slot::glFenceSyncAPPLE>(GL_SYNC_GPU_COMMANDS_COMPLETE, 0); },
       "(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) returned " + address(someSync)},
      {"glClientWaitSyncAPPLE",
       [&] { member<Slot::glClientWaitSyncAPPLE>(someSync, 3, std::numeric_limits<GLuint64>::max()); },
       "(" + address(someSync) + ", GL_SYNC_FLUSH_COMMANDS_BIT | 2, 18446744073709551615) returned GL_TIMEOUT_EXPIRED"},
      {"glDeleteSyncAPPLE", [&] { member<Slot::glDeleteSyncAPPLE>(nullptr); }, "(" + kNull + ")"},
      {"glGenFencesAPPLE", [&] { member<Slot::glGenFencesAPPLE>(2, ids); }, "(2, )"},
      {"glMultiDrawElementArrayAPPLE", [&] { member<Slot::glMultiDrawElementArrayAPPLE>(GL_TRIANGLES, nullptr, nullptr, 3); },
       "(GL_TRIANGLES, , , 3)"},
      {"glTestObjectAPPLE", [&] { member<Slot::glTestObjectAPPLE>(GL_FENCE_APPLE, 4); },
       "(GL_FENCE_APPLE, 4) returned GL_FALSE"},
  });
}

// Covers how a count and its array work together, and how flag words differ between neighbours:
// glBufferStorage names its bits, while glMemoryBarrierByRegion prints the whole word in decimal.
TEST_F(DriverLines, ArbExtensionsFromEs2CompatibilityToDebugOutput) {
  // Set straight in the fixture's fake ES2 table instead of through answer, as glGenRenderbuffers
  // is in the next test.
  fake.es2.glGetShaderPrecisionFormat = &precision;
  // The same array is passed with count 2 and with count 0. The second expects "[  ]", brackets
  // around two spaces, which shows that the count decides what is listed and not the pointer.
  const GLuint shaders[] = {3, 4};
  // Three entries share these ids. They are listed only where source and type are both specific;
  // with GL_DONT_CARE for both the list is empty, whether the count is 3 or -2.
  const GLuint ids[] = {1, 2, 3};
  GLsizei lengths[10];
  // Named bits come out in the printer's order, not the caller's: GL_MAP_WRITE_BIT |
  // GL_DYNAMIC_STORAGE_BIT is expected with the dynamic bit first. Since both orders make the same
  // integer, the order written in the lambda has no effect.
  expectLines({
      {"glShaderBinary", [&] { member<Slot::glShaderBinary>(2, shaders, 0x9130, nullptr, 0); },
       "(2, [ 3, 4 ], GL_SGX_PROGRAM_BINARY_IMG, , 0)"},
      {"glShaderBinary", [&] { member<Slot::glShaderBinary>(0, shaders, 0x9130, nullptr, 0); },
       "(0, [  ], GL_SGX_PROGRAM_BINARY_IMG, , 0)"},
      {"glGetImageHandleARB", [&] { member<Slot::glGetImageHandleARB>(3, 0, 1, 0, GL_RGBA8); },
       "(3, 0, GL_TRUE, 0, GL_RGBA8) returned 0"},
      {"glMemoryBarrierByRegion", [&] { member<Slot::glMemoryBarrierByRegion>(0xFFFFFFFFu); }, "(4294967295)"},
      {"glBufferStorage",
       [&] { member<Slot::glBufferStorage>(GL_ARRAY_BUFFER, 16, nullptr, GL_MAP_WRITE_BIT | GL_DYNAMIC_STORAGE_BIT); },
       "(GL_ARRAY_BUFFER, 16, , GL_DYNAMIC_STORAGE_BIT | GL_MAP_WRITE_BIT)"},
      {"glBufferStorage", [&] { member<Slot::glBufferStorage>(GL_ARRAY_BUFFER, 16, nullptr, GL_MAP_READ_BIT | 4096); },
       "(GL_ARRAY_BUFFER, 16, , GL_MAP_READ_BIT | 4096)"},
      {"glCreateSyncFromCLeventARB", [&] { member<Slot::glCreateSyncFromCLeventARB>(nullptr, nullptr, 0); },
       "(" + kNull + ", " + kNull + ", 0) returned " + kNull},
      {"glDebugMessageControlARB",
       [&] {
         // Source and type are specific here, so GL does read the ids, and all three are listed.
         // GL also wants the severity to be GL_DONT_CARE whenever ids are given, which is why that
         // argument is not a real severity.
         member<Slot::glDebugMessageControlARB>(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, GL_DONT_CARE, 3, ids,
                                                GL_TRUE);
       },
       "(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, GL_DONT_CARE, 3, [ 1, 2, 3 ], GL_TRUE)"},
      // Ids refine only one source and type: GL refuses them for every source and reads none.
      {"glDebugMessageControlARB",
       [&] { member<Slot::glDebugMessageControlARB>(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 3, ids, GL_TRUE); },
       "(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 3, [  ], GL_TRUE)"},
      {"glDebugMessageControlARB",
       [&] { member<Slot::glDebugMessageControlARB>(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, -2, ids, GL_TRUE); },
       "(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, -2, [  ], GL_TRUE)"},
      {"glDebugMessageInsertARB",
       [&] {
         // The length rules over the terminator: 3 cuts "abcdef" to "abc". The text is expected in
         // quotes, which the C++ literal has to escape.
         member<Slot::glDebugMessageInsertARB>(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 7,
                                               GL_DEBUG_SEVERITY_LOW, 3, "abcdef");
       },
       "(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 7, GL_DEBUG_SEVERITY_LOW, 3, \"abc\")"},
      {"glGetFragDataIndex", [&] { member<Slot::glGetFragDataIndex>(3, "colour"); }, "(3, \"colour\") returned 0"},
      {"glDebugMessageCallbackARB", [&] { member<Slot::glDebugMessageCallbackARB>(nullptr, nullptr); }, "()"},
  });
  (void)lengths;
}

// Many of the direct state access functions here show plain numbers where their bind-based
// relatives show names. The access flags of glMapNamedBufferRange are expected as 3, those of
// glMapBufferRange as GL_MAP_READ_BIT | 64, so an expectation cannot be carried from one to the
// other.
TEST_F(DriverLines, ArbDirectStateAccessDrawsFramebuffersAndMapping) {
  // glGenRenderbuffers is answered through the ES2 table, although the lambda calls it as a slot
  // like the others.
  fake.es2.glGenRenderbuffers = &threeNames;
  answer<Slot::glGetProgramResourceIndex>(&notFound);
  // Shown as numbers, not names: GL_COLOR_ATTACHMENT0 is 36064 and the next one 36065. With a null
  // pointer the same function expects NULL in spite of the count 2.
  const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  // The extent of this array and of bases comes from the draw count 3, which is passed after them
  // in the case of counts. Both need at least that many elements.
  const GLsizei counts[] = {3, 6, 9};
  // Holds a negative value so that the list shows the base vertices are printed signed.
  const GLint bases[] = {0, -1, 2};
  // Two 4x3 matrices of 12 values each. All the values differ, so a short list, a wrong order or a
  // wrong stride would show in the text.
  const GLdouble doubles[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  // Whole floats are expected without a decimal point: 0.5 and 1, not 1.0.
  const GLfloat coords[] = {0.5f, 1};
  // Starts as zeros and is filled by threeNames. The line lists 10, 11, 12, so it must be composed
  // after the call has returned.
  GLuint names[3] = {};
  // Never shown: glCreateTextures expects an empty place for its output, unlike glGenRenderbuffers
  // below.
  GLuint textures[4];
  // A value with no name in its family falls back to hexadecimal: the blend equation 32773 is
  // expected as 0x00008005, next to GL_FUNC_ADD by name.
  expectLines({
      {"glCreateTextures", [&] { member<Slot::glCreateTextures>(GL_TEXTURE_2D, 4, textures); }, "(GL_TEXTURE_2D, 4, )"},
      {"glBlitNamedFramebuffer",
       [&] {
         // The mask is expected as one decimal number: 16384 for colour plus 256 for depth gives
         // 16640. glBlitFramebuffer, further down, names its bits instead.
         member<Slot::glBlitNamedFramebuffer>(1, 2, 0, 0, 8, 8, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                                              GL_NEAREST);
       },
       "(1, 2, 0, 0, 8, 8, 0, 0, 8, 8, 16640, GL_NEAREST)"},
      {"glClearNamedFramebufferfi", [&] { member<Slot::glClearNamedFramebufferfi>(1, GL_DEPTH_STENCIL, 0, 1.0f, 0); },
       "(1, GL_DEPTH_STENCIL, 0, 1, 0)"},
      {"glVertexArrayVertexBuffers",
       [&] { member<Slot::glVertexArrayVertexBuffers>(1, 0, 2, nullptr, nullptr, nullptr); },
       "(1, 0, 2, , " + kNull + ", )"},
      {"glMapNamedBufferRange",
       [&] { member<Slot::glMapNamedBufferRange>(1, 0, 64, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT); },
       "(1, 0, 64, 3) returned "},
      {"glNamedBufferStorage",
       [&] { member<Slot::glNamedBufferStorage>(1, 16, nullptr, GL_MAP_WRITE_BIT | GL_DYNAMIC_STORAGE_BIT); },
       "(1, 16, , 258)"},
      {"glTextureParameteri", [&] { member<Slot::glTextureParameteri>(1, GL_TEXTURE_MIN_FILTER, GL_LINEAR); },
       "(1, GL_TEXTURE_MIN_FILTER, 9729)"},
      {"glInvalidateNamedFramebufferData", [&] { member<Slot::glInvalidateNamedFramebufferData>(1, 2, nullptr); },
       "(1, 2, " + kNull + ")"},
      {"glDrawBuffersARB", [&] { member<Slot::glDrawBuffersARB>(2, buffers); }, "(2, [ 36064, 36065 ])"},
      {"glDrawBuffersARB", [&] { member<Slot::glDrawBuffersARB>(2, nullptr); }, "(2, NULL)"},
      {"glMultiDrawElementsBaseVertex",
       [&] { member<Slot::glMultiDrawElementsBaseVertex>(GL_TRIANGLES, counts, GL_UNSIGNED_INT, nullptr, 3, bases); },
       "(GL_TRIANGLES, [ 3, 6, 9 ], GL_UNSIGNED_INT, " + kNull + ", 3, [ 0, -1, 2 ])"},
      {"glDrawElementsBaseVertex",
       [&] { member<Slot::glDrawElementsBaseVertex>(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr, -4); },
       "(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, , -4)"},
      {"glBlendFunciARB", [&] { member<Slot::glBlendFunciARB>(0, GL_ONE, GL_ZERO); }, "(0, GL_ONE, GL_ZERO)"},
      {"glBlendEquationSeparateiARB", [&] { member<Slot::glBlendEquationSeparateiARB>(1, GL_FUNC_ADD, 32773); },
       "(1, GL_FUNC_ADD, 0x00008005)"},
      {"glGenRenderbuffers", [&] { member<Slot::glGenRenderbuffers>(3, names); }, "(3, [ 10, 11, 12 ])"},
      {"glBlitFramebuffer",
       [&] { member<Slot::glBlitFramebuffer>(0, 0, 8, 8, 0, 0, 8, 8, GL_STENCIL_BUFFER_BIT | 1, GL_NEAREST); },
       "(0, 0, 8, 8, 0, 0, 8, 8, GL_STENCIL_BUFFER_BIT | 1, GL_NEAREST)"},
      {"glUniformMatrix4x3dv", [&] {
         // Has to be a named local declared ahead of the call: it lives until the lambda returns,
         // so the call runs while it exists. The type given is the one this setter writes, so the
         // two change together.
         TestSupport::FakeShaderObjects uniform(GL_DOUBLE_MAT4x3);
         // The count is in matrices, not values: 2 times 4 columns times 3 rows makes the 24
         // numbers expected.
         member<Slot::glUniformMatrix4x3dv>(0, 2, GL_FALSE, doubles);
       },
       "(0, 2, GL_FALSE, [ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24 ])"},
      {"glMapBufferRange",
       [&] { member<Slot::glMapBufferRange>(GL_ARRAY_BUFFER, 0, 64, GL_MAP_READ_BIT | 64); },
       "(GL_ARRAY_BUFFER, 0, 64, GL_MAP_READ_BIT | 64) returned "},
      {"glBindBuffersRange",
       [&] { member<Slot::glBindBuffersRange>(GL_UNIFORM_BUFFER, 0, 2, nullptr, nullptr, nullptr); },
       "(GL_UNIFORM_BUFFER, 0, 2, , " + kNull + ", " + kNull + ")"},
      {"glMultiDrawArraysIndirect", [&] { member<Slot::glMultiDrawArraysIndirect>(GL_POINTS, nullptr, 2, 0); },
       "(GL_POINTS, , 2, 0)"},
      {"glMultiTexCoord2fvARB", [&] { member<Slot::glMultiTexCoord2fvARB>(GL_TEXTURE1, coords); },
       "(GL_TEXTURE1, [ 0.5, 1 ])"},
      {"glMultiTexCoord4svARB", [&] { member<Slot::glMultiTexCoord4svARB>(GL_TEXTURE1, nullptr); },
       "(GL_TEXTURE1, NULL)"},
      {"glGetProgramResourceIndex", [&] { member<Slot::glGetProgramResourceIndex>(3, GL_UNIFORM, "missing"); },
       "(3, GL_UNIFORM, \"missing\") returned 4294967295"},
      {"glProvokingVertex", [&] { member<Slot::glProvokingVertex>(GL_LAST_VERTEX_CONVENTION); },
       "(GL_LAST_VERTEX_CONVENTION)"},
  });
}

// Does the same as expired but answers the core glClientWaitSync. That entry passes a null sync
// and expects an empty place, where the APPLE one shows the handle's value.
GLenum timeoutExpired(GLsync, GLbitfield, GLuint64) { return GL_TIMEOUT_EXPIRED; }
// Writes a fixed log without looking at the buffer size, so the caller must offer at least 9
// bytes. The entry passes a null length and still expects [ 8 ], a value this function can deliver
// only through a pointer that is not null.
void infoLog(GLhandleARB, GLsizei, GLsizei* length, GLcharARB* log) {
  if (length) *length = 8;
  // Nine bytes are the eight characters and the terminator. The length reported above leaves the
  // terminator out, as GL does.
  std::memcpy(log, "line one", 9);
}

// Makes 7 the one valid sampler, so that the test can set a known name against an unknown one: the
// border colour for sampler 8 is expected as an empty list.
GLboolean onlySamplerSeven(GLuint sampler) { return sampler == 7; }

// Sampler values are shown by what the pname holds. A filter is named even when it arrives as the
// float 9729, an anisotropy of 4 stays a number, and a compare mode of 0 takes the name GL_ZERO.
TEST_F(DriverLines, ArbSamplersSeparateProgramsAndShaderObjects) {
  answer<Slot::glGetInfoLogARB>(&infoLog);
  // Needed for each sampler entry with an array: without a yes for 7 the values would count as
  // those of an unknown name.
  answer<Slot::glIsSampler>(&onlySamplerSeven);
  // Four components, of which the sampler line expects just the first, 0.5. The glUniform4fvARB
  // entry passes the same array and expects an empty place.
  const GLfloat border[] = {0.5f, 0.25f, 0, 1};
  // Expected as four names parted by spaces, without the brackets and commas that other lists
  // have.
  const GLint swizzle[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  // Enough for two vectors of three. Passed once with count 2 for all six values and once with
  // count 0 for an empty list.
  const GLfloat six[6] = {1, 2, 3, 4, 5, 6};
  // Shared by two functions that print strings differently: glCreateShaderProgramv puts each one
  // in quotes, glShaderSourceARB does not.
  const GLcharARB* sources[] = {"void main()", "{}"};
  // Covers both kinds of length. 4 cuts "void main()" to "void"; a negative length means that the
  // string runs to its terminator, so "{}" appears whole. The lengths themselves are listed
  // unchanged, -1 included.
  const GLint lengths[] = {4, -1};
  // Matches the size of 32 passed with it and leaves room for the 9 bytes that infoLog writes.
  GLcharARB log[32] = {};
  // An all-ones mask is expected under its own name, GL_ALL_SHADER_BITS or GL_ALL_BARRIER_BITS,
  // and not as a chain of bits. Other masks are split: 0x41 gives the vertex bit and a remainder
  // of 64, while 0x10 has no barrier name at all and is left as a bare 16.
  expectLines({
      {"glSamplerParameteri",
       [&] { member<Slot::glSamplerParameteri>(7, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR); },
       "(7, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR)"},
      {"glSamplerParameterf", [&] { member<Slot::glSamplerParameterf>(7, GL_TEXTURE_MIN_FILTER, 9729.0f); },
       "(7, GL_TEXTURE_MIN_FILTER, GL_LINEAR)"},
      {"glSamplerParameteri", [&] { member<Slot::glSamplerParameteri>(7, GL_TEXTURE_COMPARE_MODE, 0); },
       "(7, GL_TEXTURE_COMPARE_MODE, GL_ZERO)"},
      {"glSamplerParameterf", [&] { member<Slot::glSamplerParameterf>(7, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f); },
       "(7, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4)"},
      {"glSamplerParameterfv", [&] { member<Slot::glSamplerParameterfv>(7, GL_TEXTURE_BORDER_COLOR, border); },
       "(7, GL_TEXTURE_BORDER_COLOR, 0.5)"},
      {"glSamplerParameteriv", [&] { member<Slot::glSamplerParameteriv>(7, GL_TEXTURE_SWIZZLE_RGBA, swizzle); },
       "(7, GL_TEXTURE_SWIZZLE_RGBA, GL_RED GL_GREEN GL_BLUE GL_ALPHA)"},
      // GL reads no value of a name that is no sampler, nor of a pname no
      // texture or sampler has.
      {"glSamplerParameterfv", [&] { member<Slot::glSamplerParameterfv>(8, GL_TEXTURE_BORDER_COLOR, border); },
       "(8, GL_TEXTURE_BORDER_COLOR, [  ])"},
      {"glSamplerParameteriv", [&] { member<Slot::glSamplerParameteriv>(7, 0xBEEF, swizzle); },
       "(7, unknown_gl_enum, [  ])"},
      {"glProgramUniform3fv", [&] {
         // The fake exists for this entry's call alone. The entry after it uses count 0 and
         // expects an empty list without any fake.
         TestSupport::FakeShaderObjects uniform(GL_FLOAT_VEC3);
         member<Slot::glProgramUniform3fv>(1, 0, 2, six);
       },
       "(1, 0, 2, [ 1, 2, 3, 4, 5, 6 ])"},
      {"glProgramUniform3fv", [&] { member<Slot::glProgramUniform3fv>(1, 0, 0, six); }, "(1, 0, 0, [  ])"},
      {"glProgramUniformMatrix2x3dv",
       [&] {
         // Two matrices of 2 columns and 3 rows, 6 values each, which is what the count 2 asks
         // for.
         const GLdouble twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
         TestSupport::FakeShaderObjects uniform(GL_DOUBLE_MAT2x3);
         // GL_TRUE asks GL to transpose, but the line is expected to list the values in memory
         // order, 1 to 12, as the caller stored them.
         member<Slot::glProgramUniformMatrix2x3dv>(1, 0, 2, GL_TRUE, twelve);
       },
       "(1, 0, 2, GL_TRUE, [ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 ])"},
      {"glUseProgramStages",
       [&] { member<Slot::glUseProgramStages>(1, GL_VERTEX_SHADER_BIT | GL_FRAGMENT_SHADER_BIT, 2); },
       "(1, GL_VERTEX_SHADER_BIT | GL_FRAGMENT_SHADER_BIT, 2)"},
      {"glUseProgramStages", [&] { member<Slot::glUseProgramStages>(1, 0x41, 2); }, "(1, GL_VERTEX_SHADER_BIT | 64, 2)"},
      {"glUseProgramStages", [&] { member<Slot::glUseProgramStages>(1, GL_ALL_SHADER_BITS, 2); },
       "(1, GL_ALL_SHADER_BITS, 2)"},
      {"glCreateShaderProgramv", [&] { member<Slot::glCreateShaderProgramv>(GL_VERTEX_SHADER, 2, sources); },
       "(GL_VERTEX_SHADER, 2, [ \"void main()\", \"{}\" ]) returned 0"},
      {"glMemoryBarrier", [&] { member<Slot::glMemoryBarrier>(0xFFFFFFFFu); }, "(GL_ALL_BARRIER_BITS)"},
      {"glMemoryBarrier",
       [&] { member<Slot::glMemoryBarrier>(GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT); },
       "(GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT)"},
      {"glMemoryBarrier", [&] { member<Slot::glMemoryBarrier>(0x10); }, "(16)"},
      // The ARB sources show bare, each within its length.
      {"glShaderSourceARB", [&] {
         // Built without a uniform type, since shader sources have none. The following entry
         // passes null for both arrays and expects NULL twice, with no fake in place.
         TestSupport::FakeShaderObjects shaders;
         member<Slot::glShaderSourceARB>(1, 2, sources, lengths);
       },
       "(1, 2, [ void, {} ], [ 4, -1 ])"},
      {"glShaderSourceARB", [&] { member<Slot::glShaderSourceARB>(1, 2, nullptr, nullptr); }, "(1, 2, NULL, NULL)"},
      {"glGetInfoLogARB", [&] { member<Slot::glGetInfoLogARB>(1, 32, nullptr, log); },
       "(1, 32, [ 8 ], \"line one\")"},
      {"glUniformMatrix3fvARB",
       [&] {
         // Two 3x3 matrices. Zero values are still listed one by one, so the expected text needs
         // exactly 18 of them.
         const GLfloat eighteen[18] = {};
         TestSupport::FakeShaderObjects uniform(GL_FLOAT_MAT3);
         member<Slot::glUniformMatrix3fvARB>(0, 2, GL_FALSE, eighteen);
       },
       "(0, 2, GL_FALSE, [ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 ])"},
      {"glUniform4fvARB", [&] { member<Slot::glUniform4fvARB>(0, 1, border); }, "(0, 1, )"},
      {"glGetUniformLocationARB", [&] { member<Slot::glGetUniformLocationARB>(1, "colour"); },
       "(1, \"colour\") returned 0"},
      {"glUseProgramObjectARB", [&] { member<Slot::glUseProgramObjectARB>(1); }, "(1)"},
  });
}

// Mixes small families whose byte data is shown in different ways: buffer contents as hexadecimal
// digits run together, attribute components as decimal lists, and program text as a quoted string.
TEST_F(DriverLines, ArbSyncObjectsIncludesBuffersAndVertexPrograms) {
  answer<Slot::glClientWaitSync>(&timeoutExpired);
  // Four values because GL reads four outer levels for this pname. glWeightfvARB is given the same
  // pointer and expects an empty place.
  const GLfloat levels[] = {1, 2, 3, 4};
  const GLuint feedbacks[] = {5, 6};
  // Buffer data is expected as two hexadecimal digits per byte with nothing between them, so 1, 2,
  // 3 becomes 010203.
  const GLubyte bytes[] = {1, 2, 3};
  const GLdouble one[] = {0.25};
  // Bytes must come out as numbers, not characters. The values include a negative one and the
  // upper limit 127 to show the sign is kept.
  const GLbyte signedBytes[] = {-1, 0, 1, 127};
  // Each viewport takes four floats, so the count 2 makes the expected list eight long.
  const GLfloat viewports[] = {0, 0, 640, 480, 0, 0, 320, 240};
  // Expected as decimal numbers: 1024 for the front left buffer and 1026 for the back left one.
  const GLenum drawBuffers[] = {GL_FRONT_LEFT, GL_BACK_LEFT};
  GLdouble current[4] = {};
  // The length 10 passed with it ends just before the newline, so the line holds "!!ARBvp1.0" and
  // neither the line break nor END.
  const char* program = "!!ARBvp1.0\nEND";
  // The stencil reference and mask are expected as eight hexadecimal digits without a 0x prefix,
  // so -1 reads ffffffff and 255 reads 000000ff. The packed colour 3221225472 has its top bit set
  // and would turn negative if it were printed signed.
  expectLines({
      {"glClientWaitSync",
       [&] {
         member<Slot::glClientWaitSync>(nullptr, GL_SYNC_FLUSH_COMMANDS_BIT, std::numeric_limits<GLuint64>::max());
       },
       "(, GL_SYNC_FLUSH_COMMANDS_BIT, 18446744073709551615) returned GL_TIMEOUT_EXPIRED"},
      {"glFenceSync", [&] { member<Slot::glFenceSync>(GL_SYNC_GPU_COMMANDS_COMPLETE, 0); },
       "(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) returned "},
      {"glIsNamedStringARB", [&] { member<Slot::glIsNamedStringARB>(-1, "/a.glsl"); },
       "(-1, \"/a.glsl\") returned GL_FALSE"},
      {"glPatchParameterfv", [&] { member<Slot::glPatchParameterfv>(GL_PATCH_DEFAULT_OUTER_LEVEL, levels); },
       "(GL_PATCH_DEFAULT_OUTER_LEVEL, [ 1, 2, 3, 4 ])"},
      {"glDeleteTransformFeedbacks", [&] { member<Slot::glDeleteTransformFeedbacks>(2, feedbacks); },
       "(2, [ 5, 6 ])"},
      {"glDrawTransformFeedback", [&] { member<Slot::glDrawTransformFeedback>(GL_TRIANGLES, 1); }, "(GL_TRIANGLES, 1)"},
      {"glTextureBarrier", [&] { member<Slot::glTextureBarrier>(); }, "()"},
      {"glBufferDataARB", [&] { member<Slot::glBufferDataARB>(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW); },
       "(GL_ARRAY_BUFFER, 64, NULL, GL_STATIC_DRAW)"},
      {"glBufferSubDataARB",
       [&] {
         // The 3 agrees with the call below, which writes 3 bytes at offset 0. Changing the range
         // in the call means changing this as well.
         TestSupport::FakeBoundBuffer three(3);
         member<Slot::glBufferSubDataARB>(GL_ARRAY_BUFFER, 0, 3, bytes);
       },
       "(GL_ARRAY_BUFFER, 0, 3, [ 010203 ])"},
      {"glVertexAttribL1dv", [&] { member<Slot::glVertexAttribL1dv>(1, one); }, "(1, [ 0.25 ])"},
      {"glVertexAttribL1d", [&] { member<Slot::glVertexAttribL1d>(1, 0.25); }, "(1, 0.25)"},
      {"glWeightbvARB", [&] { member<Slot::glWeightbvARB>(4, nullptr); }, "(4, " + kNull + ")"},
      {"glWeightfvARB", [&] { member<Slot::glWeightfvARB>(4, levels); }, "(4, )"},
      {"glGetUniformIndices", [&] { member<Slot::glGetUniformIndices>(1, 2, nullptr, nullptr); },
       "(1, 2, " + kNull + ", )"},
      {"glGetUniformBlockIndex", [&] { member<Slot::glGetUniformBlockIndex>(1, "Block"); },
       "(1, \"Block\") returned 0"},
      {"glMapBufferARB", [&] { member<Slot::glMapBufferARB>(GL_ARRAY_BUFFER, GL_READ_ONLY); },
       "(GL_ARRAY_BUFFER, GL_READ_ONLY) returned "},
      {"glVertexAttrib4NubARB", [&] { member<Slot::glVertexAttrib4NubARB>(2, 255, 0, 128, 65); },
       "(2, 255, 0, 128, 65)"},
      {"glVertexAttrib4NbvARB", [&] { member<Slot::glVertexAttrib4NbvARB>(2, signedBytes); },
       "(2, [ -1, 0, 1, 127 ])"},
      {"glProgramStringARB",
       [&] { member<Slot::glProgramStringARB>(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 10, program); },
       "(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 10, \"!!ARBvp1.0\")"},
      {"glGetProgramStringARB",
       [&] { member<Slot::glGetProgramStringARB>(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_STRING_ARB, current); },
       "(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_STRING_ARB, )"},
      {"glGetAttribLocationARB", [&] { member<Slot::glGetAttribLocationARB>(1, "position"); },
       "(1, \"position\") returned 0"},
      {"glViewportArrayv", [&] { member<Slot::glViewportArrayv>(1, 2, viewports); },
       "(1, 2, [ 0, 0, 640, 480, 0, 0, 320, 240 ])"},
      {"glColorP3ui", [&] { member<Slot::glColorP3ui>(GL_UNSIGNED_INT_2_10_10_10_REV, 3221225472u); },
       "(GL_UNSIGNED_INT_2_10_10_10_REV, 3221225472)"},
      {"glVertexAttribP4uiv",
       [&] { member<Slot::glVertexAttribP4uiv>(2, GL_INT_2_10_10_10_REV, GL_TRUE, nullptr); },
       "(2, GL_INT_2_10_10_10_REV, GL_TRUE, NULL)"},
      {"glWindowPos2svARB",
       [&] {
         // Local to the lambda, which is enough because the array is needed only while the call
         // runs. The function takes no count: its two components are fixed by the entry point.
         const GLshort position[] = {-3, 4};
         member<Slot::glWindowPos2svARB>(position);
       },
       "([ -3, 4 ])"},
      {"glDrawBuffersATI", [&] { member<Slot::glDrawBuffersATI>(2, drawBuffers); }, "(2, [ 1024, 1026 ])"},
      {"glDrawElementArrayATI", [&] { member<Slot::glDrawElementArrayATI>(0, 3); }, "(GL_POINTS, 3)"},
      {"glStencilFuncSeparateATI", [&] { member<Slot::glStencilFuncSeparateATI>(GL_EQUAL, GL_ALWAYS, -1, 255); },
       "(GL_EQUAL, GL_ALWAYS, ffffffff, 000000ff)"},
      {"glColorFragmentOp1ATI",
       [&] { member<Slot::glColorFragmentOp1ATI>(GL_MOV_ATI, GL_REG_0_ATI, 0, 0, GL_REG_1_ATI, 0, 0); },
       "(GL_MOV_ATI, 35105, 0, 0, 35106, 0, 0)"},
      {"glNormalStream3bvATI",
       [&] {
         const GLbyte normal[] = {-1, 0, 1};
         member<Slot::glNormalStream3bvATI>(GL_VERTEX_STREAM1_ATI, normal);
       },
       "(GL_VERTEX_STREAM1_ATI, [ -1, 0, 1 ])"},
      {"glVertexBlendEnviATI", [&] { member<Slot::glVertexBlendEnviATI>(GL_VERTEX_SOURCE_ATI, GL_VERTEX_STREAM1_ATI); },
       "(GL_VERTEX_SOURCE_ATI, 34669)"},
      {"glBlendEquationEXT", [&] { member<Slot::glBlendEquationEXT>(0x1234); }, "(0x00001234)"},
      {"glGetUniformOffsetEXT", [&] { member<Slot::glGetUniformOffsetEXT>(1, 2); }, "(1, 2) returned 0"},
      {"glConvolutionParameteriEXT",
       [&] { member<Slot::glConvolutionParameteriEXT>(GL_CONVOLUTION_1D, GL_CONVOLUTION_BORDER_MODE, GL_REDUCE); },
       "(GL_CONVOLUTION_1D, GL_CONVOLUTION_BORDER_MODE, 32790)"},
  });
}

// Answers glCheckFramebufferStatusEXT in the test after next, so that the result is a status with
// a name instead of the zero an unanswered slot gives.
GLenum completeFramebuffer(GLenum) { return GL_FRAMEBUFFER_COMPLETE; }

// Compares functions whose length arguments look alike but follow different rules, and parameter
// setters that show raw numbers where the sampler functions above show names.
TEST_F(DriverLines, ExtCoordinateFrameToDirectStateAccess) {
  // Used as data by glBinormal3svEXT, which lists it, and as a bare pointer by
  // glBinormalPointerEXT, which expects an empty place because a pointer call gives no extent.
  const GLshort vector[] = {-1, 0, 1};
  // Not const like its neighbours, because glCullParameterfvEXT takes a pointer to non-const
  // floats.
  GLfloat cull[] = {0, 0, 1, 0};
  const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // All four components are expected here, whereas glSamplerParameterfv shows only the first for
  // the same pname.
  const GLfloat border[] = {0, 0.5f, 1, 1};
  // One element suffices, since a filter is a single value. It is expected as 9729, not as
  // GL_LINEAR.
  const GLint linear[] = {GL_LINEAR};
  const GLfloat eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Marker lengths of 0 or less are expected to show the whole string, 3 cuts it to "abc".
  // glNamedProgramStringEXT differs: there 0 means no characters and gives an empty pair of
  // quotes. The client attribute mask 6 is the named vertex array bit 2 plus an unnamed 4.
  expectLines({
      {"glBinormal3svEXT", [&] { member<Slot::glBinormal3svEXT>(vector); }, "([ -1, 0, 1 ])"},
      {"glBinormal3svEXT", [&] { member<Slot::glBinormal3svEXT>(nullptr); }, "(NULL)"},
      {"glTangent3bEXT", [&] { member<Slot::glTangent3bEXT>(-128, 0, 127); }, "(-128, 0, 127)"},
      {"glBinormalPointerEXT", [&] { member<Slot::glBinormalPointerEXT>(GL_FLOAT, 0, vector); }, "(GL_FLOAT, 0, )"},
      {"glCullParameterfvEXT", [&] { member<Slot::glCullParameterfvEXT>(GL_CULL_VERTEX_EYE_POSITION_EXT, cull); },
       "(GL_CULL_VERTEX_EYE_POSITION_EXT, [ 0, 0, 1, 0 ])"},
      {"glInsertEventMarkerEXT", [&] { member<Slot::glInsertEventMarkerEXT>(0, "whole marker"); },
       "(0, \"whole marker\")"},
      {"glInsertEventMarkerEXT", [&] { member<Slot::glInsertEventMarkerEXT>(3, "abcdef"); }, "(3, \"abc\")"},
      {"glPushGroupMarkerEXT", [&] { member<Slot::glPushGroupMarkerEXT>(-1, "group"); }, "(-1, \"group\")"},
      {"glLabelObjectEXT", [&] { member<Slot::glLabelObjectEXT>(GL_TEXTURE, 3, 2, nullptr); },
       "(GL_TEXTURE, 3, 2, NULL)"},
      {"glPopGroupMarkerEXT", [&] { member<Slot::glPopGroupMarkerEXT>(); }, "()"},
      {"glClientAttribDefaultEXT", [&] { member<Slot::glClientAttribDefaultEXT>(6); },
       "(GL_CLIENT_VERTEX_ARRAY_BIT | 4)"},
      {"glFramebufferDrawBuffersEXT", [&] { member<Slot::glFramebufferDrawBuffersEXT>(1, 2, buffers); },
       "(1, 2, [ 36064, 36065 ])"},
      {"glFramebufferDrawBufferEXT", [&] { member<Slot::glFramebufferDrawBufferEXT>(1, GL_NONE); }, "(1, GL_POINTS)"},
      {"glFramebufferDrawBufferEXT", [&] { member<Slot::glFramebufferDrawBufferEXT>(1, GL_BACK); }, "(1, GL_BACK)"},
      {"glMatrixPushEXT", [&] { member<Slot::glMatrixPushEXT>(GL_MODELVIEW); }, "(GL_MODELVIEW)"},
      {"glMatrixPopEXT", [&] { member<Slot::glMatrixPopEXT>(GL_MATRIX0_ARB); }, "(0x000088c0)"},
      {"glMatrixLoadfEXT", [&] { member<Slot::glMatrixLoadfEXT>(GL_PROJECTION, identity); },
       "(GL_PROJECTION, [ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 ])"},
      {"glMatrixRotatefEXT", [&] { member<Slot::glMatrixRotatefEXT>(GL_MODELVIEW, 90, 0, 0, 1); },
       "(GL_MODELVIEW, 90, 0, 0, 1)"},
      {"glMapNamedBufferRangeEXT",
       [&] { member<Slot::glMapNamedBufferRangeEXT>(1, 0, 64, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT); },
       "(1, 0, 64, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT) returned "},
      {"glMultiTexParameterfvEXT",
       [&] { member<Slot::glMultiTexParameterfvEXT>(GL_TEXTURE0, GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border); },
       "(GL_TEXTURE0, GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, [ 0, 0.5, 1, 1 ])"},
      {"glMultiTexParameterivEXT",
       [&] { member<Slot::glMultiTexParameterivEXT>(GL_TEXTURE0, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear); },
       "(GL_TEXTURE0, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, [ 9729 ])"},
      {"glMultiTexParameteriEXT",
       [&] { member<Slot::glMultiTexParameteriEXT>(GL_TEXTURE0, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); },
       "(GL_TEXTURE0, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 9729)"},
      {"glMultiTexImage2DEXT",
       [&] {
         // The internal format is expected as the number 32856 although GL_RGBA8 is passed, while
         // format and type go by name. The null pixels leave an empty place.
         member<Slot::glMultiTexImage2DEXT>(GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA,
                                            GL_UNSIGNED_BYTE, nullptr);
       },
       "(GL_TEXTURE0, GL_TEXTURE_2D, 0, 32856, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, )"},
      {"glNamedProgramLocalParameters4fvEXT",
       [&] { member<Slot::glNamedProgramLocalParameters4fvEXT>(1, GL_VERTEX_PROGRAM_ARB, 0, 2, eight); },
       "(1, GL_VERTEX_PROGRAM_ARB, 0, 2, )"},
      {"glNamedProgramStringEXT",
       [&] { member<Slot::glNamedProgramStringEXT>(1, GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 5, "abcdefg"); },
       "(1, GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 5, \"abcde\")"},
      {"glNamedProgramStringEXT",
       [&] { member<Slot::glNamedProgramStringEXT>(1, GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 0, "abc"); },
       "(1, GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 0, \"\")"},
      {"glTextureImage2DEXT",
       [&] {
         // The first 4 after the level is the internal format, which old GL allows to be a plain
         // component count. A decimal number therefore fits both uses.
         member<Slot::glTextureImage2DEXT>(1, GL_TEXTURE_2D, 0, 4, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       },
       "(1, GL_TEXTURE_2D, 0, 4, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, )"},
      {"glProgramUniformMatrix4fvEXT",
       [&] {
         // Room for two matrices, yet the count passed is 0, so the expected list is empty even
         // though the pointer is valid.
         const GLfloat two[32] = {};
         member<Slot::glProgramUniformMatrix4fvEXT>(1, 0, 0, GL_FALSE, two);
       },
       "(1, 0, 0, GL_FALSE, [  ])"},
      {"glTextureParameterivEXT",
       [&] { member<Slot::glTextureParameterivEXT>(1, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear); },
       "(1, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, [ 9729 ])"},
      {"glPushClientAttribDefaultEXT", [&] { member<Slot::glPushClientAttribDefaultEXT>(0); }, "(0)"},
  });
}

// Again the same input looks different by function: a null name is the word NULL, a null
// attachment array is kNull, and null pixels are an empty place.
TEST_F(DriverLines, ExtFramebuffersToVertexArrays) {
  answer<Slot::glCheckFramebufferStatusEXT>(&completeFramebuffer);
  const GLsizei counts[] = {3, 3};
  // Listed by glMultiDrawArraysEXT, but a mere address to glDrawBuffersIndexedEXT and
  // glVertexPointerEXT, which expect an empty place for it.
  const GLint firsts[] = {0, 3};
  const GLchar* varyings[] = {"pos", "col"};
  // Holds a filter value, and the entry that uses it asks for GL_TEXTURE_MIN_FILTER.
  // glTexParameterIivEXT is expected to name it, without brackets.
  const GLint swizzle[] = {GL_LINEAR};
  // Any nonzero boolean counts as true: the 2 in the colour mask is expected as GL_TRUE. A draw
  // count of 0 empties the list of counts although the array has two elements.
  expectLines({
      {"glDiscardFramebufferEXT", [&] { member<Slot::glDiscardFramebufferEXT>(GL_FRAMEBUFFER, 2, nullptr); },
       "(GL_FRAMEBUFFER, 2, " + kNull + ")"},
      {"glCheckFramebufferStatusEXT", [&] { member<Slot::glCheckFramebufferStatusEXT>(GL_FRAMEBUFFER); },
       "(GL_FRAMEBUFFER) returned GL_FRAMEBUFFER_COMPLETE"},
      {"glColorMaskIndexedEXT", [&] { member<Slot::glColorMaskIndexedEXT>(1, 1, 0, 2, 0); },
       "(1, GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE)"},
      {"glFragmentColorMaterialEXT",
       [&] { member<Slot::glFragmentColorMaterialEXT>(GL_FRONT, GL_AMBIENT_AND_DIFFUSE); },
       "(GL_FRONT, GL_AMBIENT_AND_DIFFUSE)"},
      {"glBlitFramebufferEXT",
       [&] {
         member<Slot::glBlitFramebufferEXT>(0, 0, 8, 8, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                                            GL_NEAREST);
       },
       "(0, 0, 8, 8, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST)"},
      {"glFogCoordfvEXT", [&] { member<Slot::glFogCoordfvEXT>(nullptr); }, "(NULL)"},
      {"glGetFragDataLocationEXT", [&] { member<Slot::glGetFragDataLocationEXT>(3, nullptr); },
       "(3, NULL) returned 0"},
      {"glIndexMaterialEXT", [&] { member<Slot::glIndexMaterialEXT>(GL_FRONT, GL_SHININESS); }, "(GL_FRONT, 0x00001601)"},
      {"glApplyTextureEXT", [&] { member<Slot::glApplyTextureEXT>(GL_FRAGMENT_MATERIAL_EXT); },
       "(GL_FRAGMENT_MATERIAL_EXT)"},
      {"glMultiDrawArraysEXT", [&] { member<Slot::glMultiDrawArraysEXT>(GL_TRIANGLES, firsts, counts, 2); },
       "(GL_TRIANGLES, [ 0, 3 ], [ 3, 3 ], 2)"},
      {"glMultiDrawElementsEXT",
       [&] { member<Slot::glMultiDrawElementsEXT>(GL_TRIANGLES, counts, GL_UNSIGNED_SHORT, nullptr, 0); },
       "(GL_TRIANGLES, [  ], GL_UNSIGNED_SHORT, " + kNull + ", 0)"},
      {"glDrawBuffersIndexedEXT", [&] { member<Slot::glDrawBuffersIndexedEXT>(2, nullptr, firsts); },
       "(2, " + kNull + ", )"},
      {"glCreateShaderProgramEXT", [&] { member<Slot::glCreateShaderProgramEXT>(GL_VERTEX_SHADER, nullptr); },
       "(GL_VERTEX_SHADER, NULL) returned 0"},
      {"glMemoryBarrierEXT", [&] { member<Slot::glMemoryBarrierEXT>(0); }, "(0)"},
      {"glTexParameterIivEXT", [&] { member<Slot::glTexParameterIivEXT>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, swizzle); },
       "(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)"},
      {"glTextureNormalEXT", [&] { member<Slot::glTextureNormalEXT>(GL_PERTURB_EXT); }, "(GL_PERTURB_EXT)"},
      {"glTransformFeedbackVaryingsEXT",
       [&] {
         // In place for the length of the call, which lists both varyings in quotes. Like the
         // shader source entry above, it needs no uniform type.
         TestSupport::FakeShaderObjects program;
         member<Slot::glTransformFeedbackVaryingsEXT>(1, 2, varyings, GL_INTERLEAVED_ATTRIBS);
       },
       "(1, 2, [ \"pos\", \"col\" ], GL_INTERLEAVED_ATTRIBS)"},
      {"glTexImage3DEXT",
       [&] {
         member<Slot::glTexImage3DEXT>(GL_TEXTURE_3D, 0, 4, 2, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       },
       "(GL_TEXTURE_3D, 0, 4, 2, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, )"},
      {"glDrawArraysEXT", [&] { member<Slot::glDrawArraysEXT>(GL_TRIANGLES, 6, 3); }, "(GL_TRIANGLES, 6, 3)"},
      {"glVertexPointerEXT", [&] { member<Slot::glVertexPointerEXT>(3, GL_FLOAT, 0, 4, firsts); },
       "(3, GL_FLOAT, 0, 4, )"},
  });
}

// Returns 1 so that the line ends in GL_TRUE, the opposite of what an unanswered query gives.
GLboolean enabledVariant(GLuint, GLenum) { return 1; }
// Makes 3 the one existing buffer, so the label entries can compare a real object with a missing
// one: with length 4 the name 3 shows "vert" and the name 4 shows an empty string.
GLboolean bufferThree(GLuint name) { return name == 3; }
// Does nothing with the label. The entries check only the line's text, so the slot just needs a
// function of the right signature.
void takesLabels(GLenum, GLuint, GLsizei, const GLchar*) {}
// Plays the part for imported that someSync plays for fence: a plain function cannot capture, so
// the handle is passed through this variable.
GLsync importedSync;
GLsync imported(GLenum, GLintptr, GLbitfield) { return importedSync; }

// Four answers are installed first, two of them for the same entries: glObjectLabel takes the
// labels, and glIsBuffer says which names exist.
TEST_F(DriverLines, ExtVertexShaderToMesa) {
  answer<Slot::glIsVariantEnabledEXT>(&enabledVariant);
  answer<Slot::glImportSyncEXT>(&imported);
  answer<Slot::glIsBuffer>(&bufferThree);
  answer<Slot::glObjectLabel>(&takesLabels);
  // Assigned before the list, whose expected text is made from this value at once. A nonzero
  // handle also keeps the result apart from a null one.
  importedSync = reinterpret_cast<GLsync>(0xa1b2c0);
  // Shown in two ways: glVertexWeightfvEXT lists its single value, while glVariantPointerEXT takes
  // it as an array address and expects an empty place.
  const GLfloat weight[] = {0.5f};
  const GLfloat position[] = {1, 2.5f, -3};
  const GLshort four[] = {-1, 0, 7, 1};
  // Takes the place of a pixel buffer and is never printed, so it needs no initial values. The
  // size passed is 64, just what 4 by 4 pixels of four bytes need and well within the 256 here.
  GLchar log[256];
  // The label entries walk through the length rule: -1 shows the whole string, 0 with a null label
  // shows NULL, and 4 cuts "vertices" to "vert". Very large doubles are expected in exponent form,
  // 1e20 as 1e+20.
  expectLines({
      {"glVariantPointerEXT", [&] { member<Slot::glVariantPointerEXT>(3, GL_FLOAT, 16, weight); }, "(3, GL_FLOAT, 16, )"},
      {"glVariantbvEXT", [&] { member<Slot::glVariantbvEXT>(3, nullptr); }, "(3, " + kNull + ")"},
      {"glVariantubvEXT", [&] { member<Slot::glVariantubvEXT>(3, nullptr); }, "(3, )"},
      {"glIsVariantEnabledEXT", [&] { member<Slot::glIsVariantEnabledEXT>(3, GL_VARIANT_ARRAY_EXT); },
       "(3, GL_VARIANT_ARRAY_EXT) returned GL_TRUE"},
      {"glBeginVertexShaderEXT", [&] { member<Slot::glBeginVertexShaderEXT>(); }, "()"},
      {"glVertexWeightfvEXT", [&] { member<Slot::glVertexWeightfvEXT>(weight); }, "([ 0.5 ])"},
      {"glImportSyncEXT", [&] { member<Slot::glImportSyncEXT>(GL_SYNC_X11_FENCE_EXT, 7, 0); },
       "(GL_SYNC_X11_FENCE_EXT, 7, 0) returned " + address(importedSync)},
      {"glStringMarkerGREMEDY", [&] { member<Slot::glStringMarkerGREMEDY>(5, "abc"); }, "(5, )"},
      {"glFrameTerminatorGREMEDY", [&] { member<Slot::glFrameTerminatorGREMEDY>(); }, "()"},
      {"glEdgeFlagPointerListIBM", [&] { member<Slot::glEdgeFlagPointerListIBM>(0, nullptr, 1); },
       "(0, " + kNull + ", 1)"},
      {"glMultiModeDrawArraysIBM", [&] { member<Slot::glMultiModeDrawArraysIBM>(nullptr, nullptr, nullptr, 2, 4); },
       "(" + kNull + ", , , 2, 4)"},
      {"glDebugMessageCallback", [&] { member<Slot::glDebugMessageCallback>(nullptr, nullptr); }, "()"},
      {"glObjectLabel", [&] { member<Slot::glObjectLabel>(GL_BUFFER, 3, -1, "vertices"); },
       "(GL_BUFFER, 3, -1, \"vertices\")"},
      {"glObjectLabel", [&] { member<Slot::glObjectLabel>(GL_BUFFER, 3, 0, nullptr); }, "(GL_BUFFER, 3, 0, NULL)"},
      {"glObjectLabel", [&] { member<Slot::glObjectLabel>(GL_BUFFER, 3, 4, "vertices"); },
       "(GL_BUFFER, 3, 4, \"vert\")"},
      {"glObjectLabel", [&] { member<Slot::glObjectLabel>(GL_BUFFER, 4, 4, "vertices"); },
       "(GL_BUFFER, 4, 4, \"\")"},
      {"glDebugMessageControl",
       [&] {
         // Source and type are both GL_DONT_CARE, so the ids are not shown. This function expects
         // an empty place for them, where glDebugMessageControlARB expects "[  ]".
         const GLuint ids[] = {1, 2};
         member<Slot::glDebugMessageControl>(GL_DONT_CARE, GL_DONT_CARE, GL_DEBUG_SEVERITY_LOW, 2, ids, GL_FALSE);
       },
       "(GL_DONT_CARE, GL_DONT_CARE, GL_DEBUG_SEVERITY_LOW, 2, , GL_FALSE)"},
      {"glReadnPixels", [&] { member<Slot::glReadnPixels>(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, 64, log); },
       "(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, 64, )"},
      {"glWindowPos3fvMESA", [&] { member<Slot::glWindowPos3fvMESA>(position); }, "([ 1, 2.5, -3 ])"},
      {"glWindowPos2ivMESA", [&] { member<Slot::glWindowPos2ivMESA>(nullptr); }, "(NULL)"},
      {"glWindowPos4svMESA", [&] { member<Slot::glWindowPos4svMESA>(four); }, "([ -1, 0, 7, 1 ])"},
      {"glWindowPos2dMESA", [&] { member<Slot::glWindowPos2dMESA>(0.5, 1e20); }, "(0.5, 1e+20)"},
  });
}

// Shows which NV arrays are listed and which are left as an empty place, and keeps 64-bit,
// half-float and byte values as plain integers.
TEST_F(DriverLines, NvInputsShowAsNamesMasksNumbersAndListsOfTheirExtent) {
  // Has no terminator, so nothing may treat it as a C string. The line expects only the first
  // byte, as the number 115, although the length passed is 5.
  const GLubyte name[] = {'s', 'c', 'a', 'l', 'e'};
  const GLint eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Path commands have a letter form as well as a numeric one. M, L and Z are expected under the
  // same names as 2, 4 and 0 in tokens. glPathGlyphsNV gets the same bytes as character codes and
  // expects an empty place.
  const GLubyte commands[] = {'M', 'L', 'Z'};
  // Ends with 1, which is no path command, so the fourth place is expected to read unknown while
  // the ones before it keep their names.
  const GLubyte tokens[] = {2, 4, 0, 1};
  // Its type argument decides how it is shown: as GL_FLOAT the four values are listed, with a
  // count of 0 the list is empty, and as GL_INT, which glPathSubCoordsNV does not accept, the type
  // reads unknown and the values are left out.
  const GLfloat coords[] = {0, 0, 10.5f, 10};
  const GLint64EXT pairs[] = {1, -2, 3, -4};
  // Half floats are expected as their raw 16-bit integers, with no conversion to a fraction. Two
  // attributes of three components make the six values.
  const GLhalfNV halves[] = {1, 2, 3, 4, 5, 6};
  const GLuint programs[] = {5, 6};
  const GLubyte program[] = {33, 33, 86};
  // Listed in full for two attributes of three floats, but left as an empty place by
  // glUniformMatrix2x3fvNV, although that matrix has six values too.
  const GLfloat six[] = {1, 2, 3, 4, 5, 6};
  const GLint locations[] = {0, 3};
  // Passed with a count of 0, so no element is written or read and the expected list is empty.
  // With a larger count the missing initial values would begin to matter.
  GLuint fences[3];
  // A constant may appear under another name of equal value: GL_QUERY_WAIT_NV as GL_QUERY_WAIT,
  // and 0 as GL_POINTS in one function but GL_ZERO in another. The handle 4294967297 is one more
  // than 32 bits can count, so cutting it short would print 1. The metric mask 0x203 is the width
  // bit 1, the height bit 2 and a leftover 512.
  expectLines({
      {"glMakeTextureHandleResidentNV", [&] { member<Slot::glMakeTextureHandleResidentNV>(4294967297ull); },
       "(4294967297)"},
      {"glBeginConditionalRenderNV", [&] { member<Slot::glBeginConditionalRenderNV>(5, GL_QUERY_WAIT_NV); },
       "(5, GL_QUERY_WAIT)"},
      {"glBeginConditionalRenderNV", [&] { member<Slot::glBeginConditionalRenderNV>(5, 0x8E17); },
       "(5, 0x00008e17)"},
      {"glDrawBuffersNV", [&] { member<Slot::glDrawBuffersNV>(2, nullptr); }, "(2, " + kNull + ")"},
      {"glUniformHandleui64vNV", [&] { member<Slot::glUniformHandleui64vNV>(3, 2, nullptr); }, "(3, 2, )"},
      {"glProgramNamedParameter4fNV", [&] { member<Slot::glProgramNamedParameter4fNV>(7, 5, name, 1, 2, 3, 4); },
       "(7, 5, [ 115 ], 1, 2, 3, 4)"},
      {"glProgramNamedParameter4fNV", [&] { member<Slot::glProgramNamedParameter4fNV>(7, 5, nullptr, 1, 2, 3, 4); },
       "(7, 5, NULL, 1, 2, 3, 4)"},
      {"glBlitFramebufferNV",
       [&] {
         member<Slot::glBlitFramebufferNV>(0, 0, 64, 64, 0, 0, 32, 32, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                                           GL_NEAREST);
       },
       "(0, 0, 64, 64, 0, 0, 32, 32, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST)"},
      {"glDeleteFencesNV", [&] { member<Slot::glDeleteFencesNV>(2, nullptr); }, "(2, NULL)"},
      {"glProgramEnvParametersI4ivNV",
       [&] { member<Slot::glProgramEnvParametersI4ivNV>(GL_FRAGMENT_PROGRAM_NV, 4, 2, eight); },
       "(GL_FRAGMENT_PROGRAM_NV, 4, 2, )"},
      {"glEvalMapsNV", [&] { member<Slot::glEvalMapsNV>(GL_EVAL_2D_NV, GL_FILL); }, "(GL_EVAL_2D_NV, GL_FILL)"},
      {"glUniform2i64vNV", [&] { member<Slot::glUniform2i64vNV>(5, 2, pairs); }, "(5, 2, )"},
      {"glUniform1ui64NV", [&] { member<Slot::glUniform1ui64NV>(0, std::numeric_limits<GLuint64EXT>::max()); },
       "(0, 18446744073709551615)"},
      {"glVertex2hNV", [&] { member<Slot::glVertex2hNV>(15360, 49152); }, "(15360, 49152)"},
      {"glVertexAttribs3hvNV", [&] { member<Slot::glVertexAttribs3hvNV>(2, 2, halves); },
       "(2, 2, [ 1, 2, 3, 4, 5, 6 ])"},
      {"glGenOcclusionQueriesNV", [&] { member<Slot::glGenOcclusionQueriesNV>(0, fences); }, "(0, [  ])"},
      {"glUniformMatrix2x3fvNV", [&] { member<Slot::glUniformMatrix2x3fvNV>(3, 1, GL_TRUE, six); },
       "(3, 1, GL_TRUE, )"},
      {"glPathCommandsNV", [&] { member<Slot::glPathCommandsNV>(7, 3, commands, 4, GL_FLOAT, coords); },
       "(7, 3, [ GL_MOVE_TO_NV, GL_LINE_TO_NV, GL_CLOSE_PATH_NV ], 4, GL_FLOAT, [ 0, 0, 10.5, 10 ])"},
      {"glPathCommandsNV", [&] { member<Slot::glPathCommandsNV>(7, 4, tokens, 0, GL_FLOAT, coords); },
       "(7, 4, [ GL_MOVE_TO_NV, GL_LINE_TO_NV, GL_CLOSE_PATH_NV, unknown ], 0, GL_FLOAT, [  ])"},
      {"glPathSubCoordsNV", [&] { member<Slot::glPathSubCoordsNV>(5, 0, 2, GL_INT, coords); },
       "(5, 0, 2, unknown, )"},
      {"glPathStencilFuncNV", [&] { member<Slot::glPathStencilFuncNV>(GL_ALWAYS, -1, 255); },
       "(GL_ALWAYS, ffffffff, 000000ff)"},
      {"glStencilFillPathNV", [&] { member<Slot::glStencilFillPathNV>(5, GL_COUNT_UP_NV, 255); },
       "(5, GL_COUNT_UP_NV, 255)"},
      {"glPathGlyphsNV",
       [&] {
         // The style 7 is bold 1 plus italic 2 plus an unnamed 4. The expected text below is two
         // literals that the compiler joins, so the space before GL_SKIP_MISSING_GLYPH_NV has to
         // stay at the end of the first.
         member<Slot::glPathGlyphsNV>(100, GL_STANDARD_FONT_NAME_NV, "Sans", 7, 3, GL_UNSIGNED_BYTE, commands,
                                      GL_SKIP_MISSING_GLYPH_NV, 4294967295u, 2);
       },
       "(100, GL_STANDARD_FONT_NAME_NV, \"Sans\", GL_BOLD_BIT_NV | GL_ITALIC_BIT_NV | 4, 3, GL_UNSIGNED_BYTE, , "
       "GL_SKIP_MISSING_GLYPH_NV, 4294967295, 2)"},
      {"glGetPathMetricRangeNV", [&] { member<Slot::glGetPathMetricRangeNV>(0x203, 1, 4, 0, nullptr); },
       "(GL_GLYPH_WIDTH_BIT_NV | GL_GLYPH_HEIGHT_BIT_NV | 512, 1, 4, 0, )"},
      {"glTransformFeedbackVaryingsNV",
       [&] {
         // Present while the varyings call runs. The attribs entry that follows does without it
         // and expects an empty place for the same array.
         TestSupport::FakeShaderObjects program;
         member<Slot::glTransformFeedbackVaryingsNV>(5, 2, locations, GL_INTERLEAVED_ATTRIBS);
       },
       "(5, 2, [ 0, 3 ], GL_INTERLEAVED_ATTRIBS)"},
      {"glTransformFeedbackAttribsNV",
       [&] { member<Slot::glTransformFeedbackAttribsNV>(3, locations, GL_SEPARATE_ATTRIBS); },
       "(3, , GL_SEPARATE_ATTRIBS)"},
      {"glDrawTransformFeedbackNV", [&] { member<Slot::glDrawTransformFeedbackNV>(GL_POINTS, 2); }, "(GL_POINTS, 2)"},
      {"glBeginTransformFeedbackNV", [&] { member<Slot::glBeginTransformFeedbackNV>(GL_POINTS); }, "(GL_ZERO)"},
      {"glVDPAURegisterVideoSurfaceNV",
       [&] { member<Slot::glVDPAURegisterVideoSurfaceNV>(nullptr, GL_TEXTURE_2D, 2, programs); },
       "(, GL_TEXTURE_2D, 2, ) returned 0"},
      {"glBufferAddressRangeNV",
       [&] { member<Slot::glBufferAddressRangeNV>(GL_VERTEX_ATTRIB_ARRAY_ADDRESS_NV, 3, 4294967296ull, 256); },
       "(GL_VERTEX_ATTRIB_ARRAY_ADDRESS_NV, 3, 4294967296, 256)"},
      {"glLoadProgramNV", [&] { member<Slot::glLoadProgramNV>(0x8620, 1, 3, program); },
       "(GL_VERTEX_PROGRAM_ARB, 1, 3, [ 33, 33, 86 ])"},
      {"glVertexAttribs3fvNV", [&] { member<Slot::glVertexAttribs3fvNV>(0, 2, six); }, "(0, 2, [ 1, 2, 3, 4, 5, 6 ])"},
      {"glGetProgramivNV",
       [&] {
         // Set to 3 beforehand because no answer is installed for this query: the expected [ 3 ]
         // is this starting value, read back after the call. The pname is expected under its ARB
         // name, which shares its value.
         GLint param = 3;
         member<Slot::glGetProgramivNV>(1, GL_PROGRAM_LENGTH_NV, &param);
       },
       "(1, GL_PROGRAM_LENGTH_ARB, [ 3 ])"},
  });
}

// The fixed-point entries show the stored integers: 65536, which is 1.0 in 16.16 format, stays
// 65536. Their float relatives print ordinary decimals.
TEST_F(DriverLines, OesToWinExtensionsAndTheFixedPointSlots) {
  // Declared outside the lambda because the expected text needs the same address as the call:
  // glMultMatrixx shows where the matrix is and not what it holds.
  const GLfixed matrix[16] = {};
  GLuint marker = 0;
  // A plane has four coefficients, and all of them are listed, the fraction and the sign of the
  // last included.
  const GLdouble plane[] = {0, 0, 1, -2.5};
  // Four unsigned bytes, expected as the numbers 0 to 255 and not as characters.
  const GLubyte colour[] = {255, 0, 128, 255};
  const GLfloat vertex[] = {0.5f, -1};
  // Listed as [ 2 ] in the combined replacement code call, while glReplacementCodeuivSUN is
  // expected to show nothing at all between its parentheses.
  const GLuint code[] = {2};
  const GLfloat red[] = {1, 0, 0};
  const GLfloat origin[] = {0, 0, 0};
  // Floats are expected with six significant digits at most, so 1000000 turns into 1e+06. The
  // tiling mask 0x101 is the colour bit 0x1 and the depth bit 0x100, both with names. Each nonzero
  // colour mask value, 2 and 255 included, reads GL_TRUE.
  expectLines({
      {"glBlendEquationSeparateOES", [&] { member<Slot::glBlendEquationSeparateOES>(GL_FUNC_ADD, GL_MAX); },
       "(GL_FUNC_ADD, GL_MAX)"},
      {"glBlendFuncSeparateOES", [&] { member<Slot::glBlendFuncSeparateOES>(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO); },
       "(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO)"},
      {"glDeleteFramebuffersOES", [&] { member<Slot::glDeleteFramebuffersOES>(1, &marker); }, "(1, )"},
      {"glGetProgramBinaryOES",
       [&] { member<Slot::glGetProgramBinaryOES>(1, 64, nullptr, nullptr, nullptr); }, "(1, 64, , , )"},
      {"glTexGenxvOES", [&] { member<Slot::glTexGenxvOES>(GL_S, GL_TEXTURE_GEN_MODE, nullptr); },
       "(GL_S, GL_TEXTURE_GEN_MODE, " + kNull + ")"},
      {"glHintPGI", [&] { member<Slot::glHintPGI>(GL_PREFER_DOUBLEBUFFER_HINT_PGI, 1); },
       "(GL_PREFER_DOUBLEBUFFER_HINT_PGI, 1)"},
      {"glExtGetBuffersQCOM", [&] { member<Slot::glExtGetBuffersQCOM>(nullptr, 16, nullptr); }, "(, 16, )"},
      {"glStartTilingQCOM", [&] { member<Slot::glStartTilingQCOM>(0, 0, 640, 480, 0x101); },
       "(0, 0, 640, 480, GL_COLOR_BUFFER_BIT0_QCOM | GL_DEPTH_BUFFER_BIT0_QCOM)"},
      {"glEndTilingQCOM", [&] { member<Slot::glEndTilingQCOM>(0); }, "(0)"},
      {"glExtIsProgramBinaryQCOM", [&] { member<Slot::glExtIsProgramBinaryQCOM>(7); }, "(7) returned GL_FALSE"},
      {"glClearColorx", [&] { member<Slot::glClearColorx>(65536, 32768, 0, -65536); }, "(65536, 32768, 0, -65536)"},
      {"glFrustumf", [&] { member<Slot::glFrustumf>(-1, 1, -0.75f, 0.75f, 0.1f, 1000000); },
       "(-1, 1, -0.75, 0.75, 0.1, 1e+06)"},
      {"glSampleCoveragex", [&] { member<Slot::glSampleCoveragex>(32768, 2); }, "(32768, GL_TRUE)"},
      {"glLoadMatrixx", [&] { member<Slot::glLoadMatrixx>(nullptr); }, "(" + kNull + ")"},
      {"glClipPlanef", [&] { member<Slot::glClipPlanef>(GL_CLIP_PLANE0, nullptr); }, "(GL_CLIP_PLANE0, )"},
      {"glMultMatrixx", [&] { member<Slot::glMultMatrixx>(matrix); }, "(" + TestSupport::address(matrix) + ")"},
      {"glLogMessageCallbackZORVEL", [&] { member<Slot::glLogMessageCallbackZORVEL>(nullptr); }, "()"},
      {"glTexImage4DSGIS",
       [&] {
         // The four sizes of 2 are width, height, depth and the fourth dimension, followed by a
         // border of 0. The internal format 3 is a component count and stays a number.
         member<Slot::glTexImage4DSGIS>(GL_TEXTURE_2D, 0, 3, 2, 2, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
       },
       "(GL_TEXTURE_2D, 0, 3, 2, 2, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, )"},
      {"glTextureColorMaskSGIS", [&] { member<Slot::glTextureColorMaskSGIS>(1, 0, 2, 255); },
       "(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE)"},
      {"glFogFuncSGIS", [&] { member<Slot::glFogFuncSGIS>(4, nullptr); }, "(4, )"},
      {"glReferencePlaneSGIX", [&] { member<Slot::glReferencePlaneSGIX>(plane); }, "([ 0, 0, 1, -2.5 ])"},
      {"glFragmentColorMaterialSGIX", [&] { member<Slot::glFragmentColorMaterialSGIX>(GL_FRONT_AND_BACK, GL_POSITION); },
       "(GL_FRONT_AND_BACK, 0x00001203)"},
      {"glColor4ubVertex2fvSUN", [&] { member<Slot::glColor4ubVertex2fvSUN>(colour, vertex); },
       "([ 255, 0, 128, 255 ], [ 0.5, -1 ])"},
      {"glReplacementCodeuiColor3fVertex3fvSUN",
       [&] { member<Slot::glReplacementCodeuiColor3fVertex3fvSUN>(code, red, origin); },
       "([ 2 ], [ 1, 0, 0 ], [ 0, 0, 0 ])"},
      {"glReplacementCodeuivSUN", [&] { member<Slot::glReplacementCodeuivSUN>(code); }, "()"},
      {"glNormal3fVertex3fvSUN", [&] { member<Slot::glNormal3fVertex3fvSUN>(nullptr, red); }, "(NULL, [ 1, 0, 0 ])"},
      {"glGlobalAlphaFactorbSUN", [&] { member<Slot::glGlobalAlphaFactorbSUN>(-128); }, "(-128)"},
      {"glDrawMeshArraysSUN", [&] { member<Slot::glDrawMeshArraysSUN>(0x1234, 0, 4, 4); }, "(0x00001234, 0, 4, 4)"},
  });
}

}  // namespace
}  // namespace Zorvel
