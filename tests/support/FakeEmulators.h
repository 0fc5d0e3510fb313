#pragma once
// Recording fakes for the emulation layer: every emulator operation and every
// GL function of a layer can be replaced by a recorder that appends one line
// to the shared call log (the one the fake driver writes too), so that a test
// sees the exact order of pre-call actions, takers and calls passed on.
//
//   an operation: "<kind>.<operation>@<interceptLevel while it runs>(<arguments>)"
//   a GL call:    "<GL name>(<arguments>)"
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "CurrentContext.h"
#include "FakeES2.h"
#include "core/context.h"

namespace Zorvel {
namespace TestSupport {

// What a recording operation answers: its result (true for a boolean), and,
// when `writes` is set, the value it stores into its output (a reference, or
// the first element of a pointer that is not to const).
struct FakeReply {
  long result = 0;
  bool writes = false;
  double output = 0;
};

void setReply(const std::string& operation, const FakeReply& reply);
void clearReplies();
// Records the operation's line and returns its reply (all zero unless set).
const FakeReply& recordOperation(const ZorvelContext* ctx, const char* operation, const std::string& arguments);

// Saves every emulator kind's operation table and installs recorders for all
// operations; the destructor puts the saved tables back.
struct SavedOperations;
class RecordingEmulators {
 public:
  RecordingEmulators();
  ~RecordingEmulators();
  RecordingEmulators(const RecordingEmulators&) = delete;
  RecordingEmulators& operator=(const RecordingEmulators&) = delete;

 private:
  SavedOperations* saved_;
};

// Fills every slot of `table` with a recorder that logs the call and returns
// zero of its type.
void fillRecordingLayer(DispatchTableGL& table);

// One call of every routed GL function with distinct sample arguments, issued
// through `from`; returns the line a recording layer logs for it.
struct SampleCall {
  unsigned slot;
  std::string (*issue)(DispatchTableGL& from);
};
const std::vector<SampleCall>& sampleCalls();

// Makes the emulator of `kind` present in the context (a stand-in for one not
// built yet); false for a kind the roster does not have.
bool makePresent(ZorvelContext& ctx, const std::string& kind);
// Deletes the context's emulator of `kind`; false for a kind the roster does not have.
bool makeAbsent(ZorvelContext& ctx, const std::string& kind);
// Every emulator kind of the roster, highest level first.
const std::vector<std::string>& allKinds();

// The operations of an emulator kind in the order of its table, and whether the
// emulator provides each (its entry is filled from the routing rows' targets).
struct OperationEntry {
  std::string name;
  bool provided;
};
const std::vector<OperationEntry>& operationsOf(const std::string& kind);

// Fills `table` with the emulation functions that hold every case of the
// routing rows, also those of the emulators not built yet.
void fillEmulationTableWithEveryCase(DispatchTableGL& table);

// Argument text: integers in decimal, floating point with %g, pointers in hex.
template <class T>
std::string argumentText(const T& value) {
  char text[40];
  if constexpr (std::is_floating_point_v<T>) {
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  } else if constexpr (std::is_integral_v<T>) {
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
  } else {
    static_assert(std::is_pointer_v<T>, "GL arguments are numbers or pointers");
    std::snprintf(text, sizeof text, "%p", reinterpret_cast<const void*>(value));
  }
  return text;
}

inline std::string argumentList() { return {}; }
template <class T, class... Rest>
std::string argumentList(const T& first, const Rest&... rest) {
  std::string text = argumentText(first);
  ((text += ", " + argumentText(rest)), ...);
  return text;
}

template <class... A>
std::string callText(const char* name, const A&... args) {
  return std::string(name) + "(" + argumentList(args...) + ")";
}

// The log lines without their argument lists, for comparing sequences.
std::vector<std::string> withoutArguments(const std::vector<std::string>& lines);

}  // namespace TestSupport
}  // namespace Zorvel
