#include "emu/obj/obj.h"

#include <algorithm>
#include <vector>

#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "util/group_records.h"
#include "util/query_value.h"

namespace Zorvel {
namespace Emu {

namespace {

// How far above the driver's name an application name may be looked for.
constexpr GLuint kSearch = 1000000000u;

// How many deleted names are kept before the first look at whether their
// objects still live.
constexpr std::size_t kKeptBeforeALook = 64;

// The emulation layer's function of a slot, or the next layer's where the
// layer has none: what a translator generates and deletes with.
template <unsigned S>
Function<S> layerFunction(ZorvelContext& ctx) {
  return ctx.dispatcher.emulation.call<S>();
}

// A group's names of one kind, as the group's translators share them.
struct HeldNames {
  shared_map<GLuint, Name> names;
  std::shared_ptr<std::mutex> lock;
};

// The groups' buffer names and texture names.
GroupRecords<HeldNames>& heldNames(NameTranslator Obj::*kind) {
  static auto* buffers = new GroupRecords<HeldNames>;
  static auto* textures = new GroupRecords<HeldNames>;
  return kind == &Obj::buffers ? *buffers : *textures;
}

void listGroup(NameTranslator Obj::*kind, const NameTranslator& names) {
  heldNames(kind).list(HeldNames{names.appMap, names.lock},
                       [](const HeldNames& a, const HeldNames& b) { return a.lock == b.lock; });
}

// The driver names that groups other than the one of `own` give the bound
// application name.
std::vector<GLuint> driverNamesElsewhere(NameTranslator Obj::*kind, const NameTranslator& own, GLuint name) {
  std::vector<GLuint> found;
  heldNames(kind).each([&](const HeldNames& group) {
    if (group.lock == own.lock) return;
    std::lock_guard<std::mutex> held(*group.lock);
    auto entry = group.names->find(name);
    if (entry != group.names->end() && entry->second.bound) found.push_back(entry->second.driver);
  });
  return found;
}

}  // namespace

NameTranslator::NameTranslator() {
  appMap[0] = Name();
  driverMap[0] = &appMap[0];
}

void NameTranslator::share(const NameTranslator& other) {
  appMap = other.appMap;
  driverMap = other.driverMap;
  deletedNames = other.deletedNames;
  boundUnits = other.boundUnits;
  lock = other.lock;
}

bool NameTranslator::IsObject(GLuint name) const {
  std::lock_guard<std::mutex> held(*lock);
  return appMap.count(name) != 0;
}

bool NameTranslator::IsBound(GLuint name) const {
  std::lock_guard<std::mutex> held(*lock);
  auto found = appMap->find(name);
  return found != appMap->end() && found->second.bound;
}

GLuint NameTranslator::driverName() {
  GLuint name = 0;
  if (generate) generate(1, &name);
  return name;
}

GLuint NameTranslator::Gen() {
  std::lock_guard<std::mutex> held(*lock);
  const GLuint driver = driverName();
  // Without a driver object there is nothing to name; mapping one would take
  // over the entry of name 0.
  if (driver == 0) return 0;
  GLuint app = driver;
  for (GLuint tries = 0; appMap.count(app) && tries < kSearch; ++tries) ++app;
  if (GLuint(app - driver) > kSearch - 1) return 0;  // the driver object stays unnamed
  map(app, driver);
  return app;
}

void NameTranslator::map(GLuint app, GLuint driver) {
  Name& entry = appMap[app];
  entry.app = app;
  entry.driver = driver;
  driverMap[driver] = &entry;
  deletedNames.erase(driver);
}

GLuint NameTranslator::ToDriverName(GLuint name, bool* made, GLenum target) {
  std::lock_guard<std::mutex> held(*lock);
  return toDriverName(name, made, target);
}

GLuint NameTranslator::ToBoundDriverName(GLuint name, GLuint& slot, bool* made, GLenum target) {
  std::lock_guard<std::mutex> held(*lock);
  const GLuint driver = toDriverName(name, made, target);
  if (driver != slot) hold(slot, driver);
  return driver;
}

void NameTranslator::Unbind(GLuint& slot) {
  std::lock_guard<std::mutex> held(*lock);
  release(slot);
}

// The unit lets go of its object, and counts the new one.
void NameTranslator::hold(GLuint& slot, GLuint driver) {
  release(slot);
  slot = driver;
  if (driver) ++boundUnits[driver];
}

// The last unit that lets go of a deleted object takes its name with it.
void NameTranslator::release(GLuint& slot) {
  const GLuint driver = slot;
  slot = 0;
  const auto found = driver ? boundUnits.find(driver) : boundUnits.end();
  if (found == boundUnits.end() || --found->second) return;
  boundUnits.erase(found->first);
  if (!driverMap.count(driver)) deletedNames.erase(driver);
}

// Name 0 takes no target: GL gives every target a texture 0 of its own.
GLuint NameTranslator::toDriverName(GLuint name, bool* made, GLenum target) {
  auto found = appMap.find(name);
  if (found == appMap.end()) {
    const GLuint driver = driverName();
    if (driver == 0) return 0;  // no object made: the name stays free
    map(name, driver);
    found = appMap.find(name);
    if (made) *made = true;
  }
  Name& entry = found->second;
  entry.bound = true;
  if (name && !entry.target) entry.target = target;
  return entry.driver;
}

GLenum NameTranslator::TargetOf(GLuint name) const {
  std::lock_guard<std::mutex> held(*lock);
  auto found = appMap->find(name);
  return found != appMap->end() ? found->second.target : 0;
}

GLuint NameTranslator::ToAppName(GLuint driverName) {
  std::lock_guard<std::mutex> held(*lock);
  auto found = driverMap.find(driverName);
  if (found != driverMap.end()) return found->second->app;
  auto kept = deletedNames.find(driverName);
  return kept == deletedNames.end() ? 0 : kept->second;
}

void NameTranslator::Delete(GLuint name, GLuint* slots, std::size_t slotCount) {
  if (name == 0) return;
  GLuint driver = 0;
  {
    std::lock_guard<std::mutex> held(*lock);
    auto found = appMap.find(name);
    if (found == appMap.end()) return;
    driver = found->second.driver;
    for (std::size_t k = 0; k < slotCount; ++k)
      if (slots[k] == driver) release(slots[k]);
    appMap.erase(name);
    driverMap.erase(driver);
    if (boundUnits.count(driver)) deletedNames[driver] = name;
  }
  if (remove) remove(1, &driver);
  if (alive) keepWhileAlive(name, driver);
}

// The layer below keeps a deleted buffer while an object reads it; the
// driver names no other object with its name meanwhile. The kept names are
// looked at again each time they have doubled, so that those of objects
// gone since do not pile up.
void NameTranslator::keepWhileAlive(GLuint app, GLuint driver) {
  if (!alive(driver)) return;
  std::vector<GLuint> kept;
  {
    std::lock_guard<std::mutex> held(*lock);
    deletedNames[driver] = app;
    if (deletedNames->size() < std::max(kKeptBeforeALook, 2 * prunedAt)) return;
    for (const auto& entry : *deletedNames) kept.push_back(entry.first);
  }
  std::vector<GLuint> gone;
  for (GLuint name : kept)
    if (!alive(name)) gone.push_back(name);
  std::lock_guard<std::mutex> held(*lock);
  for (GLuint name : gone) deletedNames.erase(name);
  prunedAt = deletedNames->size();
}

Obj::Obj() {
  heldNames(&Obj::buffers).arrive();
  heldNames(&Obj::textures).arrive();
}

Obj::~Obj() {
  heldNames(&Obj::buffers).leave();
  heldNames(&Obj::textures).leave();
}

void Obj::Init(ZorvelContext& ctx) {
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  if (first && first != &ctx && first->emuObj) {
    share(*first->emuObj);
  } else {
    listGroup(&Obj::buffers, buffers);
    listGroup(&Obj::textures, textures);
  }
  buffers.generate = layerFunction<Slot::glGenBuffers>(ctx);
  buffers.remove = layerFunction<Slot::glDeleteBuffers>(ctx);
  buffers.alive = layerFunction<Slot::glIsBuffer>(ctx);
  buffers.driverKnows = buffers.alive;
  vertexArrays.generate = layerFunction<Slot::glGenVertexArrays>(ctx);
  vertexArrays.remove = layerFunction<Slot::glDeleteVertexArrays>(ctx);
  textures.generate = layerFunction<Slot::glGenTextures>(ctx);
  textures.remove = layerFunction<Slot::glDeleteTextures>(ctx);
  textures.driverKnows = layerFunction<Slot::glIsTexture>(ctx);
}

GLuint Obj::DriverName(ZorvelContext& ctx, NameTranslator Obj::*kind, GLuint name, GLenum target) {
  bool made = false;
  const GLuint driver = (this->*kind).ToDriverName(name, &made, target);
  if (made) TellIfAnotherGroups(ctx, kind, name, driver);
  return driver;
}

void Obj::TellIfAnotherGroups(ZorvelContext& ctx, NameTranslator Obj::*kind, GLuint name, GLuint made) {
  if (ctx.toldOfUnsharedObject) return;
  const NameTranslator& own = this->*kind;
  for (GLuint driver : driverNamesElsewhere(kind, own, name)) {
    // The driver had the name just made free: another group's object of
    // that name is of a driver context that shares nothing with this one
    // (two windows binding the same names they never generated).
    if (driver == made) continue;
    if (own.driverKnows && own.driverKnows(driver))
      return warnUnsharedObject(ctx, kind == &Obj::buffers ? "buffer" : "texture", name);
  }
}

void Obj::Cleanup(ZorvelContext&) {
  for (auto& unit : boundTextures)
    for (GLuint& slot : unit)
      if (slot) textures.Unbind(slot);
}

void Obj::share(const Obj& first) {
  buffers.share(first.buffers);
  textures.share(first.textures);
}

namespace {

void genNames(NameTranslator& t, GLsizei n, GLuint* names) {
  if (!names) return;
  for (GLsizei j = 0; j < n; ++j) names[j] = t.Gen();
}

void deleteNames(NameTranslator& t, GLsizei n, const GLuint* names) {
  if (!names) return;
  for (GLsizei j = 0; j < n; ++j) t.Delete(names[j]);
}

// Name 0 is held by every translator but names no object.
// GL answers GL_FALSE for a name generated but never bound.
GLboolean isObject(const NameTranslator& t, GLuint name) { return name != 0 && t.IsBound(name) ? GL_TRUE : GL_FALSE; }

}  // namespace

void Obj::GenBuffers(ZorvelContext&, GLsizei n, GLuint* names) { genNames(buffers, n, names); }
void Obj::GenVertexArrays(ZorvelContext&, GLsizei n, GLuint* names) { genNames(vertexArrays, n, names); }
void Obj::GenTextures(ZorvelContext&, GLsizei n, GLuint* names) { genNames(textures, n, names); }

void Obj::DeleteBuffers(ZorvelContext&, GLsizei n, const GLuint* names) { deleteNames(buffers, n, names); }
void Obj::DeleteVertexArrays(ZorvelContext&, GLsizei n, const GLuint* names) { deleteNames(vertexArrays, n, names); }
// GL unbinds a deleted texture from the units of the context that deletes it.
void Obj::DeleteTextures(ZorvelContext&, GLsizei n, const GLuint* names) {
  if (!names) return;
  for (GLsizei j = 0; j < n; ++j) textures.Delete(names[j], &boundTextures[0][0], kTextureUnits * kTextureTargets);
}

GLboolean Obj::IsBuffer(ZorvelContext&, GLuint name) const { return isObject(buffers, name); }
GLboolean Obj::IsVertexArray(ZorvelContext&, GLuint name) const { return isObject(vertexArrays, name); }
GLboolean Obj::IsTexture(ZorvelContext&, GLuint name) const { return isObject(textures, name); }

void Obj::BindBuffer(ZorvelContext& ctx, GLenum target, GLuint name) {
  throughEmulation<Slot::glBindBuffer>(&ctx)(target, DriverBuffer(ctx, name));
}

// Vertex array objects are this context's own and never made by a bind: a
// name it never generated (another context's) or deleted since is refused
// before any emulator records the binding.
bool Obj::RefuseVertexArray(ZorvelContext& ctx, GLuint name) {
  if (vertexArrays.IsObject(name)) return false;
  leaveError(&ctx, GL_INVALID_OPERATION);
  return true;
}

void Obj::BindVertexArray(ZorvelContext& ctx, GLuint name) {
  if (RefuseVertexArray(ctx, name)) return;
  throughEmulation<Slot::glBindVertexArray>(&ctx)(vertexArrays.ToDriverName(name));
}

namespace {

// The index of a texture target among those whose bindings are followed; the
// count of them for another target.
unsigned textureTargetIndex(GLenum target) {
  static const GLenum targets[Obj::kTextureTargets] = {
      GL_TEXTURE_1D,         GL_TEXTURE_2D,         GL_TEXTURE_3D,       GL_TEXTURE_1D_ARRAY,
      GL_TEXTURE_2D_ARRAY,   GL_TEXTURE_RECTANGLE,  GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_ARRAY,
      GL_TEXTURE_BUFFER,     GL_TEXTURE_2D_MULTISAMPLE, GL_TEXTURE_2D_MULTISAMPLE_ARRAY, GL_TEXTURE_EXTERNAL_OES};
  unsigned i = 0;
  while (i < Obj::kTextureTargets && targets[i] != target) ++i;
  return i;
}

}  // namespace

static_assert(Obj::kTextureUnits == acceptedTextureUnits, "the units an emulator accepts as active");

GLuint* Obj::textureSlot(GLuint unit, GLenum target) {
  const unsigned i = textureTargetIndex(target);
  return unit < kTextureUnits && i < kTextureTargets ? &boundTextures[unit][i] : nullptr;
}

void Obj::ShadowActiveTexture(ZorvelContext& ctx, GLenum texture) {
  if (texture - GL_TEXTURE0 < advertisedTextureImageUnits(ctx)) activeTextureUnit = texture - GL_TEXTURE0;
}

GLuint Obj::NamedTexture(ZorvelContext& ctx, GLuint name, GLenum target) {
  return DriverName(ctx, &Obj::textures, name, textureBindingOf(target));
}

void Obj::TextureTarget(ZorvelContext&, GLuint name, GLint* params) const {
  params[0] = GLint(textures.TargetOf(name));
}

// A bind of a followed unit and target is counted; another is translated only.
GLuint Obj::BoundDriverTexture(ZorvelContext& ctx, GLuint unit, GLenum target, GLuint name) {
  GLuint* slot = textureSlot(unit, target);
  if (!slot) return NamedTexture(ctx, name, target);
  bool made = false;
  const GLuint driver = textures.ToBoundDriverName(name, *slot, &made, textureBindingOf(target));
  if (made) TellIfAnotherGroups(ctx, &Obj::textures, name, driver);
  return driver;
}

void Obj::BindTexture(ZorvelContext& ctx, GLenum target, GLuint name) {
  throughEmulation<Slot::glBindTexture>(&ctx)(target, BoundDriverTexture(ctx, activeTextureUnit, target, name));
}

void Obj::BindMultiTexture(ZorvelContext& ctx, GLenum texunit, GLenum target, GLuint name) {
  throughEmulation<Slot::glBindMultiTextureEXT>(&ctx)(texunit, target,
                                                      BoundDriverTexture(ctx, texunit - GL_TEXTURE0, target, name));
}

namespace {

// An attachment query asked below this emulator; a texture attachment's name
// comes back as the application's (a renderbuffer's as the driver's).
template <class Query>
void attachmentQuery(NameTranslator& textures, Query query, GLenum pname, GLint* params) {
  query(pname, params);
  if (pname != GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME || !params) return;
  // Unanswered, the type stays a renderbuffer's and the name the driver's.
  GLint type = GL_RENDERBUFFER;
  query(GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_TEXTURE) params[0] = GLint(textures.ToAppName(GLuint(params[0])));
}

}  // namespace

void Obj::GetFramebufferAttachmentParameteriv(ZorvelContext& ctx, GLenum target, GLenum attachment, GLenum pname,
                                              GLint* params) {
  auto query = throughEmulation<Slot::glGetFramebufferAttachmentParameteriv>(&ctx);
  attachmentQuery(
      textures, [&](GLenum asked, GLint* out) { query(target, attachment, asked, out); }, pname, params);
}

void Obj::GetNamedFramebufferAttachmentParameteriv(ZorvelContext& ctx, GLuint framebuffer, GLenum attachment,
                                                   GLenum pname, GLint* params) {
  auto query = throughEmulation<Slot::glGetNamedFramebufferAttachmentParameterivEXT>(&ctx);
  attachmentQuery(
      textures, [&](GLenum asked, GLint* out) { query(framebuffer, attachment, asked, out); }, pname, params);
}

namespace {

bool isTextureBinding(GLenum pname) {
  switch (pname) {
    case GL_TEXTURE_BINDING_1D:
    case GL_TEXTURE_BINDING_2D:
    case GL_TEXTURE_BINDING_3D:
    case GL_TEXTURE_BINDING_CUBE_MAP:
    case GL_TEXTURE_BINDING_RECTANGLE:
    case GL_TEXTURE_BINDING_1D_ARRAY:
    case GL_TEXTURE_BINDING_2D_ARRAY:
    case GL_TEXTURE_BINDING_CUBE_MAP_ARRAY:
    case GL_TEXTURE_BINDING_BUFFER:
    case GL_TEXTURE_BINDING_2D_MULTISAMPLE:
    case GL_TEXTURE_BINDING_2D_MULTISAMPLE_ARRAY:
    case GL_TEXTURE_BINDING_EXTERNAL_OES:
      return true;
    default:
      return false;
  }
}

// The translator of the objects a binding answers; null for every other
// pname. The buffer bindings are those glBindBuffer sets, and those of the
// client arrays, which keep the buffer bound when they were specified.
NameTranslator Obj::*translatorOfBinding(GLenum pname) {
  switch (pname) {
    case GL_ARRAY_BUFFER_BINDING:
    case GL_ELEMENT_ARRAY_BUFFER_BINDING:
    case GL_PIXEL_PACK_BUFFER_BINDING:
    case GL_PIXEL_UNPACK_BUFFER_BINDING:
    case GL_COPY_READ_BUFFER_BINDING:
    case GL_COPY_WRITE_BUFFER_BINDING:
    case GL_UNIFORM_BUFFER_BINDING:
    case GL_TRANSFORM_FEEDBACK_BUFFER_BINDING:
    case GL_TEXTURE_BUFFER_BINDING:
    case GL_DRAW_INDIRECT_BUFFER_BINDING:
    case GL_DISPATCH_INDIRECT_BUFFER_BINDING:
    case GL_SHADER_STORAGE_BUFFER_BINDING:
    case GL_ATOMIC_COUNTER_BUFFER_BINDING:
    case GL_QUERY_BUFFER_BINDING:
    case GL_PARAMETER_BUFFER_BINDING_ARB:
    case GL_VERTEX_ARRAY_BUFFER_BINDING:
    case GL_NORMAL_ARRAY_BUFFER_BINDING:
    case GL_COLOR_ARRAY_BUFFER_BINDING:
    case GL_INDEX_ARRAY_BUFFER_BINDING:
    case GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING:
    case GL_EDGE_FLAG_ARRAY_BUFFER_BINDING:
    case GL_SECONDARY_COLOR_ARRAY_BUFFER_BINDING:
    case GL_FOG_COORD_ARRAY_BUFFER_BINDING:
    case GL_WEIGHT_ARRAY_BUFFER_BINDING:
    case GL_MATRIX_INDEX_ARRAY_BUFFER_BINDING_OES:
    case GL_POINT_SIZE_ARRAY_BUFFER_BINDING_OES:
      return &Obj::buffers;
    case GL_VERTEX_ARRAY_BINDING:
      return &Obj::vertexArrays;
    default:
      return isTextureBinding(pname) ? &Obj::textures : nullptr;
  }
}

// What a query below is given to write to: no name a driver hands out, so a
// value still there means nothing answered (a refused query writes nothing).
constexpr double kUnanswered = -1;

// A driver name as a query answered it; a name past GLint's range comes back
// from glGetIntegerv wrapped, and one as a float is never negative.
GLuint nameOf(GLint answer) { return GLuint(answer); }
GLuint nameOf(GLdouble answer) { return answer > 0 && answer < 4294967296.0 ? GLuint(answer) : 0; }

// The application's name, in the getter's type; a driver name the
// application never named (none of its objects) answers 0.
template <class T>
void answerName(NameTranslator& t, GLuint driverName, T* out) {
  out[0] = queryValueAs<T>(double(t.ToAppName(driverName)));
}

// The type an indexed getter writes.
template <class Out>
Out answerOf(void (*)(GLenum, GLuint, Out*));

}  // namespace

template <class T>
bool Obj::GetName(ZorvelContext& ctx, GLenum pname, T* data) {
  NameTranslator Obj::*kind = translatorOfBinding(pname);
  if (!kind) return false;
  GLint answer = GLint(kUnanswered);
  throughEmulation<Slot::glGetIntegerv>(&ctx)(pname, &answer);
  if (answer != GLint(kUnanswered)) answerName(this->*kind, nameOf(answer), data);
  return true;
}

template <unsigned S, class T>
bool Obj::GetIndexedName(ZorvelContext& ctx, GLenum pname, GLuint index, T* data) {
  if (!isTextureBinding(pname)) return false;
  using Asked = decltype(answerOf(Function<S>()));
  Asked answer = Asked(kUnanswered);
  throughEmulation<S>(&ctx)(pname, index, &answer);
  if (answer != Asked(kUnanswered)) answerName(textures, nameOf(answer), data);
  return true;
}

template <class T>
bool Obj::GetAttribName(ZorvelContext& ctx, GLuint index, GLenum pname, T* params) {
  if (pname != GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING) return false;
  GLint answer = GLint(kUnanswered);
  throughEmulation<Slot::glGetVertexAttribiv>(&ctx)(index, pname, &answer);
  if (answer != GLint(kUnanswered)) answerName(buffers, nameOf(answer), params);
  return true;
}

template bool Obj::GetName<GLboolean>(ZorvelContext&, GLenum, GLboolean*);
template bool Obj::GetName<GLint>(ZorvelContext&, GLenum, GLint*);
template bool Obj::GetName<GLint64>(ZorvelContext&, GLenum, GLint64*);
template bool Obj::GetName<GLfloat>(ZorvelContext&, GLenum, GLfloat*);
template bool Obj::GetName<GLdouble>(ZorvelContext&, GLenum, GLdouble*);
template bool Obj::GetIndexedName<Slot::glGetIntegerIndexedvEXT>(ZorvelContext&, GLenum, GLuint, GLint*);
template bool Obj::GetIndexedName<Slot::glGetIntegerIndexedvEXT>(ZorvelContext&, GLenum, GLuint, GLboolean*);
template bool Obj::GetIndexedName<Slot::glGetIntegeri_v>(ZorvelContext&, GLenum, GLuint, GLint*);
template bool Obj::GetIndexedName<Slot::glGetIntegeri_v>(ZorvelContext&, GLenum, GLuint, GLboolean*);
template bool Obj::GetIndexedName<Slot::glGetIntegeri_vEXT>(ZorvelContext&, GLenum, GLuint, GLint*);
template bool Obj::GetIndexedName<Slot::glGetFloatIndexedvEXT>(ZorvelContext&, GLenum, GLuint, GLfloat*);
template bool Obj::GetIndexedName<Slot::glGetDoubleIndexedvEXT>(ZorvelContext&, GLenum, GLuint, GLdouble*);
template bool Obj::GetIndexedName<Slot::glGetFloati_v>(ZorvelContext&, GLenum, GLuint, GLfloat*);
template bool Obj::GetIndexedName<Slot::glGetDoublei_v>(ZorvelContext&, GLenum, GLuint, GLdouble*);
template bool Obj::GetIndexedName<Slot::glGetFloati_vEXT>(ZorvelContext&, GLenum, GLuint, GLfloat*);
template bool Obj::GetIndexedName<Slot::glGetDoublei_vEXT>(ZorvelContext&, GLenum, GLuint, GLdouble*);
template bool Obj::GetAttribName<GLint>(ZorvelContext&, GLuint, GLenum, GLint*);
template bool Obj::GetAttribName<GLuint>(ZorvelContext&, GLuint, GLenum, GLuint*);
template bool Obj::GetAttribName<GLfloat>(ZorvelContext&, GLuint, GLenum, GLfloat*);
template bool Obj::GetAttribName<GLdouble>(ZorvelContext&, GLuint, GLenum, GLdouble*);

}  // namespace Emu
}  // namespace Zorvel
