#pragma once
// The value types of the process-wide settings and a typed reference to one
// of them, so that the environment reader, the configuration reader and the
// configuration writer can share one description of every setting.
#include <atomic>
#include <cstdint>
#include <string>

namespace Zorvel {

// A switch that any thread may read without a lock: relaxed loads and stores
// cost the same as a plain bool on x86 and are free of data races.
class Flag {
 public:
  constexpr Flag(bool value) : value_(value) {}
  operator bool() const { return value_.load(std::memory_order_relaxed); }
  Flag& operator=(bool value) {
    value_.store(value, std::memory_order_relaxed);
    return *this;
  }

 private:
  std::atomic<bool> value_;
};

// The same for a number that logging reads on every message while a
// configuration string may change it.
template <class T>
class Relaxed {
 public:
  constexpr Relaxed(T value) : value_(value) {}
  operator T() const { return value_.load(std::memory_order_relaxed); }
  Relaxed& operator=(T value) {
    value_.store(value, std::memory_order_relaxed);
    return *this;
  }

 private:
  std::atomic<T> value_;
};

// One setting of any kind, by address.
struct SettingRef {
  enum Kind { boolean, int32, uint8, uint32, text };

  SettingRef(Flag& setting) : kind(boolean), flag(&setting) {}
  SettingRef(Relaxed<std::int32_t>& setting) : kind(int32), i32(&setting) {}
  SettingRef(Relaxed<std::uint8_t>& setting) : kind(uint8), u8(&setting) {}
  SettingRef(Relaxed<std::uint32_t>& setting) : kind(uint32), u32(&setting) {}
  SettingRef(std::string& setting) : kind(text), str(&setting) {}

  Kind kind;
  union {
    Flag* flag;
    Relaxed<std::int32_t>* i32;
    Relaxed<std::uint8_t>* u8;
    Relaxed<std::uint32_t>* u32;
    std::string* str;
  };

  bool isNumber() const { return kind == int32 || kind == uint8 || kind == uint32; }
  // Stores a number's text when it reads as a whole number in the range of
  // the setting's type; false, storing nothing, when it does not.
  bool storeNumberText(const std::string& number) const;
};

// Reads an environment variable into a setting when `present` (the feature
// is in this build) and the variable is set, with the typed readers of
// util/system.h: whole numbers in the setting's range (a warning, and the
// setting kept, for anything else), the whole text for strings. Returns
// whether it was taken.
bool readEnv(const char* name, SettingRef setting, bool present = true);

// The text of a start-up report line: the variable's name padded with blanks
// to 27 characters, at least one blank, then the value ("enabled",
// "disabled" or a number).
std::string settingReport(const char* name, const std::string& value);

}  // namespace Zorvel
