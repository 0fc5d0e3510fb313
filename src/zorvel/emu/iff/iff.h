#pragma once
// The fixed-function emulator: the desktop fixed-function state an ES 2.0
// (or core) driver lacks, immediate mode drawn in batches, the client arrays
// on generic attributes, and the state queries of what it emulates. The
// emulation layer consults it at level 7; the GL calls it issues (at
// interceptLevel 6) reach only the lower emulators. It composes components,
// each owning what its header says, and owns the state record; its
// operations, which the routing rows name, are thin calls to them.
#include <cstdint>
#include <map>
#include <type_traits>

#include "core/context.h"
#include "core/dispatcher.h"
#include "util/linear.h"
#include "emu/iff/application_programs.h"
#include "emu/iff/basics.h"
#include "emu/iff/client_arrays.h"
#include "emu/iff/immediate_mode.h"
#include "emu/iff/matrix_stacks.h"
#include "emu/iff/program_cache.h"
#include "emu/iff/shader_instance.h"
#include "emu/iff/state_record.h"
#include "emu/iff/texture_units.h"
#include "generated/gl_types.gen.h"
#include "util/ownership.h"

namespace Zorvel {

class ZorvelContext;

namespace Emu {

// An attribute call's operation, entered with the level not yet raised
// (emu/engine.h).
class Unentered;

// The codes and limits are the emulator's own names (Iff::texenvAdd,
// Iff::maxAttributes) through its bases.
class Iff : public IffCodes, public IffLimits {
 public:
  // The record, its counter and a generated program under the emulator's
  // name; the other records are named as their components name them.
  using Version = IffVersion;  // state_record.h
  using State = IffState;
  using Program = IffProgram;  // program_cache.h

  Iff();
  ~Iff();
  Iff(const Iff&) = delete;
  Iff& operator=(const Iff&) = delete;

  // ---- Creation and clean-up ------------------------------------------------
  // The generated creation and clean-up hand the context as every
  // emulator's are handed it; everything else takes a pointer.
  void Init(ZorvelContext& ctx);
  void InitVertexArray(ZorvelContext* ctx);
  void InitFixedFunction(ZorvelContext* ctx);
  void InitImmediate(ZorvelContext* ctx);
  void Cleanup(ZorvelContext& ctx);

  // ---- Immediate mode ---------------------------------------------------------
  void Begin(ZorvelContext* ctx, GLenum mode);
  void End(ZorvelContext* ctx);
  // Adds the vertex of the current attributes. Inline (routing.h): every
  // vertex call ends here, and only one in a batch fills it.
  void Provoke(Unentered operation);
  // The same for a store wider than four attributes, out of line.
  void ProvokeWide(Unentered operation);
  void ProvokeElement(ZorvelContext* ctx, int index);
  void Flush(ZorvelContext* ctx);
  // Binds back the application's vertex array object and its GL_ARRAY_BUFFER
  // binding, where immediate mode left its own bound.
  void RestoreVao(ZorvelContext* ctx);
  // Before the application's draw of `mode`: its own vertex array object
  // and array buffer bound back, the program as before a pair (PrepareDraw)
  // and the current values of the arrays that are off.
  void PreDraw(ZorvelContext* ctx, GLenum mode);
  // The program and its uniforms for a primitive of `mode`. Points get a
  // program that writes their size, as do quads that the quads emulator
  // draws as points (it asks the quads emulator).
  void PrepareDraw(ZorvelContext* ctx, GLenum mode);
  // The attributes the program bound for immediate mode reads.
  std::uint32_t ProgramInputs() const;
  void UseFixedFunctionProgram(ZorvelContext* ctx);
  void UseShaderProgram(ZorvelContext* ctx);

  // ---- Application programs ---------------------------------------------------
  // The application's shader texts, rewritten for the driver; its links,
  // bindings and uniforms while its programs are drawn through instances.
  void ShaderSource(ZorvelContext* ctx, GLuint shader, GLsizei count, const GLchar* const* strings,
                    const GLint* lengths);
  bool AnswerShaderiv(ZorvelContext* ctx, GLuint shader, GLenum pname, GLint* params);
  bool AnswerProgramiv(ZorvelContext* ctx, GLuint program, GLenum pname, GLint* params);
  // The ARB query of either kind of object.
  bool AnswerObjectParameteriv(ZorvelContext* ctx, GLuint object, GLenum pname, GLint* params);
  bool AnswerActiveUniform(ZorvelContext* ctx, GLuint program, GLuint index, GLsizei bufSize, GLsizei* length,
                           GLint* size, GLenum* type, GLchar* name);
  bool AnswerActiveAttrib(ZorvelContext* ctx, GLuint program, GLuint index, GLsizei bufSize, GLsizei* length,
                          GLint* size, GLenum* type, GLchar* name);
  bool AnswerShaderSource(ZorvelContext* ctx, GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* source);
  void DeleteShader(ZorvelContext* ctx, GLuint shader);
  void LinkProgram(ZorvelContext* ctx, GLuint program);
  bool ShadowUseProgram(ZorvelContext* ctx, GLuint program);
  bool ShadowBindProgramPipeline(GLuint pipeline);
  bool DeleteProgram(ZorvelContext* ctx, GLuint program);
  void Uniform(ZorvelContext* ctx, GLenum type, GLint components, GLint location, GLsizei count, const void* data);
  template <class T>
  void Uniform(ZorvelContext* ctx, GLint components, GLint location, GLsizei count, T x, T y, T z, T w);
  template <class T>
  void Uniform(ZorvelContext* ctx, GLint components, GLint location, GLsizei count, const T* values);
  template <class T>
  void UniformMatrix(ZorvelContext* ctx, GLint columns, GLint rows, GLint location, GLsizei count,
                     unsigned char transpose, const T* values);
  template <class T>
  static constexpr GLenum UniformType();

