#include "core/printing/PrintRun.h"

#include "core/platform/Dialogs.h"

#include <cmath>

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

namespace {

constexpr int kPageLimit = 10000;
constexpr int kFourUpSheetLimit = 1000;

// One sheet side with a single page on it.
bool singlePage(PrintRunHost& host, int page, const PageRange& range, int& result)
{
    if (!host.startPage())
        return false;
    result = host.printPage(page, range.x1, range.x2);
    if (result != 0)
        host.lastSide();
    return host.endPage();
}

RunEnd runAlternating(PrintRunHost& host, const SheetRanges& s, bool frontFirst)
{
    for (int i = 1; i <= kPageLimit; ++i) {
        const bool front = (i % 2 == 1) == frontFirst;
        int r = 0;
        if (!singlePage(host, i, front ? s.front : s.back, r))
            return RunEnd::DeviceStop;
        if (r != 0)
            return RunEnd::EndOfFile;
        // After a front: turn the sheet over; after a back: a new sheet.
        if (!host.confirmNextSheet(front ? SheetPrompt::TurnToBack : SheetPrompt::NewSheetFront))
            return RunEnd::Cancelled;
    }
    return RunEnd::PageLimit;
}

RunEnd runA4Duplex(PrintRunHost& host, const SheetRanges& s)
{
    int a = 0;
    int b = 0;
    for (int i = 1; i <= kPageLimit; i += 4) {
        if (i != 1 && !host.confirmNextSheet(SheetPrompt::NewSheetFront))
            return RunEnd::Cancelled;
        if (!host.startPage())
            return RunEnd::DeviceStop;
        a += host.printPage(i, s.rightEdge.x1, s.rightEdge.x2);
        if (a == 0)
            b = host.printPage(i + 3, s.back.x1, s.back.x2);
        host.drawPaperDecorations(0);
        if (a != 0)
            host.lastSide();
        if (!host.endPage())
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
        if (a != 0 || b != 0)
            host.lastSide();
        if (!host.endPage())
            return RunEnd::DeviceStop;
        if (a != 0 || b != 0)
            return RunEnd::EndOfFile;
    }
    return RunEnd::PageLimit;
}

RunEnd runFolded(PrintRunHost& host, const SheetRanges& s)
{
    for (int i = 1; i <= kPageLimit; i += 2) {
        if (!host.startPage())
            return RunEnd::DeviceStop;
        int r = host.printPage(i, s.front.x1, s.front.x2);
        r += host.printPage(i + 1, s.secondHalf.x1, s.secondHalf.x2);
        host.drawPaperDecorations(5);
        if (r != 0)
            host.lastSide();
        if (!host.endPage())
            return RunEnd::DeviceStop;
        if (r != 0)
            return RunEnd::EndOfFile;
        if (!host.confirmNextSheet(SheetPrompt::NewSheetFront))
            return RunEnd::Cancelled;
    }
    return RunEnd::PageLimit;
}

RunEnd runFourUp(PrintRunHost& host, const SheetRanges& s)
{
    for (int i = 1; i <= kFourUpSheetLimit; i += 4) {
        if (!host.startPage())
            return RunEnd::DeviceStop;
        int r = 0;
        for (int k = 0; k < 4; ++k)
            r += host.printPage(i + k, s.panel[k].x1, s.panel[k].x2);
        if (r != 0)
            host.lastSide();
        if (!host.endPage())
            return RunEnd::DeviceStop;
        if (r != 0)
            return RunEnd::EndOfFile;
        if (!host.confirmNextSheet(SheetPrompt::NextSide))
            return RunEnd::Cancelled;
    }
    return RunEnd::PageLimit;
}

} // namespace

RunEnd runPrintSheets(int code, const SheetRanges& s, PrintRunHost& host)
{
    switch (code) {
    case ModeFront:
        for (int i = 1; i <= kPageLimit; ++i) {
            int r = 0;
            if (!singlePage(host, i, s.front, r))
                return RunEnd::DeviceStop;
            if (r != 0)
                return RunEnd::EndOfFile;
            if (!host.confirmNextSheet(SheetPrompt::NextSide))
                return RunEnd::Cancelled;
        }
        return RunEnd::PageLimit;
    case ModeFrontBack: return runAlternating(host, s, true);
    case ModeBackFront: return runAlternating(host, s, false);
    case ModeA4Duplex: return runA4Duplex(host, s);
    case ModeFolded: return runFolded(host, s);
    case 10000 + ModeFourUp: return runFourUp(host, s);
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
