#pragma once
// The GL_PIXEL_MODE_BIT group: the read buffer, pixel transfer, the colour
// tables, the convolution filters, the post-convolution and post-colour-matrix
// scales and biases, histogram and minmax, and the pixel zoom.
#include <string>

#include "generated/gl_types.gen.h"
#include "state/convert.h"

namespace Zorvel {
struct DispatchTableGL;

namespace State {

struct PixelMode {
  GLenum readBuffer = 0;  // meaningful only when valid
  GLboolean mapColor = 0;
  GLboolean mapStencil = 0;
  GLint indexShift = 0;
  GLint indexOffset = 0;
  GLfloat colorScaleBias[8] = {1, 0, 1, 0, 1, 0, 1, 0};  // red scale, red bias, ... alpha bias
  GLboolean colorTable = 0;
  GLboolean postConvolutionColorTable = 0;
  GLboolean postColorMatrixColorTable = 0;
  GLfloat colorTableScale[3][4];  // per table: colour, post-convolution, post-colour-matrix
  GLfloat colorTableBias[3][4] = {};
  GLboolean convolution1D = 0;
  GLboolean convolution2D = 0;
  GLboolean separable2D = 0;
  GLfloat convolutionBorderColor[3][4] = {};  // per filter: 1D, 2D, separable 2D
  GLenum convolutionBorderMode[3] = {GL_REDUCE, GL_REDUCE, GL_REDUCE};
  GLfloat convolutionFilterScale[3][4];
  GLfloat convolutionFilterBias[3][4] = {};
  GLfloat postConvolutionScaleBias[8] = {1, 0, 1, 0, 1, 0, 1, 0};
  GLfloat postColorMatrixScaleBias[8] = {1, 0, 1, 0, 1, 0, 1, 0};
  GLboolean histogram = 0;
  GLboolean minmax = 0;
  GLfloat zoomX = 1;
  GLfloat zoomY = 1;
  bool valid = false;  // readBuffer holds what the driver told, or the application set

  PixelMode();

  // Exchanges every field but `valid`, which stays with its record.
  PixelMode& swap(PixelMode& other);
  const PixelMode& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;
  bool fullyDefined() const { return valid; }
  // Learns the read buffer; a driver that cannot answer leaves it unknown.
  void getUndefined(DispatchTableGL& table);

  // The application's read buffer is known from then on: the driver is not
  // asked (an ES 2.0 one without glReadBufferNV answers where it reads).
  void zglReadBuffer(GLenum mode) {
    readBuffer = mode;
    valid = true;
  }
  void zglPixelZoom(GLfloat x, GLfloat y) {
    zoomX = x;
    zoomY = y;
  }
  template <class T>
  void glPixelTransfer(GLenum pname, T param) {
    switch (pname) {
      case GL_MAP_COLOR: mapColor = flagValue(param); return;
      case GL_MAP_STENCIL: mapStencil = flagValue(param); return;
      case GL_INDEX_SHIFT: indexShift = truncatedInt(param); return;
      case GL_INDEX_OFFSET: indexOffset = truncatedInt(param); return;
      default: break;
    }
    if (GLfloat* entry = scaleBias(pname)) *entry = static_cast<GLfloat>(param);
  }
  template <class T>
  void glColorTableParameterv(GLenum target, GLenum pname, const T* params) {
    const int table = tableIndex(target);
    if (table < 0 || !params) return;
    GLfloat* values = pname == GL_COLOR_TABLE_SCALE ? colorTableScale[table]
                      : pname == GL_COLOR_TABLE_BIAS ? colorTableBias[table]
                                                     : nullptr;
    if (values)
      for (int k = 0; k < 4; ++k) values[k] = static_cast<GLfloat>(params[k]);
  }
  template <class T>
  void glConvolutionParameter(GLenum target, GLenum pname, T param) {
    const int filter = filterIndex(target);
    if (filter >= 0 && pname == GL_CONVOLUTION_BORDER_MODE) convolutionBorderMode[filter] = unsignedValue(param);
  }
  // The vector forms take the border mode too, as GL does.
  template <class T>
  void glConvolutionParameterv(GLenum target, GLenum pname, const T* params) {
    const int filter = filterIndex(target);
    if (filter < 0 || !params) return;
    if (pname == GL_CONVOLUTION_BORDER_MODE) return glConvolutionParameter<T>(target, pname, params[0]);
    GLfloat* values = pname == GL_CONVOLUTION_BORDER_COLOR   ? convolutionBorderColor[filter]
                      : pname == GL_CONVOLUTION_FILTER_SCALE ? convolutionFilterScale[filter]
                      : pname == GL_CONVOLUTION_FILTER_BIAS  ? convolutionFilterBias[filter]
                                                             : nullptr;
    if (values)
      for (int k = 0; k < 4; ++k) values[k] = static_cast<GLfloat>(params[k]);
  }

  // The entry of one of the 24 scale and bias pnames, or null.
  GLfloat* scaleBias(GLenum pname);
  const GLfloat* scaleBias(GLenum pname) const;
  // 0 for GL_COLOR_TABLE, 1 post-convolution, 2 post-colour-matrix; -1 otherwise.
  static int tableIndex(GLenum target);
  // 0 for GL_CONVOLUTION_1D, 1 GL_CONVOLUTION_2D, 2 GL_SEPARABLE_2D; -1 otherwise.
  static int filterIndex(GLenum target);
};

}  // namespace State
}  // namespace Zorvel
