#pragma once
// What the generated entry points share: the application-call line and the
// few entry points that answer or act before (or after) they dispatch.
#include <string>

#include <boost/print/core.hpp>

#include "core/context.h"
#include "core/thread.h"
#include "dispatch/line_args.h"
#include "generated/entry_points.gen.h"
#include "info/helper.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {

namespace App {
// Writes one application-call line: the GL name and its argument text.
void line(const char* name, const std::string& arguments);
}  // namespace App

namespace Entry {
// The layer's own tokens of glEnable, glDisable and glIsEnabled; true when
// the token was the layer's and is handled (no dispatch).
bool glEnable(ZorvelContext& ctx, GLenum cap);
bool glDisable(ZorvelContext& ctx, GLenum cap);
bool glIsEnabled(ZorvelContext& ctx, GLenum cap, GLboolean& answer);

// The advertised vendor, renderer, version and extension strings; null for
// every other name, which the chain answers.
const GLubyte* advertisedString(ZorvelContext& ctx, GLenum name);

// The name at position `index` of the context's sorted extension set, the
// set's own copy (valid while the context lives); null past its end.
const GLubyte* extensionAt(const ZorvelContext& ctx, GLuint index);

// Keeps the log callback in the context, unless the driver offers
// GL_ZORVEL_log itself (then false: the call goes on to it).
bool storeLogCallback(ZorvelContext& ctx, LogCallback callback);

// Ends a frame when glFinish is the context's frame delimiter.
void glFinishHook(ZorvelContext& ctx);

// The layer's extension queries, from the context's two descriptions.
bool getExtension(ZorvelContext& ctx, const char* name);
bool isSupported(ZorvelContext& ctx, const char* names);
}  // namespace Entry

}  // namespace Zorvel