  // ---- Generated programs and their uniforms ------------------------------------
  std::uint32_t GetFixedFunctionStateHash();
  void UpdateProgramKey();
  void ClearVersionsForProgram(ZorvelContext* ctx);
  void UpdateUniforms(ZorvelContext* ctx);

  // ---- Vertex attribute entry -------------------------------------------------
  // Inline in routing.h, beside the adapters: every immediate-mode attribute call runs through it.
  int AttrIndex(ZorvelFixedFunctionAttrib attribute, int unit) const { return arrays_.AttrIndex(attribute, unit); }
  template <int N, bool normalize, class T>
  void Attribute(Unentered operation, unsigned int index, const T* v, bool mayProvoke = true);
  // The values at a row of the current values, given by its byte offset,
  // and the mark of what a call set (ImmediateMode::SetCurrentRow).
  template <int N, bool normalize, class T>
  void StoreAttribute(std::uint32_t rowOffset, std::uint32_t mark, const T* v);
  // The same at a fixed-function attribute: the index is found here, so that
  // an immediate-mode attribute costs one call through the operation table.
  // An attribute without a generic one (-1) is beyond every index and ignored;
  // where the attribute and unit are fixed, it writes the sink row instead.
  template <int N, bool normalize, class T>
  void FixedAttribute(Unentered operation, int attribute, int unit, const T* v);
  void ForgetSentValue(unsigned int index);
  void RefuseTexCoordUnit(Unentered operation);

