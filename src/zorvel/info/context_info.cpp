/*
 * Finds out what kind of driver a context has and keeps the answer in its ContextInfo: strings,
 * version, profile, extensions and limits, all asked through the driver's function table.
 * ContextInfo::init runs the steps in a fixed order, because each reads what the ones before it
 * stored: the version text gives the kind of driver, that gives the profile, the profile decides
 * how extensions are listed and which limits are asked. The flags and limits are then plain
 * members that the query methods read without another driver call. The functions at the end fetch
 * driver strings, report GL errors and word the log lines.
 */
#include "info/context_info.h"

#include <boost/print/core.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/context.h"
#include "info/token.h"
#include "log/config.h"
#include "log/logging.h"

namespace Zorvel {

namespace {

typedef std::vector<std::string> NameList;

// Every maximal run of characters other than a blank is one name.
void splitAtBlanks(const std::string& text, NameList& names) {
  // For " a  bc" the first pass finds start 1 and end 2 and stores "a"; the second finds start 4
  // and no further blank, so end is npos, substr stops at the end of the text and stores "bc". The
  // next search from npos finds nothing, which ends the loop. Empty text or blanks alone add no
  // name.
  std::string::size_type start = 0;
  while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
    std::string::size_type end = text.find(' ', start);
    names.push_back(text.substr(start, end - start));
    start = end;
  }
}

// The blank goes in front of every name but the first, so the text has none at either end and
// splitAtBlanks would give the same names back.
std::string joinedWithBlanks(const NameList& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ' ';
    text += name;
  }
  return text;
}

const DispatchTableGL& driverOf(const ZorvelContext& ctx) { return ctx.dispatcher.driver; }

// One integer limit; a driver that rejects the query leaves the start value.
void queryInteger(const ZorvelContext& ctx, GLenum pname, std::uint32_t& value) {
  Proc::glGetIntegerv getIntegerv = driverOf(ctx).get<Slot::glGetIntegerv>();
  // Without the function the value stays as the caller set it, just as after a rejected query.
  if (!getIntegerv) return;
  // Seeding the answer with the start value is what keeps it on a rejected query, where GL writes
  // nothing: maxDebugMessageLength goes in as 1024 and comes back as 1024.
  GLint answer = static_cast<GLint>(value);
  getIntegerv(pname, &answer);
  value = static_cast<std::uint32_t>(answer);
}

// Starts from 0, so a result of 0 may also mean that the function is missing or the query was
// rejected. The callers take it as no profile bit, or no extensions.
GLint queryInteger(const ZorvelContext& ctx, GLenum pname) {
  std::uint32_t value = 0;
  queryInteger(ctx, pname, value);
  return static_cast<GLint>(value);
}

// ES 2.0 leaves highp optional in the fragment stage: a driver without it
// answers a range of 0 for its high integers.
bool fragmentHasHighInt(const ZorvelContext& ctx) {
  Proc::glGetShaderPrecisionFormat getPrecision = driverOf(ctx).get<Slot::glGetShaderPrecisionFormat>();
  if (!getPrecision) return false;
  // The zeros matter: a driver that rejects the query leaves them, and that counts as no high
  // integers.
  GLint range[2] = {0, 0}, precision = 0;
  getPrecision(GL_FRAGMENT_SHADER, GL_HIGH_INT, range, &precision);
  // The range holds base 2 logarithms of the smallest and largest magnitudes, so 32-bit two's
  // complement integers answer 31 and 30. One value other than 0 is enough.
  return range[0] != 0 || range[1] != 0;
}

// An extension whose commands lie outside the ES 2.0 command set cannot be
// used through the driver table, whatever the driver offers.
bool driverTableServes(const std::string& name) {
  // Binary search over the half-open range from low to high. It needs extensionsBeyondES2 sorted
  // ascending in the order of std::string::compare; an entry out of place could be missed, and its
  // extension would then pass as usable. With 5 entries the first probe is 2; a name that sorts
  // after it moves low to 3, and the next probe is 4.
  unsigned int low = 0, high = extensionsBeyondES2Count;
  while (low < high) {
    unsigned int middle = low + (high - low) / 2;
    int order = name.compare(extensionsBeyondES2[middle]);
    if (order == 0) return false;
    if (order > 0)
      low = middle + 1;
    else
      high = middle;
  }
  return true;
}

