/*
 * Splits JSON into events one byte at a time, so the input may arrive in pieces cut anywhere, even
 * inside a string. State, open containers and the token so far are kept between calls of feed,
 * which hands each byte to step. A finished key, string, literal or container is reported through
 * onEnd. The first error goes to onError and stops the machine, and later bytes are ignored.
 * finish must follow the last feed, because only there does a number at the end of the text
 * complete and an unclosed document get noticed.
 */
#include "log/json_lexer.h"

#include <boost/print/json.hpp>

namespace Zorvel {
namespace Json {

const char* errorName(LexError error) {
  switch (error) {
    case LexError::none: return "NONE";
    case LexError::unexpectedCharacter: return "UNEXPECTED_CHARACTER";
    case LexError::invalidLiteral: return "INVALID_LITERAL";
    case LexError::invalidEscape: return "INVALID_ESCAPE";
    case LexError::controlCharacter: return "CONTROL_CHARACTER_IN_STRING";
    case LexError::invalidUtf8: return "INVALID_UTF8";
    case LexError::levelsExceeded: return "LEVELS_EXCEEDED";
    case LexError::trailingCharacters: return "TRAILING_CHARACTERS";
    case LexError::incompleteDocument: return "INCOMPLETE_DOCUMENT";
  }
  return "UNKNOWN";
}

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
static bool isDigit(char c) { return c >= '0' && c <= '9'; }
static bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The characters a special value is made of; the first one not among them
// ends it. Wider than JSON needs, so that "tru3" or "1.2.3" is one token that
// the classification rejects instead of two tokens.
static bool continuesSpecial(char c) { return isLetter(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; }
// Narrower than continuesSpecial: "+1" and ".5" fail at their first character, while "1.2.3" is
// collected whole and rejected by classify.
static bool startsSpecial(char c) { return isLetter(c) || isDigit(c) || c == '-'; }

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
static bool isNumber(const std::string& text) {
  std::size_t i = 0, n = text.size();
  auto digits = [&]() {
    std::size_t start = i;
    while (i < n && isDigit(text[i])) ++i;
    return i > start;
  };
  if (i < n && text[i] == '-') ++i;
  // A leading 0 stands alone. In "01" the index stops at the 1, so the final comparison fails.
  if (i < n && text[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < n && text[i] == '.') {
    ++i;
    // At least one digit must follow the dot, so "1." is no number.
    if (!digits()) return false;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == n;
}

// The result none marks a token that is neither a literal nor a number. Reading text[0] is covered
// by isNumber, which refuses an empty text.
static Special classify(const std::string& text) {
  if (text == "true") return Special::trueValue;
  if (text == "false") return Special::falseValue;
  if (text == "null") return Special::null;
  if (isNumber(text)) return text[0] == '-' ? Special::signedNumber : Special::unsignedNumber;
  return Special::none;
}

Lexer::Lexer(unsigned maxLevels, LexerCallbacks callbacks) : maxLevels_(maxLevels), callbacks_(callbacks) {}

void Lexer::feed(const char* bytes, std::size_t count) {
  if (!bytes) return;
  for (std::size_t i = 0; i < count && state_ != State::failed;) {
    // A false result means the byte was not used up and is offered again in the new state. In
    // {"a":12} the brace first ends the number, then closes the object.
    if (!step(bytes[i])) continue;
    // Comes after step, so that an error is reported at the byte that caused it.
    advance(bytes[i]);
    ++i;
  }
}

// A byte that continues a UTF-8 sequence stands in its first byte's column.
void Lexer::advance(char c) {
  if (c == '\n') {
    ++at_.line;
    at_.column = 1;
  } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
    ++at_.column;
  }
}

void Lexer::finish() {
  // Comes first, as it can still complete the document ("42") or fail.
  if (state_ == State::inSpecial) endSpecial();
  if (state_ == State::failed || state_ == State::done) return;
  // An empty or blank text is accepted without an error or event.
  const bool nothingStarted = state_ == State::valueExpected && stack_.empty();
  if (!nothingStarted) fail(LexError::incompleteDocument);
}

// Handles one byte according to the state and returns whether it was used up.
bool Lexer::step(char c) {
  switch (state_) {
    case State::valueExpected: return startValue(c, false);
    // Separate from valueExpected so that "[]" is accepted but "[1,]" is not. The two key states
    // do the same for objects.
    case State::valueOrListEnd: return startValue(c, true);
    case State::keyOrObjectEnd:
      if (c == '}') {
        close(Element::object);
        return true;
      }
      [[fallthrough]];  // otherwise a key must come
    case State::keyExpected:
      if (isBlank(c)) return true;
      if (c == '"') {
        stringIsKey_ = true;
        tokenAt_ = at_;
        state_ = State::inString;
      } else {
        fail(LexError::unexpectedCharacter);
      }
      return true;
    case State::colonExpected:
      if (isBlank(c)) return true;
      if (c == ':') {
        state_ = State::valueExpected;
      } else {
        fail(LexError::unexpectedCharacter);
      }
      return true;
    case State::commaOrEnd: return afterValue(c);
    case State::inString:
      if (c == '"') {
        endString();
      } else if (c == '\\') {
        // Escapes are checked here but kept in raw form; the receiver of the event decodes them.
        token_ += c;
        state_ = State::inEscape;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        // The cast keeps bytes from 0x80 up out of this branch where char is signed.
        fail(LexError::controlCharacter);
      } else {
        token_ += c;
      }
      return true;
    case State::inEscape:
      token_ += c;
      if (c == 'u') {
        unicodeDigits_ = 0;
        state_ = State::inUnicodeEscape;
      } else if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't') {
        state_ = State::inString;
      } else {
        fail(LexError::invalidEscape);
      }
      return true;
    case State::inUnicodeEscape:
      if (!isHexDigit(c)) {
        fail(LexError::invalidEscape);
        return true;
      }
      token_ += c;
      if (++unicodeDigits_ == 4) state_ = State::inString;
      return true;
    case State::inSpecial:
      if (continuesSpecial(c)) {
        token_ += c;
        return true;
      }
      endSpecial();
      return false;  // the byte that ended the value belongs to what follows
    case State::done:
      if (!isBlank(c)) fail(LexError::trailingCharacters);
      return true;
    case State::failed: return true;
  }
  return true;
}

bool Lexer::startValue(char c, bool listMayEnd) {
  if (isBlank(c)) return true;
  if (listMayEnd && c == ']') {
    close(Element::list);
  } else if (c == '{') {
    open(Element::object);
  } else if (c == '[') {
    open(Element::list);
  } else if (c == '"') {
    stringIsKey_ = false;
    tokenAt_ = at_;
    state_ = State::inString;
  } else if (startsSpecial(c)) {
    token_ += c;
    tokenAt_ = at_;
    state_ = State::inSpecial;
  } else {
    fail(LexError::unexpectedCharacter);
  }
  return true;
}

bool Lexer::afterValue(char c) {
  if (isBlank(c)) return true;
  if (c == ',') {
    // The top level never gets here, since valueDone goes to done when no container is open.
    state_ = insideObject() ? State::keyExpected : State::valueExpected;
  } else if (c == '}' && insideObject()) {
    close(Element::object);
  } else if (c == ']' && !stack_.empty() && stack_.back() == Element::list) {
    close(Element::list);
  } else {
    fail(LexError::unexpectedCharacter);
  }
  return true;
}

void Lexer::open(Element container) {
  // Tested before the push, so exactly maxLevels_ containers may be open at once.
  if (stack_.size() >= maxLevels_) {
    fail(LexError::levelsExceeded);
    return;
  }
  stack_.push_back(container);
  state_ = container == Element::object ? State::keyOrObjectEnd : State::valueOrListEnd;
}

void Lexer::close(Element container) {
  // Popped first, so that insideObject answers for the surrounding container. In {"a":{}} the
  // inner object is the value of a key and the outer one is not.
  stack_.pop_back();
  emit(container, Special::none, insideObject());
  valueDone();
}

void Lexer::endString() {
  // A value the reader cannot keep as text would not survive the write-back.
  if (!boost::print::json::valid_utf8(token_.data(), token_.size())) {
    // Reported at the opening quote; the current position is already at the closing one.
    fail(LexError::invalidUtf8, tokenAt_);
    return;
  }
  if (stringIsKey_) {
    emit(Element::key, Special::none, false);
    state_ = State::colonExpected;
    return;
  }
  emit(Element::string, Special::none, insideObject());
  valueDone();
}

// Called when a following byte, or finish, ends the token. The position has moved past it by then,
// so errors use its start.
void Lexer::endSpecial() {
  const Special special = classify(token_);
  if (special == Special::none) {
    fail(LexError::invalidLiteral, tokenAt_);
    return;
  }
  emit(Element::special, special, insideObject());
  valueDone();
}

// Without an open container the document is complete, and only blanks may follow.
void Lexer::valueDone() { state_ = stack_.empty() ? State::done : State::commaOrEnd; }

void Lexer::emit(Element element, Special special, bool valueOfKey) {
  if (callbacks_.onEnd) callbacks_.onEnd(callbacks_.user, Event{element, special, valueOfKey, token_});
  // Cleared after the callback has seen the text, so the next token starts empty.
  token_.clear();
}

void Lexer::fail(LexError error, Position at) {
  // Set before the callback, and feed and finish both stop on it, so one error is reported per
  // document.
  state_ = State::failed;
  error_ = error;
  token_.clear();
  if (callbacks_.onError) callbacks_.onError(callbacks_.user, error, at);
}

}  // namespace Json
}  // namespace Zorvel
