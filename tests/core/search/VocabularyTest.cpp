#include "support/Fakes.h"
#include "core/search/Vocabulary.h"

#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace radovaru;
using namespace radovaru::test;
using Words = std::vector<std::string>;

TEST(Vocabulary, ReadsSectionsGroupsAndItemsOfAnEditedFile)
{
    const std::string path = dataPath("vocabulary/edges.txt");
    struct Row { const char* name; const char* section; const char* group; Words expected; };
    const Row rows[] = {
        {"comma cut, blank line skipped", "[目的]", "", {"主菜", "副菜"}},
        {"group names; full-width space is a group", "[材料]", "", {"肉", "　魚", "卵", "野菜"}},
        {"items keep one space, trailing spaces cut", "[材料]", "肉", {" 牛", " ブタ"}},
        {"group without items", "[材料]", "卵", {}},
        {"last group of the section", "[材料]", "野菜", {" なす"}},
        {"everything of the first section", "[材料]", "全て",
         {"肉", " 牛", " ブタ", "　魚", " アジ", "卵", "野菜", " なす"}},
        {"second header never reached", "[材料]", "二番目", {}},
        {"unknown group", "[材料]", "果物", {}},
        {"section of blank lines only", "[作者]", "", {}},
        {"missing section", "[国籍2]", "", {}},
        {"other sections ignore the group", "[国籍]", "肉", {"和風"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LoadCategoryListFrom(path, r.section, r.group), r.expected) << r.name;
    EXPECT_EQ(LoadCategoryListFromText("[国籍]\r和風\r洋風\n中華", "[国籍]", ""),
              (Words{"和風", "洋風", "中華"}));
}

TEST(Vocabulary, MissingFileIsEmpty)
{
    TempHome home;
    EXPECT_TRUE(LoadCategoryList("[材料]", "全て").empty());
    EXPECT_TRUE(searchComboEntries("cmb_mokuteki").empty());
    EXPECT_EQ(searchComboEntries("cmb_cost"), (Words{"格安", "普通", "リッチ"}));
}

TEST(Vocabulary, DefaultFileIsCp932WithEveryEntry)
{
    TempHome home;
    writeBytes(home.file("radovaru.txt"), "old content");
    ASSERT_TRUE(WriteDefaultVocabulary());
    const std::string bytes = readBytes(home.file("radovaru.txt"));
    EXPECT_EQ(bytes.substr(0, 8), "[\x8D\xDE\x97\xBF]\r\n"); // "[材料]" in CP932
    for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        ASSERT_EQ(bytes[i - 1], '\r') << "bare LF at " << i;
    bool ok = false;
    EXPECT_EQ(decodeCp932(bytes, &ok), defaultVocabularyText());
    EXPECT_TRUE(ok);

    const Words all = LoadCategoryList("[材料]", "全て");
    const Words groups = LoadCategoryList("[材料]", "");
    EXPECT_EQ(all.size(), 199u);
    EXPECT_EQ(groups.size(), 21u);
    EXPECT_EQ(all.front(), "ごはん");
    EXPECT_EQ(all[1], " ごはん");
    EXPECT_EQ(all.back(), " ビール");
    EXPECT_TRUE(LoadCategoryList("[材料]", "卵").empty());
    EXPECT_EQ(LoadCategoryList("[材料]", "小麦粉").size(), 7u);
    EXPECT_EQ(LoadCategoryList("[材料]", "酒"),
              (Words{" 日本酒", " ワイン", " 焼酎", " ウオッカ", " ウイスキー", " ビール"}));
    EXPECT_EQ(LoadCategoryList("[目的]", "").size(), 14u);
    EXPECT_EQ(LoadCategoryList("[目的]", "").back(), "酒");
    EXPECT_EQ(LoadCategoryList("[国籍]", ""),
              (Words{"和風", "洋風", "中華", "フレンチ", "イタリアン", "アジアン", "その他"}));
    EXPECT_EQ(LoadCategoryList("[作者]", ""), (Words{"自分", "夫", "妻"}));
}

TEST(Vocabulary, SelectOrAddMatchesTrimmedWords)
{
    struct Row { const char* name; const char* value; int index; Words after; };
    const Row rows[] = {
        {"leading space ignored", " 牛", 1, {"", "牛"}},
        {"missing word appended trimmed", " ブタ ", 2, {"", "牛", "ブタ"}},
        {"empty value selects the empty entry", "", 0, {"", "牛"}},
    };
    for (const Row& r : rows) {
        Words entries = {"", "牛"};
        EXPECT_EQ(selectOrAddIndex(entries, r.value), r.index) << r.name;
        EXPECT_EQ(entries, r.after) << r.name;
    }
}

TEST(Vocabulary, HelpTextShownAsInformation)
{
    FakeDialogs fake;
    setDialogs(&fake);
    ShowCategoryHelp();
    setDialogs(&testDialogs());
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(fake.shown[0].title, "");
    const std::string& t = fake.shown[0].text;
    EXPECT_EQ(t.rfind("１．分類を自由に変えれます。RADOVARU.iniの[RADOVARU]にBUNRUI3を追加してください。"
                      "\r\n　　BUNRUI3=入試,Ａ大学,Ｂ大学\r\n\r\nその他の説明は",
                      0),
              0u);
    EXPECT_NE(t.find("を見にきてください\r\nreadme.txtにも多少の説明は書いてあります\r\n\r\n"),
              std::string::npos);
}
