#pragma once
// The application's own GLSL programs in the fixed-function emulator. Owns
// the application's current program and program pipeline, the type and the
// text (as the application gave it, shared by the share group) of each of
// its shaders, its programs' records, the instances of those drawn through
// instances with the one in use, and the programs deleted while current.
// The instance records are defined here; the emulator names them
// Iff::UserProgramInstanceKey and so on.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "emu/iff/program_cache.h"
#include "emu/iff/shader_instance.h"
#include "emu/iff/state_record.h"
#include "generated/gl_types.gen.h"
#include "util/ownership.h"

namespace Zorvel {

class ZorvelContext;

namespace Emu {

// Which instance a draw needs: the alpha function it tests, 8 (always)
// while the test is off; for a program drawn with the emulator's fragment
// stage also that stage's fog mode (0: off) and colour sum, where its vertex
// shader writes what they read. The instance of the key made by default is
// the application's program.
struct IffUserProgramInstanceKey {
  std::int32_t alphaFunc;
  std::int32_t fogMode = 0;
  bool colorSum = false;
  explicit IffUserProgramInstanceKey(IffCodes::CompareFunc func = IffCodes::compareAlways) : alphaFunc(func) {}
  IffUserProgramInstanceKey(const IffState::Store& store, const IffProgram& program)
      : alphaFunc(store.alphaTest.enabled ? store.alphaTest.func : IffCodes::compareAlways),
        fogMode(program.fixedFragment && program.writesFogCoordinate && store.fog.enabled ? store.fog.mode : 0),
        colorSum(program.fixedFragment && program.writesSecondaryColor && store.colorSum) {}
  bool operator<(const IffUserProgramInstanceKey& o) const {
    if (alphaFunc != o.alphaFunc) return alphaFunc < o.alphaFunc;
    if (fogMode != o.fogMode) return fogMode < o.fogMode;
    return colorSum < o.colorSum;
  }
  bool operator!=(const IffUserProgramInstanceKey& o) const { return *this < o || o < *this; }
};
// One GL program used for one key, with the fixed-function uniforms it has.
struct IffUserProgramInstance {
  ShaderInstance::ProgramInstance instance;
  std::uint64_t ffVersion = ~std::uint64_t(0);  // the uniform version last uploaded
  std::map<ZorvelFFUniformEnum, IffUniformInfo> ffUniforms;
  void LocateUniforms(ZorvelContext* ctx, DispatchTableGL& table);
};
// An application program drawn through instances: its uniform store, its
// instances by key, and the one last selected (null: bind again).
struct IffUserProgramInstanceInfo {
  ShaderInstance::Program store;
  std::map<IffUserProgramInstanceKey, IffUserProgramInstance> instances;
  IffUserProgramInstanceKey currentKey;
  IffUserProgramInstance* current = nullptr;
};

class ApplicationPrograms {
 public:
  // A new context has no program in use; the records stay.
  void Reset() {
    program_ = pipeline_ = 0;
    currentInstanceInfo_ = nullptr;
  }

  GLuint applicationProgram() const { return program_; }
  void setApplicationProgram(GLuint program) { program_ = program; }
  GLuint programPipeline() const { return pipeline_; }
  void setProgramPipeline(GLuint pipeline) { pipeline_ = pipeline; }

  std::map<GLuint, GLenum>& shaderTypes() { return shaderTypes_; }
  // The application's texts of its shaders, as it gave them, for the share
  // group (shared like the texture formats); guarded by a lock of their own.
  shared_map<GLuint, std::string>& shaderTexts() { return shaderTexts_; }

  std::map<GLuint, IffProgram>& userPrograms() { return records_; }
  std::map<GLuint, IffUserProgramInstanceInfo>& userProgramInstanceInfos() { return instanceInfos_; }
  // The instances of the program in use, while it is drawn through them.
  IffUserProgramInstanceInfo* currentInstanceInfo() const { return currentInstanceInfo_; }
  void setCurrentInstanceInfo(IffUserProgramInstanceInfo* info) { currentInstanceInfo_ = info; }
  // Programs the application deleted while they were its current program:
  // their records go, and the driver deletes them, once it binds another.
  std::set<GLuint>& deletedWhileCurrent() { return deletedWhileCurrent_; }

 private:
  GLuint program_ = 0;
  GLuint pipeline_ = 0;
  std::map<GLuint, GLenum> shaderTypes_;
  shared_map<GLuint, std::string> shaderTexts_;
  std::map<GLuint, IffProgram> records_;
  std::map<GLuint, IffUserProgramInstanceInfo> instanceInfos_;
  IffUserProgramInstanceInfo* currentInstanceInfo_ = nullptr;
  std::set<GLuint> deletedWhileCurrent_;
};

}  // namespace Emu
}  // namespace Zorvel
