#pragma once
// Helpers for the tests that drive windows (header only: the support library
// links no widgets).

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace radovaru::test {

// Runs `act` on the modal window named `name` once it is shown.
inline void whenModal(const char* name, std::function<void(QWidget*)> act, int tries = 500)
{
    QTimer::singleShot(10, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == name && w->isVisible())
            act(w);
        else if (tries > 0)
            whenModal(name, act, tries - 1);
        else
            ADD_FAILURE() << "window " << name << " never showed";
    });
}

// The child control of that objectName; a test failure when there is none.
template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// What the box of that objectName shows: the text of a line or text edit,
// the current entry of a selection box; "?" and a failure when there is none.
inline QString boxText(QWidget* window, const char* name)
{
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return "?";
}

} // namespace radovaru::test
