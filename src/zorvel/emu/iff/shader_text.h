#pragma once
// The rewriting of an application's shader text for the driver: a header
// that selects the driver's GLSL dialect and maps the fixed-function
// built-ins (gl_Vertex, gl_Color, gl_ModelViewMatrix, ftransform(), ...) onto
// the fixed-function emulator's zgl attributes and uniforms, put in front of
// the application's text, which is edited only where the header alone cannot
// do it (its version line, its #extension lines, subscripted texture
// matrices, ftransform calls, parameter qualifiers).
//
// Pure functions of the text: the emulator's glShaderSource hands the
// result to the driver, and the tests keep golden results.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zorvel {
namespace Emu {

// What the rewriting needs to know of the driver.
struct ShaderDialect {
  bool gles = false;       // the driver speaks GLSL ES
  bool legacy = false;     // a compatibility driver of GL 2 or lower
  int glVersionMajor = 0;  // the driver's version, as the driver description has it
  // GLSL ES: the fragment stage has highp integers, and the driver names
  // GL_OES_standard_derivatives and GL_EXT_shadow_samplers.
  bool fragmentHighInt = false;
  bool standardDerivatives = false;
  bool shadowSamplers = false;
};

// The application's strings as one text: string i contributes lengths[i]
// characters, or runs to its NUL when there is no lengths array or its
// entry is negative. A negative count, a null array or a null string
// contributes nothing.
std::string JoinShaderStrings(int count, const char* const* strings, const int* lengths);

// The built-in varyings of an application's text, by the names it uses:
// those a fragment text reads (gl_Color, gl_SecondaryColor, gl_FogFragCoord
// and each gl_TexCoord[n] of a constant n of 0 to 3, bit n, which the
// rewriting for GLSL ES, which has no gl_TexCoord, reads from the varying
// zglTEXCOORDn), or those a vertex text writes (gl_FrontColor,
// gl_FrontSecondaryColor, gl_FogFragCoord, and the gl_TexCoord[n] that the
// rewriting for GLSL ES maps onto zglTEXCOORDn, also where a branch GL_ES
// leaves out names it).
struct BuiltInVaryings {
  bool color = false;
  bool secondaryColor = false;
  bool fogCoordinate = false;
  std::uint32_t texCoords = 0;
  bool Any() const { return color || secondaryColor || fogCoordinate || texCoords != 0; }
  // Another text's as well.
  void Add(const BuiltInVaryings& other);
};
BuiltInVaryings BuiltInsReadBy(const std::string& fragmentText);
BuiltInVaryings BuiltInsWrittenBy(const std::string& vertexText);

// The outputs a program's vertex text is to declare for the dialect: those
// the fragment side reads (`read`) that no vertex text writes (`written`),
// of gl_TexCoord[n] on GLSL ES only; none on desktop GL, where the fragment
// text reads its own.
// GLSL ES links no fragment input without its output, where desktop GL
// leaves such an input undefined.
BuiltInVaryings MissingOutputs(const ShaderDialect& dialect, const BuiltInVaryings& read,
                               const BuiltInVaryings& written);

// A varying a fragment text declares itself, in the shape GLSL lets a
// varying have: a float, vector or matrix type, an array of a constant size
// (0: no array), invariant or not.
struct DeclaredVarying {
  std::string type;
  std::string name;
  int arraySize = 0;
  bool invariant = false;
};

// What a fragment text reads of the vertex stage: its built-ins, and the
// varyings it declares at its top level (`varying`, or `in`, which the
// header makes one). The emulator's vertex stage of a program without a
// vertex shader writes these: GLSL ES links no fragment input without its
// output, where desktop GL leaves the varying undefined.
struct FragmentVaryings {
  BuiltInVaryings builtIns;
  std::vector<DeclaredVarying> declared;
  // Another fragment text's as well (a program may have several).
  void Add(const FragmentVaryings& other);
};
FragmentVaryings VaryingsReadBy(const std::string& fragmentText);

// A point sprite's texture coordinates (s, t, 0, 1), as GLSL: gl_PointCoord
// has its origin at the upper left, as GL_UPPER_LEFT has it; GL_LOWER_LEFT
// turns t over.
const char* SpriteCoordinates(bool lowerLeft);

// A rewritten fragment text whose gl_TexCoord[n] of the units of `units`
// (bit n) read a point sprite's coordinates in place of the varying
// zglTEXCOORDn: a definition of that name after the varying's declaration,
// so that every read of the application's text takes the sprite's. A unit
// the text does not read is left out.
std::string ReplaceSpriteCoordinates(std::string fragmentText, std::uint32_t units, bool lowerLeft);

// The text the driver compiles for an application shader of this kind. A
// vertex text declares the outputs of `declared` as well, written or not
// (MissingOutputs).
std::string RewriteShaderSource(const ShaderDialect& dialect, bool vertex, std::string source,
                                const BuiltInVaryings& declared = BuiltInVaryings());

// Why the driver is not to compile a text, as its compile log says it (the
// line of the text, and what is wrong there); empty for a text whose version
// line, if any, comes first and names a version compiled for the dialect.
// The rewriting then hands the driver an #error line with it.
std::string VersionFault(const ShaderDialect& dialect, const std::string& source);

// The steps of the rewriting that edit the application's own text, in
// place.
// The first #version line becomes a comment ('#' and the next character
// turn into "//"); the result is its number, or -1 without one.
int remove_version(std::string& source);

// The text as GLSL ES 1.00's compiler is to read it, for glslang's
// preprocessor: its version line a comment (GL_ES and the version are then
// the driver's), and in a desktop text (of any version but 100) each
// `#line n` of a decimal n written n + 1, as desktop GLSL before 3.30
// numbers the line after it n + 1 and GLSL ES n.
std::string AsGlslEsText(std::string text);
// Every line that starts with "precision " becomes a comment.
void remove_precision(std::string& source);
// Every call of ftransform outside comments calls zgl_ftform instead (a
// name of the same length); true when there was one.
bool replace_ftransform(std::string& source);

}  // namespace Emu
}  // namespace Zorvel
