// The rewriting of application shader texts: the edits of the application's
// own text, then the header, built from fixed pieces in one list and joined
// once, then the text itself.
#include "emu/iff/shader_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "boost/print/string_list.hpp"
#include "emu/iff/glsl_constant.h"
#include "emu/iff/glsl_preprocess.h"
#include "emu/iff/glsl_scan.h"
#include "emu/iff/uniforms.h"

namespace Zorvel {
namespace Emu {

using Shader::IntegerConstants;
using Shader::Scan;
using Shader::Token;
using Shader::TokenKind;
using Shader::isPrecision;
using Shader::isToken;
using Shader::scanGlsl;

namespace {

typedef boost::print::string_list<std::string> Pieces;

bool occurs(const std::string& source, const char* name) { return source.find(name) != std::string::npos; }

// "#define <name><blanks><replacement>\n", the name padded to `width`, so
// that the replacements of a block stand in one column.
std::string define(const char* name, const char* replacement, std::size_t width = 23) {
  std::string line = "#define ";
  line += name;
  const std::size_t length = std::strlen(name);
  if (length < width) line.append(width - length, ' ');
  line += replacement;
  line += '\n';
  return line;
}

// A replacement of part of the text by another text.
struct Edit {
  std::size_t begin, end;
  std::string text;
};

// Each replacement keeps the line breaks of what it replaces (a subscript
// written over lines, say), so that the lines after it keep their numbers.
std::string applyEdits(const std::string& source, const std::vector<Edit>& edits) {
  std::string out;
  out.reserve(source.size() + 16 * edits.size());
  std::size_t at = 0;
  for (const Edit& e : edits) {
    out.append(source, at, e.begin - at);
    out += e.text;
    const auto from = source.begin();
    out.append(std::size_t(std::count(from + std::ptrdiff_t(e.begin), from + std::ptrdiff_t(e.end), '\n')), '\n');
    at = e.end;
  }
  out.append(source, at, std::string::npos);
  return out;
}

// Where a directive's own words end: after its last token, before a
// comment after them, which may run on over the next lines.
std::size_t endOfTheWords(const Scan& scan, const Shader::Directive& d) {
  const auto after = std::lower_bound(scan.tokens.begin(), scan.tokens.end(), d.end,
                                      [](const Token& t, std::size_t at) { return t.begin < at; });
  return after == scan.tokens.begin() ? d.hash + 1 : std::prev(after)->end;
}

// A directive becomes a comment: its '#' and the character after it turn
// into "//", as the version line does. A block comment after its words
// that runs on over the next lines would lose its opening to the "//":
// the rest of it turns into blanks (its line breaks kept), so that none of
// it reaches the driver as text.
void commentOut(std::string& source, const Scan& scan, const Shader::Directive& d) {
  for (std::size_t at = endOfTheWords(scan, d); at < d.end && source.compare(at, 2, "//") != 0;) {
    if (source.compare(at, 2, "/*") != 0) {
      ++at;
      continue;
    }
    const std::size_t close = source.find("*/", at + 2);
    at = close == std::string::npos ? source.size() : close + 2;
    for (std::size_t i = d.end; i < at; ++i)
      if (source[i] != '\n') source[i] = ' ';
  }
  source[d.hash] = '/';
  if (d.hash + 1 < source.size()) source[d.hash + 1] = '/';
}

// ---- #extension lines ---------------------------------------------------------------

bool opensConditional(const std::string& name) { return name == "if" || name == "ifdef" || name == "ifndef"; }

// The application's #extension lines, which GLSL allows only before the
// first declaration and so must stand in the header: each one at the top
// level, and each conditional group at the top level that holds nothing
// but directives and names an extension, whole. Their lines are taken out
// of the text (turned into comments) and returned in their order.
std::vector<std::string> takeExtensionLines(std::string& source) {
  const Scan scan = scanGlsl(source);
  std::vector<std::size_t> moved;  // indices of the directives to move
  int depth = 0;
  std::size_t groupStart = 0;
  bool groupHasExtension = false;
  for (std::size_t i = 0; i < scan.directives.size(); ++i) {
    const Shader::Directive& d = scan.directives[i];
    if (opensConditional(d.name)) {
      if (depth++ == 0) {
        groupStart = i;
        groupHasExtension = false;
      }
    } else if (d.name == "endif" && depth > 0) {
      if (--depth == 0 && groupHasExtension) {
        const std::size_t begin = scan.directives[groupStart].begin, end = d.end;
        bool onlyDirectives = true;
        for (const Token& t : scan.tokens)
          if (!t.directive && t.begin >= begin && t.begin < end) onlyDirectives = false;
        if (onlyDirectives)
          for (std::size_t k = groupStart; k <= i; ++k) moved.push_back(k);
      }
    } else if (d.name == "extension") {
      if (depth == 0)
        moved.push_back(i);
      else
        groupHasExtension = true;
    }
  }
  std::vector<std::string> lines;
  for (std::size_t k : moved) {
    const Shader::Directive& d = scan.directives[k];
    // Its words only: a comment after them could run on over the header.
    lines.push_back(source.substr(d.hash, endOfTheWords(scan, d) - d.hash) + "\n");
  }
  // From the back, so that the offsets before stay valid.
  for (auto k = moved.rbegin(); k != moved.rend(); ++k) commentOut(source, scan, scan.directives[*k]);
  return lines;
}

// GLSL ES 1.00 has the derivatives only with GL_OES_standard_derivatives,
// which a desktop text never enables: a fragment text that calls one gets
// the extension where the driver names it, unless it enables it itself.
bool needsDerivatives(const ShaderDialect& dialect, bool vertex, const std::string& source,
                      const std::vector<std::string>& extensions) {
  if (!dialect.gles || vertex || !dialect.standardDerivatives) return false;
  for (const std::string& line : extensions)
    if (line.find("GL_OES_standard_derivatives") != std::string::npos) return false;
  for (const Token& t : scanGlsl(source).tokens)
    if (t.kind == TokenKind::identifier && !t.directive &&
        (isToken(source, t, "dFdx") || isToken(source, t, "dFdy") || isToken(source, t, "fwidth")))
      return true;
  return false;
}

// ---- Line numbers -------------------------------------------------------------------

// Whether the driver numbers the line after `#line n` n, as GLSL ES does;
// desktop GLSL before 3.30 (every header's version but ES's) numbers it
// n + 1.
bool numbersAsGiven(const ShaderDialect& dialect) { return dialect.gles && dialect.glVersionMajor <= 2; }

// Each `#line n` of a desktop text written `#line n + 1`, so that a
// compiler that numbers the line after it as given numbers it as desktop
// GLSL does, in the compile log and in GLSL's line macro. A number other
// than a plain decimal one (a macro, an expression) stays as written.
void numberLinesAsDesktop(std::string& source) {
  const Scan scan = scanGlsl(source);
  std::vector<Edit> edits;
  std::size_t t = 0;
  for (const Shader::Directive& d : scan.directives) {
    if (d.name != "line") continue;
    while (t < scan.tokens.size() && scan.tokens[t].begin <= d.hash) ++t;
    // The directive's word, then its number.
    if (t + 1 >= scan.tokens.size()) break;
    const Token& number = scan.tokens[t + 1];
    if (number.end > d.end || number.kind != TokenKind::number) continue;
    const std::string digits = source.substr(number.begin, number.end - number.begin);
    if (digits.size() > 8 || digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 1 && digits[0] == '0'))
      continue;
    edits.push_back({number.begin, number.end, std::to_string(std::atol(digits.c_str()) + 1)});
  }
  if (!edits.empty()) source = applyEdits(source, edits);
}

// ---- Texture matrices and parameter qualifiers ---------------------------------------

const char* const kMatrixForms[4] = {"", "Inverse", "Transpose", "InverseTranspose"};

// Which texture-matrix uniforms the text reads: unit (0 to 3) by form.
struct TextureMatrixUse {
  bool used[4][4] = {};
};

// The unit of a constant subscript of 0 to 3 after the name at `i`
// ("[ 2 ]"), or -1.
int subscriptUnit(const std::string& source, const std::vector<Token>& tokens, std::size_t i) {
  if (i + 3 >= tokens.size()) return -1;
  const Token &open = tokens[i + 1], &index = tokens[i + 2], &close = tokens[i + 3];
  if (!isToken(source, open, "[") || !isToken(source, close, "]") || index.kind != TokenKind::number ||
      index.end - index.begin != 1 || source[index.begin] < '0' || source[index.begin] > '3')
    return -1;
  return source[index.begin] - '0';
}

// gl_TextureMatrix[i] and its three forms, for a constant i of 0 to 3,
// become the emulator's uniform of that unit and form. Other subscripts
// stay as they are: GLSL ES has no gl_TextureMatrix, so the driver reports
// them.
void mapTextureMatrices(const std::string& source, const std::vector<Token>& tokens, TextureMatrixUse& use,
                        std::vector<Edit>& edits) {
  for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
    const Token& name = tokens[i];
    if (name.kind != TokenKind::identifier) continue;
    int form = -1;
    for (int f = 0; f < 4; ++f)
      if (isToken(source, name, (std::string("gl_TextureMatrix") + kMatrixForms[f]).c_str())) form = f;
    if (form < 0) continue;
    const int unit = subscriptUnit(source, tokens, i);
    if (unit < 0) continue;
    use.used[unit][form] = true;
    const int row = ffMatrixRow(ffuTextureMatrix0 + unit, FFMatrixForm(form));
    edits.push_back({name.begin, tokens[i + 3].end, ffUniformName(row)});
    i += 3;
  }
}

// The declaration of the varying a fragment text reads gl_TexCoord[n] from.
std::string texCoordDeclaration(unsigned unit) { return "in vec4 zglTEXCOORD" + std::to_string(unit) + ";\n"; }

// The gl_TexCoord[n] a text names, for a constant n of 0 to 3, as bits;
// with `edits`, each becomes the varying zglTEXCOORDn, which a vertex text
// writes and a fragment text reads, as the emulator's stages do. Other
// subscripts stay as they are: GLSL ES has no gl_TexCoord, so the driver
// reports them.
std::uint32_t mapTexCoords(const std::string& source, const std::vector<Token>& tokens, std::vector<Edit>* edits) {
  std::uint32_t used = 0;
  for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::identifier || !isToken(source, tokens[i], "gl_TexCoord")) continue;
    const int unit = subscriptUnit(source, tokens, i);
    if (unit < 0) continue;
    used |= std::uint32_t(1) << unit;
    if (edits) edits->push_back({tokens[i].begin, tokens[i + 3].end, "zglTEXCOORD" + std::to_string(unit)});
    i += 3;
  }
  return used;
}

