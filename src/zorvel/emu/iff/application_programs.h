#pragma once
// The application's own GLSL programs in the fixed-function emulator. Owns
// the application's current program and program pipeline, this context's
// records of the programs it drew or linked, the instances of those drawn
// through instances with the one in use, and the programs deleted while
// current; shares with its share group the type and the text (as the
// application gave it) of each shader and what each program's last link
// made of it; and the operations on them: the texts rewritten for the
// driver, the links, the bindings, the instance a draw selects and the
// application's uniforms while instances are drawn. The instance records
// are defined here, their key in instance_key.h.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "emu/iff/active_lists.h"
#include "emu/iff/client_arrays.h"
#include "emu/iff/instance_key.h"
#include "emu/iff/program_cache.h"
#include "emu/iff/shader_instance.h"
#include "emu/iff/state_record.h"
#include "generated/gl_types.gen.h"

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
// For a program drawn with the emulator's vertex stage, the keys of the
// stages other than the link's that its instances were made for, numbered
// from 1 in `vertexStage` of their instance keys.
struct IffUserProgramInstanceInfo {
  ShaderInstance::Program store;
  std::map<IffUserProgramInstanceKey, IffUserProgramInstance> instances;
  IffUserProgramInstanceKey currentKey;
  IffUserProgramInstance* current = nullptr;
  std::vector<IffState::Store> vertexStages;
};

// What a link of an application program made of it, for every context of
// the share group (GL shares programs): the record as the link left it, its
// uniforms located and none sent, never changed once published. Each
// context draws with a copy of its own, whose versions are its own.
struct IffLinkedProgram {
  IffProgram record;
  // The record of the program's next link, set under the group's lock before
  // `relinked`: a context whose copy is of this link copies that one.
  std::shared_ptr<IffLinkedProgram> next;
  std::atomic<bool> relinked{false};
  // The application deleted the program: its name may come back as another
  // program once no context uses it (a context that still does keeps its
  // copy until it binds another).
  std::atomic<bool> deleted{false};
  // The fixed-function uniforms are values of the program, which every
  // context of the group sends its own state into: the one that sent them
  // last. Another context sends all of its own before its next draw.
  std::atomic<const void*> sender{nullptr};
};

// The share group's shaders and programs, which its contexts reach on
// their threads, under `lock`: each shader's type and the application's
// text of it, each program's last link, how many contexts have each
// program as their current one, and the programs deleted while a context
// had them current, whose deletion in the driver waits until none has.
struct IffSharedPrograms {
  std::mutex lock;
  std::map<GLuint, GLenum> shaderTypes;
  std::map<GLuint, std::string> shaderTexts;
  std::map<GLuint, std::shared_ptr<IffLinkedProgram>> programs;
  std::map<GLuint, unsigned> current;
  std::set<GLuint> heldDeletions;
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
  ApplicationPrograms();
  ~ApplicationPrograms();
  ApplicationPrograms(const ApplicationPrograms&) = delete;
  ApplicationPrograms& operator=(const ApplicationPrograms&) = delete;

  // A new context has no program in use; the records stay.
  void Reset() {
    program_ = pipeline_ = 0;
    currentInstanceInfo_ = nullptr;
    drawnRecord_ = nullptr;
    drawnLink_ = nullptr;
  }
  // A context of a share group shares the shaders and programs that the
  // emulator of the group's first context holds.
  void JoinGroup(const ApplicationPrograms& first) { group_ = first.group_; }
  // The first context of a group lists the group's programs, which a
  // context of another group may be given by a program that forgot to share
  // the two.
  void ListGroup();

  // ---- Shader texts ------------------------------------------------------
  void ShaderSource(const ProgramScope& scope, GLuint shader, GLsizei count, const GLchar* const* strings,
                    const GLint* lengths);
  // The application's own text and its length (true: answered).
  bool AnswerShaderiv(ZorvelContext* ctx, GLuint shader, GLenum pname, GLint* params);
  bool AnswerShaderSource(ZorvelContext* ctx, GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* source);
  void DeleteShader(ZorvelContext* ctx, GLuint shader);
  GLuint CreateShader(ZorvelContext* ctx, GLenum type);
  // A shader's type, as it was created through the emulator in any context
  // of the group, or else as the driver reports it (0: no shader).
  GLenum ShaderType(ZorvelContext* ctx, GLuint shader);
  // The application's text of a shader (false: it gave none through the
  // emulator).
  bool ShaderText(GLuint shader, std::string& text);

