#include "ui/printing/PreviewWindow.h"

#include "support/Fakes.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace radovaru;

namespace {

struct Fixture : ::testing::Test {
    FakeDialogs fake;
    void SetUp() override
    {
        setDialogs(&fake);
        printSettings().paper.pageWidth = 88;
        printSettings().paper.pageHeight = 167;
    }
    void TearDown() override { setDialogs(&testDialogs()); }
};

} // namespace

using PreviewWindowTest = Fixture;

TEST_F(PreviewWindowTest, PageScrollsVerticallyInsideTheViewport)
{
    PreviewWindow w;
    w.show();
    EXPECT_EQ(w.objectName(), "RURIRODV");
    EXPECT_EQ(w.windowTitle(), "プレビュー");
    const double px = PreviewWindow::screenPixelsPerMm();
    const QSize page = PreviewWindow::pagePixels(px);
    EXPECT_NEAR(page.width() / px, 201.35, 0.3) << "11415 twips";
    EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210.0, 0.01);
    EXPECT_EQ(w.Pic1->size(), page);
    EXPECT_TRUE(w.VScroll1->isEnabled());
    EXPECT_FALSE(w.HScroll1->isEnabled()) << "the page fits across";
    EXPECT_EQ(w.VScroll1->maximum(), page.height() - w.Pic2->height());
    w.VScroll1->setValue(100);
    EXPECT_EQ(w.Pic1->y(), -100);
}

TEST_F(PreviewWindowTest, GuideOutlinesTheRefillPage)
{
    PreviewWindow w;
    w.show();
    EXPECT_FALSE(w.Shape1->isVisible());
    w.Chk_waku->click();
    EXPECT_TRUE(w.Shape1->isVisible());
    const double px = PreviewWindow::screenPixelsPerMm();
    EXPECT_EQ(w.Shape1->geometry(), QRect(0, 0, qRound(88 * px), qRound(167 * px)));
    w.Chk_waku->click();
    EXPECT_FALSE(w.Shape1->isVisible());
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