// Whether a gl_TexCoord of the tokens has a subscript other than a number
// of 0 to 3 (a macro's, a constant's, a variable's).
bool unreadTexCoords(const std::string& source, const std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::identifier && isToken(source, tokens[i], "gl_TexCoord") &&
        subscriptUnit(source, tokens, i) < 0)
      return true;
  return false;
}

// The text whose gl_TexCoord subscripts the rewriting reads, of a text as
// GLSL ES reads it (AsGlslEsText): the text itself, or, where a subscript
// is unread as written and the build has glslang, the text after glslang's
// preprocessor if every subscript is a number there: no edit of the raw
// text reaches the argument of a macro such as `#define TC(i)
// gl_TexCoord[i]`, as GLSL ES has no `##`. glslang keeps each line where
// it was, so the driver's compile log and GLSL's line macro still name the
// application's lines.
std::string texCoordsReadable(const std::string& esText) {
  if (!unreadTexCoords(esText, scanGlsl(esText).tokens)) return esText;
  std::string preprocessed;
  if (!Shader::PreprocessFragmentShader(esText, preprocessed) ||
      unreadTexCoords(preprocessed, scanGlsl(preprocessed).tokens))
    return esText;
  return preprocessed;
}

// Where the header maps `in` and `out` onto attribute and varying for the
// application's global declarations, the same words in a parameter list
// must keep their meaning: an `in` parameter is one without qualifier, and
// an `out` parameter may as well be `inout` (its value on entry is
// undefined anyway).
void keepParameterQualifiers(const std::string& source, const std::vector<Token>& tokens, bool mapsIn,
                             bool mapsOut, std::vector<Edit>& edits) {
  int depth = 0;
  for (const Token& t : tokens) {
    if (t.directive) continue;
    if (isToken(source, t, "(")) ++depth;
    else if (isToken(source, t, ")") && depth > 0) --depth;
    else if (depth > 0 && mapsIn && isToken(source, t, "in")) edits.push_back({t.begin, t.end, "  "});
    else if (depth > 0 && mapsOut && isToken(source, t, "out")) edits.push_back({t.begin, t.end, "inout"});
  }
}

