// The schema.org Recipe inside pages in the shapes sites publish it, and
// pages built to hurt: broken, deeply nested or huge data, script in names.

#include "core/search/SchemaRecipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace radovaru;

namespace {

std::string page(const std::string& head, const std::string& body = {})
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title>" + head +
           "</head><body>" + body + "</body></html>";
}

std::string ld(const std::string& json, const std::string& type = "application/ld+json")
{
    return "<script type=\"" + type + "\">" + json + "</script>";
}

std::vector<std::string> stepTexts(const SchemaRecipe& r)
{
    std::vector<std::string> out;
    for (const SchemaStep& s : r.steps)
        out.push_back(s.section.empty() ? s.text : "[" + s.section + "] " + s.text);
    return out;
}

struct ShapeCase {
    const char* name;
    std::string html;
    std::string title;
    std::vector<std::string> ingredients;
    std::vector<std::string> steps;
};

} // namespace

// Where the Recipe sits in the page and how its lists are written.
TEST(SchemaRecipe, FindsTheRecipeInEveryShape)
{
    const std::vector<ShapeCase> cases = {
        {"Recipe directly, steps as HowToStep",
         page(ld(R"({"@context":"https://schema.org","@type":"Recipe","name":"肉じゃが",
                    "recipeIngredient":["じゃがいも 3個","牛肉 200g"],
                    "recipeInstructions":[{"@type":"HowToStep","text":"切る。"},
                                          {"@type":"HowToStep","text":"煮る。"}]})")),
         "肉じゃが", {"じゃがいも 3個", "牛肉 200g"}, {"切る。", "煮る。"}},
        {"inside @graph, beside other nodes, @type as an array",
         page(ld(R"({"@context":"https://schema.org","@graph":[
                    {"@type":"WebPage","@id":"https://e.jp/#page","name":"サイト"},
                    {"@type":["Recipe","NewsArticle"],"name":"親子丼",
                     "recipeIngredient":["鶏肉 100g"],"recipeInstructions":["煮る","卵でとじる"]}]})")),
         "親子丼", {"鶏肉 100g"}, {"煮る", "卵でとじる"}},
        {"a top-level array, the Recipe second; a broken block before it does no harm",
         page(ld("{\"@type\":\"Recipe\",") +
              ld(R"([{"@type":"BreadcrumbList"},{"@type":"http://schema.org/Recipe","name":"豚汁",
                     "recipeIngredient":["豚肉"],"recipeInstructions":"炒める。\n\n煮る。"}])")),
         "豚汁", {"豚肉"}, {"炒める。", "煮る。"}},
        {"HowToSection names the steps of each part",
         page(ld(R"({"@type":"Recipe","name":"二色丼","recipeIngredient":["卵"],
                    "recipeInstructions":[
                      {"@type":"HowToSection","name":"そぼろ","itemListElement":[
                        {"@type":"HowToStep","text":"炒る"}]},
                      {"@type":"HowToSection","name":"盛り付け","itemListElement":[
                        {"@type":"HowToStep","name":"のせる"}]}]})")),
         "二色丼", {"卵"}, {"[そぼろ] 炒る", "[盛り付け] のせる"}},
        {"entities and markup in the texts",
         page(ld(R"({"@type":"Recipe","name":"Fish &amp; Chips <b>easy</b>",
                    "recipeIngredient":["1&frac12; cups flour"],
                    "recipeInstructions":"<p>Mix.</p><p>Fry &amp; serve.</p>"})")),
         "Fish & Chips easy", {"1½ cups flour"}, {"Mix.", "Fry & serve."}},
        {"script text in a name is taken out, never kept as markup",
         page(ld(R"J({"@type":"Recipe","name":"<script>alert(1)<\/script>カレー&lt;img src=x onerror=alert(2)&gt;",
                    "recipeIngredient":["<script>document.cookie<\/script>玉ねぎ"]})J")),
         "カレー", {"玉ねぎ"}, {}},
        {"microdata with nested steps and meta values",
         page("", R"(<div itemscope itemtype="http://schema.org/Recipe">
                      <h1 itemprop="name">ぶり大根</h1>
                      <meta itemprop="recipeYield" content="4人分">
                      <ul><li itemprop="recipeIngredient">ぶり 4切れ
                          <li itemprop="recipeIngredient">大根 1/2本</ul>
                      <ol><li itemprop="recipeInstructions" itemscope itemtype="https://schema.org/HowToStep">
                            <span itemprop="text">下ゆでする</span></li>
                          <li itemprop="recipeInstructions" itemscope itemtype="https://schema.org/HowToStep">
                            <span itemprop="text">煮含める</span></li></ol>
                      <div itemscope itemtype="https://schema.org/Person"><span itemprop="name">作者名</span></div>
                    </div>)"),
         "ぶり大根", {"ぶり 4切れ", "大根 1/2本"}, {"下ゆでする", "煮含める"}},
        {"microdata instructions as one block of paragraphs",
         page("", R"(<article itemscope itemtype="https://schema.org/Recipe"><h2 itemprop="name">冷奴</h2>
                    <span itemprop="recipeIngredient">豆腐</span>
                    <div itemprop="recipeInstructions"><p>切る</p><p>薬味をのせる</p></div></article>)"),
         "冷奴", {"豆腐"}, {"切る", "薬味をのせる"}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SchemaReadResult r = ReadSchemaRecipe(c.html);
        ASSERT_EQ(r.status, SchemaStatus::Found) << r.detail;
        EXPECT_EQ(r.recipe.name, c.title);
        EXPECT_EQ(r.recipe.ingredients, c.ingredients);
        EXPECT_EQ(stepTexts(r.recipe), c.steps);
        EXPECT_FALSE(r.recipe.truncated);
    }
}

