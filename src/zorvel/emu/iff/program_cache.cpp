// The program a fixed-function draw uses: the processed state and its hash
// (the key), the cache of 256 generated programs with their index, and the
// build of one program from its two generated shaders.
#include "emu/iff/program_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "boost/print/core.hpp"
#include "boost/print/wrappers.hpp"
#include "emu/iff/diagnostics.h"
#include "emu/iff/driver_calls.h"
#include "emu/engine.h"
#include "emu/iff/shaders.h"
#include "info/context_info.h"
#include "util/hash.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

// All 64 bits set, a number that a version counted up from a small one does not reach. Init gives
// it to a new program, and ForgetUploads to the current program and each of its uniforms.
constexpr std::uint64_t kNeverUploaded = ~std::uint64_t(0);

// Why a shader or program did not build, for the error message.
std::string shaderLog(DispatchTableGL& table, GLuint shader) {
  // Starts at 0, so a query that fails and writes nothing ends in an empty log.
  GLint length = 0;
  table.call<Slot::glGetShaderiv>()(shader, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return std::string();
  std::string text(std::size_t(length), '\0');
  GLsizei written = 0;
  table.call<Slot::glGetShaderInfoLog>()(shader, length, &written, &text[0]);
  // GL counts the terminating null in the queried length but not in `written`, so the cut drops
  // it. A count outside 1 to `length` gives an empty text.
  text.resize(std::size_t(written > 0 && written <= length ? written : 0));
  return text;
}

std::string programLog(DispatchTableGL& table, GLuint program) {
  GLint length = 0;
  table.call<Slot::glGetProgramiv>()(program, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return std::string();
  std::string text(std::size_t(length), '\0');
  GLsizei written = 0;
  table.call<Slot::glGetProgramInfoLog>()(program, length, &written, &text[0]);
  text.resize(std::size_t(written > 0 && written <= length ? written : 0));
  return text;
}

// ZORVEL_HERE fills the file and line arguments. The text is an ordinary argument, so a caller
// fetches the driver's log even while error output is off; only the output itself depends on the
// switch.
void reportError(const char* file, int line, const char* function, const std::string& text) {
  if (Logging::enableError) Logging::Output(Logging::error, file, line, "error   ", " | ", function, text);
}

DispatchTableGL& emulationTable(ZorvelContext* ctx) { return ctx->dispatcher.emulation; }

// A failed entry has pg 0 but still holds a state. Counting it as set lets Find return it, which
// is what keeps the state from being built again.
bool isSet(const IffProgram& p) { return p.pg != 0 || p.failed; }

}  // namespace

// ---- The cache ----------------------------------------------------------------------------

IffProgram* ProgramCache::Find(const IffState::Store& processed) {
  // With 256 entries in 512 places some place is free at any time, which ends the loop. A hash of
  // 1000 starts at place 488; after place 511 the search goes on at 0.
  for (unsigned at = processed.hash % indexSize; index_[at].entry; at = (at + 1) % indexSize) {
    if (index_[at].hash != processed.hash) continue;
    IffProgram& program = programs_[index_[at].entry - 1];
    // Equal hashes do not prove equal states, so the whole state is compared, and on a difference
    // the search goes on to the next place.
    if (isSet(program) && program.store == processed) return &program;
  }
  return nullptr;
}

// Reads the hash from the entry's own store, so the store must be filled in first. The entry must
// have no place yet: a second one would overwrite its number in placeOf_ and leave the first
// behind for good.
void ProgramCache::AddToIndex(const IffProgram& entry) {
  const std::uint32_t hash = entry.store.hash;
  unsigned at = hash % indexSize;
  while (index_[at].entry) at = (at + 1) % indexSize;
  const unsigned number = unsigned(&entry - programs_);
  index_[at] = {hash, std::uint16_t(number + 1)};
  placeOf_[number] = std::uint16_t(at + 1);
}

// Finds the place through placeOf_ instead of a search. An entry without a place, such as one
// never built, is left alone.
void ProgramCache::RemoveFromIndex(const IffProgram& entry) {
  const unsigned number = unsigned(&entry - programs_);
  if (!placeOf_[number]) return;
  unsigned freed = placeOf_[number] - 1u;
  placeOf_[number] = 0;
  index_[freed] = IndexPlace();
  // A later place moves into the freed one where its search, from its
  // hash's place, passes the freed place; the place it leaves is freed.
  for (unsigned at = (freed + 1) % indexSize; index_[at].entry; at = (at + 1) % indexSize) {
    const unsigned home = index_[at].hash % indexSize;
    // Both distances are counted round the table's end. With place 11 freed, an entry at 12 whose
    // home is 10 has searched 2 and is 1 behind the gap, so it moves to 11. One whose home is 12
    // has searched 0 and stays, since at 11 its search would miss it.
    const unsigned searched = (at + indexSize - home) % indexSize, behind = (at + indexSize - freed) % indexSize;
    if (searched < behind) continue;
    index_[freed] = index_[at];
    // The moved entry's number must follow it, or its own removal would later clear the wrong
    // place.
    placeOf_[index_[freed].entry - 1] = std::uint16_t(freed + 1);
    index_[at] = IndexPlace();
    // The gap is now where the moved entry was, and the later places are measured against it until
    // a free one ends the run.
    freed = at;
  }
}

// Tries the place after the last one found first and that last one itself at the end: with
// recentFound_ at 31 the order is 0, 1 and so on up to 31. `hash` is written only on a match,
// which also moves recentFound_.
bool ProgramCache::RecentHash(const IffState::Store& processed, std::uint32_t& hash) {
  for (unsigned n = 1; n <= recentCount; ++n) {
    const unsigned at = (recentFound_ + n) % recentCount;
    const IffProgram* program = recent_[at];
    if (program && isSet(*program) &&
        std::memcmp(program->store.hashed(), processed.hashed(), IffState::Store::hashedSize()) == 0) {
      recentFound_ = at;
      hash = program->store.hash;
      return true;
    }
  }
  return false;
}

// Must run before Find or Build sees the key, as both rely on its hash. Taking it from a recent
// program gives the same number as hashing would, because equal bytes under the same seed hash
// alike.
void ProgramCache::Hash(IffState::Store& processed) {
  if (RecentHash(processed, processed.hash)) return;
  ++keysHashed_;
  processed.hash = hashlittle(processed.hashed(), IffState::Store::hashedSize(), 0);
}

// An application program's record is not kept here. A program already in the ring only moves
// recentFound_, so places are given up in order of entry and not of last use: the 33rd different
// program takes place 0, however lately the first was drawn.
void ProgramCache::Remember(IffProgram* program) {
  if (!holds(program) || recent_[recentFound_] == program) return;
  for (unsigned at = 0; at < recentCount; ++at) {
    if (recent_[at] == program) {
      recentFound_ = at;
      return;
    }
  }
  recent_[recentOldest_] = program;
  recentFound_ = recentOldest_;
  recentOldest_ = (recentOldest_ + 1) % recentCount;
}

namespace {
// How long ago an entry was last chosen: empty and failed entries first.
std::uint64_t recency(const IffProgram& p) { return isSet(p) && !p.failed ? p.keyVersion + 1 : 0; }
}  // namespace

// Recency is keyVersion + 1, so 0 is left to empty and failed entries, and the first of those
// found ends the search. Entries with key versions 7, 3 and 3 have recencies 8, 4 and 4; the
// strict comparison keeps the second.
IffProgram* ProgramCache::ChooseVictim() {
  IffProgram* victim = programs_;
  for (IffProgram& entry : programs_) {
    if (recency(*victim) == 0) break;
    if (recency(entry) < recency(*victim)) victim = &entry;
  }
  return victim;
}

// Resets the whole record, its state and versions included, but does not touch the index: an
// indexed entry has to leave it through RemoveFromIndex. The shaders are still attached, so GL
// only marks them and frees them along with the program.
void ProgramCache::Delete(ZorvelContext* ctx, IffProgram& entry) {
  if (entry.pg) {
    throughEmulation<Slot::glDeleteShader>(ctx)(entry.vs);
    throughEmulation<Slot::glDeleteShader>(ctx)(entry.fs);
    throughEmulation<Slot::glDeleteProgram>(ctx)(entry.pg);
  }
  entry = IffProgram();
}

// A program that did not build stays in the cache under its state, without
// GL objects, so that the same state neither rebuilds it at every draw nor
// draws with a broken program; it is the first to give way to a new state_.
void ProgramCache::MarkFailed(ZorvelContext* ctx, IffProgram& entry) {
  // Copied out first because Delete resets the record. For the same reason `failed` is set last.
  const IffState::Store store = entry.store;
  const std::uint32_t build = entry.buildNumber;
  Delete(ctx, entry);
  entry.store = store;
  entry.buildNumber = build;
  entry.failed = true;
}

IffProgram* ProgramCache::Build(ZorvelContext* ctx, const IffState::Store& processed, const BuildInput& in) {
  // Taken before the shaders are generated, since CompileGenerated hands count_ to the generators;
  // shaders and entry thus carry the same number.
  const std::uint32_t buildNumber = NextBuildNumber();
  IffProgram* victim = ChooseVictim();
  RemoveFromIndex(*victim);
  Delete(ctx, *victim);
  GLuint vs = 0, fs = 0;
  // A failed vertex shader stops neither the fragment shader, whose errors are then reported too,
  // nor Init. Init records both shader names in the entry, and through them MarkFailed can delete
  // the objects.
  const bool vertex = CompileGenerated(ctx, GL_VERTEX_SHADER, processed, in, vs);
  const bool fragment = CompileGenerated(ctx, GL_FRAGMENT_SHADER, processed, in, fs);
  const bool linked = victim->Init(ctx, processed, vs, fs, in.bindings, in.programAfter);
  // Init sets the number to 0, so it is assigned afterwards.
  victim->buildNumber = buildNumber;
  if (!vertex || !fragment || !linked) MarkFailed(ctx, *victim);
  // Failed entries are indexed as well; the store that MarkFailed put back supplies the hash.
  AddToIndex(*victim);
  return victim;
}

// Expects a key already given its hash. The result is not null, but it may be a failed entry,
// whose pg is 0.
IffProgram* ProgramCache::Choose(ZorvelContext* ctx, const IffState::Store& processed, const BuildInput& in) {
  IffProgram* program = Find(processed);
  if (!program) program = Build(ctx, processed, in);
  // Set on a hit as well as after a build, because ChooseVictim ranks the entries by it.
  program->keyVersion = processed.version;
  Remember(program);
  setCurrent(program);
  return program;
}

bool ProgramCache::CompileGenerated(ZorvelContext* ctx, GLenum type, const IffState::Store& processed,
                                    const BuildInput& in, GLuint& shader) const {
  const GeneratorInput generator{processed, in.dialect, in.attributeMap, count_};
  ShaderText text;
  if (type == GL_VERTEX_SHADER)
    GenerateVertexShaderSource(generator, text);
  else
    GenerateFragmentShaderSource(generator, text);
  return IffProgram::Shader(ctx, emulationTable(ctx), type, shader, text.str().c_str());
}

void ProgramCache::ForgetUploads() {
  if (!current_) return;
  current_->ver = kNeverUploaded;
  for (auto& entry : current_->uniforms) entry.second.ver = kNeverUploaded;
}

// ---- Building one program ---------------------------------------------------------------

bool IffDetail::failsBySetting(const ZorvelContext& ctx) {
  // Under these settings a failed build is expected, so Shader and Init still return false but
  // report nothing. Without a contextInfo only the dispatcher's switch counts.
  return !Dispatcher::isEnabled(ctx.dispatcher.driver) || (ctx.contextInfo && ctx.contextInfo->coreForcedOnES);
}

bool IffProgram::Shader(ZorvelContext* ctx, DispatchTableGL& table, GLenum type, GLuint& shader, const char* source) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Shader");
  const GLint length = GLint(std::strlen(source));
  // The name reaches the caller even when compilation fails, and deleting the object is left to
  // the caller.
  shader = table.call<Slot::glCreateShader>()(type);
  table.call<Slot::glShaderSource>()(shader, 1, &source, &length);
  table.call<Slot::glCompileShader>()(shader);
  GLint compiled = GL_FALSE;
  table.call<Slot::glGetShaderiv>()(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled || failsBySetting(*ctx)) return compiled;
  reportError(ZORVEL_HERE, "Zorvel::Iff::Program::Shader",
              boost::print::print_string(type == GL_VERTEX_SHADER ? "The generated vertex shader"
                                                                  : "The generated fragment shader",
                                         " did not compile:\n", shaderLog(table, shader), "\n", source));
  return false;
}

