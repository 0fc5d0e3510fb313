// The object-name emulator on a recording driver: the names it gives, the
// driver objects it makes for names never generated, and the maps a share
// group shares.
#include <memory>
#include <set>
#include <vector>

#include "FeatureSupport.h"
#include "HeapCount.h"
#include "emu/obj/obj.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using Lines = std::vector<std::string>;

// The driver hands out the names it is told to, one per call.
std::vector<GLuint>& driverNames() {
  static std::vector<GLuint> names;
  return names;
}
template <const char* Name>
void driverGen(GLsizei n, GLuint* names) {
  callLog().push_back(callText(Name, n));
  for (GLsizei i = 0; i < n; ++i) {
    names[i] = driverNames().empty() ? 0 : driverNames().front();
    if (!driverNames().empty()) driverNames().erase(driverNames().begin());
  }
}
template <const char* Name>
void driverDelete(GLsizei n, const GLuint* names) {
  callLog().push_back(callText(Name, n, names[0]));
}
// The driver objects the driver still holds after their deletion, as the
// layer below keeps a buffer that a vertex array object not bound reads.
std::set<GLuint>& livingNames() {
  static std::set<GLuint> names;
  return names;
}
GLboolean driverIsBuffer(GLuint name) {
  callLog().push_back(callText("glIsBuffer", name));
  return livingNames().count(name) ? GL_TRUE : GL_FALSE;
}
constexpr char kGenBuffers[] = "glGenBuffers", kGenTextures[] = "glGenTextures";
constexpr char kGenVertexArrays[] = "glGenVertexArrays";
constexpr char kDeleteBuffers[] = "glDeleteBuffers";

class ObjEmulator : public TestSupport::FeatureTest {
 protected:
  ObjEmulator() : entered(ctx.get(), Emu::levelObj) {
    driverNames().clear();
    livingNames().clear();
    fake(*ctx);
    obj.Init(*ctx);
  }
  static void fake(ZorvelContext& c) {
    DispatchTableGL& d = c.dispatcher.driver;
    d.set<Slot::glGenBuffers>(&driverGen<kGenBuffers>);
    d.set<Slot::glGenTextures>(&driverGen<kGenTextures>);
    d.set<Slot::glGenVertexArrays>(&driverGen<kGenVertexArrays>);
    d.set<Slot::glDeleteBuffers>(&driverDelete<kDeleteBuffers>);
    d.set<Slot::glIsBuffer>(&driverIsBuffer);
  }
  // A second context of the share group: its driver records what the
  // emulator sends, and gives names as the first context's does.
  static std::unique_ptr<ZorvelContext> secondContext() {
    auto second = std::make_unique<ZorvelContext>();
    TestSupport::fillRecordingLayer(second->dispatcher.driver);
    fake(*second);
    return second;
  }
  // The emulator of that context, made current, joined to the group (what
  // Init does with the emulator of the group's first context).
  void joinGroup(Emu::Obj& other, ZorvelContext& second) {
    other.Init(second);
    other.share(obj);
  }
  GLuint genBuffer() {
    GLuint name = 99;
    obj.GenBuffers(*ctx, 1, &name);
    return name;
  }
  Emu::Enter entered;
  Emu::Obj obj;
};

TEST_F(ObjEmulator, AnApplicationGetsTheDriversNameOrTheNextFreeOneAbove) {
  driverNames() = {20, 21, 5};
  obj.buffers.ToDriverName(5);  // names the application used without generating them
  obj.buffers.ToDriverName(6);
  EXPECT_EQ(genBuffer(), 7u) << "the driver's 5 is taken, and so is 6";
  EXPECT_EQ(obj.buffers.ToDriverName(7), 5u);
  EXPECT_EQ(obj.buffers.ToAppName(5), 7u);
  driverNames() = {8};
  EXPECT_EQ(genBuffer(), 8u);
}

TEST_F(ObjEmulator, ANameNeverGeneratedGetsADriverObjectOnFirstBind) {
  driverNames() = {3};
  obj.BindBuffer(*ctx, GL_ARRAY_BUFFER, 42);
  EXPECT_EQ(callLog(), (Lines{callText("glGenBuffers", 1), callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 3u)}));
  EXPECT_EQ(obj.IsBuffer(*ctx, 42), GL_TRUE);
  callLog().clear();
  obj.BindBuffer(*ctx, GL_ARRAY_BUFFER, 42);
  obj.BindBuffer(*ctx, GL_ARRAY_BUFFER, 0);
  EXPECT_EQ(callLog(), (Lines{callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 3u),
                              callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 0u)}))
      << "made once; name 0 binds driver name 0";
}

TEST_F(ObjEmulator, NameZeroIsNoObjectAndDeletingItOrAnUnknownNameCallsNothing) {
  EXPECT_EQ(obj.IsBuffer(*ctx, 0), GL_FALSE);
  EXPECT_EQ(obj.IsVertexArray(*ctx, 0), GL_FALSE);
  EXPECT_EQ(obj.IsTexture(*ctx, 0), GL_FALSE);
  const GLuint names[] = {0, 17};
  obj.DeleteBuffers(*ctx, 2, names);
  obj.DeleteBuffers(*ctx, 1, nullptr);
  EXPECT_TRUE(callLog().empty());
  EXPECT_EQ(obj.buffers.ToDriverName(0), 0u) << "entry 0 stays";
}

