#pragma once
// The fixed-function emulator's program cache. Owns the 256 generated
// programs (a state may take any entry; an index finds a state's entry by
// the processed state's hash), the number of programs built so far, the
// program the draws use (a cache entry or an application program's record)
// and whether the driver's binding is still that fixed-function program;
// it builds a missing program from the generated shaders of the key. The
// program record is defined here; the emulator names it Iff::Program.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/dispatcher.h"
#include "emu/iff/basics.h"
#include "emu/iff/client_arrays.h"
#include "emu/iff/shader_text.h"
#include "emu/iff/shader_instance.h"
#include "emu/iff/state_record.h"
#include "emu/iff/uniforms.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {

class ZorvelContext;

namespace Emu {

struct ActiveLists;

struct IffProgram {
  std::uint64_t ver = 0;  // the uniform version its uniforms were last brought up to
  // The key's version when the emulator last chose it (0: never): while the
  // key keeps that version, it is still the program to draw with.
  std::uint64_t keyVersion = 0;
  GLuint pg = 0;          // 0: an empty cache entry
  GLuint vs = 0;
  GLuint fs = 0;
  bool usesInstances = false;
  std::uint32_t buildNumber = 0;
  // The generic attributes the linked program reads, as the driver placed
  // them; every one where that is not known.
  std::uint32_t inputs = ~std::uint32_t(0);
  std::map<ZorvelFFUniformEnum, IffUniformInfo> uniforms;
  IffState::Store store;  // the processed state it was generated from
  // The program did not build: the entry keeps its state, without GL
  // objects, so that the state is not built again at every draw.
  bool failed = false;
  // An application program's shader texts as it was last linked with
  // them, the texts its instances are built from: the application may
  // detach its shaders or give them new texts after the link.
  std::vector<ShaderInstance::ShaderSource> linkedSources;
  // An application program linked without a fragment shader: it is drawn
  // with the emulator's fixed-function fragment stage, which reads the
  // secondary colour and the fog coordinate where its vertex shader writes
  // them.
  bool fixedFragment = false;
  bool writesSecondaryColor = false;
  bool writesFogCoordinate = false;
  // An application program linked without a vertex shader: it is drawn
  // with the emulator's fixed-function vertex stage for the state of the
  // draw, which writes what its fragment text reads; the key of the stage
  // it was linked with (shared, as the record is, by every copy).
  bool fixedVertex = false;
  FragmentVaryings fragmentReads;
  std::shared_ptr<const IffState::Store> linkedVertexStage;
  // An application program linked without any shader: it is drawn as the
  // fixed-function pipeline; the driver links it with the emulator's
  // stages, which no draw uses, so that its answers about the program are
  // those about a linked one.
  bool fixedFunction = false;
  // An application program's last link succeeded: GL binds it then only.
  bool linked = false;
  // An application program's active uniforms and attributes as its last
  // link made them, as the application is told of them (null: the link
  // failed, or was not the emulator's).
  std::shared_ptr<const ActiveLists> active;

  // The build of a cache entry from its two generated shaders. Shader and
  // Init report (with the driver's log) and return false on a failure.
  // `bindings` is the attribute layout whose names the program binds (null:
  // none), `programAfter` the program bound again after the link.
  static bool Shader(ZorvelContext* ctx, DispatchTableGL& table, GLenum type, GLuint& shader, const char* source);
  bool Init(ZorvelContext* ctx, const IffState::Store& store, GLuint vs, GLuint fs, const ClientArrays* bindings,
            GLuint programAfter);
  void Attribs(ZorvelContext* ctx, const ClientArrays& bindings);
  void ReadInputs(DispatchTableGL& table);
  void Samplers(ZorvelContext* ctx, DispatchTableGL& table);
  void Uniforms(ZorvelContext* ctx, DispatchTableGL& table);
  // The emulator's attribute names of the layout bound for an application
  // program (null: none).
  void UserShaderModeAttribs(ZorvelContext* ctx, const ClientArrays* arrays);
  // Those names with their indices in the layout.
  static std::vector<ShaderInstance::AttributeBinding> UserShaderModeBindings(const ClientArrays& arrays);
};

class ProgramCache {
 public:
  static constexpr unsigned size = IffLimits::programCacheSize;

  // A new context draws with no program yet; the entries stay.
  void Reset() {
    current_ = nullptr;
    fixedFunctionBound_ = false;
  }

