// The direct-state-access emulator's operations on a recording driver: what
// each selection and restore issues, and when it issues nothing.
#include <vector>

#include "FeatureSupport.h"
#include "emu/dsa/dsa.h"
#include "info/token.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using TestSupport::caught;
using Lines = std::vector<std::string>;

// Each helper spells the log line that one driver call is expected to leave, so active(3) stands
// for glActiveTexture(GL_TEXTURE3). Comparing whole lists of such lines checks the order of the
// calls and the absence of extra ones.
std::string active(unsigned unit) { return callText("glActiveTexture", GLenum(GL_TEXTURE0 + unit)); }
std::string clientActive(unsigned unit) { return callText("glClientActiveTexture", GLenum(GL_TEXTURE0 + unit)); }
std::string bindTexture(GLenum target, GLuint name) { return callText("glBindTexture", target, name); }
std::string matrixMode(GLenum mode) { return callText("glMatrixMode", mode); }

// Runs every test on a fresh Emu::Dsa over a driver that records its calls. The tests play both
// sides: a Dsa... operation is a direct call selecting an object, a Shadow... operation reports
// the application's own call, and a Restore... operation puts the application's value back. A
// Shadow operation that returns false leaves the call to its caller, which the tests don't make,
// so the log holds only what the emulator issues itself.
class DsaOperations : public TestSupport::FeatureTest {
 protected:
  // The operations run where the emulation layer runs them: one level below
  // the emulator's, so their calls pass no emulator on the way to the driver.
  DsaOperations() : entered(ctx.get(), Emu::levelDsa) {}
  ZorvelContext* c() { return ctx.get(); }
  Emu::Dsa dsa;
  // Declared last, so it is destroyed first: the level is left before dsa and the base class's
  // context go away. The constructor needs ctx, which is ready by then because the base is built
  // first.
  Emu::Enter entered;
};

TEST_F(DsaOperations, ATextureIsSelectedOnUnitZeroOnceAndPutBackBeforeTheUnit) {
  EXPECT_FALSE(dsa.ShadowActiveTexture(GL_TEXTURE1));  // the application's unit, passed on
  // The application is on unit 1 here, so 9 must not be recorded as unit 0's texture. That is why
  // the restore below binds 0 and not 9.
  EXPECT_FALSE(dsa.ShadowTexture(c(), GL_TEXTURE_2D, 9)) << "on unit 1: not unit 0's binding";
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 5);
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 5);
  EXPECT_EQ(callLog(), (Lines{active(0), bindTexture(GL_TEXTURE_2D, 5)})) << "two calls on one texture bind it once";
  callLog().clear();
  dsa.Restore(c());
  // The order matters: the texture goes back while unit 0 is still active. With unit 1 selected
  // first, the bind of 0 would land there and replace the application's texture.
  EXPECT_EQ(callLog(), (Lines{bindTexture(GL_TEXTURE_2D, 0), active(1)}));
  callLog().clear();
  dsa.Restore(c());
  EXPECT_TRUE(callLog().empty()) << "nothing left pending";
}

TEST_F(DsaOperations, ACubeMapFaceSelectsTheCubeMapBinding) {
  // A face is a target for images, not for glBindTexture, so both faces must map to the one cube
  // map record. The second call then finds 5 selected and issues nothing.
  dsa.DsaTexture(c(), GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 5);
  dsa.DsaTexture(c(), GL_TEXTURE_CUBE_MAP_POSITIVE_X, 5);
  EXPECT_EQ(callLog(), (Lines{bindTexture(GL_TEXTURE_CUBE_MAP, 5)}));
}

TEST_F(DsaOperations, AnApplicationBindWhileATextureIsPendingWaitsForTheRestore) {
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 5);
  // The new name replaces 0 as the value to put back. The restore therefore issues one bind of 8,
  // with no bind of 0 before it.
  EXPECT_TRUE(dsa.ShadowTexture(c(), GL_TEXTURE_2D, 8)) << "consumed: the restore binds it";
  EXPECT_FALSE(dsa.ShadowTexture(c(), GL_TEXTURE_CUBE_MAP, 3)) << "another target goes on at once";
  callLog().clear();
  dsa.RestoreTexture(c());
  EXPECT_EQ(callLog(), (Lines{bindTexture(GL_TEXTURE_2D, 8)}));
  callLog().clear();
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 8);
  EXPECT_TRUE(callLog().empty()) << "the application's own texture needs no bind";
}

