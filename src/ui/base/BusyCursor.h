#pragma once
// Disables a window and shows the busy cursor for the life of the object, so
// that every way out of a command restores both.

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace radovaru {

class WindowBusy {
public:
    explicit WindowBusy(QWidget* window) : window_(window)
    {
        wasEnabled_ = window->isEnabled();
        window->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WindowBusy()
    {
        QApplication::restoreOverrideCursor();
        if (window_)
            window_->setEnabled(wasEnabled_);
    }
    WindowBusy(const WindowBusy&) = delete;
    WindowBusy& operator=(const WindowBusy&) = delete;

private:
    QPointer<QWidget> window_;
    bool wasEnabled_ = true;
};

// The busy cursor alone (the category boxes keep the window enabled).
class CursorBusy {
public:
    CursorBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorBusy() { QApplication::restoreOverrideCursor(); }
    CursorBusy(const CursorBusy&) = delete;
    CursorBusy& operator=(const CursorBusy&) = delete;
};

} // namespace radovaru
