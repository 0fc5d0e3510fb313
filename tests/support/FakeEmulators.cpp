/*
 * Keeps the scripted replies of the emulator recorders in a table keyed by operation name, and
 * writes their calls to the log the fake driver uses, so both appear in one order. Replies persist
 * until cleared.
 */
#include "FakeEmulators.h"

#include <map>

#include "core/thread.h"

namespace Zorvel {

void InitDispatchTableEmuEveryCase(DispatchTableGL& table);

namespace TestSupport {

static std::map<std::string, FakeReply>& replies() {
  static std::map<std::string, FakeReply> table;
  return table;
}

void setReply(const std::string& operation, const FakeReply& reply) { replies()[operation] = reply; }

void clearReplies() { replies().clear(); }

const FakeReply& recordOperation(const ZorvelContext* ctx, const char* operation, const std::string& arguments) {
  recordCall((std::string(operation) + "@" + std::to_string(ctx->interceptLevel) + "(" + arguments + ")").c_str());
  // The reference returned is to this default or into the table, so clearReplies ends its validity
  // in the second case.
  static const FakeReply none;
  auto it = replies().find(operation);
  return it == replies().end() ? none : it->second;
}

void fillEmulationTableWithEveryCase(DispatchTableGL& table) { InitDispatchTableEmuEveryCase(table); }

std::vector<std::string> withoutArguments(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  // A line without a parenthesis is kept whole, since find then gives npos.
  for (const std::string& line : lines) names.push_back(line.substr(0, line.find('(')));
  return names;
}

}  // namespace TestSupport
}  // namespace Zorvel
