// The fixed-function emulator as an object: construction, the three steps of
// its initialisation, its clean-up, and how a context creates and destroys it.
#include <algorithm>
#include <cstring>

#include "boost/print/core.hpp"
#include "core/thread.h"
#include "emu/iff/iff.h"
#include "emu/iff/internal.h"
#include "emu/iff/program_key.h"
#include "emu/iff/routing.h"
#include "emu/iff/uniform_upload.h"
#include "info/token.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

// The program path's trace, whose text is the context's address.
void traceContext(const char* file, int line, const char* name, const ZorvelContext* ctx) {
  trace(file, line, name,
        [ctx] { return boost::print::print_string(boost::print::optional(static_cast<const void*>(ctx), Logging::pointers)); });
}

struct BaseFormatRow {
  GLenum base;
  GLenum internal[12];
};

// Internal format -> base format; the legacy component counts 1 to 4 too.
// Zero ends a row. A format outside it has the base format the texture
// emulators hold it in (the compressed ones among them), looked up at its
// first definition.
const BaseFormatRow kBaseFormats[] = {
    {GL_ALPHA, {GL_ALPHA, GL_ALPHA4, GL_ALPHA8, GL_ALPHA12, GL_ALPHA16}},
    {GL_LUMINANCE, {1, GL_LUMINANCE, GL_LUMINANCE4, GL_LUMINANCE8, GL_LUMINANCE12, GL_LUMINANCE16}},
    {GL_LUMINANCE_ALPHA,
     {2, GL_LUMINANCE_ALPHA, GL_LUMINANCE4_ALPHA4, GL_LUMINANCE6_ALPHA2, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE12_ALPHA4,
      GL_LUMINANCE12_ALPHA12, GL_LUMINANCE16_ALPHA16}},
    {GL_INTENSITY,
     {GL_INTENSITY, GL_INTENSITY4, GL_INTENSITY8, GL_INTENSITY12, GL_INTENSITY16, GL_INTENSITY16F_ARB}},
    {GL_RGB,
     {3, GL_RGB, GL_RGB4, GL_RGB5, GL_RGB8, GL_RGB10, GL_RGB12, GL_RGB16, GL_RGB16F, GL_RGB565}},
    // GL_RGBA32F is an RGBA format like the others here.
    {GL_RGBA, {4, GL_RGBA, GL_RGBA4, GL_RGB5_A1, GL_RGBA8, GL_RGB10_A2, GL_RGBA12, GL_RGBA16, GL_RGBA32F}},
    {GL_RED,
     {GL_RED, GL_RED_INTEGER, GL_R8, GL_R16, GL_R16F, GL_R32F, GL_R8I, GL_R8UI, GL_R16I, GL_R16UI, GL_R32I,
      GL_R32UI}},
    {GL_RG,
     {GL_RG, GL_RG_INTEGER, GL_RG8, GL_RG16, GL_RG16F, GL_RG32F, GL_RG8I, GL_RG8UI, GL_RG16I, GL_RG16UI, GL_RG32I,
      GL_RG32UI}},
    {GL_SRGB, {GL_SRGB, GL_SRGB8}},
    {GL_SLUMINANCE, {GL_SLUMINANCE, GL_SLUMINANCE8}},
    // Depth samples as luminance, by GL's default GL_DEPTH_TEXTURE_MODE.
    {GL_LUMINANCE,
     {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT32F,
      GL_DEPTH_STENCIL, GL_DEPTH24_STENCIL8, GL_DEPTH32F_STENCIL8}},
};
// Formats that are their own base format.
const GLenum kOwnBaseFormats[] = {GL_RGBA16F, GL_SRGB8_ALPHA8};

// Whether a draw of `mode` reaches the driver as points: GL_POINTS, or
// quads and quad strips that the quads emulator below draws as points in
// GL_POINT polygon mode. Every other primitive is drawn filled whatever the
// polygon mode.
bool drawsPoints(ZorvelContext* ctx, GLenum mode) {
  if (mode == GL_POINTS) return true;
  if (mode != GL_QUADS && mode != GL_QUAD_STRIP) return false;
  // Asked of the quads emulator below, which draws them; without it the
  // filter answers GL_FILL.
  GLint drawn = GL_FILL;
  own<Slot::glGetIntegerv>(ctx)(GL_QUADS_DRAWN_MODE_ZORVEL, &drawn);
  return drawn == GL_POINT;
}

// The units whose texture is incomplete, as the emulators below answer;
// asked only while a unit has texturing on and a call that may change the
// answer passed since the last (the answer kept otherwise). Without the
// sampler-object emulator the filter answers none.
bool textured(const IffState::Store& raw) {
  for (const IffState::Texture& unit : raw.textures)
    if (unit.enables != 0) return true;
  return false;
}
std::uint32_t incompleteTextureUnits(ZorvelContext* ctx) {
  GLint units = 0;
  own<Slot::glGetIntegerv>(ctx)(GL_INCOMPLETE_TEXTURE_UNITS_ZORVEL, &units);
  return std::uint32_t(units);
}

// A driver that takes no attribute pointer without a buffer at clean-up.
bool isChromium(const ZorvelContext* ctx) {
  return ctx->contextInfo && (ctx->contextInfo->vendor == "Chromium" || ctx->contextInfo->limitedProfile);
}

}  // namespace

