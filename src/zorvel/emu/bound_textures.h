#pragma once
// What an emulator keeps of each texture of a share group, and the texture
// each unit of one context has bound to each of the targets it follows. The
// records are the group's, one per texture for all of its contexts, as GL
// shares the textures, held locked for the whole of each call that reads or
// changes one. GL frees a deleted texture's name at once (a texture made of
// the name later is a new one, with a new record) but keeps the texture
// itself while any context of the group has it bound: the delete takes the
// record out of the group's names, the deleting context's units let go of
// it, and the other contexts' units that have it bound keep it until the
// last of them binds another texture (or its context goes). Texture 0 of
// each target is the group's as well: GL gives each context its own, but
// the driver (Mesa's) keeps one for the whole group, and the records follow
// the driver.
#include <map>
#include <memory>
#include <mutex>

#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace Emu {

template <class Record, unsigned Units, unsigned Targets>
class BoundTextures {
 public:
  struct Group {
    std::mutex lock;
    std::map<GLuint, std::shared_ptr<Record>> textures;
    Record textureZero[Targets];
  };

  // Uses the group's records of another context (the group's first).
  void share(const BoundTextures& first) { group = first.group; }

  // A bind on one unit: the name, and the record of its texture, made on
  // first sight (none for texture 0, whose records are apart).
  void bind(unsigned unit, unsigned target, GLuint name) {
    if (unit >= Units || target >= Targets) return;
    const std::lock_guard<std::mutex> held(group->lock);
    names[unit][target] = name;
    records[unit][target] = name ? recordOf(name) : nullptr;
  }

  // The following only while the group is locked.

  // The record of the texture a unit has bound to a target; null for
  // texture 0.
  Record* bound(unsigned unit, unsigned target) const {
    return unit < Units && target < Targets ? records[unit][target].get() : nullptr;
  }
  // Texture 0 of a target.
  Record& zero(unsigned target) { return group->textureZero[target]; }
  // The record of the texture of a name, made on first sight; null for 0.
  Record* named(GLuint name) { return name ? recordOf(name).get() : nullptr; }
  // The same without making one: null for a name without a record.
  Record* found(GLuint name) const {
    const auto at = group->textures.find(name);
    return at == group->textures.end() ? nullptr : at->second.get();
  }
  // A delete in this context: the texture of the name is no longer the
  // group's, and this context's units that had it bound have texture 0.
  void forget(GLuint name) {
    const auto found = name ? group->textures.find(name) : group->textures.end();
    if (found == group->textures.end()) return;
    for (unsigned u = 0; u < Units; ++u)
      for (unsigned t = 0; t < Targets; ++t)
        if (records[u][t] == found->second) {
          names[u][t] = 0;
          records[u][t].reset();
        }
    group->textures.erase(found);
  }

  std::shared_ptr<Group> group = std::make_shared<Group>();
  GLuint names[Units][Targets] = {};

 private:
  const std::shared_ptr<Record>& recordOf(GLuint name) {
    std::shared_ptr<Record>& record = group->textures[name];
    if (!record) record = std::make_shared<Record>();
    return record;
  }

  std::shared_ptr<Record> records[Units][Targets];
};

}  // namespace Emu
}  // namespace Zorvel
