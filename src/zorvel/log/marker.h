#pragma once
// Per context, the debug groups the application has opened and not yet
// closed; each open group indents the context's log lines by two blanks.
#include <list>
#include <string>

namespace Zorvel {

class ZorvelContext;

class Marker {
 public:
  Marker();
  ~Marker();

  void InsertEventMarker(ZorvelContext& context, const std::string& marker);
  // Logs the group name, then opens the group.
  void PushGroupMarker(ZorvelContext& context, const std::string& marker);
  // Logs, then closes the innermost group; with none open nothing changes.
  void PopGroupMarker(ZorvelContext& context);

  // Two blanks per open group.
  unsigned indent() const;

  // The marker text of the EXT, GREMEDY, AMD and ARB calls: `length`
  // characters when 0 < length < maxLength, nothing when length reaches the
  // maximum, the NUL-terminated text when length is 0 or below.
  static std::string toStringEXT(int length, const char* text, int maxLength);
  // The same for the KHR debug calls, where a length of 0 means no text.
  static std::string toStringKHR(int length, const char* text, int maxLength);

 private:
  std::list<std::string> groups_;  // the oldest first, the innermost last
};

}  // namespace Zorvel
