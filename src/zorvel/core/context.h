#pragma once
// The per-context object: the dispatch chain, everything one driver context
// owns, and the values GL calls read and write as they pass.
#include <cstdint>
#include <set>
#include <string>

#include "core/dispatcher.h"
#include "core/thread.h"
#include "generated/emulator_members.gen.h"
#include "util/ownership.h"

namespace Zorvel {

struct ContextInfo;
struct EmuInfo;
class Marker;
class Frame;
struct DebugInfo;

// The application's error callback; nothing in the layer calls it.
struct DispatchErrorState {
  void (*callback)(GLenum) = nullptr;
};

typedef void (*LogCallback)(GLenum stream, GLsizei length, const GLchar* message, GLvoid* context);

// When a share group is joined: what the warnings of a share asked too late,
// and of one never asked, tell the program.
constexpr const char kShareRule[] =
    "ZorvelShareContext(first, second) must come before the second context is first made current";

class ZorvelContext {
 public:
  ZorvelContext();
  ~ZorvelContext();
  ZorvelContext(const ZorvelContext&) = delete;
  ZorvelContext& operator=(const ZorvelContext&) = delete;

  void Init();
  void Cleanup();
  bool groupInitialized() const;

  bool isES1() const { return false; }
  bool isES2() const;
  bool isCore() const;
  bool isCompat() const;

  // GL_NUM_EXTENSIONS from the reported set; a null value is left unwritten.
  void numExtensions(GLboolean* value) const;
  template <class T>
  void numExtensions(T* value) const;

  void parkContext(DispatchTableGlobal&);
  void unparkContext(DispatchTableGlobal&);

  bool initialized = false;
  DispatcherGL dispatcher;
  DispatchErrorState err;
  scoped_ptr<DebugInfo> debugInfo;
  scoped_ptr<ContextInfo> contextInfo;
  scoped_ptr<EmuInfo> emuInfo;
  std::set<std::string> extensionSet;
  std::string extensionString;
  scoped_ptr<Marker> marker;
  scoped_ptr<Frame> frame;
  int interceptLevel = 0;

  // One bit per emulator the context holds (Emu::presentIff, ...), kept by the
  // members below: an emulation function whose emulators are all absent
  // passes its call on after one test.
  std::uint32_t emulatorsPresent = 0;
  // Tells the chain of a change of emulatorsPresent (the members' hook).
  static void emulatorsChanged(void* context, std::uint32_t present) {
    static_cast<ZorvelContext*>(context)->dispatcher.emulatorsChanged(present);
  }
  // One owning member per emulator of the roster (emuIff, emuVao, ...), null
  // while the context has not created it.
  ZORVEL_EMULATOR_MEMBERS

  // Runs before the emulation layer is switched off, while its table is
  // still in the chain: what the emulators hold back for later reaches the
  // driver, since the application's calls pass them by from then on.
  void (*beforeEmulationOff)(ZorvelContext& ctx) = nullptr;

  // Sends the driver the bindings the emulators hold back for a buffer call
  // on `target`, as the call's own first steps would: the application's
  // line of glBufferSubData, written before any layer sees the call, asks
  // the driver then which buffer the call writes and how large it is.
  void (*settleBufferTarget)(ZorvelContext& ctx, GLenum target) = nullptr;

  void* sysCtx = nullptr;
  unsigned long thread = 0;  // the thread the context is current on, 0 for none
  LogCallback logCallback = nullptr;
  shared_list<ZorvelContext*> shareGroup;
  // Whether the context was told that it uses an object of another share
  // group, which the driver shares with it: once is enough.
  bool toldOfUnsharedObject = false;

  // Whether a glBegin is open: set and cleared by the fixed-function
  // emulator's glBegin and glEnd (setPairOpen), which ignore an unbalanced
  // call as GL does; the counters below only indent the log. While it is
  // open the application's calls enter the chain by its walks inside a
  // pair, which refuse every command GL refuses there.
  bool beginEndOpen = false;
  // From the emulator's glBegin and glEnd, which run inside a GL call of
  // the context, on a thread it is current on: that thread's entry points
  // enter by the walks of the pair from now on.
  void setPairOpen(bool open) {
    beginEndOpen = open;
    Thread::walksOfThread = dispatcher.entryWalks(open);
  }
  // The same at the emulator's clean-up, which may run on a thread the
  // context is not current on, whose walks stay as they are.
  void closePair() {
    beginEndOpen = false;
    if (Thread::contextOfThread == this) Thread::walksOfThread = entryWalks();
  }
  const EntryWalks* entryWalks() const { return dispatcher.entryWalks(beginEndOpen); }

  // Whether an emulator is putting back state the application set before
  // (the attribute stacks' pops, the client defaults): what the driver lacks
  // of it is dropped without the warning the application's own call gets.
  bool restoringState = false;

  // Nesting of paired calls; each level indents log lines by two blanks.
  unsigned beginEndDepth = 0;
  unsigned pushMatrixDepth = 0;
  unsigned pushAttribDepth = 0;
  unsigned newListDepth = 0;

 private:
  void createEmulators();
};

template <class T>
void ZorvelContext::numExtensions(T* value) const {
  if (value) *value = static_cast<T>(extensionSet.size());
}

}  // namespace Zorvel
