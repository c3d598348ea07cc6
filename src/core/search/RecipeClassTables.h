#pragma once
// Word tables that classify a recipe: the dish kinds read from its title and
// the main ingredients read from its title or ingredient list.

#include <span>
#include <string_view>

namespace radovaru::recipeclass {

// How a dish row tests the title besides "contains one of the words".
enum class TitleTest {
    Contains,
    ContainsOrEndsWithKatsu,   // also a title ending in カツ
    ContainsOrEndsWithDressed, // also a title whose last two characters occur in "あえ,ぬた,漬け"
};

struct DishRow {
    std::span<const std::u32string_view> words;
    TitleTest test;
    std::u32string_view kind, group, item, cuisine;
};

struct IngredientRow {
    std::span<const std::u32string_view> words;
    std::u32string_view group, item; // empty: left unchanged
};

std::span<const DishRow> dishRows();
std::span<const IngredientRow> ingredientRows();

} // namespace radovaru::recipeclass
