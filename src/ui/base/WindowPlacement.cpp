/*
 * Centres a window's frame over another window, then corrects it vertically against the screen's
 * available area before one final move.
 */
#include "ui/base/WindowPlacement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace radovaru {

void placeCentredOn(QWidget* window, QWidget* over)
{
    QWidget* main = over ? over->window() : nullptr;
    QRect frame = window->frameGeometry();
    if (main && main != window) {
        const QRect m = main->frameGeometry();
        frame.moveTopLeft(QPoint(m.left() + (m.width() - frame.width()) / 2,
                                 m.top() + (m.height() - frame.height()) / 2));
    }
    if (QScreen* screen = main ? main->screen() : window->screen()) {
        const QRect s = screen->availableGeometry();
        // The bottom is corrected before the top, so a frame taller than the screen keeps its top
        // edge visible and overflows below.
        if (frame.bottom() > s.bottom())
            frame.moveBottom(s.bottom());
        if (frame.top() < s.top())
            frame.moveTop(s.top());
    }
    window->move(frame.topLeft());
}

} // namespace radovaru
