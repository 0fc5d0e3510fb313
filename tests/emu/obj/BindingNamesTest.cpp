// The object-name emulator's binding queries on a recording driver: what it
// answers for a driver name the application never named, for a query nothing
// below answered, and which queries it leaves to the emulators below.
#include <map>
#include <utility>
#include <vector>

#include "FeatureSupport.h"
#include "emu/obj/obj.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using Lines = std::vector<std::string>;

// What the driver answers, by pname (and index); a pname it lacks it refuses,
// writing nothing.
std::map<std::pair<GLenum, GLuint>, GLint>& answers() {
  static std::map<std::pair<GLenum, GLuint>, GLint> held;
  return held;
}
GLuint nextDriverName = 0;

void driverGen(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = nextDriverName++;
}
void answer(GLenum pname, GLuint index, GLint* out) {
  auto found = answers().find({pname, index});
  if (found != answers().end()) out[0] = found->second;
}
void driverGetIntegerv(GLenum pname, GLint* data) {
  callLog().push_back(callText("glGetIntegerv", pname));
  answer(pname, 0, data);
}
void driverGetIntegerIndexedv(GLenum target, GLuint index, GLint* data) {
  callLog().push_back(callText("glGetIntegerIndexedvEXT", target, index));
  answer(target, index, data);
}
void driverGetFloatIndexedv(GLenum target, GLuint index, GLfloat* data) {
  callLog().push_back(callText("glGetFloatIndexedvEXT", target, index));
  GLint name = -1;
  answer(target, index, &name);
  if (name != -1) data[0] = GLfloat(name);
}
void driverGetVertexAttribiv(GLuint index, GLenum pname, GLint* params) {
  callLog().push_back(callText("glGetVertexAttribiv", index, pname));
  answer(pname, index, params);
}

class ObjBindingQueries : public TestSupport::FeatureTest {
 protected:
  ObjBindingQueries() : entered(ctx.get(), Emu::levelObj) {
    answers().clear();
    nextDriverName = 3;
    DispatchTableGL& d = ctx->dispatcher.driver;
    d.set<Slot::glGenBuffers>(&driverGen);
    d.set<Slot::glGenTextures>(&driverGen);
    d.set<Slot::glGetIntegerv>(&driverGetIntegerv);
    d.set<Slot::glGetIntegerIndexedvEXT>(&driverGetIntegerIndexedv);
    d.set<Slot::glGetFloatIndexedvEXT>(&driverGetFloatIndexedv);
    d.set<Slot::glGetVertexAttribiv>(&driverGetVertexAttribiv);
    obj.Init(*ctx);
    // Buffer 1000 and texture 5000 bound without being generated: driver
    // names 3 and 4.
    buffer = obj.buffers.ToDriverName(1000);
    texture = obj.textures.ToDriverName(5000);
    forget();
  }
  Emu::Enter entered;
  Emu::Obj obj;
  GLuint buffer = 0, texture = 0;
};

TEST_F(ObjBindingQueries, ADriverNameTheApplicationNeverNamedAnswersNone) {
  answers()[{GL_ARRAY_BUFFER_BINDING, 0}] = GLint(buffer);
  answers()[{GL_ELEMENT_ARRAY_BUFFER_BINDING, 0}] = 77;  // an object of the layer's own
  GLint integer = -1;
  GLboolean boolean = GL_TRUE;
  GLfloat real = -1;
  EXPECT_TRUE(obj.GetName(*ctx, GL_ARRAY_BUFFER_BINDING, &integer));
  EXPECT_EQ(integer, 1000);
  EXPECT_TRUE(obj.GetName(*ctx, GL_ELEMENT_ARRAY_BUFFER_BINDING, &integer));
  EXPECT_TRUE(obj.GetName(*ctx, GL_ELEMENT_ARRAY_BUFFER_BINDING, &boolean));
  EXPECT_TRUE(obj.GetName(*ctx, GL_ELEMENT_ARRAY_BUFFER_BINDING, &real));
  EXPECT_EQ(integer, 0);
  EXPECT_EQ(boolean, GLboolean(GL_FALSE)) << "asked as an integer, so as false as the integer's 0";
  EXPECT_EQ(real, 0.0f);
}

// GL writes nothing where it refuses a query (the driver's error stays for
// the application), and neither does the layer.
TEST_F(ObjBindingQueries, AQueryNothingBelowAnsweredWritesNothing) {
  GLint integer = 42;
  GLdouble real = 42;
  GLuint attribute = 42;
  EXPECT_TRUE(obj.GetName(*ctx, GL_TEXTURE_BINDING_3D, &integer));
  EXPECT_TRUE(obj.GetName(*ctx, GL_TEXTURE_BINDING_3D, &real));
  EXPECT_TRUE(obj.GetAttribName(*ctx, 99, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &attribute));
  EXPECT_EQ(integer, 42);
  EXPECT_EQ(real, 42.0);
  EXPECT_EQ(attribute, 42u);
}

// An indexed texture binding is asked in the getter's own form, a boolean
// one in its integer form; every other query goes on untouched (false), and
// so do the indexed buffer bindings, bound by calls that keep the
// application's names.
TEST_F(ObjBindingQueries, EachQueryAsksItsOwnFormAndLeavesTheOthersAlone) {
  answers()[{GL_TEXTURE_BINDING_2D, 1}] = GLint(texture);
  answers()[{GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, 2}] = GLint(buffer);
  GLboolean boolean = GL_FALSE;
  GLfloat real = 0;
  GLint integer = 0;
  EXPECT_TRUE(obj.GetIndexedName<Slot::glGetIntegerIndexedvEXT>(*ctx, GL_TEXTURE_BINDING_2D, 1, &boolean));
  EXPECT_TRUE(obj.GetIndexedName<Slot::glGetFloatIndexedvEXT>(*ctx, GL_TEXTURE_BINDING_2D, 1, &real));
  EXPECT_TRUE(obj.GetAttribName(*ctx, 2, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &integer));
  EXPECT_EQ(boolean, GLboolean(GL_TRUE));
  EXPECT_EQ(real, 5000.0f);
  EXPECT_EQ(integer, 1000);
  EXPECT_EQ(callLog(), (Lines{callText("glGetIntegerIndexedvEXT", GLenum(GL_TEXTURE_BINDING_2D), 1u),
                              callText("glGetFloatIndexedvEXT", GLenum(GL_TEXTURE_BINDING_2D), 1u),
                              callText("glGetVertexAttribiv", 2u, GLenum(GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING))}));
  forget();
  EXPECT_FALSE(obj.GetName(*ctx, GL_MAX_TEXTURE_SIZE, &integer));
  EXPECT_FALSE(obj.GetName(*ctx, GL_CURRENT_PROGRAM, &integer));
  EXPECT_FALSE(obj.GetIndexedName<Slot::glGetIntegerIndexedvEXT>(*ctx, GL_UNIFORM_BUFFER_BINDING, 0, &integer));
  EXPECT_FALSE(obj.GetAttribName(*ctx, 2, GL_VERTEX_ATTRIB_ARRAY_SIZE, &integer));
  EXPECT_TRUE(callLog().empty());
}

}  // namespace
}  // namespace Zorvel
