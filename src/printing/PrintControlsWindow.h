#pragma once
class QWidget;
namespace radovaru {
// Fills and connects the print controls of the recipe window (Cmb_Type,
// Cmb_men, chk_selctstart, Cmd_print), found by objectName.
void setupPrintControls(QWidget* recipeWindow);
} // namespace radovaru
