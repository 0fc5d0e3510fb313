#pragma once
// Stand-in for the enum names and parameter counts until that component is
// part of the build: the same functions, with names for only the values the
// logging layer's tests print. It switches itself off once the real headers
// exist, and goes with them.
#if !__has_include("ZorvelToken.h")
#include <string>

namespace Zorvel {
namespace Token {

const char* GLenumToString(unsigned int value);
const char* GLbooleanToString(unsigned char value);
const char* internalFormatToString(int value);

inline const char* toString(unsigned int value) { return GLenumToString(value); }
inline const char* toString(unsigned char value) { return GLbooleanToString(value); }

std::string GLclearToString(unsigned int mask);
std::string GLpushAttribToString(unsigned int mask);
std::string GLmodeToString(unsigned int value);

std::string GLTexParameterToString(unsigned int pname, float param);
std::string GLTexParameterToString(unsigned int pname, int param);
std::string GLTexParameterToString(unsigned int pname, const float* params);
std::string GLTexParameterToString(unsigned int pname, const int* params);
std::string GLTexParameterToString(unsigned int pname, const unsigned int* params);

}  // namespace Token

namespace helper {
namespace size {
unsigned int get(unsigned int pname);
unsigned int fogv(unsigned int pname);
unsigned int lightv(unsigned int pname);
unsigned int lightModelv(unsigned int pname);
unsigned int materialv(unsigned int pname);
unsigned int texEnvv(unsigned int target, unsigned int pname);
unsigned int texGenv(unsigned int pname);
unsigned int callLists(int n, unsigned int type);
}  // namespace size
}  // namespace helper
}  // namespace Zorvel
#endif
