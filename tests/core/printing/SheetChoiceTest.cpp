#include "core/printing/SheetChoice.h"
#include "core/base/CommandLine.h"

#include "core/layout/PrintSettings.h"
#include "core/printing/PrintRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace radovaru;

TEST(SheetChoice, SmallestSheetThatHoldsTheRun)
{
    // The default sizes of every paper; per mode "表" .. "２つ折り" ("-":
    // refused), and "超整理手帳" for the four-up paper.
    struct Row { int paper; const char* sheets; };
    const Row rows[] = {
        {0, "A5 A5 A5 A4 B5"},      // Bible: the sideways guide below needs A4
        {1, "A5 A5 A5 A5L A5"},     // Pocket: two side by side fit A5
        {2, "A5 A5 A5 A5 A5"},      // Mini
        {3, "A5 A5 A5 B5 B5"},      // Narrow
        {4, "A5 A5 A5 B5 A5L"},     // organiser 8 holes
        {5, "A5 A5 A5 B5 A5L"},
        {6, "A5 A5 A5 A4L A4L"},    // A5
        {7, "A5 A5 A5 A5L A5L"},    // A6: two make A5
        {8, "B5 B5 B5 B4L B4L"},    // B5: two make B4
        {9, "A5 A5 A5 B5L B5L"},    // B6
        {10, "A4 A4 A4 A3L A3L"},   // A4: two make A3
        {11, "A3 A3 A3 - -"},       // A3: two would need A2
        {12, "LETTER LETTER LETTER TABLOIDL TABLOIDL"},
        {13, "A5 A5 A5 A5L A5L"},   // large sticky note
        {14, "A5 A5 A5 A5 A5"},     // card
        {15, "A4L"},                // four-up
        {16, "-"},                  // no stored sizes
    };
    test::TempHome home;
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    for (const Row& r : rows) {
        LoadPrintSettings(r.paper);
        std::istringstream expected(r.sheets);
        const bool fourUp = r.paper >= 15;
        for (int mode = fourUp ? ModeFourUp : ModeFront; mode <= (fourUp ? ModeFourUp : ModeFolded); ++mode) {
            std::string want;
            expected >> want;
            const RunSheet got = sheetForRun(printSettings(), mode);
            if (want == "-") {
                EXPECT_FALSE(got.sheet) << r.paper << " mode " << mode;
                EXPECT_FALSE(got.refusal.empty()) << r.paper << " mode " << mode;
            } else {
                ASSERT_TRUE(got.sheet) << r.paper << " mode " << mode << ": " << got.refusal;
                EXPECT_EQ(sheetName(*got.sheet), want) << r.paper << " mode " << mode;
            }
        }
    }
}

TEST(SheetChoice, RefusalsSayWhy)
{
    test::TempHome home;
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    struct Row { int paper; int mode; const char* says; bool tooLarge; };
    const Row rows[] = {
        {15, ModeFront, kRefusedRunMessage, false},
        {0, ModeFourUp, kRefusedRunMessage, false},
        {16, ModeFourUp, "用紙「SIZE_CHYO_B5」には寸法（幅・高さ・表題と内容の位置）が設定されていない", false},
        {11, ModeA4Duplex, "用紙「Ａ３」を「A4 両面」で印刷すると、A3 や Tabloid の用紙にも収まりません。「表」か「表裏交互」",
         true},
    };
    for (const Row& r : rows) {
        LoadPrintSettings(r.paper);
        const RunSheet got = sheetForRun(printSettings(), r.mode);
        EXPECT_NE(got.refusal.find(r.says), std::string::npos) << r.paper << ": " << got.refusal;
        EXPECT_EQ(got.tooLarge, r.tooLarge) << r.paper;
    }
    // A paper whose sizes were written into the settings prints.
    WriteSetting("SIZE_CHYO_B5", "WIDTH", "72");
    WriteSetting("SIZE_CHYO_B5", "HEIGHT", "182");
    WriteSetting("SIZE_CHYO_B5", "DATA_HEIGHT", "20");
    WriteSetting("SIZE_CHYO_B5", "FOOT_HEIGHT", "176");
    LoadPrintSettings(16);
    ASSERT_TRUE(sheetForRun(printSettings(), ModeFourUp).sheet);
}

