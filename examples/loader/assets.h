/* The GL work of the loader example (assets.c), written with plain gl...
   names. assets.c is compiled twice: with <zorvel/gl_names.h>, so that its
   calls go to Zorvel, and with LOADER_DESKTOP, without it, so that the same
   calls go to the system's desktop GL for the reference picture; the
   functions of that copy carry the prefix "desktop". */
#ifndef LOADER_ASSETS_H
#define LOADER_ASSETS_H

enum { PICTURE_SIZE = 128 };

/* What the loader thread makes and the main thread draws with: names of
   the share group. */
typedef struct {
  unsigned int texture, program, buffer;
} Assets;

/* On the loader thread, in its context: uploads the texture, links the
   program, fills the buffer, and waits until they are complete. */
void loadAssets(Assets* assets);
/* On the main thread, in its context: a square textured by the fixed
   function on the left and the same square through the program on the
   right, both read from the buffer. */
void drawWithAssets(const Assets* assets);
/* The frame's PICTURE_SIZE x PICTURE_SIZE RGBA pixels, bottom row first;
   0 when the context recorded a GL error. */
int readPicture(unsigned char* pixels);

void desktopLoadAssets(Assets* assets);
void desktopDrawWithAssets(const Assets* assets);
int desktopReadPicture(unsigned char* pixels);

#endif
