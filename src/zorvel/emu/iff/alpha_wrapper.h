#pragma once
// The alpha test for an application's fragment shader: ES 2.0 and core
// drivers have none, so a program drawn while the fixed-function alpha test
// is on is drawn through a copy whose fragment shader tests itself. The
// copy's text is the application's (as the driver holds it, that is
// rewritten for the driver) with its `main` renamed and a new `main` that
// calls it and then discards the fragments that fail the test:
//
//     uniform vec2 zglAlphaRef;           (after the header's precision line)
//     ...the application's text, its main now zgl_main...
//     void main() {
//         zgl_main();
//         if ( !( gl_FragColor.w > zglAlphaRef.x ) ) discard;
//     }
//
// So every fragment is tested, also those of an early `return` in the
// application's main. zglAlphaRef is a fixed-function uniform: the
// emulator sends it (reference, enabled) like its own programs' uniforms.
#include <string>

namespace Zorvel {
namespace Shader {

// Which colour output a fragment shader writes.
enum class FragmentOutput { none, fragColor, fragData };

// By the names its text uses outside comments. A text that names both
// (under #if, say) is decided by the preprocessed text where a
// preprocessor is at hand; otherwise gl_FragColor is taken.
FragmentOutput WrittenOutput(const std::string& text);

// The fragment shader text with the alpha test for `func` (the codes of
// the alpha function: 1 never, 2 less, 3 equal, 4 less or equal, 5 greater,
// 6 not equal, 7 greater or equal, 8 always) in `output`. False, and
// `output` untouched, for a text that writes neither output or has no main:
// that text cannot be tested and is drawn as it is.
bool AddAlphaTest(const std::string& input, std::string& output, int func);

}  // namespace Shader
}  // namespace Zorvel