// ---- The end of a vertex shader's main ------------------------------------------------------

// The colour outputs GL clamps to [0, 1] after the vertex stage, unless
// glClampColor(GL_CLAMP_VERTEX_COLOR, GL_FALSE) turned that off.
const char* const kVertexColours[4] = {"gl_FrontColor", "gl_BackColor", "gl_FrontSecondaryColor",
                                       "gl_BackSecondaryColor"};

// What a vertex text needs after its main has run, decided by the names it
// uses anywhere outside comments (a macro that writes one counts as well):
// ES 2.0 draws a point at the size the shader writes, undefined where it
// writes none, so a text without gl_PointSize writes glPointSize's; and no
// driver below the emulator clamps the colours, which are the emulator's
// varyings.
struct MainEnding {
  bool pointSize = false;
  bool clamps[4] = {};
  bool clampsAny() const { return clamps[0] || clamps[1] || clamps[2] || clamps[3]; }
  bool any() const { return pointSize || clampsAny(); }
};

MainEnding mainEnding(const ShaderDialect& dialect, const std::string& source, const std::vector<Token>& tokens) {
  MainEnding ending;
  bool writesPointSize = false;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::identifier) continue;
    writesPointSize = writesPointSize || isToken(source, t, "gl_PointSize");
    for (int c = 0; c < 4; ++c) ending.clamps[c] = ending.clamps[c] || isToken(source, t, kVertexColours[c]);
  }
  ending.pointSize = dialect.gles && !writesPointSize;
  return ending;
}

// The application's main, renamed zgl_main, so that the new main runs the
// ending after it, whichever return it leaves by; false for a text without
// a main (a part of a program that another text completes).
bool renameMain(const std::string& source, const std::vector<Token>& tokens, std::vector<Edit>& edits) {
  bool renamed = false;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::identifier || t.directive || !isToken(source, t, "main") ||
        !isToken(source, tokens[i + 1], "("))
      continue;
    edits.push_back({t.begin, t.end, "zgl_main"});
    renamed = true;
  }
  return renamed;
}

// The new main: the application's, then the point size and the clamped
// colours (the uniforms are the emulator's, sent like its programs' own).
// `lastLineOpen`: the application's text ended without a newline.
void mainEndingText(const MainEnding& ending, const std::string& source, bool lastLineOpen, Pieces& out) {
  // A last line without its newline (a directive continued by a backslash)
  // would take the new main in. It is closed as the application left it:
  // a subscript replaced at the very end keeps its line break after the
  // name, and the text its number of lines all the same.
  if (lastLineOpen || (!source.empty() && source.back() != '\n')) out << "\n";
  out << "\nvoid main() {\n    zgl_main();\n";
  if (ending.pointSize) out << "    gl_PointSize = " << ffUniformName(ffuPointSize) << ";\n";
  if (ending.clampsAny()) {
    out << "    if ( " << ffUniformName(ffuClampVertexColor) << " > 0.5 ) {\n";
    for (int c = 0; c < 4; ++c)
      if (ending.clamps[c])
        out << "        " << kVertexColours[c] << " = clamp( " << kVertexColours[c] << ", 0.0, 1.0 );\n";
    out << "    }\n";
  }
  out << "}\n";
}

