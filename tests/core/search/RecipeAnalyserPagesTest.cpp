// Recipes as a browser copy or a mail gives them today: site furniture and
// greetings before the name, headings in many shapes, nutrition panels, tips
// between the steps. Each row is a small excerpt in the shape of a real page.

#include "core/search/RecipeAnalyser.h"
#include "support/AnalysisCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace radovaru;

namespace {

// The rows of each table: a name, the text as pasted, the fields it checks.
void check(const std::vector<test::TextCase>& cases) { test::checkCases(cases); }

} // namespace

TEST(RecipeAnalyserPages, DishNameChosenBeforeTheIngredients)
{
    check({
        {"site furniture and a catchphrase before the name",
         "全レシピ管理栄養士監修\n簡単！\n温泉卵(温玉)\n4.1\n(\n490件\n)\n調理時間\n約15分\n材料 【2個分】\n卵 2個\n手順\n1\n鍋に湯を沸かす。\n",
         {{F(title), "温泉卵(温玉)"}, {F(ingredients), "卵 2個"}, {F(steps), "1.鍋に湯を沸かす。"}}},
        {"an intro sentence first, the name quoted in 『』のレシピ",
         "今回紹介するのは、編集者が虜になったレンジ焼き豚です。\n\n『レンジ焼き豚』のレシピ\n\n材料（4人分）\n\n豚肩ロース肉……300g\n\n作り方\n\n（1）Aを混ぜる。\n",
         {{F(title), "レンジ焼き豚"}, {F(servings), "4"}, {F(ingredients), "豚肩ロース肉 300g"},
          {F(steps), "(1)Aを混ぜる。"}}},
        {"a mail: addressee and greeting before the name",
         "ゆきこさん\n\nこんばんは。先日はごちそうさまでした。\n\n肉じゃが\n材料（4人分）\nじゃがいも　4個\n作り方\n1. 煮ます。\n",
         {{F(title), "肉じゃが"}, {F(servings), "4"}, {F(ingredients), "じゃがいも 4個"}, {F(steps), "1. 煮ます。"}}},
        {"a label in brackets before the name goes",
         "【主菜】絶品！本格油淋鶏\n材料（2人分）\n鶏もも肉 2枚\n【作り方】\n1. 揚げる。\n",
         {{F(title), "絶品!本格油淋鶏"}, {F(group), "鳥"}}},
        {"a leading section number before the name goes",
         "5-1 にんにく肉チャーハン\n(2～3人分)\n・ご飯 500g\n・にんにく 6かけ\n豚肉は粗く刻む。にんにくは粗く刻む。\n",
         {{F(title), "にんにく肉チャーハン"}, {F(servings), "2～3"}, {F(ingredients), "ご飯 500g\nにんにく 6かけ"},
          {F(steps), "豚肉は粗く刻む。にんにくは粗く刻む。"}}},
        {"a first line that names an article, not a dish",
         "病院食から学ぶ減塩のコツ\n里芋といかの煮物\n材料(2人分)\n里芋:120g\n作り方\n1. 煮る。\n",
         {{F(title), "里芋といかの煮物"}, {F(description), "病院食から学ぶ減塩のコツ"}}},
        {"a first line that is the dish stays, whatever follows",
         "豚の生姜焼き\n『たれ』のレシピ\n材料\n豚肉 200g\n",
         {{F(title), "豚の生姜焼き"}}},
    });
}

TEST(RecipeAnalyserPages, HeadingsStandingAlone)
{
    check({
        {"手順 and ＜手順＞ alone head the method, the heading itself stays out",
         "焼き餃子\n＜材料（30個分）＞\n豚ひき肉…200g\n＜手順＞\n・キャベツを刻む。\n",
         {{F(ingredients), "豚ひき肉 200g"}, {F(steps), "・キャベツを刻む。"}}},
        {"つくり方 alone heads the method",
         "鶏ごぼうごはん\n材料 (4人分)\n精白米 220g\nつくり方\n①米を炊く。\n②混ぜる。\nポイント\nごぼうをたくさん。\n",
         {{F(steps), "①米を炊く。\n②混ぜる。"}, {F(memo), "ごぼうをたくさん。"}, {F(servings), "4"}}},
        {"ポイント and メモ inside a sentence or a step are words, not headings",
         "煮物\n材料\n大根 1本\n作り方\n1. 大根は厚めに切るのがポイントです。\n2. メモを見ながら煮る。\n",
         {{F(steps), "1. 大根は厚めに切るのがポイントです。\n2. メモを見ながら煮る。"}, {F(memo), ""}}},
        {"メモ： at the start of a line opens the tips",
         "肉じゃが\n材料\nじゃがいも 4個\n作り方\n1. 煮ます。\nメモ：落としぶたをすると味がしみます。\n",
         {{F(steps), "1. 煮ます。"}, {F(memo), "落としぶたをすると味がしみます。"}}},
        {"a tip between two numbered steps gives the method back at the next number",
         "豚肉のみそ焼き\n材料（2人分）\n豚ロース肉 2枚\n作り方\n（1）筋を切る。\nPOINT\n筋を切るとそり返らない。\n（2）焼く。\n",
         {{F(steps), "(1)筋を切る。\n(2)焼く。"}, {F(memo), "筋を切るとそり返らない。"}}},
        {"a method heading word in a sentence is no heading",
         "かぼちゃと豚バラのチン\n以下に、料理の説明、材料、作り方、ポイントを詳しく解説します。\n材料\n(2人分)\n- 豚バラ肉:150g\n作り方\n1. 切る。\n",
         {{F(ingredients), "豚バラ肉:150g"}, {F(steps), "1. 切る。"}, {F(servings), "2"}}},
        {"a bracketed size after 材料 with a particle inside is still the heading",
         "バウムクーヘン\n【材料(直径約7×長さ15cmのもの1本分)】\n・卵 2個\n【作り方】\n①焼く。\n",
         {{F(ingredients), "卵 2個"}, {F(steps), "①焼く。"}}},
        {"用意するもの in brackets is the ingredients heading",
         "塩豚丼\n【用意するもの】\n1.豚バラ肉・・・適量\n【作り方】\n①切る。\n",
         {{F(ingredients), "1.豚バラ肉 適量"}, {F(steps), "①切る。"}}},
    });
}