// The two extensions beyond the ES 2.0 command set whose functions the
// driver table can take in (Driver::addMapBufferOES, addMapBufferRangeEXT).
const char* const kMapBuffer = "GL_OES_mapbuffer";
const char* const kMapBufferRange = "GL_EXT_map_buffer_range";

// getExtension uses a position in this array as the index for extensionFlag, so the indices in
// ZORVEL_KNOWN_EXTENSIONS must run from 0 without gaps, in list order.
const char* const kKnownExtensionName[] = {
#define ZORVEL_EXTENSION_NAME(index, flag, name) name,
    ZORVEL_KNOWN_EXTENSIONS(ZORVEL_EXTENSION_NAME)
#undef ZORVEL_EXTENSION_NAME
};

}  // namespace

// Nothing is asked of the driver here. Until init runs, a version of -1 means not read, and the
// flags and limits say that nothing is there. The extension flags are cleared, set, looked up and
// named by expanding the same list, so a new entry in ZORVEL_KNOWN_EXTENSIONS needs no edit to
// these expansions.
ContextInfo::ContextInfo()
    : compat(false),
      core(false),
      es1(false),
      es2(false),
      limitedProfile(false),
      glVersionMajor(-1),
      glVersionMinor(-1),
      gl_version_1_0(false),
      gl_version_1_1(false),
      gl_version_1_2(false),
      gl_version_1_3(false),
      gl_version_1_4(false),
      gl_version_1_5(false),
      gl_version_2_0(false),
      gl_version_2_1(false),
      gl_version_3_0(false),
      gl_version_3_1(false),
      gl_version_3_2(false),
      gl_version_3_3(false),
      gl_version_4_0(false),
      gl_version_4_1(false),
      gl_version_4_2(false),
      gl_version_4_3(false),
      gl_version_4_4(false),
      gl_version_4_5(false),
      esVersionMajor(-1),
      esVersionMinor(-1),
      versionAMajor(-1),
      versionAMinor(-1),
      versionBMajor(-1),
      versionBMinor(-1),
      version_b_1_0(false),
      version_b_1_1(false),
      version_b_1_2(false),
      version_b_1_3(false),
      version_b_1_4(false),
      versionCMajor(-1),
      versionCMinor(-1),
      version_c_1_0(false),
      version_c_1_1(false),
      version_c_1_2(false),
#define ZORVEL_EXTENSION_CLEAR(index, flag, name) flag(false),
      ZORVEL_KNOWN_EXTENSIONS(ZORVEL_EXTENSION_CLEAR)
#undef ZORVEL_EXTENSION_CLEAR
      maxAttribStackDepth(0),
      maxClientAttribStackDepth(0),
      maxCombinedTextureImageUnits(0),
      maxDebugMessageLength(0),
      maxDrawBuffers(0),
      maxTextureCoords(0),
      maxTextureSize(0),
      maxTextureUnits(0),
      maxVertexAttribBindings(0),
      maxVertexAttribs(0),
      maxViewports(0),
      maxVaryings(0),
      maxVertexUniformVectors(0),
      maxFragmentUniformVectors(0),
      quadsFollowProvokingVertex(GL_FALSE) {
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, "ContextInfo::ContextInfo", "()");
}

ContextInfo::~ContextInfo() {
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, "ContextInfo::~ContextInfo", "()");
}

// Pixel buffers became part of desktop GL in 2.1. With an ES profile init leaves the version flags
// false, so there only the extensions can answer yes.
bool ContextInfo::hasPixelBuffers() const {
  return gl_version_2_1 || gl_arb_pixel_buffer_object || gl_ext_pixel_buffer_object || gl_nv_pixel_buffer_object;
}

