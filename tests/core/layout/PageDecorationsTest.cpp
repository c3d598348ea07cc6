// Title band, footer, sheet decorations and the one-point picture, recorded.
#include "core/layout/PageCanvas.h"
#include "core/layout/PageDecorations.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <set>

using namespace radovaru;
using Kind = CanvasPrimitive::Kind;

namespace {

// Draws titles, footers, sheet decorations and pictures on a recording canvas and compares the
// primitives it kept with geometry worked out by hand in millimetres. The fixture installs that
// canvas as the global printer canvas and fills the global print settings. Each test then changes
// a few settings, calls a drawing function and picks the recorded primitives by kind. Primitives
// pile up from call to call, so a test that draws repeatedly either clears them first or counts
// the earlier ones in.
class DecorationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before anything below touches the global settings; TearDown puts this copy back,
        // so a test may edit them freely.
        saved_ = printSettings();
        resetColourState();
        // With a 5 mm line for whatever font size, the expected title boxes are 5 mm tall: 3.5 to
        // 8.5 and 3 to 8.
        canvas.lineHeightFor = [](double) { return 5.0; };
        setPrinterCanvas(&canvas);
        SetOutputTarget(OUTPUT_PRINTER);
        PrintSettings& ps = printSettings();
        ps = PrintSettings{};
        ps.printableBorder = 3;
        // lineColor and headColor are palette indices, while shadeColor and cutLineColor are RGB
        // numbers. Recorded colours keep red in the low byte: index 4 comes out as 0x0000FF (red),
        // index 1 as 0xFF0000 (blue).
        ps.lineColor = 4;
        ps.headColor = 1;
        ps.shadeColor = 0xEEEEEE;
        ps.cutLineColor = 0x666666;
        ps.punchHoles = 1;
        // Filled by position, so the values must follow the order of the struct's fields. They
        // start with binding margin 8, page width 88, page height 167, head top 4 and data top 9,
        // and end with the head, data and default fonts, each with its point size.
        ps.paper = {8, 88, 167, 4, 9, 156, 156, "ＭＳ ゴシック", 12, "ＭＳ 明朝", 9, "ＭＳ ゴシック", 9};
    }
    void TearDown() override
    {
        // The canvas is a member and dies with the fixture, so the global pointer to it has to be
        // dropped first.
        setPrinterCanvas(nullptr);
        printSettings() = saved_;
    }
    RecordingCanvas canvas{OUTPUT_PRINTER, 200.5, 290}; // SheetWidth() = 200
    PrintSettings saved_;
};

// The 12 is the CP932 count, which equals the width in half-width columns. The string itself is
// UTF-8 and holds 18 bytes, so size() is no measure of its width.
const std::string kSixWide = "肉じゃが定食"; // 6 full-width characters, 12 bytes

TEST_F(DecorationsTest, TitleShrinksToFitAndCentres)
{
    // The limit in the last row is 13 half-width columns at 10 pt, one more than the title has, or
    // about 22.9 mm. A range of 22 mm is below it and gives 8 pt; the exact width still gets 10
    // pt.
    struct Row {
        const char* name;
        int decoration;
        double a; // x2 - x1
        double size;
    } rows[] = {
        {"fits: size stays", 5, 40, 12},
        {"below the 11 pt limit only", 5, 27, 11},
        {"below the 11 pt limit, not the 10 pt one", 5, 25, 10},
        {"below all three limits", 5, 22, 8},
        {"exactly at the 10 pt limit is not below it", 1, HalfCharWidth(10) * 13, 10},
    };
    for (const auto& r : rows) {
        canvas.primitives.clear();
        printSettings().titleDecoration = r.decoration;
        const double x1 = 10;
        DrawPageHead(kSixWide, x1, x1 + r.a);
        const auto texts = canvas.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 1u) << r.name;
        EXPECT_DOUBLE_EQ(texts[0].font.points, r.size) << r.name;
        EXPECT_EQ(texts[0].font.name, "ＭＳ ゴシック") << r.name;
        EXPECT_EQ(texts[0].p1.y(), 4) << r.name << ": title at headTop";
        EXPECT_EQ(texts[0].colour, 0xFF0000) << r.name << ": head colour index 1 (blue)";
        // Codes from 4 up centre the title. In the 27 mm row the start is 10 + (27 - 25.4) / 2 =
        // 10.8, where 25.4 mm is the width at 12 pt although the text is drawn at 11 pt.
        if (r.decoration >= 4) {
            // Centred with the unreduced size.
            EXPECT_NEAR(texts[0].p1.x(), x1 + (r.a - HalfCharWidth(12) * 12) / 2, 1e-9) << r.name;
            EXPECT_EQ(texts[0].text, kSixWide) << r.name;
        } else {
            EXPECT_EQ(texts[0].p1.x(), x1) << r.name;
            EXPECT_EQ(texts[0].text, " " + kSixWide) << r.name << ": left titles start with a blank";
        }
    }
    // A title too long even 4 points smaller starts at the left edge and is
    // cut at the right one.
    for (const int decoration : {1, 5}) {
        canvas.primitives.clear();
        printSettings().titleDecoration = decoration;
        // 18 full-width characters are 36 columns, about 50.8 mm at 8 pt, so they overflow the 40
        // mm range even at the smallest size.
        DrawPageHead(kSixWide + kSixWide + kSixWide, 10, 50);
        const auto texts = canvas.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].p1.x(), 10) << decoration;
        EXPECT_DOUBLE_EQ(texts[0].font.points, 8) << decoration;
        EXPECT_LE(10 + canvas.textWidth(texts[0].text, texts[0].font), 50 + 1e-9) << decoration;
        // The ellipsis is three bytes long in UTF-8, hence the comparison of the last three.
        EXPECT_EQ(texts[0].text.substr(texts[0].text.size() - 3), "…") << decoration;
    }
    // The worked example: 40 mm centres at x1 + 7.30.
    canvas.primitives.clear();
    printSettings().titleDecoration = 5;
    DrawPageHead(kSixWide, 0, 40);
    EXPECT_NEAR(canvas.ofKind(Kind::Text)[0].p1.x(), 7.30, 0.005);
}

