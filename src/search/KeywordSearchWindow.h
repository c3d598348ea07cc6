#pragma once
class QWidget;
namespace radovaru {
// The action of the recipe window's cmd_serch: the keyword search window
// QKRCP_KY, then the list switch and the photo-card display.
void runKeywordSearch(QWidget* recipeWindow);
// The action of the recipe window's Command1: the photo-card window QKRCP_DP
// over the recipes listed in List1.
void showRecipeCards(QWidget* recipeWindow);
} // namespace radovaru
