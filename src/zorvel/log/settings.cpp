#include "log/settings.h"

#include <cstring>

#include <boost/print/core.hpp>

#include "util/system.h"

namespace Zorvel {

void SettingRef::storeNumber(std::int32_t value) const {
  switch (kind) {
    case int32: *i32 = value; break;
    case uint32: *u32 = static_cast<std::uint32_t>(value); break;
    case uint8: *u8 = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu); break;
    case boolean:
    case text: break;
  }
}

bool readEnv(const char* name, SettingRef setting, bool present) {
  switch (setting.kind) {
    case SettingRef::boolean: {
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
  const std::size_t blanks = length < 27 ? 27 - length : 0;
  return boost::print::print_string(name, boost::print::pad(blanks), value);
}

}  // namespace Zorvel
