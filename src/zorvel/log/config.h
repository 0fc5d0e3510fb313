#pragma once
// Process-wide settings: which layers and emulators a context gets, profile
// forcing, frame checks, thread locking and the configuration file. The
// defaults are compiled in; the JSON configuration file is applied over
// them, then the environment (Config::Init), then every ZorvelConfigure text.
#include <cstdint>
#include <string>

#include "generated/emulator_settings.gen.h"
#include "log/settings.h"

namespace Zorvel {
namespace Json {
struct Output;
}

namespace Config {

// Driver library locations (nothing in the layer opens a library itself).
extern std::string loadGL;
extern std::string loadES2;
extern std::string loadEGL;

// Which driver interfaces the system offers; reported only.
extern Flag sysES1;
extern Flag sysES2;
extern Flag sysGL;
extern Flag sysGLX;
extern Flag sysEGL;

// Profile forcing for a new context's driver description.
extern Flag forceES1Profile;  // reported only
extern Flag forceES2Profile;
extern Flag forceCoreProfile;

// The layers of a context's chain, read once when the context is built.
extern Flag forceEmulation;
extern Flag enableEmulation;
extern Flag enableDebug;
extern Flag enableLog;
extern Flag enableDriver;
// Features this build does not have; kept so the configuration round-trips.
extern Flag enableTrace;
extern Flag enableHttp;
extern Flag enableError;
extern Flag enableCode;
extern Flag enableStatistics;
extern Flag enableMissing;

// Per roster row, enableEmu<name> and forceEmu<name>: generated with the
// table that reads, reports and writes them (generated/emulator_settings.gen.h).

// The frame hook: exit after this many frames (0 or less: never), checksums,
// and the switches that make it read the viewport and pixels.
extern Relaxed<std::int32_t> frameLimit;
extern Flag frameMd5Color;
extern Flag frameMd5Stencil;
extern Flag frameMd5Depth;
extern Relaxed<std::uint8_t> frameMd5ColorMask;
extern Relaxed<std::uint8_t> frameMd5StencilMask;  // reported only
extern Relaxed<std::uint32_t> frameMd5DepthMask;   // reported only
extern Flag frameSaveColor;
extern Flag frameSaveStencil;
extern Flag frameSaveDepth;
extern std::string frameSaveColorPrefix;  // reported only, as are the two below
extern std::string frameSaveStencilPrefix;
extern std::string frameSaveDepthPrefix;

// Shader and texture caches; reported only.
extern Flag cache;
extern Flag cacheShader;
extern Flag cacheShaderRead;
extern Flag cacheShaderWrite;
extern Flag cacheTexture;
extern Flag cacheTextureRead;
extern Flag cacheTextureWrite;
extern std::string cacheDirectory;

extern std::string traceFile;  // reported only

// Whether the four locks exist; from the environment alone, never the JSON.
extern Flag enableThreadLocking;

// The configuration file, from ZORVEL_CONFIG_FILE. The configuration is
// written back at exit to the file ZORVEL_CONFIG_FILE named when the start-up
// read it; a "configFile" a configuration file or string gives changes this
// setting's value in the document but never where the document is written.
extern std::string configFile;

// Reads the environment over the settings and reports them as info lines.
// Called once at start-up, after the configuration file and Logging::Init.
void Init();

// Appends the member "config" with its whole subtree to the open object.
void writeJSON(Json::Output& out);

// Start-up: reads ZORVEL_CONFIG_FILE into configFile and, when it names a
// file, applies that file. A file that exists but cannot be read, or whose
// text is not valid JSON, is remembered so that the exit does not overwrite
// it (a missing file is no failure: the exit creates it).
void readConfigFile();

// Exit: writes the whole configuration document to the file readConfigFile
// found named in ZORVEL_CONFIG_FILE, through a temporary file that is renamed
// over it, so that a failing write never leaves a truncated file. Does nothing
// when there is no such file or its reading failed.
void writeConfigFile();

// The configuration document as the exit writes it.
std::string documentJSON();

}  // namespace Config

enum class Library : std::uint32_t { ES2 = 1, GL = 2, GLX = 3, WGL = 4, ES1 = 5, EGL = 6 };

// Where the configuration says a driver library is, or null when it says nothing.
const char* libraryLocation(const Library& library);

}  // namespace Zorvel