// Immediate mode binds its own objects through the client arrays' record.
Iff::Iff() : immediate_(arrays_.driverBindings()) {}

// The GL objects belong to the driver context and go in Cleanup; a context
// destroyed while not current leaves them there.
Iff::~Iff() {}

// Brings the program key (the processed record) up to date with the state.
void Iff::UpdateProgramKey() {
  BuildProgramKey(state_.raw, state_.uniform, textures_, matrices_, programs_, state_.processed);
}

void Iff::Init(ZorvelContext& ctx) {
  matrices_.Reset();
  textures_.Reset();
  applications_.Reset();
  programs_.Reset();
  arrays_.Reset();
  gles_ = legacy_ = false;
  // The driver's current values are its defaults, not the emulator's.
  immediate_.ForgetSent(~std::uint32_t(0));

  // Texture formats and shader texts belong to the share group: its first
  // context's emulator holds the maps that all share (the first context
  // shares with itself).
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  if (first && first != &ctx && first->emuIff) {
    textures_.formats() = first->emuIff->textures().formats();
    applications_.JoinGroup(first->emuIff->applications_);
  } else {
    applications_.ListGroup();
  }

  InitVertexArray(&ctx);
  InitFixedFunction(&ctx);
  InitImmediate(&ctx);
}

void Iff::InitVertexArray(ZorvelContext* ctx) {
  trace(ZORVEL_HERE, "Zorvel::Iff::InitVertexArray");
  // The stores hold 16 attributes per vertex, whatever the driver offers.
  arrays_.LayOut(std::min<std::uint32_t>(advertisedVertexAttribs(ctx), maxAttributes));
}

void Iff::InitFixedFunction(ZorvelContext* ctx) {
  trace(ZORVEL_HERE, "Zorvel::Iff::InitFixedFunction");
  const ContextInfo* info = ctx->contextInfo;
  gles_ = info && info->es2;
  legacy_ = info && info->compat && info->glVersionMajor <= 2;
  arrays_.vaoArrays()[0] = 0;
  for (const BaseFormatRow& row : kBaseFormats)
    for (GLenum internal : row.internal)
      if (internal) textures_.baseFormats()[internal] = row.base;
  for (GLenum format : kOwnBaseFormats) textures_.baseFormats()[format] = format;
  // What the application may use from now on: the emulated texture units and
  // the coordinate sets, those that have both a generic attribute and a
  // texture matrix. An ES 2.0 or core driver reports neither, and the unit
  // queries depend on them.
  const std::uint32_t coordinateSets = arrays_.texCoordCount();
  matrices_.setTextureStacks(coordinateSets);
  if (ctx->emuInfo) {
    ctx->emuInfo->maxTextureUnits = textureUnitCount;
    ctx->emuInfo->maxTextureCoords = coordinateSets;
  }
}

void Iff::InitImmediate(ZorvelContext* c) {
  own<Slot::glGenVertexArrays>(c)(1, immediate_.vaoName());
  ownFunction<Slot::glBindVertexArray>(c)(immediate_.immediateVao());
  BindVertexArray(c, immediate_.immediateVao());

  own<Slot::glGenBuffers>(c)(1, immediate_.vboName());
  immediate_.setVboCapacity(0);
  own<Slot::glBindBuffer>(c)(GL_ARRAY_BUFFER, immediate_.immediateVbo());
  own<Slot::glGenBuffers>(c)(1, immediate_.iboName());
  own<Slot::glBindBuffer>(c)(GL_ELEMENT_ARRAY_BUFFER, immediate_.immediateIbo());

  // Interleaved: one Float4 per stored attribute and vertex; the store
  // starts with the position alone. Every array counts as enabled for the
  // programs; the driver reads only the stored ones.
  for (std::uint32_t i = 0; i < arrays_.attributeCount(); ++i) EnableArray(c, i);
  immediate_.ClearLayout();
  immediate_.LayOutStore(c, arrays_, 0);
  // The arrays keep their buffer; the array-buffer binding is the context's
  // and starts at 0 for the application (the layout found the emulator's
  // buffer bound, as its own).
  arrays_.driverBindings().RestoreArrayBuffer(c);
  own<Slot::glBindBuffer>(c)(GL_ARRAY_BUFFER, 0);

  ownFunction<Slot::glBindVertexArray>(c)(0);
  BindVertexArray(c, 0);

  // GL's current attributes. Integer values keep their value; the position
  // stays (0, 0, 0, 0) and provokes nothing.
  immediate_.ClearCurrentAttributes();
  const Unentered initial(c, levelIff);
  auto set = [&](ZorvelFixedFunctionAttrib attribute, int x, int y, int z, int w) {
    Adapt::attr<4, false, int>(*this, initial, unsigned(AttrIndex(attribute, ClientArrays::noUnit)), x, y, z, w);
  };
  for (std::uint32_t unit = 0; unit < arrays_.texCoordCount(); ++unit) {
    arrays_.setClientActiveTexture(unit);
    set(ffTexCoord, 0, 0, 0, 1);
  }
  arrays_.setClientActiveTexture(0);
  set(ffNormal, 0, 0, 1, 1);
  set(ffColor, 1, 1, 1, 1);
  set(ffSecondaryColor, 0, 0, 0, 1);
}

