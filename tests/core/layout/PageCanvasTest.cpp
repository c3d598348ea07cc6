// Page rules on a recording canvas: colours, lines, boxes, text breaking, the
// page life cycle, the font list and fitted pictures.
#include "core/layout/PageCanvas.h"
#include "core/layout/PrintSettings.h"
#include "core/base/ProgramGlobals.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cmath>

using namespace radovaru;
using Kind = CanvasPrimitive::Kind;

namespace {

constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = printSettings();
        savedJobPerPage_ = programGlobals().endJobPerPage;
        printSettings() = PrintSettings{};
        resetColourState();
        printer.lineHeightFor = [](double) { return 5.0; };
        preview.lineHeightFor = [](double) { return 5.0; };
        setPrinterCanvas(&printer);
        setPreviewCanvas(&preview);
        SetOutputTarget(OUTPUT_PRINTER);
    }
    void TearDown() override
    {
        setPrinterCanvas(nullptr);
        setPreviewCanvas(nullptr);
        setPreviewWindowCallback({});
        SetOutputTarget(OUTPUT_PRINTER);
        printSettings() = saved_;
        programGlobals().endJobPerPage = savedJobPerPage_;
    }
    RecordingCanvas& current() { return OutputTarget() == OUTPUT_PREVIEW ? preview : printer; }

    RecordingCanvas printer{OUTPUT_PRINTER, 200, 290};
    RecordingCanvas preview{OUTPUT_PREVIEW, 201, 284};
    PrintSettings saved_;
    int savedJobPerPage_ = 1;
};

// ---- colours ---------------------------------------------------------------------------

TEST_F(CanvasTest, ColourTableAndPassThrough)
{
    struct Row {
        const char* name;
        int in, out;
    } rows[] = {
        {"black", 0, rgb(0, 0, 0)},
        {"grey index 7", 7, rgb(140, 140, 140)},
        {"last table entry", 17, rgb(52, 139, 52)},
        {"rgb value unchanged", 0xEEEEEE, 0xEEEEEE},
        {"first value past the reserved ones", 20, 20},
        {"negative: rainbow step without advancing", -3, rgb(80, 240, 80)},
        {"rainbow step 6", -6, rgb(167, 80, 254)},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ColorFromIndex(r.in), r.out) << r.name;
    // The fixed negative steps did not move the cycle.
    EXPECT_EQ(ColorFromIndex(COLOR_RAINBOW), rgb(240, 80, 80));
}

TEST_F(CanvasTest, RainbowAndPastelCyclesWrapIndependently)
{
    const int rainbow[] = {rgb(240, 80, 80), rgb(255, 255, 0), rgb(80, 240, 80),
                           rgb(80, 230, 230), rgb(80, 80, 240), rgb(167, 80, 254)};
    const int pastel[] = {rgb(255, 204, 153), rgb(255, 255, 102), rgb(204, 255, 153),
                          rgb(153, 255, 153), rgb(153, 255, 255), rgb(153, 204, 255),
                          rgb(204, 204, 255), rgb(204, 153, 255), rgb(255, 153, 255)};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ColorFromIndex(COLOR_RAINBOW), rainbow[i % 6]) << "rainbow call " << i + 1;
        if (i < 3) // interleaved pastel calls must not disturb the rainbow
            EXPECT_EQ(ColorFromIndex(COLOR_PASTEL), pastel[i]);
    }
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(ColorFromIndex(COLOR_PASTEL), pastel[i % 9]) << "pastel call " << i + 1;
}

TEST_F(CanvasTest, TextColourAdvancesTheRainbowOnEveryCall)
{
    SetTextColor(COLOR_RAINBOW);
    PrintNoNL("a");
    SetTextColor(COLOR_RAINBOW);
    PrintNoNL("b");
    SetTextColor(4);
    PrintNoNL("c");
    const auto texts = printer.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].colour, rgb(240, 80, 80));
    EXPECT_EQ(texts[1].colour, rgb(255, 255, 0));
    EXPECT_EQ(texts[2].colour, rgb(255, 0, 0));
}

// ---- lines and boxes --------------------------------------------------------------------

