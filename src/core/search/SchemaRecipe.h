#pragma once
// Reads the schema.org Recipe that recipe sites publish inside their pages:
// JSON-LD blocks (<script type="application/ld+json">: the Recipe itself,
// inside "@graph", in arrays, "@type" as a string or an array) and microdata
// (itemtype schema.org/Recipe with itemprop). The JSON blocks are parsed as
// data; no script of the page is ever run.
//
// Bounded, so that a hostile page gives a clear answer or a short result:
// the page at most kMaxSchemaPageBytes, each JSON block at most
// kMaxJsonLdBytes and kMaxJsonLdDepth levels deep, at most kMaxJsonLdBlocks
// blocks; the recipe keeps at most kMaxSchemaIngredients ingredients,
// kMaxSchemaSteps steps and kMaxSchemaTextChars characters an entry
// (kMaxSchemaNameChars for the name); `truncated` tells that something was cut.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace radovaru {

constexpr std::size_t kMaxSchemaPageBytes = 16u * 1024 * 1024;
constexpr std::size_t kMaxJsonLdBytes = 2u * 1024 * 1024;
constexpr int kMaxJsonLdDepth = 64;
constexpr int kMaxJsonLdBlocks = 64;
constexpr std::size_t kMaxSchemaIngredients = 200;
constexpr std::size_t kMaxSchemaSteps = 100;
constexpr std::size_t kMaxSchemaTextChars = 4000;
constexpr std::size_t kMaxSchemaNameChars = 200;

struct SchemaStep {
    std::string section; // the name of the HowToSection it belongs to, or ""
    std::string text;
};

// Every text is UTF-8 without markup: tags taken out, entities decoded,
// blanks run together.
struct SchemaRecipe {
    std::string name;
    std::string description;
    std::string yield;    // recipeYield as the page writes it ("2人分", "4 servings")
    std::string servings; // the number in it ("2"), "" when it holds none
    std::vector<std::string> ingredients;
    std::vector<SchemaStep> steps;
    std::string prepTime, cookTime, totalTime;          // ISO 8601 durations as given
    int prepMinutes = -1, cookMinutes = -1, totalMinutes = -1; // -1: not given or unreadable
    std::string calories;     // the number of kcal ("186")
    std::string salt;         // grams of salt ("1.7"): see saltGrams()
    std::string sodium;       // sodiumContent as given ("1.7g", "427.1 mg")
    std::string protein, carbohydrate, fat; // grams, the number only
    std::string category;     // recipeCategory, entries joined by "、"
    std::string cuisine;      // recipeCuisine, likewise
    std::string keywords;     // keywords, likewise
    std::string image;        // URL of the main picture (absolute when the page says where it is)
    std::string url;          // the recipe's own URL, else the page's
    bool truncated = false;   // a bound cut a list or a text
};

enum class SchemaStatus {
    Found,     // a Recipe was read
    NoRecipe,  // the page holds no Recipe data
    Malformed, // no Recipe read; a JSON-LD block could not be parsed
    TooLarge,  // no Recipe read; the page or a JSON-LD block is beyond the size bound
    TooDeep,   // no Recipe read; a JSON-LD block nests deeper than the bound
};

struct SchemaReadResult {
    SchemaStatus status = SchemaStatus::NoRecipe;
    SchemaRecipe recipe;   // filled when Found
    std::string detail;    // for the log: which block failed and why
};

// pageUrl (may be empty) makes relative picture and recipe URLs absolute.
// With several Recipes on a page, the first one with ingredients or steps wins.
SchemaReadResult ReadSchemaRecipe(std::string_view html, std::string_view pageUrl = {});

// The user's message for a status other than Found.
std::string schemaStatusMessage(SchemaStatus status);

// Minutes of an ISO 8601 duration ("PT1H30M" 90, "P0DT0H20M" 20, "PT900S" 15,
// "PT0.5H" 30); -1 when it is no duration. Seconds round up to whole minutes.
int isoDurationMinutes(std::string_view text);

// Grams of salt from a nutrition value: milligrams of sodium are turned into
// salt (x 2.54); a figure in grams is taken as it stands, since Japanese sites
// give their salt-equivalent figure (食塩相当量) as sodiumContent in grams.
// "" when the text holds no number.
std::string saltGrams(std::string_view sodiumContent);

// An address of the page (a picture's, the recipe's) made absolute against
// the page's own (an address or a local path); "" for schemes other than
// http, https and file (javascript:, data:).
std::string absolutePageUrl(std::string_view address, std::string_view pageUrl);

// The first number in a text ("176 calories" -> "176", "1,234kcal" -> "1234"), or "".
std::string firstNumber(std::string_view text);

} // namespace radovaru