void Iff::Cleanup(ZorvelContext& ctx) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Cleanup");
  // A pair open still ends with the emulator that draws it: the calls after
  // it are taken again.
  if (ctx.beginEndOpen) ctx.closePair();
  ZorvelContext* c = &ctx;
  RestoreVao(c);
  throughEmulation<Slot::glDeleteBuffers>(c)(1, immediate_.vboName());
  throughEmulation<Slot::glDeleteBuffers>(c)(1, immediate_.iboName());
  throughEmulation<Slot::glDeleteVertexArrays>(c)(1, immediate_.vaoName());

  applications_.DeleteInstances(c);
  for (Program& program : programs_.entries()) {
    if (!program.pg) continue;
    if (&program == programs_.current()) {
      throughEmulation<Slot::glUseProgram>(c)(0);
      programs_.setCurrent(nullptr);
    }
    throughEmulation<Slot::glDeleteShader>(c)(program.vs);
    throughEmulation<Slot::glDeleteShader>(c)(program.fs);
    throughEmulation<Slot::glDeleteProgram>(c)(program.pg);
  }

  // Put the driver's buffer and attribute bindings back to their defaults.
  const bool chromium = isChromium(c);
  own<Slot::glBindBuffer>(c)(GL_ARRAY_BUFFER, 0);
  own<Slot::glBindBuffer>(c)(GL_ELEMENT_ARRAY_BUFFER, 0);
  const std::uint32_t attributes = advertisedVertexAttribs(c);
  for (std::uint32_t i = 0; i < attributes; ++i) {
    if (!chromium) own<Slot::glVertexAttribPointer>(c)(i, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    own<Slot::glDisableVertexAttribArray>(c)(i);
  }
}

// ---- Immediate mode -----------------------------------------------------------

// An unbalanced glBegin or glEnd is GL's error and changes nothing: the
// batch that is open goes on, and a glEnd without one draws nothing. A mode
// GL does not know opens no pair either, and lays out nothing: the calls
// after it are taken as outside one. The modes are GL 2.1's, from points to
// polygons, which immediate mode draws every one of.
void Iff::Begin(ZorvelContext* ctx, GLenum mode) {
  if (ctx->beginEndOpen) return leaveError(ctx, GL_INVALID_OPERATION);
  if (mode > GL_POLYGON) return leaveError(ctx, GL_INVALID_ENUM);
  arrays_.BindImmediateVao(arrays(ctx));
  PrepareDraw(ctx, mode);
  immediate_.LayOutStore(ctx, arrays_, ProgramInputs());
  immediate_.Start(mode);
  ctx->setPairOpen(true);
}

void Iff::End(ZorvelContext* ctx) {
  if (!ctx->beginEndOpen) return leaveError(ctx, GL_INVALID_OPERATION);
  ctx->setPairOpen(false);
  // The emulator's own object and buffer stay bound: the next pair binds
  // nothing, and the application's come back before the first call that
  // reads or changes them (RestoreVao, before each such call).
  Flush(ctx);
}

// An application program may read any attribute, and a generated one that
// did not build draws nothing: both keep them all.
std::uint32_t Iff::ProgramInputs() const {
  const Program* program = programs_.current();
  if (applications_.draws() || !program || program->failed) return ~std::uint32_t(0);
  return program->inputs;
}

// The arrays that are off read the current values, which the driver gets
// here. A pair needs none of them: its vertices carry every attribute the
// program reads, and its glArrayElement batches send them when drawn.
void Iff::PreDraw(ZorvelContext* ctx, GLenum mode) {
  RestoreVao(ctx);
  PrepareDraw(ctx, mode);
  immediate_.SendCurrentAttributes(ctx, arrays_, state_, applications_.draws());
}

void Iff::PrepareDraw(ZorvelContext* ctx, GLenum mode) {
  // A bound program pipeline stays in charge of the programs.
  if (applications_.programPipeline()) return;
  // The current values' change and a change of the primitive are changes
  // since the last draw: they are stamped before the reset, so that the
  // changes after this draw get a version of their own.
  if (immediate_.TakeCurrentChange()) state_.NoteCurrentValues(version_);
  state_.SetDrawsPoints(version_, drawsPoints(ctx, mode));
  version_.Reset();
  if (applications_.applicationProgram())
    UseShaderProgram(ctx);
  else
    UseFixedFunctionProgram(ctx);
}

void Iff::DrawFullBatch(Unentered operation) {
  Enter entered(operation);
  immediate_.DrawFullBatch(arrays(entered.context()), arrays_);
}
// A glMultiTexCoord of no coordinate set the application is told of:
// GL_INVALID_ENUM, and no coordinates change.
void Iff::RefuseTexCoordUnit(Unentered operation) {
  Enter entered(operation);
  leaveError(entered.context(), GL_INVALID_ENUM);
}
// A vertex after glArrayElement calls of its pair comes here whatever the
// store's width, and turns them into vertices before it joins them.
void Iff::ProvokeWide(Unentered operation) {
  if (immediate_.elementsWaiting()) {
    {
      Enter entered(operation);
      immediate_.TakeElementsAsVertices(arrays(entered.context()), arrays_);
    }
    return Provoke(operation);
  }
  if (immediate_.AddWideVertex()) DrawFullBatch(operation);
}
void Iff::ProvokeElement(ZorvelContext* ctx, int index) {
  immediate_.ProvokeElement(arrays(ctx), arrays_, applications_.draws(), index);
}
void Iff::Flush(ZorvelContext* ctx) { immediate_.Flush(arrays(ctx), arrays_, applications_.draws()); }