TEST_F(DecorationsTest, TitleDecorations)
{
    // Codes 4 to 7 repeat the ornaments of 0 to 3. ruleY is read for lines alone; the boxes are
    // compared with full rectangles further down.
    struct Row {
        int decoration;
        std::vector<Kind> kinds; // before the title text
        double ruleY;            // y of the rule or box bottom (0 = none)
    } rows[] = {
        {0, {}, 0}, {4, {}, 0},
        {1, {Kind::Line}, 9}, {5, {Kind::Line}, 9},
        {2, {Kind::Box}, 8.5}, {6, {Kind::Box}, 8.5},
        {3, {Kind::FilledBox, Kind::Line}, 8}, {7, {Kind::FilledBox, Kind::Line}, 8},
    };
    for (const auto& r : rows) {
        canvas.primitives.clear();
        printSettings().titleDecoration = r.decoration;
        DrawPageHead("T", 8, 88);
        std::vector<Kind> kinds;
        // Text is left out, so the comparison covers the ornaments in drawing order: with 3 and 7
        // the shading has to come before the rule, or it would paint over it.
        for (const auto& p : canvas.primitives)
            if (p.kind != Kind::Text)
                kinds.push_back(p.kind);
        EXPECT_EQ(kinds, r.kinds) << "decoration " << r.decoration;
        for (const auto& p : canvas.primitives) {
            if (p.kind == Kind::Line) {
                EXPECT_EQ(p.p1, QPointF(8, r.ruleY)) << r.decoration;
                EXPECT_EQ(p.p2, QPointF(88, r.ruleY)) << r.decoration;
                EXPECT_EQ(p.width, 3) << r.decoration;
                EXPECT_EQ(p.colour, 0x0000FF) << r.decoration << ": line colour index 4 (red)";
            } else if (p.kind == Kind::Box) {
                // Two points given to QRectF are the top left and bottom right corners, not a
                // position and a size.
                EXPECT_EQ(p.rect, QRectF(QPointF(8, 3.5), QPointF(88, 8.5)));
            } else if (p.kind == Kind::FilledBox) {
                EXPECT_EQ(p.rect, QRectF(QPointF(8, 3), QPointF(88, 8)));
                EXPECT_EQ(p.colour, 0xEEEEEE);
            }
        }
    }
}

TEST_F(DecorationsTest, Footer)
{
    // Decoration 0 switches off the whole footer, the text included, and not just its rule.
    printSettings().titleDecoration = 0;
    DrawPageFoot("フッター", 8, 88);
    EXPECT_TRUE(canvas.primitives.empty()) << "no rule and no text without a title decoration";

    printSettings().titleDecoration = 2;
    DrawPageFoot("フッター", 8, 88);
    ASSERT_EQ(canvas.primitives.size(), 2u);
    EXPECT_EQ(canvas.primitives[0].p1, QPointF(8, 156));
    EXPECT_EQ(canvas.primitives[0].p2, QPointF(88, 156));
    EXPECT_EQ(canvas.primitives[0].width, 3);
    const auto& t = canvas.primitives[1];
    EXPECT_EQ(t.p1, QPointF(8, 156));
    // Gothic at 9 pt is the default font of these settings (the head font is 12 pt, the data font
    // Mincho); the footer uses 70 % of it, 6.3 pt.
    EXPECT_EQ(t.font, (CanvasFont{"ＭＳ ゴシック", 9 * 0.7}));
    EXPECT_EQ(t.text, "フッター");

    canvas.primitives.clear();
    // An empty text drops the text primitive but keeps the rule.
    DrawPageFoot("", 8, 88);
    EXPECT_EQ(canvas.ofKind(Kind::Text).size(), 0u);
    EXPECT_EQ(canvas.ofKind(Kind::Line).size(), 1u);
}

