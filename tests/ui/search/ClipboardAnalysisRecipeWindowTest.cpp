// The clipboard analysis pressed in the real recipe window: its editor gets
// the values, its own clear runs first, its item box follows the group.

#include "support/Fakes.h"
#include "core/platform/Clipboard.h"
#include "core/platform/Dialogs.h"
#include "ui/recipes/RecipeWindow.h"
#include "core/search/Vocabulary.h"
#include "core/base/SettingsFile.h"
#include "support/TestSupport.h"
#include "support/RecipeWindowFixture.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace radovaru {
namespace {

using ClipboardAnalysisRecipeWindowTest = test::RecipeWindowFixture;

TEST_F(ClipboardAnalysisRecipeWindowTest, PastedRecipeFillsTheEditor)
{
    auto* author = get<QComboBox>("cmb_name");
    const int wife = author->findText("妻");
    ASSERT_GE(wife, 0);
    author->setCurrentIndex(wife);
    get<QLineEdit>("Txt_biko_3")->setText("ビタミンC"); // left from the recipe shown before
    clip.textValue =
        "豚の生姜焼き\n"
        "和食の定番、ご飯がすすむ一品。\n"
        "調理時間：約20分\n"
        "材料（2人分）\n"
        "豚ロース薄切り肉 200g\n"
        "玉ねぎ 1/2個\n"
        "作り方\n"
        "1. 玉ねぎを切る。\n"
        "2. 豚肉を焼く。\n"
        "エネルギー 350kcal\n"
        "塩分 2g 普通の味付け\n";

    get<QPushButton>("Cmd_kaiseki")->click();

    EXPECT_EQ(text("Txt_key1"), "豚の生姜焼き");
    EXPECT_EQ(text("txt_yobi_0"), "豚ロース薄切り肉 200g\n玉ねぎ 1/2個");
    // The heading stays out of the box, and so does a line of nutrients only;
    // a line after the last step that is no step goes to the description.
    EXPECT_EQ(text("txt_yobi_1"), "1. 玉ねぎを切る。\n2. 豚肉を焼く。");
    EXPECT_EQ(text("Txt_biko_0"), "2");
    EXPECT_EQ(text("Txt_biko_1"), "和食の定番、ご飯がすすむ一品。\n調理時間:約20分\n塩分 2g 普通の味付け");
    EXPECT_EQ(text("Txt_biko_3"), "");
    EXPECT_EQ(text("Txt_biko_9"), "20分");
    EXPECT_EQ(text("Txt_biko_11"), "2");
    EXPECT_EQ(text("Txt_biko_12"), "350");
    EXPECT_EQ(text("cmb_mokuteki"), "主菜");
    EXPECT_EQ(text("cmb_kokuseki"), "和風");
    EXPECT_EQ(text("cmb_cost"), "普通");
    EXPECT_EQ(text("Cmb_bunrui11"), "肉");
    EXPECT_EQ(text("cmb_bunrui12").trimmed(), "ブタ");
    EXPECT_EQ(text("cmb_name"), "妻");
    EXPECT_EQ(window->currentRecord(), -1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.shown.empty());

    if (const char* shot = std::getenv("RADOVARU_SHOT"))
        window->grab().save(QString::fromLocal8Bit(shot));
}

TEST_F(ClipboardAnalysisRecipeWindowTest, EmptyClipboardKeepsTheEditor)
{
    get<QLineEdit>("Txt_key1")->setText("肉じゃが");
    clip.textValue = "";
    get<QPushButton>("Cmd_kaiseki")->click();
    EXPECT_EQ(text("Txt_key1"), "肉じゃが");
}

} // namespace
} // namespace radovaru
