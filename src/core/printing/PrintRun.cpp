#include "core/printing/PrintRun.h"

#include "core/platform/Dialogs.h"

#include <cmath>
#include <functional>

namespace radovaru {

const std::vector<std::string>& recipeLayoutItems()
{
    static const std::vector<std::string> items = {"画像付", "画像付 2件", "画像付 3件",
                                                   "画像付 4件", "横罫"};
    return items;
}

const std::vector<std::string>& printModeItems()
{
    static const std::vector<std::string> items = {"表",      "表裏交互", "裏表交互",
                                                   "A4 両面", "２つ折り", "超整理手帳"};
    return items;
}

int defaultPrintModeIndex(int fourUpLayout) { return fourUpLayout == 1 ? ModeFourUp - 1 : 0; }

int printRunCode(int mode, int fourUpLayout) { return mode + 10000 * fourUpLayout; }

bool isPrintableRunCode(int code) { return (code >= 1 && code <= 5) || code == 10006; }

const char* const kRefusedRunMessage = "まだ印刷できません、要望があったら作ります(^^;";
const char* const kNothingToPrintMessage = "印刷するデータがありません。";

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

SheetRanges computeSheetRanges(int left, int width, double sheetWidth)
{
    SheetRanges r;
    r.front = {left, width};
    r.back = {0, width - left};
    r.rightEdge = {roundHalfEven(sheetWidth - (width - left)), roundHalfEven(sheetWidth)};
    r.secondHalf = {width + 2, 2 * width - left + 2};
    r.panel[0] = {0, 70};
    r.panel[1] = {73, 142};
    r.panel[2] = {146, 204};
    r.panel[3] = {218, 289};
    return r;
}

std::vector<double> sidePageLefts(int code, const SheetRanges& s, int bindingMargin)
{
    // A page with its binding margin on the left begins that far before its
    // text; one with the margin on the right begins with its text.
    const double front = s.front.x1 - bindingMargin;
    switch (code) {
    case ModeFront:
    case ModeFrontBack:
    case ModeBackFront: return {front}; // the back range starts at 0 too
    case ModeA4Duplex: return {double(s.back.x1), double(s.rightEdge.x1 - bindingMargin)};
    case ModeFolded: return {front, double(s.secondHalf.x1)};
    case 10000 + ModeFourUp:
        return {double(s.panel[0].x1), double(s.panel[1].x1), double(s.panel[2].x1), double(s.panel[3].x1)};
    default: return {};
    }
}

namespace {

constexpr int kPageLimit = 10000;
constexpr int kFourUpSheetLimit = 1000;

// Ends a sheet side; last: the run ends after it. False when the host stopped.
bool endSide(PrintRunHost& host, bool last)
{
    if (last)
        host.lastSide();
    return host.endPage();
}

// One sheet side: its pages in order at their ranges, then the sheet
// decorations (none when decorations < 0). ended: the sum of the page
// results. False when the host stopped.
bool printSide(PrintRunHost& host, int firstPage, const std::vector<PageRange>& ranges, int decorations,
               int& ended)
{
    if (!host.startPage())
        return false;
    ended = 0;
    for (std::size_t k = 0; k < ranges.size(); ++k)
        ended += host.printPage(firstPage + static_cast<int>(k), ranges[k].x1, ranges[k].x2);
    if (decorations >= 0)
        host.drawPaperDecorations(decorations);
    return endSide(host, ended != 0);
}

// What one sheet side of a mode holds and the prompt after it.
struct Side {
    std::vector<PageRange> ranges; // one page each, in page order
    int decorations = -1;
    SheetPrompt next = SheetPrompt::NextSide;
};

// The modes whose every side holds the next pages in a fixed pattern: side
// n (from 0) is sideAt(n); the run stops at the end of the file, a
// cancelled prompt or when the next side would start past lastStart.
RunEnd runSides(PrintRunHost& host, int lastStart, const std::function<Side(int)>& sideAt)
{
    int page = 1;
    for (int n = 0;; ++n) {
        const Side side = sideAt(n);
        if (page > lastStart)
            return RunEnd::PageLimit;
        int ended = 0;
        if (!printSide(host, page, side.ranges, side.decorations, ended))
            return RunEnd::DeviceStop;
        if (ended != 0)
            return RunEnd::EndOfFile;
        if (!host.confirmNextSheet(side.next))
            return RunEnd::Cancelled;
        page += static_cast<int>(side.ranges.size());
    }
}

RunEnd runAlternating(PrintRunHost& host, const SheetRanges& s, bool frontFirst)
{
    return runSides(host, kPageLimit, [&](int n) {
        const bool front = (n % 2 == 0) == frontFirst;
        // After a front: turn the sheet over; after a back: a new sheet.
        return Side{{front ? s.front : s.back}, -1, front ? SheetPrompt::TurnToBack : SheetPrompt::NewSheetFront};
    });
}

RunEnd runA4Duplex(PrintRunHost& host, const SheetRanges& s)
{
    int a = 0;
    int b = 0;
    for (int i = 1; i <= kPageLimit; i += 4) {
        if (i != 1 && !host.confirmNextSheet(SheetPrompt::NewSheetFront))
            return RunEnd::Cancelled;
        // The back's pages of a sheet are known only after its front: page
        // i + 3 goes on the front, its result counts after the back.
        if (!host.startPage())
            return RunEnd::DeviceStop;
        a += host.printPage(i, s.rightEdge.x1, s.rightEdge.x2);
        if (a == 0)
            b = host.printPage(i + 3, s.back.x1, s.back.x2);
        host.drawPaperDecorations(0);
        if (!endSide(host, a != 0))
            return RunEnd::DeviceStop;
        if (a != 0)
            return RunEnd::EndOfFile;
        if (!host.confirmNextSheet(SheetPrompt::TurnToBack))
            return RunEnd::Cancelled;
        if (!host.startPage())
            return RunEnd::DeviceStop;
        a += host.printPage(i + 1, s.back.x1, s.back.x2);
        if (a == 0)
            a += host.printPage(i + 2, s.rightEdge.x1, s.rightEdge.x2);
        if (!endSide(host, a != 0 || b != 0))
            return RunEnd::DeviceStop;
        if (a != 0 || b != 0)
            return RunEnd::EndOfFile;
    }
    return RunEnd::PageLimit;
}

} // namespace

RunEnd runPrintSheets(int code, const SheetRanges& s, PrintRunHost& host)
{
    switch (code) {
    case ModeFront:
        return runSides(host, kPageLimit, [&](int) { return Side{{s.front}, -1, SheetPrompt::NextSide}; });
    case ModeFrontBack: return runAlternating(host, s, true);
    case ModeBackFront: return runAlternating(host, s, false);
    case ModeA4Duplex: return runA4Duplex(host, s);
    case ModeFolded:
        return runSides(host, kPageLimit,
                        [&](int) { return Side{{s.front, s.secondHalf}, 5, SheetPrompt::NewSheetFront}; });
    case 10000 + ModeFourUp:
        return runSides(host, kFourUpSheetLimit, [&](int) {
            return Side{{s.panel[0], s.panel[1], s.panel[2], s.panel[3]}, -1, SheetPrompt::NextSide};
        });
    default: return RunEnd::Refused;
    }
}

std::string confirmSheetText(SheetPrompt prompt)
{
    switch (prompt) {
    case SheetPrompt::NewSheetFront: return "裏面の印刷が終了するのを待ち\n新しい用紙を表面にセットして、\nＯＫを押してください";
    case SheetPrompt::TurnToBack: return "表面の印刷が終わるのを待ち\n用紙を裏面にセットして、\nＯＫを押してください";
    case SheetPrompt::NextSide: break;
    }
    return "印刷が終わるのを待ち\n印刷したい面をセットして、\nＯＫを押してください";
}

int& confirmSheets()
{
    static int value = 1;
    return value;
}

bool ConfirmNextSheet(SheetPrompt prompt)
{
    if (confirmSheets() != 1)
        return true;
    return dialogs().message(confirmSheetText(prompt), {}, MsgIcon::Information,
                             MsgButtons::OkCancel) == MsgAnswer::Ok;
}

} // namespace radovaru
