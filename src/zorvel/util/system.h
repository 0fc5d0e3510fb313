#pragma once
// Environment, file and timer utilities shared by start-up and logging.
#include <cstdint>
#include <cstdio>
#include <string>

namespace Zorvel {

// A whole decimal number from `min` to `max`: an optional sign and digits,
// blanks around them allowed; the empty text reads as 0. False, leaving
// `value` alone, for anything else: letters, a fraction, an exponent,
// hexadecimal, a number out of range.
bool readWholeNumber(const char* text, long long min, long long max, long long& value);

// Typed readers of environment variables. A typed form takes the variable
// only when `present` (the feature it controls is in this build) and the
// variable is set. A number must be whole and fit the type (a switch: any
// int, non-zero is on); otherwise the reader warns, leaves `value` as it was
// and returns false.
const char* getEnv(const char* name);
bool getEnv(const char* name, bool& value, bool present);
bool getEnv(const char* name, int& value, bool present);
bool getEnv(const char* name, unsigned int& value, bool present);
bool getEnv(const char* name, unsigned char& value, bool present);
bool getEnv(const char* name, std::string& value, bool present);

// A microsecond clock on the time of day.
class Timer {
 public:
  Timer() : last_(0) {}
  std::uint64_t now() const;
  // The microseconds since the last restart (modulo 2^64).
  std::uint64_t restart();

 private:
  std::uint64_t last_;
};

// Where a utility's warning goes (a file that cannot be opened); the log sets
// it when the process starts. Null: nowhere.
extern void (*warningHook)(const std::string& text);

FILE* fileOpen(const char* name, const char* mode);
// The same; a file that cannot be opened is told in `failure` (when given)
// instead of to the warning hook.
FILE* fileOpen(const char* name, const char* mode, std::string* failure);
void fileClose(FILE** file);
std::string fileRead(FILE* file);
bool fileExists(const char* name);
std::string makePath(const std::string& directory, const std::string& file);

}  // namespace Zorvel
