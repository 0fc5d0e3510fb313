#include "log/marker.h"

#include <boost/print/core.hpp>

#include "log/logging.h"

namespace Zorvel {

static const char* const kSource = "src/zorvel/ZorvelMarker";

static void logInternal(int line, const char* name, const std::string& text) {
  if (Logging::enableInternal) Logging::Output(Logging::internal, kSource, line, "internal", " | ", name, text);
}

Marker::Marker() {}
Marker::~Marker() {}

void Marker::InsertEventMarker(ZorvelContext&, const std::string& marker) {
  logInternal(__LINE__, "Zorvel::Marker::InsertEventMarker", boost::print::print_string("marker=", marker));
}

void Marker::PushGroupMarker(ZorvelContext&, const std::string& marker) {
  logInternal(__LINE__, "Zorvel::Marker::PushGroupMarker", boost::print::print_string("marker=", marker));
  groups_.push_back(marker);
}

void Marker::PopGroupMarker(ZorvelContext&) {
  logInternal(__LINE__, "Zorvel::Marker::PopGroupMarker", "()");
  if (!groups_.empty()) groups_.pop_back();
}

unsigned Marker::indent() const { return 2u * static_cast<unsigned>(groups_.size()); }

std::string Marker::toStringEXT(int length, const char* text, int maxLength) {
  if (!text) return std::string();
  if (length <= 0) return std::string(text);
  return length < maxLength ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::string Marker::toStringKHR(int length, const char* text, int maxLength) {
  if (!text || length == 0) return std::string();
  if (length < 0) return std::string(text);
  return length < maxLength ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace Zorvel
