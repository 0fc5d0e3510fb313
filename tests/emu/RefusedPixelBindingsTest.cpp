// A pixel-buffer binding on an ES 2.0 driver without pixel buffer objects:
// the driver refuses it with GL_INVALID_ENUM and keeps no buffer bound, so
// the emulators that follow the pixel bindings keep none either. The
// layer's own read-backs and uploads then bind nothing back (which the
// driver would refuse again, leaving an error GL does not), and the calls
// that treat a bound buffer apart read the application's memory as GL does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LayerContext.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace {

// A driver without pixel buffer objects: it refuses their targets, and
// keeps the first error until it is asked for it, as GL does.
GLenum pendingError = GL_NO_ERROR;

void leave(GLenum error) {
  if (pendingError == GL_NO_ERROR) pendingError = error;
}
GLenum driverGetError() {
  const GLenum error = pendingError;
  pendingError = GL_NO_ERROR;
  return error;
}
void driverBindBuffer(GLenum target, GLuint) {
  if (target == GL_PIXEL_PACK_BUFFER || target == GL_PIXEL_UNPACK_BUFFER) leave(GL_INVALID_ENUM);
}
// Names for the layer's objects of the application's names.
GLuint nextName = 1;
void driverGenNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = nextName++;
}
const GLubyte* driverString(GLenum name) {
  const char* text = name == GL_VERSION      ? "OpenGL ES 2.0 fake"
                     : name == GL_EXTENSIONS ? "GL_OES_element_index_uint"
                                             : "fake";
  return reinterpret_cast<const GLubyte*>(text);
}
// A framebuffer without alpha, whose copies into RGBA the layer reads back.
void driverGetIntegerv(GLenum pname, GLint* data) {
  if (pname == GL_MAX_TEXTURE_SIZE) data[0] = 64;
  if (pname == GL_ALPHA_BITS) data[0] = 0;
}

struct AfterARefusedBinding {
  const char* title;
  GLenum refused;
  // Its answer after the refused binding: the error it leaves, or what it reads.
  GLint (*call)();
  GLint answer;
};

GLint copyWithoutAlpha() {
  zglCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 0);
  return GLint(zglGetError());
}

// BGR bytes the layer converts for the driver, from client memory.
GLint convertedUpload() {
  static const GLubyte pixels[4 * 4 * 3] = {};
  zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_BGR, GL_UNSIGNED_BYTE, pixels);
  return GLint(zglGetError());
}

GLint storage() {
  zglTexStorage2D(GL_TEXTURE_2D, 3, GL_RGBA8, 4, 4);
  return GLint(zglGetError());
}

// A stipple set from, and read back into, client memory: 1 when the pattern
// read is the one set, a pattern no case set before.
GLint stippleReadBack() {
  static GLubyte pattern[128] = {0x5A, 0xA5};
  ++pattern[2];
  zglPolygonStipple(pattern);
  GLubyte mask[128] = {};
  zglGetPolygonStipple(mask);
  return std::equal(mask, mask + 128, pattern);
}

const AfterARefusedBinding kCases[] = {
    {"a copy read back, after a pack buffer", GL_PIXEL_PACK_BUFFER, copyWithoutAlpha, GL_NO_ERROR},
    {"a copy read back, after an unpack buffer", GL_PIXEL_UNPACK_BUFFER, copyWithoutAlpha, GL_NO_ERROR},
    {"a converted upload, after an unpack buffer", GL_PIXEL_UNPACK_BUFFER, convertedUpload, GL_NO_ERROR},
    {"storage, after an unpack buffer", GL_PIXEL_UNPACK_BUFFER, storage, GL_NO_ERROR},
    {"the stipple, after a pack buffer", GL_PIXEL_PACK_BUFFER, stippleReadBack, 1},
    {"the stipple, after an unpack buffer", GL_PIXEL_UNPACK_BUFFER, stippleReadBack, 1},
};

class RefusedPixelBindings : public TestSupport::LayerContext {
 protected:
  void SetUp() override {
    fake.es2.glGetString = &driverString;
    fake.es2.glGetError = &driverGetError;
    fake.es2.glBindBuffer = &driverBindBuffer;
    fake.es2.glGetIntegerv = &driverGetIntegerv;
    fake.es2.glGenBuffers = &driverGenNames;
    fake.es2.glGenTextures = &driverGenNames;
    pendingError = GL_NO_ERROR;
    TestSupport::LayerContext::SetUp();
  }
};

TEST_F(RefusedPixelBindings, LeaveTheLayersCallsAsIfNoBufferWereBound) {
  GLuint texture = 0, buffer = 0;
  zglGenTextures(1, &texture);
  zglGenBuffers(1, &buffer);
  for (const AfterARefusedBinding& c : kCases) {
    SCOPED_TRACE(c.title);
    zglDeleteTextures(1, &texture);
    zglBindTexture(GL_TEXTURE_2D, texture);
    zglBindBuffer(c.refused, buffer);
    EXPECT_EQ(zglGetError(), GLenum(GL_INVALID_ENUM)) << "the driver refuses the binding";
    messages();
    EXPECT_EQ(c.call(), c.answer);
    // No buffer is bound, so no warning speaks of one.
    for (const std::string& m : messages()) EXPECT_EQ(m.find("buffer"), std::string::npos) << m;
    zglBindBuffer(c.refused, 0);
    zglGetError();
  }
}

}  // namespace
}  // namespace Zorvel
