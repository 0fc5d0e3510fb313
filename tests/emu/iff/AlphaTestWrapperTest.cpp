// The alpha test wrapped around a fragment shader's main, by its text: the
// comparison of each function, the output it tests, and the texts it
// leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "emu/iff/alpha_wrapper.h"
#include "emu/iff/shader_text.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Shader::AddAlphaTest;
using Shader::FragmentOutput;
using Shader::WrittenOutput;

// Runs the body through the layer's own rewriting for ES 2.0, so a test can work on a text with
// the generated header instead of a bare one.
std::string forES2(const std::string& body) {
  Emu::ShaderDialect d;
  d.gles = true;
  d.glVersionMajor = 2;
  return Emu::RewriteShaderSource(d, false, body);
}

// The uniform holds floats, and GLSL ES gives fragment shaders no default float precision, so a
// declaration above the precision line would not compile. The comparison runs after zgl_main() has
// returned, when the colour is final, even if the old main returned early. It is negated because
// the function states what passes: for 5, an alpha of 0.5 against a reference of 0.5 is not
// greater and is discarded.
TEST(AlphaTestWrapper, GreaterWrapsMainAndDeclaresTheReferenceAfterThePrecisionLine) {
  const std::string input = "precision mediump float;\nvoid main()\n{\n    gl_FragColor = vec4(0.5);\n}\n";
  std::string output;
  ASSERT_TRUE(AddAlphaTest(input, output, 5));
  EXPECT_EQ(output,
            "precision mediump float;\n"
            "uniform vec2 zglAlphaRef;\n"
            "void zgl_main()\n{\n    gl_FragColor = vec4(0.5);\n}\n"
            "\nvoid main() {\n    zgl_main();\n    if ( !( gl_FragColor.w > zglAlphaRef.x ) ) discard;\n}\n");
}

TEST(AlphaTestWrapper, TheRewrittenTextGetsTheUniformRightAfterTheHeadersPrecisionLine) {
  const std::string input = forES2("void main() { gl_FragColor = gl_Color; }\n");
  std::string output;
  ASSERT_TRUE(AddAlphaTest(input, output, 2));
  // The uniform follows the float precision line itself, not the end of the header: the int
  // precision and the defines still come after it.
  EXPECT_NE(
      output.find("\nprecision highp float;\nuniform vec2 zglAlphaRef;\nprecision mediump int;\n#define centroid"),
      std::string::npos)
      << output;
  EXPECT_NE(output.find("void zgl_main() { gl_FragColor = gl_Color; }"), std::string::npos);
}

struct Function {
  // Counts from 1 in the order of GL's comparison functions, from never (1) to always (8).
  int func;
  const char* test;  // the last lines of the new main
};

// Rows 1 and 8 run to the closing brace to show that no comparison is left: never discards
// unconditionally, always adds nothing after the call. The other rows give just the condition.
const Function kFunctions[] = {
    {1, "    zgl_main();\n    discard;\n}\n"},
    {2, "( gl_FragColor.w < zglAlphaRef.x )"},
    {3, "( gl_FragColor.w == zglAlphaRef.x )"},
    {4, "( gl_FragColor.w <= zglAlphaRef.x )"},
    {5, "( gl_FragColor.w > zglAlphaRef.x )"},
    {6, "( gl_FragColor.w != zglAlphaRef.x )"},
    {7, "( gl_FragColor.w >= zglAlphaRef.x )"},
    {8, "    zgl_main();\n}\n"},
};

class AlphaTestFunctions : public ::testing::TestWithParam<Function> {};

