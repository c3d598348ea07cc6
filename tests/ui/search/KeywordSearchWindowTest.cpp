#include "ui/search/KeywordSearchWindow.h"
#include "ui/base/IndentedItemDelegate.h"

#include "support/FakeRecipeWindow.h"
#include "support/Fakes.h"
#include "core/platform/Dialogs.h"
#include "core/platform/Random.h"
#include "ui/printing/RecipeCardsWindow.h"
#include "core/search/KeywordSearch.h"
#include "core/search/SearchCriteria.h"
#include "ui/base/SimpleComboBox.h"
#include "core/search/Vocabulary.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace radovaru;
using namespace radovaru::test;

namespace {

QListWidgetItem* findRow(QListWidget* list, const char* text)
{
    const QList<QListWidgetItem*> items = list->findItems(QString::fromUtf8(text), Qt::MatchExactly);
    return items.isEmpty() ? nullptr : items.front();
}

// A real click on a list row (press and release on its rectangle).
void clickIndex(QAbstractItemView* list, const QModelIndex& index)
{
    ASSERT_TRUE(index.isValid());
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QApplication::sendEvent(list->viewport(), &release);
}

void clickRow(QListWidget* list, QListWidgetItem* item)
{
    ASSERT_NE(item, nullptr);
    clickIndex(list, list->indexFromItem(item));
}

struct Fixture {
    TempHome home;
    FakeDialogs fake;
    FakeRandom rng;
    Fixture()
    {
        EXPECT_TRUE(WriteDefaultVocabulary());
        setDialogs(&fake);
        setRandom(&rng);
        searchCriteria() = {};
    }
    ~Fixture()
    {
        setDialogs(&testDialogs());
        setRandom(nullptr);
    }
};

const std::vector<std::string> kRecipes = {
    "肉,牛,牛丼,0|0|,3,0,牛肉\\nたまねぎ,,,,,,主菜,和風,,,,自分",
    "肉,ブタ,豚汁,0|0|,3,0,豚肉\\n大根,,,,,,スープ,和風",
    "肉,牛コマ,牛コマ炒め,0|0|,3,0,牛コマ,,,,,,主菜,中華",
    "魚,サバ,サバ味噌,0|0|,3,0,サバ,,,,,,主菜,和風",
};

} // namespace