TEST_F(CanvasTest, SolidLineWidths)
{
    struct Row {
        const char* name;
        int style, lineStyle, colour, width;
    } rows[] = {
        {"style 1 plain", 1, 0, 0, 1},
        {"style 1 thicker line style", 1, 1, 0, 2},
        {"style 1 rainbow", 1, 0, COLOR_RAINBOW, 2},
        {"style 1 round dots style stays thin", 1, 2, 0, 1},
        {"style 3 plain", 3, 0, 0, 3},
        {"style 3 thicker line style", 3, 1, 0, 3},
        {"style 9", 9, 0, 0, 9},
    };
    for (const auto& r : rows) {
        printer.primitives.clear();
        printSettings().lineStyle = r.lineStyle;
        DrawLine(r.style, 10, 20, 50, 20, r.colour);
        const auto lines = printer.ofKind(Kind::Line);
        ASSERT_EQ(lines.size(), 1u) << r.name;
        EXPECT_EQ(lines[0].width, r.width) << r.name;
        EXPECT_EQ(lines[0].p1, QPointF(10, 20)) << r.name;
        EXPECT_EQ(lines[0].p2, QPointF(50, 20)) << r.name;
        EXPECT_EQ(QPointF(CurrentX(), CurrentY()), QPointF(50, 20)) << r.name;
    }
}

TEST_F(CanvasTest, OtherStylesDrawNothingButResolveTheColour)
{
    for (int style : {0, 10, -2}) {
        DrawLine(style, 1, 2, 3, 4, 4);
        EXPECT_TRUE(printer.primitives.empty()) << style;
        EXPECT_EQ(lastLineColour(), rgb(255, 0, 0));
    }
}

TEST_F(CanvasTest, DottedLines)
{
    struct Row {
        const char* name;
        int target, lineStyle, colour;
        double x1, y1, x2, y2;
        Kind kind;
        int count;
        double first, step;   // along the line
        int width;
        double radius;
        bool vertical;
    } rows[] = {
        {"vertical points", OUTPUT_PRINTER, 0, 0, 10, 20, 10, 30, Kind::Point, 26, 20, 0.4, 1, 0, true},
        {"thicker points", OUTPUT_PRINTER, 1, 0, 10, 20, 10, 30, Kind::Point, 26, 20, 0.4, 2, 0, true},
        {"rainbow points are thick", OUTPUT_PRINTER, 0, COLOR_RAINBOW, 10, 20, 10, 30, Kind::Point, 26, 20, 0.4, 2,
         0, true},
        {"round dots on the printer", OUTPUT_PRINTER, 2, 0, 10, 20, 10, 30, Kind::Circle, 11, 20, 1, 1, 0.1, true},
        {"round dots on the preview", OUTPUT_PREVIEW, 2, 0, 10, 20, 10, 30, Kind::Circle, 11, 20, 1, 1, 0.2, true},
        {"style 3 round dots", OUTPUT_PRINTER, 3, 0, 10, 20, 10, 30, Kind::Circle, 11, 20, 1, 1, 0.1, true},
        {"horizontal ignores y2", OUTPUT_PRINTER, 0, 0, 10, 20, 12, 99, Kind::Point, 6, 10, 0.4, 1, 0, false},
        {"horizontal end not reached by a step", OUTPUT_PRINTER, 2, 0, 0, 5, 2.5, 5, Kind::Circle, 3, 0, 1, 1, 0.1,
         false},
        {"right to left draws nothing", OUTPUT_PRINTER, 0, 0, 50, 20, 10, 20, Kind::Point, 0, 0, 0, 1, 0, false},
        {"bottom to top draws nothing", OUTPUT_PRINTER, 2, 0, 10, 30, 10, 20, Kind::Circle, 0, 0, 0, 1, 0, true},
    };
    for (const auto& r : rows) {
        printSettings().lineStyle = r.lineStyle;
        SetOutputTarget(r.target);
        RecordingCanvas& c = current();
        c.primitives.clear();
        SetX(7);
        SetY(8);
        DrawLine(-1, r.x1, r.y1, r.x2, r.y2, r.colour);
        EXPECT_EQ(c.primitives.size(), std::size_t(r.count)) << r.name;
        const auto dots = c.ofKind(r.kind);
        ASSERT_EQ(dots.size(), std::size_t(r.count)) << r.name;
        for (int i = 0; i < r.count; ++i) {
            const double along = r.vertical ? dots[i].p1.y() : dots[i].p1.x();
            const double across = r.vertical ? dots[i].p1.x() : dots[i].p1.y();
            EXPECT_NEAR(along, r.first + i * r.step, 1e-9) << r.name << " dot " << i;
            EXPECT_EQ(across, r.vertical ? r.x1 : r.y1) << r.name;
            EXPECT_EQ(dots[i].width, r.width) << r.name;
            EXPECT_EQ(dots[i].radius, r.radius) << r.name;
        }
        if (r.count > 0) {
            EXPECT_EQ(QPointF(CurrentX(), CurrentY()), dots.back().p1) << r.name << ": position at the last dot";
        } else {
            EXPECT_EQ(QPointF(CurrentX(), CurrentY()), QPointF(7, 8)) << r.name << ": position unchanged";
        }
    }
}

