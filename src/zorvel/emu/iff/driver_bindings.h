#pragma once
// What the driver has bound for vertex arrays: immediate mode's own vertex
// array object and array buffer, or the application's.
#include "generated/gl_types.gen.h"

namespace Zorvel {

class ZorvelContext;

namespace Emu {

// The rule, kept here alone: immediate mode binds its own object and array
// buffer for its batches and leaves them bound after; every call that reads
// or changes the driver's arrays first restores the application's. Each
// bind and each restore reaches the driver once however often it is asked,
// and only while the other is bound. The application's object is the one it
// last bound (forgotten when it deletes it); its array buffer is read from
// the driver when the own one is bound over it. The client arrays own the
// record and hand it to immediate mode.
class DriverBindings {
 public:
  // Immediate mode's own objects, named when the context makes them.
  GLuint* ownVaoName() { return &ownVao_; }
  GLuint* ownArrayBufferName() { return &ownArrayBuffer_; }
  GLuint ownVao() const { return ownVao_; }
  GLuint ownArrayBuffer() const { return ownArrayBuffer_; }
  GLuint applicationVao() const { return applicationVao_; }
  bool ownVaoBound() const { return ownVaoBound_; }

  // Binds the own object; true where the application's was bound.
  bool BindOwnVao(ZorvelContext* ctx);
  void BindOwnArrayBuffer(ZorvelContext* ctx);
  // Binds the application's array buffer back, then its object; true where
  // the object was the own one.
  void RestoreArrayBuffer(ZorvelContext* ctx);
  bool RestoreApplication(ZorvelContext* ctx);
  // The application's bind, made while its own object is bound.
  void ApplicationBound(GLuint vao) { applicationVao_ = vao; }
  // A deleted object is no longer the application's: 0 is bound in its place.
  void Forget(GLuint deletedVao) {
    if (deletedVao == applicationVao_) applicationVao_ = 0;
  }
  // A test's set-up: the flag alone, with no call to the driver.
  void setOwnVaoBound(bool bound) { ownVaoBound_ = bound; }

 private:
  GLuint ownVao_ = 0;
  GLuint ownArrayBuffer_ = 0;
  GLuint applicationVao_ = 0;
  GLuint applicationArrayBuffer_ = 0;  // bound to GL_ARRAY_BUFFER while ownArrayBufferBound_
  bool ownVaoBound_ = false;
  bool ownArrayBufferBound_ = false;
};

}  // namespace Emu
}  // namespace Zorvel
