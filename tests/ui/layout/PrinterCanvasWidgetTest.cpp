// The printer canvas writing real PDF files: rasterised with pdftoppm, a cut
// line lands at its millimetre; pdffonts shows the Japanese fonts embedded;
// one print job per page gives one file per page.
#include "core/layout/PageCanvas.h"
#include "core/layout/PageDecorations.h"
#include "core/layout/PrintSettings.h"
#include "ui/layout/QtPrinterCanvas.h"
#include "core/base/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace radovaru;

namespace {

bool haveTool(const char* name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A binary greyscale PGM (P5) as written by pdftoppm -gray.
struct Pgm {
    int w = 0, h = 0;
    QByteArray pixels;
    int at(int x, int y) const { return std::uint8_t(pixels[y * w + x]); }
};

Pgm readPgm(const QString& path)
{
    QFile f(path);
    Pgm pgm;
    if (!f.open(QIODevice::ReadOnly))
        return pgm;
    const QByteArray all = f.readAll();
    // Header: "P5\n<w> <h>\n255\n"
    QList<QByteArray> fields;
    int pos = 0;
    while (fields.size() < 4 && pos < all.size()) {
        while (pos < all.size() && std::isspace(std::uint8_t(all[pos])))
            ++pos;
        int start = pos;
        while (pos < all.size() && !std::isspace(std::uint8_t(all[pos])))
            ++pos;
        fields.push_back(all.mid(start, pos - start));
    }
    if (fields.size() < 4 || fields[0] != "P5")
        return pgm;
    pgm.w = fields[1].toInt();
    pgm.h = fields[2].toInt();
    pgm.pixels = all.mid(pos + 1, pgm.w * pgm.h);
    return pgm;
}

class PrinterCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = printSettings();
        savedJobs_ = programGlobals().endJobPerPage;
        resetColourState();
        PrintSettings& ps = printSettings();
        ps = PrintSettings{};
        ps.paperIndex = 0;
        ps.printableBorder = 3;
        ps.punchHoles = 1;
        ps.cutLineColor = 0x666666;
        ps.titleDecoration = 1;
        ps.paper = {8, 88, 167, 4, 9, 156, 156, "ＭＳ ゴシック", 12, "ＭＳ 明朝", 9, "ＭＳ ゴシック", 9};
    }
    void TearDown() override
    {
        setPrinterCanvas(nullptr);
        SetOutputTarget(OUTPUT_PRINTER);
        printSettings() = saved_;
        programGlobals().endJobPerPage = savedJobs_;
    }
    PrintSettings saved_;
    int savedJobs_ = 1;
};

// The printer writes an A4 PDF file.
void printToA4Pdf(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

void drawBiblePage(const std::string& title)
{
    StartPage();
    DrawPageHead(title, 8, 88);
    SetFontName("ＭＳ 明朝");
    SetFontSize(9);
    SetX(10);
    SetY(12);
    PrintWrapped("じゃがいも３個、牛肉２００ｇ\\n鍋で煮る。", 86);
    DrawPageFoot("", 8, 88);
    DrawPaperDecorations(0);
    EndPage();
}

TEST_F(PrinterCanvasTest, PdfPageHasItsCutLineAtTheMillimetreAndRealJapaneseFonts)
{
    if (!haveTool("pdftoppm") || !haveTool("pdffonts"))
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printToA4Pdf(printer, pdf);
    QtPrinterCanvas canvas(printer);
    EXPECT_NEAR(canvas.widthMm(), 210, 0.01) << "a PDF has no unprintable border";
    setPrinterCanvas(&canvas);
    SetOutputTarget(OUTPUT_PRINTER);
    programGlobals().endJobPerPage = 1;
    drawBiblePage("肉じゃが");
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);

    const QString fonts = run("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains("IPAGothic")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains("IPAMincho")) << fonts.toStdString();

    // 254 dpi: 10 pixels a millimetre.
    run("pdftoppm", {"-r", "254", "-gray", pdf, dir.filePath("r")});
    const Pgm img = readPgm(dir.filePath("r-1.pgm"));
    ASSERT_GT(img.w, 2000);
    // Darkest column near the cut line at 91 mm, over rows clear of holes.
    auto columnInk = [&](int x) {
        long ink = 0;
        for (int y = 200; y < 1500; ++y)
            ink += 255 - img.at(x, y);
        return ink;
    };
    int best = 0;
    long bestInk = -1;
    for (int x = 850; x <= 970; ++x) {
        const long ink = columnInk(x);
        if (ink > bestInk) {
            bestInk = ink;
            best = x;
        }
    }
    EXPECT_GT(bestInk, 1000);
    EXPECT_NEAR(best / 10.0, 91.0, 0.2) << "cut line at " << best / 10.0 << " mm";
    // The title rule (3 px at 600 dpi = 0.127 mm) lies at dataTop = 9 mm.
    long rowInk = 0;
    int bestRow = 0;
    for (int y = 70; y <= 110; ++y) {
        long ink = 0;
        for (int x = 100; x < 850; ++x)
            ink += 255 - img.at(x, y);
        if (ink > rowInk) {
            rowInk = ink;
            bestRow = y;
        }
    }
    EXPECT_NEAR(bestRow / 10.0, 9.0, 0.2);
    if (const char* keep = std::getenv("RADOVARU_SAVE_PAGES"))
        QFile::copy(pdf, QString::fromLocal8Bit(keep) + "/sample-page.pdf");
}

TEST_F(PrinterCanvasTest, OneJobPerPageWritesOneFilePerPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("run.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printToA4Pdf(printer, pdf);
    QtPrinterCanvas canvas(printer);
    setPrinterCanvas(&canvas);
    programGlobals().endJobPerPage = 1;
    drawBiblePage("一頁目");
    drawBiblePage("二頁目");
    EndPrintJob();
    EXPECT_EQ(canvas.jobsStarted(), 2);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_TRUE(QFileInfo(dir.filePath("run-2.pdf")).size() > 0) << "the second job did not overwrite the first";
    if (haveTool("pdfinfo"))
        EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));

    // One job for the whole run: both pages in one file.
    const QString one = dir.filePath("one.pdf");
    QPrinter printer2(QPrinter::HighResolution);
    printer2.setOutputFormat(QPrinter::PdfFormat);
    printer2.setOutputFileName(one);
    QtPrinterCanvas canvas2(printer2);
    setPrinterCanvas(&canvas2);
    programGlobals().endJobPerPage = 0;
    drawBiblePage("一頁目");
    drawBiblePage("二頁目");
    EndPrintJob();
    EXPECT_EQ(canvas2.jobsStarted(), 1);
    if (haveTool("pdfinfo"))
        EXPECT_TRUE(run("pdfinfo", {one}).contains(QRegularExpression("Pages:\\s+2\\n")))
            << run("pdfinfo", {one}).toStdString();
}

} // namespace
