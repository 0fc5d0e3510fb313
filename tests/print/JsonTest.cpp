// The JSON writer: layout, value texts, escaping and unmatched ends.
#include <boost/print/json.hpp>

#include "Golden.h"

#include <climits>
#include <limits>

namespace bp = boost::print;
using Output = bp::json::output<std::string>;

namespace {

// The writer's end() closes an object; the pieces are read through the list.
std::vector<std::string> pieces(const bp::string_list<std::string>& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

// The text of one member in an object of the document.
template <class T>
std::string memberLine(const T& value)
{
    // The member stands at depth 1, so the result is an opening brace, a line with one space of
    // indentation, and a closing brace at the margin. The tables below build their expected texts
    // in the same shape.
    Output out;
    out.object();
    out.member("k", value);
    out.end();
    return out.str();
}

TEST(Json, NewWriterIsEmpty)
{
    const Output out;
    EXPECT_EQ(out.str(), "");
    // The flag starts true and turns false once a member is written; it decides whether the next
    // item needs a comma before it.
    EXPECT_TRUE(out.first);
    EXPECT_EQ(out.depth, 0);
}

TEST(Json, EmptyDocument)
{
    Output out;
    out.object();
    out.end();
    // An object without members still gets the line break before its closing brace.
    EXPECT_EQ(out.str(), "{\n}");
}

TEST(Json, NestedDocumentLayout)
{
    Output out;
    out.object();
    out.object("config");
    out.member("enable", true);
    out.member("limit", 3);
    out.object("file");
    out.member("name", "a.txt");
    // The three ends close file, config and the document in that order. A closing brace is
    // indented like the line that opened its object: file was opened at two spaces, so its brace
    // stands at two.
    out.end();
    out.end();
    out.end();
    EXPECT_EQ(out.str(),
              "{\n"
              " \"config\" : {\n"
              "  \"enable\" : true,\n"
              "  \"limit\" : 3,\n"
              "  \"file\" : {\n"
              "   \"name\" : \"a.txt\"\n"
              "  }\n"
              " }\n"
              "}");
}

TEST(Json, ItemAfterAClosedObjectTakesAComma)
{
    Output out;
    out.object();
    out.object("a");
    out.end();
    // The object before this was empty, yet the member needs a comma: closing an object must leave
    // its parent marked as already holding an item, whatever the closed object held.
    out.member("b", 1);
    out.object("c");
    out.member("d", 2);
    out.end();
    out.object("e");
    out.end();
    out.end();
    EXPECT_EQ(out.str(),
              "{\n"
              " \"a\" : {\n"
              " },\n"
              " \"b\" : 1,\n"
              " \"c\" : {\n"
              "  \"d\" : 2\n"
              " },\n"
              " \"e\" : {\n"
              " }\n"
              "}");
}

TEST(Json, OnePiecePerCall)
{
    Output out;
    out.object();
    out.object("zorvel");
    out.object("config");
    out.member("x", 1u);
    // Four calls give four pieces. Each later piece starts with its own line break and
    // indentation, so nothing has to be added to a piece already stored.
    EXPECT_EQ(pieces(out), (std::vector<std::string>{"{", "\n \"zorvel\" : {",
                                                       "\n  \"config\" : {", "\n   \"x\" : 1"}));
    EXPECT_EQ(out.depth, 3);
    EXPECT_FALSE(out.first);
}

TEST(Json, ValueTexts)
{
    std::string text = "s";
    // The variable gives the null a character pointer type. A bare nullptr would make memberLine
    // deduce a different type and miss the C string case.
    const char* nullText = nullptr;
    const auto line = [](const char* value) { return std::string("{\n \"k\" : ") + value + "\n}"; };
    // Both character types with a sign in their name must come out as numbers, so 255 is not
    // written as a character. JSON has no form for infinity or NaN, hence null. The long rows
    // expect a long of 64 bits.
    expectGolden({
        {"false", memberLine(false), line("false")},
        {"true", memberLine(true), line("true")},
        {"int -2", memberLine(-2), line("-2")},
        {"int min", memberLine(INT_MIN), line("-2147483648")},
        {"unsigned char is a number", memberLine((unsigned char)255), line("255")},
        {"signed char is a number", memberLine((signed char)-1), line("-1")},
        {"unsigned max", memberLine(UINT_MAX), line("4294967295")},
        {"long", memberLine(LONG_MIN), line("-9223372036854775808")},
        {"unsigned long", memberLine(ULONG_MAX), line("18446744073709551615")},
        {"unsigned long long", memberLine(ULLONG_MAX), line("18446744073709551615")},
        {"double", memberLine(0.5), line("0.5")},
        {"float exponent", memberLine(1e20f), line("1e+20")},
        {"infinity is null", memberLine(std::numeric_limits<double>::infinity()), line("null")},
        {"NaN is null", memberLine(std::numeric_limits<float>::quiet_NaN()), line("null")},
        {"std::string", memberLine(text), line("\"s\"")},
        {"empty string", memberLine(std::string()), line("\"\"")},
        {"C string", memberLine("a.txt"), line("\"a.txt\"")},
        {"null C string is empty", memberLine(nullText), line("\"\"")},
        {"printable text unchanged", memberLine("A b/c:{}[],'~"), line("\"A b/c:{}[],'~\"")},
        {"UTF-8 unchanged", memberLine("gr\xc3\xbc\xc3\x9f"), line("\"gr\xc3\xbc\xc3\x9f\"")},
    });
}

TEST(Json, StringsAreEscaped)
{
    const auto line = [](const char* value) { return std::string("{\n \"k\" : ") + value + "\n}"; };
    // Characters below 0x20 may not stand raw in a JSON string: they take a short escape where
    // JSON has one and four hexadecimal digits otherwise, while 0x7f passes. The NUL row needs a
    // std::string built with its length, since a C string would end at the NUL.
    expectGolden({
        {"quote", memberLine("say \"hi\""), line("\"say \\\"hi\\\"\"")},
        {"backslash", memberLine("C:\\dir"), line("\"C:\\\\dir\"")},
        {"newline and tab", memberLine("a\nb\tc"), line("\"a\\nb\\tc\"")},
        {"other short escapes", memberLine("\b\f\r"), line("\"\\b\\f\\r\"")},
        {"control character", memberLine("\x01\x1f"), line("\"\\u0001\\u001f\"")},
        {"NUL inside a std::string", memberLine(bytes("a\0b")), line("\"a\\u0000b\"")},
        {"delete is not a control character", memberLine("\x7f"), line("\"\x7f\"")},
    });
    // Names go through the same escaping as values.
    Output out;
    out.object();
    out.object("odd \"name\"");
    out.end();
    out.end();
    EXPECT_EQ(out.str(), "{\n \"odd \\\"name\\\"\" : {\n }\n}");
}

// Valid UTF-8 passes unchanged; each byte that is no part of a valid
// sequence becomes U+FFFD, so the document is valid JSON whatever it holds.
TEST(Json, TextThatIsNotUtf8IsWrittenWithReplacements)
{
    const auto line = [](const std::string& value) { return "{\n \"k\" : \"" + value + "\"\n}"; };
    const std::string fffd = "\xef\xbf\xbd";
    // Replacement goes byte by byte: the three bytes of the surrogate give three marks, not one.
    // The literal "a\x80" "b" is split because b is a hexadecimal digit and would otherwise join
    // the escape. In the last row the quote after the cut sequence must still be seen as a quote
    // and escaped.
    expectGolden({
        {"every length of sequence", memberLine("\x7f\xc2\x80\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf"),
         line("\x7f\xc2\x80\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf")},
        {"a Latin-1 byte", memberLine("caf\xe9!"), line("caf" + fffd + "!")},
        {"a stray continuation byte", memberLine("a\x80" "b"), line("a" + fffd + "b")},
        {"an overlong slash", memberLine("\xc0\xaf"), line(fffd + fffd)},
        {"a surrogate", memberLine("\xed\xa0\x80"), line(fffd + fffd + fffd)},
        {"beyond U+10FFFF", memberLine("\xf4\x90\x80\x80"), line(fffd + fffd + fffd + fffd)},
        {"a sequence cut by the end", memberLine("x\xe2\x82"), line("x" + fffd + fffd)},
        {"a sequence cut by a quote", memberLine("\xe2\""), line(fffd + "\\\"")},
    });
    EXPECT_TRUE(bp::json::valid_utf8("\xf0\x9f\x98\x80", 4));
    EXPECT_FALSE(bp::json::valid_utf8("\xf0\x9f\x98", 3));
    // The result is the length of the valid sequence at the start of the text, or 0 when the given
    // length cuts it short: three bytes of the euro sign give 3, two give 0.
    EXPECT_EQ(bp::json::utf8_sequence("\xe2\x82\xac", 3), 3u);
    EXPECT_EQ(bp::json::utf8_sequence("\xe2\x82\xac", 2), 0u);
}

TEST(Json, UnmatchedEndChangesNothing)
{
    Output out;
    // With nothing open, end must neither write a brace nor take the depth below 0, or the
    // indentation of what follows would be off. The flag stays true, so the object opened next
    // gets no comma.
    out.end();
    EXPECT_EQ(out.size(), 0u);
    EXPECT_EQ(out.depth, 0);
    EXPECT_TRUE(out.first);

    out.object();
    out.member("a", 1);
    out.end();
    // The document is already closed, so these two ends leave its text as it is.
    out.end();
    out.end();
    EXPECT_EQ(out.depth, 0);
    EXPECT_EQ(out.str(), "{\n \"a\" : 1\n}");
}

TEST(Json, DeepIndentation)
{
    Output out;
    out.object();
    out.object("a");
    out.object("b");
    out.member("on", false);
    // Three open objects give three spaces, and the last piece is the one the latest call added.
    EXPECT_EQ(pieces(out).back(), "\n   \"on\" : false");
}

} // namespace