// ---- The header ----------------------------------------------------------------------------

struct Rewrite {
  ShaderDialect dialect;
  bool vertex;
  BuiltInVaryings declared;  // outputs a vertex text declares whether it writes them or not
  int foundVersion;
  bool ftransform;
  bool derivatives;  // the text calls dFdx, dFdy or fwidth
  std::vector<std::string> extensions;
  TextureMatrixUse textureMatrices;
  std::uint32_t texCoords = 0;  // the gl_TexCoord[n] mapped onto varyings
  MainEnding ending;  // the steps after the application's main, where it has one
  // Whether the header defines `in` and `out` away.
  bool mapsIn() const { return dialect.gles || dialect.legacy || foundVersion > 0; }
  bool mapsOut() const { return vertex && mapsIn(); }
};

void addExtensions(const Rewrite& r, Pieces& out) {
  for (const std::string& line : r.extensions) out.push_back(line.c_str());
}

void blockA(const Rewrite& r, Pieces& out) {
  const ShaderDialect& d = r.dialect;
  if (d.gles && d.glVersionMajor > 2) {
    out << "#version 120\n";
    addExtensions(r, out);
    out << "#define precision\n";
  } else if (d.gles) {
    // Only what the driver names: it warns of any other extension asked
    // for, and the warning would name a line of the application's.
    out << "#version 100\n";
    if (d.shadowSamplers) out << "#extension GL_EXT_shadow_samplers : enable\n";
    if (r.derivatives) out << "#extension GL_OES_standard_derivatives : enable\n";
    addExtensions(r, out);
    if (d.shadowSamplers) out << "#define shadow2D(a,b) vec4(shadow2DEXT(a,b))\n";
  } else if (d.legacy) {
    out << "#version 120\n";
    addExtensions(r, out);
    out << "#define precision\n";
  } else if (r.foundVersion <= 0) {
    out << "#version 140\n";
    addExtensions(r, out);
  } else {
    addExtensions(r, out);
    if (r.vertex)
      out << "#define in attribute\n" << "#define out varying\n";
    else
      out << "#define in varying\n";
  }
}

// The #line that ends the header: the application's text keeps its own
// line numbers, in GLSL's line macro and in the driver's compile log. GLSL
// ES numbers the line after it as given, desktop GLSL before 3.30 (every
// header's version but ES's) one more.
void lineOfTheText(const Rewrite& r, Pieces& out) {
  out << (r.dialect.gles && r.dialect.glVersionMajor <= 2 ? "#line 1\n" : "#line 0\n");
}

void blockB(const Rewrite& r, Pieces& out) {
  if (r.dialect.gles || r.dialect.legacy) {
    if (r.vertex)
      out << "#define in attribute\n" << "#define out varying\n";
    else
      out << "#define in varying\n";
  } else if (!r.vertex) {
    out << "#define gl_FragColor           zglFragColor\n" << "out vec4 zglFragColor;\n"
        << "#define texture1D texture\n" << "#define texture2D texture\n" << "#define textureCube texture\n";
  }
}

// Blocks D to I: the built-ins that become the emulator's names.
void builtinDefines(const Rewrite& r, Pieces& out) {
  out << "#define centroid" << std::string(30, ' ') << "\n" << define("gl_FogFragCoord", "zglFogFragCoord");
  if (r.vertex)
    out << define("gl_Vertex", "zglVertex") << define("gl_Color", "zglColor") << define("gl_Normal", "zglNormal");
  else
    out << define("gl_Color", "zglFrontColor");
  out << define("gl_FrontColor", "zglFrontColor");
  out << define("gl_SecondaryColor", r.vertex ? "zglSecondaryColor" : "zglFrontSecondaryColor", 32);
  out << define("gl_FrontSecondaryColor", "zglFrontSecondaryColor") << define("gl_ClipVertex", "zglClipVertex")
      << define("gl_FragDepth", "zglFragDepth");
  if (r.dialect.gles)
    out << define("texture3d", "texture2d") << define("texture3D(a,b)", "texture2D(a,b.xy)")
        << define("sampler3D", "sampler2D");
}

// The plain rows of the three matrices that have every form.
const int kMatrixRows[3] = {ffuModelViewMatrix, ffuProjectionMatrix, ffuModelViewProjectionMatrix};

// The uniform of a row as the shader declares it.
void declareUniform(Pieces& out, int row) {
  out << "uniform " << zorvelFFUniformInfo[row].glslType << " " << ffUniformName(row) << ";\n";
}

// A uniform's name is "zgl" and the name of the built-in it stands for.
const char* builtInName(int row) { return ffUniformName(row) + 3; }

