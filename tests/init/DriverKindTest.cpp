// A driver context is refused at its first ZorvelMakeCurrent when its
// version text names a kind the layer cannot drive, ES 1 or desktop GL, by
// the same reading of the text as the context's driver description: every
// text taken describes an ES 2.0 driver, every refused one says why in its
// one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "core/context.h"
#include "core/thread.h"
#include "info/context_info.h"
#include "init/init.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

const char* answeredVersion = "";

const GLubyte* versionStrings(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? answeredVersion : "fake");
}

struct Kind {
  const char* version;
  const char* refusal;  // what the refusal's line names; null: the context is made
};

void PrintTo(const Kind& c, std::ostream* os) { *os << '"' << c.version << '"'; }

class DriverKind : public ::testing::TestWithParam<Kind> {
 protected:
  void TearDown() override {
    ZorvelMakeCurrent(nullptr);
    ZorvelDestroyContext(&handle);
  }
  TestSupport::ScopedFakeDriver fake;
  TestSupport::LogCapture capture;
  int handle = 0;
};

TEST_P(DriverKind, IsTakenWhenTheDescriptionReadsES2AndRefusedInOneLineOtherwise) {
  const Kind& c = GetParam();
  answeredVersion = c.version;
  fake.es2.glGetString = &versionStrings;
  ZorvelMakeCurrent(&handle);
  const ZorvelContext* ctx = Thread::CurrentContext();
  std::vector<std::string> errors;
  for (const std::string& line : capture.messages())
    if (line.rfind("error", 0) == 0) errors.push_back(line);
  if (!c.refusal) {
    ASSERT_NE(ctx, nullptr);
    ASSERT_NE(ctx->contextInfo, nullptr);
    // A text that names no kind (the recording driver's) describes none.
    EXPECT_EQ(bool(ctx->contextInfo->es2), std::string(c.version).rfind("OpenGL ES", 0) == 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return;
  }
  EXPECT_EQ(ctx, nullptr);
  EXPECT_EQ(sc2rc.count(&handle), 0u) << "a refused context is not kept";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(std::string("is ") + c.refusal + " (GL_VERSION \"" + c.version + "\")"), std::string::npos)
      << errors[0];
}

INSTANTIATE_TEST_SUITE_P(VersionTexts, DriverKind,
                         ::testing::Values(Kind{"", nullptr}, Kind{"fake", nullptr},
                                           Kind{"OpenGL ES 2.0 fake", nullptr},
                                           Kind{"OpenGL ES 3.2 Mesa 22.3.6", nullptr},
                                           // The major version mends the prefix, both ways.
                                           Kind{"OpenGL ES-CM 2.0", nullptr}, Kind{"OpenGL ES 1.1", "OpenGL ES 1"},
                                           Kind{"OpenGL ES-CM 1.1 Mesa 22.3.6", "OpenGL ES 1"},
                                           Kind{"4.5 (Compatibility Profile) Mesa 22.3.6", "desktop OpenGL"},
                                           Kind{"3.3 core", "desktop OpenGL"}));

}  // namespace
}  // namespace Zorvel
