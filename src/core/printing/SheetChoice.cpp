#include "core/printing/SheetChoice.h"

#include "core/layout/PrintSettings.h"
#include "core/printing/PrintRun.h"

#include <algorithm>
#include <cmath>

namespace radovaru {

namespace {

constexpr int kPaperLetter = 12;
// The cut guides of "A4 両面" stand this far outside each page.
constexpr double kCutMargin = 3;
// Half a line width and rounding: what may touch an edge.
constexpr double kSlack = 0.05;

bool drawsCutGuides(int paperIndex) { return (paperIndex >= 0 && paperIndex <= 5) || paperIndex == 9; }
// Paper sizes whose "A4 両面" sheet carries the guide of a page turned on its
// side below the two pages.
bool drawsSidewaysGuide(int paperIndex)
{
    return paperIndex == 0 || paperIndex == 3 || paperIndex == 4 || paperIndex == 5;
}

struct Named {
    const char* name;
    SheetChoice sheet;
    const char* caption;
};

// JIS B5 (182 x 257 mm) and B4 (257 x 364 mm): the B sizes of Japanese
// stationery and copiers.
const Named kSheets[] = {
    {"A5", {QPageSize::A5, QPageLayout::Portrait}, "A5 縦"},
    {"A5L", {QPageSize::A5, QPageLayout::Landscape}, "A5 横"},
    {"B5", {QPageSize::JisB5, QPageLayout::Portrait}, "B5 縦"},
    {"B5L", {QPageSize::JisB5, QPageLayout::Landscape}, "B5 横"},
    {"A4", {QPageSize::A4, QPageLayout::Portrait}, "A4 縦"},
    {"A4L", {QPageSize::A4, QPageLayout::Landscape}, "A4 横"},
    {"B4", {QPageSize::JisB4, QPageLayout::Portrait}, "B4 縦"},
    {"B4L", {QPageSize::JisB4, QPageLayout::Landscape}, "B4 横"},
    {"A3", {QPageSize::A3, QPageLayout::Portrait}, "A3 縦"},
    {"A3L", {QPageSize::A3, QPageLayout::Landscape}, "A3 横"},
    {"LETTER", {QPageSize::Letter, QPageLayout::Portrait}, "Letter 縦"},
    {"LETTERL", {QPageSize::Letter, QPageLayout::Landscape}, "Letter 横"},
    {"LEGAL", {QPageSize::Legal, QPageLayout::Portrait}, "Legal 縦"},
    {"LEGALL", {QPageSize::Legal, QPageLayout::Landscape}, "Legal 横"},
    {"TABLOID", {QPageSize::Tabloid, QPageLayout::Portrait}, "Tabloid 縦"},
    {"TABLOIDL", {QPageSize::Tabloid, QPageLayout::Landscape}, "Tabloid 横"},
};
constexpr int kJapaneseSheets = 10; // the A and B sizes come first in kSheets

struct Slot {
    double left, right;
};

// The pages of one sheet side, left to right, with their binding margins.
std::vector<Slot> pageSlots(const PrintSettings& ps, int mode, const SheetRanges& r)
{
    const double w = ps.paper.pageWidth;
    if (ps.fourUpLayout == 1) {
        std::vector<Slot> panels;
        for (const PageRange& p : r.panel)
            panels.push_back({double(p.x1), double(p.x2)});
        return panels;
    }
    switch (mode) {
    case ModeA4Duplex: return {{0, w}, {r.rightEdge.x2 - w, double(r.rightEdge.x2)}};
    case ModeFolded: return {{0, w}, {double(r.secondHalf.x1), r.secondHalf.x1 + w}};
    default: return {{0, w}};
    }
}

struct Geometry {
    std::vector<Slot> pageSlots_;
    SheetExtent extent;
    double sheetWidth = 0; // SheetWidth() of the canvas
};

Geometry geometry(const PrintSettings& ps, int mode, QSizeF sheetMm, const QMarginsF& border)
{
    Geometry g;
    const PaperSizeSpec& p = ps.paper;
    g.sheetWidth = sheetMm.width() - border.left() - border.right() - 0.5 + ps.extraPaperWidth;
    const SheetRanges ranges = computeSheetRanges(p.bindingMargin, p.pageWidth, g.sheetWidth);
    g.pageSlots_ = pageSlots(ps, mode, ranges);
    for (const Slot& s : g.pageSlots_)
        g.extent.right = std::max(g.extent.right, s.right);
    g.extent.bottom = std::max(p.pageHeight, p.footTop);
    if (ps.fourUpLayout != 1 && mode == ModeA4Duplex && drawsSidewaysGuide(ps.paperIndex))
        g.extent.bottom = std::max(g.extent.bottom, double(p.pageHeight + p.pageWidth) + kCutMargin + 4);
    return g;
}

bool hasStoredSizes(const PaperSizeSpec& p)
{
    return p.pageWidth > 0 && p.bindingMargin < p.pageWidth && p.pageHeight > 0 && p.dataTop < p.footTop;
}

std::string paperCaption(const PrintSettings& ps)
{
    if (ps.paperIndex < 0 || ps.paperIndex >= kPaperSizeCount)
        return "用紙 " + std::to_string(ps.paperIndex);
    const PaperSizeEntry& e = paperSizeTable()[ps.paperIndex];
    std::string caption(e.caption.empty() ? e.section : e.caption);
    // The list captions pad their name with blanks before the hole count.
    const std::size_t blank = caption.find("  ");
    if (blank != std::string::npos)
        caption.resize(blank);
    while (!caption.empty() && caption.back() == ' ')
        caption.pop_back();
    return caption;
}

} // namespace

const std::vector<SheetChoice>& commonSheets()
{
    static const std::vector<SheetChoice> sheets = [] {
        std::vector<SheetChoice> out;
        for (const Named& n : kSheets)
            out.push_back(n.sheet);
        return out;
    }();
    return sheets;
}

QSizeF sheetSizeMm(const SheetChoice& sheet)
{
    const QSizeF s = QPageSize(sheet.size).size(QPageSize::Millimeter);
    return sheet.orientation == QPageLayout::Landscape ? s.transposed() : s;
}

SheetExtent runExtent(const PrintSettings& ps, int mode, QSizeF sheetMm, const QMarginsF& borderMm)
{
    return geometry(ps, mode, sheetMm, borderMm).extent;
}

bool sheetHoldsRun(const PrintSettings& ps, int mode, QSizeF sheetMm, const QMarginsF& border)
{
    const Geometry g = geometry(ps, mode, sheetMm, border);
    if (g.extent.right + border.left() > sheetMm.width() + kSlack)
        return false;
    if (g.extent.bottom + border.top() > sheetMm.height() + kSlack)
        return false;
    for (std::size_t i = 1; i < g.pageSlots_.size(); ++i)
        if (g.pageSlots_[i].left < g.pageSlots_[i - 1].right - kSlack)
            return false;
    if (ps.fourUpLayout != 1 && mode == ModeA4Duplex && drawsCutGuides(ps.paperIndex)) {
        const double w = ps.paper.pageWidth;
        if (w + kCutMargin > g.sheetWidth - w - kCutMargin + kSlack)
            return false;
    }
    return true;
}

RunSheet sheetForRun(const PrintSettings& ps, int mode)
{
    RunSheet out;
    if (!isPrintableRunCode(printRunCode(mode, ps.fourUpLayout))) {
        out.refusal = kRefusedRunMessage;
        return out;
    }
    if (!hasStoredSizes(ps.paper)) {
        out.refusal = "用紙「" + paperCaption(ps) +
                      "」には寸法（幅・高さ・表題と内容の位置）が設定されていないので印刷できません。"
                      "印刷オプションで別の用紙を選んでください。";
        return out;
    }
    const QMarginsF border(ps.printableBorder, ps.printableBorder, ps.printableBorder, ps.printableBorder);
    out.sheet = smallestSheetFor(ps, mode, border);
    if (out.sheet)
        return out;
    const std::string modeName = mode >= 1 && mode <= int(printModeItems().size()) ? printModeItems()[mode - 1] : "";
    out.tooLarge = true;
    out.refusal = "用紙「" + paperCaption(ps) + "」を「" + modeName +
                  "」で印刷すると、A3 や Tabloid の用紙にも収まりません。";
    out.refusal += mode == ModeA4Duplex || mode == ModeFolded
                       ? "「表」か「表裏交互」で印刷してください。"
                       : "印刷オプションで用紙の幅と高さを確かめてください。";
    return out;
}

std::optional<SheetChoice> smallestSheetFor(const PrintSettings& ps, int mode, const QMarginsF& border)
{
    const std::vector<SheetChoice>& all = commonSheets();
    std::vector<SheetChoice> order(all.begin(), all.begin() + kJapaneseSheets);
    std::vector<SheetChoice> us(all.begin() + kJapaneseSheets, all.end());
    if (ps.paperIndex == kPaperLetter)
        order.insert(order.begin(), us.begin(), us.end());
    else
        order.insert(order.end(), us.begin(), us.end());
    for (const SheetChoice& s : order)
        if (sheetHoldsRun(ps, mode, sheetSizeMm(s), border))
            return s;
    return std::nullopt;
}

std::string sheetShortfallQuestion(const PrintSettings& ps, int mode, QSizeF mediaMm, const QMarginsF& margins,
                                   const std::string& printer)
{
    if (sheetHoldsRun(ps, mode, mediaMm, margins))
        return {};
    std::string media;
    if (const auto common = commonSheetOfSize(mediaMm))
        media = sheetCaption(*common);
    else
        media = std::to_string(int(std::lround(mediaMm.width()))) + "×" +
                std::to_string(int(std::lround(mediaMm.height()))) + "mm";
    const auto need = smallestSheetFor(ps, mode, margins);
    std::string text = need ? "この印刷には「" + sheetCaption(*need) + "」の用紙が必要です。\n"
                            : std::string("この印刷のページは A3 や Tabloid の用紙にも収まりません。\n");
    text += "プリンター「" + printer + "」の用紙（" + media + "）には、ページの一部が収まりません。\n\n"
            "用紙設定を開きますか？\n"
            "「いいえ」でこのまま印刷します。";
    return text;
}

const std::vector<std::string>& sheetNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Named& n : kSheets)
            out.push_back(n.name);
        return out;
    }();
    return names;
}

std::optional<SheetChoice> sheetFromName(const std::string& name)
{
    std::string upper;
    for (char c : name)
        upper += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    for (const Named& n : kSheets)
        if (upper == n.name)
            return n.sheet;
    return std::nullopt;
}

std::string sheetName(const SheetChoice& sheet)
{
    for (const Named& n : kSheets)
        if (n.sheet == sheet)
            return n.name;
    return {};
}

std::string sheetCaption(const SheetChoice& sheet)
{
    for (const Named& n : kSheets)
        if (n.sheet == sheet)
            return n.caption;
    return {};
}

std::optional<SheetChoice> commonSheetOfSize(QSizeF mm)
{
    for (const Named& n : kSheets) {
        const QSizeF s = sheetSizeMm(n.sheet);
        if (std::abs(s.width() - mm.width()) < 1 && std::abs(s.height() - mm.height()) < 1)
            return n.sheet;
    }
    return std::nullopt;
}

} // namespace radovaru
