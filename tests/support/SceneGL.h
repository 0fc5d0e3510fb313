#pragma once
// The desktop GL functions a test scene draws with, as one table: filled
// with Zorvel's entry points, or with the functions of Mesa's own desktop GL
// context, so that the same scene draws through both and the pictures can be
// compared.
#include <EGL/egl.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {

#define ZORVEL_SCENE_FUNCTIONS(X)                                                                              \
  X(AlphaFunc) X(Begin) X(BindTexture) X(Clear) X(ClearColor) X(ClipPlane) X(Color3f) X(Color4f)             \
  X(ColorMaterial) X(DeleteTextures) X(Disable) X(Enable) X(End) X(Finish) X(Fogf) X(Fogfv) X(Fogi)          \
  X(Frustum) X(GenTextures) X(GetError) X(Lightf) X(Lightfv) X(LightModelfv) X(LightModeli) X(LoadIdentity)  \
  X(Materialf) X(Materialfv) X(MatrixMode) X(Normal3f) X(Ortho) X(PixelStorei) X(PopMatrix) X(PushMatrix)    \
  X(ReadPixels) X(Rotatef) X(Scalef) X(ShadeModel) X(TexCoord2f) X(TexEnvfv) X(TexEnvi) X(TexGenfv)          \
  X(TexGeni) X(TexImage2D) X(TexParameteri) X(TexSubImage2D) X(Translatef) X(Vertex2f) X(Vertex3f) X(Viewport) \
  ZORVEL_SCENE_PROGRAM_FUNCTIONS(X) ZORVEL_SCENE_STATE_FUNCTIONS(X) ZORVEL_SCENE_RECT_FUNCTIONS(X)            \
  ZORVEL_SCENE_INDEXED_FUNCTIONS(X) ZORVEL_SCENE_ARRAY_DRAW_FUNCTIONS(X) ZORVEL_SCENE_RECORDED_FUNCTIONS(X)

// Desktop state the layer records for its queries, points and their size.
#define ZORVEL_SCENE_RECORDED_FUNCTIONS(X)                                                                 \
  X(DrawBuffer) X(GetMaterialfv) X(GetMaterialiv) X(LineStipple) X(ListBase) X(LogicOp) X(PointSize)      \
  X(PolygonMode) X(RasterPos3f) X(WindowPos2f)

// The attribute stacks, and the state and buffers their scenes change.
#define ZORVEL_SCENE_STATE_FUNCTIONS(X)                                                                       \
  X(BindBuffer) X(BlendFunc) X(BufferData) X(ClearDepth) X(CullFace) X(DeleteBuffers) X(DepthFunc)           \
  X(DepthMask) X(DisableVertexAttribArray) X(EnableVertexAttribArray) X(FrontFace) X(GenBuffers)            \
  X(PolygonOffset) X(PopAttrib) X(PopClientAttrib) X(PushAttrib) X(PushClientAttrib) X(Scissor)               \
  X(VertexAttribPointer) X(SecondaryColor3f) X(ActiveTexture) X(ClientActiveTexture) X(EdgeFlag) X(FogCoordf) \
  X(GetBooleanv) X(GetDoublev) X(GetFloatv) X(GetIntegerv) X(IsEnabled) X(MultiTexCoord4f) X(BufferSubData) \
  X(MapBuffer) X(UnmapBuffer) X(BindVertexArray) X(GenVertexArrays) X(DeleteVertexArrays) X(GetVertexAttribiv)

// Rectangles.
#define ZORVEL_SCENE_RECT_FUNCTIONS(X) X(Rectd) X(Rectf) X(Rectfv) X(Recti) X(Rects)

// Indexed draws, with and without a base vertex.
#define ZORVEL_SCENE_INDEXED_FUNCTIONS(X) \
  X(DrawElements) X(DrawElementsBaseVertex) X(DrawRangeElementsBaseVertex) X(MultiDrawElementsBaseVertex)

// Array draws of forms and primitives an ES 2.0 driver lacks.
#define ZORVEL_SCENE_ARRAY_DRAW_FUNCTIONS(X) \
  X(ArrayElement) X(DrawRangeElements) X(InterleavedArrays) X(MultiDrawArrays) X(MultiDrawElements)

// The application programs of a scene, and the client arrays they draw.
#define ZORVEL_SCENE_PROGRAM_FUNCTIONS(X)                                                                    \
  X(AttachShader) X(BindAttribLocation) X(ColorPointer) X(CompileShader) X(CreateProgram) X(CreateShader)   \
  X(DeleteProgram) X(DisableClientState) X(DrawArrays) X(EnableClientState) X(GetProgramInfoLog)           \
  X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderSource) X(GetShaderiv) X(GetUniformLocation) X(IsProgram) \
  X(LinkProgram) X(ShaderSource) X(Uniform1i) X(Uniform4f) X(Uniform4fv) X(UseProgram) X(VertexAttrib4f)   \
  X(VertexPointer)

struct SceneGL {
#define ZORVEL_SCENE_MEMBER(name) decltype(&zgl##name) name = nullptr;
  ZORVEL_SCENE_FUNCTIONS(ZORVEL_SCENE_MEMBER)
#undef ZORVEL_SCENE_MEMBER
};

// Through Zorvel: the exported entry points of the current context.
inline SceneGL zorvelSceneGL() {
  SceneGL gl;
#define ZORVEL_SCENE_ENTRY(name) gl.name = &zgl##name;
  ZORVEL_SCENE_FUNCTIONS(ZORVEL_SCENE_ENTRY)
#undef ZORVEL_SCENE_ENTRY
  return gl;
}

