/* The scene of the shapes example (scene.c), drawn into the current context.
   scene.c is compiled twice: with <zorvel/gl_names.h>, so that its calls go
   to Zorvel, and with SHAPES_DESKTOP, without it, so that the same calls go
   to the system's desktop GL for the reference picture; the functions of that
   copy carry the prefix "desktop". */
#ifndef SHAPES_SCENE_H
#define SHAPES_SCENE_H

enum { SCENE_SIZE = 256 };

/* Once after the context is current: the projection, fog and the terrain's
   buffer and texture. */
void setUpScene(void);
/* One frame: the terrain turned by `angle` degrees about the vertical. */
void drawScene(float angle);
/* The frame's SCENE_SIZE x SCENE_SIZE RGBA pixels, bottom row first; 0 when
   the context recorded a GL error. */
int readScene(unsigned char* pixels);

void desktopSetUpScene(void);
void desktopDrawScene(float angle);
int desktopReadScene(unsigned char* pixels);

#endif
