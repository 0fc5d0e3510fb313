// The driver lines of the extensions: outputs as the driver left them,
// within the room the call gives, and results. One test per family. The
// drivers below write a length wherever they are given one, as GL does:
// the line shows the outputs within what the driver says it wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "DriverLineFixture.h"

namespace Zorvel {
namespace {

using TestSupport::DriverLines;
using TestSupport::kNull;

void countingNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = static_cast<GLuint>(i + 1);
}

GLboolean answersTwo(GLuint) { return 2; }
void nineCharacters(GLuint, GLsizei, GLsizei* length, GLchar* name) {
  if (length) *length = 9;
  if (name) std::memcpy(name, "nine char", 10);
}
void precision(GLenum, GLenum, GLint* range, GLint* bits) {
  if (range) range[0] = 127, range[1] = 126;
  if (bits) *bits = 23;
}
GLuint twoMessages(GLuint count, GLsizei, GLenum* sources, GLenum* types, GLuint* ids, GLenum* severities,
                   GLsizei* lengths, GLchar* log) {
  for (GLuint i = 0; i < 2 && i < count; ++i) {
    if (sources) sources[i] = GL_DEBUG_SOURCE_API;
    if (types) types[i] = GL_DEBUG_TYPE_ERROR;
    if (ids) ids[i] = 10 + i;
    if (severities) severities[i] = GL_DEBUG_SEVERITY_HIGH;
    if (lengths) lengths[i] = 4;
  }
  if (log) std::memcpy(log, "one\0two", 8);
  return 2;
}
GLuint64 topBitHandle(GLuint) { return 0x8000000000000001ull; }

// Program 1's binary: four bytes of format 0x1234; of another program
// nothing, as a driver that refuses the call writes nothing.
void binaryOfProgramOne(GLuint program, GLsizei, GLsizei* length, GLenum* format, void*) {
  if (program != 1) return;
  if (length) *length = 4;
  if (format) *format = 0x1234;
}

TEST_F(DriverLines, ExtensionsFrom3dfxToTheFirstArbShare) {
  answer<Slot::glIsQueryANGLE>(&answersTwo);
  answer<Slot::glGetPerfMonitorGroupStringAMD>(&nineCharacters);
  answer<Slot::glGetDebugMessageLogARB>(&twoMessages);
  answer<Slot::glGetTextureHandleARB>(&topBitHandle);
  answer<Slot::glGenFramebuffers>(&countingNames);
  fake.es2.glGetShaderPrecisionFormat = &precision;
  GLuint ids[4];
  GLsizei length = 0;
  GLchar name[16] = {};
  GLint range[2] = {}, bits = 0;
  GLenum sources[10], types[10], severities[10];
  GLuint messageIds[10];
  GLchar log[64];
  GLsizei binaryLength = 0;
  GLenum binaryFormat = 0;
  answer<Slot::glGetProgramBinary>(&binaryOfProgramOne);
  expectLines({
      // Outputs without a row show only where they lie.
      {"glGenQueriesANGLE", [&] { member<Slot::glGenQueriesANGLE>(2, ids); }, "(2, )"},
      {"glIsQueryANGLE", [&] { EXPECT_EQ(member<Slot::glIsQueryANGLE>(7), 2); }, "(7) returned GL_TRUE"},
      {"glGetPerfMonitorGroupStringAMD", [&] { member<Slot::glGetPerfMonitorGroupStringAMD>(1, 16, &length, name); },
       "(1, 16, [ 9 ], \"nine char\")"},
      {"glGetPerfMonitorGroupStringAMD",
       [&] { member<Slot::glGetPerfMonitorGroupStringAMD>(1, 16, nullptr, nullptr); }, "(1, 16, [ 9 ], NULL)"},
      {"glGetShaderPrecisionFormat",
       [&] { member<Slot::glGetShaderPrecisionFormat>(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &bits); },
       "(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, [ 127, 126 ], [ 23 ])"},
      {"glGetShaderPrecisionFormat",
       [&] { member<Slot::glGetShaderPrecisionFormat>(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, nullptr, &bits); },
       "(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, NULL, [ 23 ])"},
      {"glGetTextureHandleARB", [&] { member<Slot::glGetTextureHandleARB>(3); }, "(3) returned 9223372036854775809"},
      // As many elements as messages came back, whatever count says; the log shows the first message.
      {"glGetDebugMessageLogARB",
       [&] {
         EXPECT_EQ(member<Slot::glGetDebugMessageLogARB>(10, 64, sources, types, messageIds, severities, nullptr, log),
                   2u);
       },
       "(10, 64, [ 33350, 33350 ], [ 33356, 33356 ], [ 10, 11 ], [ 37190, 37190 ], NULL, \"one\") returned 2"},
      {"glGenFramebuffers", [&] { member<Slot::glGenFramebuffers>(3, ids); }, "(3, [ 1, 2, 3 ])"},
      // Without the application's length the driver writes the member's own;
      // of a call the driver refuses the line shows nothing it did not write.
      {"glGetProgramBinary",
       [&] { member<Slot::glGetProgramBinary>(1, 64, nullptr, &binaryFormat, nullptr); }, "(1, 64, [ 4 ], [ 4660 ], )"},
      {"glGetProgramBinary",
       [&] { member<Slot::glGetProgramBinary>(1, 64, &binaryLength, nullptr, nullptr); }, "(1, 64, [ 4 ], NULL, )"},
      {"glGetProgramBinary",
       [&] { member<Slot::glGetProgramBinary>(2, 64, &binaryLength, &binaryFormat, nullptr); }, "(2, 64, [  ], [  ], )"},
      {"glCheckNamedFramebufferStatus", [&] { member<Slot::glCheckNamedFramebufferStatus>(4, GL_DRAW_FRAMEBUFFER); },
       "(4, GL_DRAW_FRAMEBUFFER) returned GL_ZERO"},
      {"glGetGraphicsResetStatusARB", [&] { member<Slot::glGetGraphicsResetStatusARB>(); }, "() returned GL_ZERO"},
  });
  // A call that returns no message shows empty lists and no text.
  expectLines({{"glGetDebugMessageLogAMD",
                [&] { member<Slot::glGetDebugMessageLogAMD>(2, 64, nullptr, nullptr, nullptr, nullptr, log); },
                "(2, 64, , , , , \"\") returned 0"}});
}

GLboolean samplerSeven(GLuint sampler) { return sampler == 7; }
void borderColour(GLuint, GLenum pname, GLfloat* params) {
  const GLfloat colour[] = {0.5f, 0.25f, 0, 1};
  if (params && pname == GL_TEXTURE_BORDER_COLOR) std::memcpy(params, colour, sizeof colour);
}
void signalled(GLsync, GLenum, GLsizei, GLsizei* length, GLint* values) {
  if (length) *length = 1;
  if (values) values[0] = GL_SIGNALED;
}
void fourValues(GLuint, GLenum, GLdouble* params) {
  if (params) params[0] = 1, params[1] = 2, params[2] = 3, params[3] = 4;
}
void fourParameters(GLenum, GLuint, GLfloat* params) {
  if (params) params[0] = 1, params[1] = 2, params[2] = 3, params[3] = 4;
}
void logOfTwoLines(GLhandleARB, GLsizei, GLsizei* length, GLcharARB* log) {
  if (length) *length = 7;
  if (log) std::memcpy(log, "one\ntwo", 8);
}

TEST_F(DriverLines, ArbExtensionsAfterTheFirstShare) {
  answer<Slot::glGetSamplerParameterfv>(&borderColour);
  answer<Slot::glIsSampler>(&samplerSeven);
  answer<Slot::glGenSamplers>(&countingNames);
  answer<Slot::glGetSynciv>(&signalled);
  answer<Slot::glGetVertexAttribdvARB>(&fourValues);
  answer<Slot::glGetProgramLocalParameterfvARB>(&fourParameters);
  answer<Slot::glGetInfoLogARB>(&logOfTwoLines);
  answer<Slot::glGenVertexArrays>(&countingNames);
  GLfloat out[4] = {};
  GLuint names[2] = {};
  GLint status = 0;
  GLdouble current[4] = {};
  GLcharARB log[16] = {};
  expectLines({
      {"glGetSamplerParameterfv", [&] { member<Slot::glGetSamplerParameterfv>(7, GL_TEXTURE_BORDER_COLOR, out); },
       "(7, GL_TEXTURE_BORDER_COLOR, [ 0.5, 0.25, 0, 1 ])"},
      {"glGetSamplerParameterfv", [&] { member<Slot::glGetSamplerParameterfv>(7, GL_TEXTURE_SWIZZLE_RGBA, out); },
       "(7, GL_TEXTURE_SWIZZLE_RGBA, [  ])"},
      // No sampler of the driver's: the driver wrote nothing.
      {"glGetSamplerParameterfv", [&] { member<Slot::glGetSamplerParameterfv>(8, GL_TEXTURE_BORDER_COLOR, out); },
       "(8, GL_TEXTURE_BORDER_COLOR, [  ])"},
      {"glGetSamplerParameterfv",
       [&] { member<Slot::glGetSamplerParameterfv>(7, GL_TEXTURE_BORDER_COLOR, nullptr); },
       "(7, GL_TEXTURE_BORDER_COLOR, NULL)"},
      {"glGenSamplers", [&] { member<Slot::glGenSamplers>(2, names); }, "(2, [ 1, 2 ])"},
      {"glIsSampler", [&] { member<Slot::glIsSampler>(2); }, "(2) returned GL_FALSE"},
      {"glGetProgramPipelineiv", [&] { member<Slot::glGetProgramPipelineiv>(3, GL_ACTIVE_PROGRAM, &status); },
       "(3, GL_ACTIVE_PROGRAM, )"},
      {"glCreateProgramObjectARB", [&] { member<Slot::glCreateProgramObjectARB>(); }, "() returned 0"},
      {"glGetSynciv", [&] { member<Slot::glGetSynciv>(nullptr, GL_SYNC_STATUS, 1, nullptr, &status); },
       "(, GL_SYNC_STATUS, 1, [ 1 ], [ 37145 ])"},
      {"glGenVertexArrays", [&] { member<Slot::glGenVertexArrays>(0, names); }, "(0, [  ])"},
      {"glGetVertexAttribdvARB", [&] { member<Slot::glGetVertexAttribdvARB>(0, GL_CURRENT_VERTEX_ATTRIB, current); },
       "(0, GL_CURRENT_VERTEX_ATTRIB, [ 1, 2, 3, 4 ])"},
      {"glGetProgramLocalParameterfvARB",
       [&] { member<Slot::glGetProgramLocalParameterfvARB>(GL_VERTEX_PROGRAM_ARB, 0, out); },
       "(GL_VERTEX_PROGRAM_ARB, 0, [ 1, 2, 3, 4 ])"},
      {"glGetInteger64v",
       [&] {
         GLint64 timestamp = 0;
         member<Slot::glGetInteger64v>(GL_TIMESTAMP, &timestamp);
       },
       "(GL_TIMESTAMP, )"},
  });
  // A log with a line break makes a message of two lines, each with its head.
  capture.clear();
  member<Slot::glGetInfoLogARB>(1, 16, nullptr, log);
  EXPECT_EQ(capture.messages(), std::vector<std::string>{"driver   | 000 glGetInfoLogARB (1, 16, [ 7 ], \"one\n"
                                                         "driver   | 001 glGetInfoLogARB two\")\n"});
}

void bufferLabel(GLenum, GLuint, GLsizei, GLsizei* length, GLchar* label) {
  if (length) *length = 6;
  if (label) std::memcpy(label, "buffer", 7);
}
GLboolean residentOne(GLsizei, const GLuint*, GLboolean* residences) {
  if (residences) residences[0] = 1, residences[1] = 0;
  return GL_FALSE;
}
void sevenAndMore(GLuint, GLenum, GLint* params) {
  if (params) params[0] = 7, params[1] = 8, params[2] = 9, params[3] = 1;
}
void oneValue(GLenum, GLenum, GLfloat* params) {
  if (params) params[0] = 0.5f;
}

TEST_F(DriverLines, AtiAndExtExtensions) {
  answer<Slot::glGetObjectLabelEXT>(&bufferLabel);
  answer<Slot::glGenFramebuffersEXT>(&countingNames);
  answer<Slot::glAreTexturesResidentEXT>(&residentOne);
  answer<Slot::glGetVertexAttribIivEXT>(&sevenAndMore);
  answer<Slot::glGetArrayObjectfvATI>(&oneValue);
  const GLuint textures[] = {4, 5};
  GLuint names[2] = {};
  GLboolean residences[2];
  GLint values[4] = {};
  GLfloat value = 0;
  GLchar label[16];
  expectLines({
      {"glGetArrayObjectfvATI", [&] { member<Slot::glGetArrayObjectfvATI>(GL_VERTEX_ARRAY, GL_ARRAY_OBJECT_OFFSET_ATI, &value); },
       "(GL_VERTEX_ARRAY, GL_ARRAY_OBJECT_OFFSET_ATI, [ 0.5 ])"},
      {"glGetArrayObjectivATI",
       [&] { member<Slot::glGetArrayObjectivATI>(GL_VERTEX_ARRAY, GL_ARRAY_OBJECT_OFFSET_ATI, nullptr); },
       "(GL_VERTEX_ARRAY, GL_ARRAY_OBJECT_OFFSET_ATI, NULL)"},
      {"glMapObjectBufferATI", [&] { member<Slot::glMapObjectBufferATI>(3); }, "(3) returned "},
      {"glGetObjectLabelEXT", [&] { member<Slot::glGetObjectLabelEXT>(GL_TEXTURE, 3, 16, nullptr, label); },
       "(GL_TEXTURE, 3, 16, , \"buffer\")"},
      {"glGetNamedProgramivEXT",
       [&] { member<Slot::glGetNamedProgramivEXT>(1, GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, nullptr); },
       "(1, GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, NULL)"},
      {"glUnmapNamedBufferEXT", [&] { member<Slot::glUnmapNamedBufferEXT>(3); }, "(3) returned GL_FALSE"},
      {"glGenFramebuffersEXT", [&] { member<Slot::glGenFramebuffersEXT>(2, names); }, "(2, [ 1, 2 ])"},
      {"glGetVertexAttribIivEXT", [&] { member<Slot::glGetVertexAttribIivEXT>(0, GL_CURRENT_VERTEX_ATTRIB, values); },
       "(0, GL_CURRENT_VERTEX_ATTRIB, [ 7 ])"},
      {"glAreTexturesResidentEXT", [&] { member<Slot::glAreTexturesResidentEXT>(2, textures, residences); },
       "(2, [ 4, 5 ], [ 1, 0 ]) returned GL_FALSE"},
      {"glGenQueriesEXT", [&] { member<Slot::glGenQueriesEXT>(2, names); }, "(2, )"},
  });
}

GLuint firstOfTwo(GLuint, GLsizei, GLenum*, GLenum*, GLuint*, GLenum*, GLsizei*, GLchar* log) {
  if (log) std::memcpy(log, "first\0second", 13);
  return 2;
}
GLuint symbols(GLenum, GLenum, GLenum, GLuint) { return 42; }
// Writes the label's first bufSize characters, without a NUL when it is longer.
void objectLabel(GLenum, GLuint, GLsizei bufSize, GLsizei* length, GLchar* label) {
  if (!label || bufSize <= 0) return;
  const GLsizei written = bufSize < 9 ? bufSize - 1 : 8;
  std::memcpy(label, "vertices", written);
  label[written] = '\0';
  if (length) *length = written;
}

TEST_F(DriverLines, RemainingExtAndGremedyToMesaExtensions) {
  answer<Slot::glGetDebugMessageLog>(&firstOfTwo);
  answer<Slot::glGenSymbolsEXT>(&symbols);
  answer<Slot::glGetObjectLabel>(&objectLabel);
  GLchar log[256];
  GLchar label[4];
  expectLines({
      {"glGenSymbolsEXT", [&] { member<Slot::glGenSymbolsEXT>(GL_VECTOR_EXT, GL_VARIANT_EXT, GL_FULL_RANGE_EXT, 1); },
       "(GL_VECTOR_EXT, GL_VARIANT_EXT, GL_FULL_RANGE_EXT, 1) returned 42"},
      {"glGetDebugMessageLog",
       [&] { member<Slot::glGetDebugMessageLog>(2, 256, nullptr, nullptr, nullptr, nullptr, nullptr, log); },
       "(2, 256, , , , , , \"first\") returned 2"},
      // Within the buffer's size, which holds no NUL.
      {"glGetObjectLabel", [&] { member<Slot::glGetObjectLabel>(GL_BUFFER, 3, 4, nullptr, label); },
       "(GL_BUFFER, 3, 4, , \"ver\")"},
      {"glMapTexture2DINTEL", [&] { member<Slot::glMapTexture2DINTEL>(5, 0, 3, nullptr, nullptr); },
       "(5, 0, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT, , ) returned "},
      {"glBufferRegionEnabled", [&] { member<Slot::glBufferRegionEnabled>(); }, "() returned 0"},
  });
}

void threeFences(GLsizei n, GLuint* fences) { countingNames(n, fences); }
void samplePosition(GLenum, GLuint, GLfloat* val) {
  if (val) val[0] = 0.25f, val[1] = 0.75f;
}
void texCoordVarying(GLuint, GLuint, GLsizei, GLsizei* length, GLsizei* size, GLenum* type, GLchar* name) {
  if (length) *length = 8;
  if (size) *size = 1;
  if (type) *type = GL_FLOAT_VEC4;
  if (name) std::memcpy(name, "texCoord", 9);
}
void surfaceState(GLvdpauSurfaceNV, GLenum, GLsizei, GLsizei* length, GLint* values) {
  if (length) *length = 1;
  if (values) values[0] = GL_SURFACE_MAPPED_NV;
}
GLboolean residentPrograms(GLsizei, const GLuint*, GLboolean* residences) {
  if (residences) residences[0] = 1, residences[1] = 0;
  return GL_FALSE;
}
GLenum captured(GLuint, GLuint* sequence, GLuint64EXT* time) {
  if (!sequence || !time) return GL_FAILURE_NV;
  *sequence = 42, *time = 4294967296ull;
  return GL_SUCCESS_NV;
}
GLuint64 bigHandle(GLuint, GLuint) { return 4294967297ull; }
void sevenAndMore64(GLuint, GLenum, GLint64EXT* params) {
  if (params) params[0] = 7, params[1] = 8, params[2] = 9, params[3] = 1;
}

TEST_F(DriverLines, NvExtensions) {
  answer<Slot::glGetTextureSamplerHandleNV>(&bigHandle);
  answer<Slot::glGenFencesNV>(&threeFences);
  answer<Slot::glGetMultisamplefvNV>(&samplePosition);
  answer<Slot::glGetActiveVaryingNV>(&texCoordVarying);
  answer<Slot::glVDPAUGetSurfaceivNV>(&surfaceState);
  answer<Slot::glAreProgramsResidentNV>(&residentPrograms);
  answer<Slot::glVideoCaptureNV>(&captured);
  answer<Slot::glGetVertexAttribLi64vNV>(&sevenAndMore64);
  const GLuint programs[] = {5, 6};
  GLuint fences[3];
  GLfloat position[2];
  GLsizei length = 0, size = 0;
  GLenum type = 0;
  GLchar varying[16];
  GLint values[4] = {};
  GLint64EXT wide[4] = {};
  GLboolean residences[2];
  GLuint sequence = 0;
  GLuint64EXT time = 0;
  expectLines({
      {"glGetTextureSamplerHandleNV", [&] { member<Slot::glGetTextureSamplerHandleNV>(3, 4); },
       "(3, 4) returned 4294967297"},
      {"glGenFencesNV", [&] { member<Slot::glGenFencesNV>(3, fences); }, "(3, [ 1, 2, 3 ])"},
      {"glTestFenceNV", [&] { member<Slot::glTestFenceNV>(9); }, "(9) returned GL_FALSE"},
      {"glGetMultisamplefvNV", [&] { member<Slot::glGetMultisamplefvNV>(GL_SAMPLE_POSITION_NV, 0, position); },
       "(GL_SAMPLE_POSITION, 0, [ 0.25, 0.75 ])"},
      {"glGetActiveVaryingNV", [&] { member<Slot::glGetActiveVaryingNV>(3, 0, 16, &length, &size, &type, varying); },
       "(3, 0, 16, [ 8 ], [ 1 ], [ 35666 ], \"texCoord\")"},
      {"glGetActiveVaryingNV", [&] { member<Slot::glGetActiveVaryingNV>(3, 0, 16, nullptr, &size, &type, varying); },
       "(3, 0, 16, [ 8 ], [ 1 ], [ 35666 ], \"texCoord\")"},
      // As many values as the driver says it wrote, within the room given.
      {"glVDPAUGetSurfaceivNV", [&] { member<Slot::glVDPAUGetSurfaceivNV>(1, GL_SURFACE_STATE_NV, 4, &length, values); },
       "(1, GL_SURFACE_STATE_NV, 4, [ 1 ], [ 34560 ])"},
      {"glGetVertexAttribLi64vNV",
       [&] { member<Slot::glGetVertexAttribLi64vNV>(0, GL_CURRENT_VERTEX_ATTRIB, wide); },
       "(0, GL_CURRENT_VERTEX_ATTRIB, [ 7, 8, 9, 1 ])"},
      {"glGetVertexAttribLi64vNV",
       [&] { member<Slot::glGetVertexAttribLi64vNV>(16, GL_CURRENT_VERTEX_ATTRIB, wide); },
       "(16, GL_CURRENT_VERTEX_ATTRIB, [  ])"},
      {"glAreProgramsResidentNV", [&] { member<Slot::glAreProgramsResidentNV>(2, programs, residences); },
       "(2, [ 5, 6 ], [ 1, 0 ]) returned GL_FALSE"},
      {"glVideoCaptureNV", [&] { member<Slot::glVideoCaptureNV>(1, &sequence, &time); },
       "(1, [ 42 ], [ 4294967296 ]) returned GL_SUCCESS_NV"},
      {"glVideoCaptureNV", [&] { member<Slot::glVideoCaptureNV>(1, nullptr, nullptr); },
       "(1, NULL, NULL) returned GL_FAILURE_NV"},
      {"glGetUniformi64vNV", [&] { member<Slot::glGetUniformi64vNV>(3, 0, wide); }, "(3, 0, )"},
  });
}

void controlName(GLuint, GLsizei, GLsizei* length, GLchar* name) {
  if (length) *length = 3;
  if (name) std::memcpy(name, "ctl", 4);
}
GLint polled(GLuint* marker) {
  if (marker) *marker = 5;
  return 1;
}
GLint polledInstruments(GLint* marker) {
  if (marker) *marker = -3;
  return 0;
}

TEST_F(DriverLines, OesToWinExtensions) {
  answer<Slot::glGetDriverControlStringQCOM>(&controlName);
  answer<Slot::glFinishAsyncSGIX>(&polled);
  answer<Slot::glPollInstrumentsSGIX>(&polledInstruments);
  GLchar name[8];
  GLuint marker = 0;
  GLint instrument = 0;
  GLfixed fixed[4];
  expectLines({
      {"glGetDriverControlStringQCOM", [&] { member<Slot::glGetDriverControlStringQCOM>(3, 8, nullptr, name); },
       "(3, 8, , \"ctl\")"},
      {"glGetDriverControlStringQCOM", [&] { member<Slot::glGetDriverControlStringQCOM>(3, 0, nullptr, nullptr); },
       "(3, 0, , NULL)"},
      {"glFinishAsyncSGIX", [&] { member<Slot::glFinishAsyncSGIX>(&marker); }, "([ 5 ]) returned 1"},
      {"glFinishAsyncSGIX", [&] { member<Slot::glFinishAsyncSGIX>(nullptr); }, "(NULL) returned 1"},
      {"glPollInstrumentsSGIX", [&] { member<Slot::glPollInstrumentsSGIX>(&instrument); }, "([ -3 ]) returned 0"},
      {"glGetInstrumentsSGIX", [&] { member<Slot::glGetInstrumentsSGIX>(); }, "() returned 0"},
      {"glIsAsyncMarkerSGIX", [&] { member<Slot::glIsAsyncMarkerSGIX>(17); }, "(17) returned GL_FALSE"},
      {"glMapBufferOES", [&] { member<Slot::glMapBufferOES>(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES); },
       "(GL_ARRAY_BUFFER, GL_WRITE_ONLY) returned "},
      {"glCheckFramebufferStatusOES", [&] { member<Slot::glCheckFramebufferStatusOES>(GL_FRAMEBUFFER); },
       "(GL_FRAMEBUFFER) returned GL_ZERO"},
      // The fixed-point outputs show their address whatever pointer printing says.
      {"glGetFixedv", [&] { member<Slot::glGetFixedv>(GL_LINE_WIDTH, fixed); },
       "(GL_LINE_WIDTH, " + TestSupport::address(fixed) + ")"},
      {"glGetClipPlanex", [&] { member<Slot::glGetClipPlanex>(GL_CLIP_PLANE0, nullptr); },
       "(GL_CLIP_PLANE0, " + kNull + ")"},
  });
}

}  // namespace
}  // namespace Zorvel
