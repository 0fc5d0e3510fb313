// Binding queries through Zorvel on Mesa's ES 2.0 driver: names bound
// without being generated map to other driver names, and every query of a
// buffer, vertex array object or texture binding answers the application's
// name, whichever emulator (or the driver) keeps the binding. A program that
// saves a binding and binds it back draws what Mesa's desktop GL draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScenePictures.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// The application's names, none of them generated: the layer gives each a
// driver name of its own, from 1 up. (The vertex array object is generated:
// a bind makes none.)
constexpr GLuint kTexture = 5000, kCubeMap = 5001, kUnitOne = 5002, kAttached = 5003;
constexpr GLuint kVertices = 1000, kIndices = 1001, kUnpack = 1002, kPack = 1003, kColours = 1004, kNormals = 1005,
                 kTexCoords = 1006, kAttribute = 1007;
constexpr GLuint kAttributeIndex = 5;

// Every binding a query below reads, inside the vertex array object: the
// client arrays and the generic attribute each from a buffer of its own.
GLuint bindEverything(GLuint& vertexArray) {
  zglGenVertexArrays(1, &vertexArray);
  zglBindVertexArray(vertexArray);
  zglBindBuffer(GL_ARRAY_BUFFER, kColours);
  zglColorPointer(4, GL_FLOAT, 0, nullptr);
  zglBindBuffer(GL_ARRAY_BUFFER, kNormals);
  zglNormalPointer(GL_FLOAT, 0, nullptr);
  zglBindBuffer(GL_ARRAY_BUFFER, kTexCoords);
  zglTexCoordPointer(2, GL_FLOAT, 0, nullptr);
  zglBindBuffer(GL_ARRAY_BUFFER, kAttribute);
  zglVertexAttribPointer(kAttributeIndex, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  zglBindBuffer(GL_ARRAY_BUFFER, kVertices);
  zglVertexPointer(2, GL_FLOAT, 0, nullptr);
  zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kIndices);
  zglActiveTexture(GL_TEXTURE1);
  zglBindTexture(GL_TEXTURE_2D, kUnitOne);
  zglActiveTexture(GL_TEXTURE0);
  zglBindTexture(GL_TEXTURE_CUBE_MAP, kCubeMap);
  zglBindTexture(GL_TEXTURE_2D, kAttached);
  zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GLuint framebuffer = 0;
  zglGenFramebuffers(1, &framebuffer);
  zglBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  zglFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kAttached, 0);
  zglBindFramebuffer(GL_FRAMEBUFFER, 0);
  zglBindTexture(GL_TEXTURE_2D, kTexture);
  // Bound last: the attached texture's image is defined without pixels.
  zglBindBuffer(GL_PIXEL_UNPACK_BUFFER, kUnpack);
  zglBindBuffer(GL_PIXEL_PACK_BUFFER, kPack);
  return framebuffer;
}

struct Query {
  std::string what;
  std::function<double()> ask;
  GLuint expected;
};

template <class T>
double plain(void (*get)(GLenum, T*), GLenum pname) {
  T value{};
  get(pname, &value);
  return double(value);
}

