#pragma once
// The blue of the captions that stand out on screen (料理名, the keyword
// search's hint): deep blue on a light window, light blue on a dark one, so
// that it reads in any theme.

#include <QColor>

class QPalette;
class QWidget;

namespace radovaru {

QColor accentBlue(const QPalette& palette);

// w's text in accentBlue, now and whenever the application palette changes.
void useAccentText(QWidget* w);

// The WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

} // namespace radovaru