// ---- Generated programs ----------------------------------------------------------------

std::uint32_t Iff::GetFixedFunctionStateHash() {
  UpdateProgramKey();
  return state_.processed.hash;
}

// The names bound and the program bound back after a build are those of the
// context's emulator.
ProgramCache::BuildInput Iff::programBuildInput(ZorvelContext* ctx) const {
  ShaderDialect dialect;
  dialect.gles = gles_;
  dialect.legacy = legacy_;
  const Iff* owner = ctx->emuIff;
  return {dialect, arrays_.attributeMap(), owner ? &owner->clientArrays() : nullptr,
          owner ? owner->applicationPrograms().applicationProgram() : 0};
}

// The program for a draw: a generated one from the cache here, the
// application's (or its instance) in UseShaderProgram.
void Iff::UseFixedFunctionProgram(ZorvelContext* ctx) {
  traceContext(ZORVEL_HERE, "Zorvel::Iff::UseFixedFunctionProgram", ctx);
  // While nothing that selects the program changed since it was chosen, and
  // the driver still has it bound (an application program, bound by the
  // application or by a link, is never drawn as the fixed-function one), the
  // draw needs no key, no look-up and no binding: at most uniforms changed.
  // A texture's completeness is the sampler-object emulator's to judge (it
  // keeps the filters, samplers and levels): asked after a call that may
  // change it. A change found here is stamped after the draw's reset, which
  // comes again after it, so that the changes after this draw get a version
  // of their own.
  if (textures_.samplingChanged() && textured(state_.raw) && textures_.setIncomplete(incompleteTextureUnits(ctx))) {
    state_.NoteTextureChange(version_);
    version_.Reset();
  }
  Program* const current = programs_.current();
  if (programs_.fixedFunctionBound() && current &&
      KeyIsCurrent(state_.raw, current->keyVersion, current->store.arrayEnables)) {
    if (!current->failed) UpdateUniforms(ctx);
    return;
  }
  UpdateProgramKey();
  Program* program = programs_.Choose(ctx, state_.processed, programBuildInput(ctx));
  own<Slot::glUseProgram>(ctx)(program->pg);
  programs_.setFixedFunctionBound(true);
  if (!program->failed) UpdateUniforms(ctx);
}

void Iff::ClearVersionsForProgram(ZorvelContext* ctx) {
  traceContext(ZORVEL_HERE, "Zorvel::Iff::UpdateUniforms", ctx);
  programs_.ForgetUploads();
}

// ---- Generated programs' uniforms ------------------------------------------------------

// Inline in the three program steps that call it: at nearly every draw it
// finds nothing to send, and a call of its own saved six registers for that.
__attribute__((always_inline)) inline void Iff::UpdateUniforms(ZorvelContext* ctx) {
  traceContext(ZORVEL_HERE, "Zorvel::Iff::UpdateUniforms", ctx);
  auto from = [this] { return UniformSources{state_, matrices_, textures_, immediate_.currentAttributes()}; };
  // A program drawn through instances has them in the instance in use.
  if (applications_.currentInstanceInfo()) {
    IffUserProgramInstance* inst = applications_.currentInstanceInfo()->current;
    if (inst) UploadUniforms(ctx, state_, from, inst->ffVersion, inst->ffUniforms, state_.processed);
    return;
  }
  Program* const currentProgram = programs_.current();
  if (!currentProgram) return;
  // An application program has no generated state of its own: the
  // combiners' constant follows the state of the draw.
  const bool cacheEntry = programs_.holds(currentProgram);
  UploadUniforms(ctx, state_, from, currentProgram->ver, currentProgram->uniforms,
                 cacheEntry ? currentProgram->store : state_.processed);
}

// ---- Application programs ------------------------------------------------------------

// What the application-program operations act on besides their component;
// a first link binds the names of the layout of the context's emulator.
ProgramScope Iff::programScope(ZorvelContext* ctx) {
  const Iff* owner = ctx ? static_cast<const Iff*>(ctx->emuIff) : nullptr;
  return {ctx, gles_, legacy_, programs_, arrays_, owner ? &owner->clientArrays() : nullptr, state_, version_};
}

