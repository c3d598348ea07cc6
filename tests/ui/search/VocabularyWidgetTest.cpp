#include "ui/base/VocabularyCombos.h"

#include "core/search/Vocabulary.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

using namespace radovaru;
using namespace radovaru::test;

namespace {
QStringList texts(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}
} // namespace

TEST(VocabularyWidget, FillsCriterionBoxesByName)
{
    TempHome home;
    ASSERT_TRUE(WriteDefaultVocabulary());
    QWidget window;
    for (const char* name : {"cmb_mokuteki", "cmb_kokuseki", "cmb_cost", "cmb_tema",
                             "cmb_tokusyu", "cmb_name"}) {
        auto* c = new QComboBox(&window);
        c->setObjectName(name);
    }
    FillSearchCombos(&window);
    auto box = [&](const char* n) { return window.findChild<QComboBox*>(n); };
    EXPECT_EQ(texts(box("cmb_tema")), (QStringList{"", "超簡単", "簡単", "普通", "本格的"}));
    EXPECT_EQ(texts(box("cmb_tokusyu")),
              (QStringList{"", "ダイエット食", "離乳食", "糖尿病食", "減塩食"}));
    EXPECT_EQ(texts(box("cmb_name")), (QStringList{"", "自分", "夫", "妻"}));
    EXPECT_EQ(box("cmb_mokuteki")->count(), 15);
    EXPECT_EQ(box("cmb_kokuseki")->count(), 8);
    for (QComboBox* c : window.findChildren<QComboBox*>())
        EXPECT_EQ(c->currentIndex(), 0) << c->objectName().toStdString();
}

TEST(VocabularyWidget, AppendsToListsAndSelectsOrAdds)
{
    TempHome home;
    ASSERT_TRUE(WriteDefaultVocabulary());
    QListWidget list;
    list.addItem("keep");
    LoadCategoryList("[材料]", "卵", &list);
    EXPECT_EQ(list.count(), 1); // nothing appended, nothing cleared
    LoadCategoryList("[材料]", "鳥", &list);
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list.item(1)->text(), " 鶏");

    QComboBox combo;
    combo.addItems({"", "牛"});
    SelectOrAddItem(" 牛", &combo);
    EXPECT_EQ(combo.currentIndex(), 1);
    SelectOrAddItem("羊 ", &combo);
    EXPECT_EQ(texts(&combo), (QStringList{"", "牛", "羊"}));
    EXPECT_EQ(combo.currentIndex(), 2);
    SelectOrAddItem("", &combo);
    EXPECT_EQ(combo.currentIndex(), 0);
}