TEST(RecipeAnalyserPages, ServingsFromTheIngredientsHeading)
{
    check({
        {"a nutrition footnote before the ingredients does not count",
         "ごぼうのスープ\nカロリー\n186kcal\n※1人分あたり\n材料 【2人分】\nごぼう 80g\n",
         {{F(servings), "2"}, {F(calories), "186"}, {F(ingredients), "ごぼう 80g"}}},
        {"1人分 of a nutrition line gives way to the heading",
         "みそ煮込み\n1人分:約590kcal\n材料4人分\n豚スペアリブ 600g\n",
         {{F(servings), "4"}, {F(ingredients), "豚スペアリブ 600g"}}},
        {"the heading wins over an earlier serving line",
         "カレー\n(3人前)\n材料（4人分）\n鶏肉 300g\n",
         {{F(servings), "4"}}},
        {"without a heading count, the footnote is the last resort",
         "チキンソテー\n1人分の栄養価\nエネルギー 420kcal\n",
         {{F(servings), "1"}}},
        {"kanji in the heading", "豚バラ丼\n【材料】二人分\n・豚バラ肉 160g\n",
         {{F(servings), "2"}, {F(ingredients), "豚バラ肉 160g"}}},
    });
}

TEST(RecipeAnalyserPages, NutrientLinesAreNoSteps)
{
    check({
        {"a value under its name, after the steps",
         "卵焼き\n材料\n卵 3個\n作り方\n1. 巻く。\n塩分\n1.7g\n(1人分 238kcal、塩分4.5g)\n",
         {{F(steps), "1. 巻く。"}, {F(salt), "1.7"}, {F(calories), "238"}}},
        {"1.7g never starts a numbered method",
         "スープ\n塩分\n1.7g\n材料\nごぼう 80g\n", {{F(steps), ""}, {F(salt), "1.7"}, {F(ingredients), "ごぼう 80g"}}},
        {"a panel on one line", "鶏ごぼうごはん\nエネルギー 619kcal たんぱく質 24.0g 脂質 20.2g 塩分 2.0g\n材料\n米 2合\n",
         {{F(description), ""}, {F(calories), "619"}, {F(fat), "20.2"}, {F(salt), "2.0"}}},
    });
}

TEST(RecipeAnalyserPages, IngredientsAndStepsWithoutHeadings)
{
    check({
        {"name and amount on two lines, as table cells copy",
         "バターチキンカレー\n材料 （4人分）\n♥鶏モモ肉\n500g前後\n＊トマト缶\n1缶\nA\nポン酢\n大さじ1\n作り方\n1\n鶏肉を切る。\n2\n焼く。\n",
         {{F(ingredients), "♥鶏モモ肉 500g前後\nトマト缶 1缶\nA\nポン酢 大さじ1"}, {F(steps), "1.鶏肉を切る。\n2.焼く。"}}},
        {"two lines with amounts open the ingredients, the steps come as a list",
         "いか飯\n447kcal\nするめいか…小2杯(300g)\nもち米…40g\n酒…小さじ2\n"
         "- もち米を洗い、ざるに上げて水気を切る。\n- いかの胴に米を詰め、煮汁で25分煮る。\n",
         {{F(title), "いか飯"}, {F(ingredients), "するめいか 小2杯(300g)\nもち米 40g\n酒 小さじ2"},
          {F(steps), "もち米を洗い、ざるに上げて水気を切る。\nいかの胴に米を詰め、煮汁で25分煮る。"},
          {F(description), ""}, {F(calories), "447"}}},
        {"a method with neither heading nor number starts at the first sentence",
         "豚バラ丼\n【材料】二人分\n・豚バラ肉……160グラムくらい\n・ご飯……2杯\nフライパンに油としょうがを入れ、弱火にかける。\n器にご飯を盛り、具を乗せる\n",
         {{F(ingredients), "豚バラ肉 160gくらい\nご飯 2杯"},
          {F(steps), "フライパンに油としょうがを入れ、弱火にかける。\n器にご飯を盛り、具を乗せる"}}},
        {"bullets from a web list are taken away",
         "里芋の煮物\n材料(2人分)\n  • 里芋:120g\n  • いか:40g\n作り方\n  1. 煮る。\n",
         {{F(ingredients), "里芋:120g\nいか:40g"}, {F(steps), "1. 煮る。"}}},
    });
}

