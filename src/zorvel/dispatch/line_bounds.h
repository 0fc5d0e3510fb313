#pragma once
// How much of the application's memory a call line may read where the call
// gives a count: as much as GL itself reads, judged from the arguments, the
// limits the layer answers and queries that cannot fail. GL reads nothing
// of a call it refuses, so a line of a refused call shows no element; the
// application's line is written before any layer judges the call, and the
// driver's after the driver refused it, so neither may trust the count.
// Both lines call these (the rendering rows of gen/data/render); each
// answers a number of elements (values, bytes, strings) to show.
//
// The queries go to the driver table directly, never through the logging
// layer: they write no line and raise and take no error. With no context or
// the driver layer off, nothing is read.
#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace Bound {

// glDrawBuffers and its forms: n buffers, for 0 <= n <= GL_MAX_DRAW_BUFFERS
// as the layer answers it.
long long drawBuffers(long long n);

// glDepthRangeArrayv, glScissorArrayv, glViewportArrayv: count entries of
// `values` values each, where first + count stays within GL_MAX_VIEWPORTS.
long long viewportValues(long long first, long long count, long long values);

// The multi-draws: drawcount counts (firsts, base vertices) where the mode
// is one GL draws and, for the element forms, the index type one GL takes.
long long multiDraw(GLenum mode, long long drawcount);
long long multiDrawElements(GLenum mode, GLenum type, long long drawcount);

// glProgramStringARB and glNamedProgramStringEXT: len characters for a
// vertex or fragment program in the ASCII format, GL's only one.
long long programString(GLenum target, GLenum format, long long len);

// The sources of glShaderSource (and the include paths of
// glCompileShaderIncludeARB): count strings and lengths where `shader` is
// a shader the driver holds.
long long shaderStrings(GLuint shader, long long count);

// The varyings of glTransformFeedbackVaryings: count names where `program`
// is a program the driver holds and the buffer mode is GL's.
long long feedbackVaryings(GLuint program, long long count, GLenum bufferMode);

// glLoadProgramNV: len bytes of a vertex, vertex state or fragment program.
long long nvProgram(GLenum target, long long len);

// glCreateShaderProgramv: count sources of a shader type GL has.
long long programSources(GLenum type, long long count);

// glPixelMap*v: mapsize values of a map GL has, within GL_MAX_PIXEL_MAP_TABLE
// (a power of two for the maps of colour indices), and none while a
// pixel-unpack buffer is bound, where the pointer is an offset into it.
long long pixelMapValues(GLenum map, long long mapsize);

// Whether GL takes a debug message, judged as GL judges it before it reads
// a character: glDebugMessageInsert and its ARB form (one function in GL) a
// source of the application or a third party, one of GL's types and
// severities; the AMD form one of its categories and severities;
// glPushDebugGroup the source alone; each a length below
// GL_MAX_DEBUG_MESSAGE_LENGTH as the layer answers it (a negative one, of a
// NUL-terminated text, GL measures as it reads it). The entry points make
// no marker of a message GL refuses.
bool debugMessageTaken(GLenum source, GLenum type, GLenum severity, long long length);
bool debugMessageTakenAMD(GLenum category, GLenum severity, long long length);
bool debugGroupTaken(GLenum source, long long length);
// What their lines show of the text: the length as given (negative for a
// NUL-terminated text) where GL takes the message; 0, no character, where
// it refuses it.
long long debugMessage(GLenum source, GLenum type, GLenum severity, long long length);
long long debugMessageAMD(GLenum category, GLenum severity, long long length);
long long debugGroup(GLenum source, long long length);

// The labels GL takes, of an object GL holds. GL judges a label's
// identifier and then its name before it reads a character, and reads
// nothing of a length past its longest.
//
// The slot of the glIs* query of the objects a label names: of
// glObjectLabel's identifier, and of glLabelObjectEXT's type; Slot::Count
// for one GL refuses.
unsigned labelQuery(GLenum identifier);
unsigned markerLabelQuery(GLenum type);
// The length of a label GL takes, as a text's: the length as given
// (negative for a NUL-terminated text) below the 256 characters every
// GL_MAX_LABEL_LENGTH holds, 0, no character, for a longer one; for
// glLabelObjectEXT, where a length of 0 means NUL-terminated, -1 for that,
// and 0 for a negative length, which GL refuses.
long long labelLength(long long length);
long long markerLabelLength(long long length);
// The driver line's: the label's length where the driver has the call and
// holds an object of the name it is given and of the kind (its own glIs*
// query, one it lacks holding none), and for glObjectPtrLabel where the
// pointer is a sync object it holds; none otherwise: a driver without the
// call reads nothing. (The application's line asks the layer, whose names
// are the application's: Entry::label.)
long long label(GLenum identifier, GLuint name, long long length);
long long markerLabel(GLenum type, GLuint object, long long length);
long long ptrLabel(const void* ptr, long long length);

// glNamedStringARB: the length as given for GL's one type of named string.
long long namedString(GLenum type, long long length);

