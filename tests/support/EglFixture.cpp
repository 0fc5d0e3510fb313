/*
 * Gives each test its own headless context and a driver table shared by the whole process,
 * published only between set-up and teardown.
 */
#include "EglFixture.h"

namespace Zorvel {
namespace TestSupport {

const Platform::ES2Interface* realES2() {
  static Platform::ES2Interface es2;
  static const bool loaded = Platform::loadES2(es2);
  // A failed load is remembered as well, so later calls return null without retrying.
  return loaded ? &es2 : nullptr;
}

void EglTest::SetUp() {
  ASSERT_TRUE(Platform::createHeadless(target, kWidth, kHeight)) << "no EGL ES 2.0 context on this machine";
  es2 = realES2();
  ASSERT_NE(es2, nullptr) << "libGLESv2.so.2 could not be loaded";
  Platform::publishES2(es2);
}

void EglTest::TearDown() {
  Platform::publishES2(nullptr);
  Platform::destroy(target);
}

}  // namespace TestSupport
}  // namespace Zorvel
