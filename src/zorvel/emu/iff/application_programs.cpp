// The application's own GLSL programs in the fixed-function emulator: their
// texts rewritten for the driver, their links (the emulator's attribute
// names bound, its samplers and uniforms located), their bindings, and their
// draws: with the fixed-function uniforms they read, and, while the alpha
// test is on, through an instance whose fragment shader tests itself, which
// then holds the application's uniforms in a store of its own.
#include "emu/iff/application_programs.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/iff/alpha_wrapper.h"
#include "emu/iff/diagnostics.h"
#include "emu/iff/driver_calls.h"
#include "emu/iff/shader_text.h"
#include "emu/iff/shaders.h"
#include "emu/iff/uniforms.h"
#include "info/context_info.h"
#include "log/logging.h"
#include "util/group_records.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

constexpr std::uint64_t kNeverUploaded = ~std::uint64_t(0);
// An instance key's vertex stage that is not the link's, before its number
// is known.
constexpr std::int32_t kAnotherVertexStage = -1;

DispatchTableGL& emulationTable(ZorvelContext* ctx) { return ctx->dispatcher.emulation; }

// The groups' programs.
GroupRecords<std::shared_ptr<IffSharedPrograms>>& groupsPrograms() {
  static auto* groups = new GroupRecords<std::shared_ptr<IffSharedPrograms>>;
  return *groups;
}

// An instance needs a text of its own when the alpha test can discard.
bool NeedsUserShaderProgramInstance(const IffState::Store& store) {
  return store.alphaTest.enabled && store.alphaTest.func != IffCodes::compareAlways;
}

// The instance a draw of `program` needs in the state. A point sprite
// replaces the coordinates of each unit whose GL_COORD_REPLACE is on,
// whether its texturing is on or not: the record as set, not the key.
IffUserProgramInstanceKey instanceKey(const IffState& state, const IffProgram& program) {
  const IffState::Store& store = state.processed;
  IffUserProgramInstanceKey key(store.alphaTest.enabled ? store.alphaTest.func : IffCodes::compareAlways);
  key.fogMode = program.fixedFragment && program.writesFogCoordinate && store.fog.enabled ? store.fog.mode : 0;
  key.colorSum = program.fixedFragment && program.writesSecondaryColor && store.colorSum;
  const IffState::Store& raw = state.raw;
  if (raw.drawsPoints && raw.pointSprite)
    key.spriteCoords = std::uint8_t(raw.spriteCoords & program.fragmentReads.builtIns.texCoords);
  key.spriteLowerLeft = key.spriteCoords != 0 && raw.spriteLowerLeft;
  return key;
}

void reportError(const char* file, int line, const char* function, const std::string& text) {
  if (Logging::enableError) Logging::Emit(Logging::error, file, line, function, text);
}

}  // namespace

// ---- Shader texts ------------------------------------------------------------------------

namespace {

// What the rewriting of a text needs to know of the driver.
ShaderDialect driverDialect(const ZorvelContext* ctx, bool gles, bool legacy) {
  ShaderDialect dialect;
  dialect.gles = gles;
  dialect.legacy = legacy;
  const ContextInfo* info = ctx->contextInfo;
  dialect.glVersionMajor = info ? int(info->glVersionMajor) : 0;
  dialect.fragmentHighInt = info && info->fragmentHighInt;
  dialect.standardDerivatives = info && info->gl_oes_standard_derivatives;
  dialect.shadowSamplers = info && info->gl_ext_shadow_samplers;
  return dialect;
}

// What glShaderSource cannot take: GL refuses it without touching the
// shader (a negative count is GL_INVALID_VALUE; the driver checks the
// strings), and the driver is the one to say so.
bool takesStrings(GLsizei count, const GLchar* const* strings) {
  if (count < 0 || !strings) return false;
  for (GLsizei i = 0; i < count; ++i)
    if (!strings[i]) return false;
  return true;
}

}  // namespace

void ApplicationPrograms::ShaderSource(const ProgramScope& scope, GLuint shader, GLsizei count, const GLchar* const* strings,
                                       const GLint* lengths) {
  trace(ZORVEL_HERE, "Zorvel::Iff::ShaderSource");
  ZorvelContext* const ctx = scope.ctx;
  const GLenum type = ShaderType(ctx, shader);
  // A name that is no shader (a program, or no object at all) is refused
  // before GL looks at the strings, which may be anything then: the driver
  // gets the call without them, for its error for the name (the query above
  // left the same one), so that nothing on the way reads them (the driver's
  // line would).
  if (type == 0) return own<Slot::glShaderSource>(ctx)(shader, count, nullptr, nullptr);
  if (!takesStrings(count, strings)) return own<Slot::glShaderSource>(ctx)(shader, count, strings, lengths);
  std::string given = JoinShaderStrings(count, strings, lengths);
  const std::string text = RewriteShaderSource(driverDialect(ctx, scope.gles, scope.legacy), type == GL_VERTEX_SHADER, given);
  const GLchar* rewritten = text.c_str();
  own<Slot::glShaderSource>(ctx)(shader, 1, &rewritten, nullptr);
  std::lock_guard<std::mutex> held(group_->lock);
  group_->shaderTexts[shader] = std::move(given);
}

// A shader made elsewhere (the ARB entry point) has its type in the driver.
GLenum ApplicationPrograms::ShaderType(ZorvelContext* ctx, GLuint shader) {
  {
    std::lock_guard<std::mutex> held(group_->lock);
    const auto known = group_->shaderTypes.find(shader);
    if (known != group_->shaderTypes.end()) return known->second;
  }
  GLint reported = 0;
  own<Slot::glGetShaderiv>(ctx)(shader, GL_SHADER_TYPE, &reported);
  return GLenum(reported);
}

bool ApplicationPrograms::ShaderText(GLuint shader, std::string& text) {
  std::lock_guard<std::mutex> held(group_->lock);
  const auto found = group_->shaderTexts.find(shader);
  if (found == group_->shaderTexts.end()) return false;
  text = found->second;
  return true;
}

// The driver answers first, so that its errors (a name that is no shader)
// stay exactly its own; the value is then the application's text's.
bool ApplicationPrograms::AnswerShaderiv(ZorvelContext* ctx, GLuint shader, GLenum pname, GLint* params) {
  if (pname != GL_SHADER_SOURCE_LENGTH) return false;
  std::string text;
  if (!ShaderText(shader, text)) return false;
  const std::size_t size = text.size();
  GLint driver = -1;
  own<Slot::glGetShaderiv>(ctx)(shader, pname, &driver);
  if (driver < 0) return true;  // refused: nothing is written
  // The length counts the terminating NUL.
  if (params) *params = GLint(std::min<std::size_t>(size + 1, std::size_t(std::numeric_limits<GLint>::max())));
  return true;
}

