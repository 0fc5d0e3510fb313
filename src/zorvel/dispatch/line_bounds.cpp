#include "dispatch/line_bounds.h"

#include <string>

#include "core/context.h"
#include "core/dispatcher.h"
#include "core/thread.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/helper.h"
#include "info/token.h"

namespace Zorvel {
namespace Bound {

namespace {

// The thread's context where its driver may be asked, or null.
const ZorvelContext* askableContext() {
  const ZorvelContext* ctx = Thread::ContextOfThread();
  return ctx && Dispatcher::isEnabled(ctx->dispatcher.driver) ? ctx : nullptr;
}

// The driver table of the thread's context, or null where nothing may be
// asked.
const DispatchTableGL* driverTable() {
  const ZorvelContext* ctx = askableContext();
  return ctx ? &ctx->dispatcher.driver : nullptr;
}

// A limit of the layer's answers, or `fallback` where the context has not
// described its driver yet.
long long answeredLimit(std::uint32_t EmuInfo::*limit, long long fallback) {
  const ZorvelContext* ctx = Thread::ContextOfThread();
  const EmuInfo* info = ctx ? static_cast<const EmuInfo*>(ctx->emuInfo) : nullptr;
  if (!info || !(info->*limit)) return fallback;
  return info->*limit;
}

long long within(long long n, long long limit) { return n >= 0 && n <= limit ? n : 0; }

// A count GL takes once the call's enums are judged: none of a negative one.
long long nonNegative(long long n) { return n > 0 ? n : 0; }

bool isShader(GLuint shader) {
  const DispatchTableGL* driver = driverTable();
  if (!driver || shader == 0) return false;
  const Proc::glIsShader is = driver->get<Slot::glIsShader>();
  return is && is(shader);
}

bool isProgram(const DispatchTableGL& driver, GLuint program) {
  const Proc::glIsProgram is = driver.get<Slot::glIsProgram>();
  return program != 0 && is && is(program);
}

// A uniform type by what its calls send: the scalar kind, the values of an
// element, and whether it is a matrix.
struct Shape {
  char kind;  // 'f', 'i', 'u', 'd', 'b' (bool), 's' (sampler or image: takes one int)
  int values;
  bool matrix;
};

Shape shapeOf(GLenum type) {
  switch (type) {
    case Float: return {'f', 1, false};
    case Vec2: return {'f', 2, false};
    case Vec3: return {'f', 3, false};
    case Vec4: return {'f', 4, false};
    case Int: return {'i', 1, false};
    case IVec2: return {'i', 2, false};
    case IVec3: return {'i', 3, false};
    case IVec4: return {'i', 4, false};
    case UInt: return {'u', 1, false};
    case UVec2: return {'u', 2, false};
    case UVec3: return {'u', 3, false};
    case UVec4: return {'u', 4, false};
    case Double: return {'d', 1, false};
    case DVec2: return {'d', 2, false};
    case DVec3: return {'d', 3, false};
    case DVec4: return {'d', 4, false};
    case 0x8B56: return {'b', 1, false};  // GL_BOOL
    case 0x8B57: return {'b', 2, false};
    case 0x8B58: return {'b', 3, false};
    case 0x8B59: return {'b', 4, false};
    case Mat2: return {'f', 4, true};
    case Mat3: return {'f', 9, true};
    case Mat4: return {'f', 16, true};
    case Mat2x3: case Mat3x2: return {'f', 6, true};
    case Mat2x4: case Mat4x2: return {'f', 8, true};
    case Mat3x4: case Mat4x3: return {'f', 12, true};
    case DMat2: return {'d', 4, true};
    case DMat3: return {'d', 9, true};
    case DMat4: return {'d', 16, true};
    case DMat2x3: case DMat3x2: return {'d', 6, true};
    case DMat2x4: case DMat4x2: return {'d', 8, true};
    case DMat3x4: case DMat4x3: return {'d', 12, true};
    default: return {'s', 1, false};
  }
}

// Whether GL lets a call of shape `call` set a uniform of `type`: its own
// type, a boolean of as many values from a float, int or unsigned call, a
// sampler or image from a single int.
bool takes(GLenum type, UniformCall call) {
  if (type == GLenum(call)) return true;
  const Shape uniform = shapeOf(type), sent = shapeOf(call);
  if (uniform.matrix || sent.matrix || uniform.values != sent.values) return false;
  if (uniform.kind == 'b') return sent.kind == 'f' || sent.kind == 'i' || sent.kind == 'u';
  return uniform.kind == 's' && sent.kind == 'i' && sent.values == 1;
}

struct Uniform {
  GLenum type = 0;
  bool array = false;
  long long remaining = 0;  // the elements from the location to the uniform's end
};

// The active uniform of a linked program that holds `location`: an array's
// element is found by its base location and then asked by name, so no
// layout of the locations is assumed.
bool uniformAt(const DispatchTableGL& driver, GLuint program, GLint location, Uniform& found) {
  const auto getProgramiv = driver.get<Slot::glGetProgramiv>();
  const auto getActiveUniform = driver.get<Slot::glGetActiveUniform>();
  const auto getUniformLocation = driver.get<Slot::glGetUniformLocation>();
  if (!getProgramiv || !getActiveUniform || !getUniformLocation) return false;
  GLint linked = 0, count = 0, longest = 0;
  getProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  getProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  getProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::string name(std::size_t(longest > 0 ? longest : 1), '\0');
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    getActiveUniform(program, GLuint(i), GLsizei(name.size()), &length, &size, &type, &name[0]);
    const std::string base(name.data(), std::size_t(length > 0 ? length : 0));
    const GLint first = getUniformLocation(program, base.c_str());
    if (first < 0 || location < first || location - first >= size) continue;
    const bool array = base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0;
    const GLint element = location - first;
    if (element > 0) {
      const std::string named = array ? base.substr(0, base.size() - 3) + "[" + std::to_string(element) + "]" : "";
      if (!array || getUniformLocation(program, named.c_str()) != location) continue;
    }
    found.type = type;
    found.array = array;
    found.remaining = size - element;
    return true;
  }
  return false;
}

long long uniformValuesOf(const DispatchTableGL& driver, GLuint program, long long location, long long count,
                          UniformCall call) {
  if (location < 0 || count <= 0 || !isProgram(driver, program)) return 0;
  Uniform uniform;
  if (!uniformAt(driver, program, GLint(location), uniform) || !takes(uniform.type, call)) return 0;
  // A uniform that is no array takes one element, and GL refuses a count above.
  if (!uniform.array && count > 1) return 0;
  const long long elements = count < uniform.remaining ? count : uniform.remaining;
  return elements * shapeOf(call).values;
}

}  // namespace

long long drawBuffers(long long n) { return within(n, answeredLimit(&EmuInfo::maxDrawBuffers, 8)); }

long long viewportValues(long long first, long long count, long long values) {
  const long long viewports = answeredLimit(&EmuInfo::maxViewports, 16);
  return count >= 0 && first >= 0 && first + count <= viewports ? count * values : 0;
}

long long multiDraw(GLenum mode, long long drawcount) { return helper::drawMode(mode) ? nonNegative(drawcount) : 0; }

long long multiDrawElements(GLenum mode, GLenum type, long long drawcount) {
  return helper::size::drawIndex(type) ? multiDraw(mode, drawcount) : 0;
}

long long programString(GLenum target, GLenum format, long long len) {
  const bool program = target == 0x8620 /* GL_VERTEX_PROGRAM_ARB */ || target == 0x8804 /* GL_FRAGMENT_PROGRAM_ARB */;
  return program && format == 0x8875 /* GL_PROGRAM_FORMAT_ASCII_ARB */ && len > 0 ? len : 0;
}

long long nvProgram(GLenum target, long long len) {
  const bool program = target == 0x8620 /* GL_VERTEX_PROGRAM_NV */ || target == 0x8621 /* GL_VERTEX_STATE_PROGRAM_NV */ ||
                       target == 0x8870 /* GL_FRAGMENT_PROGRAM_NV */;
  return program ? nonNegative(len) : 0;
}

long long shaderStrings(GLuint shader, long long count) { return count > 0 && isShader(shader) ? count : 0; }

long long feedbackVaryings(GLuint program, long long count, GLenum bufferMode) {
  const DispatchTableGL* driver = driverTable();
  if (!driver || count <= 0 || !isProgram(*driver, program)) return 0;
  if (bufferMode == GL_INTERLEAVED_ATTRIBS) return count;
  // GL_MAX_TRANSFORM_FEEDBACK_SEPARATE_ATTRIBS is at least 4; a driver with
  // more is not asked, so a longer separate list shows none of its names.
  return bufferMode == GL_SEPARATE_ATTRIBS && count <= 4 ? count : 0;
}

long long programSources(GLenum type, long long count) {
  switch (type) {
    case GL_VERTEX_SHADER:
    case GL_FRAGMENT_SHADER:
    case GL_GEOMETRY_SHADER:
    case GL_TESS_CONTROL_SHADER:
    case GL_TESS_EVALUATION_SHADER:
    case GL_COMPUTE_SHADER: return nonNegative(count);
    default: return 0;
  }
}

long long pixelMapValues(GLenum map, long long mapsize) {
  if (map < GL_PIXEL_MAP_I_TO_I || map > GL_PIXEL_MAP_A_TO_A) return 0;
  // The pixel-transfer emulator answers GL_MAX_PIXEL_MAP_TABLE with 256.
  if (mapsize < 1 || mapsize > 256) return 0;
  const bool ofIndices = map <= GL_PIXEL_MAP_I_TO_A;
  if (ofIndices && (mapsize & (mapsize - 1))) return 0;
  const ZorvelContext* ctx = askableContext();
  if (!ctx) return 0;
  const DispatchTableGL* driver = &ctx->dispatcher.driver;
  const ContextInfo* info = ctx->contextInfo;
  // Only a driver that has pixel-unpack buffers is asked for the binding;
  // none can be bound in one that has none.
  const bool buffers = info && info->hasPixelBuffers();
  const Proc::glGetIntegerv getIntegerv = driver->get<Slot::glGetIntegerv>();
  if (buffers && getIntegerv) {
    GLint bound = 0;
    getIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &bound);
    if (bound) return 0;
  }
  return mapsize;
}