bool ContextInfo::hasReadFramebuffer() const {
  // The last clause serves a desktop driver forced to the ES 2.0 profile: its version flags stay
  // false, but glVersionMajor keeps what the driver reported. A 4.6 driver has gl_version_3_0
  // false there and still passes with 4 > 2.
  return gl_version_3_0 || gl_ext_framebuffer_blit || gl_nv_framebuffer_blit || (es2 && glVersionMajor > 2);
}

bool ContextInfo::stringSetFind(const std::set<std::string>& set, const std::string& name) {
  return set.find(name) != set.end();
}

bool ContextInfo::extensionFlag(unsigned int index) const {
  // One case is generated per known extension, so two entries with the same index do not compile.
  // An index beyond the list falls through to false.
  switch (index) {
#define ZORVEL_EXTENSION_CASE(index, flag, name) \
  case index:                                    \
    return flag;
    ZORVEL_KNOWN_EXTENSIONS(ZORVEL_EXTENSION_CASE)
#undef ZORVEL_EXTENSION_CASE
  }
  return false;
}

bool ContextInfo::getExtension(const char* name) const {
  if (Logging::enableInternal)
    Logging::Emit(Logging::internal, ZORVEL_HERE, "ContextInfo::getExtension ", boost::print::print_string(boost::print::quote(name)));
  if (!name) return false;
  // Only names in the known list are found. Another extension the driver reports answers false
  // here, even though extensionSet may hold it.
  for (unsigned int i = 0; i < ZORVEL_KNOWN_EXTENSION_COUNT; ++i)
    if (std::strcmp(name, kKnownExtensionName[i]) == 0) return extensionFlag(i);
  return false;
}