// GL's copy: at most bufSize - 1 characters and a NUL, their number (without
// the NUL) in `length`.
bool ApplicationPrograms::AnswerShaderSource(ZorvelContext* ctx, GLuint shader, GLsizei bufSize, GLsizei* length,
                                             GLchar* source) {
  // A negative size is the driver's GL_INVALID_VALUE.
  if (bufSize < 0) return false;
  std::string text;
  if (!ShaderText(shader, text)) return false;
  GLint driver = -1;
  own<Slot::glGetShaderiv>(ctx)(shader, GL_SHADER_SOURCE_LENGTH, &driver);
  if (driver < 0) return true;  // a name that is no longer a shader: the driver's error, nothing written
  CopyString(text, bufSize, length, source);
  return true;
}

// The driver deletes the shader; its text goes once the driver no longer
// knows it.
void ApplicationPrograms::DeleteShader(ZorvelContext* ctx, GLuint shader) {
  own<Slot::glDeleteShader>(ctx)(shader);
  // A shader still attached to a program lives on, and so do its text and
  // type; a name that is gone is no shader any more (the driver may give it
  // to a program next).
  if (shader && !own<Slot::glIsShader>(ctx)(shader)) {
    std::lock_guard<std::mutex> held(group_->lock);
    group_->shaderTexts.erase(shader);
    group_->shaderTypes.erase(shader);
  }
}

// ---- Links -----------------------------------------------------------------------------------

namespace {

// A shader attached to a program, with the application's text where it
// gave the text through the emulator and the shader compiled: one that did
// not (or never was) fails the link, and whatever its text holds, the layer
// reads none of it, nor compiles it again.
struct AttachedShader {
  GLuint shader = 0;
  GLenum type = 0;
  bool known = false;
  std::string text;
};

bool compiled(ZorvelContext* ctx, GLuint shader) {
  GLint status = GL_FALSE;
  own<Slot::glGetShaderiv>(ctx)(shader, GL_COMPILE_STATUS, &status);
  return status != GL_FALSE;
}

std::vector<AttachedShader> attachedShaders(ZorvelContext* ctx, ApplicationPrograms& applications, GLuint program) {
  std::vector<AttachedShader> out;
  GLint count = 0;
  own<Slot::glGetProgramiv>(ctx)(program, GL_ATTACHED_SHADERS, &count);
  if (count <= 0) return out;
  std::vector<GLuint> names(std::size_t(count), 0);
  GLsizei written = 0;
  own<Slot::glGetAttachedShaders>(ctx)(program, count, &written, names.data());
  for (GLsizei i = 0; i < written && i < count; ++i) {
    AttachedShader a;
    a.shader = names[std::size_t(i)];
    a.type = applications.ShaderType(ctx, a.shader);
    a.known = compiled(ctx, a.shader) && applications.ShaderText(a.shader, a.text);
    out.push_back(std::move(a));
  }
  return out;
}

// The built-in varyings the fragment side reads that no vertex shader
// writes are declared in a vertex shader's text, which is compiled again:
// ES links no input without its output, and desktop GL links the program
// and leaves the varying undefined, as it stays. Only such a text changes.
void declareBuiltInsRead(ZorvelContext* ctx, const ShaderDialect& dialect, const std::vector<AttachedShader>& shaders,
                         const BuiltInVaryings& read) {
  BuiltInVaryings written;
  const AttachedShader* vertex = nullptr;
  for (const AttachedShader& a : shaders) {
    if (a.type != GL_VERTEX_SHADER || !a.known) continue;
    written.Add(BuiltInsWrittenBy(a.text));
    if (!vertex) vertex = &a;
  }
  const BuiltInVaryings missing = MissingOutputs(dialect, read, written);
  if (!vertex || !missing.Any()) return;
  const std::string text = RewriteShaderSource(dialect, true, vertex->text, missing);
  const GLchar* source = text.c_str();
  own<Slot::glShaderSource>(ctx)(vertex->shader, 1, &source, nullptr);
  own<Slot::glCompileShader>(ctx)(vertex->shader);
}

bool writesName(const std::vector<AttachedShader>& shaders, const char* name) {
  for (const AttachedShader& a : shaders)
    if (a.type == GL_VERTEX_SHADER && a.text.find(name) != std::string::npos) return true;
  return false;
}

ShaderDialect generatorDialect(const ProgramScope& scope) {
  ShaderDialect dialect;
  dialect.gles = scope.gles;
  dialect.legacy = scope.legacy;
  return dialect;
}

// The emulator's fragment stage for a key, as a shader's text.
ShaderInstance::ShaderSource fragmentStage(const ProgramScope& scope, const IffUserProgramInstanceKey& key) {
  ShaderText text;
  const GeneratorInput in{scope.state.processed, generatorDialect(scope), scope.arrays.attributeMap(),
                          scope.programs.count()};
  GenerateFragmentStageSource(in, key, text);
  ShaderInstance::ShaderSource stage;
  stage.type = GL_FRAGMENT_SHADER;
  stage.source = text.str();
  return stage;
}

// The key of the emulator's vertex stage that the state makes for a
// fragment text that reads `reads`.
IffState::Store vertexStageKey(const ProgramScope& scope, const FragmentVaryings& reads) {
  return VertexStageKey(scope.state.processed, scope.state.raw.fog.depthSource, reads, scope.arrays.attributeMap());
}

// The emulator's vertex stage of a key, as a shader's text.
ShaderInstance::ShaderSource vertexStage(const ProgramScope& scope, const IffState::Store& key,
                                         const FragmentVaryings& reads) {
  ShaderText text;
  const GeneratorInput in{key, generatorDialect(scope), scope.arrays.attributeMap(), scope.programs.count()};
  GenerateVertexStageSource(in, reads, text);
  ShaderInstance::ShaderSource stage;
  stage.type = GL_VERTEX_SHADER;
  stage.source = text.str();
  return stage;
}

// The number of a vertex stage's key in an instance key: 0 for the link's,
// else its place among the other stages of the program, which it joins
// when new.
std::int32_t vertexStageNumber(IffUserProgramInstanceInfo& info, const IffProgram& record,
                               const IffState::Store& key) {
  if (sameBytes(key, *record.linkedVertexStage)) return 0;
  for (std::size_t i = 0; i < info.vertexStages.size(); ++i)
    if (sameBytes(key, info.vertexStages[i])) return std::int32_t(i + 1);
  info.vertexStages.push_back(key);
  return std::int32_t(info.vertexStages.size());
}

const IffState::Store& vertexStageOfNumber(const IffUserProgramInstanceInfo& info, const IffProgram& record,
                                           std::int32_t number) {
  return number == 0 ? *record.linkedVertexStage : info.vertexStages[std::size_t(number - 1)];
}

// The emulator's stages, compiled and attached to the program for its
// link; none where one did not compile (reported, the link then fails as
// it would without them).
std::vector<GLuint> attachStages(const ProgramScope& scope, GLuint program,
                                 const std::vector<ShaderInstance::ShaderSource>& stages) {
  DispatchTableGL& table = emulationTable(scope.ctx);
  std::vector<GLuint> shaders;
  bool compiled = true;
  for (const ShaderInstance::ShaderSource& stage : stages) {
    std::string log;
    bool ok = false;
    shaders.push_back(ShaderInstance::CreateShader(table, stage, &ok, &log));
    if (!ok && !failsBySetting(*scope.ctx))
      reportError(ZORVEL_HERE, "Zorvel::Iff::LinkProgram",
                  boost::print::print_string("The fixed-function ",
                                             stage.type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                                             " stage did not compile:\n", log, "\n", stage.source));
    compiled = compiled && ok;
  }
  if (!compiled) {
    for (GLuint shader : shaders) table.call<Slot::glDeleteShader>()(shader);
    return {};
  }
  for (GLuint shader : shaders) table.call<Slot::glAttachShader>()(program, shader);
  return shaders;
}

}  // namespace

