// The driver layer: exactly the ES 2.0 command set, passed through unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "EglFixture.h"
#include "FakeES2.h"
#include "core/context.h"
#include "core/dispatcher.h"
#include "core/thread.h"

namespace Zorvel {
namespace {

std::unique_ptr<DispatchTableGL> driverTable() {
  auto table = std::make_unique<DispatchTableGL>();
  // Clears the table before it is filled, so a slot the initialiser skips is null and the tests
  // can tell filled from empty. The cast to void* makes the raw clearing of a class object
  // explicit.
  std::memset(static_cast<void*>(table.get()), 0, sizeof *table);
  InitDispatchTableStaticES2(*table);
  return table;
}

TEST(DriverTable, FillsExactlyTheES2CommandSet) {
  auto table = driverTable();
  std::set<std::string> filled;
  for (unsigned s = 0; s < Slot::Count; ++s)
    if (table->slots[s]) filled.insert(slotName[s]);
  // The size and the loop over the names work together: the loop finds each listed name among the
  // filled slots, and the equal size leaves no room for an extra one.
  EXPECT_EQ(filled.size(), 142u);
  EXPECT_EQ(Platform::ES2FunctionCount, 142u);
  for (const char* name : Platform::es2FunctionName) EXPECT_EQ(filled.count(name), 1u) << name;

  // Filled per group, as the driver's command set spreads over them.
  std::map<std::string, int> byGroup;
  for (unsigned s = 0; s < Slot::Count; ++s)
    if (table->slots[s]) ++byGroup[slotGroup[s]];
  // The counts add up to 142. A group with no filled slot never gets a key, so an unexpected group
  // fails the comparison too.
  const std::map<std::string, int> expected = {{"GL 1.0", 35}, {"GL 1.1", 10}, {"GL 1.3", 4}, {"GL 1.4", 3},
                                               {"GL 1.5", 7},  {"GL 2.0", 63}, {"ARB", 20}};
  EXPECT_EQ(byGroup, expected);
  // Filling the slots neither enables the table nor links it into a chain; that is left to its
  // user.
  EXPECT_EQ(table->enabled, false);
  EXPECT_EQ(table->prevTable, nullptr);
  EXPECT_EQ(table->nextTable, nullptr);
}

TEST(DriverTable, LeavesDesktopOnlyFunctionsEmpty) {
  auto table = driverTable();
  const struct {
    unsigned slot;
    bool filled;
  } cases[] = {
      {Slot::glClear, true},
      {Slot::glClearDepth, false},
      {Slot::glClearDepthf, true},
      {Slot::glDepthRange, false},
      {Slot::glDepthRangef, true},
      {Slot::glBindFramebuffer, true},
      {Slot::glRenderbufferStorage, true},
      {Slot::glBlitFramebuffer, false},
      {Slot::glFramebufferTexture1D, false},
      {Slot::glFramebufferTexture3D, false},
      {Slot::glFramebufferTextureLayer, false},
      {Slot::glRenderbufferStorageMultisample, false},
      {Slot::glTexImage3D, false},
      {Slot::glVertexAttrib1d, false},
  };
  for (const auto& c : cases) EXPECT_EQ(table->slots[c.slot] != nullptr, c.filled) << slotName[c.slot];
  // Both ends are included, 51 slots in all. The bounds are plain slot numbers, so they depend on
  // the order of the slots.
  for (unsigned s = 2546; s <= 2596; ++s) EXPECT_EQ(table->slots[s], nullptr) << slotName[s];
}

// Plain globals, because a GL function pointer cannot carry state of its own.
GLint seenX, seenY;
GLsizei seenWidth, seenHeight;
void captureViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
  seenX = x, seenY = y, seenWidth = w, seenHeight = h;
}
GLenum pendingError() { return GL_INVALID_OPERATION; }

TEST(DriverTable, PassesArgumentsAndResultsUnchanged) {
  TestSupport::ScopedFakeDriver fake;
  fake.es2.glViewport = &captureViewport;
  fake.es2.glGetError = &pendingError;
  auto table = driverTable();
  // The helper leaves the flag false.
  table->enabled = true;
  table->call<Slot::glViewport>()(-3, 7, 640, 480);
  EXPECT_EQ(seenX, -3);
  EXPECT_EQ(seenY, 7);
  EXPECT_EQ(seenWidth, 640);
  EXPECT_EQ(seenHeight, 480);
  EXPECT_EQ(table->call<Slot::glGetError>()(), static_cast<GLenum>(GL_INVALID_OPERATION));
  table->call<Slot::glFlush>()();
  // Only glFlush appears, since the two functions replaced above do not write to the call log.
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{"glFlush"});
}

class DriverTableOnMesa : public TestSupport::EglTest {};

TEST_F(DriverTableOnMesa, ClearsAndReadsBackThroughTheChain) {
  // The emulation layer finds its table through the current context.
  auto context = std::make_unique<ZorvelContext>();
  Thread::SetCurrentContext(context.get());
  DispatchTableGL& front = *context->dispatcher.front();
  const GLubyte* version = front.call<Slot::glGetString>()(GL_VERSION);
  ASSERT_NE(version, nullptr);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix
  // and accepts whatever the driver adds after it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(version)).rfind("OpenGL ES 2.0", 0), 0u) << version;

  front.call<Slot::glClearColor>()(1.0f, 0.5f, 0.0f, 1.0f);
  front.call<Slot::glClear>()(GL_COLOR_BUFFER_BIT);
  GLubyte pixel[4] = {};
  front.call<Slot::glReadPixels>()(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 255);
  // 0.5 of 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of 1; the other
  // channels are exact.
  EXPECT_NEAR(pixel[1], 128, 1);
  EXPECT_EQ(pixel[2], 0);
  EXPECT_EQ(pixel[3], 255);
  EXPECT_EQ(front.call<Slot::glGetError>()(), static_cast<GLenum>(GL_NO_ERROR));
  // Done while the context still exists, so the thread does not keep a pointer to it after the
  // unique_ptr destroys it.
  Thread::SetCurrentContext(nullptr);
}

}  // namespace
}  // namespace Zorvel