TEST_F(ObjEmulator, DeletingANameDeletesItsDriverObjectAndFreesTheName) {
  driverNames() = {4};
  const GLuint name = genBuffer();
  callLog().clear();
  obj.DeleteBuffers(*ctx, 1, &name);
  EXPECT_EQ(callLog(), (Lines{callText("glDeleteBuffers", 1, 4u), callText("glIsBuffer", 4u)}));
  EXPECT_EQ(obj.IsBuffer(*ctx, name), GL_FALSE);
  EXPECT_EQ(obj.buffers.ToAppName(4), 0u);
}

// A buffer the layer below keeps after its deletion (a vertex array object
// not bound reads it) answers its deleted name to that object's binding
// queries, as GL does, while the name itself is free; until the driver name
// names another buffer.
TEST_F(ObjEmulator, ADeletedBufferThatLivesOnAnswersItsName) {
  driverNames() = {4, 5};
  const GLuint name = genBuffer();
  obj.BindBuffer(*ctx, GL_ARRAY_BUFFER, name);
  livingNames() = {4};
  obj.DeleteBuffers(*ctx, 1, &name);
  EXPECT_EQ(obj.IsBuffer(*ctx, name), GL_FALSE);
  EXPECT_EQ(obj.buffers.ToAppName(4), name);
  obj.BindBuffer(*ctx, GL_ARRAY_BUFFER, name);
  EXPECT_EQ(obj.buffers.ToDriverName(name), 5u) << "the name names a new buffer";
  EXPECT_EQ(obj.buffers.ToAppName(4), name) << "and the kept object still answers it";
  driverNames() = {4};
  const GLuint later = genBuffer();
  EXPECT_EQ(obj.buffers.ToAppName(4), later) << "the driver's name names another buffer";
}

// The kept names of objects gone since are forgotten once the kept ones have
// grown: they do not pile up.
TEST_F(ObjEmulator, TheNamesOfKeptBuffersGoneSinceAreForgotten) {
  std::vector<GLuint> names;
  for (GLuint driver = 100; driver < 164; ++driver) {
    driverNames() = {driver};
    names.push_back(genBuffer());
    livingNames().insert(driver);
  }
  obj.DeleteBuffers(*ctx, 63, names.data());
  EXPECT_EQ(obj.buffers.deletedNames->size(), 63u);
  livingNames() = {100, 163};
  obj.DeleteBuffers(*ctx, 1, &names[63]);
  EXPECT_EQ(obj.buffers.deletedNames->size(), 2u);
  EXPECT_EQ(obj.buffers.ToAppName(100), names[0]);
  EXPECT_EQ(obj.buffers.ToAppName(101), 0u);
  EXPECT_EQ(obj.buffers.ToAppName(163), names[63]);
}

// GL makes the object at the name's first bind (or first use by a
// direct-state-access call): a name only generated names no object yet.
TEST_F(ObjEmulator, AGeneratedNameIsAnObjectOnlyOnceBoundOrUsed) {
  driverNames() = {4, 5, 6};
  GLuint texture = 0, array = 0;
  const GLuint buffer = genBuffer();
  obj.GenTextures(*ctx, 1, &texture);
  obj.GenVertexArrays(*ctx, 1, &array);
  EXPECT_EQ(obj.IsBuffer(*ctx, buffer), GL_FALSE);
  EXPECT_EQ(obj.IsTexture(*ctx, texture), GL_FALSE);
  EXPECT_EQ(obj.IsVertexArray(*ctx, array), GL_FALSE);

  obj.BindBuffer(*ctx, GL_ARRAY_BUFFER, buffer);
  obj.BindTexture(*ctx, GL_TEXTURE_2D, texture);
  obj.vertexArrays.ToDriverName(array);  // what a named vertex-array call translates
  EXPECT_EQ(obj.IsBuffer(*ctx, buffer), GL_TRUE);
  EXPECT_EQ(obj.IsTexture(*ctx, texture), GL_TRUE);
  EXPECT_EQ(obj.IsVertexArray(*ctx, array), GL_TRUE);
  obj.BindBuffer(*ctx, GL_ARRAY_BUFFER, 0);
  EXPECT_EQ(obj.IsBuffer(*ctx, buffer), GL_TRUE) << "and stays one when unbound";
}

TEST_F(ObjEmulator, ADriverWithoutANewNameGivesNone) {
  EXPECT_EQ(genBuffer(), 0u) << "the driver answered 0";
  EXPECT_EQ(obj.buffers.ToDriverName(8), 0u);
  EXPECT_FALSE(obj.buffers.IsObject(8));
  EXPECT_EQ(obj.buffers.ToAppName(0), 0u) << "name 0 is still name 0";
}