// Block J: the declarations of what the text uses.
void declarations(const Rewrite& r, const std::string& source, Pieces& out) {
  const bool vertex = r.vertex;
  // A fragment shader reads the varying that its vertex shader writes.
  if (occurs(source, "gl_FogFragCoord") || (vertex && r.declared.fogCoordinate))
    out << (vertex ? "out" : "in") << " float zglFogFragCoord;\n";
  if (occurs(source, "gl_FragDepth")) out << (vertex ? "out" : " ") << " float zglFragDepth;\n";
  if (vertex && (r.ftransform || occurs(source, "gl_Vertex"))) out << "in vec4 zglVertex;\n";
  if (vertex && occurs(source, "gl_Normal")) out << "in vec3 zglNormal;\n";
  // GLSL ES has no fog coordinate: the attribute the emulator binds for it,
  // named only where the text reads it, as the texture coordinates are.
  if (vertex && occurs(source, "gl_FogCoord"))
    out << "#define gl_FogCoord zglFogCoord\n" << "in float zglFogCoord;\n";
  if (occurs(source, "gl_Color")) out << (vertex ? "in vec4 zglColor;\n" : "in vec4 zglFrontColor;\n");
  if (occurs(source, "gl_FrontColor") || (vertex && r.declared.color)) out << "out vec4 zglFrontColor;\n";
  if (occurs(source, "gl_SecondaryColor"))
    out << (vertex ? "in vec4 zglSecondaryColor;\n" : "in vec4 zglFrontSecondaryColor;\n");
  if (occurs(source, "gl_FrontSecondaryColor") || (vertex && r.declared.secondaryColor))
    out << "out vec4 zglFrontSecondaryColor;\n";
  if (occurs(source, "gl_ClipVertex")) out << "vec4 zglClipVertex;\n";
  if (occurs(source, "gl_NormalMatrix")) declareUniform(out, ffuNormalMatrix);
  if (occurs(source, "gl_ModelViewMatrix") || r.ftransform) declareUniform(out, ffuModelViewMatrix);
  if (occurs(source, "gl_ProjectionMatrix") || r.ftransform) declareUniform(out, ffuProjectionMatrix);
  if (occurs(source, "gl_ModelViewProjectionMatrix")) declareUniform(out, ffuModelViewProjectionMatrix);
  for (int matrix : kMatrixRows)
    for (int form = 1; form < 4; ++form) {
      const int row = ffMatrixRow(matrix, FFMatrixForm(form));
      if (occurs(source, (std::string("gl_") + builtInName(row)).c_str())) declareUniform(out, row);
    }
  for (int unit = 0; unit < 4; ++unit)
    for (int form = 0; form < 4; ++form)
      if (r.textureMatrices.used[unit][form])
        declareUniform(out, ffMatrixRow(ffuTextureMatrix0 + unit, FFMatrixForm(form)));
  for (unsigned unit = 0; unit < 4; ++unit) {
    if (!vertex && (r.texCoords >> unit & 1u)) out << texCoordDeclaration(unit);
    if (vertex && ((r.texCoords | r.declared.texCoords) >> unit & 1u)) out << "out vec4 zglTEXCOORD" << unit << ";\n";
  }
  if (r.ending.pointSize) declareUniform(out, ffuPointSize);
  if (r.ending.clampsAny()) declareUniform(out, ffuClampVertexColor);
}

// Block K: the texture coordinates of the units whose attributes the
// emulator binds.
void textureCoordinates(const std::string& source, Pieces& out) {
  for (int i = 0; i < 4; ++i) {
    if (!occurs(source, ("gl_MultiTexCoord" + std::to_string(i)).c_str())) continue;
    out << "#define gl_MultiTexCoord" << i << " zglMultiTexCoord" << i << "\n";
    out << "in vec4 zglMultiTexCoord" << i << ";\n";
  }
}

// Blocks L to N: the matrix names, the normal matrix and the first sampler,
// and ftransform's stand-in.
void matrixNames(const Rewrite& r, Pieces& out) {
  for (int form = 0; form < 4; ++form)
    for (int matrix : kMatrixRows) {
      const int row = ffMatrixRow(matrix, FFMatrixForm(form));
      out << "#define gl_" << builtInName(row) << " " << ffUniformName(row) << "\n";
    }
  out << "\n";
  out << "#define gl_NormalMatrix " << ffUniformName(ffuNormalMatrix) << "\n"
      << "#define gl_Sampler0 zglSampler0\n\n";
  if (r.ftransform) out << "vec4 zgl_ftform() { return gl_ProjectionMatrix * gl_ModelViewMatrix * zglVertex; }\n\n";
}

}  // namespace

std::string JoinShaderStrings(int count, const char* const* strings, const int* lengths) {
  std::string source;
  if (count <= 0 || !strings) return source;
  for (int i = 0; i < count; ++i) {
    const char* s = strings[i];
    if (!s) continue;
    if (lengths && lengths[i] >= 0)
      source.append(s, std::size_t(lengths[i]));
    else
      source.append(s);
  }
  return source;
}

namespace {

// The number after the word of a #version line, as atoi reads it, within
// reason.
int versionNumber(const std::string& source, const Shader::Directive& d) {
  std::size_t p = source.find("version", d.hash) + 7;
  while (p < d.end && (source[p] == ' ' || source[p] == '\t')) ++p;
  int number = 0;
  for (int digits = 0; p < d.end && digits < 6 && source[p] >= '0' && source[p] <= '9'; ++p, ++digits)
    number = number * 10 + (source[p] - '0');
  return number;
}

// The versions the layer compiles for the driver's dialect. On ES 2.0 the
// layer answers the driver's GL_SHADING_LANGUAGE_VERSION (GLSL ES 1.00),
// and turns desktop GLSL 1.10 and 1.20 into it; a legacy driver compiles
// those three. A later desktop driver compiles the desktop versions.
bool compiledVersion(const ShaderDialect& dialect, int number) {
  if (dialect.gles || dialect.legacy) return number == 100 || number == 110 || number == 120;
  static const int kDesktop[] = {110, 120, 130, 140, 150, 330, 400, 410, 420, 430, 440, 450, 460};
  return std::find(std::begin(kDesktop), std::end(kDesktop), number) != std::end(kDesktop);
}

}  // namespace

