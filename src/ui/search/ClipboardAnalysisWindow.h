#pragma once
#include <string>
class QWidget;
namespace radovaru {
struct RecipeAnalysis;
// The action of Cmd_kaiseki: analyses the clipboard text and fills the
// recipe window's editor controls (found by objectName).
void runClipboardAnalysis(QWidget* recipeWindow);
// Same with a text (and the HTML beside it) already at hand: clears the
// editor (the author kept) and fills it. Does nothing when they hold only blanks.
void AnalyseClipboardRecipe(QWidget* recipeWindow, const std::string& text, const std::string& html = {});
// Puts analysed values into the editor boxes below recipeWindow.
void fillEditorFromAnalysis(QWidget* recipeWindow, const RecipeAnalysis& values);
} // namespace radovaru
