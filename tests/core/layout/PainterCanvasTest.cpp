// Pages rendered through the painter canvas onto an image: rules land at
// their millimetre, Japanese text is real glyphs, line height comes from the
// font.
#include "core/layout/Fonts.h"
#include "core/layout/PageCanvas.h"
#include "core/layout/PageDecorations.h"
#include "core/layout/PainterCanvas.h"
#include "core/layout/PrintSettings.h"
#include "core/base/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

#include <cstdlib>

using namespace radovaru;

namespace {

constexpr double kPxPerMm = 10; // 254 dpi

int inkAt(const QImage& img, int x, int y) { return 255 - qGray(img.pixel(x, y)); }

// Dark pixels in a column band [x0, x1) over rows [y0, y1).
int inkIn(const QImage& img, QRect r)
{
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += inkAt(img, x, y) > 60;
    return n;
}

class PainterCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = printSettings();
        resetColourState();
        installFontSubstitutions();
    }
    void TearDown() override
    {
        setPreviewCanvas(nullptr);
        setPrinterCanvas(nullptr);
        SetOutputTarget(OUTPUT_PRINTER);
        printSettings() = saved_;
    }
    // A canvas of the given mm size over a white image.
    std::unique_ptr<PainterCanvas> canvasFor(QImage& img, double wMm, double hMm, int target)
    {
        img = QImage(int(wMm * kPxPerMm), int(hMm * kPxPerMm), QImage::Format_RGB32);
        img.setDotsPerMeterX(int(kPxPerMm * 1000));
        img.setDotsPerMeterY(int(kPxPerMm * 1000));
        img.fill(Qt::white);
        auto c = PainterCanvas::forImage(&img, kPxPerMm, target);
        if (target == OUTPUT_PREVIEW)
            setPreviewCanvas(c.get());
        else
            setPrinterCanvas(c.get());
        SetOutputTarget(target);
        return c;
    }
    PrintSettings saved_;
};

void bibleSettings()
{
    PrintSettings& ps = printSettings();
    ps = PrintSettings{};
    ps.paperIndex = 0;
    ps.printableBorder = 3;
    ps.punchHoles = 1;
    ps.cutLineColor = 0;
    ps.titleDecoration = 3;
    ps.shadeColor = 0xEEEEEE;
    ps.paper.bindingMargin = 8;
    ps.paper.pageWidth = 88;
    ps.paper.pageHeight = 167;
    ps.paper.headTop = 4;
    ps.paper.dataTop = 9;
    ps.paper.footTop = 156;
    ps.paper.headFontName = "ＭＳ ゴシック";
    ps.paper.headFontSize = 12;
    ps.paper.dataFontName = "ＭＳ 明朝";
    ps.paper.dataFontSize = 9;
    ps.paper.defaultFontName = "ＭＳ ゴシック";
    ps.paper.defaultFontSize = 9;
}

TEST_F(PainterCanvasTest, CutLineLandsAtItsMillimetre)
{
    bibleSettings();
    QImage img;
    auto canvas = canvasFor(img, 200, 290, OUTPUT_PREVIEW);
    StartPage();
    DrawPaperDecorations(0);
    canvas->finish();

    const int xL = int((88 + 3) * kPxPerMm); // the cut line right of the left page
    const QRect along(xL - 1, 100, 3, 1000);
    EXPECT_GT(inkIn(img, along), 200) << "dotted cut line at 91 mm";
    EXPECT_EQ(inkIn(img, QRect(xL - 12, 100, 8, 300)), 0) << "nothing just left of it (outside the holes)";
    EXPECT_EQ(inkIn(img, QRect(xL + 4, 100, 8, 300)), 0) << "nothing just right of it";
    // The bottom cut line at the page height.
    const int yH = int(167 * kPxPerMm);
    EXPECT_GT(inkIn(img, QRect(100, yH - 1, 600, 3)), 120);
    EXPECT_EQ(inkIn(img, QRect(100, yH + 4, 600, 8)), 0);
    // A punch hole: ring ink at the circle, none at its centre.
    const double cx = 91 - 6, cy = 22 - 3;
    EXPECT_GT(inkIn(img, QRect(int((cx + 2.5) * kPxPerMm) - 2, int(cy * kPxPerMm) - 2, 5, 5)), 0);
    EXPECT_EQ(inkIn(img, QRect(int(cx * kPxPerMm) - 5, int(cy * kPxPerMm) - 5, 10, 10)), 0);
}

