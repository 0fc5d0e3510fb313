#include "util/system.h"

#include <sys/time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Zorvel {

void (*warningHook)(const std::string& text) = nullptr;

const char* getEnv(const char* name) { return std::getenv(name); }

// The text of a variable the caller may take, or null.
static const char* takeable(const char* name, bool present) { return present ? std::getenv(name) : nullptr; }

bool getEnv(const char* name, bool& value, bool present) {
  const char* text = takeable(name, present);
  if (!text) return false;
  value = std::atoi(text) != 0;
  return true;
}

bool getEnv(const char* name, int& value, bool present) {
  const char* text = takeable(name, present);
  if (!text) return false;
  value = std::atoi(text);
  return true;
}

bool getEnv(const char* name, unsigned int& value, bool present) {
  const char* text = takeable(name, present);
  if (!text) return false;
  value = static_cast<unsigned int>(std::atoi(text));
  return true;
}

bool getEnv(const char* name, unsigned char& value, bool present) {
  const char* text = takeable(name, present);
  if (!text) return false;
  value = static_cast<unsigned char>(std::atoi(text) & 0xff);
  return true;
}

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

std::uint64_t Timer::restart() {
  std::uint64_t t = now();
  std::uint64_t elapsed = t - last_;
  last_ = t;
  return elapsed;
}

FILE* fileOpen(const char* name, const char* mode) {
  if (!name || !*name) return nullptr;
  if (!std::strcmp(name, "stdout")) return stdout;
  if (!std::strcmp(name, "stderr")) return stderr;
  if (!std::strcmp(name, "/dev/null")) return nullptr;
  FILE* file = std::fopen(name, mode);
  if (!file && warningHook) {
    int err = errno;
    warningHook(std::string("Failed to open ") + name + " due to errno " + std::to_string(err) + " : " +
                std::strerror(err));
  }
  return file;
}

void fileClose(FILE** file) {
  if (!file || !*file || *file == stdout || *file == stderr) return;
  std::fclose(*file);
  *file = nullptr;
}

std::string fileRead(FILE* file) {
  std::string text;
  char chunk[4097];
  for (;;) {
    size_t got = std::fread(chunk, 1, 4096, file);
    if (got == 0) break;
    chunk[got] = '\0';
    // Text only: a NUL in the data ends its chunk.
    text.append(chunk, std::strlen(chunk));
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
