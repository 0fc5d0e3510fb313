#pragma once
// How many values a GL array parameter or query result carries, how many
// bytes a name, index or pixel array occupies, and two helpers for shader
// objects. The counts are pure functions of their arguments; an unknown
// parameter gives 0 (1 for componentsPerPixel), so a caller prints nothing.
#include <string>

namespace Zorvel {
namespace helper {
namespace size {

// Values of a glGet query (glGetFloatv, glGetIntegerv, ...).
unsigned int get(unsigned int pname);
unsigned int fogv(unsigned int pname);
unsigned int lightv(unsigned int pname);
unsigned int lightModelv(unsigned int pname);
unsigned int materialv(unsigned int pname);
unsigned int texEnvv(unsigned int target, unsigned int pname);
unsigned int texGenv(unsigned int pname);
unsigned int texParameterv(unsigned int pname);
unsigned int samplerParameterv(unsigned int pname);
unsigned int namedStringParams(unsigned int pname);
// Values of glGetShaderiv and glGetProgramiv.
unsigned int shaderiv(unsigned int pname);
unsigned int programiv(unsigned int pname);

// Bytes of the arrays of glCallLists and glDrawElements and of one image;
// a negative count or extent gives 0, and so does a size beyond 32 bits.
unsigned int callLists(int n, unsigned int type);
unsigned int drawElements(unsigned int mode, int count, unsigned int type);
// Bytes of one index of a draw's index type; 0 for a type no draw takes.
unsigned int drawIndex(unsigned int type);
unsigned int pixelImage(int width, int height, int depth, unsigned int format, unsigned int type, int border,
                        unsigned int target);
// Characters of a named string: the length when positive, else measured.
unsigned int namedString(int length, const char* name);
// Bytes of one component, or of one whole pixel of a packed type.
unsigned int bytesPerComponent(unsigned int type);
unsigned int componentsPerPixel(unsigned int format);

}  // namespace size

// Whether GL names `mode` a primitive of a draw: GL_POINTS to GL_POLYGON, the
// adjacency modes and GL_PATCHES. GL refuses a draw of any other mode with
// GL_INVALID_ENUM before it reads a count.
bool drawMode(unsigned int mode);

// The shader source strings joined into one malloc'ed, NUL-terminated text
// the caller frees; null for no strings or when memory runs out. A negative
// or missing length means a NUL-terminated string; a null string adds nothing.
char* shaderSourceStrings(int count, const char** strings, const int* lengths);

// Reads the info log of a shader or program object into `log`.
bool getInfoLog(std::string& log, void (*infoLog)(unsigned int, int, int*, char*),
                void (*query)(unsigned int, unsigned int, int*), unsigned int object);

}  // namespace helper
}  // namespace Zorvel
