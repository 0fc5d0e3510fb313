#pragma once
// The debug layer: the front table of every context's chain. Its forwarders
// pass every call on unchanged; five of them also note the matrix mode and
// the active and client-active texture units in the context's debug state.
#include <cstdint>
#include <map>

#include "core/context.h"
#include "core/thread.h"

namespace Zorvel {

// Holds one GLenum. Copying and assigning one holder to another copy the value.
struct Enum {
  Enum() : value(0) {}
  explicit Enum(unsigned int v) : value(0) { *this = v; }
  Enum& operator=(unsigned int v) {
    value = v;
    return *this;
  }

  GLenum value;
};

// The values of the two object maps; nothing fills the maps yet.
struct DebugTexObject {};
struct DebugBufferObject {};

// A context's debug state. It exists whenever the context's debug table is
// enabled, and lives on, with its values, while the layer is off again.
struct DebugInfo {
  DebugInfo() : clientActiveTextureIndex(0), activeTextureIndex(0) {}

  // A fresh state describes a fresh GL context: the modelview matrix is current.
  void Init(ZorvelContext*) { matrixMode = GL_MODELVIEW; }

  // The recorders store what the application passed, unchecked: whatever
  // error it causes belongs to the layers behind. A unit below GL_TEXTURE0
  // wraps around in 32 bits.
  void MatrixMode(ZorvelContext*, GLenum mode) { matrixMode = Enum(mode); }
  void ClientActiveTexture(ZorvelContext*, GLenum texture) { clientActiveTextureIndex = unitIndex(texture); }
  void ActiveTexture(ZorvelContext*, GLenum texture) { activeTextureIndex = unitIndex(texture); }

  static std::uint32_t unitIndex(GLenum texture) {
    return static_cast<std::uint32_t>(texture) - static_cast<std::uint32_t>(GL_TEXTURE0);
  }

  Enum matrixMode;
  std::uint32_t clientActiveTextureIndex;
  std::uint32_t activeTextureIndex;
  std::map<GLuint, DebugTexObject> textureObjects;
  std::map<GLuint, DebugBufferObject> bufferObjects;
};

namespace Debug {

// Where a forwarder continues: the layer behind the debug table of the
// calling thread's current context. A forwarder runs only as the answer of a
// look-up on that context's chain, so the context exists.
inline DispatchTableGL& nextLayer(ZorvelContext* ctx) { return *ctx->dispatcher.debug.next(); }
inline DispatchTableGL& nextLayer() { return nextLayer(Thread::CurrentContext()); }

// The switch of the system's own token GL_DEBUG_ZORVEL, for the given
// (current) context; a null context changes nothing. Enabling creates the
// debug state first when the context has none, and enables the table only
// once the state exists: it returns false, leaving the layer off, when the
// state cannot be allocated. Disabling keeps the state.
bool enableLayer(ZorvelContext* ctx);
void disableLayer(ZorvelContext* ctx);
bool isLayerEnabled(const ZorvelContext* ctx);

}  // namespace Debug
}  // namespace Zorvel