// The advertised limits are the emulator's at its initialisation; a build
// leaves them as they are.
bool IffProgram::Init(ZorvelContext* ctx, const IffState::Store& s, GLuint vertexShader, GLuint fragmentShader,
                      const ClientArrays* bindings, GLuint programAfter) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Init");
  DispatchTableGL& table = emulationTable(ctx);
  ver = kNeverUploaded;
  buildNumber = 0;
  failed = false;
  // Skips the copy when the caller passes the record's own store.
  if (&s != &store) store = s;
  pg = table.call<Slot::glCreateProgram>()();
  vs = vertexShader;
  table.call<Slot::glAttachShader>()(pg, vs);
  fs = fragmentShader;
  table.call<Slot::glAttachShader>()(pg, fs);
  // Must come before the link: GL applies bound attribute locations only when a program is next
  // linked.
  if (bindings) Attribs(ctx, *bindings);
  table.call<Slot::glLinkProgram>()(pg);
  GLint linked = GL_FALSE;
  table.call<Slot::glGetProgramiv>()(pg, GL_LINK_STATUS, &linked);
  if (!linked) {
    if (!failsBySetting(*ctx))
      reportError(ZORVEL_HERE, "Zorvel::Iff::Program::Init",
                  boost::print::print_string("The generated program did not link:\n", programLog(table, pg)));
    // Leaves the GL objects in the record for Build to clean up through MarkFailed. The program
    // binding has not been changed at this point.
    return false;
  }
  ReadInputs(table);
  // Sampler units are uniforms, and glUniform acts on the program in use, so pg is bound while
  // they are set up and programAfter takes over afterwards.
  table.call<Slot::glUseProgram>()(pg);
  Samplers(ctx, table);
  Uniforms(ctx, table);
  table.call<Slot::glUseProgram>()(programAfter);
  return true;
}

