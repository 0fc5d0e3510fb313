// The alpha-test wrapper of a fragment shader's main, by the text's tokens.
#include "emu/iff/alpha_wrapper.h"

#include <vector>

#include "boost/print/string_list.hpp"
#include "emu/iff/glsl_preprocess.h"
#include "emu/iff/glsl_scan.h"
#include "emu/iff/uniforms.h"

namespace Zorvel {
namespace Shader {

namespace {

FragmentOutput outputByNames(const std::string& text, bool& both) {
  bool fragColor = false, fragData = false;
  for (const Token& t : scanGlsl(text).tokens) {
    if (t.kind != TokenKind::identifier) continue;
    fragColor = fragColor || isToken(text, t, "gl_FragColor");
    fragData = fragData || isToken(text, t, "gl_FragData");
  }
  both = fragColor && fragData;
  return fragColor ? FragmentOutput::fragColor : fragData ? FragmentOutput::fragData : FragmentOutput::none;
}

// The comparison that passes a fragment, of alpha and the reference; null
// for "always".
const char* comparison(int func) {
  switch (func) {
    case 1: return "false";
    case 2: return "<";
    case 3: return "==";
    case 4: return "<=";
    case 5: return ">";
    case 6: return "!=";
    case 7: return ">=";
    default: return nullptr;
  }
}

// Where the uniform goes: after the line that starts with "precision "
// (the header's), else after the directives that open the text.
std::size_t uniformPosition(const std::string& text, const Scan& scan) {
  for (std::size_t p = text.find("precision "); p != std::string::npos; p = text.find("precision ", p + 1)) {
    if (p != 0 && text[p - 1] != '\n') continue;
    const std::size_t newline = text.find('\n', p);
    return newline == std::string::npos ? text.size() : newline + 1;
  }
  std::size_t after = 0;
  for (const Directive& d : scan.directives) {
    if (d.name != "version" && d.name != "extension") break;
    after = d.end < text.size() ? d.end + 1 : text.size();
  }
  return after;
}

// The reference and the enable, which the emulator uploads like its own
// programs' uniforms, under the uniform list's name.
void declareAlphaRef(boost::print::string_list<std::string>& out) {
  out << "uniform " << Emu::zorvelFFUniformInfo[Emu::ffuAlphaRef].glslType << " "
      << Emu::ffUniformName(Emu::ffuAlphaRef) << ";\n";
}

}  // namespace

FragmentOutput WrittenOutput(const std::string& text) {
  bool both = false;
  const FragmentOutput byNames = outputByNames(text, both);
  if (!both) return byNames;
  std::string preprocessed;
  if (!PreprocessFragmentShader(text, preprocessed)) return byNames;
  const FragmentOutput resolved = outputByNames(preprocessed, both);
  return resolved == FragmentOutput::none ? byNames : resolved;
}

bool AddAlphaTest(const std::string& input, std::string& output, int func) {
  const FragmentOutput written = WrittenOutput(input);
  if (written == FragmentOutput::none) return false;
  const Scan scan = scanGlsl(input);
  std::vector<std::size_t> mains;
  for (std::size_t i = 0; i + 1 < scan.tokens.size(); ++i) {
    const Token& t = scan.tokens[i];
    if (t.kind == TokenKind::identifier && !t.directive && isToken(input, t, "main") &&
        isToken(input, scan.tokens[i + 1], "("))
      mains.push_back(t.begin);
  }
  if (mains.empty()) return false;

  const std::size_t uniformAt = uniformPosition(input, scan);
  boost::print::string_list<std::string> out;
  std::size_t at = 0;
  auto copyTo = [&](std::size_t end) {
    out << input.substr(at, end - at);
    at = end;
  };
  bool uniformDone = false;
  for (std::size_t m : mains) {
    if (!uniformDone && uniformAt <= m) {
      copyTo(uniformAt);
      declareAlphaRef(out);
      uniformDone = true;
    }
    copyTo(m);
    out << "zgl_main";
    at = m + 4;
  }
  if (!uniformDone) {
    copyTo(uniformAt);
    declareAlphaRef(out);
  }
  copyTo(input.size());
  // The text's last line ends before the new main: a directive whose line
  // ends in a backslash with no newline after it would take the main in.
  if (!input.empty() && input.back() != '\n') out << "\n";

  const char* alpha = written == FragmentOutput::fragColor ? "gl_FragColor.w" : "gl_FragData[0].w";
  out << "\nvoid main() {\n    zgl_main();\n";
  const char* passes = comparison(func);
  if (passes && std::string(passes) == "false")
    out << "    discard;\n";
  else if (passes)
    out << "    if ( !( " << alpha << " " << passes << " " << Emu::ffUniformName(Emu::ffuAlphaRef)
        << ".x ) ) discard;\n";
  out << "}\n";
  output = out.str();
  return true;
}

}  // namespace Shader
}  // namespace Zorvel
