#pragma once
// The settings that keep a program from drawing, or from drawing part of
// what it asks for, each told once in the process, in one line naming the
// setting as the user gave it: the calls they stop then fail or do nothing
// one by one, and their own lines (where there are any) do not name it.
namespace Zorvel {

struct ContextInfo;
struct EmulatorKind;

// The layers and the profile: told when the first context is made.
void warnOfSettings(const ContextInfo& info);

// An emulator the driver needs, switched off by its setting: told when the
// first context that needs it is made.
void warnOfEmulatorOff(const EmulatorKind& kind);

}  // namespace Zorvel