namespace {

// How to get Mesa's ES 2.0 context in place of a later one. ZorvelForceES2
// sets MESA_GLES_VERSION_OVERRIDE only where the environment does not: a
// value of the user's own is what asked for the later version.
std::string laterESAdvice() {
  const char* override = std::getenv("MESA_GLES_VERSION_OVERRIDE");
  // A value such as "3.2" gets the advice about the environment; an unset variable or exactly
  // "2.0" gets the advice to call ZorvelForceES2().
  if (override && std::strcmp(override, "2.0") != 0)
    return boost::print::print_string("MESA_GLES_VERSION_OVERRIDE=", override,
                                      " in the environment asks Mesa for it, ZorvelForceES2() or not: unset it or set "
                                      "2.0");
  return "ZorvelForceES2() before eglInitialize asks Mesa for ES 2.0";
}

// The kind of driver and its version, from the version text alone.
void readVersion(ContextInfo& info) {
  // Needs info.version to be filled already.
  const DriverVersion driver = readDriverVersion(info.version);
  info.es1 = driver.es1;
  info.es2 = driver.es2;
  info.glVersionMajor = driver.glMajor;
  info.glVersionMinor = driver.glMinor;
  info.esVersionMajor = driver.esMajor;
  info.esVersionMinor = driver.esMinor;
  // An ES 3 driver is an ES 2.0 driver to the layer: the driver table holds
  // only the ES 2.0 functions, so nothing of ES 3 can be called. It behaves
  // as ES 3 all the same (Mesa's ES 3.2 context is what an application gets
  // that forgot to ask for ES 2.0), which the user is told.
  if (info.es2 && (info.esVersionMajor > 2 || (info.esVersionMajor == 2 && info.esVersionMinor > 0))) {
    if (Logging::enableWarning)
      Logging::Emit(Logging::warning, ZORVEL_HERE, nullptr,
                    boost::print::print_string("The driver reports ", info.version,
                                               ": Zorvel uses it as OpenGL ES 2.0 (", laterESAdvice(), ")."));
    // Lowered whether or not warnings are logged. "OpenGL ES 3.2" is read as 3 and 2 and stored as
    // 2 and 0, while info.version keeps the driver's own text.
    info.esVersionMajor = 2;
    info.esVersionMinor = 0;
  }
}

void readProfile(ContextInfo& info, const ZorvelContext& ctx) {
  // Taken before the forced profiles below rewrite es1 and es2, since coreForcedOnES has to know
  // what the driver really is.
  const bool esDriver = info.es1 || info.es2;
  bool desktop = !esDriver;
  // Profiles exist from GL 3.2 on: 3.1 gives false, 3.2 and 4.0 give true. Older drivers do not
  // know the profile mask, and asking them would raise a GL error.
  bool hasProfiles = info.glVersionMajor > 3 || (info.glVersionMajor == 3 && info.glVersionMinor > 1);
  if (desktop && hasProfiles) {
    const GLint kCoreProfileBit = 0x1;
    info.core = (queryInteger(ctx, GL_CONTEXT_PROFILE_MASK) & kCoreProfileBit) != 0;
  }
  // Compatibility is what remains. A desktop driver older than 3.2, or one whose mask lacks the
  // core bit or could not be read, ends up here.
  info.compat = !info.core && !info.es1 && !info.es2 && !info.limitedProfile;
  if (Config::forceCoreProfile) {
    info.compat = info.es1 = info.es2 = false;
    info.core = true;
  }
  // Tested after the forced core profile, so ES 2.0 wins when both are set. It also clears core,
  // which leaves coreForcedOnES false.
  if (Config::forceES2Profile) {
    info.compat = info.core = info.es1 = false;
    info.es2 = true;
  }
  info.coreForcedOnES = info.core && esDriver;
}

// The names one by one from a core profile, or split from the extension text.
void readExtensionNames(ContextInfo& info, const ZorvelContext& ctx, NameList& names) {
  // An ES driver forced to the core profile lists its extensions in one
  // text (an ES 2.0 one has no GL_NUM_EXTENSIONS to ask).
  if (info.core && !info.coreForcedOnES) {
    // A core profile no longer answers glGetString for GL_EXTENSIONS, so the names are fetched by
    // index.
    GLint count = queryInteger(ctx, GL_NUM_EXTENSIONS);
    Proc::glGetStringi getStringi = driverOf(ctx).get<Slot::glGetStringi>();
    if (getStringi) {
      for (GLint i = 0; i < count; ++i) {
        const GLubyte* name = getStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (name && *name) names.push_back(reinterpret_cast<const char*>(name));
      }
      // Rebuilds the single text that the other path gets from the driver, so info.extensions has
      // the same form either way.
      info.extensions = joinedWithBlanks(names);
      return;
    }
    // Without glGetStringi (which no ES 2.0 driver table has) the names
    // come from the one text.
    if (count <= 0) return;
  }
  info.extensions = getString(ctx, GL_EXTENSIONS);
  splitAtBlanks(info.extensions, names);
}

// Works from the newest version down, each flag taking in the one above it, so the order of the
// lines must stay. For 3.3 the flags from 4.5 to 4.0 are false, gl_version_3_3 is true and so is
// every older one. A 4.6 driver sets gl_version_4_5 through m > 4. The flags for a minor version
// of 0 below accept any minor of their major.
void setVersionFlags(ContextInfo& info) {
  const int M = info.glVersionMajor, m = info.glVersionMinor;
  info.gl_version_4_5 = M > 4 || (M == 4 && m > 4);
  info.gl_version_4_4 = info.gl_version_4_5 || (M == 4 && m == 4);
  info.gl_version_4_3 = info.gl_version_4_4 || (M == 4 && m == 3);
  info.gl_version_4_2 = info.gl_version_4_3 || (M == 4 && m == 2);
  info.gl_version_4_1 = info.gl_version_4_2 || (M == 4 && m == 1);
  info.gl_version_4_0 = info.gl_version_4_1 || M == 4;
  info.gl_version_3_3 = info.gl_version_4_0 || (M == 3 && m == 3);
  info.gl_version_3_2 = info.gl_version_3_3 || (M == 3 && m == 2);
  info.gl_version_3_1 = info.gl_version_3_2 || (M == 3 && m == 1);
  info.gl_version_3_0 = info.gl_version_3_1 || M == 3;
  info.gl_version_2_1 = info.gl_version_3_0 || (M == 2 && m == 1);
  info.gl_version_2_0 = info.gl_version_2_1 || M == 2;
  info.gl_version_1_5 = info.gl_version_2_0 || (M == 1 && m == 5);
  info.gl_version_1_4 = info.gl_version_1_5 || (M == 1 && m == 4);
  info.gl_version_1_3 = info.gl_version_1_4 || (M == 1 && m == 3);
  info.gl_version_1_2 = info.gl_version_1_3 || (M == 1 && m == 2);
  info.gl_version_1_1 = info.gl_version_1_2 || (M == 1 && m == 1);
  info.gl_version_1_0 = info.gl_version_1_1 || M == 1;
}

// Looks the names up in extensionSet, not in the driver's text, so the set must be filled first.
// An extension that driverTableServes turned down gets a false flag even if the driver reports it.
void setExtensionFlags(ContextInfo& info) {
#define ZORVEL_EXTENSION_SET(index, flag, name) info.flag = ContextInfo::stringSetFind(info.extensionSet, name);
  ZORVEL_KNOWN_EXTENSIONS(ZORVEL_EXTENSION_SET)
#undef ZORVEL_EXTENSION_SET
}

void readLimits(ContextInfo& info, const ZorvelContext& ctx) {
  // A limit that the profile has no query for, or whose query fails, stays 0.
  info.maxAttribStackDepth = info.maxClientAttribStackDepth = info.maxCombinedTextureImageUnits = 0;
  info.maxDrawBuffers = info.maxTextureCoords = info.maxTextureSize = info.maxTextureUnits = 0;
  info.maxVertexAttribBindings = info.maxVertexAttribs = info.maxViewports = info.maxVaryings = 0;
  info.maxVertexUniformVectors = info.maxFragmentUniformVectors = 0;
  info.fragmentHighInt = false;
  // Kept when no debug extension is present or the driver rejects the query further down.
  info.maxDebugMessageLength = 1024;

  // Follows the profile in use, not the driver: an ES driver forced to core counts as desktop.
  // What it then rejects stays at its start value, and the error is left for the warnGLError that
  // closes init.
  const bool desktop = info.core || info.compat;
  if (info.compat) queryInteger(ctx, GL_MAX_ATTRIB_STACK_DEPTH, info.maxAttribStackDepth);
  if (info.compat) queryInteger(ctx, GL_MAX_CLIENT_ATTRIB_STACK_DEPTH, info.maxClientAttribStackDepth);
  if (!info.es1) queryInteger(ctx, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, info.maxCombinedTextureImageUnits);
  if (desktop) queryInteger(ctx, GL_MAX_DRAW_BUFFERS, info.maxDrawBuffers);
  if (info.compat) queryInteger(ctx, GL_MAX_TEXTURE_COORDS, info.maxTextureCoords);
  if (info.es1 || info.compat) queryInteger(ctx, GL_MAX_TEXTURE_UNITS, info.maxTextureUnits);
  queryInteger(ctx, GL_MAX_TEXTURE_SIZE, info.maxTextureSize);
  // The unit differs by profile: ES 2.0 and core count vectors of four components, compatibility
  // counts single floats, so 8 of the former hold as much as 32 of the latter. ES 1 leaves 0.
  if (info.es2 || info.core)
    queryInteger(ctx, GL_MAX_VARYING_VECTORS, info.maxVaryings);
  else if (info.compat)
    queryInteger(ctx, GL_MAX_VARYING_FLOATS, info.maxVaryings);
  if (info.es2) {
    queryInteger(ctx, GL_MAX_VERTEX_UNIFORM_VECTORS, info.maxVertexUniformVectors);
    queryInteger(ctx, GL_MAX_FRAGMENT_UNIFORM_VECTORS, info.maxFragmentUniformVectors);
    info.fragmentHighInt = fragmentHasHighInt(ctx);
  }
  // ES 1 has no generic vertex attributes and so no such limit to ask for; the number is fixed
  // here.
  if (info.es1)
    info.maxVertexAttribs = 8;
  else
    queryInteger(ctx, GL_MAX_VERTEX_ATTRIBS, info.maxVertexAttribs);
  // This test and those below read the version and extension flags, so both must be set before the
  // limits are read. They keep a driver from being asked for a limit it does not know.
  if (desktop && (info.gl_version_4_3 || info.gl_arb_vertex_attrib_binding))
    queryInteger(ctx, GL_MAX_VERTEX_ATTRIB_BINDINGS, info.maxVertexAttribBindings);
  if (desktop && (info.gl_version_4_1 || info.gl_arb_viewport_array))
    queryInteger(ctx, GL_MAX_VIEWPORTS, info.maxViewports);
  if (info.gl_arb_debug_output || info.gl_khr_debug || info.gl_amd_debug_output)
    queryInteger(ctx, GL_MAX_DEBUG_MESSAGE_LENGTH, info.maxDebugMessageLength);
  if (info.compat && (info.gl_version_3_2 || info.gl_arb_provoking_vertex || info.gl_ext_provoking_vertex)) {
    Proc::glGetBooleanv getBooleanv = driverOf(ctx).get<Slot::glGetBooleanv>();
    // Written straight into the member, so a rejected query leaves the GL_FALSE it was constructed
    // with.
    if (getBooleanv) getBooleanv(GL_QUADS_FOLLOW_PROVOKING_VERTEX_CONVENTION, &info.quadsFollowProvokingVertex);
  }
}

}  // namespace