// Immediate mode stores per vertex only what the program reads. The driver
// tells where it placed each input, bound by name or not; a driver that
// names none leaves every attribute read.
void IffProgram::ReadInputs(DispatchTableGL& table) {
  // Every early return below keeps this "all read" value; the collected mask replaces it only once
  // the whole list has been gone through.
  inputs = ~std::uint32_t(0);
  GLint count = 0;
  GLint longest = 0;
  table.call<Slot::glGetProgramiv>()(pg, GL_ACTIVE_ATTRIBUTES, &count);
  table.call<Slot::glGetProgramiv>()(pg, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
  if (count <= 0 || longest <= 0) return;
  std::string name(std::size_t(longest) + 1, '\0');
  std::uint32_t read = 0;
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    table.call<Slot::glGetActiveAttrib>()(pg, GLuint(i), GLsizei(name.size()), &length, &size, &type, &name[0]);
    if (length <= 0) return;
    const GLint location = table.call<Slot::glGetAttribLocation>()(pg, name.c_str());
    // A built-in input such as gl_VertexID has no location. One such input gives up the whole
    // list, since too many attributes stored does no harm while a missing one would.
    if (location < 0) return;
    // A matrix input takes one attribute per column.
    const GLint columns = type == GL_FLOAT_MAT4 ? 4 : type == GL_FLOAT_MAT3 ? 3 : type == GL_FLOAT_MAT2 ? 2 : 1;
    // A mat4 at location 4 sets bits 4 to 7, the mask 0xF0. Locations from 32 on are skipped, as
    // the mask has no bit for them.
    for (GLint k = 0; k < columns * std::max(size, 1); ++k)
      if (location + k < 32) read |= std::uint32_t(1) << (location + k);
  }
  if (read) inputs = read;
}

