// The driver lines of core GL 1.1 to 4.0: outputs as the driver left them,
// results, the renderings that depart from the rule by type, and the two
// queries that follow glUseProgram.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DriverLineFixture.h"

namespace Zorvel {
namespace {

using TestSupport::driverMessage;
using TestSupport::DriverLines;

// Knows one program, number 5, and records each question. That gives the glUseProgram test both
// answers: 5 is followed up with a query for its shaders, while 9 stops at GL_FALSE.
GLboolean knownProgram(GLuint program) {
  TestSupport::recordCall("glIsProgram");
  return program == 5;
}
// Ignores which program is asked about, so the cases decide through knownProgram whether it is
// reached at all. It writes through count without a null check, so the caller has to supply one.
void shadersOfFive(GLuint, GLsizei maxCount, GLsizei* count, GLuint* shaders) {
  TestSupport::recordCall("glGetAttachedShaders");
  // The 16 is the capacity the logging layer passes for the shader names. It also appears in the
  // expected line, "(5, 16, [ 2 ], [ 1, 2 ])", so a change of that capacity has to be made in both
  // places.
  EXPECT_EQ(maxCount, 16);
  *count = 2;
  shaders[0] = 1, shaders[1] = 2;
}
// Records the call but leaves count and names untouched, as GL does when a query raises an error.
// The line can then show a value only if the caller mistakes its own memory for the driver's
// output.
void failingQuery(GLuint, GLsizei, GLsizei*, GLuint*) { TestSupport::recordCall("glGetAttachedShaders"); }

// Numbers from 1 on every call, so a request for two names gives 1, 2 and a later request for one
// gives 1 again. It keeps no state, which lets textures, buffers and queries share it without the
// order of the cases mattering.
void countingNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = static_cast<GLuint>(i + 1);
}
// Returns GL_FALSE because GL fills residences only when some texture is not resident; with
// GL_TRUE the array would stay as it was. It writes two elements whatever the count, so the
// caller's array must hold at least two.
GLboolean notResident(GLsizei, const GLuint*, GLboolean* residences) {
  residences[0] = 1, residences[1] = 0;
  return GL_FALSE;
}
// Writes 1 for any object and any pname, and stands in for both the program and the shader query.
// The empty lists expected for program 4 or for GL_COMPILE_STATUS of a program therefore cannot
// come from this function holding back; the layer has to judge the object and pname itself. The
// null check serves the case that passes no params.
void linked(GLuint, GLenum, GLint* params) {
  if (params) params[0] = 1;
}
// This and shaderOne decide which objects exist for the status queries: program 3 and shader 1
// show [ 1 ], program 4 and shader 2 an empty list.
GLboolean programThree(GLuint program) { return program == 3; }
GLboolean shaderOne(GLuint shader) { return shader == 1; }
GLboolean enabled(GLenum, GLuint) { return GL_TRUE; }
// Writes all four components, so the caller needs room for four even though the expected line
// shows just the first, 7.
void currentAttribute(GLuint, GLenum, GLint* params) { params[0] = 7, params[1] = 8, params[2] = 9, params[3] = 1; }
// Describes one varying of type GL_FLOAT and size 1. Only length may be null, as in GL; size, type
// and name are written unchecked, and the buffer size passed in is ignored.
void floatVarying(GLuint, GLuint, GLsizei, GLsizei* length, GLsizei* size, GLenum* type, GLchar* name) {
  if (length) *length = 3;
  *size = 1, *type = GL_FLOAT;
  // Four bytes take in the terminating zero, which the length of 3 reported above leaves out.
  std::memcpy(name, "pos", 4);
}

// The outputs a line shows as the driver left them, and the results.
TEST_F(DriverLines, CoreOutputsShowWhatTheDriverWroteAndResultsFollow) {
  // Some entry points are assigned in the fake's es2 table and the others are set by slot through
  // answer. All must be in place before expectLines makes the calls. Those left alone, such as
  // glIsTexture and glGetStringi, are expected to give GL_FALSE and NULL.
  fake.es2.glGenTextures = &countingNames;
  fake.es2.glGenBuffers = &countingNames;
  fake.es2.glGetProgramiv = &linked;
  fake.es2.glGetShaderiv = &linked;
  fake.es2.glIsProgram = &programThree;
  fake.es2.glIsShader = &shaderOne;
  answer<Slot::glAreTexturesResident>(&notResident);
  answer<Slot::glGenQueries>(&countingNames);
  answer<Slot::glIsEnabledi>(&enabled);
  answer<Slot::glGetVertexAttribIiv>(&currentAttribute);
  answer<Slot::glGetTransformFeedbackVarying>(&floatVarying);
  const GLuint textures[] = {5, 6};
  // These outputs are shared by the rows below, whose lambdas capture them by reference, so a
  // value written by one row is still there in the next. A stale number in names or status would
  // show up in a line that printed more than its own call wrote.
  GLuint names[2] = {};
  GLboolean residences[2] = {};
  // status already holds 1 from the first glGetProgramiv row when the rows expecting [  ] run, so
  // an empty list is not the same as an untouched zero. values has four elements because
  // currentAttribute fills four.
  GLint status = 0, values[4] = {};
  GLsizei length = 0, size = 0;
  GLenum type = 0;
  GLchar name[8] = {};
  GLint64 big = 0;
  // Each row gives the entry point, the call and the text expected after its name. Output enums
  // appear as plain numbers: the varying's type shows as 5126, the value of GL_FLOAT. With pointer
  // printing off an address leaves a blank, so glMapBuffer's line ends right after "returned ".
  expectLines({
      {"glGenTextures", [&] { member<Slot::glGenTextures>(2, names); }, "(2, [ 1, 2 ])"},
      {"glAreTexturesResident",
       [&] { EXPECT_EQ(member<Slot::glAreTexturesResident>(2, textures, residences), GL_FALSE); },
       "(2, [ 5, 6 ], [ 1, 0 ]) returned GL_FALSE"},
      {"glIsTexture", [&] { member<Slot::glIsTexture>(7); }, "(7) returned GL_FALSE"},
      {"glGenBuffers", [&] { member<Slot::glGenBuffers>(2, names); }, "(2, [ 1, 2 ])"},
      {"glGenQueries", [&] { member<Slot::glGenQueries>(1, names); }, "(1, [ 1 ])"},
      {"glGetProgramiv", [&] { member<Slot::glGetProgramiv>(3, GL_LINK_STATUS, &status); },
       "(3, GL_LINK_STATUS, [ 1 ])"},
      {"glGetProgramiv", [&] { member<Slot::glGetProgramiv>(3, GL_LINK_STATUS, nullptr); },
       "(3, GL_LINK_STATUS, NULL)"},
      {"glGetShaderiv", [&] { member<Slot::glGetShaderiv>(1, GL_COMPILE_STATUS, &status); },
       "(1, GL_COMPILE_STATUS, [ 1 ])"},
      // GL writes nothing of an object the driver does not hold, nor of a
      // pname the object has not.
      {"glGetProgramiv", [&] { member<Slot::glGetProgramiv>(4, GL_LINK_STATUS, &status); },
       "(4, GL_LINK_STATUS, [  ])"},
      {"glGetProgramiv", [&] { member<Slot::glGetProgramiv>(3, GL_COMPILE_STATUS, &status); },
       "(3, GL_COMPILE_STATUS, [  ])"},
      {"glGetShaderiv", [&] { member<Slot::glGetShaderiv>(2, GL_COMPILE_STATUS, &status); },
       "(2, GL_COMPILE_STATUS, [  ])"},
      {"glGetShaderiv", [&] { member<Slot::glGetShaderiv>(1, GL_LINK_STATUS, &status); }, "(1, GL_LINK_STATUS, [  ])"},
      {"glMapBuffer", [&] { member<Slot::glMapBuffer>(GL_ARRAY_BUFFER, GL_WRITE_ONLY); },
       "(GL_ARRAY_BUFFER, GL_WRITE_ONLY) returned "},
      {"glGetTransformFeedbackVarying",
       [&] { member<Slot::glGetTransformFeedbackVarying>(3, 0, 8, &length, &size, &type, name); },
       "(3, 0, 8, [ 3 ], [ 1 ], [ 5126 ], \"pos\")"},
      // Without the application's length the driver writes the member's own.
      {"glGetTransformFeedbackVarying",
       [&] { member<Slot::glGetTransformFeedbackVarying>(3, 0, 8, nullptr, &size, &type, name); },
       "(3, 0, 8, [ 3 ], [ 1 ], [ 5126 ], \"pos\")"},
      // One value, also for a pname that writes four.
      {"glGetVertexAttribIiv", [&] { member<Slot::glGetVertexAttribIiv>(0, GL_CURRENT_VERTEX_ATTRIB, values); },
       "(0, GL_CURRENT_VERTEX_ATTRIB, [ 7 ])"},
      {"glIsEnabledi", [&] { EXPECT_EQ(member<Slot::glIsEnabledi>(GL_BLEND, 1), GL_TRUE); },
       "(GL_BLEND, 1) returned GL_TRUE"},
      {"glGetStringi", [&] { member<Slot::glGetStringi>(GL_EXTENSIONS, 7); }, "(GL_EXTENSIONS, 7) returned NULL"},
      // Outputs without a row show only where they lie.
      {"glGetBooleani_v", [&] { member<Slot::glGetBooleani_v>(GL_COLOR_WRITEMASK, 0, residences); },
       "(GL_COLOR_WRITEMASK, 0, )"},
      {"glGetInteger64i_v", [&] { member<Slot::glGetInteger64i_v>(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, 0, &big); },
       "(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, 0, )"},
  });
  // Has to come after the table above, whose expected texts leave addresses blank. The same two
  // calls now show big's address and the null that the unanswered glMapBuffer returns.
  Logging::pointers = true;
  expectLines({{"glGetInteger64i_v",
                [&] { member<Slot::glGetInteger64i_v>(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, 0, &big); },
                "(GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, 0, " + TestSupport::address(&big) + ")"},
               {"glMapBuffer", [&] { member<Slot::glMapBuffer>(GL_ARRAY_BUFFER, GL_WRITE_ONLY); },
                "(GL_ARRAY_BUFFER, GL_WRITE_ONLY) returned " + TestSupport::kNull}});
}

// Inputs as the lines show them: modes by name, masks as their bits, values
// without a name in hexadecimal, element lists of the extents the call
// gives, uploaded bytes, strings.
TEST_F(DriverLines, CoreInputsShowAsNamesMasksHexValuesListsAndStrings) {
  const GLuint textures[] = {5, 6};
  const GLfloat priorities[] = {0.5f, 1};
  const GLshort coords[] = {-3, 7};
  // 200 lies outside the range of a signed byte and must print as a number, not as a character.
  const GLubyte index[] = {200};
  const GLsizei counts[] = {3, 3};
  // Ten bytes, of which the upload rows pass 6, 3 and 10, so a line that ignored the size given
  // would show too many.
  const GLubyte bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const GLchar* sources[] = {"void main() {}", "// two"};
  // In an element list these show as numbers, 36064 and 36065, although a single enum argument
  // shows its name.
  const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Read in several shapes: three vectors of two, three single floats out of the six, and one
  // matrix of two columns by three rows.
  const GLfloat six[6] = {1, 2, 3, 4, 5, 6};
  // The largest 32-bit value, which would print as -1 if the list were treated as signed.
  const GLuint uints[2] = {4294967295u, 7};
  const GLbyte signedBytes[4] = {-1, 0, 1, 127};
  const GLint swizzle[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  // Holds one element because GL_TEXTURE_BASE_LEVEL takes one value; a line that read four, as for
  // the swizzle, would run past the array.
  const GLint two[] = {2};
  const GLchar* varyings[] = {"a", "b"};
  // Several rows differ in a single respect. For count 0 a null list shows NULL and a real one [
  // ]. The stencil reference and mask print as eight hex digits without a prefix, so -1 is
  // ffffffff, while the unnamed blend equation gets 0x. GL_POINTS is 0 and shows as GL_ZERO in
  // glBeginTransformFeedback but by name in glDrawArrays.
  expectLines({
      {"glDeleteTextures", [&] { member<Slot::glDeleteTextures>(0, nullptr); }, "(0, NULL)"},
      {"glDeleteTextures", [&] { member<Slot::glDeleteTextures>(0, textures); }, "(0, [  ])"},
      {"glPrioritizeTextures", [&] { member<Slot::glPrioritizeTextures>(2, textures, priorities); },
       "(2, [ 5, 6 ], [ 0.5, 1 ])"},
      {"glIndexubv", [&] { member<Slot::glIndexubv>(index); }, "([ 200 ])"},
      {"glPushClientAttrib", [&] { member<Slot::glPushClientAttrib>(GL_CLIENT_ALL_ATTRIB_BITS); },
       "(GL_CLIENT_ALL_ATTRIB_BITS)"},
      {"glPushClientAttrib",
       [&] { member<Slot::glPushClientAttrib>(GL_CLIENT_PIXEL_STORE_BIT | GL_CLIENT_VERTEX_ARRAY_BIT); },
       "(GL_CLIENT_PIXEL_STORE_BIT | GL_CLIENT_VERTEX_ARRAY_BIT)"},
      {"glPushClientAttrib", [&] { member<Slot::glPushClientAttrib>(0); }, "(0)"},
      {"glPopClientAttrib", [&] { member<Slot::glPopClientAttrib>(); }, "()"},
      {"glTexImage3D",
       [&] { member<Slot::glTexImage3D>(GL_TEXTURE_3D, 0, 3, 4, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr); },
       "(GL_TEXTURE_3D, 0, 3, 4, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, )"},
      {"glDrawArrays", [&] { member<Slot::glDrawArrays>(GL_POINTS, 0, 3); }, "(GL_POINTS, 0, 3)"},
      {"glDrawElements", [&] { member<Slot::glDrawElements>(GL_LINES, 6, GL_UNSIGNED_SHORT, nullptr); },
       "(GL_LINES, 6, GL_UNSIGNED_SHORT, )"},
      {"glColorPointer", [&] { member<Slot::glColorPointer>(4, GL_FLOAT, 16, textures); }, "(4, GL_FLOAT, 16, )"},
      {"glMultiTexCoord2sv", [&] { member<Slot::glMultiTexCoord2sv>(GL_TEXTURE1, coords); },
       "(GL_TEXTURE1, [ -3, 7 ])"},
      {"glMultiTexCoord2s", [&] { member<Slot::glMultiTexCoord2s>(GL_TEXTURE1, -3, 7); }, "(GL_TEXTURE1, -3, 7)"},
      {"glLoadTransposeMatrixf", [&] { member<Slot::glLoadTransposeMatrixf>(nullptr); }, "(NULL)"},
      {"glSampleCoverage", [&] { member<Slot::glSampleCoverage>(0.5f, GL_TRUE); }, "(0.5, GL_TRUE)"},
      {"glBlendEquation", [&] { member<Slot::glBlendEquation>(GL_MAX); }, "(GL_MAX)"},
      {"glBlendEquation", [&] { member<Slot::glBlendEquation>(0x1234); }, "(0x00001234)"},
      {"glMultiDrawArrays", [&] { member<Slot::glMultiDrawArrays>(GL_TRIANGLES, nullptr, counts, 0); },
       "(GL_TRIANGLES, NULL, [  ], 0)"},
      // The list of index lists shows its own address, also with pointer printing off.
      {"glMultiDrawElements",
       [&] { member<Slot::glMultiDrawElements>(GL_TRIANGLES, counts, GL_UNSIGNED_SHORT, nullptr, 2); },
       "(GL_TRIANGLES, [ 3, 3 ], GL_UNSIGNED_SHORT, " + TestSupport::kNull + ", 2)"},
      {"glSecondaryColor3b", [&] { member<Slot::glSecondaryColor3b>(-1, 0, 127); }, "(-1, 0, 127)"},
      {"glWindowPos3fv", [&] { member<Slot::glWindowPos3fv>(nullptr); }, "(NULL)"},
      {"glPointParameterfv", [&] { member<Slot::glPointParameterfv>(GL_POINT_DISTANCE_ATTENUATION, priorities); },
       "(GL_POINT_DISTANCE_ATTENUATION, )"},
      {"glBufferData", [&] {
         // Stands for a bound buffer of exactly the six bytes uploaded, and lives just for this
         // call. Inside the lambda its name hides the float array six; the data comes from bytes.
         // The output is in hex, grouped by four bytes: 01020304 0506.
         TestSupport::FakeBoundBuffer six(6);
         member<Slot::glBufferData>(GL_ARRAY_BUFFER, 6, bytes, GL_STATIC_DRAW);
       },
       "(GL_ARRAY_BUFFER, 6, [ 01020304 0506 ], GL_STATIC_DRAW)"},
      {"glBufferData", [&] { member<Slot::glBufferData>(GL_ARRAY_BUFFER, 64, nullptr, GL_DYNAMIC_DRAW); },
       "(GL_ARRAY_BUFFER, 64, [  ], GL_DYNAMIC_DRAW)"},
      {"glBufferSubData",
       [&] {
         // Seven is the smallest size that fits the range, offset 4 plus 3 bytes; GL refuses a
         // range that runs past the buffer. The offset applies to the buffer alone, so the line
         // shows the first three of the application's bytes, 010203.
         TestSupport::FakeBoundBuffer seven(7);
         member<Slot::glBufferSubData>(GL_ARRAY_BUFFER, 4, 3, bytes);
       },
       "(GL_ARRAY_BUFFER, 4, 3, [ 010203 ])"},
      {"glGetUniformLocation", [&] { member<Slot::glGetUniformLocation>(3, "missing"); },
       "(3, \"missing\") returned 0"},
      {"glGetUniformLocation", [&] { member<Slot::glGetUniformLocation>(3, nullptr); }, "(3, NULL) returned 0"},
      {"glShaderSource", [&] {
         // GL takes source only for a shader it holds, so shader 1 has to exist for the strings to
         // be shown. With null lengths, each string is read up to its terminating zero.
         TestSupport::FakeShaderObjects shaders;
         member<Slot::glShaderSource>(1, 2, sources, nullptr);
       },
       "(1, 2, [ \"void main() {}\", \"// two\" ], NULL)"},
      {"glStencilFuncSeparate", [&] { member<Slot::glStencilFuncSeparate>(GL_FRONT, GL_EQUAL, 1, 255); },
       "(GL_FRONT, GL_EQUAL, 00000001, 000000ff)"},
      {"glStencilFuncSeparate", [&] { member<Slot::glStencilFuncSeparate>(GL_BACK, GL_ALWAYS, -1, 1); },
       "(GL_BACK, GL_ALWAYS, ffffffff, 00000001)"},
      {"glStencilMaskSeparate", [&] { member<Slot::glStencilMaskSeparate>(GL_FRONT, 255); }, "(GL_FRONT, 000000ff)"},
      {"glDrawBuffers", [&] { member<Slot::glDrawBuffers>(2, buffers); }, "(2, [ 36064, 36065 ])"},
      {"glBlendEquationSeparate", [&] { member<Slot::glBlendEquationSeparate>(GL_FUNC_ADD, GL_MIN); },
       "(GL_FUNC_ADD, GL_MIN)"},
      {"glUniform2fv", [&] {
         // The type must match the call, since GL refuses glUniform2fv on a uniform of another
         // type and then reads no values. Three vectors of two floats give the six numbers shown.
         TestSupport::FakeShaderObjects uniform(GL_FLOAT_VEC2);
         member<Slot::glUniform2fv>(0, 3, six);
       }, "(0, 3, [ 1, 2, 3, 4, 5, 6 ])"},
      {"glUniform1fv", [&] {
         // Built without a type, which this float call relies on. Three values of one float each
         // are shown, and the other three in the array must stay out of the line.
         TestSupport::FakeShaderObjects uniform;
         member<Slot::glUniform1fv>(0, 3, six);
       }, "(0, 3, [ 1, 2, 3 ])"},
      {"glUniform4fv", [&] { member<Slot::glUniform4fv>(0, 0, six); }, "(0, 0, [  ])"},
      {"glUniform4fv", [&] { member<Slot::glUniform4fv>(0, 2, nullptr); }, "(0, 2, NULL)"},
      {"glUniformMatrix4fv", [&] {
         TestSupport::FakeShaderObjects uniform(GL_FLOAT_MAT4);
         member<Slot::glUniformMatrix4fv>(0, 1, GL_FALSE, identity);
       },
       "(0, 1, GL_FALSE, [ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 ])"},
      {"glUniformMatrix2x3fv", [&] {
         // GL names matrices columns by rows, so 2x3 is two columns of three and one matrix takes
         // all six values.
         TestSupport::FakeShaderObjects uniform(GL_FLOAT_MAT2x3);
         member<Slot::glUniformMatrix2x3fv>(0, 1, GL_FALSE, six);
       },
       "(0, 1, GL_FALSE, [ 1, 2, 3, 4, 5, 6 ])"},
      {"glUniform1uiv", [&] {
         TestSupport::FakeShaderObjects uniform(GL_UNSIGNED_INT);
         member<Slot::glUniform1uiv>(2, 2, uints);
       }, "(2, 2, [ 4294967295, 7 ])"},
      {"glVertexAttrib4Nub", [&] { member<Slot::glVertexAttrib4Nub>(0, 255, 0, 128, 255); }, "(0, 255, 0, 128, 255)"},
      {"glVertexAttrib4bv", [&] { member<Slot::glVertexAttrib4bv>(0, signedBytes); }, "(0, [ -1, 0, 1, 127 ])"},
      {"glVertexAttribI4bv", [&] { member<Slot::glVertexAttribI4bv>(1, signedBytes); }, "(1, [ -1, 0, 1, 127 ])"},
      {"glVertexAttribPointer", [&] { member<Slot::glVertexAttribPointer>(0, 4, GL_FLOAT, GL_FALSE, 0, six); },
       "(0, 4, GL_FLOAT, GL_FALSE, 0, )"},
      {"glTexParameterIiv",
       [&] { member<Slot::glTexParameterIiv>(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle); },
       "(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, GL_RED GL_GREEN GL_BLUE GL_ALPHA)"},
      {"glTexParameterIiv", [&] { member<Slot::glTexParameterIiv>(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, two); },
       "(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 2)"},
      {"glTransformFeedbackVaryings",
       [&] {
         TestSupport::FakeShaderObjects program;
         member<Slot::glTransformFeedbackVaryings>(3, 2, varyings, GL_INTERLEAVED_ATTRIBS);
       },
       "(3, 2, [ \"a\", \"b\" ], GL_INTERLEAVED_ATTRIBS)"},
      {"glGetFragDataLocation", [&] { member<Slot::glGetFragDataLocation>(3, "colour"); },
       "(3, \"colour\") returned 0"},
      {"glBeginTransformFeedback", [&] { member<Slot::glBeginTransformFeedback>(GL_POINTS); }, "(GL_ZERO)"},
      {"glBeginTransformFeedback", [&] { member<Slot::glBeginTransformFeedback>(GL_TRIANGLES); }, "(GL_TRIANGLES)"},
      {"glBeginConditionalRender", [&] { member<Slot::glBeginConditionalRender>(4, GL_QUERY_WAIT); },
       "(4, GL_QUERY_WAIT)"},
      {"glClearBufferfi", [&] { member<Slot::glClearBufferfi>(GL_DEPTH_STENCIL, 0, 1.0f, 0); },
       "(GL_DEPTH_STENCIL, 0, 1, 0)"},
      {"glEndTransformFeedback", [&] { member<Slot::glEndTransformFeedback>(); }, "()"},
      {"glDrawArraysInstanced", [&] { member<Slot::glDrawArraysInstanced>(GL_POINTS, 0, 3, 2); },
       "(GL_POINTS, 0, 3, 2)"},
      {"glDrawElementsInstanced",
       [&] { member<Slot::glDrawElementsInstanced>(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, 4); },
       "(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, , 4)"},
      {"glDrawArraysIndirect", [&] { member<Slot::glDrawArraysIndirect>(GL_TRIANGLES, nullptr); }, "(GL_TRIANGLES, )"},
      {"glBlendEquationSeparatei", [&] { member<Slot::glBlendEquationSeparatei>(1, GL_FUNC_ADD, GL_MAX); },
       "(1, GL_FUNC_ADD, GL_MAX)"},
      {"glBlendFuncSeparatei",
       [&] { member<Slot::glBlendFuncSeparatei>(0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO); },
       "(0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO)"},
      {"glMinSampleShading", [&] { member<Slot::glMinSampleShading>(0.5f); }, "(0.5)"},
      {"glPrimitiveRestartIndex", [&] { member<Slot::glPrimitiveRestartIndex>(65535); }, "(65535)"},
  });
  // The byte limit caps what an upload shows.
  TestSupport::FakeBoundBuffer ten(10);
  // The limit cuts the shown bytes to the first four, while the size argument still reads 10. The
  // ten-byte buffer above stays in scope for this upload and the next.
  Logging::maxBytes = 4;
  expectLines({{"glBufferData", [&] { member<Slot::glBufferData>(GL_ARRAY_BUFFER, 10, bytes, GL_STATIC_DRAW); },
                "(GL_ARRAY_BUFFER, 10, [ 01020304 ], GL_STATIC_DRAW)"}});
  // Zero is a limit like any other and gives an empty list; it does not mean that everything is
  // shown.
  Logging::maxBytes = 0;
  expectLines({{"glBufferData", [&] { member<Slot::glBufferData>(GL_ARRAY_BUFFER, 10, bytes, GL_STATIC_DRAW); },
                "(GL_ARRAY_BUFFER, 10, [  ], GL_STATIC_DRAW)"}});
  Logging::maxBytes = -1;
  // The null indirect pointer left a blank in the table above and now has to be spelled out.
  Logging::pointers = true;
  expectLines({{"glDrawArraysIndirect", [&] { member<Slot::glDrawArraysIndirect>(GL_TRIANGLES, nullptr); },
                "(GL_TRIANGLES, " + TestSupport::kNull + ")"}});
}

// glUseProgram of a program the driver knows is followed by the lines of
// glIsProgram and glGetAttachedShaders, made through the logging layer's
// own members; of program 0, or with driver logging off, by nothing.
TEST_F(DriverLines, UseProgramShowsTheProgramAndItsShaders) {
  fake.es2.glIsProgram = &knownProgram;
  fake.es2.glGetAttachedShaders = &shadersOfFive;
  // Text and driver calls are compared separately, because a line could be printed without its
  // query being made, or a query made without a line. Program 5 gives three of each, 9 stops after
  // glIsProgram, and 0 asks nothing.
  const struct {
    GLuint program;
    std::vector<std::string> lines;
    std::vector<std::string> calls;
  } cases[] = {
      {5,
       {driverMessage("glUseProgram", "(5)"), driverMessage("glIsProgram", "(5) returned GL_TRUE"),
        driverMessage("glGetAttachedShaders", "(5, 16, [ 2 ], [ 1, 2 ])")},
       {"glUseProgram", "glIsProgram", "glGetAttachedShaders"}},
      {9,
       {driverMessage("glUseProgram", "(9)"), driverMessage("glIsProgram", "(9) returned GL_FALSE")},
       {"glUseProgram", "glIsProgram"}},
      {0, {driverMessage("glUseProgram", "(0)")}, {"glUseProgram"}},
  };
  for (const auto& c : cases) {
    // Both logs accumulate, so each is emptied before the call; otherwise the lines of program 5
    // would count against program 9.
    capture.clear();
    TestSupport::callLog().clear();
    member<Slot::glUseProgram>(c.program);
    EXPECT_EQ(capture.messages(), c.lines) << c.program;
    EXPECT_EQ(TestSupport::callLog(), c.calls) << c.program;
  }

  // A query that fails writes no count: neither it nor a name is shown.
  fake.es2.glGetAttachedShaders = &failingQuery;
  capture.clear();
  member<Slot::glUseProgram>(5);
  // An assertion that ends the test, because the next line indexes the third message and would
  // read past the vector if fewer had come.
  ASSERT_EQ(capture.count(), 3u);
  EXPECT_EQ(capture.messages()[2], driverMessage("glGetAttachedShaders", "(5, 16, [  ], [  ])"));

  // With driver logging off the application's own glUseProgram must still reach the driver, but
  // the two queries exist only for the log and must not be made. The call log shows this, as an
  // empty capture alone could hide silent queries.
  Logging::enableDriver = false;
  capture.clear();
  TestSupport::callLog().clear();
  member<Slot::glUseProgram>(5);
  EXPECT_EQ(capture.count(), 0u);
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{"glUseProgram"});
}

}  // namespace
}  // namespace Zorvel