// The prefix picks the kind of driver and the scan reads two numbers, ignoring what follows:
// "OpenGL ES 3.2 Mesa" gives es2 with 3 and 2, "4.6.0" gives a desktop driver with 4 and 6. Where
// the scan finds no number, the fields keep their defaults. Text with neither prefix, even empty
// text, leaves es1 and es2 unset, which readProfile takes as desktop.
DriverVersion readDriverVersion(const std::string& version) {
  DriverVersion driver;
  const char* text = version.c_str();
  driver.es1 = starts_with(version, "OpenGL ES-CM");
  if (driver.es1) {
    std::sscanf(text, "OpenGL ES-CM %d.%d", &driver.esMajor, &driver.esMinor);
  } else {
    driver.es2 = starts_with(version, "OpenGL ES ");
    if (driver.es2)
      std::sscanf(text, "OpenGL ES %d.%d", &driver.esMajor, &driver.esMinor);
    else
      std::sscanf(text, "%d.%d", &driver.glMajor, &driver.glMinor);
  }
  // The major number overrules the prefix: "OpenGL ES 1.1", without the CM, is first marked es2
  // and is turned into es1 here. The other branch does the reverse for a CM text that says 2.
  if (!driver.es1 && driver.esMajor == 1) {
    driver.es1 = true;
    driver.es2 = false;
  } else if (!driver.es2 && driver.esMajor == 2) {
    driver.es1 = false;
    driver.es2 = true;
  }
  return driver;
}

