/*
 * Holds two constant word tables, one that sorts dishes by words in their title and one that sorts
 * ingredients by words in their text. Each row joins a small array of spellings to the values it
 * stands for, and the two functions at the end hand out views of the tables. Words are UTF-32, so
 * UTF-8 text has to be decoded before it can be compared with them. Some words lie inside words of
 * other rows, so for a reader that stops at its first match the order of the rows is part of the
 * data.
 */
#include "core/search/RecipeClassTables.h"

namespace radovaru::recipeclass {

namespace {

// The d arrays are the word lists of kDishRows, one per row and in the same order. Comparing code
// points does not equate hiragana, katakana and kanji, so each spelling that should match needs
// its own entry, as 天ぷら, 天麩羅 and テンプラ do in d5.
constexpr std::u32string_view d0[] = {U"サラダ", U"マリネ", U"カルパッチョ"};
constexpr std::u32string_view d1[] = {U"ラザニア"};
constexpr std::u32string_view d2[] = {U"ピザ"};
constexpr std::u32string_view d3[] = {U"ステーキ", U"ハンバーグ"};
constexpr std::u32string_view d4[] = {U"ソーセージ"};
constexpr std::u32string_view d5[] = {U"天ぷら", U"天麩羅", U"天婦羅", U"テンプラ", U"かきあげ"};
constexpr std::u32string_view d6[] = {U"シチュー", U"ボルシチ", U"コロッケ", U"グラタン"};
constexpr std::u32string_view d7[] = {U"とんかつ"};
constexpr std::u32string_view d8[] = {U"オムレツ"};
constexpr std::u32string_view d9[] = {U"燻製"};
constexpr std::u32string_view d10[] = {U"ソテー", U"揚げ", U"からあげ"};
constexpr std::u32string_view d11[] = {U"鍋", U"なべ"};
constexpr std::u32string_view d12[] = {U"スープ", U"汁", U"吸い物", U"おすまし", U"ポタージュ"};
constexpr std::u32string_view d13[] = {U"ドレッシング"};
constexpr std::u32string_view d14[] = {U"蒸し", U"茶わんむし"};
constexpr std::u32string_view d15[] = {U"浸し", U"おひたし", U"おしたし", U"酢の物", U"冷奴"};
// 春巻き also contains 巻き from d43. Both rows give the kind 副菜, but this one adds the cuisine 中華,
// which a first-match scan would lose if d43 stood above it.
constexpr std::u32string_view d16[] = {U"春巻き", U"シュウマイ", U"餃子", U"ギョウザ"};
constexpr std::u32string_view d17[] = {U"鉢", U"和え", U"きんぴら", U"おかか", U"あえもの", U"お浸し"};
constexpr std::u32string_view d18[] = {U"漬物", U"漬け", U"ピクルス"};
constexpr std::u32string_view d19[] = {U"佃煮"};
constexpr std::u32string_view d20[] = {U"サンド"};
constexpr std::u32string_view d21[] = {U"ソース"};
// The rows of d22 to d29 carry identical values, so moving a word among these eight lists changes
// its place in the order but not its result.
constexpr std::u32string_view d22[] = {U"羊羹", U"ようかん", U"ヨウカン"};
constexpr std::u32string_view d23[] = {U"ビスケット", U"クッキー", U"スコーン"};
constexpr std::u32string_view d24[] = {U"ドーナツ", U"クレープ", U"ワッフル", U"ティラミス", U"マフィン"};
constexpr std::u32string_view d25[] = {U"ケーキ", U"シフォン", U"カステラ", U"蒸しパン"};
constexpr std::u32string_view d26[] = {U"菓子", U"デザート"};
constexpr std::u32string_view d27[] = {U"パフェ", U"ジェラート", U"アイス", U"シャーベット"};
constexpr std::u32string_view d28[] = {U"プリン", U"ゼリー", U"タルト", U"ミルフィーユ", U"ババロア", U"ムース"};
constexpr std::u32string_view d29[] = {U"あんみつ", U"寒天", U"かんてん", U"シロップ", U"くずきり", U"わらびもち"};
constexpr std::u32string_view d30[] = {U"ドリンク", U"ジュース", U"ソーダ"};
constexpr std::u32string_view d31[] = {U"酒", U"シェイク", U"カクテル", U"サワー", U"パンチ"};
// This row also sets the group ごはん, while d33 and d34 share its kind ご飯/麺 and leave the group
// blank. Moving a word from here to either of them therefore drops its group.
constexpr std::u32string_view d32[] = {U"御飯", U"ごはん", U"ライス", U"ご飯", U"めし", U"おにぎり"};
constexpr std::u32string_view d33[] = {U"丼", U"粥", U"雑炊", U"リゾット", U"ちらし", U"寿司"};
constexpr std::u32string_view d34[] = {U"チャーハン", U"炒飯", U"ピラフ"};
constexpr std::u32string_view d35[] = {U"ソバ", U"そば", U"蕎麦"};
// Neither spelling contains the other, because of the small ッ, so both are listed. The row stores
// スパゲッティ as the item for either one.
constexpr std::u32string_view d36[] = {U"パスタ", U"スパゲティ", U"スパゲッティ"};
constexpr std::u32string_view d37[] = {U"マカロニ", U"ラーメン", U"きしめん", U"麺"};
// The first entry has spaces between its characters. A title spaced out like that does not contain
// the plain うどん, so the second entry alone would miss it.
constexpr std::u32string_view d38[] = {U"う ど ん", U"うどん"};
constexpr std::u32string_view d39[] = {U"冷やし中華", U"冷し中華"};
constexpr std::u32string_view d40[] = {U"そうめん", U"ソーメン"};
constexpr std::u32string_view d41[] = {U"あんかけ"};
constexpr std::u32string_view d42[] = {U"たたき"};
constexpr std::u32string_view d43[] = {U"巻き"};
// Single kanji match whatever ending follows: 焼 is found in 焼き魚 and in 照り焼き. They also occur in 炒飯
// (d34) and 焼きそば (d35), so this row has to stay below those two. Above them, a first-match scan
// would give 主菜 instead of ご飯/麺.
constexpr std::u32string_view d44[] = {U"焼", U"炒", U"煮"};
constexpr std::u32string_view d45[] = {U"弁当"};
constexpr std::u32string_view d46[] = {U"おつまみ"};

// The cells after the test are kind, group, item and cuisine, told apart by position only. ざるそば
// contains そば from d35, which gives ご飯/麺, 麺, そば and no cuisine. Every row fills the kind, and the
// other three may be blank. Rows d7 and d17 use a test other than plain Contains, so their word
// lists are not their whole condition.
constexpr DishRow kDishRows[] = {
    {d0, TitleTest::Contains, U"サラダ", U"", U"", U""},
    {d1, TitleTest::Contains, U"ご飯/麺", U"", U"", U"洋風"},
    {d2, TitleTest::Contains, U"ご飯/麺", U"", U"", U"洋風"},
    {d3, TitleTest::Contains, U"主菜", U"肉", U"", U""},
    {d4, TitleTest::Contains, U"主菜", U"", U"", U""},
    {d5, TitleTest::Contains, U"主菜", U"", U"", U""},
    {d6, TitleTest::Contains, U"主菜", U"", U"", U""},
    {d7, TitleTest::ContainsOrEndsWithKatsu, U"主菜", U"", U"", U""},
    {d8, TitleTest::Contains, U"主菜", U"", U"", U"洋風"},
    {d9, TitleTest::Contains, U"副菜", U"", U"", U""},
    {d10, TitleTest::Contains, U"主菜", U"", U"", U""},
    {d11, TitleTest::Contains, U"鍋", U"", U"", U""},
    {d12, TitleTest::Contains, U"スープ", U"", U"", U""},
    {d13, TitleTest::Contains, U"ドレッシング", U"", U"", U""},
    {d14, TitleTest::Contains, U"副菜", U"", U"", U""},
    {d15, TitleTest::Contains, U"副菜", U"", U"", U""},
    {d16, TitleTest::Contains, U"副菜", U"", U"", U"中華"},
    {d17, TitleTest::ContainsOrEndsWithDressed, U"副菜", U"", U"", U""},
    {d18, TitleTest::Contains, U"漬物", U"", U"", U""},
    {d19, TitleTest::Contains, U"副菜", U"", U"", U""},
    {d20, TitleTest::Contains, U"朝食", U"", U"", U""},
    {d21, TitleTest::Contains, U"ソース", U"", U"", U""},
    {d22, TitleTest::Contains, U"おやつ/デザート", U"", U"", U""},
    {d23, TitleTest::Contains, U"おやつ/デザート", U"", U"", U""},
    {d24, TitleTest::Contains, U"おやつ/デザート", U"", U"", U""},
    {d25, TitleTest::Contains, U"おやつ/デザート", U"", U"", U""},
    {d26, TitleTest::Contains, U"おやつ/デザート", U"", U"", U""},
    {d27, TitleTest::Contains, U"おやつ/デザート", U"", U"", U""},
    {d28, TitleTest::Contains, U"おやつ/デザート", U"", U"", U""},
    {d29, TitleTest::Contains, U"おやつ/デザート", U"", U"", U""},
    {d30, TitleTest::Contains, U"飲み物", U"", U"", U""},
    {d31, TitleTest::Contains, U"酒", U"", U"", U""},
    {d32, TitleTest::Contains, U"ご飯/麺", U"ごはん", U"", U""},
    {d33, TitleTest::Contains, U"ご飯/麺", U"", U"", U""},
    {d34, TitleTest::Contains, U"ご飯/麺", U"", U"", U""},
    {d35, TitleTest::Contains, U"ご飯/麺", U"麺", U"そば", U""},
    {d36, TitleTest::Contains, U"ご飯/麺", U"麺", U"スパゲッティ", U""},
    {d37, TitleTest::Contains, U"ご飯/麺", U"麺", U"", U""},
    {d38, TitleTest::Contains, U"ご飯/麺", U"麺", U"うどん", U"和風"},
    {d39, TitleTest::Contains, U"ご飯/麺", U"麺", U"", U"中華"},
    {d40, TitleTest::Contains, U"ご飯/麺", U"麺", U"そうめん", U""},
    {d41, TitleTest::Contains, U"主菜", U"", U"", U""},
    {d42, TitleTest::Contains, U"副菜", U"", U"", U"和風"},
    {d43, TitleTest::Contains, U"副菜", U"", U"", U""},
    {d44, TitleTest::Contains, U"主菜", U"", U"", U""},
    {d45, TitleTest::Contains, U"弁当", U"", U"", U""},
    {d46, TitleTest::Contains, U"副菜", U"", U"", U""},
};

// 牛乳 contains 牛, the only word of i1. With this row above i1, a scan from the top reads milk as
// 乳製品; the other way round it would become 肉.
constexpr std::u32string_view i0[] = {U"牛乳", U"ミルク"};
constexpr std::u32string_view i1[] = {U"牛"};
constexpr std::u32string_view i2[] = {U"豚", U"ブタ", U"ポーク", U"とんかつ", U"トンカツ"};
constexpr std::u32string_view i3[] = {U"ソーセージ"};
constexpr std::u32string_view i4[] = {U"鳥", U"チキン", U"手羽", U"鶏"};
constexpr std::u32string_view i5[] = {U"サンマ", U"秋刀魚", U"さんま"};
constexpr std::u32string_view i6[] = {U"たこ", U"タコ"};
constexpr std::u32string_view i7[] = {U"えび", U"エビ", U"海老"};
constexpr std::u32string_view i8[] = {U"ホタテ"};
constexpr std::u32string_view i9[] = {U"あさり"};
constexpr std::u32string_view i10[] = {U"牡蠣", U"カキ"};
constexpr std::u32string_view i11[] = {U"いか", U"イカ"};
constexpr std::u32string_view i12[] = {U"カツオ", U"かつお"};
constexpr std::u32string_view i13[] = {U"まぐろ", U"マグロ"};
constexpr std::u32string_view i14[] = {U"しゃけ", U"サーモン", U"鮭", U"さけ"};
constexpr std::u32string_view i15[] = {U"白身魚", U"白身の魚"};
constexpr std::u32string_view i16[] = {U"うなぎ", U"ウナギ", U"鰻"};
constexpr std::u32string_view i17[] = {U"かぼちゃ", U"カボチャ", U"パンプキン"};
constexpr std::u32string_view i18[] = {U"キャベツ"};
constexpr std::u32string_view i19[] = {U"白菜", U"はくさい"};
constexpr std::u32string_view i20[] = {U"もやし"};
constexpr std::u32string_view i21[] = {U"なす", U"ナス", U"茄子"};
constexpr std::u32string_view i22[] = {U"トマト", U"とまと"};
// The word is cut short on purpose of matching: ブロッコリ is found both with and without a final ー. In
// the same way アスパラ covers アスパラガス, and ほうれん covers ほうれん草 and ほうれんそう.
constexpr std::u32string_view i23[] = {U"ブロッコリ"};
constexpr std::u32string_view i24[] = {U"アスパラ"};
constexpr std::u32string_view i25[] = {U"オクラ", U"おくら"};
constexpr std::u32string_view i26[] = {U"コーン", U"とうもろこし", U"トウモロコシ"};
constexpr std::u32string_view i27[] = {U"にんじん", U"ニンジン", U"人参"};
constexpr std::u32string_view i28[] = {U"きゅうり", U"キュウリ"};
constexpr std::u32string_view i29[] = {U"とうがん", U"冬瓜"};
constexpr std::u32string_view i30[] = {U"ほうれん", U"ホウレン"};
constexpr std::u32string_view i31[] = {U"大根", U"ダイコン", U"だいこん"};
constexpr std::u32string_view i32[] = {U"かぶ", U"カブ"};
// General meat word with a group but no item. 豚肉 and 鶏肉 contain it too, so it stays below i2 and
// i4: reached first, it would cost 豚肉 its item ブタ and turn the group of 鶏肉 from 鳥 into 肉.
constexpr std::u32string_view i33[] = {U"肉"};
// りんご酢 contains りんご from i35. This row matches the vinegar first and both its cells are blank, so
// the text is not filed under 果物. Removing the row, or moving it below i35, would make the vinegar
// a fruit.
constexpr std::u32string_view i34[] = {U"りんご酢"};
constexpr std::u32string_view i35[] = {U"りんご", U"アップル"};
constexpr std::u32string_view i36[] = {U"バナナ"};
constexpr std::u32string_view i37[] = {U"イチゴ", U"いちご", U"苺", U"ストロベリー"};
constexpr std::u32string_view i38[] = {U"ジャム"};
constexpr std::u32string_view i39[] = {U"チョコ"};
// じゃがいも contains both じゃが and いも. Placed above i41, this row gives it the item ジャガイモ rather than
// the general いも, which is left for words such as さつまいも.
constexpr std::u32string_view i40[] = {U"ポテト", U"じゃが", U"ジャガ"};
constexpr std::u32string_view i41[] = {U"いも", U"イモ"};
constexpr std::u32string_view i42[] = {U"しいたけ"};
constexpr std::u32string_view i43[] = {U"きのこ"};
constexpr std::u32string_view i44[] = {U"豆腐", U"とうふ"};
constexpr std::u32string_view i45[] = {U"納豆", U"なっとう"};
constexpr std::u32string_view i46[] = {U"ツナ"};
constexpr std::u32string_view i47[] = {U"にんにく", U"ニンニク", U"大蒜", U"葫"};

// The cells after the word list are group and item. Text with 豚肉 meets i2 before i33 and yields 肉
// and ブタ. A blank item, as in i4 or i44, means that only the group is known. A new word that
// contains an existing one, or lies inside it, needs its row placed with the longer word first.
constexpr IngredientRow kIngredientRows[] = {
    {i0, U"乳製品", U"牛乳"},
    {i1, U"肉", U"牛"},
    {i2, U"肉", U"ブタ"},
    {i3, U"肉", U"ソーセージ"},
    {i4, U"鳥", U""},
    {i5, U"魚", U"サンマ"},
    {i6, U"魚貝類", U"たこ"},
    {i7, U"魚貝類", U"エビ"},
    {i8, U"魚貝類", U"ホタテ"},
    {i9, U"魚貝類", U"あさり"},
    {i10, U"魚貝類", U"カキ"},
    {i11, U"魚貝類", U"イカ"},
    {i12, U"魚", U"カツオ"},
    {i13, U"魚", U"マグロ"},
    {i14, U"魚", U"しゃけ"},
    {i15, U"魚", U"白身魚"},
    {i16, U"魚", U"ウナギ"},
    {i17, U"野菜", U"かぼちゃ"},
    {i18, U"葉野菜", U"キャベツ"},
    {i19, U"葉野菜", U"はくさい"},
    {i20, U"葉野菜", U"もやし"},
    {i21, U"野菜", U"なす"},
    {i22, U"野菜", U"トマト"},
    {i23, U"野菜", U"ブロッコリ"},
    {i24, U"野菜", U"アスパラ"},
    {i25, U"野菜", U"オクラ"},
    {i26, U"野菜", U"とうもろこし"},
    {i27, U"野菜", U"にんじん"},
    {i28, U"野菜", U"きゅうり"},
    {i29, U"野菜", U"冬瓜"},
    {i30, U"葉野菜", U"ほうれん草"},
    {i31, U"野菜", U"大根"},
    {i32, U"野菜", U"かぶ"},
    {i33, U"肉", U""},
    {i34, U"", U""},
    {i35, U"果物", U"りんご"},
    {i36, U"果物", U"バナナ"},
    {i37, U"果物", U"イチゴ"},
    {i38, U"菓子", U"ジャム"},
    {i39, U"菓子", U"チョコ"},
    {i40, U"イモ", U"ジャガイモ"},
    {i41, U"イモ", U"いも"},
    {i42, U"きのこ", U"しいたけ"},
    {i43, U"きのこ", U""},
    {i44, U"豆腐", U""},
    {i45, U"豆", U"納豆"},
    {i46, U"魚加工", U"ツナ"},
    {i47, U"野菜", U"にんにく"},
};

} // namespace

// The span points straight at the static table, so nothing is copied and the view stays valid for
// the whole run. Its length comes from the array type, so added rows are included without a change
// here.
std::span<const DishRow> dishRows() { return kDishRows; }
std::span<const IngredientRow> ingredientRows() { return kIngredientRows; }

} // namespace radovaru::recipeclass
