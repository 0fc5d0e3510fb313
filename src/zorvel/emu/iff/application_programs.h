#pragma once
// The application's own GLSL programs in the fixed-function emulator. Owns
// the application's current program and program pipeline, the type and the
// text (as the application gave it, shared by the share group) of each of
// its shaders, its programs' records, the instances of those drawn through
// instances with the one in use, and the programs deleted while current;
// and the operations on them: the texts rewritten for the driver, the links,
// the bindings, the instance a draw selects and the application's uniforms
// while instances are drawn. The instance records are defined here, their
// key in instance_key.h.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "emu/iff/client_arrays.h"
#include "emu/iff/instance_key.h"
#include "emu/iff/program_cache.h"
#include "emu/iff/shader_instance.h"
#include "emu/iff/state_record.h"
#include "generated/gl_types.gen.h"
#include "util/ownership.h"

namespace Zorvel {

class ZorvelContext;

namespace Emu {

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

// What the operations on programs act on besides the component: the call's
// context; the dialect the driver's texts are written in; the program cache
// (the entry in use, whether the driver has a generated program bound, its
// build count); the attribute layout the emulator's fragment stage reads
// and the one of the context's emulator, whose names a first link binds; the
// record with its key and the change counter.
struct ProgramScope {
  ZorvelContext* ctx;
  bool gles;
  bool legacy;
  ProgramCache& programs;
  const ClientArrays& arrays;
  const ClientArrays* contextArrays;
  const IffState& state;
  IffVersion& counter;
};

class ApplicationPrograms {
 public:
  // A new context has no program in use; the records stay.
  void Reset() {
    program_ = pipeline_ = 0;
    currentInstanceInfo_ = nullptr;
  }

  // ---- Shader texts ------------------------------------------------------
  void ShaderSource(const ProgramScope& scope, GLuint shader, GLsizei count, const GLchar* const* strings,
                    const GLint* lengths);
  // The application's own text and its length (true: answered).
  bool AnswerShaderiv(ZorvelContext* ctx, GLuint shader, GLenum pname, GLint* params);
  bool AnswerShaderSource(ZorvelContext* ctx, GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* source);
  void DeleteShader(ZorvelContext* ctx, GLuint shader);
  GLuint CreateShader(ZorvelContext* ctx, GLenum type);

  // ---- Links and bindings ------------------------------------------------
  // Whether the link of `program` is its first in this context (its record
  // is made then, from the key of the state as it stands).
  bool FirstLink(GLuint program) const;
  void LinkProgram(const ProgramScope& scope, GLuint program);
  bool ShadowUseProgram(const ProgramScope& scope, GLuint program);
  bool ShadowBindProgramPipeline(GLuint pipeline) {
    pipeline_ = pipeline;
    return false;
  }
  bool DeleteProgram(const ProgramScope& scope, GLuint program);
  // Deletes the instances it built (at clean-up).
  void DeleteInstances(ZorvelContext* ctx);

  // ---- Draws -------------------------------------------------------------
  // Selects the application program's binding (or instance) for a draw of
  // the key `scope.state.processed`; true when the fixed-function uniforms
  // of the binding are then due.
  bool UseShaderProgram(const ProgramScope& scope);
  // A uniform command's values into the store of the program in use.
  void Uniform(GLenum type, GLint components, GLint location, GLsizei count, const void* data);
  void Uniform(GLenum type, GLint columns, GLint rows, GLint location, GLsizei count, const void* data);
  template <class T>
  void UniformMatrix(GLenum type, GLint columns, GLint rows, GLint location, GLsizei count, bool transpose,
                     const T* values);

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

  // A new shader of a name has no text yet; nor has a deleted one.
  void ForgetShaderText(GLuint shader);
  GLuint PrepareLink(const ProgramScope& scope, GLuint program, IffProgram& record);
  void BuildInstance(const ProgramScope& scope, IffUserProgramInstanceInfo& info, IffUserProgramInstance& inst);
  void DropInstances(ZorvelContext* ctx, GLuint program);
  void ForgetProgram(ZorvelContext* ctx, ProgramCache& programs, GLuint program);
};

}  // namespace Emu
}  // namespace Zorvel
