// Every paper size x sheet mode x layout, drawn on a recording canvas of the
// sheet the run chooses: nothing falls off the sheet, no page of a sheet side
// is drawn over another, and the combinations that cannot be printed are
// refused with their message before anything is drawn.
#include "core/layout/PageCanvas.h"
#include "core/layout/PageDecorations.h"
#include "core/layout/PrintSettings.h"
#include "core/printing/PrintRun.h"
#include "core/printing/PrintSession.h"
#include "core/printing/RecipePageComposer.h"
#include "core/printing/SheetChoice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace radovaru;

namespace {

// The box a primitive covers, mm of the canvas. Text: its advance by the
// width model and one em down from its top.
QRectF boxOf(const CanvasPrimitive& p, PageCanvas& canvas)
{
    using K = CanvasPrimitive::Kind;
    switch (p.kind) {
    case K::Line: return QRectF(p.p1, p.p2).normalized();
    case K::Point: return QRectF(p.p1, p.p1);
    case K::Circle: return QRectF(p.p1 - QPointF(p.radius, p.radius), p.p1 + QPointF(p.radius, p.radius));
    case K::Box:
    case K::FilledBox:
    case K::Picture: return p.rect.normalized();
    case K::Text: {
        const double w = canvas.textWidth(p.text, p.font);
        const double h = p.font.points * 25.4 / 72;
        QTransform t;
        t.translate(p.p1.x(), p.p1.y());
        t.rotate(-p.angle);
        return t.mapRect(QRectF(0, 0, w, h));
    }
    default: return {};
    }
}

// QRectF::contains refuses empty rectangles (a line, a dot).
bool inside(const QRectF& outer, const QRectF& r)
{
    return r.left() >= outer.left() && r.right() <= outer.right() && r.top() >= outer.top() &&
           r.bottom() <= outer.bottom();
}

bool drawn(const CanvasPrimitive& p)
{
    using K = CanvasPrimitive::Kind;
    return p.kind != K::NewSheet && p.kind != K::EndJob && p.kind != K::Clear;
}

// The real page calls and decorations, remembering which primitives each
// page call drew and on which sheet side.
class FitHost : public PrintRunHost {
public:
    FitHost(RecipePageComposer& composer, int layout, RecordingCanvas& canvas)
        : composer_(composer), layout_(layout), canvas_(canvas)
    {
    }
    struct Page {
        int side, pageNo, x1, x2;
        std::size_t from, to; // primitives [from, to)
    };
    std::vector<Page> pages;
    int sides = 0;

    bool startPage() override
    {
        StartPage();
        ++sides;
        return true;
    }
    int printPage(int pageNo, int x1, int x2) override
    {
        const std::size_t from = canvas_.primitives.size();
        const int r = composer_.PrintRecipePage(layout_, pageNo, x1, x2);
        pages.push_back({sides, pageNo, x1, x2, from, canvas_.primitives.size()});
        return r;
    }
    void drawPaperDecorations(int mode) override { DrawPaperDecorations(mode); }
    bool endPage() override
    {
        EndPage();
        return true;
    }
    bool confirmNextSheet(SheetPrompt) override { return true; }

private:
    RecipePageComposer& composer_;
    int layout_;
    RecordingCanvas& canvas_;
};

struct Refusal {
    int paper, mode;
    const char* says; // a part of the message
};

// Besides the mode that does not go with the paper (four-up papers take
// only "超整理手帳", which no other paper takes): the four-up B5 companion
// has no stored sizes, and two A3 pages side by side fit no common sheet.
const Refusal kRefusals[] = {
    {16, ModeFourUp, "寸法"},
    {11, ModeA4Duplex, "収まりません"},
    {11, ModeFolded, "収まりません"},
};

std::string expectedRefusal(int paper, int mode)
{
    if ((paper >= 15) != (mode == ModeFourUp))
        return kRefusedRunMessage;
    for (const Refusal& r : kRefusals)
        if (r.paper == paper && r.mode == mode)
            return r.says;
    return {};
}

constexpr double kTolerance = 0.3; // line widths, rounding of the ranges

} // namespace