// What the clipboard brings besides the recipe: controls, marks that CP932
// lacks, compatibility forms.
TEST(RecipeAnalyserPages, PastedCharactersMadeFitForTheFile)
{
    const std::string text = std::string("鶏\0の\x01唐揚げ\x7f\n", 19)
                             + "材料\n• 鶏肉 300g\n✩ 塩 ⑴\n作り方\n1. 揚げる♡\xEF\xB8\x8F\n\xE2\x80\x8B";
    const RecipeAnalysis r = AnalyseRecipeText(text);
    EXPECT_EQ(r.title, "鶏の唐揚げ");
    EXPECT_EQ(r.ingredients, "鶏肉 300g\n☆ 塩 (1)");
    // ♡ has no CP932 form: it stays for the save to name.
    EXPECT_EQ(r.steps, "1. 揚げる♡");
    for (const std::string* s : {&r.title, &r.ingredients, &r.steps, &r.memo, &r.description})
        EXPECT_EQ(s->find('\0'), std::string::npos);
}

// Browsers put the copied part's HTML beside its text.
TEST(RecipeAnalyserPages, ClipboardHtmlGivesTheLines)
{
    const std::string text = "人気の献立 豚の角煮 材料 豚バラ肉 500g 作り方 煮る。"; // one line, as some copies give
    const std::string html =
        "<html><body><!--StartFragment--><p>人気の献立</p><h1>豚の角煮</h1>"
        "<h2>材料（4人分）</h2><ul><li>豚バラ肉 500g</li><li>しょうゆ 大さじ3</li></ul>"
        "<h2>作り方</h2><ol><li>下ゆでする。</li><li>煮汁で1時間煮る。<br>火を止めて冷ます。</li></ol>"
        "<script>document.write('x')</script><!--EndFragment--></body></html>";
    const RecipeAnalysis r = AnalyseRecipeClipboard(text, html);
    EXPECT_EQ(r.title, "豚の角煮");
    EXPECT_EQ(r.servings, "4");
    EXPECT_EQ(r.ingredients, "豚バラ肉 500g\nしょうゆ 大さじ3");
    EXPECT_EQ(r.steps, "下ゆでする。\n煮汁で1時間煮る。\n火を止めて冷ます。");
    EXPECT_EQ(r.kind, "主菜");

    // Without HTML the plain text is read as always.
    EXPECT_EQ(AnalyseRecipeClipboard("豚の角煮\n材料\n豚バラ肉 500g\n", "").ingredients, "豚バラ肉 500g");
}

TEST(RecipeAnalyserPages, ClipboardHtmlWithARecipeGivesItsFields)
{
    const std::string html = R"(<html><head><script type="application/ld+json">
{"@context":"https://schema.org","@graph":[{"@type":"WebPage","name":"サイト名"},
 {"@type":"Recipe","name":"鶏の照り焼き","recipeYield":"2人分","totalTime":"PT25M",
  "description":"甘辛いたれの定番。",
  "recipeIngredient":["鶏もも肉 1枚","しょうゆ 大さじ2","みりん 大さじ2 •"],
  "recipeInstructions":[{"@type":"HowToStep","text":"鶏肉に下味をつける。"},{"@type":"HowToStep","text":"焼いてたれをからめる❤"}],
  "nutrition":{"@type":"NutritionInformation","calories":"350 kcal","sodiumContent":"1.8 g","proteinContent":"20 g"}}]}
</script></head><body><p>ようこそ</p><h1>サイト名</h1><p>材料 ほか</p></body></html>)";
    const RecipeAnalysis r = AnalyseRecipeClipboard("ようこそ\nサイト名\n", html);
    EXPECT_EQ(r.title, "鶏の照り焼き");
    EXPECT_EQ(r.servings, "2");
    EXPECT_EQ(r.time, "25分");
    EXPECT_EQ(r.description, "甘辛いたれの定番。");
    EXPECT_EQ(r.ingredients, "鶏もも肉 1枚\nしょうゆ 大さじ2\nみりん 大さじ2 ・");
    EXPECT_EQ(r.steps, "1. 鶏肉に下味をつける。\n2. 焼いてたれをからめる❤");
    EXPECT_EQ(r.calories, "350");
    EXPECT_EQ(r.salt, "1.8");
    EXPECT_EQ(r.protein, "20");
    EXPECT_EQ(r.kind, "主菜");
    EXPECT_EQ(r.group, "鳥");
    EXPECT_EQ(r.item, "");
}
