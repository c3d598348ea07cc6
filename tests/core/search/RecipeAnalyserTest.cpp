// Recipes pasted as plain text, as cooks copy them from recipe pages and
// mails, and what each box of the editor must receive.

#include "core/search/RecipeAnalyser.h"

#include "core/platform/Cp932.h"
#include "support/AnalysisCases.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace radovaru;

namespace {

using test::checkCase;
using Field = test::AnalysisField;
using test::Expect;
using test::TextCase;

} // namespace

// Whole recipes in the shapes recipe sites and mails give them.
TEST(RecipeAnalyser, WholeRecipes)
{
    const std::vector<TextCase> cases = {
        {"site page with headings, nutrients and a point",
         "豚の生姜焼き\n"
         "\n"
         "ご飯がすすむ定番のおかずです。\n"
         "調理時間：約20分\n"
         "\n"
         "材料（2人分）\n"
         "・豚ロース薄切り肉　200g\n"
         "・玉ねぎ　1/2個\n"
         "・しょうが　1かけ\n"
         "\n"
         "作り方\n"
         "1. 玉ねぎは薄切りにする。\n"
         "2. フライパンに油を熱し、\n"
         "豚肉を焼く。\n"
         "3.\n"
         "たれを加えて煮からめる。\n"
         "\n"
         "ポイント\n"
         "しょうがはたっぷりと。\n",
         {{F(title), "豚の生姜焼き"},
          {F(description), "ご飯がすすむ定番のおかずです。\n調理時間:約20分"},
          {F(servings), "2"},
          {F(time), "20分"},
          {F(ingredients), "豚ロース薄切り肉 200g\n玉ねぎ 1/2個\nしょうが 1かけ"},
          {F(steps), "1. 玉ねぎは薄切りにする。\n2. フライパンに油を熱し、豚肉を焼く。\n3.たれを加えて煮からめる。"},
          {F(memo), "しょうがはたっぷりと。"},
          {F(kind), "主菜"},
          {F(group), "肉"},
          {F(item), "ブタ"}}},
        {"bracketed headings, servings in the second line, cost and cuisine words",
         "★簡単！鶏のから揚げ★\r\n"
         "(4人前)\r\n"
         "ジューシーで冷めてもおいしい和風から揚げです。\r\n"
         "費用：300円（格安）\r\n"
         "\r\n"
         "【材料】\r\n"
         "鶏もも肉…2枚（600グラム）\r\n"
         "しょうゆ…大さじ3\r\n"
         "\r\n"
         "【作り方】\r\n"
         "(1)鶏肉は一口大に切る。\r\n"
         "(2)片栗粉をまぶして揚げる。\r\n"
         "\r\n"
         "【ポイント】\r\n"
         "二度揚げするとカリッと仕上がります。\r\n",
         {{F(title), "簡単!鶏のから揚げ"},
          {F(servings), "4"},
          {F(description), "ジューシーで冷めてもおいしい和風から揚げです。\n費用:300円(格安)"},
          {F(ingredients), "鶏もも肉 2枚(600g)\nしょうゆ 大さじ3"},
          {F(steps), "(1)鶏肉は一口大に切る。\n(2)片栗粉をまぶして揚げる。"},
          {F(memo), "二度揚げするとカリッと仕上がります。"},
          {F(cuisine), "和風"},
          {F(cost), "格安"},
          {F(kind), "主菜"},
          {F(group), "鳥"},
          {F(item), ""}}},
        {"no headings: numbered lines start the method, ingredient lines open the ingredients",
         "かぼちゃの煮物\n"
         "ほっくり甘い、ごはんに合う定番の煮物。\n"
         "かぼちゃ 1/4個\n"
         "だし 300cc\n"
         "1．かぼちゃは種を取り、一口大に切る。\n"
         "2．鍋にだしと調味料を入れて\n"
         "弱火で15分煮る。\n",
         {{F(description), "ほっくり甘い、ごはんに合う定番の煮物。"},
          {F(ingredients), "かぼちゃ 1/4個\nだし 300cc"},
          {F(steps), "1.かぼちゃは種を取り、一口大に切る。\n2.鍋にだしと調味料を入れて\n弱火で15分煮る。"},
          {F(time), ""},
          {F(kind), "主菜"},
          {F(group), "野菜"},
          {F(item), "かぼちゃ"}}},
        {"a nutrition block read line by line",
         "チキンソテー\n"
         "1人分の栄養価\n"
         "エネルギー　420kcal\n"
         "たんぱく質 25g\n"
         "蛋白質：30.5ｇ\n"
         "脂質 18.2g\n"
         "炭水化物 12g\n"
         "塩分 1.8g\n",
         {{F(servings), "1"},
          {F(calories), "420"},
          {F(protein), "30.5"},
          {F(fat), "18.2"},
          {F(carbohydrate), "12"},
          {F(salt), "1.8"},
          {F(memo), "1人分の栄養価\nエネルギー 420kcal\nたんぱく質 25g\n蛋白質:30.5g\n脂質 18.2g\n炭水化物 12g\n塩分 1.8g"},
          {F(kind), "主菜"},
          {F(group), "鳥"}}},
    };
    for (const auto& c : cases)
        checkCase(c);
}

