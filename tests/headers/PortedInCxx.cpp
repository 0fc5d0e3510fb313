// The program of PortedInC.c compiled as C++ (98 and 17): the desktop GL
// headers' renamed prototypes agree with zgl.h's in the linkage of C too.
#include "PortedInC.c"
