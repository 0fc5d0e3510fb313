#include "init/emulators.h"

#include "core/context.h"
#include "emu/filter/filter.h"
#include "emu/iff/iff.h"
#include "emu/quads/quads.h"
#include "emu/vao/vao.h"
#include "init/stand_ins.h"

namespace Zorvel {

namespace {

template <class E, scoped_ptr<E> ZorvelContext::*member>
bool isPresent(const ZorvelContext& ctx) {
  return static_cast<E*>(ctx.*member) != nullptr;
}

}  // namespace

// An emulator of this build, with its create and destroy functions.
#define ZORVEL_KIND_BUILT(variable, level, rule, flag, member, type)                                        \
  {variable, level, &Emu::Get##rule##LayerInfo, &Emu::Set##rule##EmuInfo, &Config::enableEmu##flag,        \
   &Config::forceEmu##flag, &Emu::create##type, &Emu::destroy##type, &isPresent<Emu::type, &ZorvelContext::member>}
// An emulator whose class is not part of this build yet: decided, never created.
#define ZORVEL_KIND(variable, level, rule, flag, member, type)                                              \
  {variable, level, &Emu::Get##rule##LayerInfo, &Emu::Set##rule##EmuInfo, &Config::enableEmu##flag,        \
   &Config::forceEmu##flag, nullptr, nullptr, &isPresent<Emu::type, &ZorvelContext::member>}

const EmulatorKind emulatorKinds[16] = {
    ZORVEL_KIND_BUILT("ZORVEL_EMU_FILTER", 1, Filter, Filter, emuFilt, Filt),
    {"ZORVEL_EMU_TEXC", 2, &Emu::GetTexCLayerInfo, &Emu::SetTexCEmuInfo, nullptr, nullptr, nullptr, nullptr,
     &isPresent<Emu::TexC, &ZorvelContext::emuTexC>},
    ZORVEL_KIND_BUILT("ZORVEL_EMU_VAO", 3, Vao, Vao, emuVao, Vao),
    ZORVEL_KIND("ZORVEL_EMU_DSA", 4, Dsa, Dsa, emuDsa, Dsa),
    ZORVEL_KIND_BUILT("ZORVEL_EMU_SO", 5, So, So, emuSo, So),
    ZORVEL_KIND_BUILT("ZORVEL_EMU_QUADS", 6, Quads, Quads, emuQuads, Quads),
    ZORVEL_KIND_BUILT("ZORVEL_EMU_IFF", 7, Iff, Iff, emuIff, Iff),
    ZORVEL_KIND("ZORVEL_EMU_RECT", 8, Rect, Rect, emuRect, Rect),
    ZORVEL_KIND("ZORVEL_EMU_BASEVERTEX", 9, BaseVertex, BaseVertex, emuBaseVertex, BaseVertex),
    ZORVEL_KIND_BUILT("ZORVEL_EMU_TEXSTO", 10, TexSto, TexSto, emuTexSto, TexSto),
    ZORVEL_KIND_BUILT("ZORVEL_EMU_XFER", 11, Xfer, Xfer, emuXfer, Xfer),
    ZORVEL_KIND("ZORVEL_EMU_BIN", 12, Bin, Bin, emuBin, Bin),
    ZORVEL_KIND_BUILT("ZORVEL_EMU_PPCA", 13, Ppca, Ppca, emuPpca, Ppca),
    ZORVEL_KIND_BUILT("ZORVEL_EMU_PPA", 14, Ppa, Ppa, emuPpa, Ppa),
    ZORVEL_KIND("ZORVEL_EMU_HINT", 15, Hint, Hint, emuHint, Hint),
    ZORVEL_KIND("ZORVEL_EMU_OBJ", 16, Obj, Obj, emuObj, Obj),
};

#undef ZORVEL_KIND
#undef ZORVEL_KIND_BUILT

bool emulatorWanted(ZorvelContext& ctx, const EmulatorKind& kind, Emu::LayerInfo& info) {
  kind.rule(ctx, info);
  // The texture-conversion emulator is never created and none of its settings is read.
  if (!kind.enabled) return false;
  return Emu::shouldCreate(*kind.enabled, *kind.forced, info);
}

}  // namespace Zorvel
