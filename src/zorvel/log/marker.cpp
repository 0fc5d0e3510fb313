/*
 * Keeps the stack of open debug groups and turns the text arguments of marker calls into strings.
 * Pushing and popping change the list that indent() counts, while an event marker is only logged.
 */
#include "log/marker.h"

#include <boost/print/core.hpp>

#include "log/logging.h"

namespace Zorvel {

static void logInternal(const char* file, int line, const char* name, const std::string& text) {
  if (Logging::enableInternal) Logging::Output(Logging::internal, file, line, "internal", " | ", name, text);
}

Marker::Marker() {}
Marker::~Marker() {}

void Marker::InsertEventMarker(ZorvelContext&, const std::string& marker) {
  logInternal(ZORVEL_HERE, "Zorvel::Marker::InsertEventMarker", boost::print::print_string("marker=", marker));
}

void Marker::PushGroupMarker(ZorvelContext&, const std::string& marker) {
  logInternal(ZORVEL_HERE, "Zorvel::Marker::PushGroupMarker", boost::print::print_string("marker=", marker));
  groups_.push_back(marker);
}

void Marker::PopGroupMarker(ZorvelContext&) {
  // Logged before the pop, so the group being closed still counts in indent() at this point.
  logInternal(ZORVEL_HERE, "Zorvel::Marker::PopGroupMarker", "()");
  if (!groups_.empty()) groups_.pop_back();
}

unsigned Marker::indent() const { return 2u * static_cast<unsigned>(groups_.size()); }

std::string Marker::toStringEXT(int length, const char* text, int maxLength) {
  if (!text) return std::string();
  if (length <= 0) return std::string(text);
  // The bound is strict: with a maxLength of 1024, a length of 1023 is copied and 1024 gives an
  // empty string. The cast sees positive lengths only.
  return length < maxLength ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::string Marker::toStringKHR(int length, const char* text, int maxLength) {
  if (!text || length == 0) return std::string();
  if (length < 0) return std::string(text);
  return length < maxLength ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace Zorvel
