#pragma once
// Functions at fixed places, for a debugger breakpoint: every error and every
// warning passes one of the first two (repeats included), every call the
// filter drops passes Filter. Each counts its calls, so a debugger session or
// a test can see how often it ran.
namespace Zorvel {
namespace Break {

void logError();
void logWarning();
void Filter();
void ErrorCB(unsigned error);

unsigned long logErrorCount();
unsigned long logWarningCount();
unsigned long filterCount();

}  // namespace Break
}  // namespace Zorvel
