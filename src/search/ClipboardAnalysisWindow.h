#pragma once
class QWidget;
namespace radovaru {
// The action of Cmd_kaiseki: analyses the clipboard text and fills the
// recipe window's editor controls (found by objectName).
void runClipboardAnalysis(QWidget* recipeWindow);
} // namespace radovaru