// What glGetShaderiv and glGetProgramiv wrote: the values of the pname
// where the driver holds the shader or program; none else, which GL
// refuses before it writes.
long long shaderValues(GLuint shader, GLenum pname);
long long programValues(GLuint program, GLenum pname);

// What glGetProgramSubroutineParameteruivNV wrote: one value of a program
// target of the extension, below its GL_MAX_PROGRAM_SUBROUTINE_PARAMETERS_NV,
// where the driver has the call; none else.
long long subroutineParameter(GLenum target, GLuint index);

// glPatchParameterfv: the four outer or two inner tessellation levels of
// its pnames; none of a pname GL refuses.
long long patchValues(GLenum pname);

// What a glGetVertexAttrib*v query wrote: four values for the current value
// of the attribute, one for another pname, none for an index past the
// GL_MAX_VERTEX_ATTRIBS the layer answers, which GL refuses before it writes.
long long vertexAttribValues(GLuint index, GLenum pname);

// What a glGetSamplerParameter*v query wrote: as many values as the pname
// has, where `sampler` is a sampler the driver holds; none else.
long long samplerValues(GLuint sampler, GLenum pname);
// Whether `sampler` is a sampler the driver holds (a driver without
// samplers holds none): GL reads no value of a glSamplerParameter*v call
// of another name.
bool samplerHeld(GLuint sampler);

// The font name of glPathGlyphsNV and glPathGlyphRangeNV: NUL-terminated
// (as a text's length, -1) for the three font targets, whose names GL reads;
// none for a target it refuses.
long long fontName(GLenum fontTarget);

// glVertexAttribs*NV: count attributes of `values` values each from
// `index`, where the run stays within the 16 attributes of the extension.
long long attributeRun(long long index, long long count, long long values);

// glDebugMessageControl*: count ids, where the enums are GL's and name one
// source and one type at every severity, the only filter ids may refine.
long long debugIds(GLenum source, GLenum type, GLenum severity, long long count);

// NV path data. glPathCommandsNV: numCommands commands where both counts
// are not negative and the coordinate type is one of the five; its coords
// as many where GL takes the call further: every command one GL has (GL
// reads the commands to judge them) and the coordinates they take
// numCoords.
long long pathCommands(long long numCommands, long long numCoords, GLenum coordType);
long long pathCoords(long long numCommands, const GLubyte* commands, long long numCoords, GLenum coordType);
// glPathSubCommandsNV the same, of a path the driver holds, the commands
// replaced (from commandStart, commandsToDelete of them) within its
// commands; glPathSubCoordsNV numCoords coordinates of a type GL has, of a
// path the driver holds, from coordStart within its coordinates. GL
// refuses either for a name that is no path, reading nothing.
long long pathSubCommands(GLuint path, long long commandStart, long long commandsToDelete, long long numCommands,
                          long long numCoords, GLenum coordType);
long long pathSubCommandCoords(GLuint path, long long commandStart, long long commandsToDelete,
                               long long numCommands, const GLubyte* commands, long long numCoords,
                               GLenum coordType);
long long pathSubCoords(GLuint path, long long coordStart, long long numCoords, GLenum coordType);

// The shape of the values a uniform call sends: the GL type whose uniforms
// take that call's values unconverted.
enum UniformCall : GLenum {
  Float = 0x1406, Vec2 = 0x8B50, Vec3 = 0x8B51, Vec4 = 0x8B52,
  Int = 0x1404, IVec2 = 0x8B53, IVec3 = 0x8B54, IVec4 = 0x8B55,
  UInt = 0x1405, UVec2 = 0x8DC6, UVec3 = 0x8DC7, UVec4 = 0x8DC8,
  Double = 0x140A, DVec2 = 0x8FFC, DVec3 = 0x8FFD, DVec4 = 0x8FFE,
  Mat2 = 0x8B5A, Mat3 = 0x8B5B, Mat4 = 0x8B5C, Mat2x3 = 0x8B65, Mat2x4 = 0x8B66,
  Mat3x2 = 0x8B67, Mat3x4 = 0x8B68, Mat4x2 = 0x8B69, Mat4x3 = 0x8B6A,
  DMat2 = 0x8F46, DMat3 = 0x8F47, DMat4 = 0x8F48, DMat2x3 = 0x8F49, DMat2x4 = 0x8F4A,
  DMat3x2 = 0x8F4B, DMat3x4 = 0x8F4C, DMat4x2 = 0x8F4D, DMat4x3 = 0x8F4E,
};

// The values a uniform call of shape `call` sends to `location` of
// `program`: none for location -1, a negative count, a location the
// program's executable lacks or a uniform of another type; for a uniform
// that is no array at most one element, for an array the elements from the
// location to its end; each element as many values as the shape has.
long long programUniformValues(GLuint program, long long location, long long count, UniformCall call);
// The same for the driver's current program: what the driver line's call
// set. (The application's line asks for the application's current program,
// Entry::uniformValues.)
long long uniformValues(long long location, long long count, UniformCall call);

}  // namespace Bound
}  // namespace Zorvel
