// The GLSL scanner: comments, preprocessor lines (with their backslash
// continuations) and the three kinds of token the adaptation looks at.
#include "emu/iff/glsl_scan.h"

namespace Zorvel {
namespace Shader {

namespace {

bool isIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentifierChar(char c) { return isIdentifierStart(c) || isDigit(c); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text), size_(text.size()) {}

  Scan run() {
    while (pos_ < size_) {
      if (atLineStart_ && startsDirective()) continue;
      step();
    }
    closeDirective();
    return std::move(scan_);
  }

 private:
  char at(std::size_t i) const { return i < size_ ? text_[i] : '\0'; }

  // Past the blanks and block comments from `p`: the preprocessor takes a
  // comment for a blank, so a line that begins with one (closed on that line
  // or on a later one) is still at its start after it.
  std::size_t pastBlanks(std::size_t p) const {
    for (;;) {
      while (p < size_ && isBlank(text_[p])) ++p;
      if (at(p) != '/' || at(p + 1) != '*') return p;
      const std::size_t close = text_.find("*/", p + 2);
      if (close == std::string::npos) return size_;
      p = close + 2;
    }
  }

  // A '#' as the first character of a line other than blanks and block
  // comments opens a preprocessor line; it runs to a newline not preceded
  // by a backslash.
  bool startsDirective() {
    const std::size_t p = pastBlanks(pos_);
    if (at(p) != '#') {
      atLineStart_ = false;
      return false;
    }
    Directive d{pos_, p, 0, std::string()};
    std::size_t n = p + 1;
    while (n < size_ && isBlank(text_[n])) ++n;
    std::size_t e = n;
    while (e < size_ && isIdentifierChar(text_[e])) ++e;
    d.name = text_.substr(n, e - n);
    scan_.directives.push_back(d);
    inDirective_ = true;
    atLineStart_ = false;
    scan_.tokens.push_back({TokenKind::punctuation, p, p + 1, true});
    pos_ = p + 1;
    return true;
  }

  void closeDirective() {
    if (!inDirective_) return;
    scan_.directives.back().end = pos_;
    inDirective_ = false;
  }

  void newline() {
    const bool continued = inDirective_ && pos_ > 0 && text_[pos_ - 1] == '\\';
    if (!continued) {
      closeDirective();
      atLineStart_ = true;
    }
    ++pos_;
  }

  void step() {
    const char c = text_[pos_];
    if (c == '\n') return newline();
    if (isBlank(c) || c == '\\') {
      ++pos_;
      return;
    }
    if (c == '/' && at(pos_ + 1) == '/') {
      while (pos_ < size_ && text_[pos_] != '\n') ++pos_;
      return;
    }
    if (c == '/' && at(pos_ + 1) == '*') {
      // A block comment may span lines; a directive it starts in goes on
      // after it on the same line only.
      const std::size_t close = text_.find("*/", pos_ + 2);
      const std::size_t stop = close == std::string::npos ? size_ : close + 2;
      for (std::size_t i = pos_; i < stop; ++i)
        if (text_[i] == '\n' && inDirective_) {
          pos_ = i;
          closeDirective();
        }
      pos_ = stop;
      return;
    }
    const std::size_t begin = pos_;
    if (isIdentifierStart(c)) {
      while (pos_ < size_ && isIdentifierChar(text_[pos_])) ++pos_;
      scan_.tokens.push_back({TokenKind::identifier, begin, pos_, inDirective_});
    } else if (isDigit(c) || (c == '.' && isDigit(at(pos_ + 1)))) {
      while (pos_ < size_) {
        const char d = text_[pos_];
        const bool exponentSign = (d == '+' || d == '-') && (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E');
        if (!isIdentifierChar(d) && d != '.' && !exponentSign) break;
        ++pos_;
      }
      scan_.tokens.push_back({TokenKind::number, begin, pos_, inDirective_});
    } else {
      ++pos_;
      scan_.tokens.push_back({TokenKind::punctuation, begin, pos_, inDirective_});
    }
  }

  const std::string& text_;
  const std::size_t size_;
  std::size_t pos_ = 0;
  bool atLineStart_ = true;
  bool inDirective_ = false;
  Scan scan_;
};

}  // namespace

Scan scanGlsl(const std::string& text) { return Scanner(text).run(); }

}  // namespace Shader
}  // namespace Zorvel