namespace {

bool debugLength(long long length) { return length < answeredLimit(&EmuInfo::maxDebugMessageLength, 1024); }

bool applicationSource(GLenum source) {
  return source == GL_DEBUG_SOURCE_APPLICATION || source == GL_DEBUG_SOURCE_THIRD_PARTY;
}

bool debugType(GLenum type) {
  return (type >= GL_DEBUG_TYPE_ERROR && type <= GL_DEBUG_TYPE_OTHER) ||
         (type >= GL_DEBUG_TYPE_MARKER && type <= GL_DEBUG_TYPE_POP_GROUP);
}

bool debugSeverity(GLenum severity) {
  return (severity >= GL_DEBUG_SEVERITY_HIGH && severity <= GL_DEBUG_SEVERITY_LOW) ||
         severity == GL_DEBUG_SEVERITY_NOTIFICATION;
}

}  // namespace

bool debugMessageTaken(GLenum source, GLenum type, GLenum severity, long long length) {
  return applicationSource(source) && debugType(type) && debugSeverity(severity) && debugLength(length);
}

bool debugMessageTakenAMD(GLenum category, GLenum severity, long long length) {
  const bool categoryKnown = category >= GL_DEBUG_CATEGORY_API_ERROR_AMD && category <= GL_DEBUG_CATEGORY_OTHER_AMD;
  const bool severityKnown = severity >= GL_DEBUG_SEVERITY_HIGH_AMD && severity <= GL_DEBUG_SEVERITY_LOW_AMD;
  return categoryKnown && severityKnown && debugLength(length);
}

