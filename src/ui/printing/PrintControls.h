#pragma once
// The print controls of the recipe window (Cmb_Type, Cmb_men, chk_selctstart,
// Cmd_print), found by objectName, and the print run behind Cmd_print.

#include <functional>

class QWidget;

namespace radovaru {

struct OutputChoice;

// Fills and connects the print controls of the recipe window. The run reads
// List1 (item data Qt::UserRole = record number) and Cmb_bunrui21.
void setupPrintControls(QWidget* recipeWindow);

// Tests replace the printer-selection window; empty: the real window.
void setOutputChooser(std::function<OutputChoice(QWidget*)> chooser);

} // namespace radovaru
