// GL 2.0's shader limits through Zorvel on Mesa's ES 2.0 driver, which
// counts them in vectors (and the vector names too): answered in every getter form, without the error
// the driver would leave, and taken at their word by a program.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <zorvel/zorvel.h>

#include "EglFixture.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

class ShaderLimitsOnMesa : public EglTest {
 protected:
  GLint driverInteger(GLenum pname) {
    GLint value = -1;
    es2->glGetIntegerv(pname, &value);
    return value;
  }
};

TEST_F(ShaderLimitsOnMesa, AreFourComponentsPerVectorLessTheLayersOwn) {
  const struct {
    GLenum pname;
    GLenum vectors;  // the driver's limit
    GLint own;       // the vectors the layer keeps for itself
    GLint perVector;  // what the pname counts in a vector
  } limits[] = {
      {GL_MAX_VARYING_FLOATS, GL_MAX_VARYING_VECTORS, 0, 4},
      {GL_MAX_VERTEX_UNIFORM_COMPONENTS, GL_MAX_VERTEX_UNIFORM_VECTORS, 2, 4},
      {GL_MAX_FRAGMENT_UNIFORM_COMPONENTS, GL_MAX_FRAGMENT_UNIFORM_VECTORS, 1, 4},
      {GL_MAX_VERTEX_UNIFORM_VECTORS, GL_MAX_VERTEX_UNIFORM_VECTORS, 2, 1},
      {GL_MAX_FRAGMENT_UNIFORM_VECTORS, GL_MAX_FRAGMENT_UNIFORM_VECTORS, 1, 1},
  };
  std::vector<GLint> expected;
  for (const auto& l : limits) expected.push_back(l.perVector * (driverInteger(l.vectors) - l.own));
  ASSERT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
  ZorvelMakeCurrent(target.context);
  for (std::size_t k = 0; k < std::size(limits); ++k) {
    const GLenum pname = limits[k].pname;
    GLint integer = -1;
    GLfloat real = -1;
    GLboolean boolean = 2;
    zglGetIntegerv(pname, &integer);
    zglGetFloatv(pname, &real);
    zglGetBooleanv(pname, &boolean);
    EXPECT_GT(expected[k], 0) << std::hex << pname;
    EXPECT_EQ(integer, expected[k]) << std::hex << pname;
    EXPECT_EQ(real, GLfloat(expected[k])) << std::hex << pname;
    EXPECT_EQ(boolean, GL_TRUE) << std::hex << pname;
  }
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
  ZorvelDestroyContext(target.context);
}

// A vertex shader of as many uniform vectors as the layer advertises that
// writes a colour (which the layer clamps) and no point size (which the
// layer writes from glPointSize): it links beside the layer's own uniforms
// and draws the colour of its last vector, which it indexes by an input so
// that the whole array stays in use.
TEST_F(ShaderLimitsOnMesa, AVertexShaderOfEveryAdvertisedVectorLinksAndDraws) {
  ZorvelMakeCurrent(target.context);
  GLint components = 0;
  zglGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
  const int vectors = components / 4;
  ASSERT_GT(vectors, 1);
  const std::string last = std::to_string(vectors - 1);
  const std::string vertex = "#version 110\nuniform vec4 u[" + std::to_string(vectors) +
                             "];\nvoid main()\n{\n    gl_FrontColor = u[int(gl_Color.a * " + last +
                             ".0)];\n    gl_Position = gl_Vertex;\n}\n";
  const char* fragment = "#version 110\nvoid main()\n{\n    gl_FragColor = gl_Color;\n}\n";
  const GLuint program = zglCreateProgram();
  for (const auto& [type, text] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex.c_str()},
                                   std::pair<GLenum, const char*>{GL_FRAGMENT_SHADER, fragment}}) {
    const GLuint shader = zglCreateShader(type);
    zglShaderSource(shader, 1, &text, nullptr);
    zglCompileShader(shader);
    GLint compiled = GL_FALSE;
    zglGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_TRUE) << std::hex << type;
    zglAttachShader(program, shader);
  }
  zglLinkProgram(program);
  GLint linked = GL_FALSE;
  zglGetProgramiv(program, GL_LINK_STATUS, &linked);
  char log[512] = {};
  zglGetProgramInfoLog(program, sizeof log, nullptr, log);
  ASSERT_EQ(linked, GL_TRUE) << log;
  zglUseProgram(program);
  zglUniform4f(zglGetUniformLocation(program, ("u[" + last + "]").c_str()), 0.2f, 0.8f, 0.4f, 1.0f);
  zglClearColor(0, 0, 0, 1);
  zglClear(GL_COLOR_BUFFER_BIT);
  zglColor4f(0, 0, 0, 1);
  zglBegin(GL_TRIANGLE_FAN);
  zglVertex2f(-1, -1);
  zglVertex2f(1, -1);
  zglVertex2f(1, 1);
  zglVertex2f(-1, 1);
  zglEnd();
  unsigned char pixel[4] = {};
  zglReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_NEAR(pixel[0], 51, 1);
  EXPECT_NEAR(pixel[1], 204, 1);
  EXPECT_NEAR(pixel[2], 102, 1);
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
  ZorvelDestroyContext(target.context);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
