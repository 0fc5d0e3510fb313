/*
 * Builds what the layer tells the application about its context from the driver description, and
 * answers whether an extension may be used. The init step copies the driver's texts, extension set
 * and limits, applies the environment's replacements and caps the vertex attributes. It also
 * clears the emulation flags, so whatever provides an extension has to set its flag afterwards.
 * Extension queries read the driver description, those flags and a fixed table of names, but not
 * the advertised set, so advertising a name and answering true for it are separate matters.
 */
#include "info/emu_info.h"

#include <boost/print/core.hpp>
#include <cstring>
#include <vector>

#include "info/context_info.h"
#include "log/logging.h"
#include "util/system.h"

namespace Zorvel {

namespace {

std::string quoted(const char* text) { return boost::print::print_string(boost::print::quote(text)); }

// The layer's own extensions, advertised on every driver.
const char* const kOurExtensions[] = {
    "GL_ZORVEL_log",
    "GL_ZORVEL_enable",
    "GL_ZORVEL_error_string",
    "GL_ZORVEL_extension_query",
    "GL_ZORVEL_ES1_0_compatibility",
    "GL_ZORVEL_ES1_1_compatibility",
    "GL_EXT_debug_marker",
    "GL_GREMEDY_string_marker",
    "GL_GREMEDY_frame_terminator",
};

// The extensions that getExtension answers true for on any driver. The two
// GREMEDY ones are advertised but answered from the driver alone, and
// GL_ZORVEL_proc_address is answered but not advertised.
const char* const kAlwaysSupported[] = {
    "GL_EXT_debug_marker",
    "GL_ZORVEL_ES1_0_compatibility",
    "GL_ZORVEL_ES1_1_compatibility",
    "GL_ZORVEL_enable",
    "GL_ZORVEL_error_string",
    "GL_ZORVEL_extension_query",
    "GL_ZORVEL_log",
    "GL_ZORVEL_proc_address",
};

// Ties an extension name to the EmuInfo flag that answers for it. The flags are bit-fields, to
// which C++ allows no pointer to member, so each entry holds a small function that reads its flag
// instead.
struct EmulatedExtension {
  const char* name;
  bool (*flag)(const EmuInfo&);
};

// A new emulated extension needs its flag in EmuInfo, an entry here so that getExtension finds it,
// and a reset in clearEmulatedFlags. The search is linear, so the order of entries does not affect
// the answer.
const EmulatedExtension kEmulated[] = {
    {"GL_ARB_draw_buffers", [](const EmuInfo& e) -> bool { return e.gl_arb_draw_buffers; }},
    {"GL_ARB_draw_elements_base_vertex", [](const EmuInfo& e) -> bool { return e.gl_arb_draw_elements_base_vertex; }},
    {"GL_ARB_multitexture", [](const EmuInfo& e) -> bool { return e.gl_arb_multitexture; }},
    {"GL_ARB_sampler_objects", [](const EmuInfo& e) -> bool { return e.gl_arb_sampler_objects; }},
    {"GL_ARB_texture_cube_map", [](const EmuInfo& e) -> bool { return e.gl_arb_texture_cube_map; }},
    {"GL_ARB_texture_env_combine", [](const EmuInfo& e) -> bool { return e.gl_arb_texture_env_combine; }},
    {"GL_ARB_texture_env_dot3", [](const EmuInfo& e) -> bool { return e.gl_arb_texture_env_dot3; }},
    {"GL_ARB_texture_storage", [](const EmuInfo& e) -> bool { return e.gl_arb_texture_storage; }},
    {"GL_ARB_vertex_array_object", [](const EmuInfo& e) -> bool { return e.gl_arb_vertex_array_object; }},
    {"GL_ATI_draw_buffers", [](const EmuInfo& e) -> bool { return e.gl_ati_draw_buffers; }},
    {"GL_EXT_blend_color", [](const EmuInfo& e) -> bool { return e.gl_ext_blend_color; }},
    {"GL_EXT_blend_subtract", [](const EmuInfo& e) -> bool { return e.gl_ext_blend_subtract; }},
    {"GL_EXT_direct_state_access", [](const EmuInfo& e) -> bool { return e.gl_ext_direct_state_access; }},
    {"GL_EXT_framebuffer_blit", [](const EmuInfo& e) -> bool { return e.gl_ext_framebuffer_blit; }},
    {"GL_EXT_framebuffer_object", [](const EmuInfo& e) -> bool { return e.gl_ext_framebuffer_object; }},
    {"GL_EXT_texture_cube_map", [](const EmuInfo& e) -> bool { return e.gl_ext_texture_cube_map; }},
    {"GL_EXT_texture_edge_clamp", [](const EmuInfo& e) -> bool { return e.gl_ext_texture_edge_clamp; }},
    {"GL_EXT_texture_env_combine", [](const EmuInfo& e) -> bool { return e.gl_ext_texture_env_combine; }},
    {"GL_EXT_texture_env_dot3", [](const EmuInfo& e) -> bool { return e.gl_ext_texture_env_dot3; }},
    {"GL_IBM_texture_mirrored_repeat", [](const EmuInfo& e) -> bool { return e.gl_ibm_texture_mirrored_repeat; }},
    {"GL_NV_blend_square", [](const EmuInfo& e) -> bool { return e.gl_nv_blend_square; }},
    {"GL_NV_path_rendering", [](const EmuInfo& e) -> bool { return e.gl_nv_path_rendering; }},
};

// Shared by the constructor and init. The bit-fields have no initialisers of their own, so a flag
// left out here would start with an indeterminate value.
void clearEmulatedFlags(EmuInfo& e) {
  e.gl_arb_draw_buffers = e.gl_arb_draw_elements_base_vertex = e.gl_arb_multitexture = false;
  e.gl_arb_sampler_objects = e.gl_arb_texture_cube_map = e.gl_arb_texture_env_combine = false;
  e.gl_arb_texture_env_dot3 = e.gl_arb_texture_storage = e.gl_arb_vertex_array_object = false;
  e.gl_ati_draw_buffers = e.gl_ext_blend_color = e.gl_ext_blend_subtract = false;
  e.gl_ext_direct_state_access = e.gl_ext_framebuffer_blit = e.gl_ext_framebuffer_object = false;
  e.gl_ext_texture_cube_map = e.gl_ext_texture_edge_clamp = e.gl_ext_texture_env_combine = false;
  e.gl_ext_texture_env_dot3 = e.gl_ibm_texture_mirrored_repeat = e.gl_nv_blend_square = false;
  e.gl_nv_path_rendering = false;
}

// Every maximal run of characters other than a blank (0x20) is one name;
// tabs belong to names.
std::vector<std::string> namesOf(const char* list) {
  std::vector<std::string> names;
  // A null list counts as an empty one, which is what makes isSupported true for null.
  if (!list) return names;
  const std::string text(list);
  std::string::size_type start = 0;
  while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
    std::string::size_type end = text.find(' ', start);
    // For the last name end is npos, and substr cuts the oversized length at the end of the text.
    // With " a  b" the first pass takes 1 character at 1, the second starts at 4 and takes the
    // rest, giving "a" and "b".
    names.push_back(text.substr(start, end - start));
    // After the last name start becomes npos, from where find_first_not_of finds nothing, and the
    // loop ends.
    start = end;
  }
  return names;
}

// The set is ordered, so the names come out sorted and without duplicates, whatever order the
// driver or the environment gave them in.
std::string joinedWithBlanks(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ' ';
    text += name;
  }
  return text;
}