TEST_F(DsaOperations, EachTargetOfUnitZeroGetsTheApplicationsOwnTextureBack) {
  // With unit 0 active and nothing pending, these two calls only record 5 and 7 as the
  // application's textures.
  dsa.ShadowTexture(c(), GL_TEXTURE_2D, 5);
  dsa.ShadowTexture(c(), GL_TEXTURE_CUBE_MAP, 7);
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 6);
  dsa.DsaTexture(c(), GL_TEXTURE_CUBE_MAP, 9);
  dsa.RestoreTexture(c());
  // Only one texture target is pending at a time: selecting the cube map first puts 5 back on the
  // 2D target, then binds 9. The final restore has just the cube map left to do.
  EXPECT_EQ(callLog(), (Lines{bindTexture(GL_TEXTURE_2D, 6), bindTexture(GL_TEXTURE_2D, 5),
                              bindTexture(GL_TEXTURE_CUBE_MAP, 9), bindTexture(GL_TEXTURE_CUBE_MAP, 7)}));
}

TEST_F(DsaOperations, AnApplicationBindThatGoesOnReachesTheApplicationsUnit) {
  dsa.DsaActiveTexture(c(), GL_TEXTURE3);
  callLog().clear();
  // False means the caller issues the bind next, so the application's unit has to be active before
  // this returns. Otherwise texture 4 would be bound on unit 3.
  EXPECT_FALSE(dsa.ShadowTexture(c(), GL_TEXTURE_2D, 4));
  EXPECT_EQ(callLog(), (Lines{active(0)})) << "unit 3 was only the direct call's";
  EXPECT_EQ(dsa.appTexture(GL_TEXTURE_2D), 4u);
}

TEST_F(DsaOperations, ABindOfTheDirectUnitIsTheApplicationsForGood) {
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 5);
  // Unlike a selection, this bind is meant to last: 6 becomes the application's value and nothing
  // stays pending. The driver now holds 6, so the later selection of 5 needs a bind again.
  dsa.ShadowDsaTexture(GL_TEXTURE_2D, 6);  // glBindMultiTextureEXT(GL_TEXTURE0, GL_TEXTURE_2D, 6)
  callLog().clear();
  dsa.RestoreTexture(c());
  EXPECT_TRUE(callLog().empty()) << "the bind left the application's texture in place";
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 5);
  EXPECT_EQ(callLog(), (Lines{bindTexture(GL_TEXTURE_2D, 5)}));
}

TEST_F(DsaOperations, TheMatrixModeIsPutBackLazilyAndAnApplicationModeWaits) {
  dsa.DsaMatrixMode(c(), GL_PROJECTION);
  EXPECT_EQ(callLog(), (Lines{matrixMode(GL_PROJECTION)}));
  // GL_TEXTURE takes the place of GL_MODELVIEW as the mode to return to, so the restore makes one
  // call where two would otherwise be needed.
  EXPECT_TRUE(dsa.ShadowMatrixMode(GL_TEXTURE)) << "consumed while a direct mode is pending";
  callLog().clear();
  dsa.RestoreMatrixMode(c());
  EXPECT_EQ(callLog(), (Lines{matrixMode(GL_TEXTURE)}));
  EXPECT_FALSE(dsa.ShadowMatrixMode(GL_MODELVIEW)) << "nothing pending: the call goes on";
}

TEST_F(DsaOperations, TheTextureMatricesOfUnitsZeroToThreeSelectTheirUnit) {
  // GL_TEXTURE2 as a matrix mode means the texture matrix of unit 2, which takes two selections:
  // the unit, then GL_TEXTURE.
  dsa.DsaMatrixMode(c(), GL_TEXTURE2);
  EXPECT_EQ(callLog(), (Lines{active(2), matrixMode(GL_TEXTURE)}));
  callLog().clear();
  // The mode is passed on as it is and the unit stays at 2, so the restore below still has both a
  // mode and a unit to put back.
  dsa.DsaMatrixMode(c(), GL_TEXTURE4);
  EXPECT_EQ(callLog(), (Lines{matrixMode(GL_TEXTURE4)})) << "unit 4 is a mode of its own";
  callLog().clear();
  dsa.RestoreMatrixMode(c());
  EXPECT_EQ(callLog(), (Lines{matrixMode(GL_MODELVIEW), active(0)}));
}

