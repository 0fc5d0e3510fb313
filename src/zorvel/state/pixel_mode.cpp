/*
 * Replays, prints and looks up the pixel state group. Constant enum lists tie the record's arrays
 * to GL: position i in a list names element i of the matching array, and setters, set and toString
 * all depend on that pairing. The read buffer is the one field that can be unknown, so set skips
 * it and toString marks it until getUndefined or zglReadBuffer has supplied it. The text helpers
 * mainly pad the call names so that the values line up.
 */
#include "state/pixel_mode.h"

#include <utility>

#include "state/issue.h"

namespace Zorvel {
namespace State {

namespace {

// Scale and bias alternate, in the order red, green, blue, alpha, so even positions are scales and
// odd ones biases. GL_GREEN_BIAS is at 3 and belongs to colorScaleBias[3]. The next two lists keep
// the same order; moving an entry in one of them would redirect its value to another pname.
const GLenum kColorScaleBias[8] = {GL_RED_SCALE,  GL_RED_BIAS,  GL_GREEN_SCALE, GL_GREEN_BIAS,
                                   GL_BLUE_SCALE, GL_BLUE_BIAS, GL_ALPHA_SCALE, GL_ALPHA_BIAS};
const GLenum kPostConvolution[8] = {
    GL_POST_CONVOLUTION_RED_SCALE,  GL_POST_CONVOLUTION_RED_BIAS,  GL_POST_CONVOLUTION_GREEN_SCALE,
    GL_POST_CONVOLUTION_GREEN_BIAS, GL_POST_CONVOLUTION_BLUE_SCALE, GL_POST_CONVOLUTION_BLUE_BIAS,
    GL_POST_CONVOLUTION_ALPHA_SCALE, GL_POST_CONVOLUTION_ALPHA_BIAS};
const GLenum kPostColorMatrix[8] = {
    GL_POST_COLOR_MATRIX_RED_SCALE,  GL_POST_COLOR_MATRIX_RED_BIAS,  GL_POST_COLOR_MATRIX_GREEN_SCALE,
    GL_POST_COLOR_MATRIX_GREEN_BIAS, GL_POST_COLOR_MATRIX_BLUE_SCALE, GL_POST_COLOR_MATRIX_BLUE_BIAS,
    GL_POST_COLOR_MATRIX_ALPHA_SCALE, GL_POST_COLOR_MATRIX_ALPHA_BIAS};
// The positions here are the first index of colorTableScale, colorTableBias and
// kColorTableLiterals, so all four must be reordered together.
const GLenum kTables[3] = {GL_COLOR_TABLE, GL_POST_CONVOLUTION_COLOR_TABLE, GL_POST_COLOR_MATRIX_COLOR_TABLE};
// Gives the first index of the four convolution arrays of the record.
const GLenum kFilters[3] = {GL_CONVOLUTION_1D, GL_CONVOLUTION_2D, GL_SEPARABLE_2D};

// Taking the array by reference fixes its size at three, so a list of another length does not
// compile. The -1 for a missing value is what the setters test before they index.
int indexIn(const GLenum (&list)[3], GLenum value) {
  for (int i = 0; i < 3; ++i)
    if (list[i] == value) return i;
  return -1;
}

// The texts align their values in columns: each literal is padded with
// blanks on the right to its column.
std::string padded(std::string text, std::size_t width) {
  // Text that already reaches the column is returned whole, never cut; without this test the
  // subtraction would wrap to a huge count.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// With form f, GL_RED_SCALE and a width of 33, the text up to the comma takes 30 characters and
// gets 3 blanks.
std::string transferLiteral(char form, GLenum pname, std::size_t width) {
  return padded(std::string("glPixelTransfer") + form + "(" + name(pname) + ",", width);
}

// Rows follow kTables; column 0 is the scale and column 1 the bias. The alignment blanks are
// written into the literals, so these do not go through padded.
const char* const kColorTableLiterals[3][2] = {
    {"glColorTableParameterfv(GL_COLOR_TABLE,                   GL_COLOR_TABLE_SCALE, [",
     "glColorTableParameterfv(GL_COLOR_TABLE,                   GL_COLOR_TABLE_BIAS,  ["},
    {"glColorTableParameterfv(GL_POST_CONVOLUTION_COLOR_TABLE,  GL_COLOR_TABLE_SCALE,",
     "glColorTableParameterfv(GL_POST_CONVOLUTION_COLOR_TABLE,  GL_COLOR_TABLE_BIAS, "},
    {"glColorTableParameterfv(GL_POST_COLOR_MATRIX_COLOR_TABLE, GL_COLOR_TABLE_SCALE,",
     "glColorTableParameterfv(GL_POST_COLOR_MATRIX_COLOR_TABLE, GL_COLOR_TABLE_BIAS, "},
};

std::string convolutionLiteral(const char* call, GLenum filter, GLenum pname) {
  // The widths leave at least one blank after the longest names: "GL_CONVOLUTION_1D," has 18
  // characters for a column of 19, and "GL_CONVOLUTION_BORDER_COLOR," has 28 for a column of 29.
  return std::string(call) + padded(std::string(name(filter)) + ",", 19) + padded(std::string(name(pname)) + ",", 29);
}

// N is deduced from the enum list alone. The values come as a bare pointer, so the caller must
// pass an array with at least as many elements.
template <unsigned N>
void transfers(DispatchTableGL& table, const GLenum (&pnames)[N], const GLfloat* values) {
  for (unsigned i = 0; i < N; ++i) table.call<Slot::glPixelTransferf>()(pnames[i], values[i]);
}

template <unsigned N>
void transferTexts(TextList& out, const char* delim, const GLenum (&pnames)[N], const GLfloat* values,
                   std::size_t width) {
  for (unsigned i = 0; i < N; ++i) callText(out, delim, transferLiteral('f', pnames[i], width), values[i]);
}

}  // namespace

PixelMode::PixelMode() {
  // Both scale arrays have no initialiser in the class, so this loop gives them their first
  // values. Without it they would be indeterminate; the biases already start at zero.
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) colorTableScale[i][k] = convolutionFilterScale[i][k] = 1;
}

PixelMode& PixelMode::swap(PixelMode& other) {
  // std::swap exchanges the flags along with everything else, so both are saved beforehand and
  // written back to their own records afterwards.
  const bool mine = valid, theirs = other.valid;
  std::swap(*this, other);
  valid = mine;
  other.valid = theirs;
  return *this;
}

int PixelMode::tableIndex(GLenum target) { return indexIn(kTables, target); }
int PixelMode::filterIndex(GLenum target) { return indexIn(kFilters, target); }

// One pass compares the pname with all three lists, since they have equal length and layout. The
// pointer refers to the record itself, and glPixelTransfer writes through it. For example,
// GL_POST_CONVOLUTION_RED_BIAS matches at 1 and yields &postConvolutionScaleBias[1].
GLfloat* PixelMode::scaleBias(GLenum pname) {
  for (int i = 0; i < 8; ++i) {
    if (kColorScaleBias[i] == pname) return &colorScaleBias[i];
    if (kPostConvolution[i] == pname) return &postConvolutionScaleBias[i];
    if (kPostColorMatrix[i] == pname) return &postColorMatrixScaleBias[i];
  }
  return nullptr;
}

// Reuses the lookup above instead of repeating it. The cast is sound because that lookup modifies
// nothing and the result is const again for the caller.
const GLfloat* PixelMode::scaleBias(GLenum pname) const { return const_cast<PixelMode*>(this)->scaleBias(pname); }

const PixelMode& PixelMode::set(DispatchTableGL& table) const {
  // An unknown read buffer is not sent, since the initial 0 equals GL_NONE and would switch
  // reading off.
  if (valid) table.call<Slot::glReadBuffer>()(readBuffer);
  table.call<Slot::glPixelTransferi>()(GL_MAP_COLOR, mapColor);
  table.call<Slot::glPixelTransferi>()(GL_MAP_STENCIL, mapStencil);
  table.call<Slot::glPixelTransferi>()(GL_INDEX_SHIFT, indexShift);
  table.call<Slot::glPixelTransferi>()(GL_INDEX_OFFSET, indexOffset);
  transfers(table, kColorScaleBias, colorScaleBias);
  setEnable(table, GL_COLOR_TABLE, colorTable);
  setEnable(table, GL_POST_CONVOLUTION_COLOR_TABLE, postConvolutionColorTable);
  setEnable(table, GL_POST_COLOR_MATRIX_COLOR_TABLE, postColorMatrixColorTable);
  // Scale and bias are sent for all three tables, including disabled ones, so the parameters are
  // in place if a table is enabled later.
  for (int t = 0; t < 3; ++t) {
    table.call<Slot::glColorTableParameterfv>()(kTables[t], GL_COLOR_TABLE_SCALE, colorTableScale[t]);
    table.call<Slot::glColorTableParameterfv>()(kTables[t], GL_COLOR_TABLE_BIAS, colorTableBias[t]);
  }
  setEnable(table, GL_CONVOLUTION_1D, convolution1D);
  setEnable(table, GL_CONVOLUTION_2D, convolution2D);
  setEnable(table, GL_SEPARABLE_2D, separable2D);
  for (int f = 0; f < 3; ++f) {
    table.call<Slot::glConvolutionParameterfv>()(kFilters[f], GL_CONVOLUTION_BORDER_COLOR, convolutionBorderColor[f]);
    // The border mode is an enum and takes the integer entry point, while the colour, scale and
    // bias are four-float vectors.
    table.call<Slot::glConvolutionParameteri>()(kFilters[f], GL_CONVOLUTION_BORDER_MODE, GLint(convolutionBorderMode[f]));
    table.call<Slot::glConvolutionParameterfv>()(kFilters[f], GL_CONVOLUTION_FILTER_SCALE, convolutionFilterScale[f]);
    table.call<Slot::glConvolutionParameterfv>()(kFilters[f], GL_CONVOLUTION_FILTER_BIAS, convolutionFilterBias[f]);
  }
  transfers(table, kPostConvolution, postConvolutionScaleBias);
  transfers(table, kPostColorMatrix, postColorMatrixScaleBias);
  setEnable(table, GL_HISTOGRAM, histogram);
  setEnable(table, GL_MINMAX, minmax);
  table.call<Slot::glPixelZoom>()(zoomX, zoomY);
  return *this;
}

// Lists the calls in the order of set. While the read buffer is unknown, a marker takes the place
// of its name, so the entry does not vanish and the stored 0 is not mistaken for a real setting.
std::string PixelMode::toString(const char* delim) const {
  TextList out;
  if (valid)
    callText(out, delim, "glReadBuffer(", name(readBuffer));
  else
    callText(out, delim, "glReadBuffer( *not valid* ");
  callText(out, delim, "glPixelTransferi(GL_MAP_COLOR,   ", mapColor);
  callText(out, delim, "glPixelTransferi(GL_MAP_STENCIL, ", mapStencil);
  callText(out, delim, "glPixelTransferi(GL_INDEX_SHIFT, ", indexShift);
  callText(out, delim, "glPixelTransferi(GL_INDEX_OFFSET,", indexOffset);
  // Column 33 leaves one blank after the longest name of this list, GL_GREEN_SCALE or
  // GL_ALPHA_SCALE.
  transferTexts(out, delim, kColorScaleBias, colorScaleBias, 33);
  enableToString(out, colorTable, "GL_COLOR_TABLE", delim);
  enableToString(out, postConvolutionColorTable, "GL_POST_CONVOLUTION_COLOR_TABLE", delim);
  enableToString(out, postColorMatrixColorTable, "GL_POST_COLOR_MATRIX_COLOR_TABLE", delim);
  for (int t = 0; t < 3; ++t) {
    callText(out, delim, kColorTableLiterals[t][0], joined(colorTableScale[t], 4, ","), "]");
    callText(out, delim, kColorTableLiterals[t][1], joined(colorTableBias[t], 4, ","), "]");
  }
  enableToString(out, convolution1D, "GL_CONVOLUTION_1D", delim);
  enableToString(out, convolution2D, "GL_CONVOLUTION_2D", delim);
  enableToString(out, separable2D, "GL_SEPARABLE_2D", delim);
  for (int f = 0; f < 3; ++f) {
    const GLenum filter = kFilters[f];
    callText(out, delim, convolutionLiteral("glConvolutionParameterfv(", filter, GL_CONVOLUTION_BORDER_COLOR),
             joined(convolutionBorderColor[f], 4, ","), "]");
    // The blank before the parenthesis makes the i form as long as the fv form, which keeps the
    // filter names in one column.
    callText(out, delim, convolutionLiteral("glConvolutionParameteri (", filter, GL_CONVOLUTION_BORDER_MODE),
             name(convolutionBorderMode[f]));
    callText(out, delim, convolutionLiteral("glConvolutionParameterfv(", filter, GL_CONVOLUTION_FILTER_SCALE),
             joined(convolutionFilterScale[f], 4, ","), "]");
    callText(out, delim, convolutionLiteral("glConvolutionParameterfv(", filter, GL_CONVOLUTION_FILTER_BIAS),
             joined(convolutionFilterBias[f], 4, ","), "]");
  }
  // Column 50 is exactly the length of the text for GL_POST_COLOR_MATRIX_GREEN_SCALE with its
  // comma. The same width serves both lists, so their values line up with each other.
  transferTexts(out, delim, kPostConvolution, postConvolutionScaleBias, 50);
  transferTexts(out, delim, kPostColorMatrix, postColorMatrixScaleBias, 50);
  enableToString(out, histogram, "GL_HISTOGRAM", delim);
  enableToString(out, minmax, "GL_MINMAX", delim);
  callText(out, delim, "glPixelZoom(", zoomX, ",", zoomY);
  return out.str();
}

// Asks the driver at most until it gets an answer: once valid is set, here or by zglReadBuffer,
// later calls return at once and leave the application's value alone.
void PixelMode::getUndefined(DispatchTableGL& table) {
  if (valid) return;
  // A query the driver cannot answer writes nothing.
  constexpr GLint kUnanswered = -1;
  // Starts from -1 rather than 0 because 0 is GL_NONE, a legal answer that must be accepted as
  // known.
  GLint learnt = kUnanswered;
  table.call<Slot::glGetIntegerv>()(GL_READ_BUFFER, &learnt);
  // The early return leaves valid false, so the record stays undefined and a later call tries
  // again.
  if (learnt == kUnanswered) return;
  readBuffer = GLenum(learnt);
  valid = true;
}

}  // namespace State
}  // namespace Zorvel