TEST(SheetChoice, HoldsByPrintableAreaAndPageGap)
{
    test::TempHome home;
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    LoadPrintSettings(10); // A4 paper: LEFT 17, WIDTH 200, HEIGHT 292
    const PrintSettings& ps = printSettings();
    const QMarginsF border(3, 3, 3, 3);
    const QSizeF a4(210, 297), a4l(297, 210), a3l(420, 297);
    EXPECT_TRUE(sheetHoldsRun(ps, ModeFront, a4, border));
    EXPECT_FALSE(sheetHoldsRun(ps, ModeFront, QSizeF(202, 297), border)) << "the page's right edge";
    EXPECT_FALSE(sheetHoldsRun(ps, ModeFront, a4l, border)) << "too short";
    EXPECT_FALSE(sheetHoldsRun(ps, ModeA4Duplex, a4, border)) << "the two pages would overlap";
    EXPECT_FALSE(sheetHoldsRun(ps, ModeFolded, a4, border)) << "the second page falls off";
    EXPECT_TRUE(sheetHoldsRun(ps, ModeA4Duplex, a3l, border));
    EXPECT_TRUE(sheetHoldsRun(ps, ModeFolded, a3l, border));
    EXPECT_FALSE(sheetHoldsRun(ps, ModeFront, a4, QMarginsF(12, 3, 3, 3))) << "a printer's wide left margin";
    const SheetExtent e = runExtent(ps, ModeFolded, a3l, border);
    EXPECT_EQ(e.right, 402) << "second page from 202, 200 wide";
    EXPECT_EQ(e.bottom, 289);

    LoadPrintSettings(0); // Bible: the cut guides keep the two pages 6 mm apart
    EXPECT_TRUE(sheetHoldsRun(ps, ModeA4Duplex, a4, border));
    EXPECT_FALSE(sheetHoldsRun(ps, ModeA4Duplex, QSizeF(188, 297), border));
}

TEST(SheetChoice, NamesAndSizes)
{
    for (const std::string& n : sheetNames()) {
        auto s = sheetFromName(n);
        ASSERT_TRUE(s) << n;
        EXPECT_EQ(sheetName(*s), n);
        EXPECT_FALSE(sheetCaption(*s).empty()) << n;
        EXPECT_EQ(commonSheetOfSize(sheetSizeMm(*s)), s) << n;
    }
    EXPECT_EQ(sheetNames().size(), commonSheets().size());
    // The --sheet help names every sheet it takes, a landscape one as its
    // portrait name with an L after it.
    std::string help;
    for (const CommandLineOption& o : commandLineOptions())
        if (o.name == "sheet")
            help = " " + o.help + " ";
    ASSERT_FALSE(help.empty());
    auto listed = [&](const std::string& word) {
        return std::regex_search(help, std::regex("[^A-Z0-9]" + word + "[^A-Z0-9]"));
    };
    for (const std::string& n : sheetNames())
        EXPECT_TRUE(listed(n) || (n.back() == 'L' && listed(n.substr(0, n.size() - 1)))) << n << " in" << help;
    EXPECT_TRUE(sheetFromName("a4l"));
    EXPECT_FALSE(sheetFromName("A6"));
    EXPECT_FALSE(commonSheetOfSize(QSizeF(100, 100)));
    const QSizeF a4l = sheetSizeMm(*sheetFromName("A4L"));
    EXPECT_NEAR(a4l.width(), 297, 0.5);
    EXPECT_NEAR(a4l.height(), 210, 0.5);
    const QSizeF b5 = sheetSizeMm(*sheetFromName("B5"));
    EXPECT_NEAR(b5.width(), 182, 0.5) << "JIS B5";
    const QSizeF b4l = sheetSizeMm(*sheetFromName("B4L"));
    EXPECT_NEAR(b4l.width(), 364, 0.5) << "JIS B4";
    EXPECT_EQ(sheetCaption(*sheetFromName("A3L")), "A3 横");
}

TEST(SheetChoice, PrinterSheetShortfall)
{
    test::TempHome home;
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    const QMarginsF margins(4, 4, 4, 4);
    struct Row { int paper; int mode; QSizeF media; const char* starts; const char* names; };
    const Row rows[] = {
        {10, ModeFront, {210, 297}, "", ""}, // A4 on A4: nothing to ask
        {10, ModeA4Duplex, {210, 297}, "この印刷には「A3 横」の用紙が必要です。", "（A4 縦）"},
        {8, ModeFront, {300, 200}, "この印刷には「B5 縦」の用紙が必要です。", "（300×200mm）"},
        {11, ModeFolded, {420, 297}, "この印刷のページは A3 や Tabloid の用紙にも収まりません。", "（A3 横）"},
    };
    for (const Row& r : rows) {
        LoadPrintSettings(r.paper);
        const std::string q = sheetShortfallQuestion(printSettings(), r.mode, r.media, margins, "台所");
        if (!*r.starts) {
            EXPECT_TRUE(q.empty()) << r.paper << ": " << q;
            continue;
        }
        EXPECT_EQ(q.rfind(r.starts, 0), 0u) << r.paper << ": " << q;
        EXPECT_NE(q.find(r.names), std::string::npos) << r.paper << ": " << q;
    }
}