TEST(KeywordSearchWindow, ControlsAtOpening)
{
    Fixture f;
    KeywordSearchWindow w;
    EXPECT_EQ(w.objectName(), "QKRCP_KY");
    EXPECT_EQ(w.windowTitle(), "検索");
    auto* zairyo = child<QComboBox>(&w, "cmb_zairyo");
    ASSERT_EQ(zairyo->count(), 22);
    EXPECT_EQ(zairyo->itemText(0), "");
    EXPECT_EQ(zairyo->currentIndex(), 0);
    EXPECT_EQ(child<QListWidget>(&w, "lst_zairyo")->count(), 199); // everything for ""
    EXPECT_EQ(child<QComboBox>(&w, "cmb_tema")->count(), 5);
    EXPECT_EQ(child<QComboBox>(&w, "cmb_mokuteki")->currentText(), "");
    EXPECT_EQ(child<QLabel>(&w, "lbl_help")->text(), "冷蔵庫に余ってる材料を選択してみましょう");
    EXPECT_EQ(child<QPushButton>(&w, "cmd_serch")->text(), "何食べたい？");
    EXPECT_EQ(child<QTimer>(&w, "Timer1")->interval(), 2500);
    const std::pair<const char*, const char*> labels[] = {
        {"Label1_0", "主材料"}, {"Label1_2", "手間"}, {"Label1_3", "費用"},
        {"Label1_4", "国籍"},   {"Label1_5", "特殊"}, {"Label1_6", "作者"}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(child<QLabel>(&w, name)->text(), text) << name;

    // Tab order (inner widgets such as the list's viewport stand between).
    const std::vector<std::string> order = {"cmb_mokuteki", "cmb_zairyo",  "lst_zairyo",
                                            "cmb_kokuseki", "cmb_tema",    "cmb_cost",
                                            "cmb_tokusyu",  "cmb_name"};
    std::vector<std::string> chain;
    QWidget* start = child<QWidget>(&w, "cmb_mokuteki");
    QWidget* at = start;
    do {
        const std::string name = at->objectName().toStdString();
        if (std::find(order.begin(), order.end(), name) != order.end())
            chain.push_back(name);
        at = at->nextInFocusChain();
    } while (at != start);
    EXPECT_EQ(chain, order);
}

TEST(KeywordSearchWindow, GroupClickTogglesItsItemsAndConfirmStoresCriteria)
{
    Fixture f;
    KeywordSearchWindow w;
    w.show();
    auto* list = child<QListWidget>(&w, "lst_zairyo");
    clickRow(list, findRow(list, "肉"));
    EXPECT_EQ(list->selectedItems().size(), 16); // 肉 and its 15 items
    EXPECT_TRUE(findRow(list, " 羊")->isSelected());
    EXPECT_FALSE(findRow(list, "鳥")->isSelected());
    clickRow(list, findRow(list, "肉"));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    clickRow(list, findRow(list, "肉"));
    clickRow(list, findRow(list, " 牛コマ")); // an item click toggles only itself
    EXPECT_EQ(list->selectedItems().size(), 15);
    child<QPushButton>(&w, "cmd_serch")->click();
    EXPECT_EQ(w.searchResult(), 1);
    EXPECT_EQ(searchCriteria().items.rfind("肉,牛,牛挽肉,", 0), 0u);
    EXPECT_EQ(searchCriteria().group, "");

    // The group box narrows the list; the search stores what is chosen.
    KeywordSearchWindow w2;
    w2.show();
    auto* zairyo = child<QComboBox>(&w2, "cmb_zairyo");
    zairyo->setCurrentText("肉");
    auto* items = child<QListWidget>(&w2, "lst_zairyo");
    ASSERT_EQ(items->count(), 15);
    clickRow(items, findRow(items, " 牛"));
    clickRow(items, findRow(items, " ブタ"));
    child<QComboBox>(&w2, "cmb_kokuseki")->setCurrentText("和風");
    child<QPushButton>(&w2, "cmd_serch")->click();
    SearchCriteria want;
    want.group = "肉";
    want.items = "牛,ブタ,";
    want.cuisine = "和風";
    EXPECT_EQ(searchCriteria(), want);
}

TEST(KeywordSearchWindow, ItemsShowIndentedByAFullWidthBlankAndKeepTheirText)
{
    Fixture f;
    KeywordSearchWindow w;
    w.show();
    auto* list = child<QListWidget>(&w, "lst_zairyo");
    QListWidgetItem* group = findRow(list, "肉");
    QListWidgetItem* item = findRow(list, " 牛");
    ASSERT_TRUE(group && item);
    EXPECT_EQ(item->text(), " 牛"); // the stored form that tells items from groups
    // On screen the item stands one kanji further right than its group; a
    // half-width blank would move it by a quarter of that.
    QStyleOptionViewItem opt;
    opt.initFrom(list->viewport());
    opt.font = list->font();
    const int kanji = QFontMetrics(list->font()).horizontalAdvance(QString::fromUtf8("牛"));
    QAbstractItemDelegate* d = list->itemDelegate();
    const int shift = d->sizeHint(opt, list->indexFromItem(item)).width()
                      - d->sizeHint(opt, list->indexFromItem(group)).width();
    EXPECT_GE(shift, kanji * 9 / 10);
    EXPECT_EQ(indentedForDisplay(" 牛"), "　牛");
    EXPECT_EQ(indentedForDisplay("肉"), "肉");
    EXPECT_EQ(indentedForDisplay(""), "");
}

TEST(KeywordSearchWindow, KindOfDishListStaysOpen)
{
    Fixture f;
    KeywordSearchWindow w;
    w.show();
    QApplication::processEvents();
    auto* box = static_cast<SimpleComboBox*>(child<QComboBox>(&w, "cmb_mokuteki"));
    QListView* list = box->listView();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->model()->rowCount(), 15);
    clickIndex(list, list->model()->index(2, 0));
    EXPECT_EQ(box->currentText(), "主菜");
    box->setCurrentIndex(0);
    EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST(KeywordSearchWindow, HintCounterRunsAcrossOpenings)
{
    Fixture f;
    hintCounter() = 0;
    {
        KeywordSearchWindow w;
        auto* timer = child<QTimer>(&w, "Timer1");
        EXPECT_TRUE(timer->isActive());
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(timer, "timeout");
        EXPECT_EQ(child<QLabel>(&w, "lbl_help")->text(), "食べたい材料を選択してみましょう");
    }
    KeywordSearchWindow w;
    auto* timer = child<QTimer>(&w, "Timer1");
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(child<QLabel>(&w, "lbl_help")->text(), "主材料だけでも検索できます");
    for (int i = 0; i < 4; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(child<QLabel>(&w, "lbl_help")->text(), "冷蔵庫に余ってる材料を選択してみましょう");
    EXPECT_EQ(hintCounter(), 0);
}

TEST(KeywordSearchWindow, SearchListsMatchesAndShowsCards)
{
    Fixture f;
    FakeRecipeWindow recipes(writeRecipeFile(f.home, kRecipes));
    recipes.show();
    f.rng.values = {0.7, 0.2};
    findKeyword() = "old keyword";
    std::vector<int> shown;
    whenModal("QKRCP_KY", [](QWidget* w) {
        child<QComboBox>(w, "cmb_zairyo")->setCurrentText("肉");
        auto* items = child<QListWidget>(w, "lst_zairyo");
        findRow(items, " 牛")->setSelected(true);
        findRow(items, " ブタ")->setSelected(true);
        child<QPushButton>(w, "cmd_serch")->click();
    });
    whenModal("QKRCP_DP", [&](QWidget* w) {
        shown = static_cast<RecipeCardsWindow*>(w)->shownPositions();
        child<QPushButton>(w, "cmd_cancel")->click();
    });
    runKeywordSearch(&recipes);
    EXPECT_EQ(findKeyword(), "");
    EXPECT_EQ(recipes.Cmb_bunrui21->currentText(), "検索結果");
    ASSERT_EQ(recipes.List1->count(), 2);
    EXPECT_EQ(recipes.List1->item(0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(recipes.List1->item(1)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(shown, (std::vector<int>{0, 1})); // both matches, chosen at random
    EXPECT_TRUE(f.fake.shown.empty());

    // The same category again: the list is refilled with the new criteria.
    whenModal("QKRCP_KY", [](QWidget* w) {
        child<QComboBox>(w, "cmb_mokuteki")->setCurrentText("主菜");
        child<QPushButton>(w, "cmd_serch")->click();
    });
    whenModal("QKRCP_DP", [](QWidget* w) { w->close(); });
    runKeywordSearch(&recipes);
    EXPECT_EQ(recipes.List1->count(), 3);
}

TEST(KeywordSearchWindow, NoMatchAndCancel)
{
    Fixture f;
    FakeRecipeWindow recipes(writeRecipeFile(f.home, kRecipes));
    whenModal("QKRCP_KY", [](QWidget* w) {
        child<QComboBox>(w, "cmb_zairyo")->setCurrentText("果物");
        child<QPushButton>(w, "cmd_serch")->click();
    });
    runKeywordSearch(&recipes);
    ASSERT_EQ(f.fake.shown.size(), 1u);
    EXPECT_EQ(f.fake.shown[0].text, "該当するレシピが見つかりませんでした");
    EXPECT_EQ(f.fake.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(recipes.Cmb_bunrui21->currentText(), "全て");
    EXPECT_EQ(recipes.List1->count(), 4);

    // Closing by the close box changes nothing.
    const SearchCriteria before = searchCriteria();
    const int refreshes = recipes.refreshes;
    whenModal("QKRCP_KY", [](QWidget* w) {
        child<QComboBox>(w, "cmb_zairyo")->setCurrentText("肉");
        w->close();
    });
    runKeywordSearch(&recipes);
    EXPECT_EQ(searchCriteria(), before);
    EXPECT_EQ(recipes.refreshes, refreshes);
    EXPECT_EQ(recipes.Cmb_bunrui21->currentText(), "全て");
}