// Before the driver links: the built-in varyings the fragment side reads
// declared in the vertex text, and, on ES 2.0 (which has no fixed-function stage to
// complete a program, as desktop GL does), the emulator's stages attached
// for the key of the application's own program: the fragment stage to a
// program without a fragment shader, the vertex stage (writing what the
// fragment text reads) to one without a vertex shader, and both to one
// without any shader, which is drawn as the fixed-function pipeline. The
// stages are returned to be detached after the link, so that the
// application sees its own shaders only; the draws choose theirs by the
// state (BuildInstance).
std::vector<GLuint> ApplicationPrograms::PrepareLink(const ProgramScope& scope, GLuint program, IffProgram& record,
                                                     NamedBuiltIns& named) {
  ZorvelContext* const ctx = scope.ctx;
  // A name that is no program is the link's error alone.
  const bool isProgram = own<Slot::glIsProgram>(ctx)(program) != GL_FALSE;
  std::vector<AttachedShader> shaders;
  if (isProgram) shaders = attachedShaders(ctx, *this, program);
  bool vertex = false, fragment = false;
  for (const AttachedShader& a : shaders) {
    vertex = vertex || a.type == GL_VERTEX_SHADER;
    fragment = fragment || a.type == GL_FRAGMENT_SHADER;
    if (a.known) named.Add(a.text, a.type == GL_VERTEX_SHADER);
  }
  record.fixedFragment = scope.gles && vertex && !fragment;
  record.writesSecondaryColor = record.fixedFragment && writesName(shaders, "gl_FrontSecondaryColor");
  record.writesFogCoordinate = record.fixedFragment && writesName(shaders, "gl_FogFragCoord");
  record.fixedVertex = scope.gles && fragment && !vertex;
  // The built-ins the fragment texts read; the varyings they declare only
  // for the emulator's vertex stage to write, which is the one use of them
  // (their reading may run the preprocessor, under its process-wide lock).
  FragmentVaryings reads;
  for (const AttachedShader& a : shaders) {
    if (a.type != GL_FRAGMENT_SHADER || !a.known) continue;
    if (record.fixedVertex)
      reads.Add(VaryingsReadBy(a.text));
    else
      reads.builtIns.Add(BuiltInsReadBy(a.text));
  }
  record.fragmentReads = record.fixedVertex ? reads : FragmentVaryings();
  record.linkedVertexStage = nullptr;
  record.fixedFunction = scope.gles && isProgram && shaders.empty();
  BuiltInVaryings read = reads.builtIns;
  if (record.fixedFragment) read.color = true;  // the stage starts from the primary colour
  declareBuiltInsRead(ctx, driverDialect(ctx, scope.gles, scope.legacy), shaders, read);

  std::vector<ShaderInstance::ShaderSource> stages;
  if (record.fixedVertex || record.fixedFunction) {
    // Without shaders, the vertex stage feeds the fragment stage its colour.
    FragmentVaryings stageReads = record.fragmentReads;
    if (record.fixedFunction) stageReads.builtIns.color = true;
    auto key = std::make_shared<const IffState::Store>(vertexStageKey(scope, stageReads));
    stages.push_back(vertexStage(scope, *key, stageReads));
    if (record.fixedVertex) record.linkedVertexStage = std::move(key);
  }
  if (record.fixedFragment || record.fixedFunction) stages.push_back(fragmentStage(scope, IffUserProgramInstanceKey()));
  if (stages.empty()) return {};
  std::vector<GLuint> attached = attachStages(scope, program, stages);
  if (attached.empty()) {
    record.fixedFragment = record.fixedVertex = record.fixedFunction = false;
    record.linkedVertexStage = nullptr;
  }
  return attached;
}

bool ApplicationPrograms::FirstLink(GLuint program) const {
  if (!program) return false;
  const auto record = records_.find(program);
  if (record == records_.end() || record->second.pg == 0) return true;
  const auto link = links_.find(program);
  return link != links_.end() && link->second->deleted.load(std::memory_order_acquire);
}