TEST_P(AlphaTestFunctions, DiscardWhatFails) {
  std::string output;
  // This text has neither a precision line nor a final newline, and must be adapted all the same.
  ASSERT_TRUE(AddAlphaTest("void main() { gl_FragColor = vec4(1.0); }", output, GetParam().func));
  EXPECT_NE(output.find(GetParam().test), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(AllEight, AlphaTestFunctions, ::testing::ValuesIn(kFunctions));

// The new main starts on a line of its own however the text ends, also
// after a last line that a backslash continues.
struct TextEnd {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* end;      // after the main
  const char* wrapped;  // the output from there to the new main
};

// A trailing backslash joins the next line to its own, so after a single newline the new main
// would vanish into the macro or the comment. The first newline is used up by the continuation and
// the second ends the line. A text that already ends in a newline gets one more, which leaves a
// blank line.
const TextEnd kTextEnds[] = {
    {"ContinuedDirective", "#define X \\", "#define X \\\n\nvoid main() {"},
    {"ContinuedComment", "// the end \\", "// the end \\\n\nvoid main() {"},
    {"Newline", "#define X 1\n", "#define X 1\n\nvoid main() {"},
};

class AlphaTestTextEnds : public ::testing::TestWithParam<TextEnd> {};

TEST_P(AlphaTestTextEnds, TheNewMainStartsOnALineOfItsOwn) {
  const std::string input = std::string("void main() { gl_FragColor = vec4(1.0); }\n") + GetParam().end;
  std::string output;
  ASSERT_TRUE(AddAlphaTest(input, output, 5));
  EXPECT_NE(output.find(std::string("void zgl_main() { gl_FragColor = vec4(1.0); }\n") + GetParam().wrapped),
            std::string::npos)
      << output;
}

INSTANTIATE_TEST_SUITE_P(AlphaTestWrapper, AlphaTestTextEnds, ::testing::ValuesIn(kTextEnds),
                         [](const ::testing::TestParamInfo<TextEnd>& info) { return std::string(info.param.name); });

TEST(AlphaTestWrapper, FragDataTestsItsFirstElement) {
  std::string output;
  // The second element's alpha of 0.0 has no say; a discard drops the fragment for both.
  ASSERT_TRUE(AddAlphaTest("void main() { gl_FragData[0] = vec4(1.0); gl_FragData[1] = vec4(0.0); }", output, 7));
  EXPECT_NE(output.find("( gl_FragData[0].w >= zglAlphaRef.x )"), std::string::npos) << output;
}

// The first text names the output only in a comment; the second writes it but has no main, just a
// name that ends in one. On false the output string keeps its old content.
TEST(AlphaTestWrapper, ATextThatWritesNeitherOutputIsNotAdapted) {
  std::string output = "untouched";
  EXPECT_FALSE(AddAlphaTest("// gl_FragColor\nvoid main() { discard; }", output, 5));
  EXPECT_FALSE(AddAlphaTest("void notMain() { gl_FragColor = vec4(1.0); }", output, 5));
  EXPECT_EQ(output, "untouched");
}

TEST(AlphaTestWrapper, OnlyTheFunctionMainIsRenamed) {
  std::string output;
  ASSERT_TRUE(AddAlphaTest("float domain(float x) { return x; }\n// main() is below\nvoid main (void);\n"
                           "void main (void) { gl_FragColor = vec4(domain(1.0)); }",
                           output, 5));
  EXPECT_NE(output.find("float domain(float x)"), std::string::npos);
  // The prototype is renamed along with the definition, and the spacing before the parenthesis is
  // kept.
  EXPECT_NE(output.find("// main() is below\nvoid zgl_main (void);\nvoid zgl_main (void) {"), std::string::npos)
      << output;
}

TEST(AlphaTestWrapper, TheOutputIsKnownByTheNamesOutsideComments) {
  EXPECT_EQ(WrittenOutput("void main() { gl_FragColor = vec4(1.0); }"), FragmentOutput::fragColor);
  EXPECT_EQ(WrittenOutput("/* gl_FragColor */ void main() { gl_FragData[0] = vec4(1.0); }"),
            FragmentOutput::fragData);
  // A name inside a macro's body counts, although main itself shows only OUT.
  EXPECT_EQ(WrittenOutput("#define OUT gl_FragData[0]\nvoid main() { OUT = vec4(1.0); }"), FragmentOutput::fragData);
  // The whole identifier must match, not just its beginning.
  EXPECT_EQ(WrittenOutput("void main() { gl_FragColorX = vec4(1.0); }"), FragmentOutput::none);
}

// Under #if a text may name both; what remains after preprocessing decides.
TEST(AlphaTestWrapper, ATextThatNamesBothIsDecidedByThePreprocessor) {
  // USE_DATA is 1, so preprocessing leaves the gl_FragData branch alone.
  const std::string body =
      "#define USE_DATA 1\nvoid main() {\n#if USE_DATA\n  gl_FragData[0] = gl_Color;\n#else\n"
      "  gl_FragColor = gl_Color;\n#endif\n}\n";
  const FragmentOutput written = WrittenOutput(forES2(body));
#ifdef ZORVEL_TEST_HAVE_GLSLANG
  EXPECT_EQ(written, FragmentOutput::fragData);
#else
  // Without glslang both names remain and gl_FragColor wins, although gl_FragData comes first in
  // the text.
  EXPECT_EQ(written, FragmentOutput::fragColor);
#endif
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
