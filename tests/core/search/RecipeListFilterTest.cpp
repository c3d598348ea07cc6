#include "core/search/RecipeListFilter.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace radovaru;

namespace {

RecordFields record(const std::string& group, const std::string& item, const std::string& name,
                    const std::string& flags = "0|0|0|0|0|0|0|", const std::string& purpose = "",
                    const std::string& cuisine = "", const std::string& author = "")
{
    RecordFields f(18);
    f[0] = group;
    f[1] = item;
    f[2] = name;
    f[3] = flags;
    f[12] = purpose;
    f[13] = cuisine;
    f[17] = author;
    return f;
}

// Record number -> record, as a small recipe file would number them.
const std::map<int, RecordFields>& sample()
{
    static const std::map<int, RecordFields> records = {
        {2, record("肉", "牛", "牛丼", "0|1|0|0|0|0|0|", "主菜", "和風", "自分")},
        {3, record("肉", " 牛 ", "牛すき", "0|0|", "鍋", "和風", "夫")},
        {4, record("肉", "牛コマ", "牛コマ炒め", "0|0|0|0|0|0|0|", "主菜", "中華")},
        {5, record("肉", "ブタ", "豚汁", "0|0|0|0|0|0|0|", "スープ", "和風", "自分")},
        {6, record("肉", "", "肉団子", "0|0|0|0|0|0|0|", "その他")},
        {7, record("魚", "サバ", "サバ味噌", "0|1|0|0|0|0|0|", "主菜", "和風")},
        {8, record("魚貝類", "イカ", "イカ焼き", "0|0|0|0|0|0|0|", "主菜")},
        {9, record("野菜", "", "野菜炒め", "", "副菜")},
        {10, record("お気入", "", "記念の一品")},
        {11, record("", "", "名無し")},
        {12, RecordFields{"卵"}}, // a short line: one field
    };
    return records;
}

std::vector<int> listed(const ListFilter& filter)
{
    std::vector<int> out;
    for (const auto& [n, f] : sample()) {
        if (recordMatches(filter, f))
            out.push_back(n);
    }
    return out;
}

} // namespace