TEST_F(CanvasTest, ColourSameKeepsTheRainbowColourOfTheLastLine)
{
    DrawLine(1, 0, 0, 10, 0, COLOR_RAINBOW);
    DrawLine(1, 10, 0, 10, 10, COLOR_SAME);
    DrawBox(1, 0, 0, 10, 10, COLOR_SAME);
    FillBox(1, 0, 0, 5, 5, COLOR_PASTEL); // a fill never changes the line colour
    DrawBox(1, 0, 0, 10, 10, COLOR_SAME);
    DrawLine(1, 0, 0, 10, 0, COLOR_RAINBOW);
    const auto& p = printer.primitives;
    ASSERT_EQ(p.size(), 6u);
    const int first = rgb(240, 80, 80);
    EXPECT_EQ(p[0].colour, first);
    EXPECT_EQ(p[1].colour, first);
    EXPECT_EQ(p[2].colour, first);
    EXPECT_EQ(p[3].colour, rgb(255, 204, 153));
    EXPECT_EQ(p[4].colour, first);
    EXPECT_EQ(p[5].colour, rgb(255, 255, 0)) << "the next rainbow line takes the next colour";
    EXPECT_EQ(p[1].width, 1) << "COLOR_SAME is not the rainbow value: no thicker line";
}

TEST_F(CanvasTest, BoxesAndCircles)
{
    DrawBox(1, 30, 40, 10, 20, COLOR_RAINBOW); // rainbow style 1 becomes 2
    DrawBox(0, 0, 0, 1, 1, 0);                 // style 0 keeps the width
    DrawCircle(5, 5, 2, 1);
    DrawBox(4, 0, 0, 1, 1, 0);
    FillBox(7, 3, 4, 1, 2, 0xEEEEEE);
    DrawCircle(5, 5, 2, 1);
    const auto& p = printer.primitives;
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].rect, QRectF(10, 20, 20, 20));
    EXPECT_EQ(p[0].width, 2);
    EXPECT_EQ(p[1].width, 2);
    EXPECT_EQ(p[2].width, 2) << "circles use the current width";
    EXPECT_EQ(p[2].colour, rgb(0, 0, 255));
    EXPECT_EQ(p[3].width, 4);
    EXPECT_EQ(p[4].kind, Kind::FilledBox);
    EXPECT_EQ(p[4].rect, QRectF(1, 2, 2, 2));
    EXPECT_EQ(p[4].colour, 0xEEEEEE);
    EXPECT_EQ(p[5].width, 1) << "a fill resets the width to one pixel";
    EXPECT_EQ(QPointF(CurrentX(), CurrentY()), QPointF(1, 2)) << "fill leaves the position at its second corner";
}

// ---- text --------------------------------------------------------------------------------

TEST_F(CanvasTest, HalfCharWidthModel)
{
    EXPECT_NEAR(HalfCharWidth(9), 1.5873, 1e-4);
    EXPECT_NEAR(HalfCharWidth(9) * 2, 3.1746, 1e-4);
}

struct Glyph {
    std::string text;
    double x, y;
};

