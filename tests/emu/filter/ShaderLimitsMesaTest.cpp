// GL 2.0's shader limits through Zorvel on Mesa's ES 2.0 driver, which
// counts them in vectors: answered in every getter form, without the error
// the driver would leave.
#include <gtest/gtest.h>

#include <iterator>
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
  } limits[] = {
      {GL_MAX_VARYING_FLOATS, GL_MAX_VARYING_VECTORS, 0},
      {GL_MAX_VERTEX_UNIFORM_COMPONENTS, GL_MAX_VERTEX_UNIFORM_VECTORS, 0},
      {GL_MAX_FRAGMENT_UNIFORM_COMPONENTS, GL_MAX_FRAGMENT_UNIFORM_VECTORS, 1},
  };
  std::vector<GLint> expected;
  for (const auto& l : limits) expected.push_back(4 * (driverInteger(l.vectors) - l.own));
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

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