TEST(SheetFit, EveryPaperAndModeStaysOnItsSheet)
{
    test::TempHome home;
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    const std::string csv = test::dataPath("printing/sample.csv");
    for (int paper = 0; paper < kPaperSizeCount; ++paper) {
        LoadPrintSettings(paper);
        const PrintSettings& ps = printSettings();
        const double b = ps.printableBorder;
        for (int mode = ModeFront; mode <= ModeFourUp; ++mode) {
            const std::string where = "paper " + std::to_string(paper) + ", mode " + std::to_string(mode);
            const RunSheet choice = sheetForRun(ps, mode);
            const std::string refusal = expectedRefusal(paper, mode);
            if (!refusal.empty()) {
                EXPECT_FALSE(choice.sheet) << where;
                EXPECT_NE(choice.refusal.find(refusal), std::string::npos) << where << ": " << choice.refusal;
                if (!choice.tooLarge) {
                    // The run itself refuses too, drawing nothing.
                    RecordingCanvas canvas;
                    setPrinterCanvas(&canvas);
                    SetOutputTarget(OUTPUT_PRINTER);
                    PrintRunRequest request;
                    request.source.recipeFile = csv;
                    request.mode = mode;
                    const PrintRunReport report = executePrintRun(request);
                    setPrinterCanvas(nullptr);
                    EXPECT_EQ(report.end, RunEnd::Refused) << where;
                    EXPECT_EQ(report.error, choice.refusal) << where;
                    EXPECT_TRUE(canvas.primitives.empty()) << where;
                }
                continue;
            }
            ASSERT_TRUE(choice.sheet) << where << ": " << choice.refusal;
            const QSizeF sheet = sheetSizeMm(*choice.sheet);
            // The sheet in canvas millimetres: the origin is the corner of the
            // printable area, b from the sheet's left and top edges.
            const QRectF onSheet(-b - kTolerance, -b - kTolerance, sheet.width() + 2 * kTolerance,
                                 sheet.height() + 2 * kTolerance);
            for (int layout = LayoutPicture1; layout <= LayoutRuled; ++layout) {
                const std::string at = where + ", layout " + std::to_string(layout) + " on " +
                                       sheetName(*choice.sheet);
                RecordingCanvas canvas(OUTPUT_PRINTER, sheet.width() - 2 * b, sheet.height() - 2 * b);
                setPrinterCanvas(&canvas);
                SetOutputTarget(OUTPUT_PRINTER);
                SetCanvasScale(6);
                PageSource source;
                source.recipeFile = csv;
                source.rangeText = "全て";
                RecipePageComposer composer(source);
                FitHost host(composer, layout, canvas);
                const PaperSizeSpec& p = ps.paper;
                const RunEnd end = runPrintSheets(printRunCode(mode, ps.fourUpLayout),
                                                  computeSheetRanges(p.bindingMargin, p.pageWidth, SheetWidth()), host);
                setPrinterCanvas(nullptr);
                EXPECT_EQ(end, RunEnd::EndOfFile) << at;
                EXPECT_NE(canvas.allText().find("だし巻き卵"), std::string::npos) << at;

                int outside = 0;
                for (const CanvasPrimitive& prim : canvas.primitives)
                    if (drawn(prim) && !inside(onSheet, boxOf(prim, canvas)) && outside++ < 3)
                        ADD_FAILURE() << at << ": drawn off the sheet at " << boxOf(prim, canvas).left() << ","
                                      << boxOf(prim, canvas).top() << " - " << boxOf(prim, canvas).right() << ","
                                      << boxOf(prim, canvas).bottom() << " \"" << prim.text << "\"";

                // What each page call drew stays between the page's neighbours
                // on its side: the pages of one side do not overlap.
                for (const FitHost::Page& pg : host.pages) {
                    double left = 1e9, right = -1e9;
                    for (std::size_t i = pg.from; i < pg.to; ++i)
                        if (drawn(canvas.primitives[i])) {
                            const QRectF r = boxOf(canvas.primitives[i], canvas);
                            left = std::min(left, r.left());
                            right = std::max(right, r.right());
                        }
                    if (left > right)
                        continue;
                    for (const FitHost::Page& other : host.pages)
                        if (other.side == pg.side && other.pageNo != pg.pageNo) {
                            const bool overlaps = other.x1 < right - kTolerance && left + kTolerance < other.x2;
                            EXPECT_FALSE(overlaps) << at << ": page " << pg.pageNo << " (" << left << "-" << right
                                                   << ") over page " << other.pageNo << " (" << other.x1 << "-"
                                                   << other.x2 << ")";
                        }
                }
            }
        }
    }
}