// A multiset ignores the drawing order yet still notices a hole drawn twice. Radii are compared
// exactly, so circles of another size are left out.
std::multiset<std::pair<double, double>> centres(const std::vector<CanvasPrimitive>& circles, double radius)
{
    std::multiset<std::pair<double, double>> out;
    for (const auto& c : circles)
        if (c.radius == radius)
            out.insert({c.p1.x(), c.p1.y()});
    return out;
}

TEST_F(DecorationsTest, BibleSheet)
{
    PrintSettings& ps = printSettings();
    ps.paperIndex = 0;
    DrawPaperDecorations(0);
    // Sheet 200 mm, page 88, binding 8: xL = 91, xR = 200 - 88 + 8 - 8 - 3 = 109.
    std::multiset<std::pair<double, double>> expected;
    // Holes sit 6 mm outside the middle strip, at x = 85 and 115. The 3 mm printable border is
    // taken off each height, so the first hole is at y = 19.
    for (double y : {22, 41, 60, 110, 129, 148}) {
        expected.insert({91 - 6, y - 3});
        expected.insert({109 + 6, y - 3});
    }
    // The third page lies turned below the others: its holes run along x, from 167 - 22 = 145 down
    // to 19, at y = 173.
    for (double d : {22, 41, 60, 110, 129, 148})
        expected.insert({167 - d, 167 + 6});
    const auto circles = canvas.ofKind(Kind::Circle);
    EXPECT_EQ(centres(circles, 2.5), expected);
    // The filter above passes radius 2.5 alone; equal totals show that no circle of another size
    // was drawn.
    EXPECT_EQ(circles.size(), expected.size());
    for (const auto& c : circles) {
        EXPECT_EQ(c.colour, 0x666666);
        EXPECT_EQ(c.width, 1);
    }
    // Centre marks: 1 mm solid lines at the sheet's middle.
    const auto lines = canvas.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // Half the page height with the border added, then the border taken off again: 170 / 2 - 3 =
    // 82.
    const double ym = (167 + 3) / 2.0 - 3;
    EXPECT_EQ(lines[0].p1, QPointF(90, ym));
    EXPECT_EQ(lines[0].p2, QPointF(91, ym));
    EXPECT_EQ(lines[1].p1, QPointF(109, ym));
    EXPECT_EQ(lines[1].p2, QPointF(110, ym));
    // Dotted cut lines: vertical ones at xL, xR and pageHeight; horizontal at
    // pageHeight and below the turned page.
    std::set<double> xs, ys;
    // A dotted rule is recorded dot by dot. The dots of a vertical rule share one x and those of a
    // horizontal rule one y, so looking up that number finds the rule.
    for (const auto& p : canvas.ofKind(Kind::Point)) {
        EXPECT_EQ(p.colour, 0x666666);
        xs.insert(p.p1.x());
        ys.insert(p.p1.y());
    }
    EXPECT_TRUE(xs.count(91) && xs.count(109) && xs.count(167));
    EXPECT_TRUE(ys.count(167) && ys.count(167 + 88 + 3 + 4));
    // Below 167 lies the turned page, and a cut line running on at x = 91 would go through it.
    for (const auto& p : canvas.ofKind(Kind::Point))
        if (p.p1.x() == 91)
            EXPECT_LE(p.p1.y(), 167 + 1e-9);
}

TEST_F(DecorationsTest, SheetDecorationsByPaperAndMode)
{
    // The paper sizes stay those of SetUp; rows differ in paper index, mode and hole switch. That
    // switch removes circles only, cut lines and centre marks remain.
    struct Row {
        const char* name;
        int paper, mode, punch;
        std::size_t circles;
        bool cutLines;
    } rows[] = {
        {"A4: centre marks only", 10, 0, 1, 0, false},
        {"B6: cut lines, no holes in the table", 9, 0, 1, 0, true},
        {"pocket holes", 1, 0, 1, 12, true},
        {"techo holes", 4, 0, 1, 16, true},
        {"holes switched off", 0, 0, 0, 0, true},
        {"folded-sheet mode draws nothing", 0, 5, 1, 0, false},
        {"unused mode 6 draws nothing", 0, 6, 1, 0, false},
    };
    for (const auto& r : rows) {
        canvas.primitives.clear();
        printSettings().paperIndex = r.paper;
        printSettings().punchHoles = r.punch;
        DrawPaperDecorations(r.mode);
        EXPECT_EQ(canvas.ofKind(Kind::Circle).size(), r.circles) << r.name;
        EXPECT_EQ(!canvas.ofKind(Kind::Point).empty(), r.cutLines) << r.name;
        // The two solid lines are the centre marks, present in mode 0 whatever the paper.
        EXPECT_EQ(canvas.ofKind(Kind::Line).size(), r.mode == 0 ? 2u : 0u) << r.name;
    }
}