TEST_F(DsaOperations, TheApplicationsTextureMatrixComesBackWithItsUnit) {
  // Both calls go on to the driver as far as the emulator knows, so it takes the driver to be on
  // unit 1 in GL_TEXTURE mode. The selection below then has only the unit to change.
  dsa.ShadowActiveTexture(GL_TEXTURE1);
  dsa.ShadowMatrixMode(GL_TEXTURE);
  dsa.DsaMatrixMode(c(), GL_TEXTURE2);
  EXPECT_EQ(callLog(), (Lines{active(2)})) << "the driver is in GL_TEXTURE already";
  callLog().clear();
  dsa.RestoreMatrixMode(c());
  // The restore issues the mode even though the driver never left GL_TEXTURE, and the unit follows
  // it.
  EXPECT_EQ(callLog(), (Lines{matrixMode(GL_TEXTURE), active(1)}));
}

TEST_F(DsaOperations, ARestoreBeforeADrawPutsBackEverySelectorButTheRenderbufferInItsOrder) {
  // The selections are made in another order than the restore's. The fragment program comes before
  // the vertex program here, for example, and the vertex program is put back first, so the list
  // below pins the restore's own order.
  dsa.DsaMatrixMode(c(), GL_PROJECTION);
  dsa.DsaGlslProgram(c(), 11);
  dsa.DsaFramebuffer(c(), GL_FRAMEBUFFER, 12);
  dsa.DsaAsmProgram(c(), GL_FRAGMENT_PROGRAM_ARB, 13);
  dsa.DsaAsmProgram(c(), GL_VERTEX_PROGRAM_ARB, 14);
  dsa.DsaVao(c(), 15);
  dsa.DsaBuffer(c(), 16);
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 17);
  dsa.DsaActiveTexture(c(), GL_TEXTURE2);
  dsa.DsaClientActiveTexture(c(), GL_TEXTURE3);
  dsa.DsaRenderbuffer(c(), GL_RENDERBUFFER, 18);
  callLog().clear();
  dsa.Restore(c());
  EXPECT_EQ(callLog(), (Lines{matrixMode(GL_MODELVIEW), active(0), callText("glUseProgram", 0u),
                              callText("glBindFramebuffer", GLenum(GL_FRAMEBUFFER), 0u),
                              callText("glBindProgramARB", GLenum(GL_VERTEX_PROGRAM_ARB), 0u),
                              callText("glBindProgramARB", GLenum(GL_FRAGMENT_PROGRAM_ARB), 0u),
                              callText("glBindVertexArray", 0u),
                              callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 0u), bindTexture(GL_TEXTURE_2D, 0),
                              clientActive(0)}))
      << "the matrix mode brings the unit back, so the texture finds unit 0 in place";
  callLog().clear();
  // This adds nothing to the log because the unit already went back with the matrix mode. The
  // renderbuffer was left pending by Restore and needs its own call.
  dsa.RestoreActiveTexture(c());
  dsa.RestoreRenderbuffer(c());
  EXPECT_EQ(callLog(), (Lines{callText("glBindRenderbuffer", GLenum(GL_RENDERBUFFER), 0u)}));
}

