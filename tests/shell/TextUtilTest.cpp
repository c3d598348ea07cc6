#include "shell/TextUtil.h"

#include <gtest/gtest.h>

using namespace radovaru;

TEST(SplitText, ModesTable)
{
    using V = std::vector<std::string>;
    struct Row { const char* name; std::string text; int mode; V want; };
    const Row rows[] = {
        {"lines: two pieces", "a\r\nb", 0, {"a", "b"}},
        {"lines: empty piece after the last break", "a\r\n", 0, {"a", ""}},
        {"lines: empty text is one empty piece", "", 0, {""}},
        {"lines: a lone LF is no break", "a\nb", 0, {"a\nb"}},
        {"lines: 0x5C second bytes are no backslash", "表\r\nソ", 0, {"表", "ソ"}},
        {"stored lines", "x\\n\\ny", 2, {"x", "", "y"}},
        {"stored lines: 表 then n is not a break", "表n", 2, {"表n"}},
        {"record fields", "\"a,b\",c,", 3, {"a,b", "c", ""}},
        {"paragraphs: blank line separates", "x\r\n\r\ny", 1, {"x\r\n", "y\r\n"}},
        {"paragraphs: lines joined", "x\r\ny\r\n  \r\n\r\nz", 9, {"x\r\ny\r\n", "z\r\n"}},
        {"paragraphs: leading blanks give no empty element", "\r\n \r\nx", 1, {"x\r\n"}},
        {"paragraphs: trailing blank lines one empty element", "x\r\n\r\n\r\n", 1, {"x\r\n", ""}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SplitText(r.text, r.mode), r.want) << r.name;
}

TEST(JoinText, EachElementFollowedBySeparator)
{
    EXPECT_EQ(JoinText("\r\n", {"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinText(",", {}), "");
    InitSharedConstants();
    EXPECT_EQ(sharedConstants().lineBreak, "\r\n");
    EXPECT_EQ(sharedConstants().tab, "\t");
}