// Yield, times, nutrition, picture and address of one full Recipe.
TEST(SchemaRecipe, ReadsTheDetails)
{
    const std::string html = page(ld(R"({"@context":"https://schema.org","@graph":[
        {"@type":"ImageObject","@id":"https://e.jp/r/1#primaryimage","url":"https://e.jp/img/main.jpg"},
        {"@type":"Recipe","name":"鮭のムニエル","recipeYield":["2","2人分"],
         "prepTime":"PT10M","cookTime":"PT1H5M","totalTime":"P0DT1H15M",
         "nutrition":{"@type":"NutritionInformation","calories":"1,234 kcal","sodiumContent":"1.7g",
                      "proteinContent":"20.5 g"},
         "recipeCategory":["主菜","魚料理"],"recipeCuisine":"洋風",
         "image":{"@id":"https://e.jp/r/1#primaryimage"},
         "recipeIngredient":["鮭 2切れ"],"recipeInstructions":["焼く"]}]})"));
    const SchemaReadResult r = ReadSchemaRecipe(html, "https://e.jp/r/1?from=top");
    ASSERT_EQ(r.status, SchemaStatus::Found);
    EXPECT_EQ(r.recipe.yield, "2");
    EXPECT_EQ(r.recipe.servings, "2");
    EXPECT_EQ(r.recipe.prepMinutes, 10);
    EXPECT_EQ(r.recipe.cookMinutes, 65);
    EXPECT_EQ(r.recipe.totalMinutes, 75);
    EXPECT_EQ(r.recipe.calories, "1234");
    EXPECT_EQ(r.recipe.salt, "1.7");
    EXPECT_EQ(r.recipe.protein, "20.5");
    EXPECT_EQ(r.recipe.category, "主菜、魚料理");
    EXPECT_EQ(r.recipe.cuisine, "洋風");
    EXPECT_EQ(r.recipe.image, "https://e.jp/img/main.jpg");
    EXPECT_EQ(r.recipe.url, "https://e.jp/r/1?from=top");

    // A relative picture is made absolute against the page; a script URL is dropped.
    const SchemaReadResult rel = ReadSchemaRecipe(
        page(ld(R"J({"@type":"Recipe","name":"a","recipeIngredient":["b"],"image":["javascript:alert(1)","../img/p.png"],
                    "url":"/r/2"})J")),
        "http://e.jp/r/x/page.html");
    EXPECT_EQ(rel.recipe.image, "http://e.jp/r/img/p.png");
    EXPECT_EQ(rel.recipe.url, "http://e.jp/r/2");
}

TEST(SchemaRecipe, DurationsSaltAndNumbers)
{
    struct Row {
        const char* text;
        int minutes;
    };
    for (const Row& row : std::vector<Row>{{"PT20M", 20}, {"PT1H30M", 90}, {"P0DT0H20M", 20}, {"PT900S", 15},
                                           {"PT61S", 2}, {"PT0.5H", 30}, {"P1D", 1440}, {"pt5m", 5},
                                           {"20分", -1}, {"PT", -1}, {"P", -1}, {"PTM", -1}, {"PT5X", -1},
                                           {"PT20", -1}, {"", -1}, {"P99999999D", -1}}) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(isoDurationMinutes(row.text), row.minutes);
    }
    struct SaltRow {
        const char* sodium;
        const char* salt;
    };
    for (const SaltRow& row : std::vector<SaltRow>{{"1.7g", "1.7"}, {"427.1 mg", "1.1"}, {"2000mg", "5.1"},
                                                   {"1 g", "1"}, {"800", "2"}, {"なし", ""}, {"", ""}}) {
        SCOPED_TRACE(row.sodium);
        EXPECT_EQ(saltGrams(row.sodium), row.salt);
    }
    EXPECT_EQ(firstNumber("176 calories"), "176");
    EXPECT_EQ(firstNumber("約３５０kcal"), "350");
    EXPECT_EQ(firstNumber("1,234kcal"), "1234");
    EXPECT_EQ(firstNumber("kcal"), "");
}

