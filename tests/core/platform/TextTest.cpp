#include "core/platform/Text.h"

#include <gtest/gtest.h>

using namespace radovaru;

TEST(Text, TrimTable)
{
    struct Row { const char* name; std::string (*trim)(std::string_view); std::string_view in, want; };
    const Row rows[] = {
        {"spaces: both ends", trimSpaces, "  a b  ", "a b"},
        {"spaces: a tab stays", trimSpaces, "\ta\t", "\ta\t"},
        {"spaces: only blanks give empty", trimSpaces, "   ", ""},
        {"blanks: tabs and spaces", trimBlanks, " \ta\t ", "a"},
        {"blanks: full-width space stays", trimBlanks, "　a", "　a"},
        {"blanks right: left kept", trimBlanksRight, " a \t", " a"},
        {"blanks right: empty", trimBlanksRight, "", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.trim(r.in), r.want) << r.name;
}

TEST(Text, ConvertersRoundTripJapanese)
{
    const std::string utf8 = "肉じゃが ソ表";
    EXPECT_EQ(toQString(utf8).size(), 7);
    EXPECT_EQ(toUtf8(toQString(utf8)), utf8);
}