TEST_F(ObjEmulator, AShareGroupKnowsATextureByOneName) {
  driverNames() = {12};
  GLuint texture = 0;
  obj.GenTextures(*ctx, 1, &texture);
  obj.BindTexture(*ctx, GL_TEXTURE_2D, texture);
  auto second = secondContext();
  TestSupport::CurrentContext current(second.get());
  Emu::Obj other;
  joinGroup(other, *second);
  EXPECT_EQ(other.IsTexture(*second, texture), GL_TRUE);
  EXPECT_EQ(other.textures.ToDriverName(texture), 12u);
  driverNames() = {13};
  GLuint more = 0;
  other.GenTextures(*second, 1, &more);
  other.textures.ToDriverName(more);  // what its bind translates
  EXPECT_EQ(obj.IsTexture(*ctx, more), GL_TRUE) << "and the first context knows the second's";
}

// GL frees a deleted texture's name at once, in every context of the group,
// whether a unit of the deleting context or of another has the texture bound
// (what those bindings answer until they let go of it, on Mesa:
// SharedTexturesOnMesa's scenes of textures deleted while bound); a bind of
// the free name makes a new texture.
TEST_F(ObjEmulator, ADeletedTexturesNameIsFreeInEveryContextOfTheGroup) {
  driverNames() = {12, 13, 14};
  GLuint textures[3] = {};
  obj.GenTextures(*ctx, 3, textures);
  obj.ShadowActiveTexture(*ctx, GL_TEXTURE1);
  obj.BindTexture(*ctx, GL_TEXTURE_2D, textures[0]);
  obj.BindMultiTexture(*ctx, GL_TEXTURE5, GL_TEXTURE_CUBE_MAP, textures[1]);
  auto second = secondContext();
  TestSupport::CurrentContext current(second.get());
  Emu::Obj other;
  joinGroup(other, *second);
  other.BindTexture(*second, GL_TEXTURE_2D, textures[2]);
  other.DeleteTextures(*second, 3, textures);
  for (GLuint name : textures) {
    EXPECT_EQ(obj.IsTexture(*ctx, name), GL_FALSE) << "the name is free";
    EXPECT_EQ(other.IsTexture(*second, name), GL_FALSE);
  }
  driverNames() = {15};
  obj.BindTexture(*ctx, GL_TEXTURE_2D, textures[0]);
  EXPECT_EQ(obj.IsTexture(*ctx, textures[0]), GL_TRUE) << "a new texture of the free name";
  EXPECT_EQ(other.IsTexture(*second, textures[0]), GL_TRUE);
  other.Cleanup(*second);
}

// A context that goes lets go of the deleted textures its units still had
// bound: a program that makes such a context, binds a texture there, deletes
// it elsewhere and ends the context, again and again, holds no more memory
// for them. The bound allows a few bytes a round; the deleted name and its
// count of bindings kept for each texture (some 100 bytes a round) are over
// it, in the window of rounds that grew least (the heap is the process's: a
// one-off growth elsewhere lands in one window, a leak in each).
TEST_F(ObjEmulator, AContextThatGoesLetsGoOfTheDeletedTexturesItHadBound) {
  GLuint next = 100;
  auto round = [&] {
    auto second = secondContext();
    {
      TestSupport::CurrentContext current(second.get());
      // In the group before its Init, as ZorvelShareContext puts a context
      // there: the group is listed once, by the first context.
      Emu::Obj other;
      other.share(obj);
      other.Init(*second);
      driverNames() = {next++};
      GLuint texture = 0;
      other.GenTextures(*second, 1, &texture);
      other.BindTexture(*second, GL_TEXTURE_2D, texture);
      {
        TestSupport::CurrentContext back(ctx.get());
        obj.DeleteTextures(*ctx, 1, &texture);
      }
      other.Cleanup(*second);
    }
    callLog().clear();
  };
  for (int i = 0; i < 50; ++i) round();
  constexpr long long kReservePerRound = 16;
  const TestSupport::HeapGrowth growth = TestSupport::heapGrowthByWindow(8, 50, round);
  EXPECT_LT(growth.least(), growth.roundsPerWindow * kReservePerRound) << growth;
}

// Vertex array objects are never shared: the second context of a group has
// names of its own, and the first one's mean nothing there.
TEST_F(ObjEmulator, EachContextOfAShareGroupNamesItsOwnVertexArrays) {
  driverNames() = {4};
  GLuint object = 0;
  obj.GenVertexArrays(*ctx, 1, &object);
  obj.BindVertexArray(*ctx, object);
  auto second = secondContext();
  TestSupport::CurrentContext current(second.get());
  Emu::Obj other;
  joinGroup(other, *second);
  EXPECT_EQ(other.IsVertexArray(*second, object), GL_FALSE);
  EXPECT_TRUE(other.RefuseVertexArray(*second, object)) << "nor does a bind there make one";
  EXPECT_FALSE(other.vertexArrays.IsObject(object));
  EXPECT_FALSE(obj.RefuseVertexArray(*ctx, object));
  EXPECT_NE(other.vertexArrays.appMap.operator->(), obj.vertexArrays.appMap.operator->());
  EXPECT_EQ(other.buffers.appMap.operator->(), obj.buffers.appMap.operator->());
}

}  // namespace
}  // namespace Zorvel
