/*
 * Sets the recipe window's objectName to QKPRNLST; showAuthorWindow returns at once.
 */
#include "recipes/RecipeWindow.h"
namespace radovaru {
RecipeWindow::RecipeWindow(QWidget* parent) : QWidget(parent) { setObjectName("QKPRNLST"); }
void showAuthorWindow(QWidget*) {}
} // namespace radovaru
