// The keyword search and the photo cards driven from the real recipe window:
// its buttons open them, a card click shows the recipe in its editor.

#include "support/Fakes.h"
#include "core/platform/Dialogs.h"
#include "core/platform/Random.h"
#include "ui/printing/RecipeCardsWindow.h"
#include "ui/recipes/RecipeWindow.h"
#include "core/search/SearchCriteria.h"
#include "core/search/Vocabulary.h"
#include "core/base/SettingsFile.h"
#include "support/TestSupport.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace radovaru;
using namespace radovaru::test;

namespace {

struct Flow : ::testing::Test {
    TempHome home;
    FakeDialogs fake;
    FakeRandom rng;
    std::unique_ptr<RecipeWindow> window;
    void SetUp() override
    {
        ASSERT_TRUE(seedRecipeHome(home));
        setDialogs(&fake);
        setRandom(&rng);
        searchCriteria() = {};
        window = std::make_unique<RecipeWindow>();
        window->resize(1280, 760);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        setDialogs(&testDialogs());
        setRandom(nullptr);
    }
};

void clickCard(QWidget* cards, int index)
{
    QWidget* grid = child<QWidget>(cards, "Pic1");
    const QPoint at = cardCell(index, grid->width(), grid->height()).center().toPoint();
    QMouseEvent e(QEvent::MouseButtonPress, at, grid->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &e);
}

} // namespace

TEST_F(Flow, SearchThenCardShowsTheRecipeInTheEditor)
{
    rng.values = {0.9, 0.1, 0.5};
    std::vector<int> shown;
    whenModal("QKRCP_KY", [](QWidget* w) {
        child<QComboBox>(w, "cmb_zairyo")->setCurrentText("肉");
        auto* items = child<QListWidget>(w, "lst_zairyo");
        items->findItems(" 牛", Qt::MatchExactly).front()->setSelected(true);
        items->findItems(" ブタ", Qt::MatchExactly).front()->setSelected(true);
        child<QPushButton>(w, "cmd_serch")->click();
    });
    whenModal("QKRCP_DP", [&](QWidget* w) {
        shown = static_cast<RecipeCardsWindow*>(w)->shownPositions();
        clickCard(w, 2);
    });
    child<QPushButton>(window.get(), "cmd_serch")->click();
    auto* list = child<QListWidget>(window.get(), "List1");
    EXPECT_EQ(child<QComboBox>(window.get(), "Cmb_bunrui21")->currentText(), "検索結果");
    ASSERT_EQ(list->count(), 3); // 豚汁, ビーフシチュー (item " 牛 "), 牛丼
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(child<QLineEdit>(window.get(), "Txt_key1")->text(), "牛丼");
    EXPECT_TRUE(fake.messages().empty());
}

TEST_F(Flow, NoMatchReturnsToAllAndCardsPageFromTheFirst)
{
    whenModal("QKRCP_KY", [](QWidget* w) {
        child<QComboBox>(w, "cmb_mokuteki")->setCurrentText("鍋");
        child<QPushButton>(w, "cmd_serch")->click();
    });
    child<QPushButton>(window.get(), "cmd_serch")->click();
    EXPECT_EQ(fake.lastMessage(), "該当するレシピが見つかりませんでした");
    EXPECT_EQ(child<QComboBox>(window.get(), "Cmb_bunrui21")->currentText(), "全て");
    auto* list = child<QListWidget>(window.get(), "List1");
    ASSERT_EQ(list->count(), 5);

    list->clearSelection();
    std::vector<int> shown;
    whenModal("QKRCP_DP", [&](QWidget* w) {
        shown = static_cast<RecipeCardsWindow*>(w)->shownPositions();
        child<QPushButton>(w, "cmd_cancel")->click();
    });
    child<QPushButton>(window.get(), "Command1")->click();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->currentRow(), 0);
}