// Hostile pages: a clear status, or a result cut at the bounds; never a hang.
TEST(SchemaRecipe, BoundsHostilePages)
{
    // Broken JSON and nothing else.
    SchemaReadResult broken = ReadSchemaRecipe(page(ld(R"({"@type":"Recipe","name":"a",)")));
    EXPECT_EQ(broken.status, SchemaStatus::Malformed);
    EXPECT_FALSE(broken.detail.empty());
    EXPECT_FALSE(schemaStatusMessage(broken.status).empty());

    // Nested far deeper than the bound: refused before the parser recurses.
    std::string deep = R"({"@type":"Recipe","name":"a","x":)";
    for (int i = 0; i < 100000; ++i)
        deep += '[';
    EXPECT_EQ(ReadSchemaRecipe(page(ld(deep))).status, SchemaStatus::TooDeep);

    // A block beyond the size bound.
    std::string huge = R"({"@type":"Recipe","name":"a","recipeIngredient":[")" +
                       std::string(kMaxJsonLdBytes, 'x') + "\"]}";
    EXPECT_EQ(ReadSchemaRecipe(page(ld(huge))).status, SchemaStatus::TooLarge);

    // 10,000 ingredients and steps: the first ones, marked as cut.
    std::string many = R"({"@type":"Recipe","name":"大量","recipeIngredient":[)";
    std::string steps = R"(,"recipeInstructions":[)";
    for (int i = 0; i < 10000; ++i) {
        many += (i ? ",\"材料" : "\"材料") + std::to_string(i) + "\"";
        steps += (i ? ",\"手順" : "\"手順") + std::to_string(i) + "\"";
    }
    const SchemaReadResult cut = ReadSchemaRecipe(page(ld(many + "]" + steps + "]}")));
    ASSERT_EQ(cut.status, SchemaStatus::Found);
    EXPECT_EQ(cut.recipe.ingredients.size(), kMaxSchemaIngredients);
    EXPECT_EQ(cut.recipe.ingredients.front(), "材料0");
    EXPECT_EQ(cut.recipe.steps.size(), kMaxSchemaSteps);
    EXPECT_TRUE(cut.recipe.truncated);

    // A name of a megabyte is cut to its bound.
    const SchemaReadResult longName = ReadSchemaRecipe(
        page(ld(R"({"@type":"Recipe","recipeIngredient":["b"],"name":")" + std::string(1000000, 'n') + "\"}")));
    ASSERT_EQ(longName.status, SchemaStatus::Found);
    EXPECT_EQ(longName.recipe.name.size(), kMaxSchemaNameChars);
    EXPECT_TRUE(longName.recipe.truncated);

    // Deeply nested markup around microdata still reads, and a page beyond
    // the page bound is refused whole.
    std::string nestedBody;
    for (int i = 0; i < 500; ++i)
        nestedBody += "<div>";
    nestedBody += R"(<div itemscope itemtype="https://schema.org/Recipe"><b itemprop="name">深い</b>)"
                  R"(<i itemprop="recipeIngredient">塩</i></div>)";
    const SchemaReadResult nested = ReadSchemaRecipe(page("", nestedBody));
    ASSERT_EQ(nested.status, SchemaStatus::Found);
    EXPECT_EQ(nested.recipe.name, "深い");
    std::string endless;
    for (int i = 0; i < 200000; ++i)
        endless += "<div><span>";
    EXPECT_EQ(ReadSchemaRecipe(page("", endless)).status, SchemaStatus::NoRecipe);
    EXPECT_EQ(ReadSchemaRecipe(std::string(kMaxSchemaPageBytes + 1, ' ')).status, SchemaStatus::TooLarge);
}

TEST(SchemaRecipe, PagesWithoutARecipe)
{
    // Other JSON-LD, a script of another type holding a Recipe, and plain text.
    const std::string html =
        page(ld(R"({"@type":"Article","name":"記事"})") +
             ld(R"({"@type":"Recipe","name":"偽物","recipeIngredient":["x"]})", "text/javascript"),
             "<p>材料 卵</p>");
    const SchemaReadResult r = ReadSchemaRecipe(html);
    EXPECT_EQ(r.status, SchemaStatus::NoRecipe);
    EXPECT_TRUE(r.recipe.name.empty());
}