// A few drivers take fewer generic attributes than they report.
bool limitsVertexAttribsToEight(const ContextInfo& info) {
  // The vendor must match exactly, and it is the driver's own text: replacing the reported vendor
  // through ZORVEL_GL_VENDOR does not change the limit.
  return info.vendor == "Qualcomm" || info.vendor == "Chromium" || info.limitedProfile;
}

}  // namespace

EmuInfo::EmuInfo()
    : maxAttribStackDepth(0),
      maxClientAttribStackDepth(0),
      maxCombinedTextureImageUnits(0),
      maxDebugMessageLength(0),
      maxDrawBuffers(0),
      maxTextureCoords(0),
      maxTextureUnits(0),
      maxVertexAttribBindings(0),
      maxVertexAttribs(0),
      maxViewports(0) {
  clearEmulatedFlags(*this);
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, "EmuInfo::EmuInfo", "()");
}

EmuInfo::~EmuInfo() {
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, "EmuInfo::~EmuInfo", "()");
}

void EmuInfo::init(const ContextInfo& info) {
  vendor = info.vendor;
  renderer = info.renderer;
  version = info.version;
  extensionSet = info.extensionSet;
  // Added before the environment is read, so a list in ZORVEL_GL_EXTENSIONS replaces these names
  // too, not just the driver's.
  for (const char* name : kOurExtensions) extensionSet.insert(name);

  getEnv("ZORVEL_GL_VENDOR", vendor, true);
  getEnv("ZORVEL_GL_RENDERER", renderer, true);
  getEnv("ZORVEL_GL_VERSION", version, true);
  if (const char* list = getEnv("ZORVEL_GL_EXTENSIONS")) {
    // The list replaces the set rather than adding to it; one of blanks alone leaves nothing
    // advertised. Answers of getExtension stay the same, since it does not look at this set.
    extensionSet.clear();
    for (const std::string& name : namesOf(list)) extensionSet.insert(name);
  }
  // Joined only once the set is settled; a later change to extensionSet does not reach this text.
  extensions = joinedWithBlanks(extensionSet);

  // Testing the switch first avoids building the line when info logging is off, which matters most
  // for the long extension text.
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, EmuInfoLine::vendor));
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, EmuInfoLine::renderer));
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, EmuInfoLine::version));
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, EmuInfoLine::extensions));

  // Any flag set before this point is lost, so emulators must record theirs after init.
  clearEmulatedFlags(*this);
  maxAttribStackDepth = info.maxAttribStackDepth;
  maxClientAttribStackDepth = info.maxClientAttribStackDepth;
  maxCombinedTextureImageUnits = info.maxCombinedTextureImageUnits;
  maxDebugMessageLength = info.maxDebugMessageLength;
  maxDrawBuffers = info.maxDrawBuffers;
  maxTextureCoords = info.maxTextureCoords;
  maxTextureUnits = info.maxTextureUnits;
  maxVertexAttribBindings = info.maxVertexAttribBindings;
  maxVertexAttribs = info.maxVertexAttribs;
  maxViewports = info.maxViewports;

  // At most 16 generic vertex attributes are reported, and 8 on drivers
  // that take fewer than they report.
  if (maxVertexAttribs > 16) maxVertexAttribs = 16;
  // Applied after the general cap: a listed driver reporting 32 goes to 16 and then 8, while one
  // reporting 4 keeps 4. The info line follows so that it shows the final number.
  if (limitsVertexAttribsToEight(info) && maxVertexAttribs > 8) maxVertexAttribs = 8;
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, EmuInfoLine::vertexAttribs));
}

