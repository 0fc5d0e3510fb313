/*
 * Fills typed settings from text, choosing the union member by the reference's kind, and lays out
 * the report lines. Configuration numbers pass through storeNumberText, environment variables
 * through readEnv; on failure neither writes a number or a flag.
 */
#include "log/settings.h"

#include <cstdint>
#include <cstring>

#include <boost/print/core.hpp>

#include "util/system.h"

namespace Zorvel {

bool SettingRef::storeNumberText(const std::string& number) const {
  // Wide enough for both INT32_MIN and UINT32_MAX, so one variable serves every kind and each cast
  // below follows a range check.
  long long value = 0;
  switch (kind) {
    case int32:
      if (!readWholeNumber(number.c_str(), INT32_MIN, INT32_MAX, value)) return false;
      *i32 = static_cast<std::int32_t>(value);
      return true;
    case uint32:
      if (!readWholeNumber(number.c_str(), 0, UINT32_MAX, value)) return false;
      *u32 = static_cast<std::uint32_t>(value);
      return true;
    case uint8:
      if (!readWholeNumber(number.c_str(), 0, UINT8_MAX, value)) return false;
      *u8 = static_cast<std::uint8_t>(value);
      return true;
    // Not numbers: the result is false and the setting stays untouched.
    case boolean:
    case text:
      break;
  }
  return false;
}

bool readEnv(const char* name, SettingRef setting, bool present) {
  switch (setting.kind) {
    case SettingRef::boolean: {
      // The reader works on a plain copy, seeded with the current value, because the setting
      // itself is an atomic wrapper.
      bool value = *setting.flag;
      if (!getEnv(name, value, present)) return false;
      *setting.flag = value;
      return true;
    }
    case SettingRef::int32: {
      int value = *setting.i32;
      if (!getEnv(name, value, present)) return false;
      *setting.i32 = value;
      return true;
    }
    case SettingRef::uint8: {
      unsigned char value = *setting.u8;
      if (!getEnv(name, value, present)) return false;
      *setting.u8 = value;
      return true;
    }
    case SettingRef::uint32: {
      unsigned int value = *setting.u32;
      if (!getEnv(name, value, present)) return false;
      *setting.u32 = value;
      return true;
    }
    case SettingRef::text: return getEnv(name, *setting.str, present);
  }
  return false;
}

std::string settingReport(const char* name, const std::string& value) {
  const std::size_t length = std::strlen(name);
  // A name of 27 characters or more still gets one blank: the value must
  // never run into it.
  const std::size_t blanks = length < 27 ? 27 - length : 1;
  // A name of 20 characters gets 7 blanks, one of 30 gets 1.
  return boost::print::print_string(name, boost::print::pad(blanks), value);
}

}  // namespace Zorvel