TEST_F(CanvasTest, PrintWrappedBreaks)
{
    const double w9 = HalfCharWidth(9);
    struct Row {
        const char* name;
        std::string text;
        double size, x0, limit;
        std::vector<Glyph> glyphs;
        double endX, endY;
    } rows[] = {
        {"full-width chars break before the limit", "あいう", 9, 5, 10,
         {{"あ", 5, 0}, {"い", 5, 5}, {"う", 5, 10}}, 5 + 2 * w9, 10},
        {"a char ending exactly at the limit stays", "aaa", 5.67, 0, 2, {{"a", 0, 0}, {"a", 1, 0}, {"a", 0, 5}}, 1, 5},
        {"stored line break", "a\\nb", 5.67, 3, 50, {{"a", 3, 0}, {"b", 3, 5}}, 4, 5},
        {"double backslash before n", "a\\\\nb", 5.67, 3, 50, {{"a", 3, 0}, {"\\", 4, 0}, {"b", 3, 5}}, 4, 5},
        {"CR LF breaks once", "a\r\nb", 5.67, 0, 50, {{"a", 0, 0}, {"b", 0, 5}}, 1, 5},
        {"lone LF is dropped", "a\nb", 5.67, 0, 50, {{"a", 0, 0}, {"b", 1, 0}}, 2, 0},
        {"trailing CR LF ends at x0 on the next line", "ab\r\n", 5.67, 2, 50, {{"a", 2, 0}, {"b", 3, 0}}, 2, 5},
        {"backslash at the end prints", "a\\", 5.67, 0, 50, {{"a", 0, 0}, {"\\", 1, 0}}, 2, 0},
        {"backslash not before n prints", "\\x", 5.67, 0, 50, {{"\\", 0, 0}, {"x", 1, 0}}, 2, 0},
        {"half-width katakana is narrow", "ｱｱｱ", 5.67, 0, 2, {{"ｱ", 0, 0}, {"ｱ", 1, 0}, {"ｱ", 0, 5}}, 1, 5},
        {"。 takes the character before it to the next line", "ab。", 5.67, 0, 3,
         {{"a", 0, 0}, {"b", 0, 5}, {"。", 1, 5}}, 3, 5},
    };
    for (const auto& r : rows) {
        printer.primitives.clear();
        printer.pageHasContent = false;
        SetFontSize(r.size);
        SetX(r.x0);
        SetY(0);
        PrintWrapped(r.text, r.limit);
        const auto texts = printer.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), r.glyphs.size()) << r.name;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, r.glyphs[i].text) << r.name << " glyph " << i;
            EXPECT_NEAR(texts[i].p1.x(), r.glyphs[i].x, 1e-9) << r.name << " glyph " << i;
            EXPECT_NEAR(texts[i].p1.y(), r.glyphs[i].y, 1e-9) << r.name << " glyph " << i;
        }
        EXPECT_NEAR(CurrentX(), r.endX, 1e-9) << r.name;
        EXPECT_NEAR(CurrentY(), r.endY, 1e-9) << r.name;
        EXPECT_TRUE(printer.pageHasContent) << r.name;
    }
}

