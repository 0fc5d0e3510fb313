// The program a fixed-function draw uses: the processed state and its hash
// (the key), the cache of generated programs (64 sets of 4), and the build
// of one program from its two generated shaders.
#include "emu/iff/program_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "boost/print/core.hpp"
#include "boost/print/wrappers.hpp"
#include "emu/iff/internal.h"
#include "emu/iff/shaders.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

constexpr std::uint64_t kNeverUploaded = ~std::uint64_t(0);
constexpr unsigned kWays = 4;

// Why a shader or program did not build, for the error message.
std::string shaderLog(DispatchTableGL& table, GLuint shader) {
  GLint length = 0;
  table.call<Slot::glGetShaderiv>()(shader, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return std::string();
  std::string text(std::size_t(length), '\0');
  GLsizei written = 0;
  table.call<Slot::glGetShaderInfoLog>()(shader, length, &written, &text[0]);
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

void reportError(const char* file, int line, const char* function, const std::string& text) {
  if (Logging::enableError) Logging::Output(Logging::error, file, line, "error   ", " | ", function, text);
}

DispatchTableGL& emulationTable(ZorvelContext* ctx) { return ctx->dispatcher.emulation; }

bool isSet(const Iff::Program& p) { return p.pg != 0 || p.failed; }

}  // namespace

std::uint32_t Iff::GetFixedFunctionStateHash() {
  UpdateProgramKey();
  return state_.processed.hash;
}

// ---- The cache ----------------------------------------------------------------------------

IffProgram* ProgramCache::Find(const IffState::Store& processed) {
  IffProgram* set = programs_ + (processed.hash * ways) % size;
  for (unsigned way = 0; way < ways; ++way)
    if (isSet(set[way]) && set[way].store == processed) return &set[way];
  return nullptr;
}

bool ProgramCache::RecentHash(const IffState::Store& processed, std::uint32_t& hash) const {
  for (const IffProgram* program : recent_) {
    if (!program) return false;
    if (isSet(*program) &&
        std::memcmp(program->store.hashed(), processed.hashed(), IffState::Store::hashedSize()) == 0) {
      hash = program->store.hash;
      return true;
    }
  }
  return false;
}

void ProgramCache::Remember(IffProgram* program) {
  if (!holds(program)) return;
  unsigned at = 0;
  while (at + 1 < recentCount && recent_[at] != program) ++at;
  for (; at > 0; --at) recent_[at] = recent_[at - 1];
  recent_[0] = program;
}

IffProgram* ProgramCache::ChooseVictim(std::uint32_t hash) {
  IffProgram* set = programs_ + (hash * ways) % size;
  IffProgram* victim = set;
  for (unsigned way = 1; way < ways; ++way)
    if (set[way].ver < victim->ver) victim = &set[way];
  return victim;
}

void Iff::DeleteProgram(ZorvelContext* ctx, Program& entry) {
  if (entry.pg) {
    throughEmulation<Slot::glDeleteShader>(ctx)(entry.vs);
    throughEmulation<Slot::glDeleteShader>(ctx)(entry.fs);
    throughEmulation<Slot::glDeleteProgram>(ctx)(entry.pg);
  }
  entry = Program();
}

// A program that did not build stays in the cache under its state, without
// GL objects, so that the same state neither rebuilds it at every draw nor
// draws with a broken program; it is the first to give way to a new state_.
void Iff::MarkFailed(ZorvelContext* ctx, Program& entry) {
  const State::Store store = entry.store;
  const std::uint32_t build = entry.buildNumber;
  DeleteProgram(ctx, entry);
  entry.store = store;
  entry.buildNumber = build;
  entry.failed = true;
}

Iff::Program* Iff::BuildProgram(ZorvelContext* ctx, std::uint32_t hash) {
  const std::uint32_t buildNumber = programs_.NextBuildNumber();
  Program* victim = programs_.ChooseVictim(hash);
  DeleteProgram(ctx, *victim);
  GLuint vs = 0, fs = 0;
  const bool compiled = CreateFixedFunctionShaders(ctx, vs, fs);
  const bool linked = victim->Init(ctx, state_.processed, vs, fs);
  victim->buildNumber = buildNumber;
  if (!compiled || !linked) MarkFailed(ctx, *victim);
  return victim;
}

void Iff::UseFixedFunctionProgram(ZorvelContext* ctx) {
  trace(ZORVEL_HERE, "Zorvel::Iff::UseFixedFunctionProgram", [&] {
    return boost::print::print_string(boost::print::optional(static_cast<const void*>(ctx), Logging::pointers));
  });
  // Unchanged state may skip the look-up only while the driver still has the
  // program bound: an application program, bound by the application or by a
  // link, is never drawn as the fixed-function one.
  Program* const current = programs_.current();
  if (programs_.fixedFunctionBound() && current && current->ver == version_.Current()) return;
  UpdateProgramKey();
  const std::uint32_t hash = state_.processed.hash;
  Program* program = programs_.Find(state_.processed);
  if (!program) program = BuildProgram(ctx, hash);
  programs_.Remember(program);
  programs_.setCurrent(program);
  own<Slot::glUseProgram>(ctx)(program->pg);
  programs_.setFixedFunctionBound(true);
  if (!program->failed) UpdateUniforms(ctx);
}

GLuint Iff::CreateFixedFunctionVertexShader(ZorvelContext* ctx) {
  GLuint shader = 0;
  CompileGenerated(ctx, GL_VERTEX_SHADER, shader);
  return shader;
}

GLuint Iff::CreateFixedFunctionFragmentShader(ZorvelContext* ctx) {
  GLuint shader = 0;
  CompileGenerated(ctx, GL_FRAGMENT_SHADER, shader);
  return shader;
}

bool Iff::CreateFixedFunctionShaders(ZorvelContext* ctx, GLuint& vs, GLuint& fs) {
  const bool vertex = CompileGenerated(ctx, GL_VERTEX_SHADER, vs);
  const bool fragment = CompileGenerated(ctx, GL_FRAGMENT_SHADER, fs);
  return vertex && fragment;
}

bool Iff::CompileGenerated(ZorvelContext* ctx, GLenum type, GLuint& shader) {
  UpdateProgramKey();
  ShaderText text;
  if (type == GL_VERTEX_SHADER)
    GenerateVertexShaderSource(generatorInput(*this), text);
  else
    GenerateFragmentShaderSource(generatorInput(*this), text);
  return Program::Shader(ctx, emulationTable(ctx), type, shader, text.str().c_str());
}

void Iff::ClearVersionsForProgram(ZorvelContext* ctx) {
  trace(ZORVEL_HERE, "Zorvel::Iff::UpdateUniforms", [&] {
    return boost::print::print_string(boost::print::optional(static_cast<const void*>(ctx), Logging::pointers));
  });
  Program* const current = programs_.current();
  if (!current) return;
  current->ver = kNeverUploaded;
  for (auto& entry : current->uniforms) entry.second.ver = kNeverUploaded;
}

// ---- Building one program ---------------------------------------------------------------

bool Iff::Program::Shader(ZorvelContext*, DispatchTableGL& table, GLenum type, GLuint& shader, const char* source) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Shader");
  const GLint length = GLint(std::strlen(source));
  shader = table.call<Slot::glCreateShader>()(type);
  table.call<Slot::glShaderSource>()(shader, 1, &source, &length);
  table.call<Slot::glCompileShader>()(shader);
  GLint compiled = GL_FALSE;
  table.call<Slot::glGetShaderiv>()(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return true;
  reportError(ZORVEL_HERE, "Zorvel::Iff::Program::Shader",
              boost::print::print_string(type == GL_VERTEX_SHADER ? "The generated vertex shader"
                                                                  : "The generated fragment shader",
                                         " did not compile:\n", shaderLog(table, shader), "\n", source));
  return false;
}

// The advertised limits are the emulator's at its initialisation; a build
// leaves them as they are.
bool Iff::Program::Init(ZorvelContext* ctx, const Iff::State::Store& s, GLuint vertexShader, GLuint fragmentShader) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Init");
  DispatchTableGL& table = emulationTable(ctx);
  ver = kNeverUploaded;
  buildNumber = 0;
  failed = false;
  if (&s != &store) store = s;
  pg = table.call<Slot::glCreateProgram>()();
  vs = vertexShader;
  table.call<Slot::glAttachShader>()(pg, vs);
  fs = fragmentShader;
  table.call<Slot::glAttachShader>()(pg, fs);
  Attribs(ctx);
  table.call<Slot::glLinkProgram>()(pg);
  GLint linked = GL_FALSE;
  table.call<Slot::glGetProgramiv>()(pg, GL_LINK_STATUS, &linked);
  if (!linked) {
    reportError(ZORVEL_HERE, "Zorvel::Iff::Program::Init",
                boost::print::print_string("The generated program did not link:\n", programLog(table, pg)));
    return false;
  }
  ReadInputs(table);
  table.call<Slot::glUseProgram>()(pg);
  Samplers(ctx, table);
  Uniforms(ctx, table);
  table.call<Slot::glUseProgram>()(ctx->emuIff ? ctx->emuIff->applicationPrograms().applicationProgram() : 0);
  return true;
}

