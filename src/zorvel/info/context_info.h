#pragma once
// The driver description of a context: what the driver behind it reports,
// as far as the ES 2.0 driver table can use it. Filled once, when the context
// is first made current, and read in place by everything that decides what
// the driver can do.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "generated/gl_types.gen.h"
#include "generated/known_extensions.gen.h"

namespace Zorvel {

class ZorvelContext;

struct ContextInfo {
  ContextInfo();
  ~ContextInfo();
  ContextInfo(const ContextInfo&) = delete;
  ContextInfo& operator=(const ContextInfo&) = delete;

  // Fills the record from the driver layer of `ctx`; runs once, on a record
  // as the constructor left it.
  void init(const ZorvelContext& ctx);
  // Counts GL_OES_mapbuffer as present, once the context has put its three
  // functions from the driver into its driver table (where the driver
  // reports it: mapBufferReported).
  void countMapBufferOES();
  // The same for GL_EXT_map_buffer_range's two functions
  // (mapBufferRangeReported), which only a context that counts
  // GL_OES_mapbuffer puts in: its mappings are unmapped by glUnmapBufferOES.
  void countMapBufferRangeEXT();

  // The flag of a known extension; false for any other name and for null.
  bool getExtension(const char* name) const;
  // The flag of the known extension number `index` (flag order).
  bool extensionFlag(unsigned int index) const;

  // Whether the driver has pixel-pack and pixel-unpack buffers, so that
  // their bindings are queries that cannot fail.
  bool hasPixelBuffers() const;
  // Whether the driver binds a framebuffer for reading apart from the one
  // it draws to (GL_READ_FRAMEBUFFER and GL_DRAW_FRAMEBUFFER), so that
  // glReadPixels reads the first.
  bool hasReadFramebuffer() const;

  static bool stringSetFind(const std::set<std::string>& set, const std::string& name);

  std::string vendor;
  std::string renderer;
  std::string version;
  // The driver's extension text as it gave it (names joined by blanks for a
  // core profile).
  std::string extensions;
  // The driver's extensions that the driver table can serve, each once.
  std::set<std::string> extensionSet;

  bool compat : 1;
  bool core : 1;
  bool es1 : 1;
  bool es2 : 1;
  bool limitedProfile : 1;  // never set; counts as a profile that is no compatibility one

  int glVersionMajor;
  int glVersionMinor;
  // Cumulative: a set flag implies every lower one. Clear for ES drivers.
  bool gl_version_1_0 : 1;
  bool gl_version_1_1 : 1;
  bool gl_version_1_2 : 1;
  bool gl_version_1_3 : 1;
  bool gl_version_1_4 : 1;
  bool gl_version_1_5 : 1;
  bool gl_version_2_0 : 1;
  bool gl_version_2_1 : 1;
  bool gl_version_3_0 : 1;
  bool gl_version_3_1 : 1;
  bool gl_version_3_2 : 1;
  bool gl_version_3_3 : 1;
  bool gl_version_4_0 : 1;
  bool gl_version_4_1 : 1;
  bool gl_version_4_2 : 1;
  bool gl_version_4_3 : 1;
  bool gl_version_4_4 : 1;
  bool gl_version_4_5 : 1;

  // The ES version, at most 2.0: the driver table calls no ES 3 function.
  int esVersionMajor;
  int esVersionMinor;

  // Three further version groups that nothing fills.
  int versionAMajor;
  int versionAMinor;
  int versionBMajor;
  int versionBMinor;
  bool version_b_1_0 : 1;
  bool version_b_1_1 : 1;
  bool version_b_1_2 : 1;
  bool version_b_1_3 : 1;
  bool version_b_1_4 : 1;
  int versionCMajor;
  int versionCMinor;
  bool version_c_1_0 : 1;
  bool version_c_1_1 : 1;
  bool version_c_1_2 : 1;

  // One flag per known extension, named after it in lower case.
#define ZORVEL_EXTENSION_FLAG(index, flag, name) bool flag : 1;
  ZORVEL_KNOWN_EXTENSIONS(ZORVEL_EXTENSION_FLAG)
#undef ZORVEL_EXTENSION_FLAG

  std::uint32_t maxAttribStackDepth;
  std::uint32_t maxClientAttribStackDepth;
  std::uint32_t maxCombinedTextureImageUnits;
  std::uint32_t maxDebugMessageLength;
  std::uint32_t maxDrawBuffers;
  std::uint32_t maxTextureCoords;
  // GL_MAX_TEXTURE_SIZE (0 when the driver did not say): the filter refuses
  // a texture image beyond it before the driver sees one.
  std::uint32_t maxTextureSize;
  std::uint32_t maxTextureUnits;
  std::uint32_t maxVertexAttribBindings;
  std::uint32_t maxVertexAttribs;
  std::uint32_t maxViewports;
  // Varying vectors (ES 2.0, core) or varying floats (compatibility).
  std::uint32_t maxVaryings;
  // The uniform vectors of each stage (ES 2.0; 0 elsewhere): the layer
  // answers GL 2.0's uniform components from them.
  std::uint32_t maxVertexUniformVectors;
  std::uint32_t maxFragmentUniformVectors;
  // The fragment stage has highp integers (ES 2.0; false elsewhere).
  bool fragmentHighInt = false;

  GLboolean quadsFollowProvokingVertex;

  // The driver's extension list names GL_OES_mapbuffer (whether or not its
  // functions could be found).
  bool mapBufferReported = false;
  // And GL_EXT_map_buffer_range.
  bool mapBufferRangeReported = false;
  // ZORVEL_FORCE_CORE_PROFILE made an ES driver's profile core: the shaders
  // the layer generates for a core profile do not compile there.
  bool coreForcedOnES = false;
};

// What a GL_VERSION text says of its driver, by exact prefix: "OpenGL
// ES-CM" names an ES 1 driver, "OpenGL ES " an ES driver of the version
// that follows, any other text a desktop GL version (its leading numbers,
// "4.6 (Compatibility Profile) Mesa ..."). The ES major version mends a
// prefix that says otherwise ("OpenGL ES 1.1" is ES 1). Numbers the text
// does not hold stay 0. The driver description reads it, and so does the
// refusal of a driver context of a kind the layer cannot drive.
struct DriverVersion {
  bool es1 = false;
  bool es2 = false;  // ES 2.0 or later
  int glMajor = 0;
  int glMinor = 0;
  int esMajor = 0;
  int esMinor = 0;
};
DriverVersion readDriverVersion(const std::string& version);

// Driver queries of the initialisation, straight through the driver layer.
// The driver's text for `name`; empty when it gives none.
std::string getString(const ZorvelContext& ctx, GLenum name);
// Reads one pending driver error and warns of it, naming `where`.
void warnGLError(const ZorvelContext& ctx, const char* where);

// Whether `s` begins with `prefix`, compared byte by byte.
inline bool starts_with(const std::string& s, const char* prefix) {
  return std::strncmp(s.c_str(), prefix, std::strlen(prefix)) == 0;
}

// The info lines the initialisation writes, in the order it writes them.
enum class ContextInfoLine { vendor, renderer, version, extensions, vertexAttribs, varyings };
std::string infoLineText(const ContextInfo& info, ContextInfoLine line);
// "glGetError returned " + the error's text (its number when it has none) + " " + where.
std::string glErrorWarningText(GLenum error, const char* where);

}  // namespace Zorvel