void ApplicationPrograms::LinkProgram(const ProgramScope& scope, GLuint program) {
  ZorvelContext* const ctx = scope.ctx;
  DispatchTableGL& table = emulationTable(ctx);
  // A relinked program starts again: its instances were built from the
  // texts of the last link.
  DropInstances(ctx, program);
  if (!program) return own<Slot::glLinkProgram>(ctx)(program);
  IffProgram record;
  if (FirstLink(program)) {
    // The first link in this context (also of a program drawn before it);
    // the key is up to date with the state (FirstLink).
    ForgetRecord(ctx, scope.programs, program);
    scope.counter.Reset();
    record.pg = program;
    record.UserShaderModeAttribs(ctx, scope.contextArrays);
  } else {
    record = userPrograms()[program];
  }
  NamedBuiltIns named;
  const std::vector<GLuint> stages = PrepareLink(scope, program, record, named);
  own<Slot::glLinkProgram>(ctx)(program);
  for (GLuint stage : stages) {
    // The linked program keeps them; the application's shaders stay its own.
    table.call<Slot::glDetachShader>()(program, stage);
    table.call<Slot::glDeleteShader>()(stage);
  }
  // A link resets the program's uniforms: every located one is due again.
  record.uniforms.clear();
  record.ver = kNeverUploaded;
  record.usesInstances = false;
  record.active = nullptr;
  GLint linked = GL_FALSE;
  own<Slot::glGetProgramiv>(ctx)(program, GL_LINK_STATUS, &linked);
  record.linked = linked != GL_FALSE;
  // A program that did not link cannot be bound: the application sees the
  // driver's verdict and no error of the emulator's.
  if (linked) {
    record.active = std::make_shared<const ActiveLists>(ReadActiveLists(table, program, named));
    ShaderInstance::GetProgramSources(table, program, record.linkedSources);
    scope.programs.setFixedFunctionBound(false);
    table.call<Slot::glUseProgram>()(program);
    record.Samplers(ctx, table);
    record.Uniforms(ctx, table);
    // With no program current the driver binds none either: a program it
    // kept bound would take uniform calls, and outlive its deletion.
    table.call<Slot::glUseProgram>()(applicationProgram());
    // The driver's binding is no longer the instance last selected.
    if (currentInstanceInfo()) currentInstanceInfo()->current = nullptr;
  }
  Publish(program, record);
}

// ---- The share group's links -----------------------------------------------------------------

ApplicationPrograms::ApplicationPrograms() { groupsPrograms().arrive(); }
ApplicationPrograms::~ApplicationPrograms() { groupsPrograms().leave(); }

void ApplicationPrograms::ListGroup() {
  groupsPrograms().list(group_, [](const std::shared_ptr<IffSharedPrograms>& a,
                                   const std::shared_ptr<IffSharedPrograms>& b) { return a == b; });
}

bool ApplicationPrograms::AnotherGroups(ZorvelContext* ctx, GLuint program) {
  const auto asked = unlinkedHere_.find(program);
  if (asked != unlinkedHere_.end()) return asked->second;
  bool linkedElsewhere = false;
  groupsPrograms().each([&](const std::shared_ptr<IffSharedPrograms>& group) {
    if (group == group_) return;
    std::lock_guard<std::mutex> held(group->lock);
    if (group->programs.count(program)) linkedElsewhere = true;
  });
  const bool another = linkedElsewhere && own<Slot::glIsProgram>(ctx)(program);
  unlinkedHere_[program] = another;
  if (another) warnUnsharedObject(*ctx, "program", program);
  return another;
}

std::shared_ptr<IffLinkedProgram> ApplicationPrograms::Published(GLuint program) const {
  std::lock_guard<std::mutex> held(group_->lock);
  const auto found = group_->programs.find(program);
  return found == group_->programs.end() ? nullptr : found->second;
}

std::shared_ptr<const ActiveLists> ApplicationPrograms::ActiveListsOf(GLuint program) {
  const std::shared_ptr<IffLinkedProgram> link = Published(program);
  return link ? link->record.active : nullptr;
}

// The link for the group, and this context's copy of it.
void ApplicationPrograms::Publish(GLuint program, const IffProgram& record) {
  auto link = std::make_shared<IffLinkedProgram>();
  link->record = record;
  {
    std::lock_guard<std::mutex> held(group_->lock);
    std::shared_ptr<IffLinkedProgram>& slot = group_->programs[program];
    if (slot) {
      slot->next = link;
      slot->relinked.store(true, std::memory_order_release);
    }
    slot = link;
  }
  userPrograms()[program] = record;
  links_[program] = std::move(link);
  drawnRecord_ = nullptr;  // the next draw finds the new link
}

namespace {

// The group's link of a deleted program goes (under the group's lock).
void unpublish(IffSharedPrograms& group, GLuint program) {
  const auto found = group.programs.find(program);
  if (found == group.programs.end()) return;
  found->second->deleted.store(true, std::memory_order_release);
  group.programs.erase(found);
}

}  // namespace

void ApplicationPrograms::Unpublish(GLuint program) {
  std::lock_guard<std::mutex> held(group_->lock);
  unpublish(*group_, program);
}

bool ApplicationPrograms::ChangeCurrent(GLuint previous, GLuint program) {
  std::lock_guard<std::mutex> held(group_->lock);
  if (program) ++group_->current[program];
  const auto found = group_->current.find(previous);
  if (found == group_->current.end()) return false;
  if (--found->second > 0) return false;
  group_->current.erase(found);
  if (!group_->heldDeletions.erase(previous)) return false;
  unpublish(*group_, previous);
  return true;
}

bool ApplicationPrograms::HoldDeletion(GLuint program) {
  std::lock_guard<std::mutex> held(group_->lock);
  if (!group_->current.count(program)) return false;
  group_->heldDeletions.insert(program);
  return true;
}

bool ApplicationPrograms::DeletionHeld(GLuint program) {
  std::lock_guard<std::mutex> held(group_->lock);
  return group_->heldDeletions.count(program) != 0;
}

// This context's copy of the group's link; the instances of an older link
// go, and the program in use is the driver's binding again, as after a link
// here.
IffProgram* ApplicationPrograms::CopyLink(ZorvelContext* ctx, GLuint program,
                                          const std::shared_ptr<IffLinkedProgram>& link) {
  if (userProgramInstanceInfos().count(program)) {
    DropInstances(ctx, program);
    if (program == applicationProgram()) emulationTable(ctx).call<Slot::glUseProgram>()(program);
  }
  IffProgram& record = userPrograms()[program];
  record = link->record;
  links_[program] = link;
  return &record;
}

