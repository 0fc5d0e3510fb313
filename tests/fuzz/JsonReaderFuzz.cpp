// Fuzzes the configuration reader: any text is applied to the settings with
// the log running (messages built in full, delivered to a bounded buffer),
// and the lexer must report the same events, and an error at the same line
// and column, however the text is cut into pieces.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "log/config.h"
#include "log/json.h"
#include "log/json_lexer.h"
#include "log/logging.h"

namespace {

using namespace Zorvel;

std::string defaults;

// Puts every setting back, so that one input cannot change how the next one
// is logged (de-duplication on would grow without end, for instance).
void restoreSettings() {
  Logging::enableInternal = false;
  Logging::enableWarning = false;
  Json::Parser::parseString(defaults.c_str());
}

struct Recorded {
  std::vector<std::string> events;
};

void recordEnd(void* user, const Json::Event& event) {
  std::string text(1, static_cast<char>('0' + static_cast<int>(event.element)));
  text += static_cast<char>('0' + static_cast<int>(event.special));
  text += event.valueOfKey ? 'k' : '-';
  text += event.text;
  static_cast<Recorded*>(user)->events.push_back(text);
}

void recordError(void* user, Json::LexError error, Json::Position at) {
  static_cast<Recorded*>(user)->events.push_back(std::string("error ") + Json::errorName(error) + " " +
                                                 std::to_string(at.line) + ":" + std::to_string(at.column));
}

std::vector<std::string> lex(const std::string& text, std::size_t chunk) {
  Recorded recorded;
  Json::Lexer lexer(4096, Json::LexerCallbacks{&recorded, recordEnd, recordError});
  for (std::size_t at = 0; at < text.size(); at += chunk)
    lexer.feed(text.data() + at, text.size() - at < chunk ? text.size() - at : chunk);
  lexer.finish();
  return recorded.events;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Logging::logFilename = "";
  Logging::jsonFilename = "";
  Logging::bufferLimit = 16;
  Logging::once = false;
  Logging::enableInfo = false;
  Logging::Init();
  Logging::createLocks();
  Logging::enableInfo = true;
  defaults = Config::documentJSON();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Json::Parser::parseString(text.c_str());
  restoreSettings();

  const std::size_t chunk = size ? 1 + data[0] % 17 : 1;
  if (lex(text, text.size() ? text.size() : 1) != lex(text, chunk)) std::abort();
  return 0;
}