  // ---- Links and bindings ------------------------------------------------
  // Whether the link of `program` is its first in this context (its record
  // is made then, from the key of the state as it stands); also the first of
  // a new program under the name of one deleted elsewhere.
  bool FirstLink(GLuint program) const;
  void LinkProgram(const ProgramScope& scope, GLuint program);
  bool ShadowUseProgram(const ProgramScope& scope, GLuint program);
  bool ShadowBindProgramPipeline(GLuint pipeline) {
    pipeline_ = pipeline;
    return false;
  }
  bool DeleteProgram(const ProgramScope& scope, GLuint program);
  // The answers about a program that are the layer's rather than the
  // driver's (true: answered): GL_DELETE_STATUS of a program whose deletion
  // the layer holds, and the counts and longest names of its active
  // uniforms and attributes.
  bool AnswerProgramiv(ZorvelContext* ctx, GLuint program, GLenum pname, GLint* params);
  // An active uniform or attribute, from the lists of the program's last
  // link (false: the driver answers).
  bool AnswerActive(ZorvelContext* ctx, bool uniform, GLuint program, GLuint index, GLsizei bufSize,
                    GLsizei* length, GLint* size, GLenum* type, GLchar* name);
  // Deletes the instances it built and lets go of its current program (at
  // clean-up).
  void DeleteInstances(ZorvelContext* ctx);

  // ---- Draws -------------------------------------------------------------
  // Whether the application's program is one linked without shaders, which
  // draws as the fixed-function pipeline.
  bool DrawsFixedFunction(const ProgramScope& scope);
  // Selects the application program's binding (or instance) for a draw of
  // the key `scope.state.processed`; true when the fixed-function uniforms
  // of the binding are then due.
  bool UseShaderProgram(const ProgramScope& scope);
  // A uniform command's values into the store of the program in use, and a
  // matrix command's, each judged as GL judges them.
  void Uniform(ZorvelContext* ctx, GLenum type, GLint components, GLint location, GLsizei count, const void* data);
  template <class T>
  void UniformMatrix(ZorvelContext* ctx, GLenum type, GLint columns, GLint rows, GLint location, GLsizei count,
                     bool transpose, const T* values);
  // Matrices given row by row, as many as GL reads, sent to the driver in
  // GL's order (false: nothing to turn, the driver judges the call as it
  // stands).
  bool SendTransposed(ZorvelContext* ctx, GLint columns, GLint rows, GLint location, GLsizei count,
                      const GLfloat* values) const;

  GLuint applicationProgram() const { return program_; }
  void setApplicationProgram(GLuint program) { program_ = program; }
  GLuint programPipeline() const { return pipeline_; }
  void setProgramPipeline(GLuint pipeline) { pipeline_ = pipeline; }
  // An application program or pipeline draws, which may read every attribute.
  bool draws() const { return program_ || pipeline_; }

  // The group's types of shaders, under its lock.
  std::map<GLuint, GLenum>& shaderTypes() { return group_->shaderTypes; }

  // This context's records of the programs: copies of the group's links,
  // with the uniform versions of this context.
  std::map<GLuint, IffProgram>& userPrograms() { return records_; }
  std::map<GLuint, IffUserProgramInstanceInfo>& userProgramInstanceInfos() { return instanceInfos_; }
  // The instances of the program in use, while it is drawn through them.
  IffUserProgramInstanceInfo* currentInstanceInfo() const { return currentInstanceInfo_; }
  void setCurrentInstanceInfo(IffUserProgramInstanceInfo* info) { currentInstanceInfo_ = info; }