// Mesa's desktop GL, for the EGL context current on the thread; false when
// a function is missing.
inline bool desktopSceneGL(SceneGL& gl) {
  bool complete = true;
#define ZORVEL_SCENE_DESKTOP(name)                                                          \
  gl.name = reinterpret_cast<decltype(&zgl##name)>(eglGetProcAddress("gl" #name));          \
  complete = complete && gl.name != nullptr;
  ZORVEL_SCENE_FUNCTIONS(ZORVEL_SCENE_DESKTOP)
#undef ZORVEL_SCENE_DESKTOP
  return complete;
}

// The colour buffer, bottom row first, four bytes a pixel.
inline std::vector<unsigned char> readPixels(const SceneGL& gl, int width, int height) {
  std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
  gl.Finish();
  gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// A program of the two shader texts, its attributes bound to the given
// indices, linked and in use.
struct AttributeName {
  GLuint index;
  const char* name;
};
// The shaders of the two texts (null: none of that stage), compiled and
// attached to the program.
inline void attachShaders(const SceneGL& gl, GLuint program, const char* vertex, const char* fragment) {
  const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}};
  for (const auto& [type, text] : stages) {
    if (!text) continue;
    const GLuint shader = gl.CreateShader(type);
    const GLchar* source = text;
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    gl.AttachShader(program, shader);
  }
}
inline GLuint usedProgram(const SceneGL& gl, const char* vertex, const char* fragment,
                          std::initializer_list<AttributeName> attributes) {
  const GLuint program = gl.CreateProgram();
  attachShaders(gl, program, vertex, fragment);
  for (const AttributeName& a : attributes) gl.BindAttribLocation(program, a.index, a.name);
  gl.LinkProgram(program);
  gl.UseProgram(program);
  return program;
}
// A program of the two texts (null: no shader of that stage), linked and
// not in use.
inline GLuint linkedProgramOf(const SceneGL& gl, const char* vertex, const char* fragment) {
  const GLuint program = gl.CreateProgram();
  attachShaders(gl, program, vertex, fragment);
  gl.LinkProgram(program);
  return program;
}

// A new 2D texture with nearest filters and no image yet, bound to the
// active unit.
inline GLuint nearestName(const SceneGL& gl) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

// A 2D texture of one level from tightly packed pixels (null: none), with
// nearest filters, bound to the active unit.
inline GLuint nearestTexture(const SceneGL& gl, GLenum internalFormat, GLsizei width, GLsizei height, GLenum format,
                             GLenum type, const void* pixels) {
  const GLuint name = nearestName(gl);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), width, height, 0, format, type, pixels);
  return name;
}

// A buffer of the bytes, made and filled through GL_ARRAY_BUFFER, which is
// left unbound.
inline GLuint filledArrayBuffer(const SceneGL& gl, GLsizeiptr size, const void* data) {
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, size, data, GL_STATIC_DRAW);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  return buffer;
}

// An 8 x 8 checker of two colours (and two alphas), in the format's layout.
inline GLuint checkerTexture(const SceneGL& gl, GLenum format) {
  const int channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
  const unsigned char a[4] = {230, 60, 40, 255}, b[4] = {30, 120, 220, 96};
  std::vector<unsigned char> texels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const unsigned char* c = (x + y) % 2 ? a : b;
      if (format == GL_LUMINANCE || format == GL_LUMINANCE_ALPHA) {
        texels.push_back(c[0]);
        if (channels == 2) texels.push_back(c[3]);
      } else {
        for (int k = 0; k < channels; ++k) texels.push_back(c[k]);
      }
    }
  return nearestTexture(gl, format, 8, 8, format, GL_UNSIGNED_BYTE, texels.data());
}

// The s and t coordinates generated from the object's position by the two
// planes, switched on.
inline void objectLinearCoordinates(const SceneGL& gl, const float* s, const float* t) {
  gl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  gl.TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  gl.TexGenfv(GL_S, GL_OBJECT_PLANE, s);
  gl.TexGenfv(GL_T, GL_OBJECT_PLANE, t);
  gl.Enable(GL_TEXTURE_GEN_S);
  gl.Enable(GL_TEXTURE_GEN_T);
}

// The rectangle of corners (x0, y0) and (x1, y1), its texture coordinates
// from `low` to `high`, in immediate mode; a template, since some scenes
// draw with a smaller table of functions than SceneGL.
template <class GL>
void texturedRectangle(const GL& gl, float x0, float y0, float x1, float y1, float low = 0, float high = 1) {
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(low, low);
  gl.Vertex2f(x0, y0);
  gl.TexCoord2f(high, low);
  gl.Vertex2f(x1, y0);
  gl.TexCoord2f(high, high);
  gl.Vertex2f(x1, y1);
  gl.TexCoord2f(low, high);
  gl.Vertex2f(x0, y1);
  gl.End();
}

// The square of corners (-1, -1) and (1, 1), the whole viewport unless a
// matrix moves it.
template <class GL>
void texturedSquare(const GL& gl, float low = 0, float high = 1) {
  texturedRectangle(gl, -1, -1, 1, 1, low, high);
}

// How far two pictures of the same size are apart: the largest difference
// of one channel, and the number of pixels that differ by more than
// `tolerance` in some channel.
struct PictureDifference {
  int largest = 0;
  int pixelsBeyond = 0;
};

inline PictureDifference compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                                 int tolerance) {
  PictureDifference d;
  for (std::size_t p = 0; p + 3 < a.size() && p + 3 < b.size(); p += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[p + c]) - int(b[p + c])));
    d.largest = std::max(d.largest, worst);
    if (worst > tolerance) ++d.pixelsBeyond;
  }
  return d;
}

}  // namespace TestSupport
}  // namespace Zorvel