TEST_F(DecorationsTest, MiniSheetCentresAThirdPageWhenItFits)
{
    PrintSettings& ps = printSettings();
    ps.paperIndex = 2;
    // Page and binding make 57 + 6 = 63 mm. A page in the middle fits while (200 - p) / 2 exceeds
    // p, that is for p below about 66.7.
    ps.paper.pageWidth = 57;
    ps.paper.bindingMargin = 6;
    ps.paper.pageHeight = 102;
    DrawPaperDecorations(0);
    // s = (200 - 63) / 2 = 68.5 > 63: lines at 68.5 and 131.5, holes at s + 4.
    std::set<double> xs;
    for (const auto& p : canvas.ofKind(Kind::Point))
        xs.insert(p.p1.x());
    EXPECT_TRUE(xs.count(68.5) && xs.count(131.5));
    std::multiset<std::pair<double, double>> middle;
    for (const auto& c : canvas.ofKind(Kind::Circle))
        if (c.p1.x() == 72.5)
            middle.insert({c.p1.x(), c.p1.y()});
    EXPECT_EQ(middle, (std::multiset<std::pair<double, double>>{{72.5, 11}, {72.5, 30}, {72.5, 49}, {72.5, 68}, {72.5, 87}}));
}

TEST_F(DecorationsTest, CutLineColourSevenIsBlack)
{
    printSettings().paperIndex = 0;
    // 7 is also a valid palette index, so this value shows whether the setting is taken as RGB.
    // Holes, marks and dots must all come out black.
    printSettings().cutLineColor = 7;
    DrawPaperDecorations(0);
    for (const auto& p : canvas.primitives)
        EXPECT_EQ(p.colour, 0) << "RGB 7 must not read as grey index 7";
}

TEST_F(DecorationsTest, OnePointPicture)
{
    test::TempHome home;
    int cursor = 0;
    // The cursor is passed by reference and must stay unchanged when there is nothing to draw.
    DrawOnePointPicture(cursor, 8, 88);
    EXPECT_EQ(cursor, 0) << "no picture folder";
    QDir(QString::fromStdString(home.path())).mkdir("PIC");
    DrawOnePointPicture(cursor, 8, 88);
    EXPECT_EQ(cursor, 0) << "empty picture folder";
    EXPECT_TRUE(canvas.primitives.empty());

    const QString pic = QString::fromStdString(home.path()) + "PIC/";
    // Both scale to a height of 40 mm in the 80 mm range: the wide one to 80 x 40, the tall one to
    // 20 x 40 starting at x = 88 - 20 = 68.
    QImage wide(40, 20, QImage::Format_RGB32), tall(20, 40, QImage::Format_RGB32);
    wide.fill(Qt::red);
    tall.fill(Qt::blue);
    // The upper-case extension has to be found too. With c.png ignored, a.BMP is number 1 and
    // b.bmp number 2.
    ASSERT_TRUE(wide.save(pic + "a.BMP", "BMP"));
    ASSERT_TRUE(tall.save(pic + "b.bmp", "BMP"));
    ASSERT_TRUE(wide.save(pic + "c.png", "PNG")); // not a bitmap name

    // The cursor counts down from 1-based positions: 0 becomes 2, then 1, then 2 again, so the
    // pictures are tall, wide, tall.
    DrawOnePointPicture(cursor, 8, 88);
    EXPECT_EQ(cursor, 2) << "0 selects the last file";
    DrawOnePointPicture(cursor, 8, 88);
    EXPECT_EQ(cursor, 1);
    DrawOnePointPicture(cursor, 8, 88);
    EXPECT_EQ(cursor, 2) << "wraps to the last file";
    const auto pics = canvas.ofKind(Kind::Picture);
    ASSERT_EQ(pics.size(), 3u);
    // Taller than wide: a quarter of the range, right-aligned, on the footer rule.
    EXPECT_EQ(pics[0].rect, QRectF(68, 156 - 40, 20, 40));
    // Wider than high: the whole range.
    EXPECT_EQ(pics[1].rect, QRectF(8, 156 - 40, 80, 40));
    EXPECT_EQ(pics[1].pictureSize, QSize(40, 20));
    EXPECT_EQ(pics[2].rect, pics[0].rect);
}

} // namespace
