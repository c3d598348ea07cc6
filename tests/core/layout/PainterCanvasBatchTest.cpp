// The painter canvas draws the dots of a dotted rule as one dashed line and
// the characters of a wrapped line as one string: the picture must stay what
// drawing them one by one gives.
#include "core/layout/Fonts.h"
#include "core/layout/PageCanvas.h"
#include "core/layout/PainterCanvas.h"
#include "core/layout/PrintSettings.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace radovaru;

namespace {

// Draws dotted rules and text through the painter canvas and reads the resulting pixels back, from
// an image directly or from a PDF turned into one by pdftoppm. Dots are checked at their 0.4 mm
// steps, with blank paper between them, and wrapped text is compared pixel by pixel with the same
// text printed as one string. Drawing goes through the global printer canvas, so a canvas must be
// installed before the first call, finished before its pixels are read and uninstalled before it
// is destroyed.
constexpr double kPxPerMm = 20; // 508 dpi

// The canvas paints into img through a pointer, so img is declared first and outlives it. Only one
// object may be in use at a time: each constructor replaces the global canvas and each destructor
// clears it.
struct ImageCanvas {
    QImage img;
    std::unique_ptr<PainterCanvas> canvas;
    ImageCanvas()
    {
        img = QImage(int(60 * kPxPerMm), int(40 * kPxPerMm), QImage::Format_RGB32);
        img.fill(Qt::white);
        canvas = PainterCanvas::forImage(&img, kPxPerMm, OUTPUT_PRINTER);
        setPrinterCanvas(canvas.get());
        SetOutputTarget(OUTPUT_PRINTER);
    }
    ~ImageCanvas() { setPrinterCanvas(nullptr); }
    // The darkest of the pixels around a point: a dot is 0.85 px wide here.
    int ink(double xMm, double yMm)
    {
        // Batched dots and characters may still be pending, so they have to be flushed before a
        // pixel is read.
        canvas->finish();
        int best = 0;
        // A whole number of pixels is the edge between two: 10 mm is 200, and a dot there covers
        // parts of pixels 199 and 200. Hence the offsets -1 and 0, and points must stay off the
        // top and left edges of the image.
        const int cx = int(std::lround(xMm * kPxPerMm)), cy = int(std::lround(yMm * kPxPerMm));
        for (int dx = -1; dx <= 0; ++dx)
            for (int dy = -1; dy <= 0; ++dy)
                best = std::max(best, 255 - qGray(img.pixel(cx + dx, cy + dy)));
        return best;
    }
};

} // namespace

TEST(PainterCanvasBatch, DottedRulesKeepTheirDots)
{
    printSettings().lineStyle = 0;
    struct Row { const char* name; double x1, y1, x2, y2; bool vertical; };
    const Row rows[] = {
        {"horizontal", 10, 20, 30, 20, false},
        {"vertical", 20, 5, 20, 35, true},
    };
    for (const Row& r : rows) {
        ImageCanvas c;
        DrawLine(-1, r.x1, r.y1, r.x2, r.y2, 0);
        DrawLine(1, 0, 39, 60, 39, 0); // a later primitive must not swallow the dots
        const double from = r.vertical ? r.y1 : r.x1;
        const double to = r.vertical ? r.y2 : r.x2;
        int dots = 0;
        // The rules are 20 and 30 mm long, so steps of 0.4 mm give 50 + 1 and 75 + 1 dots. The
        // 1e-9 keeps the last dot in spite of the rounding that repeated adding builds up.
        for (double v = from; v <= to + 1e-9; v += 0.4) {
            const double x = r.vertical ? r.x1 : v;
            const double y = r.vertical ? v : r.y1;
            EXPECT_GT(c.ink(x, y), 40) << r.name << " dot at " << v;
            const double mx = r.vertical ? x : x + 0.2;
            const double my = r.vertical ? y + 0.2 : y;
            // Gaps are probed halfway, 4 pixels from either dot; after the last dot there is none
            // to probe.
            if (v + 0.2 < to)
                EXPECT_LT(c.ink(mx, my), 20) << r.name << " gap after " << v;
            ++dots;
        }
        EXPECT_EQ(dots, r.vertical ? 76 : 51) << r.name;
        EXPECT_LT(c.ink(r.vertical ? r.x1 : r.x1 - 0.2, r.vertical ? r.y1 - 0.2 : r.y1), 20)
            << r.name << " nothing before the first dot";
        EXPECT_GT(c.ink(30, 39), 100) << r.name << " the solid rule";
    }
}