// The driver's function table must be filled and its context current, or the queries have nothing
// to answer them.
void ContextInfo::init(const ZorvelContext& ctx) {
  // Reading an error also clears it, so one left over from earlier calls is not blamed on the
  // queries below.
  warnGLError(ctx, "before Zorvel context initialization.");
  vendor = getString(ctx, GL_VENDOR);
  renderer = getString(ctx, GL_RENDERER);
  version = getString(ctx, GL_VERSION);
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, ContextInfoLine::vendor));
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, ContextInfoLine::renderer));
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, ContextInfoLine::version));

  readVersion(*this);
  readProfile(*this, ctx);
  NameList names;
  readExtensionNames(*this, ctx, names);
  // extensionSet takes only what the driver table can serve, while info.extensions keeps the full
  // list. The two map-buffer names are noted separately, so that a report of them is remembered
  // even when the set leaves them out.
  for (const std::string& name : names) {
    if (driverTableServes(name)) extensionSet.insert(name);
    if (name == kMapBuffer) mapBufferReported = true;
    if (name == kMapBufferRange) mapBufferRangeReported = true;
  }
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, ContextInfoLine::extensions));

  // Under an ES profile, forced or not, the desktop version flags stay as constructed, all false.
  if (!es1 && !es2) setVersionFlags(*this);
  setExtensionFlags(*this);
  readLimits(*this, ctx);
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, ContextInfoLine::vertexAttribs));
  if (Logging::enableInfo) Logging::Emit(Logging::info, ZORVEL_HERE, nullptr, infoLineText(*this, ContextInfoLine::varyings));

  warnGLError(ctx, "querying context information.");
}