void Iff::ShaderSource(ZorvelContext* ctx, GLuint shader, GLsizei count, const GLchar* const* strings,
                       const GLint* lengths) {
  applications_.ShaderSource(programScope(ctx), shader, count, strings, lengths);
}
// The application's own text and its length (true: answered).
bool Iff::AnswerShaderiv(ZorvelContext* ctx, GLuint shader, GLenum pname, GLint* params) {
  return applications_.AnswerShaderiv(ctx, shader, pname, params);
}
bool Iff::AnswerProgramiv(ZorvelContext* ctx, GLuint program, GLenum pname, GLint* params) {
  return applications_.AnswerProgramiv(ctx, program, pname, params);
}
bool Iff::AnswerObjectParameteriv(ZorvelContext* ctx, GLuint object, GLenum pname, GLint* params) {
  return applications_.AnswerShaderiv(ctx, object, pname, params) ||
         applications_.AnswerProgramiv(ctx, object, pname, params);
}
bool Iff::AnswerActiveUniform(ZorvelContext* ctx, GLuint program, GLuint index, GLsizei bufSize, GLsizei* length,
                              GLint* size, GLenum* type, GLchar* name) {
  return applications_.AnswerActive(ctx, true, program, index, bufSize, length, size, type, name);
}
bool Iff::AnswerActiveAttrib(ZorvelContext* ctx, GLuint program, GLuint index, GLsizei bufSize, GLsizei* length,
                             GLint* size, GLenum* type, GLchar* name) {
  return applications_.AnswerActive(ctx, false, program, index, bufSize, length, size, type, name);
}
bool Iff::AnswerShaderSource(ZorvelContext* ctx, GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* source) {
  return applications_.AnswerShaderSource(ctx, shader, bufSize, length, source);
}
void Iff::DeleteShader(ZorvelContext* ctx, GLuint shader) { applications_.DeleteShader(ctx, shader); }
GLuint Iff::CreateShader(ZorvelContext* ctx, GLenum type) { return applications_.CreateShader(ctx, type); }

// A program's first link in this context makes its record from the key of
// the state as it stands.
void Iff::LinkProgram(ZorvelContext* ctx, GLuint program) {
  trace(ZORVEL_HERE, "Zorvel::Iff::LinkProgram");
  if (applications_.FirstLink(program)) UpdateProgramKey();
  applications_.LinkProgram(programScope(ctx), program);
}
bool Iff::ShadowUseProgram(ZorvelContext* ctx, GLuint program) {
  return applications_.ShadowUseProgram(programScope(ctx), program);
}
bool Iff::ShadowBindProgramPipeline(GLuint pipeline) { return applications_.ShadowBindProgramPipeline(pipeline); }
bool Iff::DeleteProgram(ZorvelContext* ctx, GLuint program) {
  return applications_.DeleteProgram(programScope(ctx), program);
}

void Iff::UseShaderProgram(ZorvelContext* ctx) {
  traceContext(ZORVEL_HERE, "Zorvel::Iff::UseShaderProgram", ctx);
  UpdateProgramKey();
  const ProgramScope scope = programScope(ctx);
  // A program linked without shaders draws as the fixed-function pipeline.
  if (applications_.DrawsFixedFunction(scope)) return UseFixedFunctionProgram(ctx);
  if (applications_.UseShaderProgram(scope)) UpdateUniforms(ctx);
}

// A uniform command's values into the store of the program in use.
void Iff::Uniform(ZorvelContext* ctx, GLenum type, GLint components, GLint location, GLsizei count,
                  const void* data) {
  applications_.Uniform(ctx, type, components, location, count, data);
}
template <class T>
void Iff::UniformMatrix(ZorvelContext* ctx, GLint columns, GLint rows, GLint location, GLsizei count,
                        unsigned char transpose, const T* values) {
  applications_.UniformMatrix(ctx, UniformType<T>(), columns, rows, location, count, transpose != 0, values);
}
template void Iff::UniformMatrix<float>(ZorvelContext*, GLint, GLint, GLint, GLsizei, unsigned char, const float*);
template void Iff::UniformMatrix<double>(ZorvelContext*, GLint, GLint, GLint, GLsizei, unsigned char,
                                         const double*);

// ---- Client arrays and vertex array objects -------------------------------------------

