#pragma once
// A small streaming JSON lexer: it is fed the document in pieces of any size
// and reports the end of every element (object, list, key, string, special
// value) with the element's raw text, and the first syntax error by name and
// by the line and column where it stands. It builds no tree; the
// configuration reader follows its events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zorvel {
namespace Json {

enum class Element : std::uint8_t { object, list, key, string, special };

// What a special value (a value outside quotes) turned out to be.
enum class Special : std::uint8_t { none, trueValue, falseValue, null, signedNumber, unsignedNumber };

enum class LexError : std::uint8_t {
  none,
  unexpectedCharacter,  // a character that cannot stand where it stands
  invalidLiteral,       // a special value that is neither true, false, null nor a number
  invalidEscape,        // a backslash sequence JSON does not know
  controlCharacter,     // an unescaped control character inside quotes
  invalidUtf8,          // a key or string whose bytes are not valid UTF-8
  levelsExceeded,       // objects and lists nested deeper than the limit
  trailingCharacters,   // something after the document's value
  incompleteDocument,   // the input ended inside the document
};

// The printable name of an error, e.g. "UNEXPECTED_CHARACTER".
const char* errorName(LexError error);

// A place in the text: line and column from 1, the column counted in
// characters (a UTF-8 sequence is one), a tab one column like any other.
struct Position {
  unsigned line = 1;
  unsigned column = 1;
};

// The end of one element.
struct Event {
  Element element;
  Special special;          // for special values; none otherwise
  bool valueOfKey;          // the element is a key's value (not a list element, not the root)
  const std::string& text;  // keys and strings: the bytes between the quotes, escapes
                            // undecoded; special values: their text; otherwise empty
};

// What the lexer calls. Plain functions with the user's pointer, so the
// reader needs no class hierarchy. An error's position is where the reader
// should look: the first character of a value that is no literal and of a
// text that is not UTF-8, the end of the text for a document cut short, the
// offending character otherwise.
struct LexerCallbacks {
  void* user;
  void (*onEnd)(void* user, const Event& event);
  void (*onError)(void* user, LexError error, Position at);
};

class Lexer {
 public:
  Lexer(unsigned maxLevels, LexerCallbacks callbacks);

  // Lexes the next piece of the document. After an error every further
  // piece is ignored: what came before it has been reported, nothing after.
  void feed(const char* bytes, std::size_t count);
  // The input has ended: completes a special value at the very end and
  // reports a document that stopped half-way. Input without any value
  // (empty or only blanks) is no error.
  void finish();

  LexError error() const { return error_; }

 private:
  enum class State : std::uint8_t {
    valueExpected,       // a value must come (document start, after ':' or a list's ',')
    valueOrListEnd,      // after '['
    keyOrObjectEnd,      // after '{'
    keyExpected,         // after an object's ','
    colonExpected,       // after a key
    commaOrEnd,          // after a value inside an object or a list
    inString,            // between quotes
    inEscape,            // after a backslash between quotes
    inUnicodeEscape,     // in the four hexadecimal digits of \u
    inSpecial,           // in a special value
    done,                // after the document's value: only blanks may follow
    failed,
  };

  // Each returns false when the byte was not consumed and must be looked at
  // again in the new state (the byte that ends a special value).
  bool step(char c);
  bool startValue(char c, bool listMayEnd);
  bool afterValue(char c);
  void open(Element container);
  void close(Element container);
  void endString();
  void endSpecial();
  void valueDone();
  void emit(Element element, Special special, bool valueOfKey);
  void fail(LexError error) { fail(error, at_); }
  void fail(LexError error, Position at);
  void advance(char c);
  bool insideObject() const { return !stack_.empty() && stack_.back() == Element::object; }

  unsigned maxLevels_;
  LexerCallbacks callbacks_;
  State state_ = State::valueExpected;
  LexError error_ = LexError::none;
  bool stringIsKey_ = false;
  unsigned unicodeDigits_ = 0;
  std::string token_;
  std::vector<Element> stack_;  // the open objects and lists, innermost last
  Position at_;                 // of the byte being looked at
  Position tokenAt_;            // of the first character of the string or special value in hand
};

}  // namespace Json
}  // namespace Zorvel
