// The record of what the driver has bound for vertex arrays: each bind and
// restore reaches the driver once, and a restore binds what the application
// bound last.
#include <gtest/gtest.h>

#include "IffSupport.h"
#include "emu/iff/driver_bindings.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

class DriverBindingsTest : public IffTest {
 public:
  DriverBindingsTest() {
    // Immediate mode's objects, and the calls made as the emulator makes them.
    *bindings.ownVaoName() = 9;
    *bindings.ownArrayBufferName() = 8;
    ctx->interceptLevel = Emu::levelIff - 1;
  }
  ~DriverBindingsTest() override { ctx->interceptLevel = Emu::topLevel; }

  Emu::DriverBindings bindings;
};

using Calls = std::vector<std::string>;

TEST_F(DriverBindingsTest, EachBindAndRestoreReachesTheDriverOnce) {
  bindings.ApplicationBound(5);
  EXPECT_FALSE(bindings.RestoreApplication(ctx.get()));
  EXPECT_TRUE(bindings.BindOwnVao(ctx.get()));
  EXPECT_FALSE(bindings.BindOwnVao(ctx.get()));
  EXPECT_TRUE(bindings.RestoreApplication(ctx.get()));
  EXPECT_FALSE(bindings.RestoreApplication(ctx.get()));
  EXPECT_EQ(callLog(), (Calls{"glBindVertexArray(9)", "glBindVertexArray(5)"}));
}

// The application's buffer is asked once, and bound back once, before its
// object, which the restore binds after it.
TEST_F(DriverBindingsTest, TheApplicationsArrayBufferComesBackBeforeItsObject) {
  fakeGL().arrayBuffer = 7;
  bindings.BindOwnVao(ctx.get());
  bindings.BindOwnArrayBuffer(ctx.get());
  bindings.BindOwnArrayBuffer(ctx.get());
  bindings.RestoreApplication(ctx.get());
  bindings.RestoreArrayBuffer(ctx.get());
  EXPECT_EQ(callLog(), (Calls{"glBindVertexArray(9)", "glGetIntegerv(34964)", "glBindBuffer(34962, 8)",
                              "glBindBuffer(34962, 7)", "glBindVertexArray(0)"}));
}

// A deleted object is forgotten; another name deleted leaves the
// application's binding as it bound it.
TEST_F(DriverBindingsTest, ForgettingLeavesOnlyADeletedObjectUnbound) {
  const struct {
    const char* what;
    GLuint deleted;
    const char* restored;
  } cases[] = {
      {"its own object deleted", 5, "glBindVertexArray(0)"},
      {"another object deleted", 6, "glBindVertexArray(5)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    callLog().clear();
    bindings.ApplicationBound(5);
    bindings.BindOwnVao(ctx.get());
    bindings.Forget(c.deleted);
    bindings.RestoreApplication(ctx.get());
    EXPECT_EQ(callLog(), (Calls{"glBindVertexArray(9)", c.restored}));
  }
}

}  // namespace
}  // namespace Zorvel