TEST_F(DsaOperations, EachShadowOperationConsumesOnlyWhileItsSelectorIsPending) {
  // Pairs an application's call with the direct call on the same selector. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Case {
    const char* selector;
    bool (*shadow)(Emu::Dsa&);
    void (*select)(Emu::Dsa&, ZorvelContext*);
  };
  const Case cases[] = {
      {"client unit", [](Emu::Dsa& d) { return d.ShadowClientActiveTexture(GL_TEXTURE1); },
       [](Emu::Dsa& d, ZorvelContext* c) { d.DsaClientActiveTexture(c, GL_TEXTURE2); }},
      {"assembly program", [](Emu::Dsa& d) { return d.ShadowAsmProgram(GL_FRAGMENT_PROGRAM_ARB, 3); },
       [](Emu::Dsa& d, ZorvelContext* c) { d.DsaAsmProgram(c, GL_FRAGMENT_PROGRAM_ARB, 4); }},
      {"array buffer", [](Emu::Dsa& d) { return d.ShadowBuffer(GL_ARRAY_BUFFER, 3); },
       [](Emu::Dsa& d, ZorvelContext* c) { d.DsaBuffer(c, 4); }},
      {"GLSL program", [](Emu::Dsa& d) { return d.ShadowGlslProgram(3); },
       [](Emu::Dsa& d, ZorvelContext* c) { d.DsaGlslProgram(c, 4); }},
      {"framebuffer", [](Emu::Dsa& d) { return d.ShadowFramebuffer(GL_FRAMEBUFFER, 3); },
       [](Emu::Dsa& d, ZorvelContext* c) { d.DsaFramebuffer(c, GL_FRAMEBUFFER, 4); }},
      {"renderbuffer", [](Emu::Dsa& d) { return d.ShadowRenderbuffer(GL_RENDERBUFFER, 3); },
       [](Emu::Dsa& d, ZorvelContext* c) { d.DsaRenderbuffer(c, GL_RENDERBUFFER, 4); }},
  };
  for (const Case& k : cases) {
    // A new object for each case, so no selector is pending at the first shadow call. That call
    // records 3, the selection of 4 differs from it and becomes pending, and the same shadow call
    // is then consumed.
    Emu::Dsa d;
    EXPECT_FALSE(k.shadow(d)) << k.selector;
    k.select(d, c());
    EXPECT_TRUE(k.shadow(d)) << k.selector;
  }
  // The element array binding belongs to the vertex array object, so it goes on to the driver even
  // while a direct array buffer is pending, as the second check shows.
  EXPECT_FALSE(dsa.ShadowBuffer(GL_ELEMENT_ARRAY_BUFFER, 3)) << "only the array buffer is a selector";
  dsa.DsaBuffer(c(), 4);
  EXPECT_FALSE(dsa.ShadowBuffer(GL_ELEMENT_ARRAY_BUFFER, 3));
}

TEST_F(DsaOperations, AnAssemblyProgramTargetOutsideTheFiveSharesTheVertexProgramsRecord) {
  // The index picks a target's record. An unknown target falls back to index 0, the vertex
  // program's, so the index stays in range whatever enum is passed.
  EXPECT_EQ(Emu::Dsa::AsmTargetIndex(GL_TESS_EVALUATION_PROGRAM_NV), 4u);
  EXPECT_EQ(Emu::Dsa::AsmTargetIndex(GL_TEXTURE_2D), 0u);
  EXPECT_EQ(Emu::Dsa::IndexToAsmTarget(2), GLenum(GL_GEOMETRY_PROGRAM_NV));
  // Each assembly target has its own pending state: selecting the fragment program does not put
  // the vertex program back, as a change of texture target would. The log therefore holds just the
  // two binds.
  dsa.DsaAsmProgram(c(), GL_VERTEX_PROGRAM_ARB, 4);
  dsa.DsaAsmProgram(c(), GL_FRAGMENT_PROGRAM_ARB, 4);
  // Consumed, because the fragment target is pending: 6 becomes the value to put back and no call
  // is issued.
  dsa.ShadowAsmProgram(GL_FRAGMENT_PROGRAM_ARB, 6);
  EXPECT_EQ(callLog(), (Lines{callText("glBindProgramARB", GLenum(GL_VERTEX_PROGRAM_ARB), 4u),
                              callText("glBindProgramARB", GLenum(GL_FRAGMENT_PROGRAM_ARB), 4u)}));
  callLog().clear();
  const GLuint deleted[] = {6, 4};
  // Names are matched against the application's values, not the direct ones. 6 is the fragment
  // target's, so that target goes back to 0, while the vertex target's value is 0 and its direct
  // program stays selected.
  dsa.DeleteAsmPrograms(c(), 2, deleted);
  EXPECT_EQ(callLog(), (Lines{callText("glBindProgramARB", GLenum(GL_FRAGMENT_PROGRAM_ARB), 0u)}))
      << "the deleted application program of the fragment target becomes 0 and is put back";
}

TEST_F(DsaOperations, BindingAVertexArrayObjectLeavesTheArrayBufferBindingAlone) {
  dsa.ShadowBuffer(GL_ARRAY_BUFFER, 7);
  // With nothing pending, this operation issues the bind itself, where the other shadow operations
  // leave it to the caller.
  dsa.ShadowVao(c(), 3);
  EXPECT_EQ(dsa.arrayBuffer.app, 7u) << "the array-buffer binding is the context's";
  EXPECT_EQ(callLog(), (Lines{callText("glBindVertexArray", 3u)}));
  dsa.DsaVao(c(), 5);
  callLog().clear();
  dsa.ShadowVao(c(), 6);
  EXPECT_TRUE(callLog().empty()) << "bound when the direct object is put back";
  dsa.RestoreVao(c());
  EXPECT_EQ(callLog(), (Lines{callText("glBindVertexArray", 6u)}));
}

