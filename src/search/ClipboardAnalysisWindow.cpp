/*
 * Defines runClipboardAnalysis with an empty body, so calling it changes nothing.
 */
#include "search/ClipboardAnalysisWindow.h"
namespace radovaru {
void runClipboardAnalysis(QWidget*) {}
} // namespace radovaru
