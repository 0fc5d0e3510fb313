#pragma once
// Readable text of GL values for log lines and warnings: enum names, booleans,
// errors, bit masks, modes, texture units, path data and texture parameters.
// Every function is pure: no state, no lock, no log, and no value refused.
// Functions that name one value return constant text that lives as long as
// the process; functions that compose text return a new string.
#include <string>

namespace Zorvel {
namespace Token {

// The registry name of a GL value, or "unknown_gl_enum".
const char* GLenumToString(unsigned int value);
// Whether the registry names the value.
bool GLenumHasName(unsigned int value);
// "GL_FALSE" for 0, "GL_TRUE" for every other byte.
const char* GLbooleanToString(unsigned char value);
// "1" to "4" for the old component counts, the enum name otherwise.
const char* internalFormatToString(int value);
// The text of a GL error code, or null for a code without one.
const char* GLerrorToString(unsigned int error);

inline const char* toString(unsigned int value) { return GLenumToString(value); }
inline const char* toString(unsigned char value) { return GLbooleanToString(value); }

// Bit-field arguments: the names of the set bits joined by " | ", then the
// set bits without a name as one decimal number.
std::string GLblitFramebufferToString(unsigned int mask);
std::string GLbufferAccessToString(unsigned int mask);
std::string GLbufferStorageToString(unsigned int mask);
std::string GLclearToString(unsigned int mask);
std::string GLclientWaitSyncToString(unsigned int mask);
std::string GLfenceSyncToString(unsigned int mask);
std::string GLmapBufferRangeToString(unsigned int mask);
std::string GLmemoryBarrierToString(unsigned int mask);
std::string GLpushAttribToString(unsigned int mask);
std::string GLpushClientAttribToString(unsigned int mask);
std::string GLuseProgramStagesToString(unsigned int mask);
std::string GLwaitSyncToString(unsigned int mask);
std::string GLcreateSyncFromCLeventARBToString(unsigned int mask);
std::string GLimportSyncEXTToString(unsigned int mask);
std::string GLgetPathMetricsNVToString(unsigned int mask);
std::string GLpathGlyphsNVToString(unsigned int mask);
std::string GLtexStorageSparseAMDToString(unsigned int mask);
std::string GLmapTexture2DINTELToString(unsigned int mask);
std::string GLstartTilingQCOMToString(unsigned int mask);

// Mode arguments (primitive types, faces, matrix modes, hints, ...): their
// mode name, "0x" and eight hexadecimal digits outside the known modes.
std::string GLmodeToString(unsigned int value);
// GL_TEXTURE0 to GL_TEXTURE31 by name, anything else in hexadecimal.
std::string GLtextureToString(unsigned int value);

// Path commands, by their numeric or character code; "unknown" otherwise.
const char* GLpathCommandToString(unsigned char command);
// The coordinates a path command takes; -1 for a byte that is none of the
// commands above.
int pathCommandCoordinates(unsigned char command);
// "[ name, name ]" of n command bytes. A count that is negative as a GL size
// shows no command; a null list of commands shows "NULL".
std::string GLpathCommandToString(unsigned int n, const unsigned char* commands);
// The five path coordinate types by name; "unknown" otherwise.
const char* GLpathCoordToString(unsigned int value);
// "[ v, v ]" of n coordinates of the type; "NULL" for a null array; the
// empty text for a type that is no path coordinate type.
std::string GLpathCoordToString(unsigned int n, unsigned int type, const void* coords);

// The value of a texture or sampler parameter: its enum name when the
// parameter takes enums, the number otherwise. The array forms read one
// value, or four for GL_TEXTURE_SWIZZLE_RGBA, and none, "[  ]", of a pname
// no texture or sampler has (GL reads nothing of a pname it refuses); a
// null array shows "NULL".
std::string GLTexParameterToString(unsigned int pname, float param);
std::string GLTexParameterToString(unsigned int pname, int param);
std::string GLTexParameterToString(unsigned int pname, const float* params);
std::string GLTexParameterToString(unsigned int pname, const int* params);
std::string GLTexParameterToString(unsigned int pname, const unsigned int* params);
// The same for a sampler's vector: none where `held` says the name is no
// sampler, which GL refuses before it reads a value.
std::string GLSamplerParameterToString(bool held, unsigned int pname, const float* params);
std::string GLSamplerParameterToString(bool held, unsigned int pname, const int* params);
std::string GLSamplerParameterToString(bool held, unsigned int pname, const unsigned int* params);

}  // namespace Token
}  // namespace Zorvel
