#ifndef ZORVEL_ZORVEL_H
#define ZORVEL_ZORVEL_H
/* Zorvel's context functions and the publishing of the OpenGL ES 2.0 driver
   it draws through. C and C++; it needs no GL header (the GL calls
   themselves are in <zorvel/zgl.h>).

   Start-up, in this order:
     1. ZorvelForceES2(), before eglInitialize, when the application makes
        its own EGL context (Mesa makes ES 3.2 otherwise);
     2. ZorvelLoadES2(NULL): opens libGLESv2.so.2 and publishes its functions
        for every driver call of the process;
     3. the application's EGL context, made current with eglMakeCurrent;
     4. ZorvelMakeCurrent(eglContext): Zorvel's context for it, current on the
        calling thread; zgl... calls go to it from here on.
   A context made current before an interface is published (or with one that
   lacks functions), or while its EGL context is not the one current on the
   calling thread (another is, or none is), is refused with one error line:
   no context is made, none is left current, and the call made in the right
   order afterwards makes it. A zgl... call on a thread
   with no current context does nothing; the thread's first one warns once. */

#ifdef __cplusplus
extern "C" {
#endif

/* Asks Mesa for a strict ES 2.0 context (MESA_GLES_VERSION_OVERRIDE=2.0,
   unless the environment sets it already). */
void ZorvelForceES2(void);

/* Opens the ES 2.0 library (libGLESv2.so.2 when path is NULL), resolves its
   ES 2.0 functions into an interface kept for the life of the process and
   publishes it. Returns 1; 0 when the library or one of its functions is
   missing, with one line on standard error naming the path and why, and the
   interface published before (if any) left as it was. */
int ZorvelLoadES2(const char* path);

/* Withdraws the published interface: after the last context is destroyed.
   Calling it before is a misuse, but one that crashes nothing: it says so in
   one warning, every context not destroyed yet stops (a zgl... call made on
   it afterwards does nothing and says nothing, even once an interface is
   published again; the interface left published has functions that do
   nothing and return zero), ZorvelDestroyContext then frees Zorvel's
   own memory of the context without calling the driver, with one warning
   (the context's objects in the driver are left to the driver), and a
   context made current after it is refused as before ZorvelLoadES2. */
void ZorvelUnpublishES2(void);

/* Makes Zorvel's context for the driver context sysCtx (an EGLContext,
   current on this thread) current; the first call for a sysCtx makes the
   context. NULL makes none current. */
void ZorvelMakeCurrent(void* sysCtx);
void ZorvelDestroyContext(void* sysCtx);
/* Puts the contexts of a and b into one share group (before b is first made current). */
void ZorvelShareContext(void* a, void* b);

/* Keeps an error callback in the calling thread's current context and returns
   the callback now kept there (the one given); with no current context it
   keeps nothing and returns NULL. Zorvel only stores it: nothing calls it. */
typedef void (*ZorvelErrorCallback)(unsigned int error);
ZorvelErrorCallback ZorvelSetErrorCallback(ZorvelErrorCallback callback);

/* Applies settings given as a JSON text (the same as in ZORVEL_CONFIG_FILE). */
void ZorvelConfigure(const char* json);

#ifdef __cplusplus
}
#endif

#endif /* ZORVEL_ZORVEL_H */
