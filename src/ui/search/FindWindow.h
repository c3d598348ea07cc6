#pragma once
// The find dialog RURIRODS: asks for the keyword of the recipe find and
// whether to start from the first recipe or continue after the last hit.

class QWidget;

namespace radovaru {

// Where modal dialogs stand beside the main window: 0 near its left edge,
// 1 centred, 2 near its right edge.
int& dialogPlacement();

// Shows the dialog modally over mainWindow: -1 cancelled, 0 "検索" (from the
// first recipe), 1 "次検索" (after the last hit). The keyword box starts
// with and ends as findKeyword().
int runFindDialog(QWidget* mainWindow);

} // namespace radovaru