// init has already copied the set into the flags by the time this is called, so both are updated
// here. With only one of them changed, extensionSet and getExtension would disagree.
void ContextInfo::countMapBufferOES() {
  extensionSet.insert(kMapBuffer);
  gl_oes_mapbuffer = true;
}

// Keeps set and flag in step in the same way, for the other map-buffer extension.
void ContextInfo::countMapBufferRangeEXT() {
  extensionSet.insert(kMapBufferRange);
  gl_ext_map_buffer_range = true;
}

std::string getString(const ZorvelContext& ctx, GLenum name) {
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, "getString ", Token::toString(name));
  Proc::glGetString driverGetString = driverOf(ctx).get<Slot::glGetString>();
  const GLubyte* text = driverGetString ? driverGetString(name) : nullptr;
  // A std::string must not be built from a null pointer, so a missing function or a null answer
  // becomes an empty string. Otherwise the text is copied and does not depend on the driver's
  // storage.
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

void warnGLError(const ZorvelContext& ctx, const char* where) {
  if (Logging::enableInternal) Logging::Emit(Logging::internal, ZORVEL_HERE, "warnGLError ", where);
  Proc::glGetError getError = driverOf(ctx).get<Slot::glGetError>();
  // Asked even when warnings are off, because the call also clears the error. It is made once, so
  // a second recorded error would stay for the next glGetError.
  GLenum error = getError ? getError() : GLenum(GL_NO_ERROR);
  if (error != GL_NO_ERROR && Logging::enableWarning) Logging::Emit(Logging::warning, ZORVEL_HERE, nullptr, glErrorWarningText(error, where));
}

// The context's profile is its driver description's; a context whose driver
// was not described yet has none.
bool ZorvelContext::isES2() const { return contextInfo && contextInfo->es2; }
// At most one of these three is true; under an ES 1 profile none is.
bool ZorvelContext::isCore() const { return contextInfo && contextInfo->core; }
bool ZorvelContext::isCompat() const { return contextInfo && contextInfo->compat; }

std::string infoLineText(const ContextInfo& info, ContextInfoLine line) {
  using boost::print::print_string;
  // Each line shows what info holds at the moment of the call, which is why init logs the limits
  // only after reading them. A value that is none of the cases gives an empty string.
  switch (line) {
    case ContextInfoLine::vendor: return print_string("OpenGL vendor    : ", info.vendor);
    case ContextInfoLine::renderer: return print_string("OpenGL renderer  : ", info.renderer);
    case ContextInfoLine::version: return print_string("OpenGL version   : ", info.version);
    case ContextInfoLine::extensions: return print_string("OpenGL extensions: ", info.extensions);
    case ContextInfoLine::vertexAttribs: return print_string("OpenGL v attribs : ", info.maxVertexAttribs);
    case ContextInfoLine::varyings: return print_string("OpenGL varyings  : ", info.maxVaryings);
  }
  return std::string();
}

std::string glErrorWarningText(GLenum error, const char* where) {
  using boost::print::print_string;
  // A null place is worded as empty text, so that the message can still be put together.
  if (!where) where = "";
  if (const char* text = Token::GLerrorToString(error)) return print_string("glGetError returned ", text, " ", where);
  // An error without a text of its own (GL_CONTEXT_LOST) shows its number.
  return print_string("glGetError returned 0x", boost::print::hex(error, false), " ", where);
}

}  // namespace Zorvel