TEST_F(DsaOperations, DeletingAnApplicationsObjectMakesItsValueZeroBeforeTheRestore) {
  dsa.ShadowTexture(c(), GL_TEXTURE_2D, 5);
  dsa.ShadowBuffer(GL_ARRAY_BUFFER, 6);
  dsa.ShadowFramebuffer(GL_FRAMEBUFFER, 7);
  dsa.ShadowGlslProgram(8);
  dsa.DsaTexture(c(), GL_TEXTURE_2D, 9);
  dsa.DsaBuffer(c(), 9);
  dsa.DsaFramebuffer(c(), GL_FRAMEBUFFER, 9);
  dsa.DsaGlslProgram(c(), 9);
  // Unit 1 is made active last so that deleting the texture has to return to unit 0 before it can
  // bind there.
  dsa.DsaActiveTexture(c(), GL_TEXTURE1);
  callLog().clear();
  // Texture 5 stands second, so the whole list has to be searched. Each kind of object has names
  // of its own, so a deleted name counts only against its own selector.
  const GLuint textures[] = {1, 5}, buffers[] = {6}, framebuffers[] = {7};
  dsa.DeleteTextures(c(), 2, textures);
  dsa.DeleteBuffers(c(), 1, buffers);
  dsa.DeleteFramebuffers(c(), 1, framebuffers);
  dsa.DeleteGlslProgram(c(), 8);
  // The unit is selected before the texture bind and put back after it. Both calls read active(0)
  // because the application's unit is 0 as well.
  EXPECT_EQ(callLog(), (Lines{active(0), bindTexture(GL_TEXTURE_2D, 0), active(0),
                              callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 0u),
                              callText("glBindFramebuffer", GLenum(GL_FRAMEBUFFER), 0u),
                              callText("glUseProgram", 0u)}));
  callLog().clear();
  const GLuint other[] = {3};
  dsa.DeleteTextures(c(), 1, other);
  dsa.DeleteVaos(c(), 1, other);
  dsa.DeleteRenderbuffers(c(), 1, other);
  // A null list is passed over even though the count is 1.
  dsa.DeleteTextures(c(), 1, nullptr);
  EXPECT_TRUE(callLog().empty()) << "nothing pending, nothing to put back";
}

TEST_F(DsaOperations, AQueryRestoresTheSelectorItsNameDependsOn) {
  struct Case {
    GLenum pname;
    std::string restore;  // the calls, one after the other; empty: nothing
  };
  // Each row names a query and the calls needed before the driver can answer for the application.
  // Some state hangs on two selectors: a texture coordinate array's stride needs the vertex array
  // object and the client unit, while a colour array's size needs the object alone.
  const Case cases[] = {
      {GL_TEXTURE_BINDING_2D, active(0)},
      {GL_ACTIVE_TEXTURE, active(0)},
      {GL_TEXTURE_BINDING_CUBE_MAP_ARRAY, active(0)},
      {GL_MATRIX_MODE, matrixMode(GL_MODELVIEW) + active(0)},
      {GL_PROGRAM_MATRIX_STACK_DEPTH_EXT, matrixMode(GL_MODELVIEW) + active(0)},
      {GL_DRAW_BUFFER, callText("glBindFramebuffer", GLenum(GL_FRAMEBUFFER), 0u)},
      {GL_DRAW_BUFFER15, callText("glBindFramebuffer", GLenum(GL_FRAMEBUFFER), 0u)},
      {GL_READ_BUFFER, callText("glBindFramebuffer", GLenum(GL_FRAMEBUFFER), 0u)},
      {GL_CLIENT_ACTIVE_TEXTURE, clientActive(0)},
      {GL_TEXTURE_COORD_ARRAY_STRIDE, callText("glBindVertexArray", 0u) + clientActive(0)},
      {GL_CURRENT_PROGRAM, callText("glUseProgram", 0u)},
      {GL_VIEWPORT, ""},
      // The bindings a named call changes, and the state of the bound
      // vertex array object, are the application's when it asks.
      {GL_ARRAY_BUFFER_BINDING, callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 0u)},
      {GL_FRAMEBUFFER_BINDING, callText("glBindFramebuffer", GLenum(GL_FRAMEBUFFER), 0u)},
      {GL_RENDERBUFFER_BINDING, callText("glBindRenderbuffer", GLenum(GL_RENDERBUFFER), 0u)},
      {GL_VERTEX_ARRAY_BINDING, callText("glBindVertexArray", 0u)},
      {GL_ELEMENT_ARRAY_BUFFER_BINDING, callText("glBindVertexArray", 0u)},
      {GL_COLOR_ARRAY_SIZE, callText("glBindVertexArray", 0u)},
  };
  for (const Case& k : cases) {
    // Every selector in the table is pending at once on a new object, so a restore that does too
    // much shows up as extra text, just as a missing one shows up as a gap.
    Emu::Dsa d;
    d.DsaActiveTexture(c(), GL_TEXTURE2);
    d.DsaClientActiveTexture(c(), GL_TEXTURE2);
    d.DsaFramebuffer(c(), GL_FRAMEBUFFER, 3);
    d.DsaGlslProgram(c(), 3);
    d.DsaBuffer(c(), 3);
    d.DsaVao(c(), 3);
    d.DsaRenderbuffer(c(), GL_RENDERBUFFER, 3);
    // The mode is written straight into the record, with no driver call. The pending flag is
    // enough for a restore to issue GL_MODELVIEW and bring the unit back with it.
    d.matrixMode.direct = GL_PROJECTION;
    d.matrixMode.pending = true;
    callLog().clear();
    d.RestoreGet(c(), k.pname);
    std::string issued;
    // Joining the lines makes their order part of the comparison.
    for (const std::string& line : callLog()) issued += line;
    EXPECT_EQ(issued, k.restore) << Token::GLenumToString(k.pname);
  }
}

