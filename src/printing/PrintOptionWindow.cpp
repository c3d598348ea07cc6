/*
 * Defines the print-option call with an empty body; nothing is shown.
 */
#include "printing/PrintOptionWindow.h"
namespace radovaru {
void showPrintOptions(QWidget*) {}
} // namespace radovaru
