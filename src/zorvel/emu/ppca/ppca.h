#pragma once
// The client attribute stack for drivers without one (level 13):
// glPushClientAttrib, glPopClientAttrib and the direct-state-access defaults
// for the client vertex arrays and the pixel store. The emulator keeps the
// current client state of vertex array object 0 as its calls pass and goes
// back to a pushed copy by re-issuing only what differs.
#include <cstdint>
#include <vector>

#include "core/dispatcher.h"
#include "generated/gl_types.gen.h"
#include "state/client.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class Ppca {
 public:
  ClientState::VertexArray vertexArray;
  ClientState::PixelStore pixelStore;
  // Arrays in client memory may be re-issued to the driver.
  bool clientArraysAllowed = true;
  std::vector<GLbitfield> maskStack;
  std::vector<ClientState::VertexArray> vertexArrayStack;
  std::vector<ClientState::PixelStore> pixelStoreStack;

  Ppca();
  Ppca(const Ppca&) = delete;
  Ppca& operator=(const Ppca&) = delete;

  void Init(ZorvelContext& ctx);
  void Reset(ZorvelContext& ctx);
  void Cleanup(ZorvelContext&) {}

  void zglPushClientAttrib(ZorvelContext& ctx, GLbitfield mask);
  void zglPopClientAttrib(ZorvelContext& ctx);
  void zglClientAttribDefaultEXT(ZorvelContext& ctx, GLbitfield mask);
  void zglPushClientAttribDefaultEXT(ZorvelContext& ctx, GLbitfield mask);

  // The pixel-buffer bindings only where the driver has pixel buffers.
  void zglBindBuffer(const ZorvelContext& ctx, GLenum target, GLuint buffer);
  // Records only a unit the application is told of: GL refuses the others.
  void ClientActiveTexture(ZorvelContext& ctx, GLenum texture);
  // Record only an attribute the application is told of: GL refuses the others.
  void EnableVertexAttribArray(ZorvelContext& ctx, GLuint index);
  void DisableVertexAttribArray(ZorvelContext& ctx, GLuint index);
  void zglDeleteBuffers(GLsizei n, const GLuint* buffers);

  // The depth of the stack and the three limits it advertises; true when answered.
  template <class T>
  bool glGetv(ZorvelContext& ctx, GLenum pname, T* params);

  // The table the pop and the defaults issue through: the emulation table,
  // with the calls a limited driver lacks mapped or left out.
  DispatchTableGL restore;

  // Without the separate attribute-format calls, the generic attributes a
  // pop changes are re-pointed with glVertexAttribPointer once the record
  // holds their whole state: the attributes and binding points whose calls
  // the record issued since the last re-pointing.
  std::uint32_t changedAttributes = 0;
  std::uint32_t changedBindings = 0;
  void repointGenericAttributes(ZorvelContext& ctx);
};

}  // namespace Emu
}  // namespace Zorvel