std::string AsGlslEsText(std::string text) {
  if (remove_version(text) != 100) numberLinesAsDesktop(text);
  return text;
}

int remove_version(std::string& source) {
  if (source.empty()) return -1;
  const Scan scan = scanGlsl(source);
  for (const Shader::Directive& d : scan.directives) {
    if (d.name != "version") continue;
    const int number = versionNumber(source, d);
    commentOut(source, scan, d);
    return number;
  }
  return -1;
}

std::string VersionFault(const ShaderDialect& dialect, const std::string& source) {
  if (source.empty()) return std::string();
  const Scan scan = scanGlsl(source);
  for (const Shader::Directive& d : scan.directives) {
    if (d.name != "version") continue;
    const long line = 1 + std::count(source.begin(), source.begin() + std::ptrdiff_t(d.hash), '\n');
    const std::string where = "line " + std::to_string(line) + ": ";
    // Only comments and white space may come before it; a second version
    // line comes after the first one's tokens.
    const bool first = scan.tokens.empty() || scan.tokens.front().begin >= d.hash;
    if (!first) return where + "the version directive must come before anything else but comments";
    const int number = versionNumber(source, d);
    if (!compiledVersion(dialect, number))
      return where + "version " + std::to_string(number) + " is not supported, " +
             (dialect.gles || dialect.legacy ? "the versions are 100, 110 and 120"
                                             : "the versions are those of desktop GLSL 1.10 to 4.60");
  }
  return std::string();
}

void remove_precision(std::string& source) {
  const char* const word = "precision ";
  for (std::size_t p = source.find(word); p != std::string::npos; p = source.find(word, p + 10)) {
    if (p == 0 || source[p - 1] == '\n') source[p] = source[p + 1] = '/';
  }
}

bool replace_ftransform(std::string& source) {
  if (source.empty()) return false;
  const Scan scan = scanGlsl(source);
  bool replaced = false;
  for (std::size_t i = 0; i + 1 < scan.tokens.size(); ++i) {
    const Token& t = scan.tokens[i];
    if (t.kind != TokenKind::identifier || !isToken(source, t, "ftransform")) continue;
    if (!isToken(source, scan.tokens[i + 1], "(")) continue;
    source.replace(t.begin, t.end - t.begin, "zgl_ftform");
    replaced = true;
  }
  return replaced;
}

void BuiltInVaryings::Add(const BuiltInVaryings& other) {
  color = color || other.color;
  secondaryColor = secondaryColor || other.secondaryColor;
  fogCoordinate = fogCoordinate || other.fogCoordinate;
  texCoords |= other.texCoords;
}

namespace {

// The coordinate sets a text's rewriting for GLSL ES maps onto varyings.
std::uint32_t texCoordsOf(const std::string& text) {
  const std::string readable = texCoordsReadable(AsGlslEsText(text));
  return mapTexCoords(readable, scanGlsl(readable).tokens, nullptr);
}

}  // namespace

// The same names the header's declarations go by.
BuiltInVaryings BuiltInsReadBy(const std::string& fragmentText) {
  BuiltInVaryings read;
  read.color = occurs(fragmentText, "gl_Color");
  read.secondaryColor = occurs(fragmentText, "gl_SecondaryColor");
  read.fogCoordinate = occurs(fragmentText, "gl_FogFragCoord");
  read.texCoords = texCoordsOf(fragmentText);
  return read;
}

BuiltInVaryings BuiltInsWrittenBy(const std::string& vertexText) {
  BuiltInVaryings written;
  written.color = occurs(vertexText, "gl_FrontColor");
  written.secondaryColor = occurs(vertexText, "gl_FrontSecondaryColor");
  written.fogCoordinate = occurs(vertexText, "gl_FogFragCoord");
  written.texCoords = texCoordsOf(vertexText);
  return written;
}

BuiltInVaryings MissingOutputs(const ShaderDialect& dialect, const BuiltInVaryings& read,
                               const BuiltInVaryings& written) {
  BuiltInVaryings missing;
  missing.color = read.color && !written.color;
  missing.secondaryColor = read.secondaryColor && !written.secondaryColor;
  missing.fogCoordinate = read.fogCoordinate && !written.fogCoordinate;
  if (dialect.gles) missing.texCoords = read.texCoords & ~written.texCoords;
  return missing;
}

namespace {

// The types GLSL lets a varying have.
bool isVaryingType(const std::string& text, const Token& t) {
  for (const char* type : {"float", "vec2", "vec3", "vec4", "mat2", "mat3", "mat4"})
    if (isToken(text, t, type)) return true;
  return false;
}

// How a declaration is read: from the text as written, where a size is a
// number and a name or type the text's macros give is left unread (and
// noted), or from the text after its preprocessor, where a size is a
// constant integer expression of its `const int` values.
struct DeclarationReading {
  bool preprocessed = false;
  IntegerConstants constants;        // preprocessed, the text's
  std::vector<std::string> macros;  // the names the text #defines, as written
  bool unread = false;              // as written, a declaration was left unread
  bool isMacro(const std::string& text, const Token& t) const {
    for (const std::string& m : macros)
      if (isToken(text, t, m.c_str())) return true;
    return false;
  }
};

// The names of the text's #define lines.
std::vector<std::string> definedNames(const std::string& text, const std::vector<Token>& all) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i + 2 < all.size(); ++i)
    if (all[i].directive && isToken(text, all[i], "#") && isToken(text, all[i + 1], "define") &&
        all[i + 2].directive && all[i + 2].kind == TokenKind::identifier)
      names.push_back(text.substr(all[i + 2].begin, all[i + 2].end - all[i + 2].begin));
  return names;
}

