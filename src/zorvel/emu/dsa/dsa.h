#pragma once
// Direct state access (level 4) for a driver without GL_EXT_direct_state_access.
// A direct call names the object or unit it works on; the emulator makes it
// current with the ordinary bind or select call, the ordinary form of the
// call follows, and the selection stays in place. The application's own
// selection comes back lazily: before a later call that depends on it,
// before a draw, before a query. For that it keeps per selector the value
// the application set and the value a direct call selected (pending until
// restored).
#include <map>

#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// One selector: the application's value and the pending one.
template <class V>
struct Selected {
  V app{};
  V direct{};
  bool pending = false;
  const V& effective() const { return pending ? direct : app; }
};

// A binding that names its target.
struct TargetName {
  GLenum target = 0;
  GLuint name = 0;
  bool operator==(const TargetName& o) const { return target == o.target && name == o.name; }
  bool operator!=(const TargetName& o) const { return !(*this == o); }
};

class Dsa {
 public:
  static constexpr unsigned kAsmTargets = 5;

  Dsa() { Reset(); }
  Dsa(const Dsa&) = delete;
  Dsa& operator=(const Dsa&) = delete;

  void Init(ZorvelContext&) { Reset(); }
  void Cleanup(ZorvelContext&) {}

  // Whether a value differs from the selector's effective value.
  bool NotMatrixMode(GLenum mode) const { return mode != matrixMode.effective(); }
  bool NotActiveTexture(GLenum unit) const { return unit != activeTexture.effective(); }
  bool NotClientActiveTexture(GLenum unit) const { return unit != clientActiveTexture.effective(); }
  bool NotTexture(GLenum target, GLuint name) const { return name != effectiveTexture(target); }
  bool NotAsmProgram(GLenum target, GLuint program) const;
  bool NotVao(GLuint vao) const { return vao != vertexArray.effective(); }
  bool NotBuffer(GLuint buffer) const { return buffer != arrayBuffer.effective(); }
  bool NotGlslProgram(GLuint program) const { return program != glslProgram.effective(); }
  bool NotFramebuffer(GLenum target, GLuint fb) const { return TargetName{target, fb} != framebuffer.effective(); }
  bool NotRenderbuffer(GLenum target, GLuint rb) const { return TargetName{target, rb} != renderbuffer.effective(); }

  // The application's own selector calls: each records the value and
  // returns true while a direct selection is pending (the call then ends and
  // the next restore applies the value), false to let the call go on.
  bool ShadowMatrixMode(GLenum mode);
  bool ShadowActiveTexture(GLenum unit);
  bool ShadowClientActiveTexture(GLenum unit);
  // Records only while the application's unit is GL_TEXTURE0; a bind that
  // goes on first gets the application's unit back.
  bool ShadowTexture(ZorvelContext* ctx, GLenum target, GLuint name);
  // A direct bind (glBindMultiTextureEXT) that is the application's for good.
  void ShadowDsaTexture(GLenum target, GLuint name);
  bool ShadowAsmProgram(GLenum target, GLuint program);
  // Takes glBindVertexArray: binds at once unless a direct one is pending.
  void ShadowVao(ZorvelContext* ctx, GLuint vao);
  bool ShadowBuffer(GLenum target, GLuint buffer);
  // The bind as the layer meets it: the element-array binding belongs to the
  // bound vertex array object, so the application's object comes back first.
  bool ShadowBuffer(ZorvelContext* ctx, GLenum target, GLuint buffer);
  bool ShadowGlslProgram(GLuint program);
  bool ShadowFramebuffer(GLenum target, GLuint fb);
  bool ShadowRenderbuffer(GLenum target, GLuint rb);

  // The selections before the ordinary form of a direct call.
  void DsaMatrixMode(ZorvelContext* ctx, GLenum mode);
  void DsaActiveTexture(ZorvelContext* ctx, GLenum unit);
  void DsaClientActiveTexture(ZorvelContext* ctx, GLenum unit);
  void DsaTexture(ZorvelContext* ctx, GLenum target, GLuint name);
  // The target the ordinary form of a named parameter call or query goes
  // on with: the cube map's for one of its faces, which GL takes there and
  // the ordinary form does not.
  static GLenum ParameterTarget(GLenum target);
  void DsaAsmProgram(ZorvelContext* ctx, GLenum target, GLuint program);
  void DsaVao(ZorvelContext* ctx, GLuint vao);
  void DsaBuffer(ZorvelContext* ctx, GLuint buffer);
  void DsaGlslProgram(ZorvelContext* ctx, GLuint program);
  void DsaFramebuffer(ZorvelContext* ctx, GLenum target, GLuint fb);
  void DsaRenderbuffer(ZorvelContext* ctx, GLenum target, GLuint rb);
  // The write side of a named copy: `buffer` on the copy-write binding for
  // the one copy, and the binding it replaced put back after it.
  void DsaCopyWriteBuffer(ZorvelContext* ctx, GLuint buffer);
  void RestoreCopyWriteBuffer(ZorvelContext* ctx);