void Iff::EnableClientState(ZorvelContext* ctx, GLenum cap) { arrays_.EnableClientState(arrays(ctx), cap, true); }
void Iff::DisableClientState(ZorvelContext* ctx, GLenum cap) { arrays_.EnableClientState(arrays(ctx), cap, false); }
void Iff::EnableClientStateIndexed(ZorvelContext* ctx, GLenum cap, GLuint unit) {
  arrays_.EnableClientStateIndexed(arrays(ctx), cap, unit, true);
}
void Iff::DisableClientStateIndexed(ZorvelContext* ctx, GLenum cap, GLuint unit) {
  arrays_.EnableClientStateIndexed(arrays(ctx), cap, unit, false);
}
bool Iff::ClientStateEnabled(ZorvelContext* ctx, GLenum cap, GLboolean& out) {
  return arrays_.ClientStateEnabled(arrays(ctx), cap, out);
}
bool Iff::ClientUnitArrayEnabled(ZorvelContext* ctx, GLuint unit, GLboolean& out) {
  return arrays_.ClientUnitArrayEnabled(arrays(ctx), unit, out);
}
void Iff::VertexPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer) {
  arrays_.VertexPointer(arrays(ctx), size, type, stride, pointer);
}
void Iff::NormalPointer(ZorvelContext* ctx, GLenum type, int stride, const void* pointer) {
  arrays_.NormalPointer(arrays(ctx), type, stride, pointer);
}
void Iff::ColorPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer) {
  arrays_.ColorPointer(arrays(ctx), size, type, stride, pointer);
}
void Iff::SecondaryColorPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer) {
  arrays_.SecondaryColorPointer(arrays(ctx), size, type, stride, pointer);
}
void Iff::FogCoordPointer(ZorvelContext* ctx, GLenum type, int stride, const void* pointer) {
  arrays_.FogCoordPointer(arrays(ctx), type, stride, pointer);
}
void Iff::EdgeFlagPointer(ZorvelContext* ctx, int stride, const void* pointer) {
  arrays_.EdgeFlagPointer(arrays(ctx), stride, pointer);
}
void Iff::TexCoordPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer) {
  arrays_.TexCoordPointer(arrays(ctx), size, type, stride, pointer);
}
// The enables and pointers the format implies, as the calls above, so that
// the programs read the arrays it turns on.
void Iff::InterleavedArrays(ZorvelContext* ctx, GLenum format, int stride, const void* pointer) {
  arrays_.InterleavedArrays(arrays(ctx), format, stride, pointer);
}
template <class T>
bool Iff::VaGet(ZorvelContext* ctx, GLenum pname, T* params) {
  return arrays_.VaGet<T>(arrays(ctx), pname, params);
}
template <class T>
bool Iff::VaGet(ZorvelContext* ctx, GLenum pname, T* params, std::uint32_t unit) {
  return arrays_.VaGet<T>(arrays(ctx), pname, params, unit);
}
template bool Iff::VaGet<double>(ZorvelContext*, GLenum, double*);
template bool Iff::VaGet<float>(ZorvelContext*, GLenum, float*);
template bool Iff::VaGet<int>(ZorvelContext*, GLenum, int*);
template bool Iff::VaGet<double>(ZorvelContext*, GLenum, double*, std::uint32_t);
template bool Iff::VaGet<float>(ZorvelContext*, GLenum, float*, std::uint32_t);
template bool Iff::VaGet<int>(ZorvelContext*, GLenum, int*, std::uint32_t);
// GL refuses an attribute past those the application is told of, which the
// layout counts: nothing is recorded.
void Iff::EnableArray(ZorvelContext* ctx, GLuint index) {
  if (index < arrays_.attributeCount()) arrays_.EnableArray(arrays(ctx), index, true);
}
void Iff::DisableArray(ZorvelContext* ctx, GLuint index) {
  if (index < arrays_.attributeCount()) arrays_.EnableArray(arrays(ctx), index, false);
}
void Iff::ArrayFormat(ZorvelContext* ctx, GLuint index, GLint size, GLenum type) {
  arrays_.NoteFormat(*ctx, index, size, type);
}
void Iff::BindVertexArray(ZorvelContext* ctx, GLuint name) { arrays_.BindVertexArray(arrays(ctx), name); }
void Iff::zglBindVertexArray(ZorvelContext* ctx, GLuint name) { arrays_.BindApplicationVertexArray(arrays(ctx), name); }
// The application's vertex array object, bound back whenever anything needs
// it that immediate mode's own left bound.
void Iff::RestoreVao(ZorvelContext* ctx) { arrays_.RestoreVao(arrays(ctx)); }
void Iff::zglDeleteVertexArrays(ZorvelContext* ctx, int n, const GLuint* names) {
  arrays_.DeleteVertexArrays(arrays(ctx), n, names);
}
void Iff::zglDeleteBuffers(ZorvelContext* ctx, int n, const GLuint* buffers) {
  arrays_.DeleteBuffers(arrays(ctx), n, buffers);
}
GLboolean Iff::IsVertexArray(ZorvelContext* ctx, GLuint name) { return arrays_.IsVertexArray(arrays(ctx), name); }
void Iff::ShadowClientActiveTexture(GLenum texture) { arrays_.ShadowClientActiveTexture(texture); }
bool Iff::ClientActiveTexture(ZorvelContext* ctx, GLenum texture) { return arrays_.ClientActiveTexture(ctx, texture); }

// ---- Texture units and environments -------------------------------------------------------

void Iff::ShadowActiveTexture(GLenum texture) { textures_.SelectActive(texture); }
void Iff::ShadowTexBinding(GLenum target, GLuint texture) {
  ShadowMultiTexBinding(GLenum(GL_TEXTURE0 + textures_.active()), target, texture);
}
void Iff::ShadowMultiTexBinding(GLenum texunit, GLenum target, GLuint texture) {
  if (textures_.Bind(texunit - GL_TEXTURE0, target, texture)) state_.NoteTextureChange(version_);
}
void Iff::ShadowTextureInfo(GLuint texture, GLenum target, GLint level, GLint internalFormat) {
  if (textures_.LearnFormat(texture, target, level, internalFormat)) state_.NoteTextureChange(version_);
}
// A definition on a unit is of the texture bound there. A unit without a
// record names no texture the emulator knows; what the units sample may
// have changed all the same.
void Iff::ShadowTexInfo(GLenum target, GLint level, GLint internalFormat) {
  const unsigned u = textures_.active();
  if (u >= textureUnitCount) return NoteSamplingChange();
  ShadowTextureInfo(textures_.bound(u), target, level, internalFormat);
}
void Iff::ShadowMultiTexInfo(GLenum texunit, GLenum target, GLint level, GLint internalFormat) {
  const unsigned u = texunit - GL_TEXTURE0;
  if (u >= clientTextureUnits) {
    warning(ZORVEL_HERE, "Texture unit out of range: " + Token::GLtextureToString(texunit) + " > " +
                          Token::GLtextureToString(GL_TEXTURE0 + clientTextureUnits - 1));
    return;
  }
  if (u >= textureUnitCount) return NoteSamplingChange();
  ShadowTextureInfo(textures_.bound(u), target, level, internalFormat);
}

