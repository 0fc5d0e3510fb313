#pragma once
// The reported description of a context: what the layer tells the
// application in place of the driver. Derived once from the driver
// description and the environment; the context's initialisation and the
// emulators then record what they provide.
#include <cstdint>
#include <set>
#include <string>

namespace Zorvel {

struct ContextInfo;

struct EmuInfo {
  EmuInfo();
  ~EmuInfo();
  EmuInfo(const EmuInfo&) = delete;
  EmuInfo& operator=(const EmuInfo&) = delete;

  // Derives the texts, the advertised extensions and the limits from the
  // driver description; ZORVEL_GL_VENDOR, ZORVEL_GL_RENDERER,
  // ZORVEL_GL_VERSION and ZORVEL_GL_EXTENSIONS replace what they name.
  void init(const ContextInfo& info);

  // Whether the application may use the extension: the driver has it, the
  // layer emulates it, or it is one of the layer's own. False for null.
  bool getExtension(const ContextInfo& info, const char* name) const;
  // Whether every name of the blank-separated list passes getExtension;
  // true for an empty or null list.
  bool isSupported(const ContextInfo& info, const char* names) const;

  std::string vendor;
  std::string renderer;
  std::string version;
  // extensionSet joined with blanks as init left it.
  std::string extensions;
  std::set<std::string> extensionSet;

  // Extensions the layer provides by emulation (or that the driver was found
  // not to need emulating); set while the emulators are created.
  bool gl_arb_draw_buffers : 1;
  bool gl_arb_draw_elements_base_vertex : 1;
  bool gl_arb_multitexture : 1;
  bool gl_arb_sampler_objects : 1;
  bool gl_arb_texture_cube_map : 1;
  bool gl_arb_texture_env_combine : 1;
  bool gl_arb_texture_env_dot3 : 1;
  bool gl_arb_texture_storage : 1;
  bool gl_arb_vertex_array_object : 1;
  bool gl_ati_draw_buffers : 1;
  bool gl_ext_blend_color : 1;
  bool gl_ext_blend_subtract : 1;
  bool gl_ext_direct_state_access : 1;
  bool gl_ext_framebuffer_blit : 1;
  bool gl_ext_framebuffer_object : 1;
  bool gl_ext_texture_cube_map : 1;
  bool gl_ext_texture_edge_clamp : 1;
  bool gl_ext_texture_env_combine : 1;
  bool gl_ext_texture_env_dot3 : 1;
  bool gl_ibm_texture_mirrored_repeat : 1;
  bool gl_nv_blend_square : 1;
  bool gl_nv_path_rendering : 1;

  // The limits as the application sees them.
  std::uint32_t maxAttribStackDepth;
  std::uint32_t maxClientAttribStackDepth;
  std::uint32_t maxCombinedTextureImageUnits;
  std::uint32_t maxDebugMessageLength;
  std::uint32_t maxDrawBuffers;
  std::uint32_t maxTextureCoords;
  std::uint32_t maxTextureUnits;
  std::uint32_t maxVertexAttribBindings;
  std::uint32_t maxVertexAttribs;
  std::uint32_t maxViewports;
};

// The info lines init writes, in the order it writes them.
enum class EmuInfoLine { vendor, renderer, version, extensions, vertexAttribs };
std::string infoLineText(const EmuInfo& info, EmuInfoLine line);

}  // namespace Zorvel
