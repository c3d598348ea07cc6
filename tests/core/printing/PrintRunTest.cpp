#include "support/Fakes.h"
#include "core/printing/PrintRun.h"

#include "core/platform/Dialogs.h"

#include <gtest/gtest.h>

#include <string>

using namespace radovaru;

namespace {

// A file of `pages` pages: like the page composer, a call reports the end of
// the file from the last page on. Records every step as one short token.
class RecordingHost : public PrintRunHost {
public:
    explicit RecordingHost(int pages, int cancelAtPrompt = 0)
        : pages_(pages), cancelAt_(cancelAtPrompt) {}
    std::string log;
    bool startPage() override { log += "["; return true; }
    int printPage(int p, int x1, int x2) override
    {
        log += std::to_string(p) + "@" + std::to_string(x1) + "-" + std::to_string(x2) + " ";
        return p >= pages_ ? 1 : 0;
    }
    void drawPaperDecorations(int mode) override { log += "d" + std::to_string(mode) + " "; }
    // "!" marks the side the run ends after.
    void lastSide() override
    {
        if (!log.empty() && log.back() == ' ')
            log.pop_back();
        log += "! ";
    }
    bool endPage() override
    {
        if (!log.empty() && log.back() == ' ')
            log.pop_back();
        log += "]";
        return true;
    }
    bool confirmNextSheet(SheetPrompt prompt) override
    {
        log += "?" + std::to_string(static_cast<int>(prompt));
        return ++prompts_ != cancelAt_;
    }

private:
    int pages_;
    int cancelAt_;
    int prompts_ = 0;
};

// Bible: LEFT 8, WIDTH 88, on an A4 portrait sheet (SheetWidth 203.5).
SheetRanges bible() { return computeSheetRanges(8, 88, 203.5); }

} // namespace

TEST(PrintRun, RangesOfTheSheet)
{
    SheetRanges s = bible();
    EXPECT_EQ(s.front, (PageRange{8, 88}));
    EXPECT_EQ(s.back, (PageRange{0, 80}));
    // 203.5 rounds to even (204); 203.5 - 80 = 123.5 rounds to 124.
    EXPECT_EQ(s.rightEdge, (PageRange{124, 204}));
    EXPECT_EQ(s.secondHalf, (PageRange{90, 170}));
    EXPECT_EQ(s.panel[3], (PageRange{218, 289}));
    SheetRanges t = computeSheetRanges(8, 88, 202.5);
    EXPECT_EQ(t.rightEdge, (PageRange{122, 202}));
}

