// What a driver line of the later families reads: never more than the call
// gives. Each string or array below ends where an unreadable page begins, so
// reading one byte or element more would fault.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DriverLineFixture.h"
#include "GuardedPages.h"

namespace Zorvel {
namespace {

using TestSupport::DriverLines;
using TestSupport::GuardedPages;

// A driver with the label calls, whose buffer and texture 3 and sync object
// 3 are the objects it holds of their kinds.
GLboolean nameThree(GLuint name) { return name == 3; }
// A GLsync is a pointer type, so the number 3 has to be cast to be compared; the glObjectPtrLabel
// row passes the same value as its object.
GLboolean syncThree(GLsync sync) { return sync == reinterpret_cast<GLsync>(3); }
// Does nothing, as the tests check the logged line and not the call's effect. glObjectLabel and
// glLabelObjectEXT take the same parameters, so it answers both.
void takesLabels(GLenum, GLuint, GLsizei, const GLchar*) {}
void takesPointerLabels(const void*, GLsizei, const GLchar*) {}

// A driver that says it returned more messages than the caller made room for.
GLuint moreMessagesThanRoom(GLuint count, GLsizei, GLenum* sources, GLenum*, GLuint*, GLenum*, GLsizei*, GLchar*) {
  // Writes exactly count entries of sources and touches no other output, so a caller may pass null
  // for those but must have room for count enums.
  for (GLuint i = 0; i < count; ++i) sources[i] = 1;
  // Fixed whatever count is. With count 2, a line that printed as many sources as the result
  // claims would go on to sources[2], which lies on the unreadable page.
  return 9;
}

// Each row names a function, makes one call through its member and gives the text expected after
// the name. A row can fail in two ways: the text differs, or formatting the line reads past an
// argument's bounds and faults.
TEST_F(DriverLines, LaterFamiliesReadOnlyWithinTheBoundsTheCallGives) {
  GuardedPages labels, names, sources, outputs, arrays;
  char* five = labels.last<char>(5);
  // Copies the five letters without a terminating null, so only the length argument says where the
  // text stops. The glInsertEventMarkerEXT row passes five + 2 with length 3, which must show
  // "cde".
  std::memcpy(five, "abcde", 5);
  char* four = names.last<char>(4);
  std::memcpy(four, "name", 4);
  char* source = sources.last<char>(4);
  std::memcpy(source, "void", 4);
  const GLchar* sourceList[] = {source};
  // GL takes a source without a length as null-terminated. This one has no null, so the 4 here is
  // what keeps the reading inside the array.
  const GLint sourceLength[] = {4};
  char* unwritten = outputs.last<char>(4);
  // The letters are a marker: an output buffer the driver never filled must print as "", so "wxyz"
  // in a line would show that stale memory was read. The row with a size of 1 << 20 uses the same
  // four bytes, so trusting the size would fault.
  std::memcpy(unwritten, "wxyz", 4);
  // These three pointers have no readable element at all. They go with counts of -1 or -2, where
  // even one read would fault.
  GLfloat* floats = arrays.unreadable<GLfloat>();
  GLuint* uints = arrays.unreadable<GLuint>();
  GLubyte* bytes = arrays.unreadable<GLubyte>();
  // Stays 2 when the driver writes no length. The glGetProgramPipelineInfoLog row must show
  // neither this 2 nor two characters of its unreadable buffer, since its buffer size is 0.
  GLsizei length = 2;
  answer<Slot::glIsBuffer>(&nameThree);
  answer<Slot::glIsTexture>(&nameThree);
  answer<Slot::glIsSync>(&syncThree);
  answer<Slot::glObjectLabel>(&takesLabels);
  answer<Slot::glLabelObjectEXT>(&takesLabels);
  answer<Slot::glObjectPtrLabel>(&takesPointerLabels);
  const void* const syncObject = reinterpret_cast<const void*>(3);
  // The text for an unread argument differs between functions, so take it from the function's own
  // formatting when adding a row. With a count of -1, glUniform4fvARB leaves the place blank while
  // glProgramUniform3fv prints empty brackets. Enums print by value, which is why the AMD severity
  // appears under the KHR name that shares its number.
  expectLines({
      // Strings given with a length.
      {"glObjectLabel", [&] { member<Slot::glObjectLabel>(GL_BUFFER, 3, 5, five); }, "(GL_BUFFER, 3, 5, \"abcde\")"},
      {"glObjectPtrLabel", [&] { member<Slot::glObjectPtrLabel>(syncObject, 5, five); }, "(, 5, \"abcde\")"},
      {"glPushDebugGroup", [&] { member<Slot::glPushDebugGroup>(GL_DEBUG_SOURCE_APPLICATION, 1, 5, five); },
       "(GL_DEBUG_SOURCE_APPLICATION, 1, 5, \"abcde\")"},
      {"glDebugMessageInsert",
       [&] {
         member<Slot::glDebugMessageInsert>(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1,
                                            GL_DEBUG_SEVERITY_LOW, 5, five);
       },
       "(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, 5, \"abcde\")"},
      {"glDebugMessageInsertAMD",
       [&] { member<Slot::glDebugMessageInsertAMD>(GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_LOW_AMD, 1, 5, five); },
       "(GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_LOW, 1, 5, \"abcde\")"},
      {"glInsertEventMarkerEXT", [&] { member<Slot::glInsertEventMarkerEXT>(3, five + 2); }, "(3, \"cde\")"},
      {"glLabelObjectEXT", [&] { member<Slot::glLabelObjectEXT>(GL_TEXTURE, 3, 5, five); },
       "(GL_TEXTURE, 3, 5, \"abcde\")"},
      {"glNamedStringARB", [&] { member<Slot::glNamedStringARB>(GL_SHADER_INCLUDE_ARB, 4, four, 5, five); },
       "(GL_SHADER_INCLUDE_ARB, 4, \"name\", 5, \"abcde\")"},
      {"glIsNamedStringARB", [&] { member<Slot::glIsNamedStringARB>(4, four); }, "(4, \"name\") returned GL_FALSE"},
      {"glProgramStringARB",
       [&] { member<Slot::glProgramStringARB>(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 5, five); },
       "(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 5, \"abcde\")"},
      {"glProgramStringARB",
       [&] { member<Slot::glProgramStringARB>(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, -1, arrays.unreadable<char>()); },
       "(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, -1, \"\")"},
      {"glShaderSource", [&] {
         // Lives only as long as this lambda, so the fake shader objects cover this one call; the
         // later glShaderSource row with count -1 runs without them.
         TestSupport::FakeShaderObjects shaders;
         member<Slot::glShaderSource>(1, 1, sourceList, sourceLength);
       },
       "(1, 1, [ \"void\" ], [ 4 ])"},
      {"glShaderSourceARB", [&] {
         TestSupport::FakeShaderObjects shaders;
         // Takes the same arrays as the row before, but the expected text has the source without
         // quotes.
         member<Slot::glShaderSourceARB>(1, 1, sourceList, sourceLength);
       },
       "(1, 1, [ void ], [ 4 ])"},
      {"glCompileShaderIncludeARB", [&] {
         TestSupport::FakeShaderObjects shaders;
         // For this call the two arrays are the include paths and their lengths, not sources; the
         // bound of four characters holds in the same way.
         member<Slot::glCompileShaderIncludeARB>(1, 1, sourceList, sourceLength);
       },
       "(1, 1, [ \"void\" ], [ 4 ])"},
      // Output buffers and lengths the driver left unwritten: nothing of them.
      {"glGetProgramPipelineInfoLog", [&] { member<Slot::glGetProgramPipelineInfoLog>(1, 0, &length, arrays.unreadable<GLchar>()); },
       "(1, 0, [  ], \"\")"},
      {"glGetObjectLabel", [&] { member<Slot::glGetObjectLabel>(GL_BUFFER, 3, 0, nullptr, arrays.unreadable<GLchar>()); },
       "(GL_BUFFER, 3, 0, , \"\")"},
      {"glGetObjectLabel", [&] { member<Slot::glGetObjectLabel>(GL_BUFFER, 3, 4, nullptr, unwritten); },
       "(GL_BUFFER, 3, 4, , \"\")"},
      {"glGetActiveUniformBlockName",
       [&] { member<Slot::glGetActiveUniformBlockName>(1, 0, 1 << 20, nullptr, unwritten); },
       "(1, 0, 1048576, [  ], \"\")"},
      {"glGetNamedStringARB", [&] { member<Slot::glGetNamedStringARB>(4, four, 4, nullptr, unwritten); },
       "(4, \"name\", 4, [  ], \"\")"},
      // The log holds text only when messages came back.
      {"glGetDebugMessageLog",
       [&] { member<Slot::glGetDebugMessageLog>(1, 16, nullptr, nullptr, nullptr, nullptr, nullptr, unwritten); },
       "(1, 16, , , , , , \"\") returned 0"},
      // Negative counts read nothing.
      {"glUniform4fvARB", [&] { member<Slot::glUniform4fvARB>(0, -1, floats); }, "(0, -1, )"},
      {"glProgramUniform3fv", [&] { member<Slot::glProgramUniform3fv>(1, 0, -1, floats); }, "(1, 0, -1, [  ])"},
      {"glUniformMatrix4x3dv",
       [&] { member<Slot::glUniformMatrix4x3dv>(0, -2, GL_FALSE, arrays.unreadable<GLdouble>()); },
       "(0, -2, GL_FALSE, [  ])"},
      {"glGenFramebuffers", [&] { member<Slot::glGenFramebuffers>(-1, uints); }, "(-1, [  ])"},
      {"glDeleteTexturesEXT", [&] { member<Slot::glDeleteTexturesEXT>(-2, uints); }, "(-2, [  ])"},
      {"glDrawBuffersATI", [&] { member<Slot::glDrawBuffersATI>(-1, uints); }, "(-1, [  ])"},
      {"glVertexAttribs3hvNV", [&] { member<Slot::glVertexAttribs3hvNV>(0, -1, arrays.unreadable<GLhalfNV>()); },
       "(0, -1, [  ])"},
      {"glPathCommandsNV", [&] { member<Slot::glPathCommandsNV>(7, -1, bytes, -1, GL_FLOAT, floats); },
       "(7, -1, [  ], -1, GL_FLOAT, [  ])"},
      {"glMultiDrawArraysEXT",
       [&] { member<Slot::glMultiDrawArraysEXT>(GL_POINTS, arrays.unreadable<GLint>(), arrays.unreadable<GLsizei>(), -1); },
       "(GL_POINTS, [  ], [  ], -1)"},
      {"glShaderSource",
       [&] { member<Slot::glShaderSource>(1, -1, arrays.unreadable<const GLchar*>(), arrays.unreadable<GLint>()); },
       "(1, -1, [  ], [  ])"},
      {"glBufferData", [&] { member<Slot::glBufferData>(GL_ARRAY_BUFFER, -1, bytes, GL_STATIC_DRAW); },
       "(GL_ARRAY_BUFFER, -1, [  ], GL_STATIC_DRAW)"},
      {"glTexParameterIiv", [&] { member<Slot::glTexParameterIiv>(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, nullptr); },
       "(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, NULL)"},
  });

  answer<Slot::glGetDebugMessageLogARB>(&moreMessagesThanRoom);
  // Room for exactly two enums, matching the count of 2 in the call. The line must print the
  // smaller of the count and the result, min(2, 9) = 2 entries.
  GLenum* two = arrays.last<GLenum>(2);
  expectLines({{"glGetDebugMessageLogARB",
                [&] { member<Slot::glGetDebugMessageLogARB>(2, 0, two, nullptr, nullptr, nullptr, nullptr, nullptr); },
                "(2, 0, [ 1, 1 ], NULL, NULL, NULL, NULL, NULL) returned 9"}});
}

// A driver whose one path, 5, has three commands and four coordinates.
GLboolean pathFive(GLuint path) { return path == 5; }
// Leaves *value untouched for another path or another parameter, so whoever asks has to start from
// a value of its own.
void pathFiveCounts(GLuint path, GLenum pname, GLint* value) {
  if (path != 5) return;
  if (pname == GL_PATH_COMMAND_COUNT_NV) *value = 3;
  if (pname == GL_PATH_COORD_COUNT_NV) *value = 4;
}

// NV path data as far as GL reads it: the commands of a call whose counts
// and coordinate type GL takes, the coordinates only where every command is
// GL's and they take that many; of the forms that change a path, none for a
// name that is no path, nor past the path's commands or coordinates. Each
// array ends at an unreadable page; the refused calls give counts of 2^20.
TEST_F(DriverLines, PathDataIsReadAsFarAsGLReadsIt) {
  answer<Slot::glIsPathNV>(&pathFive);
  answer<Slot::glGetPathParameterivNV>(&pathFiveCounts);
  GuardedPages commandPages, coordPages;
  // A move and a line take two coordinates each, so these two commands need exactly four, the
  // number of floats below.
  const GLubyte moveLine[] = {GL_MOVE_TO_NV, GL_LINE_TO_NV};
  const GLubyte* commands = commandPages.copied(moveLine);
  const GLfloat four[] = {1, 2, 3, 4};
  const GLfloat* coords = coordPages.copied(four);
  // Far more than the two commands and four floats that exist, so a line that trusted this count
  // would run into the unreadable page.
  const GLsizei huge = 1 << 20;
  // The path has three commands and four coordinates. Replacing two commands from index 1 ends at
  // 1 + 2 = 3 and is shown; from index 2 it ends at 4 and nothing is read. Likewise two
  // coordinates from index 2 end at 4 and are shown, while from index 3 they end at 5.
  // glPathCommandsNV defines a whole path, so 7 need not exist already; its huge coordinate count
  // still shows the commands, but not the coordinates, because they need four.
  expectLines({
      {"glPathCommandsNV", [&] { member<Slot::glPathCommandsNV>(7, 2, commands, 4, GL_FLOAT, coords); },
       "(7, 2, [ GL_MOVE_TO_NV, GL_LINE_TO_NV ], 4, GL_FLOAT, [ 1, 2, 3, 4 ])"},
      {"glPathCommandsNV", [&] { member<Slot::glPathCommandsNV>(4242, huge, commands, huge, 0xBEEF, coords); },
       "(4242, 1048576, [  ], 1048576, unknown, )"},
      {"glPathCommandsNV", [&] { member<Slot::glPathCommandsNV>(7, 2, commands, huge, GL_FLOAT, coords); },
       "(7, 2, [ GL_MOVE_TO_NV, GL_LINE_TO_NV ], 1048576, GL_FLOAT, [  ])"},
      {"glPathSubCommandsNV",
       [&] { member<Slot::glPathSubCommandsNV>(5, 1, 2, 2, commands, 4, GL_FLOAT, coords); },
       "(5, 1, 2, 2, [ GL_MOVE_TO_NV, GL_LINE_TO_NV ], 4, GL_FLOAT, [ 1, 2, 3, 4 ])"},
      {"glPathSubCommandsNV",
       [&] { member<Slot::glPathSubCommandsNV>(5, 2, 2, 2, commands, 4, GL_FLOAT, coords); },
       "(5, 2, 2, 2, [  ], 4, GL_FLOAT, [  ])"},
      {"glPathSubCommandsNV",
       [&] { member<Slot::glPathSubCommandsNV>(4242, 0, 0, huge, commands, huge, GL_FLOAT, coords); },
       "(4242, 0, 0, 1048576, [  ], 1048576, GL_FLOAT, [  ])"},
      {"glPathSubCoordsNV", [&] { member<Slot::glPathSubCoordsNV>(5, 2, 2, GL_FLOAT, coords + 2); },
       "(5, 2, 2, GL_FLOAT, [ 3, 4 ])"},
      {"glPathSubCoordsNV", [&] { member<Slot::glPathSubCoordsNV>(5, 3, 2, GL_FLOAT, coords + 2); },
       "(5, 3, 2, GL_FLOAT, [  ])"},
      {"glPathSubCoordsNV", [&] { member<Slot::glPathSubCoordsNV>(4242, 0, huge, GL_FLOAT, coords); },
       "(4242, 0, 1048576, GL_FLOAT, [  ])"},
  });
}

}  // namespace
}  // namespace Zorvel
