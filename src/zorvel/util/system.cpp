/*
 * Reads typed settings from the environment, measures elapsed microseconds and wraps C file
 * streams. Each numeric reader goes through takeNumber, which fetches the text, has
 * readWholeNumber check it against the target type's range and stores only a number that passed.
 * Refused numbers, and failed opens for which the caller gave no string, go to warningHook, a
 * process-wide pointer that is tested for null before use.
 */
#include "util/system.h"

#include <sys/time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <boost/print/core.hpp>

namespace Zorvel {

void (*warningHook)(const std::string& text) = nullptr;

const char* getEnv(const char* name) { return std::getenv(name); }

// The text of a variable the caller may take, or null.
static const char* takeable(const char* name, bool present) { return present ? std::getenv(name) : nullptr; }

bool readWholeNumber(const char* text, long long min, long long max, long long& value) {
  if (!text) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const char* p = text;
  while (blank(*p)) ++p;
  if (*p == '\0') {
    // Blank text counts as 0 and must still lie in the range, so a minimum of 1 refuses it.
    if (0 < min || 0 > max) return false;
    value = 0;
    return true;
  }
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return false;
  // The magnitude stops growing once it is beyond every 64-bit range.
  const unsigned long long cap = 1ull << 63;
  unsigned long long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (magnitude > cap) continue;
    // Testing against cap / 10 first keeps the product from wrapping: 922337203685477580 may still
    // take a digit, giving at most 9223372036854775809, while anything larger becomes cap + 1 and
    // is refused below.
    magnitude = magnitude > cap / 10 ? cap + 1 : magnitude * 10 + static_cast<unsigned>(*p - '0');
  }
  while (blank(*p)) ++p;
  if (*p != '\0' || magnitude > cap) return false;
  if (!negative && magnitude == cap) return false;
  // Negating while unsigned admits -9223372036854775808, whose magnitude has no positive long
  // long.
  const long long number = negative ? static_cast<long long>(0ull - magnitude) : static_cast<long long>(magnitude);
  if (number < min || number > max) return false;
  value = number;
  return true;
}

namespace {

void warnUnusable(const char* name, const char* text, long long min, long long max) {
  if (warningHook)
    warningHook(boost::print::print_string("Ignoring ", name, " value \"", text, "\": not a whole number from ", min,
                                           " to ", max));
}

// The variable read as a whole number within the range of T.
template <class T>
bool takeNumber(const char* name, bool present, T& value) {
  const char* text = takeable(name, present);
  if (!text) return false;
  // T's limits must fit long long; an unsigned 64-bit maximum would turn into -1 here.
  const long long min = std::numeric_limits<T>::min(), max = std::numeric_limits<T>::max();
  long long number = 0;
  if (!readWholeNumber(text, min, max, number)) {
    warnUnusable(name, text, min, max);
    return false;
  }
  value = static_cast<T>(number);
  return true;
}

}  // namespace

bool getEnv(const char* name, bool& value, bool present) {
  // Read as an int, so 2 and -1 also switch on, and a variable set to empty text switches off and
  // returns true.
  int number = 0;
  if (!takeNumber(name, present, number)) return false;
  value = number != 0;
  return true;
}

bool getEnv(const char* name, int& value, bool present) { return takeNumber(name, present, value); }
bool getEnv(const char* name, unsigned int& value, bool present) { return takeNumber(name, present, value); }
bool getEnv(const char* name, unsigned char& value, bool present) { return takeNumber(name, present, value); }

bool getEnv(const char* name, std::string& value, bool present) {
  const char* text = takeable(name, present);
  if (!text) return false;
  value = text;
  return true;
}

std::uint64_t Timer::now() const {
  timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<std::uint64_t>(tv.tv_sec) * 1000000u + static_cast<std::uint64_t>(tv.tv_usec);
}

// last_ starts at 0, so the first call returns the time since the epoch, not an interval.
std::uint64_t Timer::restart() {
  std::uint64_t t = now();
  std::uint64_t elapsed = t - last_;
  last_ = t;
  return elapsed;
}

FILE* fileOpen(const char* name, const char* mode) { return fileOpen(name, mode, nullptr); }

FILE* fileOpen(const char* name, const char* mode, std::string* failure) {
  if (!name || !*name) return nullptr;
  if (!std::strcmp(name, "stdout")) return stdout;
  if (!std::strcmp(name, "stderr")) return stderr;
  // Null without a message, as for an empty name: a null result alone does not mean that opening
  // failed.
  if (!std::strcmp(name, "/dev/null")) return nullptr;
  FILE* file = std::fopen(name, mode);
  if (!file && (failure || warningHook)) {
    // Saved first, because building the text can change errno.
    int err = errno;
    const std::string text = std::string("Failed to open ") + name + " due to errno " + std::to_string(err) + " : " +
                             std::strerror(err);
    if (failure)
      *failure = text;
    else
      warningHook(text);
  }
  return file;
}

void fileClose(FILE** file) {
  // The standard streams stay open and their pointers unchanged; other pointers become null, so
  // closing twice does nothing.
  if (!file || !*file || *file == stdout || *file == stderr) return;
  std::fclose(*file);
  *file = nullptr;
}

std::string fileRead(FILE* file) {
  std::string text;
  // The extra byte holds the terminator after a full read of 4096.
  char chunk[4097];
  for (;;) {
    size_t got = std::fread(chunk, 1, 4096, file);
    if (got == 0) break;
    chunk[got] = '\0';
    // Text only: a NUL in the data ends its chunk.
    text.append(chunk, std::strlen(chunk));
    // A short read is the last: 5000 bytes arrive as 4096, then 904.
    if (got < 4096) break;
  }
  return text;
}

bool fileExists(const char* name) {
  FILE* file = std::fopen(name, "r");
  if (!file) return false;
  std::fclose(file);
  return true;
}

std::string makePath(const std::string& directory, const std::string& file) {
  if (directory.empty()) return file;
  char last = directory.back();
  return (last == '/' || last == '\\') ? directory + file : directory + "/" + file;
}

}  // namespace Zorvel
