#pragma once
// Debugger hooks: empty functions the layer calls at moments worth a
// breakpoint. They do nothing, so setting a breakpoint on one is the only way
// to notice them.

namespace Zorvel {
namespace Break {

// An error message was logged.
void logError();
// A warning message was logged.
void logWarning();
// The filter dropped a call, or a filter operation answered or dropped one.
void Filter();

}  // namespace Break
}  // namespace Zorvel