// The active unit's environment, and the named unit's; the colour is the
// one parameter of several values, every other value goes to the integer
// form, truncated toward zero.
void Iff::TexEnv(GLenum target, GLenum pname, float value) {
  TexEnv(GLenum(GL_TEXTURE0 + textures_.active()), target, pname, value);
}
void Iff::TexEnv(GLenum target, GLenum pname, const float* values) {
  TexEnv(GLenum(GL_TEXTURE0 + textures_.active()), target, pname, values);
}
void Iff::TexEnv(GLenum target, GLenum pname, int value) {
  TexEnv(GLenum(GL_TEXTURE0 + textures_.active()), target, pname, value);
}
void Iff::TexEnv(GLenum target, GLenum pname, const int* values) {
  TexEnv(GLenum(GL_TEXTURE0 + textures_.active()), target, pname, values);
}
void Iff::TexEnv(GLenum texunit, GLenum target, GLenum pname, float value) {
  TexEnv(texunit, target, pname, truncateToInt(value));
}
void Iff::TexEnv(GLenum texunit, GLenum target, GLenum pname, int value) { TexEnv(texunit, target, pname, &value); }
void Iff::TexEnv(GLenum texunit, GLenum target, GLenum pname, const float* values) {
  if (!values) return;
  if (target == GL_TEXTURE_ENV && pname == GL_TEXTURE_ENV_COLOR) {
    const unsigned u = texunit - GL_TEXTURE0;
    if (u >= textureUnitCount) return;
    Float4 colour;
    Copy(colour, values);
    state_.SetTexInfo(version_, u, textures_.unit(u));
    textures_.setEnvColor(u, colour, state_.NoteEnvColourChange(version_));
    return;
  }
  TexEnv(texunit, target, pname, truncateToInt(values[0]));
}
void Iff::TexEnv(GLenum texunit, GLenum target, GLenum pname, const int* values) {
  trace(ZORVEL_HERE, "Zorvel::Iff::TexEnv", [&] {
    return boost::print::print_string(Token::GLenumToString(texunit), " ", Token::GLenumToString(target), " ",
                                      Token::GLenumToString(pname));
  });
  const unsigned u = texunit - GL_TEXTURE0;
  if (u >= textureUnitCount || !values) return;
  // A unit's coordinates replaced by those of a point sprite.
  if (target == GL_POINT_SPRITE && pname == GL_COORD_REPLACE) {
    state_.SetCoordReplace(version_, u, values[0] != 0);
    return;
  }
  if (target != GL_TEXTURE_ENV) return;
  if (textures_.SetEnv(u, pname, values[0])) state_.SetTexInfo(version_, u, textures_.unit(u));
}

template <class T>
bool Iff::GetTexEnv(GLenum target, GLenum pname, T* out) {
  return GetMultiTexEnv(GLenum(GL_TEXTURE0 + textures_.active()), target, pname, out);
}
// A unit without a record is not answered, so the query goes on.
template <class T>
bool Iff::GetMultiTexEnv(GLenum texunit, GLenum target, GLenum pname, T* out) {
  const unsigned u = texunit - GL_TEXTURE0;
  if (u >= textureUnitCount || !out) return false;
  if (target == GL_POINT_SPRITE && pname == GL_COORD_REPLACE) {
    out[0] = T((state_.raw.spriteCoords >> u & 1u) != 0 ? GL_TRUE : GL_FALSE);
    return true;
  }
  if (target != GL_TEXTURE_ENV) return false;
  return textures_.GetEnv(u, pname, out);
}

template bool Iff::GetTexEnv<float>(GLenum, GLenum, float*);
template bool Iff::GetTexEnv<int>(GLenum, GLenum, int*);
template bool Iff::GetMultiTexEnv<float>(GLenum, GLenum, GLenum, float*);
template bool Iff::GetMultiTexEnv<int>(GLenum, GLenum, GLenum, int*);

// ---- Matrix stacks and transforms -------------------------------------------------------

void Iff::UpdateMatrixVer() {
  matrices_.current().Ver() = state_.NoteMatrixChange(version_, matrices_.currentIsTexture());
}

bool Iff::ShadowMatrixMode(GLenum mode) {
  matrices_.setMode(mode);
  return true;
}

namespace {

// The texture matrix while the active unit has no coordinate set
// (GL_MAX_TEXTURE_COORDS): GL refuses the operation with
// GL_INVALID_OPERATION, and it changes nothing.
void refuseMatrixOperation(GLenum mode) {
  if (mode == GL_TEXTURE) leaveError(Thread::CurrentContext(), GL_INVALID_OPERATION);
}

}  // namespace

