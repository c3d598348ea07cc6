// The author window's text, built from the header lines of a recipe file.

#include "core/recipes/AuthorList.h"

#include <gtest/gtest.h>

namespace radovaru {
namespace {

const std::string kClosing = "\r\n新しい作者さんの参加も募集しております。";

TEST(AuthorList, BuildsOneBlockPerAuthorFromTheHeaderLines)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string expected;
    };
    const Case cases[] = {
        {"new file: only the closing sentence",
         {"@TITLE=", "@作者=", "@URL=", "@MAIL=", "主材料,副材料,", "肉,牛,牛丼"},
         kClosing},
        {"two authors in file order",
         {"@TITLE=家庭料理", "@作者=花子", "@URL=http://a.example/", "@MAIL=", "主材料", "@TITLE=酒の肴",
          "@作者=次郎", "@URL=", "@MAIL=j@b.example"},
         "\r\n[家庭料理]\r\n　　花子さん\r\n　　http://a.example/\r\n\r\n[酒の肴]\r\n　　次郎さん\r\n"
         "　　j@b.example\r\n" + kClosing},
        {"trailing blanks dropped, blank values count as empty",
         {"@TITLE=本  ", "@作者=   ", "@URL= x ", "@OTHER=何か", "@作者"},
         "\r\n[本]\r\n　　 x\r\n" + kClosing},
        {"record lines that look like keys are not header lines", {"TITLE=x", " @作者=y"}, kClosing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buildAuthorList(c.lines), c.expected);
    }
}

} // namespace
} // namespace radovaru
