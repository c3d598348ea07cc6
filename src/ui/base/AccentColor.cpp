/*
 * Colours a widget's text blue to suit the theme and keeps it so. useAccentText applies the colour
 * once, then attaches an event filter that applies it again when the application palette changes.
 */
#include "ui/base/AccentColor.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace radovaru {

QColor accentBlue(const QPalette& palette)
{
    const bool dark = palette.color(QPalette::Window).lightnessF() < 0.5;
    return dark ? QColor(0x8a, 0xb4, 0xff) : QColor(0x00, 0x00, 0xff);
}

double contrastRatio(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        // Undoes the sRGB gamma before weighting the channels. Black on white gives 1.05 / 0.05 =
        // 21, equal colours give 1.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

void apply(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, accentBlue(QApplication::palette(w)));
    w->setPalette(p);
}

class AccentKeeper : public QObject {
public:
    // The widget is the parent, so the keeper is deleted with it and needs no other owner.
    explicit AccentKeeper(QWidget* w) : QObject(w), w_(w) { w->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reacting to PaletteChange instead would loop, because apply's own setPalette sends that
        // event.
        if (watched == w_ && event->type() == QEvent::ApplicationPaletteChange)
            apply(w_);
        return false;
    }

private:
    QWidget* w_;
};

} // namespace

void useAccentText(QWidget* w)
{
    apply(w);
    new AccentKeeper(w);
}

} // namespace radovaru
