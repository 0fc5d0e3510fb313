#pragma once
// The calling thread's current context for a scope; the one before comes back
// at its end.
#include "core/context.h"
#include "core/thread.h"

namespace Zorvel {
namespace TestSupport {

class CurrentContext {
 public:
  explicit CurrentContext(ZorvelContext* ctx) : previous_(Thread::CurrentContext()) {
    Thread::SetCurrentContext(ctx);
  }
  explicit CurrentContext(ZorvelContext& ctx) : CurrentContext(&ctx) {}
  ~CurrentContext() { Thread::SetCurrentContext(previous_); }
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;

 private:
  ZorvelContext* previous_;
};

}  // namespace TestSupport
}  // namespace Zorvel
