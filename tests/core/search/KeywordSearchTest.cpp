#include "core/search/KeywordSearch.h"

#include <gtest/gtest.h>

using namespace radovaru;

TEST(KeywordSearch, StoresTrimmedCriteria)
{
    KeywordChoices in;
    in.group = "肉";
    in.selectedItems = {" 牛", " ブタ"};
    in.purpose = "主菜";
    in.author = " 自分 ";
    SearchCriteria c = criteriaFromChoices(in);
    EXPECT_EQ(c.group, "肉");
    EXPECT_EQ(c.items, "牛,ブタ,");
    EXPECT_EQ(c.purpose, "主菜");
    EXPECT_EQ(c.author, "自分");
    EXPECT_EQ(c.cuisine, "");

    in = {};
    in.group = "全て";
    in.selectedItems = {"肉", " 牛"}; // a selected group name is listed like an item
    c = criteriaFromChoices(in);
    EXPECT_EQ(c.group, "");
    EXPECT_EQ(c.items, "肉,牛,");
    EXPECT_EQ(criteriaFromChoices({}), SearchCriteria{});
}

TEST(KeywordSearch, HintsCycleThroughEightTexts)
{
    int counter = 0;
    std::vector<std::string> shown;
    for (int i = 0; i < 9; ++i)
        shown.push_back(advanceHint(counter));
    EXPECT_EQ(shown[0], "料理に使う主材料を選択してみましょう");
    EXPECT_EQ(shown[1], "「何食べたい？」ボタンでおかずを自動選択");
    EXPECT_EQ(shown[6], "検索ボタンでは、検索したおかずを一覧表示");
    EXPECT_EQ(shown[7], kFirstHint);
    EXPECT_EQ(shown[8], shown[0]);
    EXPECT_EQ(counter, 1);
}

TEST(KeywordSearch, GroupRowTakesItsItems)
{
    const std::vector<std::string> rows = {"ごはん", " ごはん", " もち", "卵", "肉", " 牛", " ブタ"};
    struct Row { const char* name; int clicked; std::vector<int> items; };
    const Row cases[] = {
        {"first group", 0, {1, 2}},
        {"group without items", 3, {}},
        {"last group", 4, {5, 6}},
        {"an item row", 5, {}},
        {"out of range", 9, {}},
    };
    for (const Row& c : cases)
        EXPECT_EQ(groupItemRows(rows, c.clicked), c.items) << c.name;
}
