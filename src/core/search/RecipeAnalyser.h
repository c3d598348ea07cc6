#pragma once
// Turns a recipe copied as plain text (a web page, a mail) into the values of
// the editor's boxes. Pure: no window, no file, no clipboard.
//
// Every multi-line value uses "\n" as its line break.

#include <string>
#include <string_view>

namespace radovaru {

struct RecipeAnalysis {
    std::string title;        // 料理名
    std::string description;  // 特徴
    std::string ingredients;  // 材料/分量
    std::string steps;        // 作り方
    std::string memo;         // コツ
    std::string servings;     // 人分
    std::string time;         // 時間
    std::string date;         // 登録日
    std::string calories;     // ｶﾛﾘｰ
    std::string protein;      // 蛋白質
    std::string carbohydrate; // 糖質
    std::string fat;          // 脂質
    std::string salt;         // 塩分
    std::string cuisine;      // 国籍
    std::string cost;         // 費用
    std::string specialDiet;  // 特殊
    std::string kind;         // 種類 (purpose box)
    std::string group;        // main ingredient group
    std::string item;         // main ingredient item
};

// False when the text holds nothing but blanks and line breaks: then the
// analysis must leave the editor alone.
bool hasRecipeText(std::string_view utf8);

// Analyses the whole text and returns the values ready for the boxes (the
// clean-ups of method, tips, servings and ingredients already applied).
RecipeAnalysis AnalyseRecipeText(std::string_view utf8);
// The same with the dish name that a heading of the page gave ("" for none).
RecipeAnalysis AnalyseRecipeText(std::string_view utf8, std::string_view titleHint);

// What a browser puts on the clipboard: the plain text and, where it holds
// any, the HTML of the copied part. The HTML's structure gives the lines and
// its first heading the dish name; a schema.org Recipe in it gives the name,
// servings, ingredients, steps, times and nutrition exactly. Without HTML
// this is AnalyseRecipeText(text).
RecipeAnalysis AnalyseRecipeClipboard(std::string_view text, std::string_view html);

// Reads a number near a keyword or before a unit. keywords and units are
// comma-separated lists; digits is the set of characters of a number
// ("0123456789." when empty).
std::string ExtractNumber(std::string_view text, std::string_view keywords,
                          std::string_view digits, std::string_view units);

// Sets group and item from the first ingredient word found in text; leaves
// them unchanged when none is found (an empty table cell keeps its value).
void ClassifyIngredient(std::string_view text, std::string& group, std::string& item);

// The kind of dish read from its title; group, item and cuisine are empty
// where the title says nothing about them.
struct DishClass {
    std::string kind, group, item, cuisine;
};
bool ClassifyDish(std::string_view title, DishClass& out);

// Mode 0: shifts every line left by the smallest indentation (an ideographic
// space counts two) and strips trailing spaces. Mode 1: trims every line.
std::string NormaliseIndent(std::string_view text, int mode);

// Removes line breaks from both ends.
std::string TrimLineBreaks(std::string_view text);

} // namespace radovaru
