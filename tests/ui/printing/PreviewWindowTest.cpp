#include "ui/printing/PreviewWindow.h"

#include "support/Fakes.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Dialogs.h"
#include "core/printing/PrintRun.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace radovaru;

namespace {

struct Fixture : ::testing::Test {
    test::TempHome home;
    FakeDialogs fake;
    void SetUp() override
    {
        setDialogs(&fake);
        ASSERT_TRUE(WriteDefaultPrintSettings().ok());
        LoadPrintSettings(0);
    }
    void TearDown() override
    {
        setPreviewPresenter({});
        setDialogs(&testDialogs());
    }
};

// A recorded sheet side: a black bar across the top of a sheet of sheetMm.
QPicture bar(QSizeF sheetMm)
{
    QPicture pic;
    QPainter p(&pic);
    const double k = PreviewWindow::recordPxPerMm();
    p.fillRect(QRectF(0, 0, sheetMm.width() * k, 10 * k), Qt::black);
    return pic;
}

// Share of dark pixels in a column band of the image.
double inkIn(const QImage& img, double fromX, double toX)
{
    int dark = 0, all = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = int(fromX * img.width()); x < int(toX * img.width()); x += 2, ++all)
            dark += qGray(img.pixel(x, y)) < 128;
    return all ? double(dark) / all : 0;
}

PrintRunRequest sampleRun(int layout, int mode)
{
    PrintRunRequest r;
    r.source.recipeFile = test::dataPath("printing/sample.csv");
    r.source.rangeText = "全て";
    r.layout = layout;
    r.mode = mode;
    return r;
}

} // namespace

using PreviewWindowTest = Fixture;

TEST_F(PreviewWindowTest, SheetAtFitAndRealSizes)
{
    PreviewWindow w;
    w.show();
    EXPECT_EQ(w.objectName(), "RURIRODV");
    EXPECT_EQ(w.windowTitle(), "プレビュー");
    const QSizeF a4l(297, 210);
    w.setSheet(a4l, QPointF(3, 3));
    w.addPage(bar(a4l), true);
    const double px = PreviewWindow::screenPixelsPerMm();

    EXPECT_EQ(w.zoom(), PreviewWindow::Zoom::Fit);
    EXPECT_LE(w.Pic1->width(), w.Pic2->width());
    EXPECT_LE(w.Pic1->height(), w.Pic2->height());
    EXPECT_NEAR(double(w.Pic1->width()) / w.Pic1->height(), 297.0 / 210.0, 0.02) << "landscape";
    EXPECT_FALSE(w.VScroll1->isEnabled());

    w.cmd_zoom_100->click();
    EXPECT_EQ(w.zoom(), PreviewWindow::Zoom::Actual);
    EXPECT_NEAR(w.Pic1->width(), 297 * px, 1.5);
    EXPECT_NEAR(w.Pic1->height(), 210 * px, 1.5);
    w.cmd_zoom_200->click();
    EXPECT_NEAR(w.Pic1->width(), 2 * 297 * px, 1.5);
    EXPECT_TRUE(w.HScroll1->isEnabled());
    EXPECT_TRUE(w.VScroll1->isEnabled());
    w.VScroll1->setValue(100);
    EXPECT_EQ(w.Pic1->y(), -100);
    EXPECT_TRUE(w.cmd_zoom_200->isChecked());
    EXPECT_FALSE(w.cmd_zoom_fit->isChecked());

    // The picture carries the screen's device pixel ratio.
    const QPixmap pm = w.Pic1->pixmap();
    EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), w.devicePixelRatioF());
}

TEST_F(PreviewWindowTest, StaysOnASmallScreenWithItsButtons)
{
    // The offscreen screen is 800x600, smaller than the designed view plus
    // its button rows: the window starts smaller and the sheet scrolls.
    PreviewWindow w;
    w.show();
    const QSize room = w.screen()->availableGeometry().size();
    EXPECT_LE(w.width(), room.width());
    EXPECT_LE(w.height(), room.height() - 40) << "room left for a title bar";
    for (QWidget* b : std::initializer_list<QWidget*>{w.Cmd_ok, w.cmd_end, w.Chk_waku, w.cmd_zoom_200, w.cmd_next})
        EXPECT_TRUE(w.rect().contains(b->geometry())) << b->objectName().toStdString();
    const QSizeF a4(210, 297);
    w.setSheet(a4, QPointF(3, 3));
    w.addPage(bar(a4), true);
    w.cmd_zoom_100->click();
    EXPECT_TRUE(w.VScroll1->isEnabled()) << "the sheet scrolls in the smaller view";
}