// One behaviour per row, each in a small text of its own.
TEST(RecipeAnalyser, SectionRules)
{
    const std::vector<TextCase> cases = {
        {"材料 heading with servings in full-width brackets",
         "肉じゃが\n材料（2人分）\nじゃがいも 3個\n",
         {{F(servings), "2"}, {F(ingredients), "じゃがいも 3個"}, {F(description), ""}}},
        {"a sentence about 材料費 is no heading",
         "節約カレー\n材料費は300円です\nたまねぎ 1個\n",
         {{F(description), ""}, {F(ingredients), "材料費は300円です\nたまねぎ 1個"}}},
        {"material heading with a colon keeps the text after it",
         "卵焼き\n材料：卵3個\n",
         {{F(ingredients), "卵3個"}}},
        {"作り方 anywhere stops numbered lines from starting the method",
         "ねぎ焼き\n作り方が簡単なので、忙しい日にどうぞ。\n1. ねぎを刻む。\n2. 生地と混ぜて焼く。\n",
         {{F(steps), ""},
          {F(ingredients), "作り方が簡単なので\n忙しい日にどうぞ。\n1. ねぎを刻む。\n2. 生地と混ぜて焼く。"}}},
        {"a step number alone on its line joins the next line",
         "鮭のムニエル\n材料\n鮭 2切れ\n作り方\n1.\n鮭に小麦粉をまぶす。\n2.\nバターで焼く。\n",
         {{F(steps), "1.鮭に小麦粉をまぶす。\n2.バターで焼く。"}, {F(ingredients), "鮭 2切れ"}}},
        {"手　順 with an ideographic space is no heading after the width table",
         "大根の煮物\n材料(2人分)\n大根 1/3本\n手　順\n1) 大根を切る。\n2) 煮る。\n",
         {{F(steps), ""}, {F(ingredients), "大根 1/3本\n手 順\n1) 大根を切る\n2) 煮る"}}},
        {"one-line ingredients separated by 、 become one per line",
         "きゅうりの酢の物\n材料：きゅうり1本、わかめ10g、酢大さじ2\n作り方：きゅうりを薄切りにして、わかめと和える。\n",
         {{F(ingredients), "きゅうり1本\nわかめ10g\n酢大さじ2"},
          {F(steps), "きゅうりを薄切りにして、わかめと和える。"},
          {F(kind), "副菜"},
          {F(group), "野菜"},
          {F(item), "きゅうり"}}},
        {"a long ingredient list keeps its 、",
         "具だくさん汁\n材料：" + std::string(30, 'x') + "、" + std::string(70, 'y') + "\n",
         {{F(ingredients), std::string(30, 'x') + "、" + std::string(70, 'y')}}},
        {"a one-line list just under 100 characters (a line break counts two) is split",
         "汁\n材料：" + std::string(47, 'a') + "、" + std::string(49, 'b') + "\n",
         {{F(ingredients), std::string(47, 'a') + "\n" + std::string(49, 'b')}}},
        {"a one-line list of 100 characters with its line break is not",
         "汁\n材料：" + std::string(48, 'a') + "、" + std::string(49, 'b') + "\n",
         {{F(ingredients), std::string(48, 'a') + "、" + std::string(49, 'b')}}},
        {"コメント: opens the tips and is cut away",
         "ハンバーグ\nひき肉 300g\nコメント：子供に人気です\n",
         {{F(memo), "子供に人気です"}, {F(ingredients), "ひき肉 300g"}}},
        {"ワンポイント: opens the tips and is cut away",
         "冷やしトマト\nトマト 2個\nワンポイント：よく冷やすとおいしい\n",
         {{F(memo), "よく冷やすとおいしい"}, {F(ingredients), "トマト 2個"}}},
        {"steps in one line separated by | k",
         "ゆで麺\n作り方\n| 1 湯を沸かす | 2 麺をゆでる | 3 器に盛る\n",
         {{F(steps), "1. 湯を沸かす\n2. 麺をゆでる\n3. 器に盛る"}}},
        {"作り方 with text after it keeps only the text",
         "焼きなす\n作り方:なすを丸ごと焼く。\n",
         {{F(steps), "なすを丸ごと焼く。"}}},
        {"<作り方> alone is dropped",
         "焼きなす\n<作り方>\nなすを焼く。\n",
         {{F(steps), "なすを焼く。"}}},
        {"a method broken after a particle or a comma is joined",
         "湯豆腐\n作り方\n鍋に\n昆布を入れ、\n━━━━━━\n豆腐を温める。\n",
         {{F(steps), "鍋に昆布を入れ、豆腐を温める。"}}},
        {"separator lines never become the title or an ingredient",
         "＝＝＝＝＝＝\n肉じゃが\n材料\nじゃがいも 2個\n------\n牛肉 100g\n",
         {{F(title), "肉じゃが"}, {F(ingredients), "じゃがいも 2個\n牛肉 100g"}}},
        {"indented tips are shifted left as a block",
         "ゼリー\nワンポイント：\n　　冷やし固める。\n　　　器に盛る。\n",
         {{F(memo), "冷やし固める。\n 器に盛る。"}}},
        {"the title loses its decoration symbols and wave dashes",
         "◆春の～ちらし寿司◆\n",
         {{F(title), "春の ちらし寿司"}, {F(kind), "ご飯/麺"}}},
    };
    for (const auto& c : cases)
        checkCase(c);
}

