#include "emu/obj/obj.h"

#include "core/context.h"
#include "emu/engine.h"

namespace Zorvel {
namespace Emu {

namespace {

// How far above the driver's name an application name may be looked for.
constexpr GLuint kSearch = 1000000000u;

// The emulation layer's function of a slot, or the next layer's where the
// layer has none: what a translator generates and deletes with.
template <unsigned S>
Function<S> layerFunction(ZorvelContext& ctx) {
  return ctx.dispatcher.emulation.call<S>();
}

}  // namespace

NameTranslator::NameTranslator() {
  appMap[0] = Name();
  driverMap[0] = &appMap[0];
}

void NameTranslator::share(const NameTranslator& other) {
  appMap = other.appMap;
  driverMap = other.driverMap;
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
}

GLuint NameTranslator::ToDriverName(GLuint name) {
  std::lock_guard<std::mutex> held(*lock);
  auto found = appMap.find(name);
  if (found != appMap.end()) {
    found->second.bound = true;
    return found->second.driver;
  }
  const GLuint driver = driverName();
  if (driver == 0) return 0;  // no object made: the name stays free
  map(name, driver);
  appMap[name].bound = true;
  return driver;
}

GLuint NameTranslator::ToAppName(GLuint driverName) {
  std::lock_guard<std::mutex> held(*lock);
  auto found = driverMap.find(driverName);
  return found == driverMap.end() ? 0 : found->second->app;
}

void NameTranslator::Delete(GLuint name) {
  if (name == 0) return;
  GLuint driver = 0;
  {
    std::lock_guard<std::mutex> held(*lock);
    auto found = appMap.find(name);
    if (found == appMap.end()) return;
    driver = found->second.driver;
    appMap.erase(name);
    driverMap.erase(driver);
  }
  if (remove) remove(1, &driver);
}

void Obj::Init(ZorvelContext& ctx) {
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  if (first && first != &ctx && first->emuObj) share(*first->emuObj);
  buffers.generate = layerFunction<Slot::glGenBuffers>(ctx);
  buffers.remove = layerFunction<Slot::glDeleteBuffers>(ctx);
  vertexArrays.generate = layerFunction<Slot::glGenVertexArrays>(ctx);
  vertexArrays.remove = layerFunction<Slot::glDeleteVertexArrays>(ctx);
  textures.generate = layerFunction<Slot::glGenTextures>(ctx);
  textures.remove = layerFunction<Slot::glDeleteTextures>(ctx);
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
void Obj::DeleteTextures(ZorvelContext&, GLsizei n, const GLuint* names) { deleteNames(textures, n, names); }

GLboolean Obj::IsBuffer(ZorvelContext&, GLuint name) const { return isObject(buffers, name); }
GLboolean Obj::IsVertexArray(ZorvelContext&, GLuint name) const { return isObject(vertexArrays, name); }
GLboolean Obj::IsTexture(ZorvelContext&, GLuint name) const { return isObject(textures, name); }

void Obj::BindBuffer(ZorvelContext& ctx, GLenum target, GLuint name) {
  throughEmulation<Slot::glBindBuffer>(&ctx)(target, buffers.ToDriverName(name));
}

void Obj::BindVertexArray(ZorvelContext& ctx, GLuint name) {
  throughEmulation<Slot::glBindVertexArray>(&ctx)(vertexArrays.ToDriverName(name));
}

void Obj::BindTexture(ZorvelContext& ctx, GLenum target, GLuint name) {
  throughEmulation<Slot::glBindTexture>(&ctx)(target, textures.ToDriverName(name));
}

void Obj::GetFramebufferAttachmentParameteriv(ZorvelContext& ctx, GLenum target, GLenum attachment, GLenum pname,
                                              GLint* params) {
  auto query = throughEmulation<Slot::glGetFramebufferAttachmentParameteriv>(&ctx);
  query(target, attachment, pname, params);
  if (pname != GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME || !params) return;
  // Unanswered, the type stays a renderbuffer's and the name the driver's.
  GLint type = GL_RENDERBUFFER;
  query(target, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_TEXTURE) params[0] = GLint(textures.ToAppName(GLuint(params[0])));
}

}  // namespace Emu
}  // namespace Zorvel