IffProgram* ApplicationPrograms::DrawnRecord(ZorvelContext* ctx, ProgramCache& programs) {
  const GLuint program = applicationProgram();
  IffProgram* record = nullptr;
  const auto link = links_.find(program);
  if (link == links_.end()) {
    // First drawn here: linked in another context of the group, or never
    // through the emulator (an empty record), or in a context of another
    // group (a forgotten share).
    const std::shared_ptr<IffLinkedProgram> published = Published(program);
    if (published) {
      record = CopyLink(ctx, program, published);
    } else {
      record = &userPrograms()[program];
      if (program) AnotherGroups(ctx, program);
    }
  } else if (link->second->relinked.load(std::memory_order_acquire)) {
    // Linked again in another context: the newest link.
    std::shared_ptr<IffLinkedProgram> newest = link->second;
    {
      std::lock_guard<std::mutex> held(group_->lock);
      while (newest->next) newest = newest->next;
    }
    record = CopyLink(ctx, program, newest);
  } else {
    record = &userPrograms()[program];
  }
  const auto drawn = links_.find(program);
  drawnLink_ = drawn == links_.end() ? nullptr : drawn->second.get();
  drawnRecord_ = record;
  programs.setCurrent(record);
  return record;
}

void ApplicationPrograms::ForgetUploads(IffProgram& record) {
  record.ver = kNeverUploaded;
  for (auto& uniform : record.uniforms) uniform.second.ver = kNeverUploaded;
  // The instance of "always" is the program itself.
  const auto info = userProgramInstanceInfos().find(record.pg);
  if (info == userProgramInstanceInfos().end()) return;
  for (auto& entry : info->second.instances) {
    IffUserProgramInstance& inst = entry.second;
    if (inst.instance.program != record.pg) continue;
    inst.ffVersion = kNeverUploaded;
    for (auto& uniform : inst.ffUniforms) uniform.second.ver = kNeverUploaded;
  }
}

// ---- Bindings --------------------------------------------------------------------------------

// GL takes program 0 and a program whose last link succeeded, as the
// record of that link says; a name the layer saw no link of (no program,
// one never linked, one given its binary) is the driver's to judge.
bool ApplicationPrograms::Usable(ZorvelContext* ctx, GLuint program) {
  if (!program) return true;
  const auto local = links_.find(program);
  if (local != links_.end() && !local->second->relinked.load(std::memory_order_acquire) &&
      !local->second->deleted.load(std::memory_order_acquire))
    return local->second->record.linked;
  if (const std::shared_ptr<IffLinkedProgram> link = Published(program)) return link->record.linked;
  if (!own<Slot::glIsProgram>(ctx)(program)) return false;
  GLint linked = GL_FALSE;
  own<Slot::glGetProgramiv>(ctx)(program, GL_LINK_STATUS, &linked);
  return linked != GL_FALSE;
}

// A call GL refuses changes nothing: the current program, the records
// below (the direct-state-access emulator's) and the driver's binding stay
// as they were, and the driver leaves its error.
// The driver lets go of the previous program at once, also where only the
// draw binds the next one: a binding it kept would defer its deletion of a
// program deleted while current, whose last holder this context may be, now
// or later.
bool ApplicationPrograms::ShadowUseProgram(const ProgramScope& scope, GLuint program) {
  ZorvelContext* const ctx = scope.ctx;
  if (!Usable(ctx, program)) {
    nextLayer<Slot::glUseProgram>(ctx)(program);
    return true;
  }
  const GLuint previous = applicationProgram();
  setApplicationProgram(program);
  if (currentInstanceInfo()) currentInstanceInfo()->current = nullptr;
  setCurrentInstanceInfo(nullptr);
  bool released = false;
  if (previous != program) {
    released = ChangeCurrent(previous, program);
    if (!released) ForgetDeletedRecord(ctx, scope.programs, previous);
    // A name deleted elsewhere is another program now, or none.
    ForgetDeletedRecord(ctx, scope.programs, program);
  }
  if (program) {
    const auto info = userProgramInstanceInfos().find(program);
    if (info != userProgramInstanceInfos().end()) setCurrentInstanceInfo(&info->second);
    scope.programs.setFixedFunctionBound(false);
  }
  // Program 0 and programs drawn through instances are bound by the draw;
  // the others go on to the driver, whose binding lets go of the previous.
  const bool boundByDraw = program == 0 || currentInstanceInfo() != nullptr;
  if (previous && previous != program && boundByDraw) UnbindInDriver(ctx, scope.programs);
  if (released) DeleteReleased(ctx, scope.programs, previous);
  return boundByDraw;
}

// The emulator's fixed-function program goes with the binding too: the
// next fixed-function draw binds it again.
void ApplicationPrograms::UnbindInDriver(ZorvelContext* ctx, ProgramCache& programs) {
  programs.setFixedFunctionBound(false);
  emulationTable(ctx).call<Slot::glUseProgram>()(0);
}

// GL deletes a program that is in use once no context uses it. A context's
// current program may be unbound in the driver already (a draw through
// instances binds an instance), where the driver would delete it at once
// and a later draw with the program itself would find no program: so the
// driver's deletion waits until no context of the group has it current, and
// its link stays the group's until then (it is still a program, which
// another context may even bind). The context that lets go of it last
// deletes it.
bool ApplicationPrograms::DeleteProgram(const ProgramScope& scope, GLuint program) {
  if (!program) return false;
  if (HoldDeletion(program)) {
    if (program != applicationProgram()) ForgetRecord(scope.ctx, scope.programs, program);
    return true;
  }
  ForgetProgram(scope.ctx, scope.programs, program);
  return false;
}

void ApplicationPrograms::DeleteReleased(ZorvelContext* ctx, ProgramCache& programs, GLuint program) {
  ForgetRecord(ctx, programs, program);
  throughEmulation<Slot::glDeleteProgram>(ctx)(program);
}

// The driver knows nothing of the deletion it has not been given yet, and
// its lists hold the layer's names.
bool ApplicationPrograms::AnswerProgramiv(ZorvelContext*, GLuint program, GLenum pname, GLint* params) {
  if (!program) return false;
  if (pname == GL_DELETE_STATUS) {
    if (!DeletionHeld(program)) return false;
    *params = GL_TRUE;
    return true;
  }
  const bool uniforms = pname == GL_ACTIVE_UNIFORMS || pname == GL_ACTIVE_UNIFORM_MAX_LENGTH;
  const bool attributes = pname == GL_ACTIVE_ATTRIBUTES || pname == GL_ACTIVE_ATTRIBUTE_MAX_LENGTH;
  if (!uniforms && !attributes) return false;
  const std::shared_ptr<const ActiveLists> lists = ActiveListsOf(program);
  if (!lists) return false;
  const ActiveList& list = uniforms ? lists->uniforms : lists->attributes;
  const bool count = pname == GL_ACTIVE_UNIFORMS || pname == GL_ACTIVE_ATTRIBUTES;
  *params = count ? GLint(list.variables.size()) : list.maxLength;
  return true;
}

