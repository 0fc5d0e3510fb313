#include "init/layer_info.h"

#include "core/context.h"
#include "info/context_info.h"
#include "info/emu_info.h"

namespace Zorvel {
namespace Emu {
namespace {

const ContextInfo& driver(ZorvelContext& ctx) { return *ctx.contextInfo; }

bool limitedProfile(const ContextInfo& d) { return d.es1 || d.es2 || d.core; }

void set(LayerInfo& info, bool needed, bool supported = true) {
  info.emulationNeeded = needed;
  info.emulationSupported = supported;
}

// A feature counts as available when the emulator provides it or the driver
// did not need it.
bool available(bool active, const LayerInfo& info) { return active || !info.emulationNeeded; }

}  // namespace

void GetFilterLayerInfo(ZorvelContext&, LayerInfo& info) { set(info, true); }
void SetFilterEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetTexCLayerInfo(ZorvelContext& ctx, LayerInfo& info) { set(info, driver(ctx).es2); }
void SetTexCEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetVaoLayerInfo(ZorvelContext& ctx, LayerInfo& info) {
  const ContextInfo& d = driver(ctx);
  set(info, d.core || (d.glVersionMajor <= 2 && d.esVersionMajor <= 2 && !d.gl_arb_vertex_array_object));
}
void SetVaoEmuInfo(bool active, EmuInfo* emuInfo, LayerInfo& info) {
  if (available(active, info)) emuInfo->gl_arb_vertex_array_object = true;
}

void GetDsaLayerInfo(ZorvelContext& ctx, LayerInfo& info) { set(info, !driver(ctx).gl_ext_direct_state_access); }
void SetDsaEmuInfo(bool active, EmuInfo* emuInfo, LayerInfo& info) {
  if (available(active, info)) emuInfo->gl_ext_direct_state_access = true;
}

void GetSoLayerInfo(ZorvelContext& ctx, LayerInfo& info) {
  const ContextInfo& d = driver(ctx);
  bool desktop33 = !d.es1 && !d.es2 && d.gl_version_3_3;
  set(info, !desktop33 && d.esVersionMajor <= 2 && !d.gl_arb_sampler_objects);
}
void SetSoEmuInfo(bool active, EmuInfo* emuInfo, LayerInfo& info) {
  if (available(active, info)) emuInfo->gl_arb_sampler_objects = true;
}

void GetQuadsLayerInfo(ZorvelContext& ctx, LayerInfo& info) { set(info, limitedProfile(driver(ctx))); }
void SetQuadsEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetIffLayerInfo(ZorvelContext& ctx, LayerInfo& info) {
  const ContextInfo& d = driver(ctx);
  bool programmable = d.glVersionMajor > 1 || d.esVersionMajor > 1;
  set(info, d.es2 || d.core, programmable && ctx.emuInfo->gl_arb_vertex_array_object);
}
void SetIffEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetRectLayerInfo(ZorvelContext& ctx, LayerInfo& info) { set(info, limitedProfile(driver(ctx))); }
void SetRectEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetBaseVertexLayerInfo(ZorvelContext& ctx, LayerInfo& info) {
  const ContextInfo& d = driver(ctx);
  bool desktop32 = !d.es1 && !d.es2 && d.gl_version_3_2;
  set(info, !desktop32 && !d.gl_arb_draw_elements_base_vertex);
}
void SetBaseVertexEmuInfo(bool active, EmuInfo* emuInfo, LayerInfo& info) {
  if (available(active, info)) emuInfo->gl_arb_draw_elements_base_vertex = true;
}

void GetTexStoLayerInfo(ZorvelContext& ctx, LayerInfo& info) {
  const ContextInfo& d = driver(ctx);
  bool desktop42 = !d.es1 && !d.es2 && d.gl_version_4_2;
  set(info, !desktop42 && !d.gl_arb_texture_storage && !d.gl_ext_texture_storage);
}
void SetTexStoEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetXferLayerInfo(ZorvelContext& ctx, LayerInfo& info) { set(info, driver(ctx).es2); }
void SetXferEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetBinLayerInfo(ZorvelContext&, LayerInfo& info) { set(info, false); }
void SetBinEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetPpcaLayerInfo(ZorvelContext& ctx, LayerInfo& info) { set(info, limitedProfile(driver(ctx))); }
void SetPpcaEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetPpaLayerInfo(ZorvelContext&, LayerInfo& info) { set(info, true); }
void SetPpaEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetHintLayerInfo(ZorvelContext& ctx, LayerInfo& info) { set(info, driver(ctx).es2); }
void SetHintEmuInfo(bool, EmuInfo*, LayerInfo&) {}

void GetObjLayerInfo(ZorvelContext&, LayerInfo& info) { set(info, true); }
void SetObjEmuInfo(bool, EmuInfo*, LayerInfo&) {}

}  // namespace Emu
}  // namespace Zorvel
