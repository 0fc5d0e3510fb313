// A context of the layer on Mesa's real ES 2.0 driver.
#include <gtest/gtest.h>

#include "EglFixture.h"
#include "core/context.h"
#include "generated/entry_points.gen.h"
#include "info/context_info.h"
#include "init/init.h"
#include "generated/emulator_classes.gen.h"
#include "log/config.h"

namespace Zorvel {
namespace {

// Both tests make the fixture's EGL context current, which sets up the layer's context with its
// emulators, then inspect that object through the thread's record. The first checks which
// emulators exist by default; the second forces one more through a Config flag and checks that a
// driver error comes back. Each destroys the context at its end.
class ContextOnMesa : public TestSupport::EglTest {};

TEST_F(ContextOnMesa, InitialisesWithTheEmulatorsOfThisBuildAndCleansUp) {
  ZorvelMakeCurrent(target.context);
  ZorvelContext* ctx = Thread::CurrentContext();
  // Ends the test here on null, since the checks below dereference the pointer.
  ASSERT_NE(ctx, nullptr);
  EXPECT_TRUE(ctx->isES2());
  EXPECT_EQ(ctx->interceptLevel, 16);
  EXPECT_NE(static_cast<void*>(ctx->emuFilt), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuVao), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuQuads), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuDsa), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuObj), nullptr);
  EXPECT_EQ(static_cast<void*>(ctx->emuTexC), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuBaseVertex), nullptr);
  EXPECT_EQ(static_cast<void*>(ctx->emuBin), nullptr) << "no driver needs the shader-binary emulator";
  EXPECT_NE(ctx->extensionSet.count("GL_ARB_vertex_array_object"), 0u);
  EXPECT_EQ(zglGetExtensionZORVEL("GL_ARB_draw_elements_base_vertex"), GLboolean(GL_TRUE)) << "emulated";
  EXPECT_EQ(zglGetExtensionZORVEL("GL_EXT_direct_state_access"), GLboolean(GL_TRUE)) << "emulated";
  EXPECT_EQ(zglGetError(), static_cast<GLenum>(GL_NO_ERROR));

  ZorvelDestroyContext(target.context);
  // Destroying a context that is still current must also clear the thread's record, or it would
  // dangle.
  EXPECT_EQ(Thread::CurrentContext(), nullptr);
}

TEST_F(ContextOnMesa, CreatesTheShaderBinaryEmulatorWhenForced) {
  ZorvelMakeCurrent(nullptr);  // the settings are read once, here
  const bool wasForced = Config::forceEmuBin;
  Config::forceEmuBin = true;
  ZorvelMakeCurrent(target.context);
  // Restored before the assertion below, which can leave the test early and would let the forced
  // value reach later tests.
  Config::forceEmuBin = wasForced;
  ZorvelContext* ctx = Thread::CurrentContext();
  ASSERT_NE(ctx, nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuBin), nullptr);
  const GLuint shader = zglCreateShader(GL_VERTEX_SHADER);
  const char binary[] = "not a binary";
  zglShaderBinary(1, &shader, 0x1234, binary, sizeof binary);
  EXPECT_EQ(zglGetError(), static_cast<GLenum>(GL_INVALID_ENUM)) << "the driver's answer to a format it lacks";
  // Reading an error clears it, so a clean second read shows the failed call left just one.
  EXPECT_EQ(zglGetError(), static_cast<GLenum>(GL_NO_ERROR));
  zglDeleteShader(shader);
  ZorvelDestroyContext(target.context);
}

}  // namespace
}  // namespace Zorvel