bool debugGroupTaken(GLenum source, long long length) { return applicationSource(source) && debugLength(length); }

long long debugMessage(GLenum source, GLenum type, GLenum severity, long long length) {
  return debugMessageTaken(source, type, severity, length) ? length : 0;
}

long long debugMessageAMD(GLenum category, GLenum severity, long long length) {
  return debugMessageTakenAMD(category, severity, length) ? length : 0;
}

long long debugGroup(GLenum source, long long length) { return debugGroupTaken(source, length) ? length : 0; }

unsigned labelQuery(GLenum identifier) {
  switch (identifier) {
    case GL_BUFFER: return Slot::glIsBuffer;
    case GL_SHADER: return Slot::glIsShader;
    case GL_PROGRAM: return Slot::glIsProgram;
    case GL_VERTEX_ARRAY: return Slot::glIsVertexArray;
    case GL_QUERY: return Slot::glIsQuery;
    case GL_PROGRAM_PIPELINE: return Slot::glIsProgramPipeline;
    case GL_TRANSFORM_FEEDBACK: return Slot::glIsTransformFeedback;
    case GL_SAMPLER: return Slot::glIsSampler;
    case GL_TEXTURE: return Slot::glIsTexture;
    case GL_RENDERBUFFER: return Slot::glIsRenderbuffer;
    case GL_FRAMEBUFFER: return Slot::glIsFramebuffer;
    case GL_DISPLAY_LIST: return Slot::glIsList;
    default: return Slot::Count;
  }
}

