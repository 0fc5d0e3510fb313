// string_list: appends, splits, joins and conversion.
#include <boost/print/string_list.hpp>

#include "Golden.h"

#include <climits>
#include <set>

namespace bp = boost::print;
using List = bp::string_list<std::string>;

namespace {

// Compares the pieces themselves, because str() hides where they meet: "ab" could be one piece or
// two.
std::vector<std::string> pieces(const List& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

using Pieces = std::vector<std::string>;

TEST(StringList, NewListIsEmpty)
{
    const List list;
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.str(), "");
    EXPECT_EQ(static_cast<std::string>(list), "");
    EXPECT_EQ(list.join(", "), "");
}

// A null C string counts as empty here, whereas print_string writes NULL for it. Text made only of
// separators yields no piece either.
TEST(StringList, EmptyPiecesAreNeverAppended)
{
    List list;
    std::string empty;
    const char* null = nullptr;
    list.push_back("");
    list.push_back(null);
    list.push_back_swap(empty);
    list << std::string() << "";
    list += "";
    list.split("", ' ');
    list.split(null, ' ');
    list.split(std::string("   "), ' ');
    EXPECT_EQ(list.size(), 0u);
}

TEST(StringList, AppendsInOrder)
{
    List list;
    std::string moved = "moved";
    list.push_back("a");
    list.push_back_swap(moved);
    // Numbers are turned into the same texts that print gives them.
    list << std::string("s") << "c" << -1 << 2u << 0.5f;
    list += "t";
    // A literal zero could also stand for a null pointer; it must be taken as a number and append
    // "0".
    list += 0u;
    list += UINT_MAX;
    // push_back_swap takes the caller's string by exchange, which leaves the caller with an empty
    // one.
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(pieces(list), (Pieces{"a", "moved", "s", "c", "-1", "2", "0.5", "t", "0",
                                    "4294967295"}));
    EXPECT_EQ(list.str(), "amovedsc-120.5t04294967295");
}

TEST(StringList, BuilderAppendsItsTextWhenItGoes)
{
    List list;
    {
        // The builder gathers text in its own member and hands it to the list in its destructor,
        // so the braces must close before the list is checked. A builder without text appends
        // nothing.
        List::PushBack piece(list);
        bp::print(piece.text, "x", 1);
    }
    { List::PushBack nothing(list); }
    EXPECT_EQ(pieces(list), (Pieces{"x1"}));
}

TEST(StringList, Joins)
{
    List list;
    EXPECT_EQ(list.join(", "), "");
    list.push_back("a");
    EXPECT_EQ(list.join(", "), "a");
    list.push_back("b");
    list.push_back("c");
    EXPECT_EQ(list.join(", "), "a, b, c");
    // A null separator means the same as an empty one.
    EXPECT_EQ(list.join(nullptr), "abc");
    EXPECT_EQ(list.join(""), "abc");
    EXPECT_EQ(list.str(), "abc");
}

TEST(StringList, SplitTable)
{
    struct Row {
        const char* text;
        char separator;
        Pieces expected;
    };
    // Separators at the ends and runs of them produce no empty pieces: ",a,,b," gives just "a" and
    // "b".
    const Row rows[] = {
        {"a  b", ' ', {"a", "b"}},
        {"   ", ' ', {}},
        {"", ' ', {}},
        {",a,,b,", ',', {"a", "b"}},
        {"  GL_OES_a  GL_OES_b ", ' ', {"GL_OES_a", "GL_OES_b"}},
        {"single", ' ', {"single"}},
        {"x", 'x', {}},
    };
    // The C string and std::string overloads must agree on each row.
    for (const Row& row : rows) {
        List fromC;
        List fromString;
        fromC.split(row.text, row.separator);
        fromString.split(std::string(row.text), row.separator);
        EXPECT_EQ(pieces(fromC), row.expected) << '"' << row.text << '"';
        EXPECT_EQ(pieces(fromString), row.expected) << '"' << row.text << '"';
    }
}

// split does not clear the list first.
TEST(StringList, SplitAppendsToWhatIsThere)
{
    List list;
    list.push_back("first");
    list.split("a b", ' ');
    list.split(std::string("a b"), ' ');
    EXPECT_EQ(pieces(list), (Pieces{"first", "a", "b", "a", "b"}));
}

TEST(StringList, SplitNulBytes)
{
    const std::string text = bytes("a\0b c");
    List fromString;
    // The std::string overload goes by size and keeps the NUL inside the first piece; the C string
    // overload stops there and never reaches "c".
    fromString.split(text, ' ');
    EXPECT_EQ(pieces(fromString), (Pieces{bytes("a\0b"), "c"}));

    List fromC;
    fromC.split(text.c_str(), ' ');
    EXPECT_EQ(pieces(fromC), (Pieces{"a"}));

    List nulSeparator;
    // The separator equals the terminator here, yet the scan must still end at the terminator.
    nulSeparator.split("a b", '\0');
    EXPECT_EQ(pieces(nulSeparator), (Pieces{"a b"}));
}

TEST(StringList, JoinOfAnyContainer)
{
    const std::set<std::string> none;
    const std::set<std::string> one = {"a"};
    const std::set<std::string> unordered = {"b", "a", "c"};
    // Unlike string_list, join drops nothing: two empty pieces still have one separator between
    // them.
    const std::vector<std::string> emptyPieces = {"", ""};
    const std::string blank = " ";
    expectGolden({
        {"empty set", bp::detail::join(none, blank), ""},
        {"one", bp::detail::join(one, blank), "a"},
        {"set order", bp::detail::join(unordered, blank), "a b c"},
        {"no separator", bp::detail::join(unordered, std::string()), "abc"},
        {"empty pieces keep their separator", bp::detail::join(emptyPieces, std::string(",")),
         ","},
    });
}

} // namespace