TEST_F(CanvasTest, TextStaysInsideItsArea)
{
    // 5.67 pt: a half-width character is 1 mm, a full-width one and "…" 2 mm;
    // lines are 5 mm apart.
    enum Call { Wrapped, Line, Fitted };
    struct Row {
        const char* name;
        Call call;
        std::string text;
        double limit, bottom;
        bool markEnd;
        std::vector<std::string> lines; // what is drawn, line by line
        bool cut;
        double endY;
        double size = 5.67; // the font the text is drawn with
        double floor = 0;   // Fitted: the smallest size
    } rows[] = {
        {"fits: drawn whole", Wrapped, "あいう\r\n", 6, 5, false, {"あいう"}, false, 5},
        {"stops at its last whole line, the mark in place of what follows", Wrapped, "あいうえおかきく", 6, 10,
         false, {"あいう", "えお…"}, true, 10},
        {"a short last line keeps its text before the mark", Wrapped, "あ\\nいう", 10, 5, false, {"あ…"}, true, 5},
        {"more follows: the last line ends with the mark", Wrapped, "あいう\r\n", 6, 100, true, {"あい…"}, true, 5},
        {"no room for one line: nothing drawn", Wrapped, "あ", 50, 4, false, {}, true, 0},
        {"only blank lines pass the bottom: not cut", Wrapped, "あ\r\n\r\n", 50, 5, false, {"あ"}, false, 10},
        {"one line too wide is cut with the mark", Line, "目的:主菜と副菜", 12, 100, false, {"目的:主菜…"}, true, 5},
        {"one line below the bottom is not drawn", Line, "あ", 100, 4, false, {}, true, 5},
        {"one line that fits", Line, "目的:主菜", 12, 5, false, {"目的:主菜"}, false, 5},
        {"a name set smaller until it fits", Fitted, "あいう", 10, 100, false, {"あいう"}, false, 0, 11.34 - 2, 5.67},
        {"a name cut at the smallest size", Fitted, "あいう", 10, 100, false, {"あ…"}, true, 0, 10, 10},
    };
    for (const auto& r : rows) {
        printer.primitives.clear();
        SetFontSize(r.call == Fitted ? 11.34 : 5.67);
        SetX(0);
        SetY(0);
        bool cut = false;
        switch (r.call) {
        case Wrapped: cut = PrintWrappedWithin(r.text, r.limit, r.bottom, r.markEnd); break;
        case Line: cut = PrintLineWithin(r.text, r.limit, r.bottom, r.markEnd); break;
        case Fitted: cut = PrintFittedNoNL(r.text, r.limit, r.floor, r.markEnd); break;
        }
        std::vector<std::string> lines;
        double lastY = -1;
        double right = 0;
        for (const auto& g : printer.ofKind(Kind::Text)) {
            if (g.p1.y() != lastY)
                lines.emplace_back();
            lastY = g.p1.y();
            lines.back() += g.text;
            EXPECT_NEAR(g.font.points, r.size, 1e-9) << r.name;
            right = std::max(right, g.p1.x() + printer.textWidth(g.text, g.font));
        }
        EXPECT_EQ(lines, r.lines) << r.name;
        EXPECT_EQ(cut, r.cut) << r.name;
        EXPECT_LE(right, r.limit + 1e-9) << r.name << ": nothing right of the limit";
        EXPECT_NEAR(CurrentY(), r.endY, 1e-9) << r.name;
        EXPECT_NEAR(CurrentFontSize(), r.call == Fitted ? 11.34 : 5.67, 1e-9) << r.name << ": the size is kept";
    }
    // A wrapped dish name: the size at which it takes two lines, else the floor.
    SetFontSize(11.34);
    SetX(0);
    EXPECT_NEAR(FittedWrapSize("あいうえおか", 10, 5.67, 2), 11.34 - 2, 1e-9) << "three characters a line";
    EXPECT_NEAR(FittedWrapSize("あいうえおかきくけこさしすせそ", 10, 10, 2), 10.34, 1e-9) << "the last step above the floor";
    EXPECT_EQ(WrappedLineCount("あいうえおか\r\n", 10), 3);
}

TEST_F(CanvasTest, PrintLineAndPrintNoNLMovements)
{
    SetFontName("ＭＳ 明朝");
    SetFontSize(5.67);
    SetX(10);
    SetY(20);
    PrintNoNL("ab");
    EXPECT_EQ(QPointF(CurrentX(), CurrentY()), QPointF(12, 20));
    PrintLine("");
    EXPECT_EQ(QPointF(CurrentX(), CurrentY()), QPointF(0, 25)) << "a line break goes to the canvas's left edge";
    PrintLine("あ");
    EXPECT_EQ(QPointF(CurrentX(), CurrentY()), QPointF(0, 30));
    const auto texts = printer.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 2u) << "an empty text draws nothing";
    EXPECT_EQ(texts[1].font, (CanvasFont{"ＭＳ 明朝", 5.67}));
    EXPECT_EQ(CurrentFontName(), "ＭＳ 明朝");
    EXPECT_EQ(CurrentFontSize(), 5.67);
}

TEST_F(CanvasTest, FontList)
{
    const std::vector<std::string> fixed = {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝",
                                            "-------------------"};
    auto with = [&](std::vector<std::string> rest) {
        std::vector<std::string> all = fixed;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    struct Row {
        const char* name;
        std::vector<std::string> installed, expected;
    } rows[] = {
        {"nothing installed", {}, fixed},
        {"fixed names and their vertical twins are not repeated",
         {"ＭＳ 明朝", "@ＭＳ 明朝", "IPAGothic", "@IPAGothic", "ＭＳ Ｐゴシック"}, with({"IPAGothic"})},
        {"device order kept", {"Zeta", "Alpha"}, with({"Zeta", "Alpha"})},
    };
    for (const auto& r : rows)
        EXPECT_EQ(fontListEntries(r.installed), r.expected) << r.name;

    std::vector<std::string> list = {"stale"};
    FillFontList(list);
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + 5), fixed);
    for (std::size_t i = 5; i < list.size(); ++i)
        EXPECT_NE(list[i][0], '@');
}