 private:
  GLuint program_ = 0;
  GLuint pipeline_ = 0;
  std::shared_ptr<IffSharedPrograms> group_ = std::make_shared<IffSharedPrograms>();
  std::map<GLuint, IffProgram> records_;
  // The group's link each record of a linked program was copied from.
  std::map<GLuint, std::shared_ptr<IffLinkedProgram>> links_;
  std::map<GLuint, IffUserProgramInstanceInfo> instanceInfos_;
  IffUserProgramInstanceInfo* currentInstanceInfo_ = nullptr;
  // The programs drawn here that no link of the group made, each with
  // whether another group linked it (a forgotten share, told once).
  std::map<GLuint, bool> unlinkedHere_;
  // The record the program cache last drew the application's program with,
  // and the link it was copied from (null: none): while the cache still
  // points at it, a draw looks up nothing.
  const IffProgram* drawnRecord_ = nullptr;
  IffLinkedProgram* drawnLink_ = nullptr;

  // The emulator's stages attached for the link, to be detached after it;
  // the built-ins the application's texts name.
  std::vector<GLuint> PrepareLink(const ProgramScope& scope, GLuint program, IffProgram& record,
                                  NamedBuiltIns& named);
  void BuildInstance(const ProgramScope& scope, IffUserProgramInstanceInfo& info, IffUserProgramInstance& inst);
  // GL's judgement of a uniform command on the program drawn through its
  // instances, which the driver does not see: the elements GL writes of
  // `count`, or none, with the error of a call GL refuses left.
  GLsizei JudgedElements(ZorvelContext* ctx, GLint location, GLsizei count, const ShaderInstance::CommandValues& given);
  void DropInstances(ZorvelContext* ctx, GLuint program);
  // The group's link of a program, or null.
  std::shared_ptr<IffLinkedProgram> Published(GLuint program) const;
  // Whether glUseProgram takes the program.
  bool Usable(ZorvelContext* ctx, GLuint program);
  // The active lists of the program's last link, or null.
  std::shared_ptr<const ActiveLists> ActiveListsOf(GLuint program);
  // The active lists of the current program, or null where its last link
  // failed.
  std::shared_ptr<const ActiveLists> CurrentLists(ZorvelContext* ctx) const;
  void Publish(GLuint program, const IffProgram& record);
  void Unpublish(GLuint program);
  // This context's current program changes from `previous` to `program`
  // in the group's counts; true when the deletion of `previous` was held
  // and no context has it current any more (it is no longer published).
  bool ChangeCurrent(GLuint previous, GLuint program);
  // Whether a context of the group has the program current; if so, its
  // deletion is held from now on.
  bool HoldDeletion(GLuint program);
  bool DeletionHeld(GLuint program);
  // The driver binds no program until a draw binds one.
  void UnbindInDriver(ZorvelContext* ctx, ProgramCache& programs);
  // The driver's deletion of a program no context has current any more,
  // and this context's records of it.
  void DeleteReleased(ZorvelContext* ctx, ProgramCache& programs, GLuint program);
  // The record a draw of the application's program uses, copied again from
  // the group's link where another context linked the program since.
  IffProgram* DrawnRecord(ZorvelContext* ctx, ProgramCache& programs);
  // Whether a program no link of the group made was linked by another group
  // whose program the driver knows here; the first such program a context
  // draws tells of the forgotten share (asked once a program).
  bool AnotherGroups(ZorvelContext* ctx, GLuint program);
  IffProgram* CopyLink(ZorvelContext* ctx, GLuint program, const std::shared_ptr<IffLinkedProgram>& link);
  // Another context sent its state into the program: all of this one's is
  // due again.
  void ForgetUploads(IffProgram& record);
  void ForgetRecord(ZorvelContext* ctx, ProgramCache& programs, GLuint program);
  // A record copied from a link that another context deleted goes once this
  // context no longer uses the program.
  void ForgetDeletedRecord(ZorvelContext* ctx, ProgramCache& programs, GLuint program);
  void ForgetProgram(ZorvelContext* ctx, ProgramCache& programs, GLuint program);
};

}  // namespace Emu
}  // namespace Zorvel