TEST_F(PreviewWindowTest, PagesBackAndForwardThenContinuesTheRun)
{
    PreviewWindow w;
    w.show();
    const QSizeF a4(210, 297);
    w.setSheet(a4, QPointF(3, 3));
    EXPECT_FALSE(w.cmd_prev->isEnabled());
    EXPECT_FALSE(w.cmd_next->isEnabled());
    for (int i = 0; i < 3; ++i)
        w.addPage(bar(a4), false);
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_EQ(w.lbl_page->text(), "3 ページ目");
    w.cmd_prev->click();
    w.cmd_prev->click();
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_FALSE(w.cmd_prev->isEnabled());
    w.cmd_next->click();
    EXPECT_EQ(w.currentPage(), 1);
    EXPECT_TRUE(w.isVisible()) << "paging through the shown sides keeps the window";
    w.cmd_next->click();
    EXPECT_TRUE(w.cmd_next->isEnabled()) << "the run has more";
    w.cmd_next->click();
    EXPECT_FALSE(w.isVisible()) << "next on the newest side goes on with the run";
    EXPECT_EQ(w.result(), QDialog::Accepted);

    w.show();
    w.addPage(bar(a4), true);
    EXPECT_EQ(w.lbl_page->text(), "4 / 4 ページ");
    EXPECT_FALSE(w.cmd_next->isEnabled()) << "the last side";
}

TEST_F(PreviewWindowTest, GuideOutlinesTheRefillPage)
{
    PreviewWindow w;
    w.show();
    w.setSheet(QSizeF(148, 210), QPointF(3, 3));
    w.cmd_zoom_100->click();
    EXPECT_FALSE(w.Shape1->isVisible());
    w.Chk_waku->click();
    EXPECT_TRUE(w.Shape1->isVisible());
    const double px = PreviewWindow::screenPixelsPerMm();
    EXPECT_EQ(w.Shape1->geometry(), QRect(qRound(3 * px), qRound(3 * px), qRound(88 * px), qRound(167 * px)));
    w.Chk_waku->click();
    EXPECT_FALSE(w.Shape1->isVisible());
}

TEST_F(PreviewWindowTest, GuideOutlinesEveryPageOfTheSide)
{
    // The real window in a run: the guide checked on the first side.
    struct Row {
        const char* name;
        int paper, mode;
        std::vector<double> lefts; // mm from the printable border
        double width;
    };
    const Row rows[] = {
        {"one page", 0, ModeFront, {0}, 88},
        {"Bible folded: both halves", 0, ModeFolded, {0, 90}, 88},
        {"four-up: all four panels", 15, ModeFourUp, {0, 73, 146, 218}, 72},
    };
    for (const Row& r : rows) {
        LoadPrintSettings(r.paper);
        std::vector<QRect> shown;
        std::function<void()> answer;
        QObject alive;
        answer = [&] {
            if (auto* w = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget())) {
                w->cmd_zoom_100->click();
                w->Chk_waku->setChecked(true);
                for (QFrame* g : w->guides())
                    if (g->isVisible())
                        shown.push_back(g->geometry());
                w->Chk_waku->setChecked(false);
                ASSERT_TRUE(std::none_of(w->guides().begin(), w->guides().end(),
                                         [](QFrame* g) { return g->isVisible(); }))
                    << r.name << ": unchecked hides every outline";
                w->close(); // one side is enough
                return;
            }
            QTimer::singleShot(10, &alive, answer);
        };
        QTimer::singleShot(0, &alive, answer);
        previewPrintRun(nullptr, sampleRun(LayoutPicture1, r.mode));
        const double px = PreviewWindow::screenPixelsPerMm();
        const double border = printSettings().printableBorder;
        ASSERT_EQ(shown.size(), r.lefts.size()) << r.name;
        for (std::size_t k = 0; k < shown.size(); ++k)
            EXPECT_EQ(shown[k], QRect(qRound((border + r.lefts[k]) * px), qRound(border * px), qRound(r.width * px),
                                      qRound(printSettings().paper.pageHeight * px)))
                << r.name << ", page " << k + 1;
    }
}