// ---- page life cycle ---------------------------------------------------------------------

TEST_F(CanvasTest, OneJobPerPageNeverAddsAnEmptySheet)
{
    programGlobals().endJobPerPage = 1;
    for (int page = 0; page < 3; ++page) {
        StartPage();
        DrawLine(1, 5, 5, 10, 10, 0);
        EndPage();
        EXPECT_EQ(QPointF(CurrentX(), CurrentY()), QPointF(0, 0));
    }
    EndPrintJob();
    EXPECT_EQ(printer.jobsEnded, 3);
    EXPECT_EQ(printer.ofKind(Kind::NewSheet).size(), 0u);
    EXPECT_EQ(printer.sheetsStarted, 3);
}

TEST_F(CanvasTest, OneJobPerRunAdvancesSheetsAndEndsOnce)
{
    programGlobals().endJobPerPage = 0;
    StartPage();
    StartPage(); // nothing on the sheet yet: no empty sheet
    PrintLine("頁1"); // ends at x = 0: the sheet still holds something
    EndPage();
    StartPage();
    PrintNoNL("頁2");
    EndPage();
    EXPECT_EQ(printer.jobsEnded, 0);
    EndPrintJob();
    EXPECT_EQ(printer.jobsEnded, 1);
    EXPECT_EQ(printer.ofKind(Kind::NewSheet).size(), 1u);
    EXPECT_EQ(printer.sheetsStarted, 2);
}

TEST_F(CanvasTest, PreviewShowsOnlyPagesWithText)
{
    SetOutputTarget(OUTPUT_PREVIEW);
    int shown = 0;
    setPreviewWindowCallback([&](PageCanvas& c) {
        EXPECT_EQ(&c, &preview);
        ++shown;
    });
    StartPage();
    DrawLine(1, 0, 0, 10, 10, 0);
    DrawBox(1, 0, 0, 10, 10, 0);
    EndPage();
    EXPECT_EQ(shown, 0) << "a page of lines only is not shown";
    StartPage();
    PrintWrapped("あ", 50);
    EndPage();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(preview.pagesShown, 1);
    EXPECT_EQ(preview.ofKind(Kind::Clear).size(), 2u) << "every page starts on a cleared picture";
    EndPrintJob();
    EXPECT_EQ(preview.jobsEnded, 0);
    EXPECT_EQ(printer.primitives.size(), 0u) << "nothing reached the printer";
}

TEST_F(CanvasTest, SheetWidthAndScale)
{
    printSettings().extraPaperWidth = 2.5;
    EXPECT_DOUBLE_EQ(SheetWidth(), 200 - 0.5 + 2.5);
    SetOutputTarget(OUTPUT_PREVIEW);
    EXPECT_DOUBLE_EQ(SheetWidth(), 201 - 0.5 + 2.5);
    SetCanvasScale(1);
    EXPECT_EQ(preview.unit, 6) << "the preview keeps its own unit";
    SetOutputTarget(OUTPUT_PRINTER);
    SetCanvasScale(6);
    EXPECT_EQ(printer.unit, 6);
}

TEST_F(CanvasTest, NoCanvasInstalledDrawsNowhereWithoutCrashing)
{
    setPrinterCanvas(nullptr);
    StartPage();
    PrintWrapped("あいう", 3);
    DrawLine(-1, 0, 0, 10, 0, 0);
    EndPage();
    EXPECT_TRUE(printer.primitives.empty());
}

// ---- pictures ------------------------------------------------------------------------------

QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

TEST_F(CanvasTest, PicturesAreCopiedStretchedToTheirRectangle)
{
    const QImage img = solid(40, 20, Qt::green);
    CopyPictureToCanvas(img, 10, 20, 30, 15);
    CopyPictureToCanvas(QImage(), 0, 0, 5, 5);
    const auto pics = printer.ofKind(Kind::Picture);
    ASSERT_EQ(pics.size(), 1u) << "a null picture draws nothing";
    EXPECT_EQ(pics[0].rect, QRectF(10, 20, 30, 15));
    EXPECT_EQ(pics[0].pictureSize, QSize(40, 20));
}

} // namespace