// Renders one text in a font and returns its ink image.
QImage renderText(const std::string& text, const std::string& font)
{
    QImage img(300, 120, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(kPxPerMm * 1000));
    img.setDotsPerMeterY(int(kPxPerMm * 1000));
    img.fill(Qt::white);
    auto c = PainterCanvas::forImage(&img, kPxPerMm, OUTPUT_PREVIEW);
    c->drawText({1, 1}, text, CanvasFont{font, 20}, 0, 0);
    c->finish();
    return img;
}

TEST_F(PainterCanvasTest, JapaneseTextIsDrawnWithRealGlyphs)
{
    for (const std::string font : {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝"}) {
        QImage img;
        auto canvas = canvasFor(img, 30, 12, OUTPUT_PREVIEW);
        const QFontInfo info(canvas->qtFont({font, 20}));
        EXPECT_TRUE(info.family().startsWith("IPA")) << font << " resolved to " << info.family().toStdString();

        const QImage a = renderText("あ", font);
        const QImage i = renderText("い", font);
        const QImage missing = renderText("\xEE\x80\x80", font); // U+E000: no glyph in these fonts
        const int inkA = inkIn(a, a.rect());
        EXPECT_GT(inkA, 100) << font << ": the glyph leaves ink";
        EXPECT_NE(a, i) << font << ": two kana differ (not the same box)";
        EXPECT_NE(a, missing) << font << ": not the missing-glyph box";
    }
}

TEST_F(PainterCanvasTest, LineAdvanceIsThePointSizeForTheStandardFontsAndTheFontsOwnOtherwise)
{
    // The pages were laid out for fonts whose lines are one em apart; the IPA
    // fonts that draw the glyphs report a cell about 8 to 10 % taller.
    struct Row {
        const char* font;
        double points;
        double pxPerMm; // the device: a preview image, a 600 dpi page
        double em;      // expected advance in ems; 0: the font's own, taller cell
    };
    const Row rows[] = {
        {"ＭＳ ゴシック", 8, kPxPerMm, 1},   {"ＭＳ ゴシック", 12, 600 / 25.4, 1},
        {"ＭＳ 明朝", 5, kPxPerMm, 1},       {"ＭＳ 明朝", 8, 600 / 25.4, 1},
        {"ＭＳ 明朝", 9, kPxPerMm, 1},       {"ＭＳ 明朝", 30, kPxPerMm, 1},
        {"ＭＳ Ｐゴシック", 8, kPxPerMm, 1}, {"ＭＳ Ｐゴシック", 15, 600 / 25.4, 1},
        {"ＭＳ Ｐ明朝", 7, kPxPerMm, 1},     {"ＭＳ Ｐ明朝", 24, kPxPerMm, 1},
        {"IPAMincho", 8, kPxPerMm, 0},       {"IPAGothic", 12, 600 / 25.4, 0},
    };
    for (const Row& r : rows) {
        QImage img(200, 200, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(r.pxPerMm * 1000));
        img.setDotsPerMeterY(int(r.pxPerMm * 1000));
        auto canvas = PainterCanvas::forImage(&img, r.pxPerMm, OUTPUT_PREVIEW);
        setPreviewCanvas(canvas.get());
        SetOutputTarget(OUTPUT_PREVIEW);
        const double em = r.points * 25.4 / 72;
        const std::string what = std::string(r.font) + " " + std::to_string(r.points) + " pt";
        const double advance = canvas->lineHeight({r.font, r.points});
        if (r.em > 0)
            EXPECT_NEAR(advance, em * r.em, 1e-9) << what;
        else
            EXPECT_GT(advance, em * 1.05) << what << ": the installed font keeps its own, taller lines";

        // Every line break moves by that advance; the glyphs stay the IPA ones.
        SetFontName(r.font);
        SetFontSize(r.points);
        SetX(5);
        SetY(10);
        PrintLine("あ");
        EXPECT_DOUBLE_EQ(CurrentY(), 10 + advance) << what;
        EXPECT_EQ(CurrentX(), 0) << what;
        PrintWrapped("いう\\nえ\r\n", 100);
        EXPECT_NEAR(CurrentY(), 10 + 3 * advance, 1e-9) << what;
        EXPECT_TRUE(QFontInfo(canvas->qtFont({r.font, r.points})).family().startsWith("IPA")) << what;
        canvas->finish();
        setPreviewCanvas(nullptr);
    }
    // Widths are the fonts' own: a full-width glyph of a fixed-pitch font is one em.
    QImage img(10, 10, QImage::Format_RGB32);
    auto canvas = PainterCanvas::forImage(&img, kPxPerMm, OUTPUT_PREVIEW);
    EXPECT_NEAR(canvas->textWidth("あ", {"ＭＳ 明朝", 18}), 18 * 25.4 / 72, 0.2);
}

TEST_F(PainterCanvasTest, ProportionalGlyphsWiderThanTheirModelStillBreakBeforeTheLimit)
{
    // "W" of a P font is almost an em wide, the model gives it half: lines
    // break by the wider of the two, so nothing is drawn past the limit.
    QImage img;
    auto canvas = canvasFor(img, 60, 40, OUTPUT_PREVIEW);
    StartPage();
    SetFontName("ＭＳ Ｐゴシック");
    SetFontSize(9);
    SetTextColor(0);
    SetX(3); // the sixth W starts 1.6 mm before the limit and ends 0.7 mm past it by its own width
    SetY(2);
    PrintWrapped("WWWWWWWWWWWWWWWWWWWW\\nあいうえおかきくけこさしすせそ", 20);
    SetX(3);
    EXPECT_FALSE(PrintWrappedWithin("WWWWWW", 20, 100));
    canvas->finish();
    EXPECT_GT(inkIn(img, QRect(20, 20, 180, 300)), 500) << "the text is there";
    EXPECT_EQ(inkIn(img, QRect(int(20 * kPxPerMm) + 2, 0, img.width(), img.height())), 0)
        << "nothing right of 20 mm";
}

TEST_F(PainterCanvasTest, LineWidthsAreSixHundredDpiDotsWithOnePixelOnThePreview)
{
    QImage img;
    auto preview = canvasFor(img, 10, 10, OUTPUT_PREVIEW);
    auto printer = PainterCanvas::forImage(&img, kPxPerMm, OUTPUT_PRINTER);
    EXPECT_NEAR(printer->penWidthMm(1), 25.4 / 600, 1e-12);
    EXPECT_NEAR(printer->penWidthMm(3), 3 * 25.4 / 600, 1e-12);
    EXPECT_NEAR(preview->penWidthMm(1), 0.1, 1e-12) << "one screen pixel at 10 px/mm";
    EXPECT_NEAR(preview->penWidthMm(6), 6 * 25.4 / 600, 1e-12);
}

TEST_F(PainterCanvasTest, SamplePage)
{
    // A whole Bible sheet with decorations and text; saved for a look when
    // RADOVARU_SAVE_PAGES names a folder.
    bibleSettings();
    QImage img;
    auto canvas = canvasFor(img, 200, 290, OUTPUT_PREVIEW);
    StartPage();
    DrawPageHead("肉じゃが", 8, 88);
    SetFontName("ＭＳ 明朝");
    SetFontSize(9);
    SetTextColor(0);
    SetX(10);
    SetY(12);
    PrintWrapped("じゃがいも（中）３個、牛肉２００ｇ、玉ねぎ１個\\n作り方：鍋で炒めてから煮る。ABC 123", 86);
    DrawLine(-1, 8, 40, 88, 40, 7);
    DrawPageFoot("おいしい料理", 8, 88);
    DrawPaperDecorations(0);
    canvas->finish();
    EXPECT_GT(inkIn(img, QRect(80, 120, 800, 250)), 1000) << "text was drawn below the title";
    if (const char* dir = std::getenv("RADOVARU_SAVE_PAGES"))
        img.save(QString::fromLocal8Bit(dir) + "/sample-page.png");
}

} // namespace
