#pragma once
// The server attribute stack for drivers without one (level 14): glPushAttrib
// and glPopAttrib of nineteen attribute groups. The emulator keeps the current
// value of every group as shadow state (the application's calls are recorded
// as they pass on to the driver), answers state queries from it, and on a pop
// re-issues the restored groups through the emulation table at level 13, so
// that the emulators below it (the fixed-function one among them) see them.
//
// On a driver that lacks what a group re-issues (ES 2.0, core) the pop goes
// through a table of its own in front of the emulation table: index 0 of the
// indexed calls becomes the plain call, the hints an ES driver lacks go to
// the hint emulator, and what no emulator takes there is left out.
#include <vector>

#include "core/dispatcher.h"
#include "generated/gl_types.gen.h"
#include "state/records.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class Ppa {
 public:
  // The current values of the groups.
  State::Stencil stencil;
  State::Depth depth;
  State::Polygon polygon;
  State::Transform transform;
  State::Hint hint;
  State::Enable enable;
  State::List list;
  State::AccumBuffer accumBuffer;
  State::Scissor scissor;
  State::Viewport viewport;
  State::Line line;
  State::Multisample multisample;
  State::Eval eval;
  State::Fog fog;
  State::Point point;
  State::PolygonStipple polygonStipple;
  State::ColorBuffer colorBuffer;
  State::PixelMode pixelMode;
  State::Lighting lighting;

  // One mask per open push, as the application passed it.
  std::vector<GLbitfield> pushedMasks;
  // The saved copies, one array per group; an array grows only when its
  // group was in a pushed mask.
  std::vector<State::Depth> savedDepth;
  std::vector<State::Stencil> savedStencil;
  std::vector<State::Polygon> savedPolygon;
  std::vector<State::Transform> savedTransform;
  std::vector<State::Hint> savedHint;
  std::vector<State::Enable> savedEnable;
  std::vector<State::List> savedList;
  std::vector<State::AccumBuffer> savedAccumBuffer;
  std::vector<State::Scissor> savedScissor;
  std::vector<State::Viewport> savedViewport;
  std::vector<State::Line> savedLine;
  std::vector<State::Multisample> savedMultisample;
  std::vector<State::Eval> savedEval;
  std::vector<State::Fog> savedFog;
  std::vector<State::Point> savedPoint;
  std::vector<State::PolygonStipple> savedPolygonStipple;
  std::vector<State::ColorBuffer> savedColorBuffer;
  std::vector<State::PixelMode> savedPixelMode;
  std::vector<State::Lighting> savedLighting;

  // The application's active texture unit; the per-unit enables and the
  // coordinate replacement are recorded for it.
  GLuint activeTextureUnit = 0;

  Ppa();
  Ppa(const Ppa&) = delete;
  Ppa& operator=(const Ppa&) = delete;

  void Init(ZorvelContext& ctx);
  void Cleanup(ZorvelContext&) {}

  void PushAttrib(ZorvelContext* ctx, GLbitfield mask);
  void PopAttrib(ZorvelContext* ctx);

  // Record the enable; true when the call ends here.
  bool Enable(ZorvelContext* ctx, GLenum cap);
  bool Disable(ZorvelContext* ctx, GLenum cap);
  bool Enablei(ZorvelContext* ctx, GLenum cap, GLuint index);
  bool Disablei(ZorvelContext* ctx, GLenum cap, GLuint index);
  bool SetEnable(ZorvelContext* ctx, GLenum cap, GLboolean enabled);
  bool SetEnablei(ZorvelContext* ctx, GLenum cap, GLuint index, GLboolean enabled);

  // While colour material is on, GL writes the current colour into the
  // tracked material, and the material keeps it after the disable. The
  // colour is the fixed-function emulator's (or the driver's) to know: the
  // Lighting record learns the tracked material from below wherever it is
  // read or left (a material query, a push, the disable, a change of the
  // tracked properties).
  void LearnTrackedMaterial(ZorvelContext& ctx);
  void ColorMaterial(ZorvelContext* ctx, GLenum face, GLenum mode);

  // Records the unit; true, leaving GL_INVALID_ENUM, for a unit past those
  // the application is told of, which no emulator below and no driver may
  // take either.
  bool ActiveTexture(ZorvelContext* ctx, GLenum texture);
  void zglClampColor(GLenum target, GLenum clamp);
  template <class T>
  void glTexEnv(GLenum target, GLenum pname, T param);
  template <class T>
  void glTexEnvv(GLenum target, GLenum pname, const T* params);

  // GL keeps light positions, spot directions and clip planes in eye
  // coordinates: these record them transformed by the modelview in force.
  template <class T>
  void glLightv(ZorvelContext* ctx, GLenum light, GLenum pname, const T* params);
  void zglClipPlane(ZorvelContext* ctx, GLenum plane, const GLdouble* equation);

  // The indexed calls: recorded, and on a driver without the indexed
  // function index 0 is issued as the plain call (true: the call ends here).
  bool BlendFuncSeparatei(ZorvelContext* ctx, GLuint buf, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha,
                          GLenum dstAlpha);
  bool BlendEquationSeparatei(ZorvelContext* ctx, GLuint buf, GLenum modeRGB, GLenum modeAlpha);
  bool ColorMaski(ZorvelContext* ctx, GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a);
  // The viewport arrays alike, the arrays' first entry from index 0 (the
  // vector and array forms call the templates, S the call's slot).
  bool ViewportIndexedf(ZorvelContext* ctx, GLuint index, GLfloat x, GLfloat y, GLfloat w, GLfloat h);
  bool ScissorIndexed(ZorvelContext* ctx, GLuint index, GLint left, GLint bottom, GLsizei width, GLsizei height);
  bool DepthRangeIndexed(ZorvelContext* ctx, GLuint index, GLdouble n, GLdouble f);
  template <unsigned S>
  bool viewports(ZorvelContext& ctx, GLuint first, GLsizei count, const GLfloat* v);
  template <unsigned S>
  bool scissors(ZorvelContext& ctx, GLuint first, GLsizei count, const GLint* v);
  template <unsigned S>
  bool depthRanges(ZorvelContext& ctx, GLuint first, GLsizei count, const GLdouble* v);

  // State queries: true when answered.
  template <class T>
  bool glGetv(ZorvelContext* ctx, GLenum pname, T* params);
  template <class T>
  bool glGeti_v(ZorvelContext* ctx, GLenum pname, GLuint index, T* params);
  template <class T>
  bool glGetLightv(ZorvelContext* ctx, GLenum light, GLenum pname, T* params);
  template <class T>
  bool glGetMaterialv(ZorvelContext* ctx, GLenum face, GLenum pname, T* params);
  // The fixed-point forms answer the same values in 16.16, as GLfixed holds them.
  bool glGetLightxv(ZorvelContext* ctx, GLenum light, GLenum pname, GLfixed* params);
  bool glGetMaterialxv(ZorvelContext* ctx, GLenum face, GLenum pname, GLfixed* params);
  template <class T>
  bool glGetTexEnvv(ZorvelContext* ctx, GLenum target, GLenum pname, T* params);
  template <class T>
  bool glGetMultiTexEnvv(ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, T* params);
  template <class T>
  bool glGetTexParameter(ZorvelContext* ctx, GLenum target, GLenum pname, T* params);
  template <class T>
  bool glGetTextureParameter(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, T* params);
  template <class T>
  bool glGetTexLevelParameter(ZorvelContext* ctx, GLenum target, GLint level, GLenum pname, T* params);
  template <class T>
  bool glGetTextureLevelParameter(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLenum pname,
                                  T* params);
  template <class T>
  bool glGetColorTableParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, T* params);
  template <class T>
  bool glGetConvolutionParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, T* params);
  bool zglIsEnabled(ZorvelContext* ctx, GLboolean& enabled, GLenum cap);
  bool zglIsEnabledi(ZorvelContext* ctx, GLboolean& enabled, GLenum cap, GLuint index);
  bool zglGetPolygonStipple(ZorvelContext* ctx, GLubyte* mask);
  // While a pixel buffer is bound the stipple's pointer is an offset into
  // it, which the driver table cannot read back on ES 2.0: the record then
  // reads nothing, and the query goes on to the driver instead of writing.
  void PolygonStipple(const GLubyte* mask);
  void BindBuffer(const ZorvelContext& ctx, GLenum target, GLuint buffer);
  void DeleteBuffers(GLsizei n, const GLuint* buffers);
  GLuint unpackBuffer = 0;
  GLuint packBuffer = 0;

  // The table a pop re-issues through: the context's emulation table, with
  // the calls a limited driver cannot take mapped or left out.
  DispatchTableGL restore;
  // While a pop runs: the enables as they were before it, so that an enable
  // only emulators can take is re-issued only when the pop changes it.
  bool popping = false;
  State::Enable beforePop;
  GLenum polygonModesBefore[2] = {GL_FILL, GL_FILL};

  // Every enable flag that a group record holds as well, with both copies.
  struct SharedFlag {
    GLboolean* inEnable;
    GLboolean* inGroup;
    GLbitfield group;
  };
  SharedFlag shared(GLenum cap);
  // Brings the Enable record and the group records into agreement after the
  // groups of `mask` were restored: the Enable record takes the restored
  // groups' flags, or, when the Enable group itself was restored, the groups
  // take its flags.
  void agree(GLbitfield mask);
};

// The restore table of a context's emulator: chained in front of the
// emulation table, with the mapped calls filled for its driver.
void initRestoreTable(ZorvelContext& ctx, DispatchTableGL& table);

}  // namespace Emu
}  // namespace Zorvel
