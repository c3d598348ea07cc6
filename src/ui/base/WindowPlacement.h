#pragma once
// Where a dialog of the recipe window opens.

class QWidget;

namespace radovaru {

// Centres `window` on the window of `over`, kept inside the screen's height.
void placeCentredOn(QWidget* window, QWidget* over);

} // namespace radovaru
