// The rectangle emulator on a recording driver: the polygon it issues, the
// nesting counter around it, and nothing between glBegin and glEnd; and the
// shader-binary emulator's pass-on.
#include <vector>

#include "FeatureSupport.h"
#include "emu/bin/bin.h"
#include "emu/rect/rect.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using Lines = std::vector<std::string>;

// The driver's immediate-mode calls, each with the nesting counter it met.
unsigned depth() { return Thread::CurrentContext()->beginEndDepth; }
void driverBegin(GLenum mode) { callLog().push_back(callText("glBegin", mode) + " at " + std::to_string(depth())); }
void driverEnd() { callLog().push_back("glEnd() at " + std::to_string(depth())); }
template <class T>
void driverVertex(T x, T y) {
  callLog().push_back(callText("glVertex2", x, y) + " at " + std::to_string(depth()));
}

class RectEmulator : public TestSupport::FeatureTest {
 protected:
  RectEmulator() : entered(ctx.get(), Emu::levelRect) {
    DispatchTableGL& d = ctx->dispatcher.driver;
    d.set<Slot::glBegin>(&driverBegin);
    d.set<Slot::glEnd>(&driverEnd);
    d.set<Slot::glVertex2d>(&driverVertex<GLdouble>);
    d.set<Slot::glVertex2f>(&driverVertex<GLfloat>);
    d.set<Slot::glVertex2i>(&driverVertex<GLint>);
    d.set<Slot::glVertex2s>(&driverVertex<GLshort>);
  }
  std::string vertex(double x, double y, unsigned at = 1) {
    return callText("glVertex2", x, y) + " at " + std::to_string(at);
  }
  Emu::Rect rect;
  Emu::Enter entered;
};

// The counter is 1 from glBegin to the fourth vertex; the logging layer
// writes glBegin's own line one level up, as it does for the application's.
TEST_F(RectEmulator, ARectangleIsAPolygonOfItsFourCornersOneLevelDeeper) {
  rect.glRect<GLfloat>(ctx.get(), 0, 0, 1, 2);
  EXPECT_EQ(callLog(), (Lines{callText("glBegin", GLenum(GL_POLYGON)) + " at 0", vertex(0, 0), vertex(1, 0),
                              vertex(1, 2), vertex(0, 2), "glEnd() at 0"}));
  EXPECT_EQ(ctx->beginEndDepth, 0u);
}

TEST_F(RectEmulator, TheCornersKeepTheirTypeAndTheVectorFormsReadTwoCorners) {
  rect.glRect<GLshort>(ctx.get(), 1, 2, 3, 4);
  const GLint a[] = {-5, 6}, b[] = {7, -8};
  rect.glRectv<GLint>(ctx.get(), a, b);
  const GLdouble c[] = {0.5, 0.25}, d[] = {1.5, 2.5};
  rect.glRectv<GLdouble>(ctx.get(), c, d);
  rect.glRectv<GLfloat>(ctx.get(), nullptr, nullptr);
  Lines vertices;
  for (const std::string& line : callLog())
    if (line.rfind("glVertex2", 0) == 0) vertices.push_back(line);
  EXPECT_EQ(vertices, (Lines{vertex(1, 2), vertex(3, 2), vertex(3, 4), vertex(1, 4), vertex(-5, 6), vertex(7, 6),
                             vertex(7, -8), vertex(-5, -8), vertex(0.5, 0.25), vertex(1.5, 0.25), vertex(1.5, 2.5),
                             vertex(0.5, 2.5)}))
      << "a missing corner array draws nothing";
}

TEST_F(RectEmulator, AShaderBinaryGoesOnUnchanged) {
  Emu::Bin bin;
  const GLuint shaders[] = {3, 4};
  const char binary[] = "bytes";
  Emu::Enter atBin(ctx.get(), Emu::levelBin);
  bin.ShaderBinary(ctx.get(), 2, shaders, 0x1234, binary, 5);
  EXPECT_EQ(callLog(), (Lines{callText("glShaderBinary", 2, &shaders[0], GLenum(0x1234),
                                       static_cast<const void*>(binary), 5)}));
}

}  // namespace
}  // namespace Zorvel