// An index past the list is the driver's error for one past its own list;
// a negative size is its error as it stands.
bool ApplicationPrograms::AnswerActive(ZorvelContext* ctx, bool uniform, GLuint program, GLuint index,
                                       GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name) {
  if (!program || bufSize < 0) return false;
  const std::shared_ptr<const ActiveLists> lists = ActiveListsOf(program);
  if (!lists) return false;
  const ActiveList& list = uniform ? lists->uniforms : lists->attributes;
  if (index >= list.variables.size()) {
    const auto get = uniform ? own<Slot::glGetActiveUniform>(ctx) : own<Slot::glGetActiveAttrib>(ctx);
    get(program, list.driverCount, bufSize, length, size, type, name);
    return true;
  }
  const ActiveVariable& v = list.variables[index];
  if (size) *size = v.size;
  if (type) *type = v.type;
  CopyString(v.name, bufSize, length, name);
  return true;
}

// The instances of a program, but for the application's program itself,
// are the emulator's: they go, and every pointer to them.
void ApplicationPrograms::DropInstances(ZorvelContext* ctx, GLuint program) {
  const auto found = userProgramInstanceInfos().find(program);
  if (found == userProgramInstanceInfos().end()) return;
  for (auto& entry : found->second.instances) {
    const GLuint instance = entry.second.instance.program;
    if (instance && instance != program) throughEmulation<Slot::glDeleteProgram>(ctx)(instance);
  }
  if (currentInstanceInfo() == &found->second) setCurrentInstanceInfo(nullptr);
  userProgramInstanceInfos().erase(found);
  const auto record = userPrograms().find(program);
  if (record != userPrograms().end()) record->second.usesInstances = false;
}

// This context's records of a program go, and every pointer to them.
void ApplicationPrograms::ForgetRecord(ZorvelContext* ctx, ProgramCache& programs, GLuint program) {
  DropInstances(ctx, program);
  links_.erase(program);
  const auto record = userPrograms().find(program);
  if (record == userPrograms().end()) return;
  if (programs.current() == &record->second) programs.setCurrent(nullptr);
  if (drawnRecord_ == &record->second) {
    drawnRecord_ = nullptr;
    drawnLink_ = nullptr;
  }
  userPrograms().erase(record);
}

void ApplicationPrograms::ForgetDeletedRecord(ZorvelContext* ctx, ProgramCache& programs, GLuint program) {
  const auto link = links_.find(program);
  if (link != links_.end() && link->second->deleted.load(std::memory_order_acquire))
    ForgetRecord(ctx, programs, program);
}

// A deleted program's records go, here and in the group, so that a new
// program of the same name starts clean.
void ApplicationPrograms::ForgetProgram(ZorvelContext* ctx, ProgramCache& programs, GLuint program) {
  ForgetRecord(ctx, programs, program);
  Unpublish(program);
}

// ---- Draws -----------------------------------------------------------------------------------

void IffUserProgramInstance::LocateUniforms(ZorvelContext*, DispatchTableGL& table) {
  trace(ZORVEL_HERE, "Zorvel::Iff::UserProgramInstance::LocateUniforms");
  LocateFixedFunctionUniforms(table, instance.program, ffUniforms);
}

// A new instance: the texts of the application's shaders as the driver held
// them at the link, the fragment shaders given the sprite coordinates and
// the alpha test of the instance's key; the emulator's stages made for the
// key.
// When the adapted texts do not build, the instance is built once more from
// the texts as they are, without the test.
void ApplicationPrograms::BuildInstance(const ProgramScope& scope, IffUserProgramInstanceInfo& info,
                                        IffUserProgramInstance& inst) {
  DispatchTableGL& table = emulationTable(scope.ctx);
  const IffProgram& record = userPrograms()[info.store.program];
  const bool fixedFragment = record.fixedFragment;
  std::vector<ShaderInstance::ShaderSource> sources = record.linkedSources;
  if (record.fixedVertex)
    sources.push_back(vertexStage(scope, vertexStageOfNumber(info, record, info.currentKey.vertexStage),
                                  record.fragmentReads));
  const IffUserProgramInstanceKey& key = info.currentKey;
  if (key.spriteCoords)
    for (ShaderInstance::ShaderSource& source : sources)
      if (source.type == GL_FRAGMENT_SHADER)
        source.source = ReplaceSpriteCoordinates(source.source, key.spriteCoords, key.spriteLowerLeft);
  std::vector<ShaderInstance::ShaderSource> adapted = sources;
  bool anyAdapted = false;
  // The emulator's fragment stage is made for the key, its alpha test in it.
  if (fixedFragment) adapted.push_back(fragmentStage(scope, info.currentKey));
  for (ShaderInstance::ShaderSource& source : adapted) {
    if (source.type != GL_FRAGMENT_SHADER || fixedFragment) continue;
    std::string out;
    if (Shader::AddAlphaTest(source.source, out, info.currentKey.alphaFunc)) {
      source.source = out;
      anyAdapted = true;
    }
  }
  std::string log;
  const bool built = ShaderInstance::CreateProgramInstance(table, info.store, adapted, inst.instance, &log);
  if (!built && (fixedFragment || record.fixedVertex))
    reportError(ZORVEL_HERE, "Zorvel::Iff::UseShaderProgram",
                boost::print::print_string("The program with the fixed-function ",
                                           fixedFragment ? "fragment" : "vertex", " stage did not build:\n", log,
                                           "\n", fixedFragment ? adapted.back().source : sources.back().source));
  if (!built && anyAdapted) {
    std::string texts;
    for (const ShaderInstance::ShaderSource& source : adapted)
      if (source.type == GL_FRAGMENT_SHADER) texts += source.source;
    reportError(ZORVEL_HERE, "Zorvel::Iff::UseShaderProgram",
                boost::print::print_string("The program with the alpha test did not build; it is drawn without "
                                           "the test:\n",
                                           log, "\n", texts));
    table.call<Slot::glDeleteProgram>()(inst.instance.program);
    inst.instance = ShaderInstance::ProgramInstance();
    ShaderInstance::CreateProgramInstance(table, info.store, sources, inst.instance);
  }
  inst.LocateUniforms(scope.ctx, table);
  table.call<Slot::glUseProgram>()(inst.instance.program);
  SetSamplerUnits(table, inst.instance.program);
}

