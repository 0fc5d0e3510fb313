/* Preloaded under build/bench/iff_bench by scripts/count-driver-work.sh:
 * counts two kinds of the driver's work that its timing hides.
 *  - functions llvmpipe compiles (each compiled shader, setup or fetch
 *    function is asked for by LLVMGetPointerToGlobal), and
 *  - copies of 30 to 40 KB: llvmpipe copies its fragment state, of that
 *    size in Mesa 22.3, into the scene whenever it changes.
 * The counts are written to standard error at exit. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static atomic_long compiled, stateCopies;

static void report(void) {
  fprintf(stderr, "driver work: compiled %ld state-copies %ld\n", (long)compiled, (long)stateCopies);
}

__attribute__((constructor)) static void start(void) { atexit(report); }

/* memmove does what memcpy does and is not wrapped here. */
void* memcpy(void* to, const void* from, size_t bytes) {
  if (bytes >= 30000 && bytes <= 40000) atomic_fetch_add(&stateCopies, 1);
  return memmove(to, from, bytes);
}

void* LLVMGetPointerToGlobal(void* engine, void* global) {
  static void* (*next)(void*, void*);
  if (!next) next = (void* (*)(void*, void*))dlsym(RTLD_NEXT, "LLVMGetPointerToGlobal");
  atomic_fetch_add(&compiled, 1);
  return next(engine, global);
}