// More elements than any driver has varyings for: such an array fails the
// link anyway, and the stage would write each of them.
const long long kLargestVaryingArray = 256;

// The size between the bracket at `at` and its closing one, and `at` past it;
// 0 where the reading takes no size there.
int arraySize(const std::string& text, const std::vector<Token>& t, std::size_t& at, DeclarationReading& reading) {
  std::size_t close = at + 1;
  while (close < t.size() && !isToken(text, t[close], "]") && !isToken(text, t[close], ";")) ++close;
  if (close >= t.size() || !isToken(text, t[close], "]")) return 0;
  long long size = 0;
  if (reading.preprocessed) {
    if (!Shader::ConstantValue(text, t, at + 1, close, reading.constants, size)) return 0;
  } else {
    // As written, a size is a decimal number; anything else (a macro, a
    // constant, an expression, an octal or hexadecimal number) is left to
    // the preprocessed text.
    const std::string digits =
        close == at + 2 ? text.substr(t[at + 1].begin, t[at + 1].end - t[at + 1].begin) : std::string();
    if (digits.empty() || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos) {
      reading.unread = true;
      return 0;
    }
    size = digits.size() > 6 ? kLargestVaryingArray + 1 : std::atoll(digits.c_str());
  }
  if (size <= 0 || size > kLargestVaryingArray) return 0;
  at = close + 1;
  return int(size);
}

// The declarators after a varying's type: names, each with an array size or
// none; false at one GLSL lets no varying have (or one the reading leaves
// unread), which ends the declaration.
bool readDeclarators(const std::string& text, const std::vector<Token>& t, std::size_t at, const DeclaredVarying& shape,
                     DeclarationReading& reading, std::vector<DeclaredVarying>& out) {
  while (at < t.size() && t[at].kind == TokenKind::identifier) {
    if (reading.isMacro(text, t[at])) {
      reading.unread = true;
      return false;
    }
    DeclaredVarying v = shape;
    v.name = text.substr(t[at].begin, t[at].end - t[at].begin);
    ++at;
    if (at < t.size() && isToken(text, t[at], "[")) {
      v.arraySize = arraySize(text, t, at, reading);
      if (v.arraySize == 0) return false;
    }
    if (v.name.compare(0, 3, "gl_") != 0) out.push_back(v);
    if (at >= t.size() || !isToken(text, t[at], ",")) return true;
    ++at;
  }
  return true;
}

// The varyings a fragment text declares at its top level, and those that a
// later `invariant name;` makes invariant. Declarations in each branch of a
// conditional count: a varying the stage writes and the text lacks is no
// fault.
std::vector<DeclaredVarying> varyingsDeclaredBy(const std::string& text, DeclarationReading& reading) {
  const std::vector<Token> all = scanGlsl(text).tokens;
  std::vector<Token> t;
  for (const Token& token : all)
    if (!token.directive) t.push_back(token);
  if (reading.preprocessed)
    reading.constants = Shader::IntegerConstantsOf(text, t);
  else
    reading.macros = definedNames(text, all);
  std::vector<DeclaredVarying> declared;
  std::vector<std::string> madeInvariant;
  int depth = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (isToken(text, t[i], "{") || isToken(text, t[i], "(")) ++depth;
    if ((isToken(text, t[i], "}") || isToken(text, t[i], ")")) && depth > 0) --depth;
    if (depth > 0) continue;
    const bool afterInvariant = (i > 0 && isToken(text, t[i - 1], "invariant")) ||
                                (i > 1 && isToken(text, t[i - 2], "invariant") && isToken(text, t[i - 1], "centroid"));
    if (isToken(text, t[i], "varying") || isToken(text, t[i], "in")) {
      std::size_t at = i + 1;
      if (at < t.size() && isPrecision(text, t[at])) ++at;
      if (at >= t.size() || !isVaryingType(text, t[at])) {
        // A type (or precision) of the text's own macros, say.
        if (at < t.size() && t[at].kind == TokenKind::identifier) reading.unread = true;
        continue;
      }
      DeclaredVarying shape;
      shape.type = text.substr(t[at].begin, t[at].end - t[at].begin);
      shape.invariant = afterInvariant;
      readDeclarators(text, t, at + 1, shape, reading, declared);
    } else if (isToken(text, t[i], "invariant") && i + 1 < t.size() && t[i + 1].kind == TokenKind::identifier &&
               !isToken(text, t[i + 1], "varying") && !isToken(text, t[i + 1], "centroid")) {
      for (std::size_t at = i + 1; at < t.size() && t[at].kind == TokenKind::identifier; at += 2) {
        madeInvariant.push_back(text.substr(t[at].begin, t[at].end - t[at].begin));
        if (at + 1 >= t.size() || !isToken(text, t[at + 1], ",")) break;
      }
    }
  }
  for (DeclaredVarying& v : declared)
    if (std::find(madeInvariant.begin(), madeInvariant.end(), v.name) != madeInvariant.end()) v.invariant = true;
  return declared;
}

