// Constant integer expressions by precedence climbing over GLSL's integer
// operators, from the bitwise or up to the unary operators.
#include "emu/iff/glsl_constant.h"

#include <cerrno>
#include <cstdlib>

namespace Zorvel {
namespace Shader {

namespace {

const long long kIntMin = -2147483648LL, kIntMax = 2147483647LL;

// The deepest nesting of parentheses and unary operators followed, each a
// few frames of the evaluator's recursion: far past any shader's sizes, and
// well within the stack of any thread an application compiles on.
const int kDeepestNesting = 128;

class Evaluator {
 public:
  Evaluator(const std::string& text, const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
            const IntegerConstants& constants)
      : text_(text), tokens_(tokens), at_(begin), end_(end), constants_(constants) {}

  // The whole range as one expression.
  bool run(long long& value) { return binary(value, 1) && at_ == end_; }

 private:
  bool is(const char* word, std::size_t offset = 0) const {
    return at_ + offset < end_ && isToken(text_, tokens_[at_ + offset], word);
  }
  // A two-character operator, scanned as two adjacent tokens ("<<", "&&").
  bool isPair(const char* one) const {
    return is(one) && is(one, 1) && tokens_[at_].end == tokens_[at_ + 1].begin;
  }
  static bool inRange(long long v) { return v >= kIntMin && v <= kIntMax; }
  // One level deeper; false past the deepest, where the expression is no
  // constant the evaluator reads.
  bool deeper() { return ++depth_ <= kDeepestNesting; }

  // The binary operator at the position: its character ('<' for "<<", '>'
  // for ">>"), its length in tokens and its precedence, from 1 for '|' to 6
  // for '*'; precedence 0 for anything else (logical and comparing
  // operators among them).
  struct Operator {
    char symbol = 0;
    std::size_t length = 1;
    int precedence = 0;
  };
  Operator operatorAt() const {
    Operator op;
    if (at_ >= end_ || tokens_[at_].kind != TokenKind::punctuation) return op;
    op.symbol = text_[tokens_[at_].begin];
    if (isPair("<") || isPair(">")) {
      op.length = 2;
      op.precedence = 4;
      return op;
    }
    if (isPair("|") || isPair("&")) return op;
    switch (op.symbol) {
      case '|': op.precedence = 1; break;
      case '^': op.precedence = 2; break;
      case '&': op.precedence = 3; break;
      case '+':
      case '-': op.precedence = 5; break;
      case '*':
      case '/':
      case '%': op.precedence = 6; break;
      default: break;
    }
    return op;
  }

  static bool apply(char symbol, long long& v, long long r) {
    switch (symbol) {
      case '|': v |= r; return true;
      case '^': v ^= r; return true;
      case '&': v &= r; return true;
      case '<':
      case '>':
        if (r < 0 || r > 31) return false;
        v = symbol == '<' ? v * (1LL << r) : v >> r;
        break;
      case '+': v += r; break;
      case '-': v -= r; break;
      case '*': v *= r; break;
      case '/':
      case '%':
        if (r == 0) return false;
        v = symbol == '/' ? v / r : v % r;
        break;
      default: return false;
    }
    return inRange(v);
  }

  // The operands of unary() joined by the operators of at least
  // `precedence`, each level binding to the left.
  bool binary(long long& v, int precedence) {
    if (!unary(v)) return false;
    for (Operator op = operatorAt(); op.precedence >= precedence && op.precedence > 0; op = operatorAt()) {
      at_ += op.length;
      long long r = 0;
      if (!binary(r, op.precedence + 1) || !apply(op.symbol, v, r)) return false;
    }
    return true;
  }
  bool unary(long long& v) {
    if (is("+") || is("-") || is("~")) {
      const char op = text_[tokens_[at_].begin];
      ++at_;
      if (!deeper() || !unary(v)) return false;
      --depth_;
      v = op == '-' ? -v : op == '~' ? ~v : v;
      return inRange(v);
    }
    return primary(v);
  }
  bool primary(long long& v) {
    if (at_ >= end_) return false;
    const Token& t = tokens_[at_];
    if (is("(")) {
      ++at_;
      if (!deeper() || !binary(v, 1) || !is(")")) return false;
      --depth_;
      ++at_;
      return true;
    }
    ++at_;
    if (t.kind == TokenKind::number) return number(t, v);
    if (t.kind != TokenKind::identifier) return false;
    // The latest of a name: a later declaration of it would be the text's
    // own fault.
    for (auto c = constants_.rbegin(); c != constants_.rend(); ++c)
      if (isToken(text_, t, c->name.c_str())) {
        v = c->value;
        return true;
      }
    return false;
  }
  // A decimal, octal or hexadecimal integer, with GLSL's unsigned suffix or
  // none; no floating-point number.
  bool number(const Token& t, long long& v) const {
    std::string digits = text_.substr(t.begin, t.end - t.begin);
    if (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U')) digits.pop_back();
    if (digits.empty()) return false;
    errno = 0;
    char* stop = nullptr;
    v = std::strtoll(digits.c_str(), &stop, 0);
    return errno == 0 && stop && *stop == '\0' && v <= kIntMax;
  }

  const std::string& text_;
  const std::vector<Token>& tokens_;
  std::size_t at_;
  const std::size_t end_;
  const IntegerConstants& constants_;
  int depth_ = 0;
};

// The end of an initialiser from `at`: the first ',' or ';' outside
// parentheses.
std::size_t initialiserEnd(const std::string& text, const std::vector<Token>& t, std::size_t at) {
  int depth = 0;
  for (; at < t.size(); ++at) {
    if (isToken(text, t[at], "(")) ++depth;
    else if (isToken(text, t[at], ")")) --depth;
    else if (depth == 0 && (isToken(text, t[at], ",") || isToken(text, t[at], ";"))) break;
  }
  return at;
}

}  // namespace

bool ConstantValue(const std::string& text, const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                   const IntegerConstants& constants, long long& value) {
  if (begin >= end || end > tokens.size()) return false;
  return Evaluator(text, tokens, begin, end, constants).run(value);
}

IntegerConstants IntegerConstantsOf(const std::string& text, const std::vector<Token>& t) {
  IntegerConstants constants;
  int depth = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (isToken(text, t[i], "{") || isToken(text, t[i], "(")) ++depth;
    if ((isToken(text, t[i], "}") || isToken(text, t[i], ")")) && depth > 0) --depth;
    if (depth > 0 || !isToken(text, t[i], "const")) continue;
    std::size_t at = i + 1;
    if (at < t.size() && isPrecision(text, t[at])) ++at;
    if (at >= t.size() || !isToken(text, t[at], "int")) continue;
    ++at;
    // NAME = expression, and more after commas.
    while (at + 2 < t.size() && t[at].kind == TokenKind::identifier && isToken(text, t[at + 1], "=")) {
      const std::size_t end = initialiserEnd(text, t, at + 2);
      long long value = 0;
      if (ConstantValue(text, t, at + 2, end, constants, value))
        constants.push_back({text.substr(t[at].begin, t[at].end - t[at].begin), value});
      if (end >= t.size() || !isToken(text, t[end], ",")) break;
      at = end + 1;
    }
    i = at;
  }
  return constants;
}

}  // namespace Shader
}  // namespace Zorvel