TEST(RecipeAnalyser, ValuesReadFromLines)
{
    const std::vector<TextCase> cases = {
        {"cooking time after 時間 and a colon, 約 skipped", "煮物\n調理時間：約20分\n", {{F(time), "20分"}}},
        {"cooking time after 料理時間 with spaces", "煮物\n料理時間　約 40分\n", {{F(time), "40分"}}},
        {"a range of minutes", "煮物\n調理時間 15～20分\n", {{F(time), "15～20分"}}},
        {"Unix wave dash reads as the Windows one", "煮物\n調理時間 15〜20分\n", {{F(time), "15～20分"}}},
        {"hours without minutes are no cooking time", "煮物\n所要時間：1時間\n", {{F(time), ""}}},
        {"the first cooking time wins", "煮物\n調理時間:10分\n調理時間:50分\n", {{F(time), "10分"}}},
        {"servings in kanji", "おでん\n四人分\n", {{F(servings), "4"}}},
        {"a range of servings", "カレー\n2〜3人分\n", {{F(servings), "2～3"}}},
        {"date from a line with 月 and 日", "鍋\n2003年1月15日(水)作成\n", {{F(date), "2003年1月15日"}}},
        {"date from the dinner mail marker", "鍋\n今日の夕食<2002/05/12>\n",
         {{F(date), "2002/05/12"}, {F(description), ""}}},
        {"the dinner marker at the very end", "鍋\n今日の夕食<200", {{F(date), "200"}}},
        {"calorie range and the ㌍ sign", "鍋\n300～400㌍\n", {{F(calories), "300～400"}}},
        {"cuisine: a later line sets it again", "鍋\nイタリア風\n和食の定番\n", {{F(cuisine), "和風"}}},
        {"cuisine from the dish table wins over the text", "きつねうどん\n中華だし使用\n",
         {{F(cuisine), "和風"}, {F(item), "うどん"}}},
        {"special diet", "おかゆ\n離乳食にも\n", {{F(specialDiet), "離乳食"}}},
        {"cost words", "ステーキ\n豪華な一皿\n", {{F(cost), "リッチ"}, {F(group), "肉"}}},
    };
    for (const auto& c : cases)
        checkCase(c);
}

TEST(RecipeAnalyser, LineBreakStylesGiveTheSameResult)
{
    const std::string lf = "肉じゃが\n材料(2人分)\nじゃがいも 3個\n作り方\n1. 煮る。\n";
    std::string crlf, cr;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    RecipeAnalysis a = AnalyseRecipeText(lf), b = AnalyseRecipeText(crlf), c = AnalyseRecipeText(cr);
    for (Field f : {&RecipeAnalysis::title, &RecipeAnalysis::ingredients, &RecipeAnalysis::steps,
                    &RecipeAnalysis::servings}) {
        EXPECT_EQ(a.*f, b.*f);
        EXPECT_EQ(a.*f, c.*f);
    }
    EXPECT_EQ(a.ingredients, "じゃがいも 3個");
}

