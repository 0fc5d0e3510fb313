// The uniform store of an application program and the instances that
// mirror it: type tables, reading and sending values by type, and the build
// of an instance from shader texts.
#include "emu/iff/shader_instance.h"

#include <algorithm>
#include <cstring>

#include "boost/print/core.hpp"
#include "log/logging.h"

namespace Zorvel {
namespace ShaderInstance {

namespace {

// The flag is tested here, but the caller has already built `text`, so a disabled level saves the
// output and not the cost of formatting.
void warning(const char* file, int line, const std::string& text) {
  if (Logging::enableWarning) Logging::Emit(Logging::warning, file, line, nullptr, text);
}
void error(const char* file, int line, const std::string& text) {
  if (Logging::enableError) Logging::Emit(Logging::error, file, line, nullptr, text);
}

// Both ends count as inside, so a table entry names its first and last enumerant.
bool inRange(GLenum type, GLenum first, GLenum last) { return type >= first && type <= last; }

bool isSampler(GLenum type) {
  return inRange(type, 0x8B5D, 0x8B64) || inRange(type, 0x8DC0, 0x8DC5) || inRange(type, 0x8DC9, 0x8DD8) ||
         inRange(type, 0x9108, 0x910D);
}
bool isImage(GLenum type) {
  return inRange(type, 0x904C, 0x9053) || inRange(type, 0x9055, 0x905E) || inRange(type, 0x9060, 0x9069) ||
         type == 0x906B || type == 0x906C;
}

// The driver's info log of a shader or a program.
template <unsigned GetIv, unsigned GetLog>
std::string infoLog(DispatchTableGL& table, GLuint object) {
  // The slots are template arguments, so one body serves shaders and programs alike. GL's length
  // counts the terminating null while `written` does not: a log of 20 characters gives a length of
  // 21, and the final resize cuts the string to 20. An object without a log gives an empty string.
  GLint length = 0;
  table.call<GetIv>()(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return std::string();
  std::string text(std::size_t(length), '\0');
  GLsizei written = 0;
  table.call<GetLog>()(object, length, &written, &text[0]);
  text.resize(std::size_t(written > 0 && written <= length ? written : 0));
  return text;
}

// The command's values as a uniform of this type takes them: booleans from
// any form, every other family from its own type, matrices from matrix
// commands only, and the element sizes equal.
bool matches(GLenum type, const CommandValues& given) {
  // Indexed by the family that GetUniformApiType returns, so the order here must follow the order
  // of those constants; a new family needs an entry in the same place.
  static const std::uint32_t bytes[] = {0, 8, 4, 4, 4, 8, 4};  // per value, by family
  const int family = GetUniformApiType(type);
  // True when command and uniform agree, both being matrices or neither. Without it four loose
  // floats (16 bytes) would pass for a GL_FLOAT_MAT2, which also takes 16.
  const bool bothMatrix = given.matrix == (family == apiFloatMatrix || family == apiDoubleMatrix);
  GLenum wanted = GL_FLOAT;
  switch (family) {
    case apiDouble:
    case apiDoubleMatrix: wanted = GL_DOUBLE; break;
    case apiInt: wanted = GL_INT; break;
    case apiUnsignedInt: wanted = GL_UNSIGNED_INT; break;
    default: break;
  }
  // A boolean takes int, unsigned and float commands but no doubles. The size test below then
  // compares whole elements: 3 components of 4 bytes fit a GL_FLOAT_VEC3 (12), while 4 components
  // make 16 and are refused. An unknown type falls out through apiNone.
  const bool typeFits = IsBoolType(type) ? given.type != GL_DOUBLE : given.type == wanted;
  return family != apiNone && bothMatrix && typeFits &&
         std::uint64_t(given.components) * bytes[family] == std::uint64_t(GetTypeSize(type));
}

}  // namespace

// ---- Type tables ------------------------------------------------------------------------------

int GetUniformApiType(GLenum type) {
  // Chooses the family of glUniform and glGetUniform calls that carries a type. Booleans and
  // atomic counters travel as ints, and so do samplers and images further down, whose value is a
  // unit number. GetUniform, SetUniform and matches all branch on this result, so a type added
  // here must get its size in GetTypeSize too.
  switch (type) {
    case GL_INT:
    case GL_INT_VEC2:
    case GL_INT_VEC3:
    case GL_INT_VEC4:
    case GL_BOOL:
    case GL_BOOL_VEC2:
    case GL_BOOL_VEC3:
    case GL_BOOL_VEC4:
    case GL_UNSIGNED_INT_ATOMIC_COUNTER: return apiInt;
    case GL_UNSIGNED_INT:
    case GL_UNSIGNED_INT_VEC2:
    case GL_UNSIGNED_INT_VEC3:
    case GL_UNSIGNED_INT_VEC4: return apiUnsignedInt;
    case GL_FLOAT:
    case GL_FLOAT_VEC2:
    case GL_FLOAT_VEC3:
    case GL_FLOAT_VEC4: return apiFloat;
    case GL_DOUBLE:
    case GL_DOUBLE_VEC2:
    case GL_DOUBLE_VEC3:
    case GL_DOUBLE_VEC4: return apiDouble;
    default: break;
  }
  // Matrices are recognised by their element size, which is 0 for any other type.
  if (GetMatrixElementSize(type) == 4) return apiFloatMatrix;
  if (GetMatrixElementSize(type) == 8) return apiDoubleMatrix;
  if (isSampler(type) || isImage(type)) return apiInt;
  return apiNone;
}

// Bytes of one element as the store holds it, tightly packed: a GL_FLOAT_VEC3 takes 12 and is not
// padded to 16. A boolean component takes 4, as it is kept as an int. An unknown type gives 0, and
// so gets no room in the store.
int GetTypeSize(GLenum type) {
  switch (type) {
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_BOOL:
    case GL_UNSIGNED_INT_ATOMIC_COUNTER: return 4;
    case GL_DOUBLE:
    case GL_FLOAT_VEC2:
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
    case GL_UNSIGNED_INT_VEC2: return 8;
    case GL_FLOAT_VEC3:
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
    case GL_UNSIGNED_INT_VEC3: return 12;
    case GL_FLOAT_VEC4:
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
    case GL_UNSIGNED_INT_VEC4:
    case GL_DOUBLE_VEC2: return 16;
    case GL_DOUBLE_VEC3: return 24;
    case GL_DOUBLE_VEC4: return 32;
    default: break;
  }
  // Zero columns mean the type is no matrix. A GL_DOUBLE_MAT4x3 gives 4 * 3 * 8 = 96 bytes.
  const MatrixDims dims = GetMatrixDims(type);
  if (dims.columns) return dims.columns * dims.rows * GetMatrixElementSize(type);
  if (isSampler(type) || isImage(type)) return 4;
  return 0;
}

// Columns come first, as in GL's own names: GL_FLOAT_MAT2x3 has 2 columns of 3 rows. SetUniform's
// choice of call depends on this order.
MatrixDims GetMatrixDims(GLenum type) {
  switch (type) {
    case GL_FLOAT_MAT2:
    case GL_DOUBLE_MAT2: return {2, 2};
    case GL_FLOAT_MAT3:
    case GL_DOUBLE_MAT3: return {3, 3};
    case GL_FLOAT_MAT4:
    case GL_DOUBLE_MAT4: return {4, 4};
    case GL_FLOAT_MAT2x3:
    case GL_DOUBLE_MAT2x3: return {2, 3};
    case GL_FLOAT_MAT2x4:
    case GL_DOUBLE_MAT2x4: return {2, 4};
    case GL_FLOAT_MAT3x2:
    case GL_DOUBLE_MAT3x2: return {3, 2};
    case GL_FLOAT_MAT3x4:
    case GL_DOUBLE_MAT3x4: return {3, 4};
    case GL_FLOAT_MAT4x2:
    case GL_DOUBLE_MAT4x2: return {4, 2};
    case GL_FLOAT_MAT4x3:
    case GL_DOUBLE_MAT4x3: return {4, 3};
    default: return {0, 0};
  }
}

// The float matrices need two ranges because sampler enumerants lie between GL_FLOAT_MAT4 and
// GL_FLOAT_MAT2x3; one range across both would take those samplers for matrices. The double
// matrices are one unbroken run.
int GetMatrixElementSize(GLenum type) {
  if (inRange(type, GL_FLOAT_MAT2, GL_FLOAT_MAT4) || inRange(type, GL_FLOAT_MAT2x3, GL_FLOAT_MAT4x3)) return 4;
  if (inRange(type, GL_DOUBLE_MAT2, GL_DOUBLE_MAT4x3)) return 8;
  return 0;
}

bool IsBoolType(GLenum type) { return inRange(type, GL_BOOL, GL_BOOL_VEC4); }

// ---- Reading and sending values -------------------------------------------------------------

void GetUniform(DispatchTableGL& table, GLuint program, GLint location, GLint count, GLenum type, void* data) {
  // `data` must have room for `count` elements of GetTypeSize(type) bytes. glGetUniform reads a
  // single array element per call, hence the loop, which steps the location by one and the output
  // by one element. A null `data` or a type of no known family reads nothing.
  const int size = GetTypeSize(type);
  unsigned char* out = static_cast<unsigned char*>(data);
  if (!out) return;
  for (GLint j = 0; j < count; ++j) {
    void* element = out + std::size_t(size) * std::size_t(j);
    switch (GetUniformApiType(type)) {
      case apiDouble:
      case apiDoubleMatrix:
        table.call<Slot::glGetUniformdv>()(program, location + j, static_cast<GLdouble*>(element));
        break;
      case apiFloat:
      case apiFloatMatrix:
        table.call<Slot::glGetUniformfv>()(program, location + j, static_cast<GLfloat*>(element));
        break;
      case apiInt: table.call<Slot::glGetUniformiv>()(program, location + j, static_cast<GLint*>(element)); break;
      case apiUnsignedInt:
        table.call<Slot::glGetUniformuiv>()(program, location + j, static_cast<GLuint*>(element));
        break;
      default: return;
    }
  }
}

// glUniform writes to the program in use, so the caller must have made the right one current.
// `data` holds `count` packed elements in the layout GetUniform writes. A location of -1 is
// ignored by GL, so a uniform the program lacks needs no test here.
void SetUniform(DispatchTableGL& table, GLint location, GLint count, GLenum type, const void* data) {
  const int size = GetTypeSize(type);
  const MatrixDims dims = GetMatrixDims(type);
  // Numbers the nine shapes row by row: 2x2 is 0, 3x4 is (3 - 2) * 3 + (4 - 2) = 5, and 4x4 is 8,
  // the default case. For a type that is no matrix the value is negative and is not read.
  const int matrix = (dims.columns - 2) * 3 + (dims.rows - 2);
  switch (GetUniformApiType(type)) {
    case apiDouble: {
      const GLdouble* v = static_cast<const GLdouble*>(data);
      // The element's size tells its component count: a GL_DOUBLE_VEC3 has 24 bytes, and 24 / 8 -
      // 1 = 2 picks the call for three. The 4-byte families below divide by 4 in the same way.
      switch (size / 8 - 1) {
        case 0: return table.call<Slot::glUniform1dv>()(location, count, v);
        case 1: return table.call<Slot::glUniform2dv>()(location, count, v);
        case 2: return table.call<Slot::glUniform3dv>()(location, count, v);
        default: return table.call<Slot::glUniform4dv>()(location, count, v);
      }
    }
    case apiFloat: {
      const GLfloat* v = static_cast<const GLfloat*>(data);
      switch (size / 4 - 1) {
        case 0: return table.call<Slot::glUniform1fv>()(location, count, v);
        case 1: return table.call<Slot::glUniform2fv>()(location, count, v);
        case 2: return table.call<Slot::glUniform3fv>()(location, count, v);
        default: return table.call<Slot::glUniform4fv>()(location, count, v);
      }
    }
    // Booleans, samplers and images come through here as well, with the int that the store holds
    // for each component.
    case apiInt: {
      const GLint* v = static_cast<const GLint*>(data);
      switch (size / 4 - 1) {
        case 0: return table.call<Slot::glUniform1iv>()(location, count, v);
        case 1: return table.call<Slot::glUniform2iv>()(location, count, v);
        case 2: return table.call<Slot::glUniform3iv>()(location, count, v);
        default: return table.call<Slot::glUniform4iv>()(location, count, v);
      }
    }
    case apiUnsignedInt: {
      const GLuint* v = static_cast<const GLuint*>(data);
      switch (size / 4 - 1) {
        case 0: return table.call<Slot::glUniform1uiv>()(location, count, v);
        case 1: return table.call<Slot::glUniform2uiv>()(location, count, v);
        case 2: return table.call<Slot::glUniform3uiv>()(location, count, v);
        default: return table.call<Slot::glUniform4uiv>()(location, count, v);
      }
    }
    case apiFloatMatrix: {
      const GLfloat* v = static_cast<const GLfloat*>(data);
      // The store keeps matrices column by column, so the transpose argument is GL_FALSE
      // throughout; values given by rows must be turned before they are stored.
      switch (matrix) {
        case 0: return table.call<Slot::glUniformMatrix2fv>()(location, count, GL_FALSE, v);
        case 1: return table.call<Slot::glUniformMatrix2x3fv>()(location, count, GL_FALSE, v);
        case 2: return table.call<Slot::glUniformMatrix2x4fv>()(location, count, GL_FALSE, v);
        case 3: return table.call<Slot::glUniformMatrix3x2fv>()(location, count, GL_FALSE, v);
        case 4: return table.call<Slot::glUniformMatrix3fv>()(location, count, GL_FALSE, v);
        case 5: return table.call<Slot::glUniformMatrix3x4fv>()(location, count, GL_FALSE, v);
        case 6: return table.call<Slot::glUniformMatrix4x2fv>()(location, count, GL_FALSE, v);
        case 7: return table.call<Slot::glUniformMatrix4x3fv>()(location, count, GL_FALSE, v);
        default: return table.call<Slot::glUniformMatrix4fv>()(location, count, GL_FALSE, v);
      }
    }
    case apiDoubleMatrix: {
      const GLdouble* v = static_cast<const GLdouble*>(data);
      switch (matrix) {
        case 0: return table.call<Slot::glUniformMatrix2dv>()(location, count, GL_FALSE, v);
        case 1: return table.call<Slot::glUniformMatrix2x3dv>()(location, count, GL_FALSE, v);
        case 2: return table.call<Slot::glUniformMatrix2x4dv>()(location, count, GL_FALSE, v);
        case 3: return table.call<Slot::glUniformMatrix3x2dv>()(location, count, GL_FALSE, v);
        case 4: return table.call<Slot::glUniformMatrix3dv>()(location, count, GL_FALSE, v);
        case 5: return table.call<Slot::glUniformMatrix3x4dv>()(location, count, GL_FALSE, v);
        case 6: return table.call<Slot::glUniformMatrix4x2dv>()(location, count, GL_FALSE, v);
        case 7: return table.call<Slot::glUniformMatrix4x3dv>()(location, count, GL_FALSE, v);
        default: return table.call<Slot::glUniformMatrix4dv>()(location, count, GL_FALSE, v);
      }
    }
    default: return;
  }
}

// ---- The store ---------------------------------------------------------------------------------

void Program::AddUniform(const std::string& name, GLint location, GLint count, GLenum type) {
  // Appends room for the whole array, zeroed, at the end of the store. The place is kept as a byte
  // offset and not as a pointer, because growing the store may move it. After a lone
  // GL_FLOAT_MAT4, an array of two GL_FLOAT_VEC3 gets offset 64 and adds 2 * 12 / 4 = 6 words.
  Uniform u;
  u.name = name;
  u.location = location;
  u.count = count > 0 ? count : 0;
  u.type = type;
  u.offset = std::uint32_t(store.size() * 4);
  u.version = 0;
  store.resize(store.size() + std::size_t(u.count) * std::size_t(GetTypeSize(type)) / 4, 0);
  uniforms[location] = u;
}

const Uniform* Program::Find(GLint location) const {
  // The map is keyed by the first location of each uniform, so a plain uniform or an array's first
  // element is found at once, and only later elements need the scan.
  auto exact = uniforms.find(location);
  if (exact != uniforms.end()) return &exact->second;
  // An element of an array: element j of an array at L lies at L + j.
  for (const auto& entry : uniforms) {
    const Uniform& u = entry.second;
    // An array of 4 at location 10 answers for 10 to 13, and 14 finds nothing. A uniform of one
    // element was already covered by the exact lookup.
    if (u.count > 1 && u.location <= location && location < u.location + u.count) return &u;
  }
  return nullptr;
}

// For values already in the uniform's own layout, such as those InitProgram reads back with
// GetUniform. It describes them as a command that fits the type and passes them on: a
// GL_FLOAT_MAT4 becomes GL_FLOAT, 64 / 4 = 16 components, matrix. Booleans are described as ints,
// so they are copied and not converted from floats.
void Program::UpdateUniformStore(GLint location, GLint count, const void* data) {
  const Uniform* u = Find(location);
  // The empty description is never compared with a type: the other overload looks the location up
  // again, finds nothing, warns and returns.
  if (!u) return UpdateUniformStore(location, count, data, CommandValues{0, 0, false});
  const MatrixDims dims = GetMatrixDims(u->type);
  const int family = GetUniformApiType(u->type);
  const int valueBytes = family == apiDouble || family == apiDoubleMatrix ? 8 : 4;
  const GLenum type = family == apiDouble || family == apiDoubleMatrix ? GL_DOUBLE
                      : family == apiInt                                ? GL_INT
                      : family == apiUnsignedInt                        ? GL_UNSIGNED_INT
                                                                        : GL_FLOAT;
  UpdateUniformStore(location, count, data,
                     CommandValues{type, std::uint32_t(GetTypeSize(u->type) / valueBytes), dims.columns != 0});
}

// Stores one command's values without calling the driver; UpdateUniforms sends them to each
// instance later. `location` may point into the middle of an array. A refused command leaves the
// store and both version numbers as they were, so it causes no sending.
void Program::UpdateUniformStore(GLint location, GLint count, const void* data, const CommandValues& given) {
  // GL changes nothing for a negative or zero count, and there is nothing
  // to read behind a null pointer.
  if (count <= 0 || !data) return;
  const Uniform* found = Find(location);
  if (!found) {
    warning(ZORVEL_HERE, boost::print::print_string("UpdateUniformStore() skipping update to unknown uniform location ",
                                                 location));
    return;
  }
  // Find gives a const entry, so it is looked up again by its first location, which is the map's
  // key and may differ from `location`. The key is known to exist, so the brackets insert nothing.
  Uniform& u = uniforms[found->location];
  if (!matches(u.type, given)) {
    warning(ZORVEL_HERE, boost::print::print_string("UpdateUniformStore() skipping update of uniform ", u.name,
                                                 ": the command's values do not fit its type."));
    return;
  }
  // An array takes the elements it holds from the location on; a uniform
  // that is no array takes one element, and GL refuses more.
  GLenum refused = GL_NO_ERROR;
  // The type has been matched and the count is positive, so the one refusal left is several
  // elements for a uniform that is no array. An array is cut short without an error: with 4
  // elements at location 10, a command of 5 from location 12 writes 2.
  count = ElementsWritten(&u, location, count, given, refused);
  if (refused) {
    error(ZORVEL_HERE, "UpdateUniformStore() trying to update past the end of allocated storage.");
    return;
  }
  // The offset is in bytes although the store is made of 4-byte words, so the address is worked
  // out on a byte pointer. Location 12 of an array at 10 lies two elements past the array's start.
  const std::size_t size = std::size_t(GetTypeSize(u.type));
  unsigned char* target =
      reinterpret_cast<unsigned char*>(store.data()) + u.offset + size * std::size_t(location - u.location);
  if (IsBoolType(u.type) && given.type == GL_FLOAT) {
    // A boolean set from floats is true for every value but zero.
    const GLfloat* v = static_cast<const GLfloat*>(data);
    // Counts components and not elements: two GL_BOOL_VEC3 are 12 / 4 * 2 = 6 values. Comparing as
    // floats makes -0.0 false, whereas its copied bits would be a nonzero int and read as true.
    for (std::size_t i = 0; i < size / 4 * std::size_t(count); ++i) {
      const GLint b = v[i] != 0.0f;
      std::memcpy(target + 4 * i, &b, 4);
    }
  } else {
    // Source and store have the same layout here. An int given for a boolean is kept as it is,
    // since GL takes any nonzero value as true.
    std::memcpy(target, data, size * std::size_t(count));
  }
  // The uniform is stamped with the program's new number, so a stamp is not used twice within a
  // program. UpdateUniforms compares both numbers; storing without raising them would leave the
  // instances with the old value. Equal values still count as a change.
  ++version;
  u.version = version;
}

// GL reports an active array under the name of its first element, as in "weights[0]". The name is
// tested because the count cannot tell an array of one element from a plain uniform. A member such
// as "lights[0].color" does not end in a bracket and is no array.
bool IsArray(const Uniform& u) { return !u.name.empty() && u.name.back() == ']'; }

// Applies GL's rules for a uniform command and returns how many elements it may write, with 0 and
// `error` set when it is refused. The order matters: a negative count is an error even at location
// -1, which is otherwise ignored without one. `u` should be what Find returned for `location`. The
// parameter `error` hides the logging function of that name in here.
GLsizei ElementsWritten(const Uniform* u, GLint location, GLsizei count, const CommandValues& given, GLenum& error) {
  error = GL_NO_ERROR;
  if (count < 0)
    error = GL_INVALID_VALUE;
  else if (location == -1)
    return 0;
  else if (!u || !matches(u->type, given) || (count > 1 && !IsArray(*u)))
    error = GL_INVALID_OPERATION;
  if (error != GL_NO_ERROR) return 0;
  // Elements from `location` to the array's end, in 64 bits so that the sum cannot overflow. For 4
  // elements at 10 and location 12 that is 10 + 4 - 12 = 2.
  const std::int64_t held = std::int64_t(u->location) + u->count - location;
  return GLsizei(std::min<std::int64_t>(count, held));
}

// ---- Instances ----------------------------------------------------------------------------------

void ProgramInstance::InitializeUniforms(DispatchTableGL& table, const Program& p) {
  // The instance is linked on its own, so the same uniform may have another location there; the
  // two are paired by name. `program` must be set and linked before this. A uniform the instance
  // does not use gets -1 and stays in the list, as sending to -1 does nothing.
  uniforms.clear();
  for (auto it = p.uniforms.rbegin(); it != p.uniforms.rend(); ++it) {
    UniformInstance ui;
    ui.programLocation = it->second.location;
    ui.location = table.call<Slot::glGetUniformLocation>()(program, it->second.name.c_str());
    uniforms.push_back(ui);
  }
}

void ProgramInstance::UpdateUniforms(DispatchTableGL& table, const Program& p) {
  // Two levels of version keep this cheap: equal program versions end it at once, and otherwise
  // only uniforms whose stamp differs are sent. With the instance at 5 and the store at 7, those
  // are the ones stamped 6 or 7. The instance's program must be current, because SetUniform writes
  // to the current one.
  if (version == p.version) return;
  for (UniformInstance& ui : uniforms) {
    auto found = p.uniforms.find(ui.programLocation);
    if (found == p.uniforms.end()) continue;
    const Uniform& u = found->second;
    if (ui.version == u.version) continue;
    // The whole array goes out even if one element changed, since the version is kept per uniform
    // and not per element.
    SetUniform(table, ui.location, u.count, u.type, p.Values(u));
    ui.version = u.version;
  }
  version = p.version;
}

void GetShaderSource(DispatchTableGL& table, GLuint shader, ShaderSource& out) {
  GLint type = 0;
  table.call<Slot::glGetShaderiv>()(shader, GL_SHADER_TYPE, &type);
  out.type = GLenum(type);
  GLint length = 0;
  table.call<Slot::glGetShaderiv>()(shader, GL_SHADER_SOURCE_LENGTH, &length);
  if (length < 0) length = 0;
  // GL's source length includes the terminating null, and is 0 for a shader without source; the
  // extra byte keeps the buffer usable even then. For "void main(){}" the length is 14 and
  // `written` 13, which becomes the string's size.
  std::string buffer(std::size_t(length) + 1, '\0');
  GLsizei written = 0;
  table.call<Slot::glGetShaderSource>()(shader, length + 1, &written, &buffer[0]);
  buffer.resize(std::size_t(written >= 0 && written <= length ? written : 0));
  out.source = buffer;
}

void GetProgramSources(DispatchTableGL& table, GLuint program, std::vector<ShaderSource>& out) {
  out.clear();
  // Takes at most 8 shaders, and only those still attached: one detached after linking is not
  // listed. The texts replace whatever `out` held.
  GLuint shaders[8] = {};
  GLsizei count = 0;
  table.call<Slot::glGetAttachedShaders>()(program, 8, &count, shaders);
  for (GLsizei i = 0; i < count && i < 8; ++i) {
    out.emplace_back();
    GetShaderSource(table, shaders[i], out.back());
  }
}

// Returns the shader even when it did not compile, so the caller has to delete it either way.
// `compiled` and `log` may be null. A failure's messages are appended to `log`, which lets one
// string gather those of several shaders.
GLuint CreateShader(DispatchTableGL& table, const ShaderSource& source, bool* compiled, std::string* log) {
  const GLuint shader = table.call<Slot::glCreateShader>()(source.type);
  const GLchar* text = source.source.c_str();
  const GLint length = GLint(source.source.size());
  table.call<Slot::glShaderSource>()(shader, 1, &text, &length);
  table.call<Slot::glCompileShader>()(shader);
  GLint status = GL_FALSE;
  table.call<Slot::glGetShaderiv>()(shader, GL_COMPILE_STATUS, &status);
  if (compiled) *compiled = status != GL_FALSE;
  if (!status && log) *log += infoLog<Slot::glGetShaderiv, Slot::glGetShaderInfoLog>(table, shader);
  return shader;
}

void InitProgram(DispatchTableGL& table, GLuint program, Program& p) {
  // Starts from an empty record: uniforms, stored values, versions and attribute bindings of an
  // earlier link are all dropped.
  p = Program();
  p.program = program;
  GLint n = 0, maxLength = 0;
  table.call<Slot::glGetProgramiv>()(program, GL_ACTIVE_UNIFORMS, &n);
  table.call<Slot::glGetProgramiv>()(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
  if (n <= 0 || maxLength <= 0) return;
  std::string name(std::size_t(maxLength), '\0');
  std::vector<unsigned char> scratch;
  for (GLint i = 0; i < n; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    table.call<Slot::glGetActiveUniform>()(program, GLuint(i), maxLength, &length, &size, &type, &name[0]);
    const std::string uniform = name.substr(0, std::size_t(length > 0 && length < maxLength ? length : 0));
    // Uniforms whose names begin with "zgl" stay out of the store, so the instances are not sent
    // values for them from here.
    if (uniform.empty() || uniform.compare(0, 3, "zgl") == 0) continue;
    const GLint location = table.call<Slot::glGetUniformLocation>()(program, uniform.c_str());
    // A uniform without a location (a built-in the driver lists) cannot be set.
    if (location < 0 || size <= 0) continue;
    // The entry must exist before the update below, which looks it up by location. Reading the
    // driver's values back gives the store the program's real starting state, including initial
    // values written in the shader, and not just zeros.
    p.AddUniform(uniform, location, size, type);
    scratch.assign(std::size_t(size) * std::size_t(GetTypeSize(type)), 0);
    GetUniform(table, program, location, size, type, scratch.data());
    p.UpdateUniformStore(location, size, scratch.data());
  }
}

bool InitProgramInstance(DispatchTableGL& table, const Program& p, GLuint instanceProgram, ProgramInstance& out,
                         std::string* log) {
  out.program = instanceProgram;
  bool linked = true;
  // When the instance is the application's own program it is used as it stands: linking it again
  // would reset its uniform values.
  if (instanceProgram != p.program) {
    table.call<Slot::glLinkProgram>()(instanceProgram);
    // These come before the active attributes, so that for a name in both lists the location
    // actually in use is bound last and wins.
    for (const AttributeBinding& bound : p.boundAttributes)
      table.call<Slot::glBindAttribLocation>()(instanceProgram, bound.index, bound.name.c_str());
    GLint n = 0;
    table.call<Slot::glGetProgramiv>()(p.program, GL_ACTIVE_ATTRIBUTES, &n);
    for (GLint i = 0; i < n; ++i) {
      char name[80] = {};
      GLsizei length = 0;
      GLint size = 0;
      GLenum type = 0;
      table.call<Slot::glGetActiveAttrib>()(p.program, GLuint(i), 80, &length, &size, &type, name);
      name[length > 0 && length < 80 ? length : 0] = '\0';
      const GLint location = table.call<Slot::glGetAttribLocation>()(p.program, name);
      // Built-in inputs such as gl_VertexID have no location and must not be bound. Giving the
      // rest the application's numbers lets the same vertex array setup feed the instance.
      if (location >= 0) table.call<Slot::glBindAttribLocation>()(instanceProgram, GLuint(location), name);
    }
    // Attribute bindings take effect at a link, so this one has to follow them. It also settles
    // the uniform locations, which is why InitializeUniforms comes after it.
    table.call<Slot::glLinkProgram>()(instanceProgram);
    GLint status = GL_FALSE;
    table.call<Slot::glGetProgramiv>()(instanceProgram, GL_LINK_STATUS, &status);
    linked = status != GL_FALSE;
    if (!linked && log) *log += infoLog<Slot::glGetProgramiv, Slot::glGetProgramInfoLog>(table, instanceProgram);
  }
  out.InitializeUniforms(table, p);
  return linked;
}

bool CreateProgramInstance(DispatchTableGL& table, const Program& p, const std::vector<ShaderSource>& sources,
                           ProgramInstance& out, std::string* log) {
  // The new program is left in `out.program` even when this returns false, so the caller still has
  // to delete it. The loop goes on after a failed shader, and `log` then holds the messages of all
  // that failed.
  const GLuint program = table.call<Slot::glCreateProgram>()();
  bool compiled = true;
  for (const ShaderSource& source : sources) {
    bool ok = true;
    const GLuint shader = CreateShader(table, source, &ok, log);
    compiled = compiled && ok;
    table.call<Slot::glAttachShader>()(program, shader);
    // Attached, it lives as long as the program.
    table.call<Slot::glDeleteShader>()(shader);
  }
  const bool linked = InitProgramInstance(table, p, program, out, log);
  return compiled && linked;
}

}  // namespace ShaderInstance
}  // namespace Zorvel
