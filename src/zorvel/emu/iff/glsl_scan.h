#pragma once
// A small scanner of GLSL text: where its identifiers, numbers and
// punctuation lie, which of them belong to preprocessor lines, and where
// those lines begin and end. Comments are skipped. The adaptation of
// application shaders edits the text at these positions, so it never
// mistakes a comment or a part of a longer name for what it looks for.
#include <cstddef>
#include <string>
#include <vector>

namespace Zorvel {
namespace Shader {

enum class TokenKind { identifier, number, punctuation };

struct Token {
  TokenKind kind;
  std::size_t begin;  // offset of the first character
  std::size_t end;    // one past the last
  bool directive;     // the token belongs to a preprocessor line
};

// One preprocessor line: from the first character of its line to its
// newline (exclusive), continuation lines included.
struct Directive {
  std::size_t begin;
  std::size_t hash;  // offset of the '#'
  std::size_t end;
  std::string name;  // "version", "extension", "if", ...; empty for a lone '#'
};

struct Scan {
  std::vector<Token> tokens;
  std::vector<Directive> directives;
};

Scan scanGlsl(const std::string& text);

inline bool isToken(const std::string& text, const Token& t, const char* word) {
  return text.compare(t.begin, t.end - t.begin, word) == 0;
}

// A precision qualifier, which may stand before a declaration's type.
inline bool isPrecision(const std::string& text, const Token& t) {
  return isToken(text, t, "lowp") || isToken(text, t, "mediump") || isToken(text, t, "highp");
}

}  // namespace Shader
}  // namespace Zorvel