unsigned markerLabelQuery(GLenum type) {
  switch (type) {
    case GL_TEXTURE: return Slot::glIsTexture;
    case GL_FRAMEBUFFER: return Slot::glIsFramebuffer;
    case GL_RENDERBUFFER: return Slot::glIsRenderbuffer;
    case GL_BUFFER_OBJECT_EXT: return Slot::glIsBuffer;
    case GL_SHADER_OBJECT_EXT: return Slot::glIsShader;
    case GL_PROGRAM_OBJECT_EXT: return Slot::glIsProgram;
    case GL_VERTEX_ARRAY_OBJECT_EXT: return Slot::glIsVertexArray;
    case GL_QUERY_OBJECT_EXT: return Slot::glIsQuery;
    case GL_PROGRAM_PIPELINE_OBJECT_EXT: return Slot::glIsProgramPipeline;
    case GL_TRANSFORM_FEEDBACK: return Slot::glIsTransformFeedback;
    case GL_SAMPLER: return Slot::glIsSampler;
    default: return Slot::Count;
  }
}

// GL_MAX_LABEL_LENGTH is at least 256; a driver with more is not asked, so
// a longer label shows none of its characters.
long long labelLength(long long length) { return length < 256 ? length : 0; }

long long markerLabelLength(long long length) {
  if (length < 0) return 0;
  return length == 0 ? -1 : labelLength(length);
}

namespace {

// Whether the driver takes a label by its function of slot `labels`: it
// has the function (one it lacks reads nothing), and holds an object of
// `name`, the name (or sync object) it is given, that its query of slot
// `query` (a glIs* of one name) knows.
template <class Name>
bool driverLabels(unsigned labels, unsigned query, Name name) {
  const DispatchTableGL* driver = driverTable();
  if (!driver || !driver->slots[labels] || query >= Slot::Count || !driver->slots[query]) return false;
  return reinterpret_cast<GLboolean (*)(Name)>(driver->slots[query])(name) == GL_TRUE;
}

}  // namespace

long long label(GLenum identifier, GLuint name, long long length) {
  return driverLabels(Slot::glObjectLabel, labelQuery(identifier), name) ? labelLength(length) : 0;
}

