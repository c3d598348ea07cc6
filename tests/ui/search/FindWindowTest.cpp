// The find dialog RURIRODS: its answers, the shared keyword and where it
// stands beside the main window.

#include "ui/search/FindWindow.h"
#include "core/search/SearchCriteria.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace radovaru {
namespace {

// Runs the dialog over `main`, acting on it once it is up.
int runWith(QWidget* main, const std::function<void(QWidget*)>& act, QRect* where = nullptr)
{
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "RURIRODS");
        if (where)
            *where = dialog->frameGeometry();
        act(dialog);
    });
    return runFindDialog(main);
}

void press(QWidget* dialog, const char* button) { dialog->findChild<QPushButton*>(button)->click(); }

TEST(FindWindow, AnswersAndKeyword)
{
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        int result;
        std::string keyword;
    };
    const Case cases[] = {
        {"検索", [](QWidget* d) { d->findChild<QLineEdit*>("Text1")->setText("abc"); press(d, "Command1_0"); }, 0, "abc"},
        {"次検索 keeps the shown keyword", [](QWidget* d) { press(d, "Command1_1"); }, 1, "abc"},
        {"Enter in the box searches",
         [](QWidget* d) {
             auto* t = d->findChild<QLineEdit*>("Text1");
             t->setText(QString::fromUtf8("牛"));
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(t, &enter);
         },
         0, "牛"},
        {"cancel", [](QWidget* d) { press(d, "Cmd_cancel"); }, -1, "牛"},
    };
    findKeyword() = "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runWith(&main, c.act), c.result);
        EXPECT_EQ(findKeyword(), c.keyword);
    }
}

TEST(FindWindow, StandsWhereThePlacementSays)
{
    QWidget main;
    main.setGeometry(40, 60, 600, 400); // inside the offscreen screen (800 x 600)
    main.show();
    QRect left, centre, right;
    dialogPlacement() = 0;
    runWith(&main, [](QWidget* d) { press(d, "Cmd_cancel"); }, &left);
    dialogPlacement() = 1;
    runWith(&main, [](QWidget* d) { press(d, "Cmd_cancel"); }, &centre);
    dialogPlacement() = 2;
    runWith(&main, [](QWidget* d) { press(d, "Cmd_cancel"); }, &right);
    const QRect frame = main.frameGeometry();
    EXPECT_EQ(left.left(), frame.left() + 13);
    EXPECT_NEAR(centre.center().x(), frame.center().x(), 1);
    EXPECT_EQ(right.right(), frame.right() - 13);
    for (const QRect& r : {left, centre, right})
        EXPECT_NEAR(r.center().y(), frame.center().y(), 1);

    // A main window near the screen's right edge keeps the dialog on screen.
    main.setGeometry(500, 60, 600, 400);
    runWith(&main, [](QWidget* d) { press(d, "Cmd_cancel"); }, &right);
    EXPECT_LE(right.right(), main.screen()->availableGeometry().right());
}

} // namespace
} // namespace radovaru
