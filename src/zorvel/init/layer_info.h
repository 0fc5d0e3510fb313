#pragma once
// Which emulators a context creates: per emulator, whether the driver lacks
// what it provides and whether it can work on this driver, and what becomes
// available for the emulators created after it.
namespace Zorvel {

class ZorvelContext;
struct EmuInfo;

namespace Emu {

struct LayerInfo {
  bool emulationNeeded = false;
  bool emulationSupported = false;
};

#define ZORVEL_LAYER_RULES(X) \
  X(Filter) X(TexC) X(Vao) X(Dsa) X(So) X(Quads) X(Iff) X(Rect) X(BaseVertex) X(TexSto) X(Xfer) X(Bin) \
  X(Ppca) X(Ppa) X(Hint) X(Obj)

#define ZORVEL_DECLARE_LAYER_RULE(X)                    \
  void Get##X##LayerInfo(ZorvelContext& ctx, LayerInfo& info); \
  void Set##X##EmuInfo(bool active, EmuInfo* emuInfo, LayerInfo& info);
ZORVEL_LAYER_RULES(ZORVEL_DECLARE_LAYER_RULE)
#undef ZORVEL_DECLARE_LAYER_RULE

// The creation rule: switched on, supported, and needed or forced.
inline bool shouldCreate(bool enabled, bool forced, const LayerInfo& info) {
  return enabled && info.emulationSupported && (info.emulationNeeded || forced);
}

}  // namespace Emu
}  // namespace Zorvel