long long markerLabel(GLenum type, GLuint object, long long length) {
  return driverLabels(Slot::glLabelObjectEXT, markerLabelQuery(type), object) ? markerLabelLength(length) : 0;
}

long long ptrLabel(const void* ptr, long long length) {
  const GLsync sync = static_cast<GLsync>(const_cast<void*>(ptr));
  return driverLabels(Slot::glObjectPtrLabel, Slot::glIsSync, sync) ? labelLength(length) : 0;
}

long long namedString(GLenum type, long long length) {
  return type == 0x8DAE /* GL_SHADER_INCLUDE_ARB */ ? length : 0;
}

long long shaderValues(GLuint shader, GLenum pname) {
  return isShader(shader) ? helper::size::shaderiv(pname) : 0;
}

long long programValues(GLuint program, GLenum pname) {
  const DispatchTableGL* driver = driverTable();
  return driver && isProgram(*driver, program) ? helper::size::programiv(pname) : 0;
}

long long subroutineParameter(GLenum target, GLuint index) {
  const DispatchTableGL* driver = driverTable();
  if (!driver || !driver->get<Slot::glGetProgramSubroutineParameteruivNV>()) return 0;
  switch (target) {
    case 0x8620:  // GL_VERTEX_PROGRAM_ARB
    case 0x8804:  // GL_FRAGMENT_PROGRAM_ARB
    case 0x8C26:  // GL_GEOMETRY_PROGRAM_NV
    case 0x891E:  // GL_TESS_CONTROL_PROGRAM_NV
    case 0x891F:  // GL_TESS_EVALUATION_PROGRAM_NV
    case 0x90FB:  // GL_COMPUTE_PROGRAM_NV
      break;
    default: return 0;
  }
  // A driver with the call has the extension, whose limit it answers.
  const Proc::glGetIntegerv get = driver->get<Slot::glGetIntegerv>();
  GLint parameters = 0;
  if (get) get(0x8F44 /* GL_MAX_PROGRAM_SUBROUTINE_PARAMETERS_NV */, &parameters);
  return parameters > 0 && index < GLuint(parameters) ? 1 : 0;
}

long long patchValues(GLenum pname) {
  switch (pname) {
    case 0x8E74:  // GL_PATCH_DEFAULT_OUTER_LEVEL
      return 4;
    case 0x8E73:  // GL_PATCH_DEFAULT_INNER_LEVEL
      return 2;
  }
  return 0;
}

long long vertexAttribValues(GLuint index, GLenum pname) {
  if (index >= answeredLimit(&EmuInfo::maxVertexAttribs, 16)) return 0;
  return pname == 0x8626 /* GL_CURRENT_VERTEX_ATTRIB */ ? 4 : 1;
}

bool samplerHeld(GLuint sampler) {
  const DispatchTableGL* driver = driverTable();
  const Proc::glIsSampler is = driver ? driver->get<Slot::glIsSampler>() : nullptr;
  return sampler != 0 && is && is(sampler);
}

long long samplerValues(GLuint sampler, GLenum pname) {
  return samplerHeld(sampler) ? helper::size::samplerParameterv(pname) : 0;
}

long long fontName(GLenum fontTarget) {
  const bool named = fontTarget == 0x9072 /* GL_STANDARD_FONT_NAME_NV */ ||
                     fontTarget == 0x9073 /* GL_SYSTEM_FONT_NAME_NV */ || fontTarget == 0x9074 /* GL_FILE_NAME_NV */;
  return named ? -1 : 0;
}

long long attributeRun(long long index, long long count, long long values) {
  return index >= 0 && count >= 0 && index + count <= 16 ? count * values : 0;
}

long long debugIds(GLenum source, GLenum type, GLenum severity, long long count) {
  const bool sourceKnown = source >= GL_DEBUG_SOURCE_API && source <= GL_DEBUG_SOURCE_OTHER;
  return sourceKnown && debugType(type) && severity == GL_DONT_CARE ? nonNegative(count) : 0;
}