  // The entry generated from the processed state, or null: the index's
  // places from the one the state's hash names on, up to a free one.
  IffProgram* Find(const IffState::Store& processed);
  // Gives the key its hash: that of one of the recent programs built from
  // the same bytes, found by comparing the bytes alone, or else (a state not
  // drawn lately) the hash of its bytes. An application that switches among
  // the states of its scene finds each among the recent programs, without
  // hashing its whole state at every draw.
  void Hash(IffState::Store& processed);
  // The keys hashed so far (those the recent programs did not have).
  std::uint32_t keysHashed() const { return keysHashed_; }
  // Makes a cache entry one of the recent programs.
  void Remember(IffProgram* program);
  // The entry chosen longest ago of all 256, so that a scene of up to 256
  // states builds each program once; empty and failed entries first, the
  // lowest among equals.
  IffProgram* ChooseVictim();

  // What a build reads besides the key: the driver's language and the
  // attribute map the generators write, the layout whose names the program
  // binds (null: none) and the program bound again after the link.
  struct BuildInput {
    ShaderDialect dialect;
    const std::int32_t (&attributeMap)[IffLimits::maxAttributes];
    const ClientArrays* bindings;
    GLuint programAfter;
  };
  // The entry of the processed state, built in place of the victim where
  // the cache lacks it; remembered and made the current program.
  IffProgram* Choose(ZorvelContext* ctx, const IffState::Store& processed, const BuildInput& in);
  // Deletes an entry's GL objects and empties it.
  static void Delete(ZorvelContext* ctx, IffProgram& entry);
  // The current program's uniforms as never uploaded.
  void ForgetUploads();

  IffProgram& entry(unsigned i) { return programs_[i]; }
  IffProgram (&entries())[size] { return programs_; }
  // Whether the record is one of the cache's entries (not an application's).
  bool holds(const IffProgram* program) const { return program >= programs_ && program < programs_ + size; }

  // The programs built so far; each build takes the next number.
  std::uint32_t count() const { return count_; }
  std::uint32_t NextBuildNumber() { return ++count_; }

  IffProgram* current() const { return current_; }
  void setCurrent(IffProgram* program) { current_ = program; }
  // The driver's binding is the fixed-function program that current() names:
  // only then may a draw skip the program look-up.
  bool fixedFunctionBound() const { return fixedFunctionBound_; }
  void setFixedFunctionBound(bool bound) { fixedFunctionBound_ = bound; }

 private:
  // More than the states a scene usually switches among.
  static constexpr unsigned recentCount = 32;

  bool RecentHash(const IffState::Store& processed, std::uint32_t& hash);

  // The index of the entries that hold a state (built or failed): an
  // open-addressing table of twice as many places as entries, so that a
  // look-up reads one place or a few. A place holds the hash of its entry's
  // state and the entry's number + 1 (0: a free place); a state's place is
  // the first free one from its hash's place on, and a place freed takes
  // the later ones whose search passes it, so that no search stops short.
  static constexpr unsigned indexSize = 2 * size;
  struct IndexPlace {
    std::uint32_t hash = 0;
    std::uint16_t entry = 0;
  };
  void AddToIndex(const IffProgram& entry);
  void RemoveFromIndex(const IffProgram& entry);

  IffProgram* Build(ZorvelContext* ctx, const IffState::Store& processed, const BuildInput& in);
  // One generated shader of the processed state, numbered as the last build.
  bool CompileGenerated(ZorvelContext* ctx, GLenum type, const IffState::Store& processed, const BuildInput& in,
                        GLuint& shader) const;
  static void MarkFailed(ZorvelContext* ctx, IffProgram& entry);

  IffProgram programs_[size];
  IndexPlace index_[indexSize];
  // Each entry's place in the index + 1 (0: none).
  std::uint16_t placeOf_[size] = {};
  // The recent programs, in the order they were first drawn with (entries
  // of programs_ or null); a new one takes the place of the oldest. A look-up
  // starts after the last one found, so that a scene drawing its states in
  // the same order each frame finds each at the first comparison. An entry
  // rebuilt for another state since is told apart by its bytes.
  IffProgram* recent_[recentCount] = {};
  unsigned recentFound_ = 0;   // where the last look-up found its program
  unsigned recentOldest_ = 0;  // the place the next new program takes
  std::uint32_t keysHashed_ = 0;
  std::uint32_t count_ = 0;
  IffProgram* current_ = nullptr;
  bool fixedFunctionBound_ = false;
};

}  // namespace Emu
}  // namespace Zorvel