// The varyings of a fragment text: as written, or, where that leaves a
// declaration unread and the build has glslang, as the driver's compiler
// sees the text after its preprocessor (its version line taken out, as the
// rewriting for GLSL ES takes it out, so that GL_ES and the version are
// the driver's).
std::vector<DeclaredVarying> varyingsOf(const std::string& text) {
  DeclarationReading asWritten;
  std::vector<DeclaredVarying> declared = varyingsDeclaredBy(text, asWritten);
  if (!asWritten.unread) return declared;
  std::string compiled;
  if (!Shader::PreprocessFragmentShader(AsGlslEsText(text), compiled)) return declared;
  DeclarationReading preprocessed;
  preprocessed.preprocessed = true;
  return varyingsDeclaredBy(compiled, preprocessed);
}

}  // namespace

void FragmentVaryings::Add(const FragmentVaryings& other) {
  builtIns.Add(other.builtIns);
  // Each name once: the stage declares it once.
  for (const DeclaredVarying& v : other.declared) {
    const auto same = [&](const DeclaredVarying& d) { return d.name == v.name; };
    if (std::find_if(declared.begin(), declared.end(), same) == declared.end()) declared.push_back(v);
  }
}

FragmentVaryings VaryingsReadBy(const std::string& fragmentText) {
  FragmentVaryings read;
  read.builtIns = BuiltInsReadBy(fragmentText);
  FragmentVaryings declared;
  declared.declared = varyingsOf(fragmentText);
  read.Add(declared);
  return read;
}

const char* SpriteCoordinates(bool lowerLeft) {
  return lowerLeft ? "vec4( gl_PointCoord.x, 1.0 - gl_PointCoord.y, 0.0, 1.0 )" : "vec4( gl_PointCoord, 0.0, 1.0 )";
}

std::string ReplaceSpriteCoordinates(std::string fragmentText, std::uint32_t units, bool lowerLeft) {
  for (unsigned unit = 0; unit < 4; ++unit) {
    if ((units >> unit & 1u) == 0) continue;
    const std::string declaration = texCoordDeclaration(unit);
    const std::size_t at = fragmentText.find(declaration);
    if (at == std::string::npos) continue;
    fragmentText.insert(at + declaration.size(), "#define zglTEXCOORD" + std::to_string(unit) + " " +
                                                     SpriteCoordinates(lowerLeft) + "\n");
  }
  return fragmentText;
}

std::string RewriteShaderSource(const ShaderDialect& dialect, bool vertex, std::string source,
                                const BuiltInVaryings& declared) {
  // GL's compilers read a text to its first NUL, as the driver reads the
  // one handed to it: what follows is no part of the text, and none of it
  // may move into the header.
  source.resize(std::min(source.size(), source.find('\0')));
  // A version the layer does not compile fails the compile: the driver
  // could not refuse it, as the header's version line comes first.
  const std::string fault = VersionFault(dialect, source);
  if (!fault.empty()) return "#error " + fault + "\n";
  Rewrite r;
  r.dialect = dialect;
  r.vertex = vertex;
  r.declared = declared;
  r.foundVersion = remove_version(source);
  if (numbersAsGiven(dialect) && r.foundVersion != 100) numberLinesAsDesktop(source);
  if (dialect.gles) source = texCoordsReadable(source);
  r.ftransform = replace_ftransform(source);
  if (dialect.legacy) remove_precision(source);
  r.extensions = takeExtensionLines(source);
  r.derivatives = needsDerivatives(dialect, vertex, source, r.extensions);
  // Whether the text, as the edits below take it, ends on an open line.
  const bool lastLineOpen = !source.empty() && source.back() != '\n';
  {
    const Scan scan = scanGlsl(source);
    std::vector<Edit> edits;
    mapTextureMatrices(source, scan.tokens, r.textureMatrices, edits);
    if (dialect.gles) r.texCoords = mapTexCoords(source, scan.tokens, &edits);
    keepParameterQualifiers(source, scan.tokens, r.mapsIn(), r.mapsOut(), edits);
    if (vertex) {
      const MainEnding ending = mainEnding(dialect, source, scan.tokens);
      if (ending.any() && renameMain(source, scan.tokens, edits)) r.ending = ending;
    }
    if (!edits.empty()) {
      std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
      source = applyEdits(source, edits);
    }
  }

  Pieces header;
  blockA(r, header);
  blockB(r, header);
  if (dialect.gles) {
    // ES gives ints highp in the vertex and mediump in the fragment stage: a
    // uniform int of both stages would differ in precision, which ES refuses
    // at the link. Both stages get the one the fragment stage has.
    header << "precision highp float;\n"
           << (dialect.fragmentHighInt ? "precision highp int;\n" : "precision mediump int;\n");
  }
  builtinDefines(r, header);
  declarations(r, source, header);
  textureCoordinates(source, header);
  matrixNames(r, header);
  lineOfTheText(r, header);
  header << source;
  if (r.ending.any()) mainEndingText(r.ending, source, lastLineOpen, header);
  return header.str();
}

}  // namespace Emu
}  // namespace Zorvel
