#include "core/printing/SheetChoice.h"

#include "core/printing/PrintRun.h"

#include <gtest/gtest.h>

using namespace radovaru;

TEST(SheetChoice, SheetForPaperAndMode)
{
    struct Row { const char* name; int paper; int mode; const char* sheet; };
    const Row rows[] = {
        {"four-up A4", 15, ModeFourUp, "A4L"},
        {"four-up B5 companion", 16, ModeFourUp, "A4L"},
        {"A5 two on A4", 6, ModeA4Duplex, "A4L"},
        {"A5 folded", 6, ModeFolded, "A4L"},
        {"A5 single", 6, ModeFront, "A4"},
        {"B6 two on B5", 9, ModeFolded, "B5L"},
        {"B6 alternating", 9, ModeFrontBack, "A4"},
        {"A3", 11, ModeFront, "A3"},
        {"Letter", 12, ModeA4Duplex, "LETTER"},
        {"Bible", 0, ModeA4Duplex, "A4"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(sheetName(sheetForRun(r.paper, r.mode)), r.sheet) << r.name;
}

TEST(SheetChoice, NamesAndSizes)
{
    for (const std::string& n : sheetNames()) {
        auto s = sheetFromName(n);
        ASSERT_TRUE(s) << n;
        EXPECT_EQ(sheetName(*s), n);
    }
    EXPECT_TRUE(sheetFromName("a4l"));
    EXPECT_FALSE(sheetFromName("A5"));
    const QSizeF a4l = sheetSizeMm(*sheetFromName("A4L"));
    EXPECT_NEAR(a4l.width(), 297, 0.5);
    EXPECT_NEAR(a4l.height(), 210, 0.5);
    const QSizeF b5 = sheetSizeMm(*sheetFromName("B5"));
    EXPECT_NEAR(b5.width(), 182, 0.5) << "JIS B5";
}