TEST_F(DsaOperations, AnIndexedQuerySelectsWhatItsIndexNames) {
  GLfloat f[16] = {};
  // True means the query was answered. The index selects the unit, the element type selects the
  // driver's function (glGetFloatv here, glGetDoublev below), and the caller's array goes to the
  // driver directly.
  EXPECT_TRUE(dsa.GetIndexedv<GLfloat>(c(), GL_TEXTURE_BINDING_2D, 3, f));
  EXPECT_EQ(callLog(), (Lines{active(3), callText("glGetFloatv", GLenum(GL_TEXTURE_BINDING_2D), &f[0])}));
  callLog().clear();
  GLdouble d[16] = {};
  EXPECT_TRUE(dsa.GetIndexedv<GLdouble>(c(), GL_TEXTURE_COORD_ARRAY_SIZE, 1, d));
  // The index becomes a matrix mode here, GL_MATRIX0_ARB + 2, and the name changes to the query of
  // the current matrix, since the driver is asked about whichever matrix is selected.
  EXPECT_TRUE(dsa.GetIndexedv<GLdouble>(c(), GL_TRANSPOSE_PROGRAM_MATRIX_EXT, 2, d));
  EXPECT_EQ(callLog(), (Lines{clientActive(1), callText("glGetDoublev", GLenum(GL_TEXTURE_COORD_ARRAY_SIZE), &d[0]),
                              matrixMode(GL_MATRIX0_ARB + 2),
                              callText("glGetDoublev", GLenum(GL_TRANSPOSE_CURRENT_MATRIX_ARB), &d[0])}));
  callLog().clear();
  // False leaves the query to the caller. Nothing may be selected in that case, which the empty
  // log confirms.
  EXPECT_FALSE(dsa.GetIndexedv<GLfloat>(c(), GL_VIEWPORT, 1, f));
  EXPECT_FALSE(dsa.GetIndexedv<GLfloat>(c(), GL_ACTIVE_TEXTURE, 1, f)) << "the unit itself is not indexed";
  EXPECT_TRUE(callLog().empty());
}

