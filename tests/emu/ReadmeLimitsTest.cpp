// What the README's list of limits says where Mesa's ES 2.0 driver cannot
// show it: buffer mapping on a driver without GL_OES_mapbuffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeES2.h"
#include "LayerContext.h"
#include "generated/end_of_chain.gen.h"
#include "generated/entry_points.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

// An ES 2.0 driver whose extensions lack GL_OES_mapbuffer.
const GLubyte* driverString(GLenum name) {
  const char* text = name == GL_VERSION ? "OpenGL ES 2.0 fake" : name == GL_EXTENSIONS ? "GL_OES_element_index_uint" : "fake";
  return reinterpret_cast<const GLubyte*>(text);
}

class ReadmeLimits : public TestSupport::LayerContext {
 protected:
  void SetUp() override {
    fake.es2.glGetString = &driverString;
    TestSupport::LayerContext::SetUp();
    Logging::enableWarning = true;
    // Other tests of this process may have reached the same no-ops.
    EndOfChain::forgetWarnings();
  }
};

TEST_F(ReadmeLimits, MapBufferAnswersNullWithoutTheDriversMapBuffer) {
  // The fake driver names no buffers; the application's own name will do.
  zglBindBuffer(GL_ARRAY_BUFFER, 1);
  zglBufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
  messages();
  TestSupport::callLog().clear();
  EXPECT_EQ(zglMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY), nullptr);
  EXPECT_EQ(zglMapBufferARB(GL_ARRAY_BUFFER, GL_WRITE_ONLY), nullptr);
  EXPECT_EQ(zglUnmapBuffer(GL_ARRAY_BUFFER), GL_FALSE);
  // The extension's calls end at the chain's no-ops, each warned of once; no
  // driver call is made, so no error is left either.
  EXPECT_EQ(messages(), (std::vector<std::string>{"warning  | Zorvel does not support glMapBufferOES - skipping.\n",
                                                  "warning  | Zorvel does not support glUnmapBufferOES - skipping.\n"}));
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Zorvel