// The record is looked up as a draw with it would (DrawnRecord), the
// program cache's entry in use kept for the fixed-function draw.
bool ApplicationPrograms::DrawsFixedFunction(const ProgramScope& scope) {
  const bool known = drawnRecord_ && drawnRecord_->pg == applicationProgram() &&
                     !(drawnLink_ && drawnLink_->relinked.load(std::memory_order_acquire));
  if (known) return drawnRecord_->fixedFunction;
  IffProgram* const inUse = scope.programs.current();
  const IffProgram* record = DrawnRecord(scope.ctx, scope.programs);
  if (!record->fixedFunction) return false;
  scope.programs.setCurrent(inUse);
  return true;
}

bool ApplicationPrograms::UseShaderProgram(const ProgramScope& scope) {
  ZorvelContext* const ctx = scope.ctx;
  ProgramCache& programs = scope.programs;
  programs.setFixedFunctionBound(false);
  if (!programs.current() || programs.current() != drawnRecord_ || programs.current()->pg != applicationProgram() ||
      (drawnLink_ && drawnLink_->relinked.load(std::memory_order_acquire)))
    DrawnRecord(ctx, programs);
  IffProgram& record = *programs.current();
  if (record.pg == 0) {
    // Another group's program is told of by the warning of a forgotten
    // share, once for the context, which stands for this one.
    if (!applicationProgram() || !AnotherGroups(ctx, applicationProgram()))
      warning(ZORVEL_HERE, "The program is 0. That can't be right.");
    return false;
  }
  if (drawnLink_ && drawnLink_->sender.load(std::memory_order_relaxed) != this) {
    drawnLink_->sender.store(this, std::memory_order_relaxed);
    ForgetUploads(record);
  }
  // Unchanged since the last draw: the application's own binding is in
  // place. A program drawn through instances binds its instance itself.
  if (!record.usesInstances && record.ver == scope.counter.Current()) return false;
  IffUserProgramInstanceKey key = instanceKey(scope.state, record);
  // The emulator's vertex stage of the draw: the link's, or another, which
  // has its number among the program's instances.
  std::optional<IffState::Store> stage;
  if (record.fixedVertex) {
    stage = vertexStageKey(scope, record.fragmentReads);
    if (!sameBytes(*stage, *record.linkedVertexStage)) key.vertexStage = kAnotherVertexStage;
  }
  if (!record.usesInstances &&
      (NeedsUserShaderProgramInstance(scope.state.raw) || key != IffUserProgramInstanceKey()))
    record.usesInstances = true;
  if (record.usesInstances) {
    DispatchTableGL& table = emulationTable(ctx);
    if (!currentInstanceInfo())
      setCurrentInstanceInfo(&userProgramInstanceInfos()[record.pg]);
    IffUserProgramInstanceInfo& info = *currentInstanceInfo();
    if (info.instances.empty()) {
      // First use: the values the application gave so far, read from the
      // driver; its own program is the instance for "always". An instance
      // may read an attribute the program did not (the fog coordinate of a
      // vertex shader alone, once fogged; the normal of the emulator's
      // vertex stage, once lit): each is given the emulator's names, as the
      // program was at its first link.
      ShaderInstance::InitProgram(table, record.pg, info.store);
      if (scope.contextArrays) info.store.boundAttributes = IffProgram::UserShaderModeBindings(*scope.contextArrays);
      IffUserProgramInstance& own = info.instances[IffUserProgramInstanceKey()];
      ShaderInstance::InitProgramInstance(table, info.store, record.pg, own.instance);
      own.LocateUniforms(ctx, table);
      info.currentKey = IffUserProgramInstanceKey();
      info.current = nullptr;
    }
    if (key.vertexStage == kAnotherVertexStage) key.vertexStage = vertexStageNumber(info, record, *stage);
    if (!info.current || key != info.currentKey) {
      info.currentKey = key;
      info.current = &info.instances[key];
      if (info.current->instance.program) table.call<Slot::glUseProgram>()(info.current->instance.program);
    }
    IffUserProgramInstance& inst = *info.current;
    if (!inst.instance.program) BuildInstance(scope, info, inst);
    if (inst.instance.version != info.store.version) inst.instance.UpdateUniforms(table, info.store);
  }
  return true;
}

// ---- Uniforms while instances are drawn ------------------------------------------------------

// A negative count, a location the program does not have, a command of
// another type than the uniform's and more than one element for a uniform
// that is no array are GL's errors, as the driver would leave them for a
// program it draws itself.
GLsizei ApplicationPrograms::JudgedElements(ZorvelContext* ctx, GLint location, GLsizei count,
                                            const ShaderInstance::CommandValues& given) {
  GLenum error = GL_NO_ERROR;
  const ShaderInstance::Program& store = currentInstanceInfo()->store;
  const GLsizei written = ShaderInstance::ElementsWritten(store.Find(location), location, count, given, error);
  if (error != GL_NO_ERROR) leaveError(ctx, error);
  return written;
}

// The store takes the elements GL writes, and nothing past them is read.
void ApplicationPrograms::Uniform(ZorvelContext* ctx, GLenum type, GLint components, GLint location, GLsizei count,
                                  const void* data) {
  if (!currentInstanceInfo()) return;
  const ShaderInstance::CommandValues given{type, std::uint32_t(components), false};
  const GLsizei written = JudgedElements(ctx, location, count, given);
  if (written > 0 && data) currentInstanceInfo()->store.UpdateUniformStore(location, written, data, given);
}

namespace {

bool matrixShape(GLint columns, GLint rows) { return columns >= 2 && columns <= 4 && rows >= 2 && rows <= 4; }

// Matrices given row by row, in GL's column-major order.
template <class T>
std::vector<T> transposed(GLint columns, GLint rows, GLsizei count, const T* values) {
  const std::size_t size = std::size_t(columns) * std::size_t(rows);
  std::vector<T> out(size * std::size_t(count));
  for (std::size_t i = 0; i < std::size_t(count); ++i) {
    const T* in = values + size * i;
    T* matrix = out.data() + size * i;
    for (GLint c = 0; c < columns; ++c)
      for (GLint r = 0; r < rows; ++r) matrix[c * rows + r] = in[r * columns + c];
  }
  return out;
}

}  // namespace

