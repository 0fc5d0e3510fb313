// The driver's vertex-array bindings: the calls that bind immediate mode's
// own object and array buffer, and the application's back.
#include "emu/iff/driver_bindings.h"

#include "emu/iff/driver_calls.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

bool DriverBindings::BindOwnVao(ZorvelContext* ctx) {
  if (ownVaoBound_) return false;
  ownVaoBound_ = true;
  ownFunction<Slot::glBindVertexArray>(ctx)(ownVao_);
  return true;
}

// The application's binding is asked once, when the own buffer replaces it:
// pairs that follow one another bind and query nothing.
void DriverBindings::BindOwnArrayBuffer(ZorvelContext* ctx) {
  if (ownArrayBufferBound_) return;
  GLint bound = 0;
  own<Slot::glGetIntegerv>(ctx)(GL_ARRAY_BUFFER_BINDING, &bound);
  applicationArrayBuffer_ = GLuint(bound);
  if (applicationArrayBuffer_ != ownArrayBuffer_) own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, ownArrayBuffer_);
  ownArrayBufferBound_ = true;
}

void DriverBindings::RestoreArrayBuffer(ZorvelContext* ctx) {
  if (!ownArrayBufferBound_) return;
  ownArrayBufferBound_ = false;
  if (applicationArrayBuffer_ != ownArrayBuffer_)
    own<Slot::glBindBuffer>(ctx)(GL_ARRAY_BUFFER, applicationArrayBuffer_);
}

bool DriverBindings::RestoreApplication(ZorvelContext* ctx) {
  RestoreArrayBuffer(ctx);
  if (!ownVaoBound_) return false;
  ownFunction<Slot::glBindVertexArray>(ctx)(applicationVao_);
  ownVaoBound_ = false;
  return true;
}

}  // namespace Emu
}  // namespace Zorvel
