/*
 * Both entry points have empty bodies, so calling them changes nothing.
 */
#include "search/KeywordSearchWindow.h"
namespace radovaru {
void runKeywordSearch(QWidget*) {}
void showRecipeCards(QWidget*) {}
} // namespace radovaru