// The driver's answer comes first, so an extension it has is usable even while its emulation flag
// is clear. Names are compared whole and with case.
bool EmuInfo::getExtension(const ContextInfo& info, const char* name) const {
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, "EmuInfo::getExtension ", quoted(name));
  if (!name) return false;
  if (info.getExtension(name)) return true;
  // A name found in this table is settled by its flag, true or false, and the search goes no
  // further.
  for (const EmulatedExtension& e : kEmulated)
    if (std::strcmp(name, e.name) == 0) return e.flag(*this);
  for (const char* own : kAlwaysSupported)
    if (std::strcmp(name, own) == 0) return true;
  return false;
}

bool EmuInfo::isSupported(const ContextInfo& info, const char* names) const {
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, "EmuInfo::isSupported ", quoted(names));
  // Stops at the first name that fails, so later names are not looked up.
  for (const std::string& name : namesOf(names))
    if (!getExtension(info, name.c_str())) return false;
  return true;
}

std::string infoLineText(const EmuInfo& info, EmuInfoLine line) {
  using boost::print::print_string;
  // The labels are padded to one width so that the colons line up in the log.
  switch (line) {
    case EmuInfoLine::vendor: return print_string("Zorvel vendor     : ", info.vendor);
    case EmuInfoLine::renderer: return print_string("Zorvel renderer   : ", info.renderer);
    case EmuInfoLine::version: return print_string("Zorvel version    : ", info.version);
    case EmuInfoLine::extensions: return print_string("Zorvel extensions : ", info.extensions);
    case EmuInfoLine::vertexAttribs: return print_string("Zorvel  v attribs : ", info.maxVertexAttribs);
  }
  // Reached only for a value outside the enumerators, as each of them returns above.
  return std::string();
}

}  // namespace Zorvel