void Iff::MatrixPush(GLenum mode) {
  if (!matrices_.Push(mode, textures_.active())) refuseMatrixOperation(mode);
}
void Iff::MatrixPop(GLenum mode) {
  if (matrices_.Pop(mode, textures_.active()))
    UpdateMatrixVer();
  else
    refuseMatrixOperation(mode);
}
void Iff::MatrixLoadIdentity(GLenum mode) {
  if (matrices_.LoadIdentity(mode, textures_.active()))
    UpdateMatrixVer();
  else
    refuseMatrixOperation(mode);
}
void Iff::MatrixLoad(GLenum mode, const r3::Matrix4<float>& m) {
  if (matrices_.Load(mode, textures_.active(), m))
    UpdateMatrixVer();
  else
    refuseMatrixOperation(mode);
}
void Iff::MatrixLoadTranspose(GLenum mode, const r3::Matrix4<float>& m) { MatrixLoad(mode, m.Transpose()); }
void Iff::MatrixMult(GLenum mode, const r3::Matrix4<float>& m) {
  if (matrices_.Mult(mode, textures_.active(), m))
    UpdateMatrixVer();
  else
    refuseMatrixOperation(mode);
}
void Iff::MatrixMultTranspose(GLenum mode, const r3::Matrix4<float>& m) { MatrixMult(mode, m.Transpose()); }

// The scalar arguments are rounded to float before any arithmetic.
template <class T>
void Iff::MatrixFrustum(GLenum mode, T left, T right, T bottom, T top, T zNear, T zFar) {
  MatrixMult(mode, r3::Frustum<float>(float(left), float(right), float(bottom), float(top), float(zNear),
                                      float(zFar)));
}

template <class T>
void Iff::MatrixOrtho(GLenum mode, T left, T right, T bottom, T top, T zNear, T zFar) {
  MatrixMult(mode,
             r3::Ortho<float>(float(left), float(right), float(bottom), float(top), float(zNear), float(zFar)));
}

template <class T>
void Iff::MatrixRotate(GLenum mode, T angle, T x, T y, T z) {
  const r3::Vec3<float> axis{float(x), float(y), float(z)};
  MatrixMult(mode, r3::Quaternion<float>(axis, r3::ToRadians<float>(float(angle))).GetMatrix4());
}

template <class T>
void Iff::MatrixScale(GLenum mode, T x, T y, T z) {
  MatrixMult(mode, r3::Matrix4<float>::Scale(r3::Vec3<float>(float(x), float(y), float(z))));
}

template <class T>
void Iff::MatrixTranslate(GLenum mode, T x, T y, T z) {
  MatrixMult(mode, r3::Matrix4<float>::Translate(r3::Vec3<float>(float(x), float(y), float(z))));
}

template void Iff::MatrixFrustum<double>(GLenum, double, double, double, double, double, double);
template void Iff::MatrixOrtho<double>(GLenum, double, double, double, double, double, double);
template void Iff::MatrixRotate<double>(GLenum, double, double, double, double);
template void Iff::MatrixRotate<float>(GLenum, float, float, float, float);
template void Iff::MatrixScale<double>(GLenum, double, double, double);
template void Iff::MatrixScale<float>(GLenum, float, float, float);
template void Iff::MatrixTranslate<double>(GLenum, double, double, double);
template void Iff::MatrixTranslate<float>(GLenum, float, float, float);

// ---- Viewport and raster position ----------------------------------------------------------

void Iff::Viewport(int x, int y, int width, int height) { matrices_.SetViewport(x, y, width, height); }
void Iff::DepthRange(float zNear, float zFar) { matrices_.SetDepthRange(zNear, zFar); }

// A point outside the clip volume makes the raster position invalid; one
// without a window position is dropped.
void Iff::RasterPos(ZorvelContext* ctx, double x, double y, double z) {
  r3::Vec3<float> window;
  float clipW = 0;
  const bool placed = matrices_.WindowPosition(x, y, z, window, raster_.valid, clipW);
  if (!placed) return;
  if (raster_.valid) SetRaster(window.x, window.y, window.z, clipW);
  PassOnWindowPos(ctx, window.x, window.y, window.z);
}

// Window coordinates as given. Always valid.
void Iff::WindowPos(ZorvelContext* ctx, double x, double y, double z) {
  raster_.valid = true;
  SetRaster(float(x), float(y), matrices_.WindowDepth(z), 1.0f);
  PassOnWindowPos(ctx, x, y, z);
}

void Iff::SetRaster(float x, float y, float z, float w) {
  raster_.position = Float4(x, y, z, w);
  const int colour = AttrIndex(ffColor, ClientArrays::noUnit);
  if (colour >= 0 && unsigned(colour) < arrays_.attributeCount())
    raster_.colour = immediate_.currentAttributes()[colour];
}

// Only an ES driver takes the window position on (where the filter drops it
// for ES 2.0); on a desktop driver the emulator has taken the call.
void Iff::PassOnWindowPos(ZorvelContext* ctx, double x, double y, double z) {
  if (ctx->isCore() || ctx->isCompat()) return;
  own<Slot::glWindowPos3d>(ctx)(x, y, z);
}

}  // namespace Emu
}  // namespace Zorvel
