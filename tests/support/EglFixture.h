#pragma once
// A headless driver context on Mesa for tests that draw: ES 2.0 by default,
// or desktop GL for reference images.
#include <gtest/gtest.h>

#include "ZorvelEGL.h"
#include "ZorvelES2Library.h"

namespace Zorvel {
namespace TestSupport {

// The real ES 2.0 driver, loaded once per process and published.
const Platform::ES2Interface* realES2();

class EglTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 64;
  void SetUp() override;
  void TearDown() override;
  Platform::EGLTarget target;
  const Platform::ES2Interface* es2 = nullptr;
};

}  // namespace TestSupport
}  // namespace Zorvel
