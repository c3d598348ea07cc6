/*
 * Defines the print-control setup with an empty body, leaving the window untouched.
 */
#include "printing/PrintControlsWindow.h"
namespace radovaru {
void setupPrintControls(QWidget*) {}
} // namespace radovaru