TEST(RecipeAnalyser, WebPageSpacesAreSpaces)
{
    // No-break spaces from HTML and zero-width marks that CP932 cannot hold.
    RecipeAnalysis r = AnalyseRecipeText("\xEF\xBB\xBF肉じゃが\n材料\nじゃがいも\xC2\xA0\xC2\xA0" "3個\xE2\x80\x8B\n");
    EXPECT_EQ(r.title, "肉じゃが");
    EXPECT_EQ(r.ingredients, "じゃがいも 3個");
}

TEST(RecipeAnalyser, ExtractNumber)
{
    struct Row {
        const char* name;
        const char* text;
        const char* keywords;
        const char* digits;
        const char* units;
        const char* expected;
    };
    const Row rows[] = {
        {"calories before the unit", "エネルギー 350kcal", "", ".0123456789～", "㌍,KCAL,キロカロリ", "350"},
        {"unit matched whatever its case", "熱量120KcAl", "", "", "kcal", "120"},
        {"full-width colon skipped after the keyword", "蛋白質：12.5g", "蛋白質", "", "g,グラム", "12.5"},
        {"salt with a space", "塩分 2g", "塩分", "", "g,グラム", "2"},
        {"nothing after the keyword: the number before the unit", "塩分は控えめ 2g", "塩分", "", "g", "2"},
        {"keyword missing", "脂質ゼロ 3g", "蛋白質", "", "g", ""},
        {"unit missing", "蛋白質 12", "蛋白質", "", "g", ""},
        {"keyword only", "蛋白質 12", "蛋白質", "", "", "12"},
        {"brackets skipped before the unit", "材料(2人分)", "", "0123456789", "人分,人前", "2"},
        {"second unit of the list", "3人前", "", "", "人分,人前", "3"},
        {"unit at the start", "kcal", "", "", "kcal", ""},
        {"empty text", "", "", "", "kcal", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ExtractNumber(r.text, r.keywords, r.digits, r.units), r.expected) << r.name;
}

TEST(RecipeAnalyser, ClassifyDish)
{
    struct Row {
        const char* title;
        const char* kind;
        const char* group;
        const char* item;
        const char* cuisine;
    };
    const Row rows[] = {
        {"豚の生姜焼き", "主菜", "", "", ""},
        {"ビーフステーキ", "主菜", "肉", "", ""},
        {"ロースカツ", "主菜", "", "", ""},
        {"カツ丼", "ご飯/麺", "", "", ""},
        {"わけぎのぬた", "副菜", "", "", ""},
        {"ほうれん草のおひたし", "副菜", "", "", ""},
        {"きつねうどん", "ご飯/麺", "麺", "うどん", "和風"},
        {"冷やし中華", "ご飯/麺", "麺", "", "中華"},
        {"ざるそば", "ご飯/麺", "麺", "そば", ""},
        {"りんご酢のドレッシング", "ドレッシング", "", "", ""},
        {"いちごのショートケーキ", "おやつ/デザート", "", "", ""},
        {"海老の春巻き", "副菜", "", "", "中華"},
    };
    for (const Row& r : rows) {
        DishClass d;
        ASSERT_TRUE(ClassifyDish(r.title, d)) << r.title;
        EXPECT_EQ(d.kind, r.kind) << r.title;
        EXPECT_EQ(d.group, r.group) << r.title;
        EXPECT_EQ(d.item, r.item) << r.title;
        EXPECT_EQ(d.cuisine, r.cuisine) << r.title;
    }
    DishClass d;
    EXPECT_FALSE(ClassifyDish("", d));
    EXPECT_FALSE(ClassifyDish("アップルパイ", d));
}

TEST(RecipeAnalyser, ClassifyIngredient)
{
    struct Row {
        const char* text;
        const char* groupBefore;
        const char* itemBefore;
        const char* group;
        const char* item;
    };
    const Row rows[] = {
        {"豚の生姜焼き", "", "", "肉", "ブタ"},
        {"牛乳プリン", "", "", "乳製品", "牛乳"},
        {"アップルパイ", "", "", "果物", "りんご"},
        {"鶏の照り焼き", "肉", "もも", "鳥", "もも"},  // an empty cell keeps the value
        {"りんご酢", "前", "後", "前", "後"},          // stops the rules, changes nothing
        {"白いご飯", "前", "後", "前", "後"},          // no rule matches
    };
    for (const Row& r : rows) {
        std::string group = r.groupBefore, item = r.itemBefore;
        ClassifyIngredient(r.text, group, item);
        EXPECT_EQ(group, r.group) << r.text;
        EXPECT_EQ(item, r.item) << r.text;
    }
}

TEST(RecipeAnalyser, GroupFromTitleThenIngredients)
{
    RecipeAnalysis apple = AnalyseRecipeText("アップルパイ\nパイ生地 1枚\n");
    EXPECT_EQ(apple.kind, "");
    EXPECT_EQ(apple.group, "果物");
    EXPECT_EQ(apple.item, "りんご");

    RecipeAnalysis dressing =
        AnalyseRecipeText("りんご酢のドレッシング\n材料\nトマト 1個\nりんご酢 大さじ3\n");
    EXPECT_EQ(dressing.kind, "ドレッシング");
    EXPECT_EQ(dressing.group, "野菜");
    EXPECT_EQ(dressing.item, "トマト");
}

TEST(RecipeAnalyser, NormaliseIndentAndTrimLineBreaks)
{
    const std::pair<const char*, const char*> indent[] = {
        {"  a\n    b", "a\n  b"},
        {"　a\n  b", "a\nb"},          // an ideographic space counts two
        {"a  \n b", "a\n b"},           // no indentation: trailing spaces still go
        {"   \n  x\n", "\nx\n"},         // a blank line sets no indentation
        {"", ""},
    };
    for (const auto& [in, out] : indent)
        EXPECT_EQ(NormaliseIndent(in, 0), out) << in;
    EXPECT_EQ(NormaliseIndent("  a  \n b ", 1), "a\nb");

    EXPECT_EQ(TrimLineBreaks("\n\nabc\n\ndef\n\n"), "abc\n\ndef");
    EXPECT_EQ(TrimLineBreaks("\r\nabc\r\n\r\n"), "abc");
    EXPECT_EQ(TrimLineBreaks("\n\n"), "");
}

// Whatever the clipboard holds, the analysis ends and returns.
TEST(RecipeAnalyser, HostileClipboardTexts)
{
    {
        std::string huge;
        for (int i = 0; i < 400000; ++i)
            huge += "材料を切る、";
        RecipeAnalysis r = AnalyseRecipeText(huge); // 7 MB, no line break
        EXPECT_EQ(charCount(r.title), 6u * 400000u);
    }
    {
        std::string lines;
        for (int i = 0; i < 100000; ++i)
            lines += "1. 作り方 | 1 | 2 材料: 一言メモ 時間:5分 2人分 蛋白質1g\n";
        RecipeAnalysis r = AnalyseRecipeText(lines);
        EXPECT_FALSE(r.memo.empty());
    }
    {
        RecipeAnalysis r = AnalyseRecipeText(std::string(3000000, '-'));
        EXPECT_EQ(r.title, "");
        EXPECT_EQ(r.kind, "");
    }
    {
        std::string control("\x01\x02\x07\x1b\x7f", 5);
        control += std::string("\0ab\0", 4) + "\n\t\n\x0b\x0c\n";
        RecipeAnalysis r = AnalyseRecipeText(control);
        EXPECT_FALSE(r.title.empty());
    }
    {
        RecipeAnalysis r = AnalyseRecipeText("\xff味\x80\xc3\n\xe3\x81\n");
        EXPECT_EQ(r.title, "\xEF\xBF\xBD味\xEF\xBF\xBD\xEF\xBF\xBD");
    }
    {
        RecipeAnalysis r = AnalyseRecipeText("★☆♪\n!?#$%&\n【】\n・・\n|\n(1)\n1.\n");
        EXPECT_EQ(r.title, "☆♪");
        EXPECT_EQ(r.kind, "");
    }
}

TEST(RecipeAnalyser, BlankClipboardHoldsNoRecipe)
{
    for (const char* text : {"", "   ", "\r\n\r\n", "　\t\n ", "\n"})
        EXPECT_FALSE(hasRecipeText(text)) << text;
    EXPECT_TRUE(hasRecipeText(" 肉 "));
    EXPECT_TRUE(hasRecipeText("-"));
}
