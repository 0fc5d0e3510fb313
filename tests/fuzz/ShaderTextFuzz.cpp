// Fuzzes every reader of an application's shader text: any text is read as
// each stage's, for each driver dialect, by what its glShaderSource and the
// link of its program run on it (the rewriting for the driver, the
// built-ins read and written, the varyings of a fragment shader alone, the
// names the active lists answer), then by what a draw runs on the driver's
// text (a point sprite's coordinates, the alpha test). glslang's
// preprocessor runs where a reader asks for it, as in the layer.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/dispatcher.h"
#include "emu/iff/active_lists.h"
#include "emu/iff/alpha_wrapper.h"
#include "emu/iff/glsl_scan.h"
#include "emu/iff/shader_text.h"

// The active lists' names are read from the texts; their variables come
// from the driver, which the fuzzer has none of and never asks.
Zorvel::GenericProc Zorvel::Dispatch::callBehind(DispatchTableGL&, unsigned) { std::abort(); }

namespace {

using namespace Zorvel;

Emu::ShaderDialect dialect(bool gles, bool legacy, int major, bool highInt) {
  Emu::ShaderDialect d;
  d.gles = gles;
  d.legacy = legacy;
  d.glVersionMajor = major;
  d.fragmentHighInt = highInt;
  d.standardDerivatives = highInt;
  return d;
}

// ES 2.0 with and without highp integers and derivatives, ES of a later
// version, a legacy desktop driver and a later one.
const Emu::ShaderDialect kDialects[] = {dialect(true, false, 2, false), dialect(true, false, 2, true),
                                        dialect(true, false, 3, true), dialect(false, true, 2, false),
                                        dialect(false, false, 3, false)};

Emu::BuiltInVaryings everyBuiltIn() {
  Emu::BuiltInVaryings all;
  all.color = all.secondaryColor = all.fogCoordinate = true;
  all.texCoords = 0xF;
  return all;
}

// What a draw runs on the driver's fragment text: the sprite's coordinates
// from one origin, the alpha test of one function (which differ only in the
// words they write), chosen by the input.
void drawReaders(const std::string& driverText, std::size_t choice) {
  const std::string sprites = Emu::ReplaceSpriteCoordinates(driverText, 0xF, choice % 2 != 0);
  std::string tested;
  if (Shader::AddAlphaTest(sprites, tested, 1 + int(choice % 8)) && tested.empty()) std::abort();
}

// The line breaks from `from` to `to` (or the text's end), or to a NUL,
// where the driver (and glslang) read a text to.
std::size_t lineBreaks(const std::string& text, std::size_t from = 0, std::size_t to = std::string::npos) {
  std::size_t n = 0;
  for (std::size_t at = from; at < std::min(to, text.size()) && text[at] != '\0'; ++at) n += text[at] == '\n';
  return n;
}

// How a driver's vertex text ends where the layer renamed the application's
// main: in the layer's own, which calls it. A text that names it itself
// (the tests' texts among the seeds do) could end as if it did.
const char kLayersMain[] = "\nvoid main() {\n    zgl_main();\n";
bool namesTheLayersMain(const std::string& text) { return text.find("zgl_main") != std::string::npos; }

// Where the header's own #line directive ends, or npos. Above it the
// header holds the application's #extension lines, and whole each
// conditional group that holds one, whatever else they say (a #line of
// the application's among them): the header's is the first #line outside
// every conditional group, where a driver reads a directive (not in a
// comment, not in a directive continued over lines).
std::size_t endOfTheHeader(const std::string& driverText) {
  int depth = 0;
  for (const Shader::Directive& d : Shader::scanGlsl(driverText).directives) {
    if (d.name == "if" || d.name == "ifdef" || d.name == "ifndef")
      ++depth;
    else if (d.name == "endif" && depth > 0)
      --depth;
    else if (d.name == "line" && depth == 0)
      return d.end;
  }
  return std::string::npos;
}

// The driver's text holds the application's lines after the header's
// #line, however the rewriting edits them: the driver's compile log and
// GLSL's line macro count them. A vertex text may end in the layer's own
// main, after a line break of its own where the text's last line has none.
// A text that names gl_TexCoord may reach the driver through glslang's
// preprocessor, which keeps each token on its line but leaves out the lines
// after the last one and ends the text with a line break: no more lines
// than the text's and one.
void expectTheLinesOfTheText(const std::string& driverText, const std::string& text, bool vertex) {
  if (vertex && namesTheLayersMain(text)) return;
  const std::size_t after = endOfTheHeader(driverText);
  if (after == std::string::npos) {
    // Only a version fault's #error has none; a header that lost its #line
    // to a comment of the application's has lost its other lines with it.
    if (driverText.compare(0, 7, "#error ") != 0) std::abort();
    return;
  }
  if (after >= driverText.size() || driverText[after] != '\n') std::abort();
  const std::size_t main = vertex ? driverText.rfind(kLayersMain) : std::string::npos;
  const bool endsInTheLayersMain = main != std::string::npos && main > after;
  const std::size_t read = std::min(text.size(), text.find('\0'));
  const bool lastLineOpen = read > 0 && text[read - 1] != '\n';
  const std::size_t given = lineBreaks(text) + (endsInTheLayersMain && lastLineOpen ? 1 : 0);
  const std::size_t driven = lineBreaks(driverText, after + 1, endsInTheLayersMain ? main : std::string::npos);
  const bool preprocessed = text.find("gl_TexCoord") != std::string::npos;
  if (preprocessed ? driven > lineBreaks(text) + 1 : driven != given) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The link: the built-ins, the varyings of a fragment shader alone, the
  // names the active lists answer.
  const Emu::BuiltInVaryings read = Emu::BuiltInsReadBy(text);
  const Emu::BuiltInVaryings written = Emu::BuiltInsWrittenBy(text);
  Emu::VaryingsReadBy(text);
  for (bool vertex : {false, true}) {
    Emu::NamedBuiltIns named;
    named.Add(text, vertex);
  }

  for (const Emu::ShaderDialect& d : kDialects) {
    // glShaderSource, and the vertex text again with the outputs the
    // fragment side reads.
    const std::string fragment = Emu::RewriteShaderSource(d, false, text);
    expectTheLinesOfTheText(fragment, text, false);
    expectTheLinesOfTheText(Emu::RewriteShaderSource(d, true, text), text, true);
    Emu::RewriteShaderSource(d, true, text, Emu::MissingOutputs(d, read, written));
    expectTheLinesOfTheText(Emu::RewriteShaderSource(d, true, text, everyBuiltIn()), text, true);
    drawReaders(fragment, size);
  }
  return 0;
}