// Chooses the names from the record's store, so Init fills that first. An input the state does not
// call for gets no fixed location.
void IffProgram::Attribs(ZorvelContext* ctx, const ClientArrays& arrays) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Attribs");
  auto bind = [&](std::int32_t index, const char* name) {
    throughEmulation<Slot::glBindAttribLocation>(ctx)(pg, GLuint(index), name);
  };
  const IffState::Store& s = store;
  // Sphere, normal and reflection maps compute coordinates from the normal, so it is needed even
  // without lighting; units that sample nothing do not count.
  bool texgenNormal = false;
  for (const IffState::Texture& t : s.textures) {
    if (!t.enables) continue;
    for (const IffState::Texgen& g : t.texgen)
      texgenNormal |= g.enabled && (g.mode == IffCodes::texgenSphereMap || g.mode == IffCodes::texgenNormalMap ||
                                    g.mode == IffCodes::texgenReflectionMap);
  }
  const std::int32_t color = arrays.attributeMap(ffColor);
  // The range check comes first because a shift by a negative number or by 32 or more is
  // undefined.
  const bool colorArray = color >= 0 && color < 32 && (s.arrayEnables & (std::uint32_t(1) << color)) != 0;

  bind(arrays.attributeMap(ffPosition), "zglVertex");
  if (s.lighting || texgenNormal) bind(arrays.attributeMap(ffNormal), "zglNormal");
  // With lighting on, the vertex colour matters only where colorMaterial feeds it into the
  // material.
  if (colorArray && (!s.lighting || s.colorMaterial)) bind(color, "zglColor");
  if (s.colorSum && !s.lighting) bind(arrays.attributeMap(ffSecondaryColor), "zglSecondaryColor");
  if (s.fog.enabled && !s.fog.depthSource) bind(arrays.attributeMap(ffFogCoord), "zglFogCoord");
  // The smaller of the two counts keeps the loop inside both the layout's coordinates and
  // s.textures.
  const unsigned coordinates = std::min<unsigned>(arrays.texCoordCount(), IffLimits::textureUnitCount);
  for (unsigned i = 0; i < coordinates; ++i) {
    if (!s.textures[i].enables) continue;
    boost::print::string_list<std::string> name;
    name << "zglMultiTexCoord" << i;
    bind(std::int32_t(arrays.texCoordBegin() + i), name.str().c_str());
  }
}