TEST(PainterCanvasBatch, WrappedTextLooksLikeOneString)
{
    // Needed before any text is drawn, so that the MS font names resolve to installed fonts.
    installFontSubstitutions();
    QImage asRun;
    {
        ImageCanvas c;
        SetFontName("ＭＳ 明朝");
        SetFontSize(12);
        SetX(5);
        SetY(5);
        // Nine characters of 12 pt take about 38.1 mm from x = 5, far from the limit of 100, so no
        // line break occurs and both pictures can be equal.
        PrintWrapped("じゃがいもを茹でる", 100);
        c.canvas->finish();
        asRun = c.img;
    }
    ImageCanvas c;
    SetFontName("ＭＳ 明朝");
    SetFontSize(12);
    SetX(5);
    SetY(5);
    PrintNoNL("じゃがいもを茹でる");
    c.canvas->finish();
    EXPECT_EQ(asRun, c.img);
    // Two blank images would be equal as well; counting dark pixels shows that text was really
    // drawn.
    int dark = 0;
    for (int x = 0; x < c.img.width(); ++x)
        for (int y = 0; y < 20 * kPxPerMm; ++y)
            dark += qGray(c.img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
}

TEST(PainterCanvasBatch, DottedRulesInAPdfKeepTheirDots)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "skipped: pdftoppm (poppler-utils) is not installed";
    printSettings().lineStyle = 0;
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/dots.pdf";
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QSizeF(60, 40), QPageSize::Millimeter));
        // Without margins, millimetres count from the edge of the sheet, as the pixel positions
        // below assume.
        writer.setPageMargins(QMarginsF());
        writer.setResolution(600);
        PainterCanvas canvas(OUTPUT_PRINTER, &writer, QPointF(), QSizeF(60, 40));
        setPrinterCanvas(&canvas);
        SetOutputTarget(OUTPUT_PRINTER);
        DrawLine(-1, 10, 20, 30, 20, 0);
        DrawLine(-1, 40, 5, 40, 35, 0);
        // The PDF must be complete before pdftoppm opens it, which is why canvas and writer end
        // with this block.
        canvas.finish();
        setPrinterCanvas(nullptr);
    }
    // 508 dpi gives 20 pixels a millimetre, and -singlefile keeps a page number out of the name
    // dots.png. If the conversion fails, the image loaded next is null and the test stops there.
    QProcess::execute(pdftoppm, {"-r", "508", "-gray", "-png", "-singlefile", pdf, dir.path() + "/dots"});
    QImage img(dir.path() + "/dots.png");
    ASSERT_FALSE(img.isNull());
    // 20 px a millimetre; a dot is 0.85 px wide, so look at the pixel pair.
    auto ink = [&](double xMm, double yMm) {
        int best = 0;
        const int cx = int(std::lround(xMm * 20)), cy = int(std::lround(yMm * 20));
        for (int dx = -1; dx <= 0; ++dx)
            for (int dy = -1; dy <= 0; ++dy)
                best = std::max(best, 255 - qGray(img.pixel(cx + dx, cy + dy)));
        return best;
    };
    for (int k = 0; k <= 50; ++k) {
        EXPECT_GT(ink(10 + 0.4 * k, 20), 60) << "horizontal dot " << k;
        if (k < 50)
            EXPECT_LT(ink(10 + 0.4 * k + 0.2, 20), 20) << "gap " << k;
    }
    for (int k = 0; k <= 75; ++k)
        EXPECT_GT(ink(40, 5 + 0.4 * k), 60) << "vertical dot " << k;
    EXPECT_LT(ink(31, 20), 20) << "nothing after the last dot";
}
