// Client arrays mapped onto generic attributes, the enabled-array set of
// each vertex array object, and the emulator's own objects hidden from the
// application.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "IffSupport.h"

namespace Zorvel {
namespace {

using namespace TestSupport;
using Emu::Iff;

class IffClientArrays : public IffTest {
 public:
  const void* pointer = reinterpret_cast<const void*>(std::uintptr_t(0x1000));
};

struct ClientArrayCase {
  const char* what;
  unsigned attributes;
  GLenum cap;
  std::vector<std::string> calls;
  std::uint32_t enabled;
};

TEST_F(IffClientArrays, EnablingAClientArrayEnablesItsGenericArray) {
  const ClientArrayCase cases[] = {
      {"colour, 16 attributes", 16, GL_COLOR_ARRAY, {"glEnableVertexAttribArray(3)"}, 1u << 3},
      {"colour, 8 attributes", 8, GL_COLOR_ARRAY, {"glEnableVertexAttribArray(1)"}, 1u << 1},
      {"texture coordinates of unit 0", 16, GL_TEXTURE_COORD_ARRAY, {"glEnableVertexAttribArray(8)"}, 1u << 8},
      {"a secondary colour with nowhere to go", 8, GL_SECONDARY_COLOR_ARRAY, {}, 0},
      {"no client array", 16, GL_LIGHTING, {}, 0},
  };
  for (const ClientArrayCase& c : cases) {
    SCOPED_TRACE(c.what);
    create(c.attributes);
    gl<Slot::glEnableClientState>()(c.cap);
    EXPECT_EQ(callLog(), c.calls);
    EXPECT_EQ(state().raw.arrayEnables, c.enabled);
    gl<Slot::glDisableClientState>()(c.cap);
    EXPECT_EQ(state().raw.arrayEnables, 0u);
  }
}

// The application's arrays are its own object's: the emulator's is released
// first when it is still bound.
TEST_F(IffClientArrays, ArraysAreSetOnTheApplicationsObject) {
  parts(iff()).immediate().setImmediateVaoBound(true);
  gl<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
  EXPECT_EQ(callLog(), (std::vector<std::string>{"glBindVertexArray(0)", "glEnableVertexAttribArray(0)"}));
  EXPECT_FALSE(iff().immediate().immediateVaoBound());
}

struct PointerCase {
  const char* what;
  unsigned attributes;
  void (*call)(IffClientArrays&);
  std::vector<std::string> calls;
  GLenum error = GL_NO_ERROR;  // GL refuses the call: only its error reaches the driver
};

TEST_F(IffClientArrays, PointersBecomeGenericAttributePointers) {
  const void* p = pointer;
  const PointerCase cases[] = {
      {"a colour array is normalised unless float", 16,
       [](IffClientArrays& t) { t.gl<Slot::glColorPointer>()(4, GL_UNSIGNED_BYTE, 0, t.pointer); },
       {callText("glVertexAttribPointer", 3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, p)}},
      {"a float colour array is not", 16,
       [](IffClientArrays& t) { t.gl<Slot::glColorPointer>()(3, GL_FLOAT, 12, t.pointer); },
       {callText("glVertexAttribPointer", 3, 3, GL_FLOAT, GL_FALSE, 12, p)}},
      {"normals have three components", 16,
       [](IffClientArrays& t) { t.gl<Slot::glNormalPointer>()(GL_SHORT, 0, t.pointer); },
       {callText("glVertexAttribPointer", 2, 3, GL_SHORT, GL_TRUE, 0, p)}},
      {"positions", 16, [](IffClientArrays& t) { t.gl<Slot::glVertexPointer>()(2, GL_FLOAT, 8, t.pointer); },
       {callText("glVertexAttribPointer", 0, 2, GL_FLOAT, GL_FALSE, 8, p)}},
      {"a position of one component is refused", 16,
       [](IffClientArrays& t) { t.gl<Slot::glVertexPointer>()(1, GL_FLOAT, 0, t.pointer); }, {}, GL_INVALID_VALUE},
      {"a position of bytes is refused", 16,
       [](IffClientArrays& t) { t.gl<Slot::glVertexPointer>()(3, GL_UNSIGNED_BYTE, 0, t.pointer); }, {},
       GL_INVALID_ENUM},
      {"fog coordinates", 16, [](IffClientArrays& t) { t.gl<Slot::glFogCoordPointer>()(GL_FLOAT, 0, t.pointer); },
       {callText("glVertexAttribPointer", 5, 1, GL_FLOAT, GL_FALSE, 0, p)}},
      {"edge flags", 16, [](IffClientArrays& t) { t.gl<Slot::glEdgeFlagPointer>()(1, t.pointer); },
       {callText("glVertexAttribPointer", 6, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, p)}},
      {"texture coordinates of the client active unit", 16,
       [](IffClientArrays& t) {
         t.gl<Slot::glClientActiveTexture>()(GL_TEXTURE2);
         t.gl<Slot::glTexCoordPointer>()(2, GL_FLOAT, 0, t.pointer);
       },
       {callText("glClientActiveTexture", GL_TEXTURE2), callText("glVertexAttribPointer", 10, 2, GL_FLOAT, GL_FALSE, 0, p)}},
      {"a unit without coordinates is refused", 8,
       [](IffClientArrays& t) {
         parts(t.ctx->emuIff).clientArrays().setClientActiveTexture(3);
         t.gl<Slot::glTexCoordPointer>()(2, GL_FLOAT, 0, t.pointer);
       },
       {}},
      // No attribute the driver would refuse with GL_INVALID_VALUE.
      {"a secondary colour with nowhere to go is dropped", 8,
       [](IffClientArrays& t) { t.gl<Slot::glSecondaryColorPointer>()(3, GL_UNSIGNED_BYTE, 0, t.pointer); }, {}},
      {"edge flags with nowhere to go", 8, [](IffClientArrays& t) { t.gl<Slot::glEdgeFlagPointer>()(0, t.pointer); },
       {}},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.what);
    create(c.attributes);
    std::vector<std::string> expected = c.calls;
    if (c.error) {
      Emu::leaveError(ctx.get(), c.error);
      expected = callLog();
      callLog().clear();
    }
    c.call(*this);
    EXPECT_EQ(callLog(), expected);
  }
}

TEST_F(IffClientArrays, EachVertexArrayObjectKeepsItsEnabledArrays) {
  const std::uint64_t key = state().raw.version;
  gl<Slot::glBindVertexArray>()(5);
  EXPECT_EQ(iff().clientArrays().applicationVao(), 5u);
  gl<Slot::glEnableVertexAttribArray>()(0);
  gl<Slot::glEnableClientState>()(GL_COLOR_ARRAY);
  EXPECT_EQ(state().raw.arrayEnables, 0x9u);
  gl<Slot::glBindVertexArray>()(0);
  EXPECT_EQ(state().raw.arrayEnables, 0u);
  gl<Slot::glBindVertexArray>()(5);
  EXPECT_EQ(state().raw.arrayEnables, 0x9u);
  gl<Slot::glDisableVertexAttribArray>()(0);
  EXPECT_EQ(state().raw.arrayEnables, 0x8u);
  // The set is part of the key by its value: the key's version is left for
  // the rest of the key.
  EXPECT_EQ(state().raw.version, key);
  EXPECT_EQ(state().uniform.attributeVersion, iff().version().Current());
}

// While its own object is bound for immediate mode, the emulator records no
// binding as the application's.
TEST_F(IffClientArrays, ItsOwnBindingIsNotTheApplications) {
  gl<Slot::glBindVertexArray>()(4);
  gl<Slot::glBegin>()(GL_POINTS);
  EXPECT_EQ(iff().clientArrays().currentVao(), iff().immediate().immediateVao());
  EXPECT_EQ(iff().clientArrays().applicationVao(), 4u);
  gl<Slot::glEnd>()();
  EXPECT_EQ(iff().clientArrays().currentVao(), iff().immediate().immediateVao());
  // The first call that reads the object binds the application's back.
  GLint bound = 0;
  callLog().clear();
  gl<Slot::glGetIntegerv>()(GL_VERTEX_ARRAY_BINDING, &bound);
  EXPECT_EQ(iff().clientArrays().currentVao(), 4u);
  EXPECT_NE(std::find(callLog().begin(), callLog().end(), "glBindVertexArray(4)"), callLog().end());
}

TEST_F(IffClientArrays, TheEmulatorsOwnObjectsAreHidden) {
  const GLuint buffers[3] = {iff().immediate().immediateVbo(), 7, iff().immediate().immediateIbo()};
  gl<Slot::glDeleteBuffers>()(3, buffers);
  const GLuint arrays[2] = {iff().immediate().immediateVao(), 8};
  gl<Slot::glDeleteVertexArrays>()(2, arrays);
  // A negative count reaches no emulator: it goes on as it is to the
  // driver's deletion, which refuses it whole with GL_INVALID_VALUE.
  gl<Slot::glDeleteBuffers>()(-1, buffers);
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glDeleteBuffers", "glDeleteVertexArrays", "glDeleteBuffers"}));
  EXPECT_EQ(gl<Slot::glIsVertexArray>()(iff().immediate().immediateVao()), GL_FALSE);
  EXPECT_EQ(sequence().size(), 3u);
  gl<Slot::glIsVertexArray>()(8);
  EXPECT_EQ(sequence().back(), "glIsVertexArray");
}

// A deleted object's set is forgotten, and deleting the bound object binds
// 0, as GL does: a new object of the same name starts with no array enabled.
TEST_F(IffClientArrays, ADeletedObjectForgetsItsEnabledArrays) {
  gl<Slot::glBindVertexArray>()(6);
  gl<Slot::glEnableVertexAttribArray>()(2);
  const GLuint six = 6;
  gl<Slot::glDeleteVertexArrays>()(1, &six);
  EXPECT_EQ(iff().clientArrays().currentVao(), 0u);
  EXPECT_EQ(iff().clientArrays().applicationVao(), 0u);
  EXPECT_EQ(state().raw.arrayEnables, 0u);
  gl<Slot::glBindVertexArray>()(6);
  EXPECT_EQ(state().raw.arrayEnables, 0u);
}

// Past the coordinate sets the emulator advertises (GL_MAX_TEXTURE_COORDS:
// 8 with 16 attributes, 3 with 8) a client unit is GL_INVALID_ENUM, left
// through one refused driver call, and the unit selected before stays.
TEST_F(IffClientArrays, TheClientActiveTextureStopsAtTheAdvertisedUnits) {
  for (unsigned attributes : {16u, 8u}) {
    SCOPED_TRACE(attributes);
    create(attributes);
    const GLenum last = GL_TEXTURE0 + GLenum(iff().clientArrays().texCoordCount()) - 1;
    EXPECT_EQ(ctx->emuInfo->maxTextureCoords, iff().clientArrays().texCoordCount());
    gl<Slot::glClientActiveTexture>()(last);
    EXPECT_EQ(iff().clientArrays().clientActiveTexture(), last - GL_TEXTURE0);
    callLog().clear();
    for (GLenum refused : {last + 1, GLenum(GL_TEXTURE15), GLenum(GL_TEXTURE0 + 16)}) {
      gl<Slot::glClientActiveTexture>()(refused);
      EXPECT_EQ(iff().clientArrays().clientActiveTexture(), last - GL_TEXTURE0);
    }
    EXPECT_EQ(callLog(), std::vector<std::string>(3, callText("glEnable", 0)));
    EXPECT_TRUE(capturedIffWarnings().empty());
  }
}

// The indexed forms switch the coordinate array of the client unit they
// name and leave the client active unit as it is; its queries answer that
// unit's array in every form. A unit past the advertised coordinate sets is
// GL_INVALID_ENUM and changes nothing.
TEST_F(IffClientArrays, TheIndexedFormsNameTheirClientUnit) {
  gl<Slot::glEnableClientStateIndexedEXT>()(GL_TEXTURE_COORD_ARRAY, 2);
  EXPECT_EQ(callLog(), std::vector<std::string>{"glEnableVertexAttribArray(10)"});
  EXPECT_EQ(state().raw.arrayEnables, 1u << 10);
  EXPECT_EQ(iff().clientArrays().clientActiveTexture(), 0u);
  callLog().clear();
  EXPECT_EQ(gl<Slot::glIsEnabled>()(GL_TEXTURE_COORD_ARRAY), GL_FALSE);  // client unit 0's
  EXPECT_EQ(gl<Slot::glIsEnabledIndexedEXT>()(GL_TEXTURE_COORD_ARRAY, 2), GL_TRUE);
  GLboolean b = 2;
  gl<Slot::glGetBooleanIndexedvEXT>()(GL_TEXTURE_COORD_ARRAY, 2, &b);
  EXPECT_EQ(b, GL_TRUE);
  GLint i = -1;
  gl<Slot::glGetIntegerIndexedvEXT>()(GL_TEXTURE_COORD_ARRAY, 1, &i);
  EXPECT_EQ(i, 0);
  GLdouble d = -1;
  gl<Slot::glGetDoublei_vEXT>()(GL_TEXTURE_COORD_ARRAY, 2, &d);
  EXPECT_EQ(d, 1.0);
  EXPECT_TRUE(callLog().empty()) << ::testing::PrintToString(callLog());
  GLfloat size = -1;
  gl<Slot::glGetFloatIndexedvEXT>()(GL_TEXTURE_COORD_ARRAY_SIZE, 2, &size);
  EXPECT_EQ(callLog(), std::vector<std::string>{callText("glGetVertexAttribfv", 10, GL_VERTEX_ATTRIB_ARRAY_SIZE,
                                                         static_cast<const void*>(&size))});
  gl<Slot::glClientActiveTexture>()(GL_TEXTURE2);
  EXPECT_EQ(gl<Slot::glIsEnabled>()(GL_TEXTURE_COORD_ARRAY), GL_TRUE);
  gl<Slot::glDisableClientStateiEXT>()(GL_TEXTURE_COORD_ARRAY, 2);
  EXPECT_EQ(state().raw.arrayEnables, 0u);
  // Another array is the plain one's.
  gl<Slot::glEnableClientStateiEXT>()(GL_COLOR_ARRAY, 1);
  EXPECT_EQ(state().raw.arrayEnables, 1u << 3);
  callLog().clear();
  gl<Slot::glEnableClientStateIndexedEXT>()(GL_TEXTURE_COORD_ARRAY, 8);
  EXPECT_EQ(callLog(), std::vector<std::string>{callText("glEnable", 0)});
  EXPECT_EQ(state().raw.arrayEnables, 1u << 3);
  EXPECT_EQ(iff().clientArrays().clientActiveTexture(), 2u);
}

TEST_F(IffClientArrays, ClientArrayQueriesAreAnsweredFromGenericAttributes) {
  GLint value = -1;
  gl<Slot::glGetIntegerv>()(GL_COLOR_ARRAY_STRIDE, &value);
  EXPECT_EQ(callLog(), std::vector<std::string>{callText("glGetVertexAttribiv", 3, GL_VERTEX_ATTRIB_ARRAY_STRIDE,
                                                         static_cast<const void*>(&value))});
  callLog().clear();
  GLfloat type = -1;
  gl<Slot::glGetFloatv>()(GL_TEXTURE_COORD_ARRAY_TYPE, &type);
  EXPECT_EQ(sequence(), std::vector<std::string>{"glGetVertexAttribfv"});
  callLog().clear();
  // Arrays without an attribute: answered whole, since the driver knows
  // neither name.
  gl<Slot::glGetIntegerv>()(GL_INDEX_ARRAY_TYPE, &value);
  EXPECT_EQ(value, GL_FLOAT);
  gl<Slot::glGetIntegerv>()(GL_SECONDARY_COLOR_ARRAY_SIZE, &value);
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(callLog().empty()) << ::testing::PrintToString(callLog());
}

TEST_F(IffClientArrays, CreatedShadersKeepTheirType) {
  ctx->dispatcher.driver.set<Slot::glCreateShader>([](GLenum) -> GLuint { return 31; });
  EXPECT_EQ(gl<Slot::glCreateShader>()(GL_FRAGMENT_SHADER), 31u);
  EXPECT_EQ(parts(iff()).applicationPrograms().shaderTypes()[31], GLenum(GL_FRAGMENT_SHADER));
}


// ---- Current values of attributes whose arrays are off ------------------------------

struct SentValue {
  GLuint index;
  std::vector<float> value;
  bool operator==(const SentValue& o) const { return index == o.index && value == o.value; }
};

std::ostream& operator<<(std::ostream& out, const SentValue& s) {
  out << s.index << ":(";
  for (float f : s.value) out << f << " ";
  return out << ")";
}

std::vector<SentValue>& sentValues() {
  static std::vector<SentValue> values;
  return values;
}

void recordVertexAttrib4fv(GLuint index, const GLfloat* v) { sentValues().push_back({index, {v[0], v[1], v[2], v[3]}}); }

class IffCurrentValues : public IffClientArrays {
 public:
  IffCurrentValues() {
    ctx->dispatcher.driver.set<Slot::glVertexAttrib4fv>(&recordVertexAttrib4fv);
    sentValues().clear();
  }
  void draw() { gl<Slot::glDrawArrays>()(GL_TRIANGLES, 0, 3); }
  // The driver holds every program as linked (the layer saw no link of
  // them): glUseProgram takes them.
  void programsLinkedInTheDriver() {
    ctx->dispatcher.driver.set<Slot::glIsProgram>([](GLuint) -> GLboolean { return GL_TRUE; });
    ctx->dispatcher.driver.set<Slot::glGetProgramiv>([](GLuint, GLenum, GLint* out) { *out = GL_TRUE; });
  }
};

struct CurrentValueStep {
  const char* what;
  void (*before)(IffCurrentValues&);
  std::vector<SentValue> sent;
};

// Each draw sends the current values the program reads from no array, and
// only those the driver does not hold yet: a value set again unchanged, one
// the program does not read, one read from an array, are not sent; an
// array's use (also immediate mode's) forgets what was sent.
TEST_F(IffCurrentValues, ADrawSendsTheCurrentValuesItReadsOnlyWhenChanged) {
  const CurrentValueStep steps[] = {
      {"lighting reads the normal",
       [](IffCurrentValues& t) {
         t.gl<Slot::glEnable>()(GL_LIGHTING);
         t.gl<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
         t.gl<Slot::glNormal3f>()(0, 0, 1);
       },
       {{2, {0, 0, 1, 1}}}},
      {"nothing changed", [](IffCurrentValues&) {}, {}},
      {"the same normal again", [](IffCurrentValues& t) { t.gl<Slot::glNormal3f>()(0, 0, 1); }, {}},
      {"a new normal", [](IffCurrentValues& t) { t.gl<Slot::glNormal3f>()(0, 1, 0); }, {{2, {0, 1, 0, 1}}}},
      {"the colour comes from a uniform",
       [](IffCurrentValues& t) { t.gl<Slot::glColor4f>()(0.5f, 0.25f, 1, 1); },
       {}},
      {"the normal from its array", [](IffCurrentValues& t) { t.gl<Slot::glEnableClientState>()(GL_NORMAL_ARRAY); },
       {}},
      {"the array off again",
       [](IffCurrentValues& t) { t.gl<Slot::glDisableClientState>()(GL_NORMAL_ARRAY); },
       {{2, {0, 1, 0, 1}}}},
      {"after immediate mode",
       [](IffCurrentValues& t) {
         t.gl<Slot::glBegin>()(GL_POINTS);
         t.gl<Slot::glVertex2f>()(0, 0);
         t.gl<Slot::glEnd>()();
       },
       {{2, {0, 1, 0, 1}}}},
      {"a texture unit in use reads its coordinates",
       [](IffCurrentValues& t) {
         t.gl<Slot::glTexCoord2f>()(0.25f, 0.75f);
         t.gl<Slot::glEnable>()(GL_TEXTURE_2D);
       },
       {{8, {0.25f, 0.75f, 0, 1}}}},
      {"an application program may read every input",
       [](IffCurrentValues& t) {
         t.programsLinkedInTheDriver();
         t.gl<Slot::glUseProgram>()(5);
       },
       {{3, {0.5f, 0.25f, 1, 1}}, {4, {0, 0, 0, 1}}, {5, {0, 0, 0, 1}}, {9, {0, 0, 0, 1}}, {10, {0, 0, 0, 1}},
        {11, {0, 0, 0, 1}}}},
  };
  for (const CurrentValueStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.before(*this);
    sentValues().clear();
    draw();
    EXPECT_EQ(sentValues(), step.sent);
  }
}

TEST_F(IffCurrentValues, AProgramPipelineReadsThemToo) {
  gl<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
  gl<Slot::glBindProgramPipeline>()(3);
  gl<Slot::glColor4f>()(1, 0.5f, 0.25f, 1);
  draw();
  const SentValue colour{3, {1, 0.5f, 0.25f, 1}};
  EXPECT_NE(std::find(sentValues().begin(), sentValues().end(), colour), sentValues().end());
}

}  // namespace
}  // namespace Zorvel
