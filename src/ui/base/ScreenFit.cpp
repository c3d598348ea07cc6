/*
 * Keeps windows usable on screens smaller than their layouts. scrollingBody() wraps a body widget
 * in a scroll area and registers the window with keepWithinScreen(), which attaches an event
 * filter. When a top-level window is shown, the filter measures its frame, runs it through
 * fittedInto() and resizes or moves the window where the result differs.
 */
#include "ui/base/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace radovaru {

FittingScrollArea::FittingScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setObjectName("ScreenFitScroll");
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

QSize FittingScrollArea::sizeHint() const
{
    const int f = 2 * frameWidth();
    return widget() ? widget()->sizeHint() + QSize(f, f) : QScrollArea::sizeHint();
}

QSize FittingScrollArea::minimumSizeHint() const
{
    // Room for a little of the contents and both scroll bars.
    const int bar = verticalScrollBar()->sizeHint().width();
    return QSize(160 + bar, 120 + bar);
}

QWidget* scrollingBody(QWidget* window)
{
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new FittingScrollArea(window);
    auto* body = new QWidget(scroll);
    body->setObjectName("ScreenFitBody");
    scroll->setWidget(body);
    outer->addWidget(scroll);
    keepWithinScreen(window);
    return body;
}

QRect fittedInto(const QRect& r, const QRect& avail)
{
    QRect out(r.topLeft(), r.size().boundedTo(avail.size()));
    // QRect::right() is left + width - 1, hence the + 1. The size is bounded first so that the
    // upper limit cannot fall below the lower one, which std::clamp requires. With avail spanning
    // 0 to 1023, a frame 300 wide at 900 moves to 1024 - 300 = 724.
    out.moveLeft(std::clamp(out.left(), avail.left(), avail.right() + 1 - out.width()));
    out.moveTop(std::clamp(out.top(), avail.top(), avail.bottom() + 1 - out.height()));
    return out;
}

namespace {

class ScreenKeeper : public QObject {
public:
    // The window is the parent and so deletes its filter; each call of keepWithinScreen() adds
    // another one.
    explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show && window_->isWindow())
            fit();
        return false;
    }

private:
    void fit()
    {
        QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect avail = screen->availableGeometry();
        const QRect frame = window_->frameGeometry();
        // resize() takes the size without title bar and borders. A frame of 810 x 640 around a
        // window of 800 x 600 has 10 x 40 of decoration, so a frame limited to 600 high needs a
        // window 560 high.
        const QSize decoration = frame.size() - window_->size();
        const QRect want = fittedInto(frame, avail);
        if (want.size() != frame.size())
            window_->resize(want.size() - decoration);
        if (want.topLeft() != frame.topLeft())
            window_->move(window_->pos() + (want.topLeft() - frame.topLeft()));
    }
    QWidget* window_;
};

} // namespace

void keepWithinScreen(QWidget* window) { new ScreenKeeper(window); }

} // namespace radovaru