// A matrix command GL refuses leaves its error and changes nothing; the
// store takes the elements GL writes, turned into GL's column-major order
// where they were given row by row, and nothing past them is read.
template <class T>
void ApplicationPrograms::UniformMatrix(ZorvelContext* ctx, GLenum type, GLint columns, GLint rows, GLint location,
                                        GLsizei count, bool transpose, const T* values) {
  if (!currentInstanceInfo() || !matrixShape(columns, rows)) return;
  ShaderInstance::Program& store = currentInstanceInfo()->store;
  const ShaderInstance::CommandValues given{type, std::uint32_t(columns * rows), true};
  const GLsizei written = JudgedElements(ctx, location, count, given);
  if (written == 0 || !values) return;
  if (!transpose) return store.UpdateUniformStore(location, written, values, given);
  const std::vector<T> turned = transposed(columns, rows, written, values);
  store.UpdateUniformStore(location, written, turned.data(), given);
}

namespace {

// The uniform of the lists that holds `location`, as the store describes
// one, in `out`; null where none does.
const ShaderInstance::Uniform* uniformAt(const ActiveLists& lists, GLint location, ShaderInstance::Uniform& out) {
  const ActiveVariable* v = UniformAt(lists.uniforms, location);
  if (!v) return nullptr;
  out.name = v->name;
  out.location = v->location;
  out.count = v->size;
  out.type = v->type;
  return &out;
}

}  // namespace

// The link of the current program is the group's, this context's copy of
// it while no context linked the program again; where the layer saw none
// (a binary, another group's program), the driver lists the program, which
// is linked since glUseProgram took it, unless a link failed since. No
// program is current under a bound pipeline, whose programs the driver
// judges.
std::shared_ptr<const ActiveLists> ApplicationPrograms::CurrentLists(ZorvelContext* ctx) const {
  const GLuint program = applicationProgram();
  if (!program) return nullptr;
  const auto local = links_.find(program);
  if (local != links_.end() && !local->second->relinked.load(std::memory_order_acquire))
    return local->second->record.active;
  if (const std::shared_ptr<IffLinkedProgram> link = Published(program)) return link->record.active;
  GLint linked = GL_FALSE;
  own<Slot::glGetProgramiv>(ctx)(program, GL_LINK_STATUS, &linked);
  if (!linked) return nullptr;
  return std::make_shared<const ActiveLists>(ReadActiveLists(emulationTable(ctx), program, NamedBuiltIns()));
}

// GL reads the matrices from the location to the uniform's end, after it
// judged the call: the layer turns those only, and leaves GL's error for a
// call it refuses. A program whose last link failed stays the driver's to
// judge, which refuses matrices given row by row and reads none.
bool ApplicationPrograms::SendTransposed(ZorvelContext* ctx, GLint columns, GLint rows, GLint location,
                                         GLsizei count, const GLfloat* values) const {
  if (!matrixShape(columns, rows)) return false;
  ShaderInstance::Uniform uniform;
  const ShaderInstance::Uniform* at = nullptr;
  if (location != -1 && count >= 0) {
    const std::shared_ptr<const ActiveLists> lists = CurrentLists(ctx);
    if (!lists) return false;
    at = uniformAt(*lists, location, uniform);
  }
  GLenum error = GL_NO_ERROR;
  const ShaderInstance::CommandValues given{GL_FLOAT, std::uint32_t(columns * rows), true};
  const GLsizei written = ShaderInstance::ElementsWritten(at, location, count, given, error);
  if (error != GL_NO_ERROR) {
    leaveError(ctx, error);
    return true;
  }
  if (written == 0) return true;
  if (!values) return false;
  const std::vector<GLfloat> turned = transposed(columns, rows, written, values);
  const GLfloat* const data = turned.data();
  switch (columns * 10 + rows) {
    case 22: throughEmulation<Slot::glUniformMatrix2fv>(ctx)(location, written, GL_FALSE, data); break;
    case 33: throughEmulation<Slot::glUniformMatrix3fv>(ctx)(location, written, GL_FALSE, data); break;
    case 44: throughEmulation<Slot::glUniformMatrix4fv>(ctx)(location, written, GL_FALSE, data); break;
    case 23: throughEmulation<Slot::glUniformMatrix2x3fv>(ctx)(location, written, GL_FALSE, data); break;
    case 24: throughEmulation<Slot::glUniformMatrix2x4fv>(ctx)(location, written, GL_FALSE, data); break;
    case 32: throughEmulation<Slot::glUniformMatrix3x2fv>(ctx)(location, written, GL_FALSE, data); break;
    case 34: throughEmulation<Slot::glUniformMatrix3x4fv>(ctx)(location, written, GL_FALSE, data); break;
    case 42: throughEmulation<Slot::glUniformMatrix4x2fv>(ctx)(location, written, GL_FALSE, data); break;
    default: throughEmulation<Slot::glUniformMatrix4x3fv>(ctx)(location, written, GL_FALSE, data); break;
  }
  return true;
}

template void ApplicationPrograms::UniformMatrix<float>(ZorvelContext*, GLenum, GLint, GLint, GLint, GLsizei, bool,
                                                       const float*);
template void ApplicationPrograms::UniformMatrix<double>(ZorvelContext*, GLenum, GLint, GLint, GLint, GLsizei, bool,
                                                        const double*);

// ---- Clean-up --------------------------------------------------------------------------------

// The instances the emulator built go with its context; the application's
// programs stay the application's, but for one it deleted while in use,
// whose deletion the emulator still holds.
void ApplicationPrograms::DeleteInstances(ZorvelContext* ctx) {
  std::map<GLuint, IffUserProgramInstanceInfo>& infos = userProgramInstanceInfos();
  while (!infos.empty()) DropInstances(ctx, infos.begin()->first);
  // A context that goes no longer uses its program; the last one to use a
  // deleted program deletes it, bound nowhere then.
  if (ChangeCurrent(applicationProgram(), 0)) {
    throughEmulation<Slot::glUseProgram>(ctx)(0);
    throughEmulation<Slot::glDeleteProgram>(ctx)(applicationProgram());
  }
  program_ = 0;
  drawnRecord_ = nullptr;
  drawnLink_ = nullptr;
}

// A new shader of a name has no text yet.
GLuint ApplicationPrograms::CreateShader(ZorvelContext* ctx, GLenum type) {
  const GLuint name = own<Slot::glCreateShader>(ctx)(type);
  std::lock_guard<std::mutex> held(group_->lock);
  group_->shaderTypes[name] = type;
  group_->shaderTexts.erase(name);
  return name;
}

}  // namespace Emu
}  // namespace Zorvel