TEST(PrintRun, PagesOfASide)
{
    // Bible pages (88 mm, binding margin 8) on a 203.5 mm sheet.
    const struct {
        int code;
        std::vector<double> lefts;
    } rows[] = {
        {ModeFront, {0}},
        {ModeFrontBack, {0}},
        {ModeBackFront, {0}},
        {ModeA4Duplex, {0, 116}}, // the back page, then the page against the right edge
        {ModeFolded, {0, 90}},
        {10000 + ModeFourUp, {0, 73, 146, 218}},
        {10000 + ModeFront, {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(sidePageLefts(r.code, bible(), 8), r.lefts) << "code " << r.code;
}

TEST(PrintRun, RunCodes)
{
    struct Row { int mode; int fourUp; bool printable; };
    const Row rows[] = {
        {1, 0, true}, {5, 0, true}, {6, 0, false}, {1, 1, false}, {4, 1, false}, {6, 1, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(isPrintableRunCode(printRunCode(r.mode, r.fourUp)), r.printable)
            << r.mode << " " << r.fourUp;
    EXPECT_EQ(defaultPrintModeIndex(1), 5);
    EXPECT_EQ(defaultPrintModeIndex(0), 0);
    EXPECT_EQ(printModeItems()[defaultPrintModeIndex(1)], "超整理手帳");
}

TEST(PrintRun, SheetSequences)
{
    struct Row {
        const char* name;
        int code;
        int pages;
        int cancelAtPrompt; // 0: answer OK to every prompt
        const char* expected;
        RunEnd end;
    };
    const Row rows[] = {
        {"front, three pages: two prompts of kind 2", 1, 3, 0,
         "[1@8-88]?2[2@8-88]?2[3@8-88!]", RunEnd::EndOfFile},
        {"front/back, two pages", 2, 2, 0, "[1@8-88]?1[2@0-80!]", RunEnd::EndOfFile},
        {"front/back, three pages", 2, 3, 0, "[1@8-88]?1[2@0-80]?0[3@8-88!]", RunEnd::EndOfFile},
        {"back/front, one page", 3, 1, 0, "[1@0-80!]", RunEnd::EndOfFile},
        {"back/front, two pages", 3, 2, 0, "[1@0-80]?0[2@8-88!]", RunEnd::EndOfFile},
        {"A4 duplex, one page: no back side, no prompt", 4, 1, 0, "[1@124-204 d0!]",
         RunEnd::EndOfFile},
        {"A4 duplex, five pages", 4, 5, 0,
         "[1@124-204 4@0-80 d0]?1[2@0-80 3@124-204]?0[5@124-204 d0!]", RunEnd::EndOfFile},
        {"A4 duplex, four pages: ends after the first back", 4, 4, 0,
         "[1@124-204 4@0-80 d0]?1[2@0-80 3@124-204!]", RunEnd::EndOfFile},
        {"A4 duplex, two pages: page 3 not drawn", 4, 2, 0,
         "[1@124-204 4@0-80 d0]?1[2@0-80!]", RunEnd::EndOfFile},
        {"folded, three pages: second page at 90-170", 5, 3, 0,
         "[1@8-88 2@90-170 d5]?0[3@8-88 4@90-170 d5!]", RunEnd::EndOfFile},
        {"four-up, five pages", 10006, 5, 0,
         "[1@0-70 2@73-142 3@146-204 4@218-289]?2[5@0-70 6@73-142 7@146-204 8@218-289!]",
         RunEnd::EndOfFile},
        {"cancel at the first prompt", 1, 3, 1, "[1@8-88]?2", RunEnd::Cancelled},
        {"cancel the turn-over in A4 duplex", 4, 9, 1, "[1@124-204 4@0-80 d0]?1",
         RunEnd::Cancelled},
        {"refused code draws nothing", 10001, 3, 0, "", RunEnd::Refused},
        {"four-up mode on ordinary paper is refused", 6, 3, 0, "", RunEnd::Refused},
    };
    for (const Row& r : rows) {
        RecordingHost host(r.pages, r.cancelAtPrompt);
        EXPECT_EQ(runPrintSheets(r.code, bible(), host), r.end) << r.name;
        EXPECT_EQ(host.log, r.expected) << r.name;
    }
}

TEST(PrintRun, PageLimits)
{
    struct Row { int code; int lastPage; };
    // A file that never ends: the front loop stops at page 10000, the four-up
    // loop after the sheet that starts at page 997.
    const Row rows[] = {{1, 10000}, {2, 10000}, {5, 10000}, {10006, 1000}};
    for (const Row& r : rows) {
        RecordingHost host(1 << 30);
        EXPECT_EQ(runPrintSheets(r.code, bible(), host), RunEnd::PageLimit) << r.code;
        std::string last = std::to_string(r.lastPage) + "@";
        EXPECT_NE(host.log.rfind(last), std::string::npos) << r.code;
        EXPECT_EQ(host.log.find(std::to_string(r.lastPage + 1) + "@"), std::string::npos)
            << r.code;
    }
}

TEST(PrintRun, ConfirmNextSheetAsksOnlyWhenSwitchedOn)
{
    FakeDialogs fake;
    setDialogs(&fake);
    confirmSheets() = 1;
    fake.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    EXPECT_TRUE(ConfirmNextSheet(SheetPrompt::NewSheetFront));
    EXPECT_FALSE(ConfirmNextSheet(SheetPrompt::TurnToBack));
    ASSERT_EQ(fake.shown.size(), 2u);
    EXPECT_EQ(fake.shown[0].text,
              "裏面の印刷が終了するのを待ち\n新しい用紙を表面にセットして、\nＯＫを押してください");
    EXPECT_EQ(fake.shown[1].text,
              "表面の印刷が終わるのを待ち\n用紙を裏面にセットして、\nＯＫを押してください");
    EXPECT_EQ(fake.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(fake.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(confirmSheetText(SheetPrompt::NextSide),
              "印刷が終わるのを待ち\n印刷したい面をセットして、\nＯＫを押してください");
    confirmSheets() = 0;
    EXPECT_TRUE(ConfirmNextSheet(SheetPrompt::NextSide));
    EXPECT_EQ(fake.shown.size(), 2u);
    confirmSheets() = 1;
    setDialogs(&testDialogs());
}
