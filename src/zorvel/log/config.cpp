#include "log/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <boost/print/core.hpp>

#include "log/json.h"
#include "log/logging.h"
#include "util/system.h"

namespace Zorvel {
namespace Config {

std::string loadGL;
std::string loadES2;
std::string loadEGL;

Flag sysES1 = false;
Flag sysES2 = true;
Flag sysGL = true;
Flag sysGLX = false;
Flag sysEGL = false;

Flag forceES1Profile = false;
Flag forceES2Profile = false;
Flag forceCoreProfile = false;

Flag forceEmulation = false;
Flag enableEmulation = true;
Flag enableDebug = false;
Flag enableLog = true;
Flag enableDriver = true;
Flag enableTrace = false;
Flag enableHttp = false;
Flag enableError = false;
Flag enableCode = false;
Flag enableStatistics = false;
Flag enableMissing = false;


Relaxed<std::int32_t> frameLimit = 0;
Flag frameMd5Color = false;
Flag frameMd5Stencil = false;
Flag frameMd5Depth = false;
Relaxed<std::uint8_t> frameMd5ColorMask = 0xFF;
Relaxed<std::uint8_t> frameMd5StencilMask = 0xFF;
Relaxed<std::uint32_t> frameMd5DepthMask = 0xFFFFFFFFu;
Flag frameSaveColor = false;
Flag frameSaveStencil = false;
Flag frameSaveDepth = false;
std::string frameSaveColorPrefix = "color_";
std::string frameSaveStencilPrefix = "stencil_";
std::string frameSaveDepthPrefix = "depth_";

Flag cache = false;
Flag cacheShader = false;
Flag cacheShaderRead = false;
Flag cacheShaderWrite = false;
Flag cacheTexture = false;
Flag cacheTextureRead = false;
Flag cacheTextureWrite = false;
std::string cacheDirectory = "./";

std::string traceFile;

Flag enableThreadLocking = true;

std::string configFile;

namespace {

// At namespace scope, so that they are built before the exit handler is
// registered and destroyed only after it has run. The file the start-up read,
// as ZORVEL_CONFIG_FILE named it: the only file the exit writes, whatever name
// a configuration file or string gives "configFile" later.
std::string writeBackFile;
// The file whose reading failed at start-up; the exit leaves it as it is.
std::string unreadConfigFile;

struct EnvSetting {
  const char* name;
  SettingRef setting;
  bool read;  // false: the feature is not in this build; the variable is ignored
};

void readEnvironment() {
  const EnvSetting before[] = {
      {"ZORVEL_LOAD_GL", loadGL, true},
      {"ZORVEL_LOAD_ES2", loadES2, true},
      {"ZORVEL_LOAD_EGL", loadEGL, true},
      {"ZORVEL_SYS_ES2", sysES2, true},
      {"ZORVEL_SYS_GL", sysGL, true},
      {"ZORVEL_FORCE_ES1_PROFILE", forceES1Profile, true},
      {"ZORVEL_FORCE_ES2_PROFILE", forceES2Profile, true},
      {"ZORVEL_FORCE_CORE_PROFILE", forceCoreProfile, true},
      {"ZORVEL_FORCE_EMULATION", forceEmulation, true},
      {"ZORVEL_EMULATION", enableEmulation, true},
  };
  for (const EnvSetting& row : before) readEnv(row.name, row.setting, row.read);

  // ZORVEL_NO_EMULATION decides instead of ZORVEL_EMULATION when it is set.
  int noEmulation = 0;
  if (getEnv("ZORVEL_NO_EMULATION", noEmulation, true)) enableEmulation = noEmulation == 0;

  const EnvSetting after[] = {
      {"ZORVEL_DEBUG", enableDebug, true},
      {"ZORVEL_TRACE", enableTrace, false},
      {"ZORVEL_HTTP", enableHttp, false},
      {"ZORVEL_ERROR", enableError, false},
      {"ZORVEL_CODE", enableCode, false},
      {"ZORVEL_STATISTICS", enableStatistics, false},
      {"ZORVEL_LOG", enableLog, true},
      {"ZORVEL_DRIVER", enableDriver, true},
      {"ZORVEL_MISSING", enableMissing, false},
  };
  for (const EnvSetting& row : after) readEnv(row.name, row.setting, row.read);

  for (const EmulatorSettings& emu : emulatorSettings) readEnv(emu.enableVariable, emu.enable, emu.read);
  for (const EmulatorSettings& emu : emulatorSettings) readEnv(emu.forceVariable, emu.force, emu.read);

  const EnvSetting frame[] = {
      {"ZORVEL_FRAME_LIMIT", frameLimit, true},
      {"ZORVEL_MD5_COLOR", frameMd5Color, true},
      {"ZORVEL_MD5_STENCIL", frameMd5Stencil, true},
      {"ZORVEL_MD5_DEPTH", frameMd5Depth, true},
      {"ZORVEL_MD5_COLOR_MASK", frameMd5ColorMask, true},
      {"ZORVEL_MD5_STENCIL_MASK", frameMd5StencilMask, true},
      {"ZORVEL_MD5_DEPTH_MASK", frameMd5DepthMask, true},
      {"ZORVEL_SAVE_COLOR", frameSaveColor, true},
      {"ZORVEL_SAVE_STENCIL", frameSaveStencil, true},
      {"ZORVEL_SAVE_DEPTH", frameSaveDepth, true},
      {"ZORVEL_TRACE_FILE", traceFile, false},
      {"ZORVEL_THREAD_LOCKING", enableThreadLocking, true},
  };
  for (const EnvSetting& row : frame) readEnv(row.name, row.setting, row.read);
}

void reportValue(const char* name, const std::string& value) {
  Logging::Output(Logging::info, ZORVEL_HERE, "info    ", " | ", nullptr, settingReport(name, value));
}

void report(const char* name, bool on) { reportValue(name, on ? "enabled" : "disabled"); }

void reportSettings() {
  struct Line {
    const char* name;
    const Flag& setting;
  };
  const Line first[] = {
      {"ZORVEL_FORCE_ES2_PROFILE", forceES2Profile},
      {"ZORVEL_FORCE_CORE_PROFILE", forceCoreProfile},
      {"ZORVEL_SYS_ES2", sysES2},
      {"ZORVEL_SYS_GL", sysGL},
      {"ZORVEL_FORCE_EMULATION", forceEmulation},
      {"ZORVEL_DEBUG", enableDebug},
      {"ZORVEL_ERROR", enableError},
      {"ZORVEL_EMULATION", enableEmulation},
      {"ZORVEL_LOG", enableLog},
      {"ZORVEL_DRIVER", enableDriver},
      {"ZORVEL_MISSING", enableMissing},
  };
  for (const Line& line : first) report(line.name, static_cast<bool>(line.setting));
  for (unsigned i : emulatorReportOrder)
    report(emulatorSettings[i].enableVariable, static_cast<bool>(emulatorSettings[i].enable));
  for (unsigned i : emulatorReportOrder)
    report(emulatorSettings[i].forceVariable, static_cast<bool>(emulatorSettings[i].force));
  reportValue("ZORVEL_FRAME_LIMIT", boost::print::print_string(static_cast<int>(frameLimit)));
  const Line last[] = {
      {"ZORVEL_MD5_COLOR", frameMd5Color},
      {"ZORVEL_MD5_STENCIL", frameMd5Stencil},
      {"ZORVEL_MD5_DEPTH", frameMd5Depth},
      {"ZORVEL_SAVE_COLOR", frameSaveColor},
      {"ZORVEL_SAVE_STENCIL", frameSaveStencil},
      {"ZORVEL_SAVE_DEPTH", frameSaveDepth},
      {"ZORVEL_THREAD_LOCKING", enableThreadLocking},
  };
  for (const Line& line : last) report(line.name, static_cast<bool>(line.setting));
}

void logInfo(const char* file, int line, const std::string& text) {
  if (Logging::enableInfo) Logging::Output(Logging::info, file, line, "info    ", " | ", nullptr, text);
}

void logWarning(const char* file, int line, const std::string& text) {
  if (Logging::enableWarning) Logging::Output(Logging::warning, file, line, "warning ", " | ", nullptr, text);
}

// The file a name stands for: the target of a symbolic link, so that the
// rename replaces the file and not the link.
std::string resolvedTarget(const std::string& name) {
  char* real = realpath(name.c_str(), nullptr);
  if (!real) return name;
  std::string target = real;
  std::free(real);
  return target;
}

bool writeAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Writes `text` to a temporary file next to the target and renames it over
// the target: readers see the old file or the whole new one, never a part.
bool replaceFile(const std::string& name, const std::string& text) {
  const std::string target = resolvedTarget(name);
  const std::string temporary = boost::print::print_string(target, ".tmp-", static_cast<unsigned>(getpid()));
  ::unlink(temporary.c_str());  // left behind by an earlier process of the same id
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
  bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  written = (::close(fd) == 0) && written;
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace

void Init() {
  if (Logging::enableInternal)
    Logging::Output(Logging::internal, ZORVEL_HERE, "internal", " | ", "Config::Init", "()");
  readEnvironment();
  if (Logging::enableInfo) reportSettings();
}

void writeJSON(Json::Output& out) { Json::writeBranch(out, "config"); }

std::string documentJSON() {
  Json::Output out;
  out.object();
  out.object("zorvel");
  Config::writeJSON(out);
  Logging::writeJSON(out);
  out.end();
  out.end();
  return out.str();
}

void readConfigFile() {
  unreadConfigFile.clear();
  getEnv("ZORVEL_CONFIG_FILE", configFile, true);
  writeBackFile = configFile;
  if (configFile.empty()) return;
  const std::string name = configFile;
  logInfo(ZORVEL_HERE, boost::print::print_string("Reading Zorvel configuration from ", name));
  const Json::ReadResult result = Json::Parser::readFile(name);
  const int openError = errno;
  // A file not there yet is the first run's: the exit writes it.
  if (result == Json::ReadResult::missing)
    logWarning(ZORVEL_HERE, boost::print::print_string("Zorvel configuration file ", name,
                                                    " does not exist yet: the settings keep their defaults, "
                                                    "and the exit writes it with the settings in effect"));
  if (result == Json::ReadResult::notOpened)
    logWarning(ZORVEL_HERE, boost::print::print_string("Zorvel configuration file ", name, " could not be opened (",
                                                    std::strerror(openError), "): it is not written at exit"));
  if (result == Json::ReadResult::readFailed)
    logWarning(ZORVEL_HERE, boost::print::print_string("Zorvel configuration file ", name,
                                                    " could not be read to its end: it is not written at exit"));
  if (result != Json::ReadResult::applied && result != Json::ReadResult::missing) unreadConfigFile = name;
}

void writeConfigFile() {
  if (writeBackFile.empty()) return;
  const std::string name = writeBackFile;
  if (name == unreadConfigFile) {
    logWarning(ZORVEL_HERE, boost::print::print_string("Zorvel configuration not written to ", name,
                                                    " because reading it failed"));
    return;
  }
  for (const std::string& path : Json::textsNotUtf8())
    logWarning(ZORVEL_HERE, boost::print::print_string("Zorvel configuration value ", path,
                                                    " is not valid UTF-8; U+FFFD is written in place of the bytes that are not"));
  if (replaceFile(name, documentJSON())) {
    logInfo(ZORVEL_HERE, boost::print::print_string("Zorvel configuration written to ", name));
  } else {
    logWarning(ZORVEL_HERE, boost::print::print_string("Zorvel configuration could not be written to ", name));
  }
}

}  // namespace Config

const char* libraryLocation(const Library& library) {
  const std::string* setting = nullptr;
  switch (library) {
    case Library::GL:
    case Library::GLX:
    case Library::WGL: setting = &Config::loadGL; break;
    case Library::ES2: setting = &Config::loadES2; break;
    case Library::EGL: setting = &Config::loadEGL; break;
    default: return nullptr;
  }
  return setting->empty() ? nullptr : setting->c_str();
}

}  // namespace Zorvel
