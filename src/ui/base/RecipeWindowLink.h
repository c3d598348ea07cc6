#pragma once
// How the search windows act on the recipe window: through its controls,
// found by objectName, and what pressing them does.

#include <string>

class QComboBox;
class QListWidget;
class QWidget;

namespace radovaru {

// List1 and Cmb_bunrui21 of the recipe window (nullptr when missing).
QListWidget* recipeList(QWidget* recipeWindow);
QComboBox* recipeCategoryBox(QWidget* recipeWindow);

// The record number a List1 row carries (its Qt::UserRole data); 0 for none.
int listRecordNumber(QListWidget* list, int row);

// Selects `category` in Cmb_bunrui21. When it is already selected and
// `refreshAnyway` is set, the category change runs again so that the list is
// refilled (with new search criteria, say).
void selectCategory(QWidget* recipeWindow, const std::string& category, bool refreshAnyway);

// Shows the recipe of the selected List1 row in the editor, as the editor's
// "表示" button (Cmd_Update_0) does.
void showSelectedRecipe(QWidget* recipeWindow);

// Local path of the recipe file the list was filled from: the recipe
// window's "recipeFilePath" property when set, else the stored FILE setting
// (RADOVARU.csv when empty).
std::string currentRecipePath(QWidget* recipeWindow);

} // namespace radovaru