namespace {

bool pathCoordType(GLenum type) {
  switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_FLOAT: return true;
    default: return false;
  }
}

bool pathCounts(long long numCommands, long long numCoords, GLenum coordType) {
  return numCommands >= 0 && numCoords >= 0 && pathCoordType(coordType);
}

// Whether the commands are all GL's and take numCoords coordinates.
bool commandsTake(long long numCommands, const GLubyte* commands, long long numCoords) {
  if (numCommands > 0 && !commands) return false;
  long long taken = 0;
  for (long long i = 0; i < numCommands; ++i) {
    const int coordinates = Token::pathCommandCoordinates(commands[i]);
    if (coordinates < 0) return false;
    taken += coordinates;
  }
  return taken == numCoords;
}

// How many commands or coordinates (`pname`) the path the driver holds of
// that name has; -1 for a name that is no path.
long long pathHolds(GLuint path, GLenum pname) {
  const DispatchTableGL* driver = driverTable();
  const Proc::glIsPathNV isPath = driver ? driver->get<Slot::glIsPathNV>() : nullptr;
  const Proc::glGetPathParameterivNV get = driver ? driver->get<Slot::glGetPathParameterivNV>() : nullptr;
  if (!isPath || !get || !isPath(path)) return -1;
  GLint count = -1;
  get(path, pname, &count);
  return count;
}

bool replacedWithin(GLuint path, long long commandStart, long long commandsToDelete) {
  const long long commands = pathHolds(path, GL_PATH_COMMAND_COUNT_NV);
  return commandStart >= 0 && commandsToDelete >= 0 && commandStart + commandsToDelete <= commands;
}

}  // namespace

long long pathCommands(long long numCommands, long long numCoords, GLenum coordType) {
  return pathCounts(numCommands, numCoords, coordType) ? numCommands : 0;
}

long long pathCoords(long long numCommands, const GLubyte* commands, long long numCoords, GLenum coordType) {
  return pathCounts(numCommands, numCoords, coordType) && commandsTake(numCommands, commands, numCoords) ? numCoords
                                                                                                          : 0;
}

long long pathSubCommands(GLuint path, long long commandStart, long long commandsToDelete, long long numCommands,
                          long long numCoords, GLenum coordType) {
  const bool taken =
      pathCounts(numCommands, numCoords, coordType) && replacedWithin(path, commandStart, commandsToDelete);
  return taken ? numCommands : 0;
}

long long pathSubCommandCoords(GLuint path, long long commandStart, long long commandsToDelete,
                               long long numCommands, const GLubyte* commands, long long numCoords,
                               GLenum coordType) {
  const bool taken = pathCounts(numCommands, numCoords, coordType) &&
                     replacedWithin(path, commandStart, commandsToDelete) &&
                     commandsTake(numCommands, commands, numCoords);
  return taken ? numCoords : 0;
}

long long pathSubCoords(GLuint path, long long coordStart, long long numCoords, GLenum coordType) {
  if (coordStart < 0 || numCoords < 0 || !pathCoordType(coordType)) return 0;
  return coordStart + numCoords <= pathHolds(path, GL_PATH_COORD_COUNT_NV) ? numCoords : 0;
}

long long programUniformValues(GLuint program, long long location, long long count, UniformCall call) {
  const DispatchTableGL* driver = driverTable();
  return driver ? uniformValuesOf(*driver, program, location, count, call) : 0;
}

long long uniformValues(long long location, long long count, UniformCall call) {
  const DispatchTableGL* driver = driverTable();
  if (!driver || location < 0 || count <= 0) return 0;
  const Proc::glGetIntegerv getIntegerv = driver->get<Slot::glGetIntegerv>();
  if (!getIntegerv) return 0;
  GLint program = 0;
  getIntegerv(GL_CURRENT_PROGRAM, &program);
  return uniformValuesOf(*driver, GLuint(program), location, count, call);
}

}  // namespace Bound
}  // namespace Zorvel
