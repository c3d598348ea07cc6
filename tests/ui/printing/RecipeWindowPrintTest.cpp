// The print controls on the real recipe window: from the list to previewed
// pages, with the selected row as the start.
#include "support/Fakes.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "ui/printing/PreviewWindow.h"
#include "ui/printing/PrintControls.h"
#include "ui/printing/PrinterSelectWindow.h"
#include "ui/recipes/RecipeWindow.h"
#include "core/search/Vocabulary.h"
#include "core/base/SettingsFile.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace radovaru;

TEST(RecipeWindowPrint, PreviewFromTheSelectedRow)
{
    test::TempHome home;
    std::string csv = encodeCp932("主材料,副材料,料理名,フラグ,").bytes + "\r\n";
    for (int i = 1; i <= 4; ++i)
        csv += encodeCp932("肉,豚肉,D0" + std::to_string(i) + ",0|0|0|0|0|0|0|,3,0,豚肉,焼く").bytes + "\r\n";
    test::writeBytes(home.file("RADOVARU.csv"), csv);
    WriteSetting("", "FILE", "RADOVARU.csv");
    ASSERT_TRUE(WriteDefaultVocabulary());
    WriteDefaultPrintSettings();
    LoadPrintSettings(0);
    FakeDialogs fake;
    setDialogs(&fake);
    int pages = 0;
    setPreviewPresenter([&](const QImage&) { ++pages; return true; });
    setOutputChooser([](QWidget*) { return OutputChoice{2, false, ""}; });
    {
        RecipeWindow w;
        auto* list = w.findChild<QListWidget*>("List1");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 4);
        auto* type = w.findChild<QComboBox*>("Cmb_Type");
        ASSERT_EQ(type->count(), 5);
        EXPECT_EQ(w.findChild<QComboBox*>("Cmb_men")->currentText(), "表");
        list->setCurrentRow(2);
        w.findChild<QCheckBox*>("chk_selctstart")->setChecked(true);
        fake.clear();
        w.findChild<QPushButton*>("Cmd_print")->click();
        EXPECT_EQ(pages, 2) << "D03 and D04, one a page";
        EXPECT_TRUE(fake.messages().empty()) << "no sheet prompt between preview pages";
        EXPECT_TRUE(w.isEnabled());

        // Another program takes D01 out: the selected row (D03) is now the
        // file's fourth record, and the run would start at D04.
        std::string rewritten = encodeCp932("主材料,副材料,料理名,フラグ,").bytes + "\r\n";
        for (int i = 2; i <= 4; ++i)
            rewritten += encodeCp932("肉,豚肉,D0" + std::to_string(i) + ",0|0|0|0|0|0|0|,3,0,豚肉,焼く").bytes + "\r\n";
        test::writeBytes(home.file("RADOVARU.csv"), rewritten);
        pages = 0;
        fake.clear();
        w.findChild<QPushButton*>("Cmd_print")->click();
        EXPECT_EQ(pages, 0) << "nothing printed from a row that names another recipe";
        ASSERT_EQ(fake.messages().size(), 1u);
        EXPECT_NE(fake.messages()[0].find("印刷を始める行を選び直してください"), std::string::npos);
        EXPECT_EQ(list->count(), 3) << "the list is filled again";
        EXPECT_TRUE(w.isEnabled());
        // Chosen again, the run starts where the user points.
        list->setCurrentRow(1);
        fake.clear();
        w.findChild<QPushButton*>("Cmd_print")->click();
        EXPECT_EQ(pages, 2) << "D03 and D04";
        EXPECT_TRUE(fake.messages().empty());
    }
    setOutputChooser({});
    setPreviewPresenter({});
    setDialogs(&testDialogs());
}
