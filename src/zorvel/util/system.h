#pragma once
// Environment, file and timer utilities shared by start-up and logging.
#include <cstdint>
#include <cstdio>
#include <string>

namespace Zorvel {

// Typed readers of environment variables. A typed form takes the variable
// only when `present` (the feature it controls is in this build) and the
// variable is set; numbers parse as atoi parses them.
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
void fileClose(FILE** file);
std::string fileRead(FILE* file);
bool fileExists(const char* name);
std::string makePath(const std::string& directory, const std::string& file);

}  // namespace Zorvel
