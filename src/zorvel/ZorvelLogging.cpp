#include "ZorvelLogging.h"

#include "ZorvelContext.h"
#include "ZorvelThread.h"

namespace Zorvel {
namespace Logging {

Flag enableError = true;
Flag enableWarning = true;
Flag enableInfo = true;
Flag enableApp = false;
Flag enableDriver = false;
Flag enableInternal = false;
Flag pointers = true;
Flag initialized = false;

std::list<std::string>* buffer = nullptr;
std::uint32_t bufferSize = 0;
std::uint32_t bufferLimit = 0;

// Two blanks per level of each nesting counter, at most 128 for each; a
// counter that wrapped below zero counts as deep.
static unsigned capped(unsigned depth) { return depth > 64 ? 128 : 2 * depth; }

unsigned indent() {
  ZorvelContext* context = Thread::CurrentContext();
  if (!context) return 0;
  return capped(context->beginEndDepth) + capped(context->pushMatrixDepth) + capped(context->pushAttribDepth) +
         capped(context->newListDepth);
}

void Output(Mode, const char*, int, const char* prefix, const char* delimiter, const char* name,
            const std::string& text) {
  // The log's files open with the logging start-up; until then a message
  // reaches at most the buffer of recent messages, as one line.
  if (!initialized || text.empty() || !buffer) return;
  std::string message = std::string(prefix ? prefix : "") + (delimiter ? delimiter : "") + std::string(indent(), ' ');
  if (name) message += std::string(name) + " ";
  message += text + "\n";
  buffer->push_back(message);
  for (++bufferSize; bufferSize > bufferLimit; --bufferSize) buffer->pop_front();
}

}  // namespace Logging
}  // namespace Zorvel
