// The author window QKRCP_NM over a recipe file with two authors.

#include "core/platform/Cp932.h"
#include "ui/recipes/AuthorWindow.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace radovaru {
namespace {

TEST(AuthorWindow, ListsTheAuthorsReadOnlyAndCloses)
{
    test::TempHome home;
    const std::string file = home.file("a.csv");
    test::writeBytes(file, encodeCp932("@TITLE=家庭料理\r\n@作者=花子  \r\n@URL=\r\n@MAIL=\r\n主材料,\r\n"
                                       "肉,牛,@TITLE=ではない\r\n@TITLE=肴\r\n@作者=次郎\r\n")
                               .bytes);
    QPointer<QWidget> w = openAuthorWindow(nullptr, file);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "QKRCP_NM");
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("レシピデータの作者さん紹介"));
    EXPECT_FALSE(w->isModal());
    auto* text1 = w->findChild<QPlainTextEdit*>("Text1");
    ASSERT_NE(text1, nullptr);
    const QString expected = QString::fromUtf8("\n[家庭料理]\n　　花子さん\n\n[肴]\n　　次郎さん\n\n"
                                               "新しい作者さんの参加も募集しております。");
    EXPECT_EQ(text1->toPlainText(), expected);

    // Typing and pasting change nothing.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(text1, &typed);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(text1, &del);
    auto* text2 = w->findChild<QLineEdit*>("Text2");
    const QString invitation = text2->text();
    QApplication::sendEvent(text2, &typed);
    EXPECT_EQ(text1->toPlainText(), expected);
    EXPECT_EQ(text2->text(), invitation);
    EXPECT_TRUE(invitation.startsWith(QString::fromUtf8("自作のレシピを当ソフトと組み合わせて公開できます。")));
    // The one-line box is wide enough for its whole text, not cut at the right.
    w->show();
    QApplication::processEvents();
    EXPECT_GE(text2->width(), text2->fontMetrics().horizontalAdvance(invitation) + 8);

    w->findChild<QPushButton*>("cmd_cancel")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

TEST(AuthorWindow, OneAtATime)
{
    test::TempHome home;
    const std::string a = home.file("a.csv"), b = home.file("b.csv");
    test::writeBytes(a, encodeCp932("@TITLE=家庭料理\r\n@作者=花子\r\n主材料,\r\n").bytes);
    test::writeBytes(b, encodeCp932("@TITLE=肴\r\n@作者=次郎\r\n主材料,\r\n").bytes);
    auto openCount = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == "QKRCP_NM" && w->isVisible();
        return n;
    };
    QPointer<QWidget> first = openAuthorWindow(nullptr, a);
    EXPECT_EQ(openAuthorWindow(nullptr, a), first.data()); // chosen again: the same window
    EXPECT_EQ(openCount(), 1);

    // Another recipe file: its authors replace the open window's.
    QPointer<QWidget> second = openAuthorWindow(nullptr, b);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(openCount(), 1);
    EXPECT_TRUE(second->findChild<QPlainTextEdit*>("Text1")->toPlainText().contains(QString::fromUtf8("次郎")));
    second->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
}

} // namespace
} // namespace radovaru