TEST_F(DsaOperations, AnIndexedEnableQueryOfAnotherCapabilityAnswersFalseWithoutACall) {
  describe(TestSupport::Driver::compatibility);  // ES 2.0 has neither capability
  EXPECT_EQ(dsa.IsEnabledIndexed(c(), GL_BLEND, 0), GL_FALSE);
  EXPECT_TRUE(callLog().empty());
  // The answers are ignored; what counts is that a texture capability selects the server's unit
  // and a texture coordinate array the client's.
  dsa.IsEnabledIndexed(c(), GL_TEXTURE_2D, 1);
  dsa.IsEnabledIndexed(c(), GL_TEXTURE_COORD_ARRAY, 2);
  EXPECT_EQ(callLog(), (Lines{active(1), callText("glIsEnabled", GLenum(GL_TEXTURE_2D)), clientActive(2),
                              callText("glIsEnabled", GLenum(GL_TEXTURE_COORD_ARRAY))}));
  callLog().clear();
  // Blending depends on no selector and restores nothing. Texture generation belongs to the active
  // unit and the coordinate array to the client unit, so each brings back only its own.
  dsa.RestoreIsEnabled(c(), GL_BLEND);
  dsa.RestoreIsEnabled(c(), GL_TEXTURE_GEN_Q);
  dsa.RestoreIsEnabled(c(), GL_TEXTURE_COORD_ARRAY);
  EXPECT_EQ(callLog(), (Lines{active(0), clientActive(0)}));
}

// A client array's enable is the bound vertex array object's: its query
// meets the application's object, once.
TEST_F(DsaOperations, AClientArrayEnableQueryPutsTheApplicationsVertexArrayObjectBack) {
  dsa.DsaVao(c(), 3);
  callLog().clear();
  // Blending is not part of a vertex array object, so object 3 stays selected. The first client
  // array query puts 0 back and the second finds nothing pending.
  dsa.RestoreIsEnabled(c(), GL_BLEND);
  dsa.RestoreIsEnabled(c(), GL_NORMAL_ARRAY);
  dsa.RestoreIsEnabled(c(), GL_NORMAL_ARRAY);
  EXPECT_EQ(callLog(), Lines{callText("glBindVertexArray", 0u)});
}

TEST_F(DsaOperations, AUnitOutsideTheEmulatedOnesIsNeitherSelectedNorRecorded) {
  // GL_TEXTURE0 is 0x84c0, so unit 96 is 0x8520, one past the last accepted value, 0x851f for unit
  // 95. Both calls warn, and the application's unit stays at 0 in the record.
  dsa.DsaActiveTexture(c(), GL_TEXTURE0 + 96);
  EXPECT_FALSE(dsa.ShadowActiveTexture(GL_TEXTURE0 + 96));
  EXPECT_TRUE(callLog().empty());
  EXPECT_EQ(dsa.activeTexture.app, GLenum(GL_TEXTURE0));
  EXPECT_EQ(caught().warnings.size(), 2u);
  EXPECT_EQ(caught().warnings[0], "Active texture out of range: 0x00008520 > 0x0000851f");
}

TEST_F(DsaOperations, TheClientDefaultsAreIssuedAsCallsAndLeaveClientUnitZero) {
  dsa.ShadowClientActiveTexture(GL_TEXTURE2);
  dsa.ClientAttribDefault(c(), GL_CLIENT_PIXEL_STORE_BIT | GL_CLIENT_VERTEX_ARRAY_BIT);
  const Lines calls = TestSupport::withoutArguments(callLog());
  // The sum follows the groups of calls in order: 16 pixel store settings, 2 pixel buffer binds,
  // then two calls for each of 8 client units, and so on to 79. It is an ASSERT because the checks
  // below index into the log.
  ASSERT_EQ(calls.size(), 16u + 2 + 16 + 32 + 7 + 6);
  EXPECT_EQ(callLog()[5], callText("glPixelStorei", GLenum(GL_UNPACK_ALIGNMENT), 4));
  EXPECT_EQ(callLog()[17], callText("glBindBuffer", GLenum(GL_PIXEL_UNPACK_BUFFER), 0u));
  EXPECT_EQ(callLog()[18], clientActive(7));
  // The units run down from 7 with two calls each, so unit 0 starts at 18 + 2 * 7 = 32. Ending on
  // unit 0 leaves it active for the calls that follow.
  EXPECT_EQ(callLog()[32], clientActive(0));
  EXPECT_EQ(callLog().back(), callText("glIndexPointer", GLenum(GL_FLOAT), 0, static_cast<const void*>(nullptr)));
  callLog().clear();
  dsa.RestoreClientActiveTexture(c());
  EXPECT_TRUE(callLog().empty());
  // Had the record kept the application's earlier unit 2, this selection would issue nothing and
  // later client array calls would reach unit 0.
  dsa.DsaClientActiveTexture(c(), GL_TEXTURE2);
  EXPECT_EQ(callLog(), (Lines{clientActive(2)})) << "the driver's client unit is unit 0 now";
}

}  // namespace
}  // namespace Zorvel
