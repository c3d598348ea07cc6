// Qt's own buttons and dialogs speak Japanese once the translation is in,
// and the application carries its icon and desktop entry name.
#include "ui/platform/QtApplicationSetup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace radovaru;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Every visible text of the dialog's labels and buttons, joined.
QString textsOf(const QWidget& dialog)
{
    QStringList texts;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        texts << l->text();
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        texts << b->text();
    return texts.join('|');
}

TEST(QtJapanese, StandardButtonsAndDialogsSpeakJapanese)
{
    ASSERT_TRUE(installJapaneseQtTexts()) << "qtbase_ja.qm (qt6-translations-l10n) is not installed";
    ASSERT_TRUE(installJapaneseQtTexts()); // a second call changes nothing

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    struct Row {
        QMessageBox::StandardButton button;
        const char* text;
    };
    for (const Row& r : {Row{QMessageBox::Yes, "はい"}, Row{QMessageBox::No, "いいえ"},
                         Row{QMessageBox::Cancel, "キャンセル"}}) {
        ASSERT_NE(box.button(r.button), nullptr);
        EXPECT_EQ(box.button(r.button)->text().remove('&').remove(QRegularExpression("\\(.\\)")),
                  q(r.text));
    }

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    const QString fileTexts = textsOf(files);
    EXPECT_TRUE(fileTexts.contains(q("ファイル名"))) << fileTexts.toStdString();
    EXPECT_TRUE(fileTexts.contains(q("キャンセル"))) << fileTexts.toStdString();

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPageSetupDialog setup(&printer);
    const QString setupTexts = textsOf(setup);
    EXPECT_TRUE(setupTexts.contains(q("用紙"))) << setupTexts.toStdString();
    EXPECT_FALSE(setupTexts.contains("Orientation")) << setupTexts.toStdString();
}

TEST(QtJapanese, ApplicationIconAndDesktopEntry)
{
    setApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.radovaru.Radovaru");
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 48, 256})
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
}

} // namespace