TEST(RecipeListFilter, CategoriesListWhatTheirRuleSays)
{
    struct Row { const char* name; const char* category; const char* sub; std::vector<int> expected; };
    const Row rows[] = {
        {"all", "全て", "", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"all, sub other: empty item only", "全て", " その他", {6, 9, 10, 11, 12}},
        {"group", "肉", "", {2, 3, 4, 5, 6}},
        {"group and item, fields trimmed", "肉", " 牛", {2, 3}},
        {"group with other", "肉", " その他", {6}},
        {"genre without sub", "ジャンル", "", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"genre", "ジャンル", "主菜", {2, 4, 7, 8}},
        {"genre other is the word その他", "ジャンル", " その他", {6}},
        {"favourites, and the group literally お気入", "お気入", "", {2, 7, 10}},
        {"favourites with other", "お気入", " その他", {2, 7, 10}},
        {"unknown group", "果物", "", {}},
        {"empty category acts as all", "", "牛", {2, 3}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(listed({r.category, r.sub, {}}), r.expected) << r.name;
}

TEST(RecipeListFilter, SearchCriteria)
{
    struct Row { const char* name; SearchCriteria c; std::vector<int> expected; };
    auto group = [](const char* g) { SearchCriteria c; c.group = g; return c; };
    auto items = [](const char* g, const char* i) { SearchCriteria c; c.group = g; c.items = i; return c; };
    SearchCriteria purposeAndAuthor;
    purposeAndAuthor.purpose = "主菜";
    purposeAndAuthor.cuisine = "和風";
    SearchCriteria author;
    author.author = "自分";
    const Row rows[] = {
        {"nothing set lists everything", {}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"group is a substring test", group("魚貝類"), {7, 8}},
        {"group 肉", group("肉"), {2, 3, 4, 5, 6}},
        {"items are whole words", items("肉", "牛,ブタ,"), {2, 3, 5}},
        {"listed group name takes its whole group", items("", "肉,牛,"), {2, 3, 4, 5, 6}},
        {"group name ending a listed word", items("", "焼き魚,"), {7}},
        {"first listed word matches too", items("", "牛コマ,"), {4}},
        {"exact fields", purposeAndAuthor, {2, 7}},
        {"author", author, {2, 5}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(listed({"検索結果", "", r.c}), r.expected) << r.name;
}

TEST(RecipeListFilter, RowTextAndGroupKeys)
{
    EXPECT_EQ(listRowText(record(" 肉", "牛", "牛丼 ")), " 肉\t 牛丼 ");
    EXPECT_EQ(listRowText(RecordFields{}), "\t ");

    const std::vector<std::string> rows = {"ごはん\t a", "肉\t b", "肉\t c", "肉\t d", "魚\t e",
                                           "\t f"};
    struct Row { const char* name; int selected; int previous; int next; };
    const Row cases[] = {
        {"first row", 0, -1, 1},
        {"inside a group", 2, 0, 4},
        {"last of a group", 3, 0, 4},
        {"before a row without group", 4, 3, 5},
        {"row without group: no move right", 5, 4, -1},
        {"nothing selected", -1, -1, -1},
    };
    for (const Row& c : cases) {
        EXPECT_EQ(previousGroupRow(rows, c.selected), c.previous) << c.name;
        EXPECT_EQ(nextGroupRow(rows, c.selected), c.next) << c.name;
    }
}

TEST(RecipeListFilter, FindWalksHitsAndRestarts)
{
    // Header lines and the column header hold the keyword too but are no recipes.
    const std::string file = test::dataPath("search/find.csv");
    RecipeFind find;
    findKeyword() = "old";
    find.startRecord = 9;
    find.reset();
    EXPECT_EQ(find.startRecord, 0);
    EXPECT_EQ(findKeyword(), "");

    struct Step { FindDialogResult result; const char* keyword; int hit; };
    const Step steps[] = {
        {FindDialogResult::Search, "BEEF", 2},     // case folded, quotes included
        {FindDialogResult::SearchNext, "BEEF", 4},
        {FindDialogResult::SearchNext, "BEEF", 0}, // 検索終了
        {FindDialogResult::Search, "beef", 2},     // starts again from the first recipe
        {FindDialogResult::Search, ",\"bee", 2},   // separators and quotes are text
        {FindDialogResult::Search, "", 2},         // the empty keyword is everywhere
        {FindDialogResult::SearchNext, "", 3},
        {FindDialogResult::SearchNext, "ソース表", 5},
    };
    int i = 0;
    for (const Step& s : steps) {
        ASSERT_TRUE(find.apply(s.result));
        EXPECT_EQ(findNextRecipe(file, find, s.keyword), s.hit) << "step " << i++;
    }
    EXPECT_FALSE(find.apply(FindDialogResult::Cancelled));
    EXPECT_EQ(findNextRecipe(test::dataPath("search/missing.csv"), find, ""), 0);
}

TEST(RecipeListFilter, FindGivesTheWindowTurnsOnALongScan)
{
    test::TempHome home;
    std::string text = std::string(kColumnHeaderLine) + "\r\n";
    for (int i = 0; i < 3000; ++i)
        text += "\"a\",\"b\",\"dish" + std::to_string(i) + "\"\r\n";
    text += "\"a\",\"b\",\"last\"\r\n";
    test::writeBytes(home.file("long.csv"), text);
    RecipeFind find;
    find.reset();
    int turns = 0;
    EXPECT_EQ(findNextRecipe(home.file("long.csv"), find, "LAST", [&turns] { ++turns; }), 3002);
    EXPECT_GE(turns, 10) << "the scan of 3,000 recipes lets pending events run";
}
