#pragma once
// The front door: the five exported context functions, the singleton that
// starts configuration and logging, and the registry of contexts.
#include <map>
#include <string>

#include "core/context.h"
#include "core/thread.h"

#include <zorvel/zorvel.h>

namespace Zorvel {

class Init {
 public:
  Init();
  ~Init();
  Init(const Init&) = delete;
  Init& operator=(const Init&) = delete;

  static void init();
  static bool isInitialized();
  static void atExit();

  // Who makes a context current: the application's ZorvelMakeCurrent is
  // refused where the handle's EGL context is not the one current on the
  // calling thread; the layer's own make-currents are not judged.
  enum class Caller { layer, application };
  static void makeCurrent(void* sysCtx, Caller caller = Caller::layer);
  static void destroyContext(void* sysCtx);
  static void shareContext(void* a, void* b);
  static ZorvelErrorCallback setErrorCallback(ZorvelErrorCallback callback);
  static void configure(const char* json);

  static ZorvelContext* getContext(void* sysCtx);
  static void setContext(ZorvelContext* ctx);
  static void setContextTLS(ZorvelContext* ctx);

  // Diagnostics for an inspection front end.
  static void checkForGLErrors(ZorvelContext* ctx);
  static unsigned getNumContexts();
  static ZorvelContext* getContextByIndex(unsigned index);
  static void getContextListingHTML(std::string& out);
};

extern Init* _init;
extern std::map<void*, ZorvelContext*> sc2rc;
extern std::map<unsigned long, ZorvelContext*> th2rc;
extern Thread::Mutex* sc2rcMutex;
extern Thread::Mutex* th2rcMutex;

}  // namespace Zorvel