// Immediate mode stores per vertex only what the program reads. The driver
// tells where it placed each input, bound by name or not; a driver that
// names none leaves every attribute read.
void Iff::Program::ReadInputs(DispatchTableGL& table) {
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
    if (location < 0) return;
    // A matrix input takes one attribute per column.
    const GLint columns = type == GL_FLOAT_MAT4 ? 4 : type == GL_FLOAT_MAT3 ? 3 : type == GL_FLOAT_MAT2 ? 2 : 1;
    for (GLint k = 0; k < columns * std::max(size, 1); ++k)
      if (location + k < 32) read |= std::uint32_t(1) << (location + k);
  }
  if (read) inputs = read;
}

void Iff::Program::Attribs(ZorvelContext* ctx) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Attribs");
  const Iff* iff = ctx->emuIff;
  if (!iff) return;
  auto bind = [&](std::int32_t index, const char* name) {
    throughEmulation<Slot::glBindAttribLocation>(ctx)(pg, GLuint(index), name);
  };
  const Iff::State::Store& s = store;
  bool texgenNormal = false;
  for (const Iff::State::Texture& t : s.textures) {
    if (!t.enables) continue;
    for (const Iff::State::Texgen& g : t.texgen)
      texgenNormal |= g.enabled && (g.mode == IffCodes::texgenSphereMap || g.mode == IffCodes::texgenNormalMap ||
                                    g.mode == IffCodes::texgenReflectionMap);
  }
  const std::int32_t color = iff->clientArrays().attributeMap(ffColor);
  const bool colorArray = color >= 0 && color < 32 && (s.arrayEnables & (std::uint32_t(1) << color)) != 0;

  bind(iff->clientArrays().attributeMap(ffPosition), "zglVertex");
  if (s.lighting || texgenNormal) bind(iff->clientArrays().attributeMap(ffNormal), "zglNormal");
  if (colorArray && (!s.lighting || s.colorMaterial)) bind(color, "zglColor");
  if (s.colorSum && !s.lighting) bind(iff->clientArrays().attributeMap(ffSecondaryColor), "zglSecondaryColor");
  if (s.fog.enabled && !s.fog.depthSource) bind(iff->clientArrays().attributeMap(ffFogCoord), "zglFogCoord");
  const unsigned coordinates = std::min<unsigned>(iff->clientArrays().texCoordCount(), Iff::textureUnitCount);
  for (unsigned i = 0; i < coordinates; ++i) {
    if (!s.textures[i].enables) continue;
    boost::print::string_list<std::string> name;
    name << "zglMultiTexCoord" << i;
    bind(std::int32_t(iff->clientArrays().texCoordBegin() + i), name.str().c_str());
  }
}

// ---- Locating its samplers and uniforms --------------------------------------------------

void IffProgram::Samplers(ZorvelContext*, DispatchTableGL& table) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Samplers");
  SetSamplerUnits(table, pg);
}

void IffProgram::Uniforms(ZorvelContext*, DispatchTableGL& table) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Uniforms");
  LocateFixedFunctionUniforms(table, pg, uniforms);
}

}  // namespace Emu
}  // namespace Zorvel
