#pragma once
// The configuration document: its writer (the formatter's JSON writer) and
// its reader, a state machine over the fixed key tree below "zorvel" that
// follows the events of the streaming lexer and stores each value the moment
// it is complete.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/print/json.hpp>

#include "log/json_lexer.h"

namespace Zorvel {
namespace Json {

// The writer of the configuration document and of the trace events.
struct Output : boost::print::json::output<std::string> {
  Output();
  ~Output();
};

// Writes the branch ("config" or "logging") of the configuration document
// as a member of the object open in `out`, every setting with its current value.
void writeBranch(Output& out, const char* branch);

// How reading a configuration file went.
enum class ReadResult {
  applied,      // read to its end without a syntax error
  missing,      // there is no such file
  notOpened,    // the file exists but could not be opened
  readFailed,   // reading stopped with an error part-way
  syntaxError,  // the text is not valid JSON; values before the error were applied
};

class Parser {
 public:
  // `source` names the text in the warning of a syntax error: the file's
  // name, or what a text that comes from no file is, the one given to
  // ZorvelConfigure.
  explicit Parser(std::string source = "the ZorvelConfigure text");
  ~Parser();

  // Applies a file: false only when it cannot be opened (a syntax error
  // gives warnings, and the values before it stay applied).
  static bool parseFile(const std::string& name);
  // Applies a NUL-terminated text, the ZorvelConfigure text; a null text
  // applies nothing. Always true.
  static bool parseString(const char* text);
  // parseFile with the whole outcome, for the write-back decision.
  static ReadResult readFile(const std::string& name);

  // The events of the document, as the lexer reports them.
  void onPush(const std::string& key);
  void onPop();
  void onValue(bool value);
  // A number, by its text: stored when it is a whole number in the range of
  // the setting at the key, otherwise ignored with a warning.
  void onNumber(const std::string& text);
  // A string: its decoded value, and its raw text between the quotes as the
  // document writes it (a warning shows it so, quotes included).
  void onValue(const std::string& value, const std::string& written);
  void onValue();
  // The first syntax error, where the lexer found it.
  void onError(LexError error, Position at) const;

  // The number of keys entered that the tree does not know, not yet left.
  std::uint32_t unknownDepth;
  // The node of the key tree the reader stands at; 0 is outside "zorvel".
  std::uint32_t current;

 private:
  // Every key entered and not yet left, with the node to return to, so that
  // leaving a key always undoes exactly what entering it did.
  struct Level {
    std::uint32_t returnTo;
    bool unknown;
    std::string key;
  };
  std::vector<Level> levels_;
  std::string source_;

  // The warning for a value that has no place at the key it stands at.
  void warnIgnored(const char* file, int line, const std::string& value) const;
};

// The key path below "zorvel" of every value of the document, in the order
// the writer writes them; the reader knows exactly these keys.
std::vector<std::string> documentPaths();

// The key paths of the text settings whose value is not valid UTF-8: the
// writer puts U+FFFD in place of each byte that is no part of valid UTF-8.
std::vector<std::string> textsNotUtf8();

// Builds the document's list of settings and the reader's key tree now. The
// start-up calls it before it registers the exit handler, whose write-back
// walks both: built later, they would be destroyed before the handler runs.
void prepare();

// The key tree: nodes numbered in pre-order, children in ASCII order of
// their keys, 0 the position outside "zorvel".
std::uint32_t stateCount();
std::uint32_t parent(std::uint32_t state);
// The key path below "zorvel" ("config.dispatch.enable.debug"), "zorvel" for
// state 1 and "" for state 0.
std::string statePath(std::uint32_t state);

// Decodes the escapes of a JSON string's raw text (\" \\ \/ \b \f \n \r \t
// and \uXXXX, surrogate pairs included, to UTF-8).
std::string unescape(const std::string& raw);

}  // namespace Json
}  // namespace Zorvel
