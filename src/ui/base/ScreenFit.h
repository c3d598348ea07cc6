#pragma once
// Windows on small screens (a 1024 x 600 laptop): a window's body scrolls
// when the screen is smaller than its layout wants, and a window never opens
// larger than its screen's free area or partly off it.

#include <QScrollArea>

class QWidget;

namespace radovaru {

// A scroll area whose size hint is its contents' whole size hint (Qt caps
// it), and whose minimum size is small: the window around it can shrink to
// the screen and the contents scroll.
class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingScrollArea(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Puts a scrolling body into window (which must have no layout yet) and
// returns the widget to lay the window's controls out on.
QWidget* scrollingBody(QWidget* window);

// When window is shown: no larger than its screen's available area, and
// moved wholly onto it.
void keepWithinScreen(QWidget* window);

// The rectangle r (a frame) moved and shrunk into avail.
QRect fittedInto(const QRect& r, const QRect& avail);

} // namespace radovaru