  // Put back the application's value when a direct one is pending.
  void RestoreMatrixMode(ZorvelContext* ctx);
  void RestoreActiveTexture(ZorvelContext* ctx);
  void RestoreClientActiveTexture(ZorvelContext* ctx);
  void RestoreTexture(ZorvelContext* ctx);
  void RestoreAsmProgram(ZorvelContext* ctx, GLenum target);
  void RestoreVao(ZorvelContext* ctx);
  void RestoreBuffer(ZorvelContext* ctx);
  // Before a buffer call on `target`: the application's array buffer, and
  // for GL_ELEMENT_ARRAY_BUFFER its vertex array object, which holds that
  // binding.
  void RestoreBufferTarget(ZorvelContext* ctx, GLenum target);
  void RestoreBufferTargets(ZorvelContext* ctx, GLenum readTarget, GLenum writeTarget);
  void RestoreGlslProgram(ZorvelContext* ctx);
  void RestoreFramebuffer(ZorvelContext* ctx);
  void RestoreRenderbuffer(ZorvelContext* ctx);
  // Every selector but the renderbuffer, before a draw.
  void Restore(ZorvelContext* ctx);

  // Before the delete call: an application value naming a deleted object
  // becomes 0, then the selector is restored.
  void DeleteTextures(ZorvelContext* ctx, GLsizei n, const GLuint* names);
  void DeleteAsmPrograms(ZorvelContext* ctx, GLsizei n, const GLuint* names);
  void DeleteVaos(ZorvelContext* ctx, GLsizei n, const GLuint* names);
  void DeleteBuffers(ZorvelContext* ctx, GLsizei n, const GLuint* names);
  void DeleteGlslProgram(ZorvelContext* ctx, GLuint program);
  void DeleteFramebuffers(ZorvelContext* ctx, GLsizei n, const GLuint* names);
  void DeleteRenderbuffers(ZorvelContext* ctx, GLsizei n, const GLuint* names);

  // Before a glGet query: restores the selectors the queried name depends on.
  void RestoreGet(ZorvelContext* ctx, GLenum pname);
  // An indexed query answered by selecting the unit or matrix the index
  // names and issuing the plain query; false for another name.
  template <class T>
  bool GetIndexedv(ZorvelContext* ctx, GLenum pname, GLuint index, T* out);
  // glIsEnabledIndexedEXT of the texture-unit and client-unit capabilities;
  // GL_FALSE, with no call, for another one.
  GLboolean IsEnabledIndexed(ZorvelContext* ctx, GLenum cap, GLuint index);
  // glGetPointerIndexedvEXT: the texture-coordinate array pointer of the
  // client unit the index names; null for any other name.
  void GetPointerIndexedv(ZorvelContext* ctx, GLenum pname, GLuint index, void** out);
  // Before glIsEnabled.
  void RestoreIsEnabled(ZorvelContext* ctx, GLenum cap);
  // The client defaults of glClientAttribDefaultEXT as GL calls.
  void ClientAttribDefault(ZorvelContext* ctx, GLbitfield mask);

  static unsigned AsmTargetIndex(GLenum target);
  static GLenum IndexToAsmTarget(unsigned index);

  Selected<GLenum> matrixMode;
  Selected<GLenum> activeTexture;
  Selected<GLenum> clientActiveTexture;
  // Unit 0's binding per target as the application made it; a direct
  // selection binds one target at a time.
  std::map<GLenum, GLuint> appTextures;
  bool texturePending = false;
  TargetName directTexture;
  Selected<GLuint> asmProgram[kAsmTargets];
  Selected<GLuint> vertexArray;
  Selected<GLuint> arrayBuffer;
  Selected<GLuint> glslProgram;
  Selected<TargetName> framebuffer;
  Selected<TargetName> renderbuffer;
  // The copy-write binding a named copy replaced, while the copy runs.
  GLuint savedCopyWrite = 0;
  bool copyWriteBound = false;
  // Set wherever a selector is left pending, cleared by Restore: false, no
  // selector is pending.
  bool mayBePending = false;

  GLuint appTexture(GLenum target) const;
  GLuint effectiveTexture(GLenum target) const;

 private:
  void Reset();
};

}  // namespace Emu
}  // namespace Zorvel