  // ---- Client arrays and vertex array objects ---------------------------------
  void EnableClientState(ZorvelContext* ctx, GLenum cap);
  void DisableClientState(ZorvelContext* ctx, GLenum cap);
  // The indexed forms: a coordinate array of the client unit named.
  void EnableClientStateIndexed(ZorvelContext* ctx, GLenum cap, GLuint unit);
  void DisableClientStateIndexed(ZorvelContext* ctx, GLenum cap, GLuint unit);
  // Whether the client array of cap is on (true: cap names a client array).
  bool ClientStateEnabled(ZorvelContext* ctx, GLenum cap, GLboolean& out);
  // The same for the coordinate array of a client unit.
  bool ClientUnitArrayEnabled(ZorvelContext* ctx, GLuint unit, GLboolean& out);
  void VertexPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer);
  void NormalPointer(ZorvelContext* ctx, GLenum type, int stride, const void* pointer);
  void ColorPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer);
  void SecondaryColorPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer);
  void FogCoordPointer(ZorvelContext* ctx, GLenum type, int stride, const void* pointer);
  void EdgeFlagPointer(ZorvelContext* ctx, int stride, const void* pointer);
  void TexCoordPointer(ZorvelContext* ctx, int size, GLenum type, int stride, const void* pointer);
  void InterleavedArrays(ZorvelContext* ctx, GLenum format, int stride, const void* pointer);
  template <class T>
  bool VaGet(ZorvelContext* ctx, GLenum pname, T* params);
  // The queries of the coordinate array of a client unit only.
  template <class T>
  bool VaGet(ZorvelContext* ctx, GLenum pname, T* params, std::uint32_t unit);
  void EnableArray(ZorvelContext* ctx, GLuint index);
  void DisableArray(ZorvelContext* ctx, GLuint index);
  // The format of a generic attribute pointer, for the arrays the driver
  // takes none of (ClientArrays::refusedArrays).
  void ArrayFormat(ZorvelContext* ctx, GLuint index, GLint size, GLenum type);
  void BindVertexArray(ZorvelContext* ctx, GLuint name);
  void zglBindVertexArray(ZorvelContext* ctx, GLuint name);
  void zglDeleteVertexArrays(ZorvelContext* ctx, int n, const GLuint* arrays);
  void zglDeleteBuffers(ZorvelContext* ctx, int n, const GLuint* buffers);
  GLboolean IsVertexArray(ZorvelContext* ctx, GLuint name);
  void ShadowClientActiveTexture(GLenum texture);
  bool ClientActiveTexture(ZorvelContext* ctx, GLenum texture);
  GLuint CreateShader(ZorvelContext* ctx, GLenum type);

  // ---- Lighting, material, fog, clip planes, alpha test, coordinate generation --
  template <class T>
  void Light(GLenum light, GLenum pname, T value);
  template <class T>
  void LightModel(GLenum pname, T value);
  template <class T>
  void Material(ZorvelContext* ctx, GLenum face, GLenum pname, T value);
  template <class T>
  void GetMaterial(GLenum face, GLenum pname, T* out);
  template <class T>
  bool GetLight(GLenum light, GLenum pname, T* out);
  template <class T>
  void Fog(GLenum pname, T value);
  void ShadeModel(GLenum mode);
  void ColorMaterial(GLenum face, GLenum mode);
  void WriteTrackedColour();
  void AlphaFunc(GLenum func, GLfloat ref);
  void ClipPlane(GLenum plane, const GLdouble* equation);
  void PointSize(ZorvelContext* ctx, GLfloat size);
  template <class T>
  bool PointParameter(ZorvelContext* ctx, GLenum pname, T value);
  bool ClampColor(ZorvelContext* ctx, GLenum target, GLenum clamp);
  // Texture-coordinate generation of the active unit; the form below names the unit.
  template <class T>
  bool TexGen(ZorvelContext* ctx, GLenum coord, GLenum pname, T value);
  template <class T>
  bool MultiTexGen(ZorvelContext* ctx, GLenum texunit, GLenum coord, GLenum pname, T value);
  template <class T>
  bool GetTexGenv(ZorvelContext* ctx, GLenum coord, GLenum pname, T* out);
  template <class T>
  bool GetMultiTexGenv(ZorvelContext* ctx, GLenum texunit, GLenum coord, GLenum pname, T* out);
  template <class T>
  bool GetIndexedTexGenv(ZorvelContext* ctx, GLuint unit, GLenum coord, GLenum pname, T* out);

  // ---- Enables and state queries --------------------------------------------------
  bool ShadowEnable(ZorvelContext* ctx, GLenum cap);
  bool ShadowDisable(ZorvelContext* ctx, GLenum cap);
  bool ProgramPointSize(ZorvelContext* ctx, GLenum cap, bool enable);
  bool EnableIndexed(ZorvelContext* ctx, GLenum cap, GLuint index);
  bool DisableIndexed(ZorvelContext* ctx, GLenum cap, GLuint index);
  bool IsEnabled(ZorvelContext* ctx, GLenum cap, GLboolean& out);
  bool IsEnabledIndexed(ZorvelContext* ctx, GLenum cap, GLuint index, GLboolean& out);
  template <class T>
  bool Get(ZorvelContext* ctx, GLenum pname, T* out);
  // The state of the texture unit (or client unit) `index`.
  template <class T>
  bool GetIndexedv(ZorvelContext* ctx, GLenum pname, GLuint index, T* out);
  bool zglGetBooleanv(ZorvelContext* ctx, GLenum pname, GLboolean* out);
  void EdgeFlag(GLboolean flag);
  void EdgeFlagv(const GLboolean* flag);

  // ---- Texture units and environments ---------------------------------------------
  void ShadowActiveTexture(GLenum texture);
  void ShadowTexBinding(GLenum target, GLuint texture);
  void ShadowMultiTexBinding(GLenum texunit, GLenum target, GLuint texture);
  void ShadowTexInfo(GLenum target, GLint level, GLint internalFormat);
  void ShadowMultiTexInfo(GLenum texunit, GLenum target, GLint level, GLint internalFormat);
  void ShadowTextureInfo(GLuint texture, GLenum target, GLint level, GLint internalFormat);
  void NoteSamplingChange() { textures_.NoteSamplingChange(); }  // a filter, level or sampler call passed
  void DeleteTextures(GLsizei n, const GLuint* textures) { textures_.Forget(n, textures); }
  // The active unit's environment; the forms below name the unit.
  void TexEnv(GLenum target, GLenum pname, float value);
  void TexEnv(GLenum target, GLenum pname, const float* values);
  void TexEnv(GLenum target, GLenum pname, int value);
  void TexEnv(GLenum target, GLenum pname, const int* values);
  void TexEnv(GLenum texunit, GLenum target, GLenum pname, float value);
  void TexEnv(GLenum texunit, GLenum target, GLenum pname, const float* values);
  void TexEnv(GLenum texunit, GLenum target, GLenum pname, int value);
  void TexEnv(GLenum texunit, GLenum target, GLenum pname, const int* values);
  template <class T>
  bool GetTexEnv(GLenum target, GLenum pname, T* out);
  template <class T>
  bool GetMultiTexEnv(GLenum texunit, GLenum target, GLenum pname, T* out);

  // ---- Matrix stacks and transforms -------------------------------------------------
  void UpdateMatrixVer();
  bool ShadowMatrixMode(GLenum mode);
  void MatrixPush(GLenum mode);
  void MatrixPop(GLenum mode);
  void MatrixLoadIdentity(GLenum mode);
  void MatrixLoad(GLenum mode, const r3::Matrix4<float>& m);
  void MatrixLoadTranspose(GLenum mode, const r3::Matrix4<float>& m);
  void MatrixMult(GLenum mode, const r3::Matrix4<float>& m);
  void MatrixMultTranspose(GLenum mode, const r3::Matrix4<float>& m);
  template <class T>
  void MatrixFrustum(GLenum mode, T left, T right, T bottom, T top, T zNear, T zFar);
  template <class T>
  void MatrixOrtho(GLenum mode, T left, T right, T bottom, T top, T zNear, T zFar);
  template <class T>
  void MatrixRotate(GLenum mode, T angle, T x, T y, T z);
  template <class T>
  void MatrixScale(GLenum mode, T x, T y, T z);
  template <class T>
  void MatrixTranslate(GLenum mode, T x, T y, T z);
  void PushMatrix();
  void PopMatrix();
  void LoadIdentity();
  void LoadMatrix(const r3::Matrix4<float>& m);
  void LoadTransposeMatrix(const r3::Matrix4<float>& m);
  void MultMatrix(const r3::Matrix4<float>& m);
  void MultTransposeMatrix(const r3::Matrix4<float>& m);
  template <class T>
  void Frustum(T left, T right, T bottom, T top, T zNear, T zFar);
  template <class T>
  void Ortho(T left, T right, T bottom, T top, T zNear, T zFar);
  template <class T>
  void Rotate(T angle, T x, T y, T z);
  template <class T>
  void Scale(T x, T y, T z);
  template <class T>
  void Translate(T x, T y, T z);

  // ---- Viewport, depth range and raster position ---------------------------------------
  void Viewport(int x, int y, int width, int height);
  void DepthRange(float zNear, float zFar);
  template <class T>
  void RasterPosition(ZorvelContext* ctx, T x, T y, T z);
  template <class T>
  void WindowPosition(ZorvelContext* ctx, T x, T y, T z);
  void RasterPos(ZorvelContext* ctx, double x, double y, double z);
  void WindowPos(ZorvelContext* ctx, double x, double y, double z);
  const IffRaster& raster() const { return raster_; }

  // ---- The dialect, the state record and the components, for reading ---------------------
  // The generated and rewritten shaders are GLSL ES 1.00 (gles), GLSL 1.20
  // (legacy: a compatibility driver of GL 2 or below) or GLSL 1.40.
  bool gles() const { return gles_; }
  bool legacy() const { return legacy_; }
  bool edgeFlag() const { return immediate_.edgeFlag(); }
  const State& state() const { return state_; }
  const Version& version() const { return version_; }
  const MatrixStacks& matrices() const { return matrices_; }
  const TextureUnits& textures() const { return textures_; }
  const ProgramCache& programCache() const { return programs_; }
  const ApplicationPrograms& applicationPrograms() const { return applications_; }
  const ImmediateMode& immediate() const { return immediate_; }
  const ClientArrays& clientArrays() const { return arrays_; }

 private:
  // A test sets up the components' fields directly through it.
  friend struct IffTestAccess;

  bool gles_ = false;
  bool legacy_ = false;
  bool programPointSize_ = false;  // GL_VERTEX_PROGRAM_POINT_SIZE
  IffRaster raster_;
  Version version_;
  State state_;
  MatrixStacks matrices_;
  TextureUnits textures_;
  ProgramCache programs_;
  ApplicationPrograms applications_;
  ClientArrays arrays_;  // before immediate mode, which it hands its bindings
  ImmediateMode immediate_;

  void SetRaster(float x, float y, float z, float w);
  void PassOnWindowPos(ZorvelContext* ctx, double x, double y, double z);
  // The level is raised here: a full batch is the one GL work of an
  // attribute call.
  void DrawFullBatch(Unentered operation);
  // What the client-array operations act on besides their component.
  ArrayScope arrays(ZorvelContext* ctx) { return {ctx, immediate_, state_, version_}; }

  // What the cache builds a program from besides the key.
  ProgramCache::BuildInput programBuildInput(ZorvelContext* ctx) const;
  ProgramScope programScope(ZorvelContext* ctx);
};

}  // namespace Emu
}  // namespace Zorvel
