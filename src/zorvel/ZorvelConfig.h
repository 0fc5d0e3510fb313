#pragma once
// Process-wide settings. Their defaults are compiled in; reading them from
// the environment and the JSON configuration builds on these variables.
#include <atomic>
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

namespace Config {
// The layers of a context's chain, read once when the context is built.
extern Flag enableDebug;
extern Flag enableEmulation;
extern Flag forceEmulation;
extern Flag enableLog;
extern Flag enableDriver;

// Profile forcing: the driver description reports this profile whatever the
// driver is (ES 2.0 wins when both are on).
extern Flag forceCoreProfile;
extern Flag forceES2Profile;

// Driver library locations (nothing in the layer opens a library itself).
extern std::string loadGL;
extern std::string loadES2;
extern std::string loadEGL;
}  // namespace Config

}  // namespace Zorvel