// Unlike Attribs, this asks for no state: an application's shader may read any input under any
// state. Only a secondary colour without an attribute in the layout is left out.
std::vector<ShaderInstance::AttributeBinding> IffProgram::UserShaderModeBindings(const ClientArrays& arrays) {
  std::vector<ShaderInstance::AttributeBinding> names;
  auto bind = [&](std::int32_t index, std::string name) { names.push_back({GLuint(index), std::move(name)}); };
  bind(arrays.attributeMap(ffPosition), "zglVertex");
  bind(arrays.attributeMap(ffNormal), "zglNormal");
  bind(arrays.attributeMap(ffColor), "zglColor");
  if (arrays.attributeMap(ffSecondaryColor) != IffLimits::noGenericAttribute)
    bind(arrays.attributeMap(ffSecondaryColor), "zglSecondaryColor");
  bind(arrays.attributeMap(ffFogCoord), "zglFogCoord");
  static const char kUnits[] = "0123456789abcdefghijklmnop";
  for (unsigned i = 0; i < std::min<unsigned>(16, IffLimits::textureUnitCount); ++i)
    bind(std::int32_t(arrays.texCoordBegin() + i), std::string("zglMultiTexCoord") + kUnits[i]);
  return names;
}

// Like Attribs, it takes effect only if the program is linked afterwards.
void IffProgram::UserShaderModeAttribs(ZorvelContext* ctx, const ClientArrays* arrays) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::UserShaderModeAttribs");
  if (!arrays) return;
  for (const ShaderInstance::AttributeBinding& bound : UserShaderModeBindings(*arrays))
    throughEmulation<Slot::glBindAttribLocation>(ctx)(pg, bound.index, bound.name.c_str());
}

// ---- Locating its samplers and uniforms --------------------------------------------------

void IffProgram::Samplers(ZorvelContext*, DispatchTableGL& table) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Samplers");
  SetSamplerUnits(table, pg);
}

// Needs a linked program, since uniform locations are assigned by the link; Init therefore calls
// it only after a successful one.
void IffProgram::Uniforms(ZorvelContext*, DispatchTableGL& table) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Uniforms");
  LocateFixedFunctionUniforms(table, pg, uniforms);
}

}  // namespace Emu
}  // namespace Zorvel