template <class T>
double attribute(void (*get)(GLuint, GLenum, T*)) {
  T value{};
  get(kAttributeIndex, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
  return double(value);
}

template <class T>
double unitOne(void (*get)(GLenum, GLuint, T*)) {
  T value{};
  get(GL_TEXTURE_BINDING_2D, 1, &value);
  return double(value);
}

std::vector<Query> queries(GLuint framebuffer, GLuint vertexArray) {
  const struct {
    const char* name;
    GLenum pname;
    GLuint expected;  // who answers the query
  } bindings[] = {
      {"GL_VERTEX_ARRAY_BINDING", GL_VERTEX_ARRAY_BINDING, vertexArray},  // vertex array objects
      {"GL_ARRAY_BUFFER_BINDING", GL_ARRAY_BUFFER_BINDING, kVertices},
      {"GL_ELEMENT_ARRAY_BUFFER_BINDING", GL_ELEMENT_ARRAY_BUFFER_BINDING, kIndices},
      {"GL_VERTEX_ARRAY_BUFFER_BINDING", GL_VERTEX_ARRAY_BUFFER_BINDING, kVertices},  // fixed function
      {"GL_COLOR_ARRAY_BUFFER_BINDING", GL_COLOR_ARRAY_BUFFER_BINDING, kColours},
      {"GL_NORMAL_ARRAY_BUFFER_BINDING", GL_NORMAL_ARRAY_BUFFER_BINDING, kNormals},
      {"GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING", GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, kTexCoords},
      {"GL_PIXEL_UNPACK_BUFFER_BINDING", GL_PIXEL_UNPACK_BUFFER_BINDING, kUnpack},  // the driver
      {"GL_PIXEL_PACK_BUFFER_BINDING", GL_PIXEL_PACK_BUFFER_BINDING, kPack},
      {"GL_TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, kTexture},  // sampler objects
      {"GL_TEXTURE_BINDING_CUBE_MAP", GL_TEXTURE_BINDING_CUBE_MAP, kCubeMap},
  };
  std::vector<Query> all;
  for (const auto& b : bindings) {
    const GLenum pname = b.pname;
    all.push_back({std::string("glGetIntegerv(") + b.name + ")", [=] { return plain(&zglGetIntegerv, pname); },
                   b.expected});
    all.push_back({std::string("glGetInteger64v(") + b.name + ")", [=] { return plain(&zglGetInteger64v, pname); },
                   b.expected});
    all.push_back({std::string("glGetFloatv(") + b.name + ")", [=] { return plain(&zglGetFloatv, pname); },
                   b.expected});
    all.push_back({std::string("glGetDoublev(") + b.name + ")", [=] { return plain(&zglGetDoublev, pname); },
                   b.expected});
    all.push_back({std::string("glGetBooleanv(") + b.name + ")", [=] { return plain(&zglGetBooleanv, pname); },
                   GL_TRUE});
  }
  const std::vector<Query> others = {
      {"glGetVertexAttribiv", [] { return attribute(&zglGetVertexAttribiv); }, kAttribute},
      {"glGetVertexAttribfv", [] { return attribute(&zglGetVertexAttribfv); }, kAttribute},
      {"glGetVertexAttribdv", [] { return attribute(&zglGetVertexAttribdv); }, kAttribute},
      {"glGetVertexAttribivARB", [] { return attribute(&zglGetVertexAttribivARB); }, kAttribute},
      {"glGetVertexAttribIiv", [] { return attribute(&zglGetVertexAttribIiv); }, kAttribute},
      {"glGetVertexAttribIuiv", [] { return attribute(&zglGetVertexAttribIuiv); }, kAttribute},
      {"glGetFloatIndexedvEXT(GL_TEXTURE_BINDING_2D, 1), direct state access",
       [] { return unitOne(&zglGetFloatIndexedvEXT); }, kUnitOne},
      {"glGetFloati_v(GL_TEXTURE_BINDING_2D, 1)", [] { return unitOne(&zglGetFloati_v); }, kUnitOne},
      {"glGetFramebufferAttachmentParameteriv",
       [framebuffer] {
         GLint name = 0;
         zglBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
         zglGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
         zglBindFramebuffer(GL_FRAMEBUFFER, 0);
         return double(name);
       },
       kAttached},
      {"glGetNamedFramebufferAttachmentParameterivEXT, direct state access",
       [framebuffer] {
         GLint name = 0;
         zglGetNamedFramebufferAttachmentParameterivEXT(framebuffer, GL_COLOR_ATTACHMENT0,
                                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
         return double(name);
       },
       kAttached},
  };
  all.insert(all.end(), others.begin(), others.end());
  return all;
}

class BindingQueriesOnMesa : public EglTest {};

TEST_F(BindingQueriesOnMesa, AnswerTheApplicationsNames) {
  ZorvelMakeCurrent(target.context);
  GLuint vertexArray = 0;
  const GLuint framebuffer = bindEverything(vertexArray);
  ASSERT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
  for (const Query& q : queries(framebuffer, vertexArray)) {
    EXPECT_EQ(q.ask(), double(q.expected)) << q.what;
    EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR)) << q.what;
  }
  zglDeleteFramebuffers(1, &framebuffer);
  ZorvelDestroyContext(target.context);
}

// A texture, a vertex buffer and an index buffer the application names
// without generating them (as desktop GL allows): each binding is read back,
// another object bound in its place, and the saved name bound again for the
// draw. A textured square on the left, a coloured one from the buffers on
// the right.
void savedBindings(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  const unsigned char a[4] = {230, 60, 40, 255}, b[4] = {30, 120, 220, 255};
  std::vector<unsigned char> texels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      for (int k = 0; k < 4; ++k) texels.push_back((x + y) % 2 ? a[k] : b[k]);
  gl.BindTexture(GL_TEXTURE_2D, kTexture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  GLint savedTexture = 0;
  gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &savedTexture);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.BindTexture(GL_TEXTURE_2D, GLuint(savedTexture));
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(0, 0), gl.Vertex2f(4, 8);
  gl.TexCoord2f(1, 0), gl.Vertex2f(28, 8);
  gl.TexCoord2f(1, 1), gl.Vertex2f(28, 56);
  gl.TexCoord2f(0, 1), gl.Vertex2f(4, 56);
  gl.End();
  gl.Disable(GL_TEXTURE_2D);
  gl.BindTexture(GL_TEXTURE_2D, 0);

  static const GLfloat corners[] = {36, 8, 60, 8, 60, 56, 36, 56};
  static const GLubyte indices[] = {0, 1, 2, 0, 2, 3};
  gl.BindBuffer(GL_ARRAY_BUFFER, kVertices);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, kIndices);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  GLint savedVertices = 0, savedIndices = 0;
  gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &savedVertices);
  gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &savedIndices);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  gl.BindBuffer(GL_ARRAY_BUFFER, GLuint(savedVertices));
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(savedIndices));
  gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.Color4f(0.2f, 0.8f, 0.3f, 1);
  gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, nullptr);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

TEST(BindingsOnMesa, ASavedBindingBoundBackDrawsTheDesktopPicture) {
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, &savedBindings, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, &savedBindings, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectSame("SavedBindings", reference, emulated, kSize);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
