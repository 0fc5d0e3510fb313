// A context of the layer on Mesa's real ES 2.0 driver.
#include <gtest/gtest.h>

#include "EglFixture.h"
#include "core/context.h"
#include "generated/entry_points.gen.h"
#include "info/context_info.h"
#include "init/init.h"
#include "generated/emulator_classes.gen.h"

namespace Zorvel {
namespace {

class ContextOnMesa : public TestSupport::EglTest {};

TEST_F(ContextOnMesa, InitialisesWithTheEmulatorsOfThisBuildAndCleansUp) {
  ZorvelMakeCurrent(target.context);
  ZorvelContext* ctx = Thread::CurrentContext();
  ASSERT_NE(ctx, nullptr);
  EXPECT_TRUE(ctx->isES2());
  EXPECT_EQ(ctx->interceptLevel, 16);
  EXPECT_NE(static_cast<void*>(ctx->emuFilt), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuVao), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuQuads), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuDsa), nullptr);
  EXPECT_NE(static_cast<void*>(ctx->emuObj), nullptr);
  EXPECT_EQ(static_cast<void*>(ctx->emuTexC), nullptr);
  EXPECT_NE(ctx->extensionSet.count("GL_ARB_vertex_array_object"), 0u);
  EXPECT_EQ(zglGetError(), static_cast<GLenum>(GL_NO_ERROR));

  ZorvelDestroyContext(target.context);
  EXPECT_EQ(Thread::CurrentContext(), nullptr);
}

}  // namespace
}  // namespace Zorvel