TEST_F(PreviewWindowTest, EndAsksFirst)
{
    PreviewWindow w;
    w.show();
    fake.answers = {MsgAnswer::Cancel};
    w.cmd_end->click();
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].text, "ソフトを強制終了します");
    EXPECT_EQ(fake.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(fake.shown[0].defaultButton, 2);
    EXPECT_FALSE(w.endRequested());
    EXPECT_TRUE(w.isVisible());
    w.Cmd_ok->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(PreviewWindowTest, RunsOnTheRealSheetWithoutSheetPrompts)
{
    struct Row {
        const char* name;
        int paper, mode;
        QSizeF sheet;
        std::vector<std::pair<double, double>> inked; // column bands that carry a page
    };
    const Row rows[] = {
        {"four-up: all four panels on A4 landscape", 15, ModeFourUp, {297, 210},
         {{0.02, 0.24}, {0.26, 0.48}, {0.51, 0.69}, {0.75, 0.97}}},
        {"Bible two-up: both pages on A4 portrait", 0, ModeA4Duplex, {210, 297}, {{0.02, 0.4}, {0.6, 0.97}}},
        {"A4 folded: both pages on A3 landscape", 10, ModeFolded, {420, 297}, {{0.05, 0.45}, {0.55, 0.95}}},
    };
    confirmSheets() = 1;
    for (const Row& r : rows) {
        LoadPrintSettings(r.paper);
        std::vector<QImage> pages;
        setPreviewPresenter([&](const QImage& page) {
            pages.push_back(page);
            return true;
        });
        fake.clear();
        const PrintRunReport report = previewPrintRun(nullptr, sampleRun(LayoutPicture1, r.mode));
        EXPECT_EQ(report.end, RunEnd::EndOfFile) << r.name;
        EXPECT_TRUE(fake.shown.empty()) << r.name << ": no sheet prompt between preview pages";
        ASSERT_GE(pages.size(), 2u) << r.name;
        const double px = PreviewWindow::screenPixelsPerMm();
        EXPECT_NEAR(pages[0].width(), r.sheet.width() * px, 1.5) << r.name;
        EXPECT_NEAR(pages[0].height(), r.sheet.height() * px, 1.5) << r.name;
        for (auto [from, to] : r.inked)
            EXPECT_GT(inkIn(pages[0], from, to), 0.002) << r.name << ": a page at " << from << "-" << to;
    }
}

TEST_F(PreviewWindowTest, StoppedByThePresenter)
{
    int shown = 0;
    setPreviewPresenter([&](const QImage&) { return ++shown < 2; });
    const PrintRunReport report = previewPrintRun(nullptr, sampleRun(LayoutPicture1, ModeFront));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(report.end, RunEnd::DeviceStop);
}

TEST_F(PreviewWindowTest, CloseBoxStopsTheRunOkGoesOn)
{
    // The real window, answered by the user: OK on the first side, the
    // window's close box on the second.
    int sides = 0;
    std::function<void()> answer;
    QObject alive; // cancels the pending answer when the test ends
    answer = [&] {
        if (auto* w = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget())) {
            if (++sides == 1)
                w->Cmd_ok->click();
            else
                w->close();
        }
        QTimer::singleShot(10, &alive, answer);
    };
    QTimer::singleShot(0, &alive, answer);
    const PrintRunReport report = previewPrintRun(nullptr, sampleRun(LayoutPicture1, ModeFront));
    EXPECT_EQ(sides, 2);
    EXPECT_EQ(report.end, RunEnd::DeviceStop);
}

// Saves the window over the second side of a four-up run when RADOVARU_SHOT
// is set (a PNG path), at the zoom RADOVARU_SHOT_ZOOM names (fit, 100, 200),
// with the guide when RADOVARU_SHOT_GUIDE is set.
TEST_F(PreviewWindowTest, Screenshot)
{
    const char* path = std::getenv("RADOVARU_SHOT");
    if (!path)
        GTEST_SKIP() << "set RADOVARU_SHOT to a PNG path";
    const std::string zoom = std::getenv("RADOVARU_SHOT_ZOOM") ? std::getenv("RADOVARU_SHOT_ZOOM") : "fit";
    LoadPrintSettings(std::getenv("RADOVARU_SHOT_PAPER") ? std::atoi(std::getenv("RADOVARU_SHOT_PAPER")) : 15);
    const int mode = std::getenv("RADOVARU_SHOT_MODE") ? std::atoi(std::getenv("RADOVARU_SHOT_MODE")) : ModeFourUp;
    int sides = 0;
    QTimer timer; // destroyed with the test: no tick after the run
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* w = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        if (++sides == 2) {
            w->resize(1000, 760);
            if (zoom == "100")
                w->cmd_zoom_100->click();
            else if (zoom == "200")
                w->cmd_zoom_200->click();
            if (std::getenv("RADOVARU_SHOT_GUIDE"))
                w->Chk_waku->setChecked(true);
            QApplication::processEvents();
            EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(path)));
        }
        w->Cmd_ok->click();
    });
    timer.start();
    previewPrintRun(nullptr, sampleRun(LayoutPicture1, mode));
}
