/*
 * Lets calls that name their object work through GL's binding points: the object is selected
 * there, stays selected for further calls, and the application's own selection is put back only
 * when something depends on it. Each selector keeps the application's value beside the direct one,
 * with a pending flag. The Shadow methods record the application's calls, the Dsa methods select,
 * and the Restore methods put the application's value back before draws, queries and deletes.
 * Textures are followed on unit 0 alone, so their selection and restore also move the active unit,
 * which must be restored after them.
 */
#include "emu/dsa/dsa.h"

#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"

namespace Zorvel {
namespace Emu {

namespace {

// The position in this list is the index into asmProgram, for selecting and restoring alike. The
// first entry also stands in for an unknown target or index.
constexpr GLenum kAsmTargetList[Dsa::kAsmTargets] = {GL_VERTEX_PROGRAM_ARB, GL_FRAGMENT_PROGRAM_ARB,
                                                     GL_GEOMETRY_PROGRAM_NV, GL_TESS_CONTROL_PROGRAM_NV,
                                                     GL_TESS_EVALUATION_PROGRAM_NV};

// `anyPending`: the emulator's note that some selector may be pending.
template <class V>
void pend(Selected<V>& s, const V& value, bool& anyPending) {
  // The application's value is left alone, so after several direct selections in a row one restore
  // still goes straight back to it.
  s.direct = value;
  s.pending = true;
  anyPending = true;
}

// Records the application's value; true while a direct one is pending.
template <class V>
bool shadow(Selected<V>& s, const V& value) {
  // The value is recorded while a direct one is pending too, so the restore applies the
  // application's latest choice. On true the driver still holds the direct value and the restore
  // issues this one; on false nothing stands in the way and the call can go on.
  s.app = value;
  return s.pending;
}

// A null list, or a count of 0 or less, names nothing.
bool named(GLsizei n, const GLuint* names, GLuint name) {
  if (!names) return false;
  for (GLsizei i = 0; i < n; ++i)
    if (names[i] == name) return true;
  return false;
}

// These wrappers give GL calls of different shapes the one form that select and restore take: a
// context and a value.
void matrixModeCall(ZorvelContext* ctx, GLenum mode) { throughEmulation<Slot::glMatrixMode>(ctx)(mode); }
void activeTextureCall(ZorvelContext* ctx, GLenum unit) { throughEmulation<Slot::glActiveTexture>(ctx)(unit); }
void clientActiveTextureCall(ZorvelContext* ctx, GLenum unit) {
  throughEmulation<Slot::glClientActiveTexture>(ctx)(unit);
}
void bindTextureCall(ZorvelContext* ctx, GLenum target, GLuint name) {
  throughEmulation<Slot::glBindTexture>(ctx)(target, name);
}
void bindProgramCall(ZorvelContext* ctx, GLenum target, GLuint program) {
  throughEmulation<Slot::glBindProgramARB>(ctx)(target, program);
}
void bindVertexArrayCall(ZorvelContext* ctx, GLuint vao) { throughEmulation<Slot::glBindVertexArray>(ctx)(vao); }
void bindArrayBufferCall(ZorvelContext* ctx, GLuint buffer) {
  throughEmulation<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, buffer);
}
void useProgramCall(ZorvelContext* ctx, GLuint program) { throughEmulation<Slot::glUseProgram>(ctx)(program); }
// A framebuffer is selected and restored as a pair, since the name alone does not tell which
// target it was bound to.
void bindFramebufferCall(ZorvelContext* ctx, const TargetName& b) {
  throughEmulation<Slot::glBindFramebuffer>(ctx)(b.target, b.name);
}
void bindRenderbufferCall(ZorvelContext* ctx, const TargetName& b) {
  throughEmulation<Slot::glBindRenderbuffer>(ctx)(b.target, b.name);
}

// Puts the application's value back on a pending selector with `apply`.
template <class V, class Apply>
void restore(ZorvelContext* ctx, Selected<V>& s, Apply apply) {
  // Without a pending value the driver already has the application's, and no call is issued. This
  // makes it cheap to ask for a restore that may not be needed.
  if (!s.pending) return;
  s.pending = false;
  apply(ctx, s.app);
}

// Selects `value` unless it is already in effect.
template <class V, class Apply>
void select(ZorvelContext* ctx, Selected<V>& s, const V& value, Apply apply, bool& anyPending) {
  // With the application on object 3, selecting 5 issues a bind and sets pending, and selecting 5
  // again does nothing. Selecting 3 then binds 3 but leaves the selector pending, so the restore
  // binds 3 once more. Selecting 3 at the outset would have left nothing pending.
  if (value == s.effective()) return;
  pend(s, value, anyPending);
  apply(ctx, value);
}

}  // namespace

// Puts the records at GL's initial values without a GL call, so it fits only where the driver has
// those values as well. A direct selection still pending is forgotten, not undone.
void Dsa::Reset() {
  matrixMode = Selected<GLenum>{GL_MODELVIEW, 0, false};
  activeTexture = Selected<GLenum>{GL_TEXTURE0, 0, false};
  clientActiveTexture = Selected<GLenum>{GL_TEXTURE0, 0, false};
  appTextures.clear();
  texturePending = false;
  mayBePending = false;
  directTexture = TargetName{};
  for (Selected<GLuint>& p : asmProgram) p = Selected<GLuint>{};
  vertexArray = Selected<GLuint>{};
  arrayBuffer = Selected<GLuint>{};
  glslProgram = Selected<GLuint>{};
  framebuffer = Selected<TargetName>{TargetName{GL_FRAMEBUFFER, 0}, TargetName{}, false};
  renderbuffer = Selected<TargetName>{TargetName{GL_RENDERBUFFER, 0}, TargetName{}, false};
  savedCopyWrite = 0;
  copyWriteBound = false;
}

unsigned Dsa::AsmTargetIndex(GLenum target) {
  for (unsigned i = 0; i < kAsmTargets; ++i)
    if (kAsmTargetList[i] == target) return i;
  return 0;  // an unknown target shares the vertex program's record
}

// An index past the list gives the first target, in step with what AsmTargetIndex does for an
// unknown target.
GLenum Dsa::IndexToAsmTarget(unsigned index) { return index < kAsmTargets ? kAsmTargetList[index] : kAsmTargetList[0]; }

// Compares with the program in effect, so a direct one still pending counts as the bound one.
bool Dsa::NotAsmProgram(GLenum target, GLuint program) const {
  return program != asmProgram[AsmTargetIndex(target)].effective();
}

// A target without an entry has had no bind recorded on unit 0, or none since Reset, and reads as
// texture 0.
GLuint Dsa::appTexture(GLenum target) const {
  auto found = appTextures.find(target);
  return found == appTextures.end() ? 0 : found->second;
}

// The direct texture hides the application's on its own target only; the other targets of unit 0
// still have the application's textures.
GLuint Dsa::effectiveTexture(GLenum target) const {
  if (texturePending && directTexture.target == target) return directTexture.name;
  return appTexture(target);
}

// ---- The application's selector calls ----------------------------------------------------

bool Dsa::ShadowMatrixMode(GLenum mode) { return shadow(matrixMode, mode); }

bool Dsa::ShadowActiveTexture(GLenum unit) {
  // A refused unit is not recorded, so a later restore cannot select it. The result is then false
  // even while a direct unit is pending.
  if (!validTextureEnum(unit)) return false;
  return shadow(activeTexture, unit);
}

bool Dsa::ShadowClientActiveTexture(GLenum unit) { return shadow(clientActiveTexture, unit); }

// Follows the application's texture binds. Only those made on its unit 0 are recorded, as direct
// textures are bound there and on no other unit. If the application is on unit 2 while a direct
// call has left unit 0 active, its bind is not recorded: unit 2 is selected again and false lets
// the bind go on to it.
bool Dsa::ShadowTexture(ZorvelContext* ctx, GLenum target, GLuint name) {
  if (activeTexture.app == GL_TEXTURE0) {
    appTextures[target] = name;
    // A direct texture holds this target: the restore binds the application's.
    if (texturePending && directTexture.target == target) return true;
  }
  // The bind goes on, so it must reach the application's unit.
  RestoreActiveTexture(ctx);
  return false;
}

// Records a bind that is about to reach the driver. It goes by the unit in effect, direct or not,
// where ShadowTexture goes by the application's unit, because the driver binds on whichever unit
// is active at that moment.
void Dsa::ShadowDsaTexture(GLenum target, GLuint name) {
  if (activeTexture.effective() != GL_TEXTURE0) return;
  appTextures[target] = name;
  // The bind that follows leaves the application's texture on the target.
  if (texturePending && directTexture.target == target) texturePending = false;
}

bool Dsa::ShadowAsmProgram(GLenum target, GLuint program) {
  return shadow(asmProgram[AsmTargetIndex(target)], program);
}

// Gives the caller no verdict to act on: the bind is either issued here or left to RestoreVao.
void Dsa::ShadowVao(ZorvelContext* ctx, GLuint vao) {
  vertexArray.app = vao;
  if (vertexArray.pending) return;  // bound when the direct one is put back
  // The array-buffer binding is the context's: the bind leaves it alone.
  bindVertexArrayCall(ctx, vao);
}

// Only the array buffer is followed. Another target returns false, so its bind goes on even while
// a direct array buffer is pending.
bool Dsa::ShadowBuffer(GLenum target, GLuint buffer) {
  if (target != GL_ARRAY_BUFFER) return false;
  return shadow(arrayBuffer, buffer);
}

// The element buffer binding is part of the bound vertex array object. With a direct object still
// bound, the application's bind would change that object instead of its own, so the application's
// object comes back first.
bool Dsa::ShadowBuffer(ZorvelContext* ctx, GLenum target, GLuint buffer) {
  if (target == GL_ELEMENT_ARRAY_BUFFER) RestoreVao(ctx);
  return ShadowBuffer(target, buffer);
}

bool Dsa::ShadowGlslProgram(GLuint program) { return shadow(glslProgram, program); }
bool Dsa::ShadowFramebuffer(GLenum target, GLuint fb) { return shadow(framebuffer, TargetName{target, fb}); }
bool Dsa::ShadowRenderbuffer(GLenum target, GLuint rb) { return shadow(renderbuffer, TargetName{target, rb}); }

// ---- Selections -----------------------------------------------------------------------------

void Dsa::DsaMatrixMode(ZorvelContext* ctx, GLenum mode) {
  // The subtraction is unsigned: a mode below GL_TEXTURE0, such as GL_MODELVIEW, wraps to a large
  // number and fails the test, so one comparison covers both ends of the range. GL_TEXTURE2 gives
  // 2 and selects unit 2 with the mode GL_TEXTURE.
  if (mode - GL_TEXTURE0 <= 3u) {
    // The texture matrix of units 0 to 3: the unit, then GL_TEXTURE. The mode
    // stays pending even where the driver is in GL_TEXTURE already, so that
    // its restore brings the application's unit back too.
    DsaActiveTexture(ctx, mode);
    // Must be read before pend, which makes GL_TEXTURE the mode in effect; read after it, the test
    // would find no difference and the driver would never get the mode.
    const bool issue = matrixMode.effective() != GL_TEXTURE;
    pend(matrixMode, GLenum(GL_TEXTURE), mayBePending);
    if (issue) matrixModeCall(ctx, GL_TEXTURE);
    return;
  }
  // GL_TEXTURE names the texture matrix of the application's own unit.
  if (mode == GL_TEXTURE) RestoreActiveTexture(ctx);
  // A unit left pending by an earlier texture matrix is not undone for the other modes, which do
  // not depend on it; it goes back with the matrix mode.
  select(ctx, matrixMode, mode, &matrixModeCall, mayBePending);
}

void Dsa::DsaActiveTexture(ZorvelContext* ctx, GLenum unit) {
  if (!validTextureEnum(unit)) return;
  select(ctx, activeTexture, unit, &activeTextureCall, mayBePending);
}

void Dsa::DsaClientActiveTexture(ZorvelContext* ctx, GLenum unit) {
  select(ctx, clientActiveTexture, unit, &clientActiveTextureCall, mayBePending);
}

// The target to use for a texture's parameters: a cube map face becomes GL_TEXTURE_CUBE_MAP. A
// target without a binding, such as GL_PROXY_TEXTURE_2D, comes back unchanged, whereas DsaTexture
// binds nothing for it.
GLenum Dsa::ParameterTarget(GLenum target) {
  const GLenum binding = textureBindingOf(target);
  return binding ? binding : target;
}

// Puts a texture on unit 0 for a named call. If the application has 7 on GL_TEXTURE_2D, a direct 9
// there binds 9; a direct cube map 4 after it first binds 7 back and then 4, so one target at most
// differs from the application's record.
void Dsa::DsaTexture(ZorvelContext* ctx, GLenum target, GLuint name) {
  target = textureBindingOf(target);
  // GL refuses a named call of a target no texture is bound to, and so does
  // the driver the call of the bound texture that goes on: bound here, the
  // texture would leave the error a second time when the application's is
  // bound back.
  if (!target) return;
  // The unit is selected even if the texture turns out to be bound already: the call that follows
  // works on the active unit, and the records compared next describe unit 0.
  DsaActiveTexture(ctx, GL_TEXTURE0);
  if (!NotTexture(target, name)) return;
  // One target is held at a time: another one gets the application's back.
  if (texturePending && directTexture.target != target) RestoreTexture(ctx);
  texturePending = true;
  // The texture keeps its pending state outside a Selected and does not pass through pend, so the
  // note is set here. Without it Restore would return at once and a draw would use the direct
  // texture.
  mayBePending = true;
  directTexture = TargetName{target, name};
  bindTextureCall(ctx, target, name);
}

// Takes the same steps as select, written out because the bind needs the target beside the
// program.
void Dsa::DsaAsmProgram(ZorvelContext* ctx, GLenum target, GLuint program) {
  Selected<GLuint>& s = asmProgram[AsmTargetIndex(target)];
  if (program == s.effective()) return;
  pend(s, program, mayBePending);
  bindProgramCall(ctx, target, program);
}

void Dsa::DsaVao(ZorvelContext* ctx, GLuint vao) {
  select(ctx, vertexArray, vao, &bindVertexArrayCall, mayBePending);
}
void Dsa::DsaBuffer(ZorvelContext* ctx, GLuint buffer) {
  select(ctx, arrayBuffer, buffer, &bindArrayBufferCall, mayBePending);
}
void Dsa::DsaGlslProgram(ZorvelContext* ctx, GLuint program) {
  select(ctx, glslProgram, program, &useProgramCall, mayBePending);
}
void Dsa::DsaFramebuffer(ZorvelContext* ctx, GLenum target, GLuint fb) {
  select(ctx, framebuffer, TargetName{target, fb}, &bindFramebufferCall, mayBePending);
}
void Dsa::DsaRenderbuffer(ZorvelContext* ctx, GLenum target, GLuint rb) {
  select(ctx, renderbuffer, TargetName{target, rb}, &bindRenderbufferCall, mayBePending);
}

// The application's copy-write binding is not followed, so the driver is asked for it at each
// selection. Restore does not put it back: each selection needs its own RestoreCopyWriteBuffer
// before the next one, which would otherwise save the direct buffer as the application's.
void Dsa::DsaCopyWriteBuffer(ZorvelContext* ctx, GLuint buffer) {
  // An ES 2.0 driver has neither the binding nor the copy: binding it would
  // only leave an error the application did not cause.
  if (ctx->isES2()) return;
  // Stays 0 if the query writes nothing, and the restore then unbinds the target.
  GLint saved = 0;
  throughEmulation<Slot::glGetIntegerv>(ctx)(GL_COPY_WRITE_BUFFER_BINDING, &saved);
  savedCopyWrite = GLuint(saved);
  copyWriteBound = true;
  throughEmulation<Slot::glBindBuffer>(ctx)(GL_COPY_WRITE_BUFFER, buffer);
}

void Dsa::RestoreCopyWriteBuffer(ZorvelContext* ctx) {
  // Also the way out where DsaCopyWriteBuffer did nothing on an ES 2.0 driver, so a caller can
  // pair the two without a test of its own.
  if (!copyWriteBound) return;
  copyWriteBound = false;
  throughEmulation<Slot::glBindBuffer>(ctx)(GL_COPY_WRITE_BUFFER, savedCopyWrite);
}

// ---- Restores -------------------------------------------------------------------------------

void Dsa::RestoreMatrixMode(ZorvelContext* ctx) {
  // A direct unit selected without a direct matrix mode is not touched here; it waits for
  // RestoreActiveTexture.
  if (!matrixMode.pending) return;
  restore(ctx, matrixMode, &matrixModeCall);
  // In GL_TEXTURE mode the active unit decides which matrix is current, so the mode alone would
  // not give the application its own matrix back.
  RestoreActiveTexture(ctx);
}

void Dsa::RestoreActiveTexture(ZorvelContext* ctx) { restore(ctx, activeTexture, &activeTextureCall); }
void Dsa::RestoreClientActiveTexture(ZorvelContext* ctx) {
  restore(ctx, clientActiveTexture, &clientActiveTextureCall);
}

void Dsa::RestoreTexture(ZorvelContext* ctx) {
  if (!texturePending) return;
  // Unit 0 stays the pending unit until the active texture is restored.
  DsaActiveTexture(ctx, GL_TEXTURE0);
  texturePending = false;
  // Binds 0 where the application has no texture recorded for the target. The other targets need
  // nothing, as DsaTexture holds one at a time.
  bindTextureCall(ctx, directTexture.target, appTexture(directTexture.target));
}

void Dsa::RestoreAsmProgram(ZorvelContext* ctx, GLenum target) {
  Selected<GLuint>& s = asmProgram[AsmTargetIndex(target)];
  if (!s.pending) return;
  s.pending = false;
  bindProgramCall(ctx, target, s.app);
}

void Dsa::RestoreVao(ZorvelContext* ctx) { restore(ctx, vertexArray, &bindVertexArrayCall); }
void Dsa::RestoreBuffer(ZorvelContext* ctx) { restore(ctx, arrayBuffer, &bindArrayBufferCall); }

// The array buffer goes back for whatever target is given, the vertex array object only for the
// element buffer, whose binding it holds.
void Dsa::RestoreBufferTarget(ZorvelContext* ctx, GLenum target) {
  if (target == GL_ELEMENT_ARRAY_BUFFER) RestoreVao(ctx);
  RestoreBuffer(ctx);
}

// For a call that works on two targets at once: one of them being the element buffer is enough to
// need the application's vertex array object.
void Dsa::RestoreBufferTargets(ZorvelContext* ctx, GLenum readTarget, GLenum writeTarget) {
  if (readTarget == GL_ELEMENT_ARRAY_BUFFER || writeTarget == GL_ELEMENT_ARRAY_BUFFER) RestoreVao(ctx);
  RestoreBuffer(ctx);
}
void Dsa::RestoreGlslProgram(ZorvelContext* ctx) { restore(ctx, glslProgram, &useProgramCall); }
void Dsa::RestoreFramebuffer(ZorvelContext* ctx) { restore(ctx, framebuffer, &bindFramebufferCall); }
void Dsa::RestoreRenderbuffer(ZorvelContext* ctx) { restore(ctx, renderbuffer, &bindRenderbufferCall); }

// Puts back the selections a draw can depend on. The renderbuffer and the copy-write buffer are
// not among them and keep their pending state for their own restores, which test their own flags
// and not the shared note.
void Dsa::Restore(ZorvelContext* ctx) {
  // Runs before every draw: with nothing selected since the last restore,
  // one test. A restore that selects on its way (the texture's unit) leaves
  // the note set, and the next restore looks again.
  if (!mayBePending) return;
  mayBePending = false;
  RestoreMatrixMode(ctx);
  RestoreGlslProgram(ctx);
  RestoreFramebuffer(ctx);
  // By index: this runs before every draw, and a target's search would
  // cost more than the test.
  for (unsigned i = 0; i < kAsmTargets; ++i) {
    restore(ctx, asmProgram[i],
            [i](ZorvelContext* c, GLuint program) { bindProgramCall(c, kAsmTargetList[i], program); });
  }
  RestoreVao(ctx);
  RestoreBuffer(ctx);
  // The texture has to come before the active unit, because its restore may select unit 0. With
  // the application on unit 3, its texture is bound back on unit 0 and the next line returns to
  // unit 3; the other way round, the draw would start with unit 0 active.
  RestoreTexture(ctx);
  RestoreActiveTexture(ctx);
  RestoreClientActiveTexture(ctx);
}

// ---- Deletes --------------------------------------------------------------------------------

void Dsa::DeleteTextures(ZorvelContext* ctx, GLsizei n, const GLuint* names) {
  // The records are cleared before the restore, which then binds 0. Binding a deleted name instead
  // could make a new, empty texture of that name.
  for (auto& bound : appTextures)
    if (bound.second != 0 && named(n, names, bound.second)) bound.second = 0;
  // Runs whether or not a name matched, so no direct texture stays recorded as in effect when it
  // may be among those deleted.
  RestoreTexture(ctx);
  RestoreActiveTexture(ctx);
}

void Dsa::DeleteAsmPrograms(ZorvelContext* ctx, GLsizei n, const GLuint* names) {
  if (!names) return;
  for (GLsizei i = 0; i < n; ++i)
    for (unsigned t = 0; t < kAsmTargets; ++t)
      if (asmProgram[t].app == names[i]) {
        // Cleared first, so that the restore binds 0 and not the deleted program. A 0 in the list
        // matches a target where the application has no program; the record stays 0 and the target
        // is merely restored early.
        asmProgram[t].app = 0;
        RestoreAsmProgram(ctx, kAsmTargetList[t]);
      }
}

// The direct object goes back even if no name matched. Were it deleted while still recorded as in
// effect, a later selection of the same name would be taken for already bound and skipped. The
// buffer, framebuffer and renderbuffer deletes below follow the same order: clear the
// application's record, then restore.
void Dsa::DeleteVaos(ZorvelContext* ctx, GLsizei n, const GLuint* names) {
  if (named(n, names, vertexArray.app)) vertexArray.app = 0;
  RestoreVao(ctx);
}

void Dsa::DeleteBuffers(ZorvelContext* ctx, GLsizei n, const GLuint* names) {
  if (named(n, names, arrayBuffer.app)) arrayBuffer.app = 0;
  RestoreBuffer(ctx);
}

void Dsa::DeleteGlslProgram(ZorvelContext* ctx, GLuint program) {
  if (program == glslProgram.app) glslProgram.app = 0;
  RestoreGlslProgram(ctx);
}

void Dsa::DeleteFramebuffers(ZorvelContext* ctx, GLsizei n, const GLuint* names) {
  // Only the name is cleared; the target stays, since the restore needs one to bind 0 to.
  if (named(n, names, framebuffer.app.name)) framebuffer.app.name = 0;
  RestoreFramebuffer(ctx);
}

void Dsa::DeleteRenderbuffers(ZorvelContext* ctx, GLsizei n, const GLuint* names) {
  if (named(n, names, renderbuffer.app.name)) renderbuffer.app.name = 0;
  RestoreRenderbuffer(ctx);
}

// ---- Queries --------------------------------------------------------------------------------

namespace {

// What the answer to a query depends on, and so which restores RestoreGet runs for it. Two values
// stand for a pair of selectors: texture for the bound texture and the active unit, clientArray
// for the vertex array object and the client unit.
enum class Depends {
  nothing,
  activeTexture,
  texture,
  matrixMode,
  framebuffer,
  clientActiveTexture,
  glslProgram,
  vertexArray,
  clientArray,
  arrayBuffer,
  renderbuffer
};

// The bindings of the active unit: the bound texture of unit 0 may be a
// named call's.
bool textureBinding(GLenum pname) {
  switch (pname) {
    case GL_TEXTURE_BINDING_1D:
    case GL_TEXTURE_BINDING_2D:
    case GL_TEXTURE_BINDING_3D:
    case GL_TEXTURE_BINDING_RECTANGLE:
    case GL_TEXTURE_BINDING_CUBE_MAP:
    case GL_TEXTURE_BINDING_1D_ARRAY:
    case GL_TEXTURE_BINDING_2D_ARRAY:
    case GL_TEXTURE_BINDING_BUFFER:
    case GL_TEXTURE_BINDING_CUBE_MAP_ARRAY: return true;
    default: return false;
  }
}

// The state of the bound vertex array object (the texture-coordinate
// arrays, which depend on the client unit as well, are apart).
bool vertexArrayState(GLenum pname) {
  switch (pname) {
    case GL_VERTEX_ARRAY_BINDING:
    case GL_ELEMENT_ARRAY_BUFFER_BINDING:
    case GL_VERTEX_ARRAY:
    case GL_VERTEX_ARRAY_SIZE:
    case GL_VERTEX_ARRAY_TYPE:
    case GL_VERTEX_ARRAY_STRIDE:
    case GL_VERTEX_ARRAY_BUFFER_BINDING:
    case GL_NORMAL_ARRAY:
    case GL_NORMAL_ARRAY_TYPE:
    case GL_NORMAL_ARRAY_STRIDE:
    case GL_NORMAL_ARRAY_BUFFER_BINDING:
    case GL_COLOR_ARRAY:
    case GL_COLOR_ARRAY_SIZE:
    case GL_COLOR_ARRAY_TYPE:
    case GL_COLOR_ARRAY_STRIDE:
    case GL_COLOR_ARRAY_BUFFER_BINDING:
    case GL_SECONDARY_COLOR_ARRAY:
    case GL_SECONDARY_COLOR_ARRAY_SIZE:
    case GL_SECONDARY_COLOR_ARRAY_TYPE:
    case GL_SECONDARY_COLOR_ARRAY_STRIDE:
    case GL_SECONDARY_COLOR_ARRAY_BUFFER_BINDING:
    case GL_FOG_COORD_ARRAY:
    case GL_FOG_COORD_ARRAY_TYPE:
    case GL_FOG_COORD_ARRAY_STRIDE:
    case GL_FOG_COORD_ARRAY_BUFFER_BINDING:
    case GL_INDEX_ARRAY:
    case GL_INDEX_ARRAY_TYPE:
    case GL_INDEX_ARRAY_STRIDE:
    case GL_INDEX_ARRAY_BUFFER_BINDING:
    case GL_EDGE_FLAG_ARRAY:
    case GL_EDGE_FLAG_ARRAY_STRIDE:
    case GL_EDGE_FLAG_ARRAY_BUFFER_BINDING: return true;
    default: return false;
  }
}

// The state of one texture unit: queried on the active unit.
bool unitState(GLenum pname) {
  // GetIndexedv reads this list as well, and takes the index of a listed name for a texture unit.
  // A name added here therefore changes both the restore before a plain query and the answer to an
  // indexed one.
  switch (pname) {
    case GL_CURRENT_TEXTURE_COORDS:
    case GL_CURRENT_RASTER_TEXTURE_COORDS:
    case GL_TEXTURE_MATRIX:
    case GL_TEXTURE_STACK_DEPTH:
    case GL_TEXTURE_GEN_S:
    case GL_TEXTURE_GEN_T:
    case GL_TEXTURE_GEN_R:
    case GL_TEXTURE_GEN_Q:
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
    case GL_TEXTURE_BINDING_1D:
    case GL_TEXTURE_BINDING_2D:
    case GL_TEXTURE_BINDING_3D:
    case GL_TEXTURE_3D:
    case GL_TRANSPOSE_TEXTURE_MATRIX:
    case GL_TEXTURE_RECTANGLE:
    case GL_TEXTURE_BINDING_RECTANGLE:
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_BINDING_CUBE_MAP:
    case GL_CURRENT_MATRIX_STACK_DEPTH_ARB:
    case GL_CURRENT_MATRIX_ARB:
    case GL_TEXTURE_BINDING_1D_ARRAY:
    case GL_TEXTURE_BINDING_2D_ARRAY:
    case GL_TEXTURE_BINDING_BUFFER:
    case GL_TEXTURE_BUFFER_DATA_STORE_BINDING:
    case GL_TEXTURE_BUFFER_FORMAT_ARB:
    case GL_TEXTURE_BINDING_RENDERBUFFER_NV:
    case GL_TEXTURE_RENDERBUFFER_DATA_STORE_BINDING_NV:
    case GL_TEXTURE_BINDING_CUBE_MAP_ARRAY: return true;
    default: return false;
  }
}

// The state of one client texture unit.
bool clientUnitState(GLenum pname) {
  // Shared with GetIndexedv in the same way, where the index selects the client unit.
  switch (pname) {
    case GL_TEXTURE_COORD_ARRAY:
    case GL_TEXTURE_COORD_ARRAY_SIZE:
    case GL_TEXTURE_COORD_ARRAY_TYPE:
    case GL_TEXTURE_COORD_ARRAY_STRIDE:
    case GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING: return true;
    default: return false;
  }
}

// The order of the tests matters, as the texture bindings are in the unit list too.
// GL_TEXTURE_BINDING_2D has to be caught first to bring back the texture along with the unit;
// GL_TEXTURE_2D, an enable, needs the unit alone.
Depends dependsOn(GLenum pname) {
  if (textureBinding(pname)) return Depends::texture;
  if (vertexArrayState(pname)) return Depends::vertexArray;
  if (pname == GL_ACTIVE_TEXTURE || unitState(pname)) return Depends::activeTexture;
  if (pname == GL_CLIENT_ACTIVE_TEXTURE) return Depends::clientActiveTexture;
  if (clientUnitState(pname)) return Depends::clientArray;
  switch (pname) {
    case GL_MATRIX_MODE:
    case GL_PROGRAM_MATRIX_EXT:
    case GL_TRANSPOSE_PROGRAM_MATRIX_EXT:
    case GL_PROGRAM_MATRIX_STACK_DEPTH_EXT: return Depends::matrixMode;
    case GL_DRAW_BUFFER:
    case GL_READ_BUFFER:
    case GL_FRAMEBUFFER_BINDING:
    case GL_READ_FRAMEBUFFER_BINDING:
    // What the driver answers of the framebuffer bound there: a named call's
    // would stand in for the application's.
    case GL_RED_BITS:
    case GL_GREEN_BITS:
    case GL_BLUE_BITS:
    case GL_ALPHA_BITS:
    case GL_DEPTH_BITS:
    case GL_STENCIL_BITS:
    case GL_SAMPLES:
    case GL_SAMPLE_BUFFERS:
    case GL_IMPLEMENTATION_COLOR_READ_FORMAT:
    case GL_IMPLEMENTATION_COLOR_READ_TYPE: return Depends::framebuffer;
    case GL_ARRAY_BUFFER_BINDING: return Depends::arrayBuffer;
    case GL_RENDERBUFFER_BINDING: return Depends::renderbuffer;
    case GL_CURRENT_PROGRAM: return Depends::glslProgram;
    default: break;
  }
  // The sixteen draw buffer names are consecutive; a name below GL_DRAW_BUFFER0 wraps to a large
  // number and falls through to nothing.
  if (pname - GL_DRAW_BUFFER0 <= 15u) return Depends::framebuffer;
  return Depends::nothing;
}

// The program-matrix names and the plain query of the selected matrix.
GLenum currentMatrixQuery(GLenum pname) {
  // The plain names answer for the current matrix, so the matrix has to be selected before they
  // are asked. A result of 0 means that the name is not a program-matrix one.
  switch (pname) {
    case GL_PROGRAM_MATRIX_EXT: return GL_CURRENT_MATRIX_ARB;
    case GL_TRANSPOSE_PROGRAM_MATRIX_EXT: return GL_TRANSPOSE_CURRENT_MATRIX_ARB;
    case GL_PROGRAM_MATRIX_STACK_DEPTH_EXT: return GL_CURRENT_MATRIX_STACK_DEPTH_ARB;
    default: return 0;
  }
}

// The overloads let the type of the output choose the GL query, so GetIndexedv needs one body for
// both types.
void plainQuery(ZorvelContext* ctx, GLenum pname, GLfloat* out) { throughEmulation<Slot::glGetFloatv>(ctx)(pname, out); }
void plainQuery(ZorvelContext* ctx, GLenum pname, GLdouble* out) {
  throughEmulation<Slot::glGetDoublev>(ctx)(pname, out);
}

bool unitCapability(GLenum cap) {
  switch (cap) {
    case GL_TEXTURE_GEN_S:
    case GL_TEXTURE_GEN_T:
    case GL_TEXTURE_GEN_R:
    case GL_TEXTURE_GEN_Q:
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
    case GL_TEXTURE_3D:
    case GL_TEXTURE_RECTANGLE:
    case GL_TEXTURE_CUBE_MAP: return true;
    default: return false;
  }
}

// GL_TEXTURE_COORD_ARRAY is in this list although it depends on the client unit too;
// RestoreIsEnabled handles that second part by a test of its own.
bool clientArrayCapability(GLenum cap) {
  switch (cap) {
    case GL_VERTEX_ARRAY:
    case GL_NORMAL_ARRAY:
    case GL_COLOR_ARRAY:
    case GL_INDEX_ARRAY:
    case GL_TEXTURE_COORD_ARRAY:
    case GL_EDGE_FLAG_ARRAY:
    case GL_FOG_COORD_ARRAY:
    case GL_SECONDARY_COLOR_ARRAY: return true;
    default: return false;
  }
}

}  // namespace

// Puts back only what the answer depends on. Other direct selections stay in effect, so a query
// between named calls does not force them to be selected again.
void Dsa::RestoreGet(ZorvelContext* ctx, GLenum pname) {
  switch (dependsOn(pname)) {
    case Depends::activeTexture: RestoreActiveTexture(ctx); break;
    case Depends::texture:
      // The texture goes first, since its restore may leave unit 0 active; the unit's restore then
      // corrects that before the query.
      RestoreTexture(ctx);
      RestoreActiveTexture(ctx);
      break;
    case Depends::vertexArray: RestoreVao(ctx); break;
    case Depends::matrixMode: RestoreMatrixMode(ctx); break;
    case Depends::framebuffer: RestoreFramebuffer(ctx); break;
    case Depends::clientActiveTexture: RestoreClientActiveTexture(ctx); break;
    case Depends::clientArray:
      // The texture-coordinate arrays belong to the vertex array object, one for each client unit,
      // so either selector left direct would answer for the wrong array.
      RestoreVao(ctx);
      RestoreClientActiveTexture(ctx);
      break;
    case Depends::arrayBuffer: RestoreBuffer(ctx); break;
    case Depends::renderbuffer: RestoreRenderbuffer(ctx); break;
    case Depends::glslProgram: RestoreGlslProgram(ctx); break;
    case Depends::nothing: break;
  }
}

// Answers an indexed query by selecting the index and asking the plain one. The selection stays
// pending afterwards. False means the name is of none of the three kinds below, with nothing
// selected and the output untouched.
template <class T>
bool Dsa::GetIndexedv(ZorvelContext* ctx, GLenum pname, GLuint index, T* out) {
  if (unitState(pname)) {
    DsaActiveTexture(ctx, GL_TEXTURE0 + index);
    plainQuery(ctx, pname, out);
    return true;
  }
  if (clientUnitState(pname)) {
    DsaClientActiveTexture(ctx, GL_TEXTURE0 + index);
    plainQuery(ctx, pname, out);
    return true;
  }
  if (const GLenum query = currentMatrixQuery(pname)) {
    // For GL_PROGRAM_MATRIX_EXT and index 1, the mode becomes GL_MATRIX1_ARB and the driver is
    // asked for GL_CURRENT_MATRIX_ARB.
    DsaMatrixMode(ctx, GL_MATRIX0_ARB + index);
    plainQuery(ctx, query, out);
    return true;
  }
  return false;
}

// The template's body is in this source, so the types used elsewhere are instantiated here.
// Another type needs a line here and its own plainQuery overload.
template bool Dsa::GetIndexedv<GLfloat>(ZorvelContext*, GLenum, GLuint, GLfloat*);
template bool Dsa::GetIndexedv<GLdouble>(ZorvelContext*, GLenum, GLuint, GLdouble*);

// Selects the unit or client unit and leaves it pending. A capability that belongs to neither
// gives GL_FALSE without a call to the driver, so no GL error comes of it.
GLboolean Dsa::IsEnabledIndexed(ZorvelContext* ctx, GLenum cap, GLuint index) {
  if (unitCapability(cap)) {
    DsaActiveTexture(ctx, GL_TEXTURE0 + index);
  } else if (cap == GL_TEXTURE_COORD_ARRAY) {
    DsaClientActiveTexture(ctx, GL_TEXTURE0 + index);
  } else {
    return GL_FALSE;
  }
  return throughEmulation<Slot::glIsEnabled>(ctx)(cap);
}

void Dsa::GetPointerIndexedv(ZorvelContext* ctx, GLenum pname, GLuint index, void** out) {
  if (!out) return;
  // A driver without the query leaves the output as it is: it reads null then.
  *out = nullptr;
  // Another name ends here, with null as the answer and no unit selected.
  if (pname != GL_TEXTURE_COORD_ARRAY_POINTER) return;
  DsaClientActiveTexture(ctx, GL_TEXTURE0 + index);
  throughEmulation<Slot::glGetPointerv>(ctx)(pname, out);
}

// The tests are not alternatives: GL_TEXTURE_COORD_ARRAY passes the second and the third, and
// needs both the vertex array object and the client unit back.
void Dsa::RestoreIsEnabled(ZorvelContext* ctx, GLenum cap) {
  if (unitCapability(cap)) RestoreActiveTexture(ctx);
  // The client arrays' enables are the bound vertex array object's.
  if (clientArrayCapability(cap)) RestoreVao(ctx);
  if (cap == GL_TEXTURE_COORD_ARRAY) RestoreClientActiveTexture(ctx);
}

// Sets the groups of client state named in the mask to defaults, one GL call after another. It
// saves nothing of the former values, and other bits of the mask are ignored.
void Dsa::ClientAttribDefault(ZorvelContext* ctx, GLbitfield mask) {
  if (mask & GL_CLIENT_PIXEL_STORE_BIT) {
    static const struct {
      GLenum pname;
      GLint value;
    } kStore[] = {{GL_UNPACK_SWAP_BYTES, 0}, {GL_UNPACK_LSB_FIRST, 0},  {GL_UNPACK_ROW_LENGTH, 0},
                  {GL_UNPACK_SKIP_ROWS, 0},  {GL_UNPACK_SKIP_PIXELS, 0}, {GL_UNPACK_ALIGNMENT, 4},
                  {GL_UNPACK_IMAGE_HEIGHT, 0}, {GL_UNPACK_SKIP_IMAGES, 0}, {GL_PACK_SWAP_BYTES, 0},
                  {GL_PACK_LSB_FIRST, 0},    {GL_PACK_IMAGE_HEIGHT, 0}, {GL_PACK_SKIP_IMAGES, 0},
                  {GL_PACK_ROW_LENGTH, 0},   {GL_PACK_SKIP_ROWS, 0},   {GL_PACK_SKIP_PIXELS, 0},
                  {GL_PACK_ALIGNMENT, 4}};
    for (const auto& s : kStore) throughEmulation<Slot::glPixelStorei>(ctx)(s.pname, s.value);
    throughEmulation<Slot::glBindBuffer>(ctx)(GL_PIXEL_PACK_BUFFER, 0);
    throughEmulation<Slot::glBindBuffer>(ctx)(GL_PIXEL_UNPACK_BUFFER, 0);
  }
  if (mask & GL_CLIENT_VERTEX_ARRAY_BIT) {
    // The test compares before it decrements, so the body sees units 7 down to 0 and the unsigned
    // counter ends the loop without a negative value. Ending on unit 0 matters: the record set
    // after the loop says the driver is there.
    for (GLenum unit = 8; unit-- > 0;) {
      throughEmulation<Slot::glClientActiveTexture>(ctx)(GL_TEXTURE0 + unit);
      throughEmulation<Slot::glDisableClientState>(ctx)(GL_TEXTURE_COORD_ARRAY);
    }
    // The driver is left with client unit 0, which is the default the
    // application now has too.
    clientActiveTexture = Selected<GLenum>{GL_TEXTURE0, 0, false};
    // Only the attributes the application is told of: GL refuses the others.
    for (GLuint i = 0; i < advertisedGenericAttributes(*ctx); ++i) {
      throughEmulation<Slot::glDisableVertexAttribArray>(ctx)(i);
      throughEmulation<Slot::glVertexAttribPointer>(ctx)(i, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    // These arrays exist once and not for each client unit, so one call disables each; the
    // texture-coordinate arrays were done in the loop over the units.
    for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_FOG_COORD_ARRAY, GL_COLOR_ARRAY,
                         GL_SECONDARY_COLOR_ARRAY, GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY})
      throughEmulation<Slot::glDisableClientState>(ctx)(array);
    // A null pointer, stride 0 and GL_FLOAT are GL's initial values, as are the sizes: 4 for
    // positions and colors, 3 for the secondary color. The calls without a size are for arrays
    // whose size is fixed.
    throughEmulation<Slot::glVertexPointer>(ctx)(4, GL_FLOAT, 0, nullptr);
    throughEmulation<Slot::glNormalPointer>(ctx)(GL_FLOAT, 0, nullptr);
    throughEmulation<Slot::glFogCoordPointer>(ctx)(GL_FLOAT, 0, nullptr);
    throughEmulation<Slot::glColorPointer>(ctx)(4, GL_FLOAT, 0, nullptr);
    throughEmulation<Slot::glSecondaryColorPointer>(ctx)(3, GL_FLOAT, 0, nullptr);
    throughEmulation<Slot::glIndexPointer>(ctx)(GL_FLOAT, 0, nullptr);
  }
}

}  // namespace Emu
}  // namespace Zorvel
