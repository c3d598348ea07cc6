#include "ui/printing/PrinterSelectWindow.h"

#include "support/Fakes.h"
#include "core/platform/PrinterServices.h"
#include "core/printing/PrintRun.h"
#include "core/printing/PrinterSheetSettings.h"
#include "core/base/SettingsFile.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace radovaru;

namespace {

struct Fixture : ::testing::Test {
    FakePrinterServices printers;
    void SetUp() override
    {
        printers.printers = {"Office", "Kitchen"};
        printers.defaultName = "Kitchen";
        setPrinterServices(&printers);
        confirmSheets() = 1;
    }
    void TearDown() override
    {
        setPrinterServices(&testPrinterServices());
        confirmSheets() = 1;
    }
};

QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

using PrinterSelectWindowTest = Fixture;

TEST_F(PrinterSelectWindowTest, ListsPrintersWithTheDefaultSelected)
{
    PrinterSelectWindow w;
    EXPECT_EQ(w.objectName(), "QKPRI_BX");
    EXPECT_EQ(items(w.Combo1), (QStringList{"Office", "Kitchen", kPdfDestinationText}));
    EXPECT_EQ(w.Combo1->currentIndex(), 1);
    EXPECT_TRUE(printers.defaultChanges.empty()) << "loading must not change the default";
    EXPECT_EQ(w.cmd_run_0->text(), "ｷｬﾝｾﾙ");
    EXPECT_EQ(w.cmd_run_1->text(), "印刷");
    EXPECT_EQ(w.cmd_run_2->text(), "印刷イメージ");
    EXPECT_TRUE(w.cmd_run_1->isDefault());
}

TEST_F(PrinterSelectWindowTest, DescriptionsAreShownWithTheQueueNameWhichTheRunGets)
{
    printers.printers = {"Brother_HL_L2350DW", "Kitchen", "Office"};
    printers.descriptions = {{"Brother_HL_L2350DW", "Brother HL-L2350DW 居間"}, {"Kitchen", "Kitchen"}};
    printers.defaultName = "Brother_HL_L2350DW";
    PrinterSelectWindow w;
    // No description, or one that only repeats the queue name: the name alone.
    EXPECT_EQ(items(w.Combo1), (QStringList{"Brother HL-L2350DW 居間 (Brother_HL_L2350DW)", "Kitchen",
                                            "Office", kPdfDestinationText}));
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(w.choice().printer, "Brother_HL_L2350DW");

    w.show();
    w.Combo1->setCurrentIndex(2);
    emit w.Combo1->activated(2);
    w.Combo1->setCurrentIndex(0);
    emit w.Combo1->activated(0);
    EXPECT_EQ(printers.defaultChanges, (std::vector<std::string>{"Office", "Brother_HL_L2350DW"}));
    w.cmd_run_1->click();
    EXPECT_EQ(w.choice().printer, "Brother_HL_L2350DW");
}

TEST_F(PrinterSelectWindowTest, ChoosingAPrinterMakesItTheDefaultEvenWhenCancelled)
{
    PrinterSelectWindow w;
    w.show();
    w.Combo1->setCurrentIndex(0);
    emit w.Combo1->activated(0);
    EXPECT_EQ(printers.defaultChanges, (std::vector<std::string>{"Office"}));
    w.cmd_run_0->click();
    OutputChoice c = w.choice();
    EXPECT_EQ(c.selection, 0);
    EXPECT_EQ(printers.defaultName, "Office");
}

TEST_F(PrinterSelectWindowTest, AnswersAndTheSheetPromptSwitch)
{
    struct Row { const char* name; int button; bool uncheck; int selection; int confirm; };
    const Row rows[] = {
        {"print", 1, false, 1, 1},
        {"preview", 2, false, 2, 1},
        {"print without prompts", 1, true, 1, 0},
        {"cancel keeps the switch as set", 0, true, 0, 0},
    };
    for (const Row& r : rows) {
        confirmSheets() = 1;
        PrinterSelectWindow w;
        w.show();
        EXPECT_TRUE(w.Chk_kakunin_msg->isChecked()) << r.name;
        if (r.uncheck)
            w.Chk_kakunin_msg->click();
        QPushButton* b[] = {w.cmd_run_0, w.cmd_run_1, w.cmd_run_2};
        b[r.button]->click();
        OutputChoice c = w.choice();
        EXPECT_EQ(c.selection, r.selection) << r.name;
        EXPECT_EQ(confirmSheets(), r.confirm) << r.name;
        EXPECT_EQ(c.printer, "Kitchen") << r.name;
        EXPECT_FALSE(c.pdf) << r.name;
    }
    // The next window shows the switch as the last one left it.
    confirmSheets() = 0;
    PrinterSelectWindow w;
    w.show();
    EXPECT_FALSE(w.Chk_kakunin_msg->isChecked());
}

TEST_F(PrinterSelectWindowTest, ClosingTheWindowCancels)
{
    PrinterSelectWindow w;
    w.show();
    w.close();
    EXPECT_EQ(w.choice().selection, 0);
}

TEST_F(PrinterSelectWindowTest, NoPrinterStillOffersThePdfFile)
{
    printers.printers.clear();
    printers.defaultName.clear();
    PrinterSelectWindow w;
    w.show();
    EXPECT_EQ(items(w.Combo1), (QStringList{kNoPrinterText, kPdfDestinationText}));
    emit w.Combo1->activated(0);
    EXPECT_TRUE(printers.defaultChanges.empty());
    w.Combo1->setCurrentIndex(1);
    emit w.Combo1->activated(1);
    w.cmd_run_1->click();
    OutputChoice c = w.choice();
    EXPECT_EQ(c.selection, 1);
    EXPECT_TRUE(c.pdf);
    EXPECT_TRUE(c.printer.empty());
}

TEST_F(PrinterSelectWindowTest, PdfEntryDoesNotTouchTheDefaultPrinter)
{
    PrinterSelectWindow w;
    w.show();
    w.Combo1->setCurrentIndex(2);
    emit w.Combo1->activated(2);
    w.cmd_run_1->click();
    EXPECT_TRUE(printers.defaultChanges.empty());
    EXPECT_TRUE(w.choice().pdf);
}

TEST_F(PrinterSelectWindowTest, PageSetupIsRememberedPerPrinter)
{
    radovaru::test::TempHome home;
    int runs = 0;
    setPageSetupRunner([&](QPrinter& p, QWidget*) {
        ++runs;
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        return true;
    });
    PrinterSelectWindow w;
    w.show();
    EXPECT_EQ(w.cmd_pagesetup->text(), "用紙設定");
    ASSERT_TRUE(w.cmd_pagesetup->isEnabled()) << "Kitchen is selected";
    w.cmd_pagesetup->click();
    EXPECT_EQ(runs, 1);
    auto stored = storedPrinterSheet("Kitchen");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(stored->pageSize().id(), QPageSize::A4);
    EXPECT_FALSE(storedPrinterSheet("Office")) << "per printer";
    EXPECT_EQ(ReadSetting("PRINTER_SHEET", "KITCHEN_ORIENTATION"), "LANDSCAPE");

    // The PDF entry takes the sheet its pages need: no page set-up there.
    w.Combo1->setCurrentIndex(2);
    EXPECT_FALSE(w.cmd_pagesetup->isEnabled());
    setPageSetupRunner({});
}
