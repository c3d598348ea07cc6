/*
 * Shows message boxes, text prompts and file dialogs through Qt and turns their outcome into the
 * program's own types. Each call blocks until the user answers and takes the active window as
 * parent. Cancelling is reported by the return value: a cancelling answer, an empty optional or an
 * empty path.
 */
#include "ui/platform/QtDialogs.h"

#include "core/platform/Text.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace radovaru {

namespace {

QWidget* parentWidget()
{
    // A modal dialog comes first so that a box opened from it is stacked above it. With no active
    // window the result is null and the box has no parent.
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

} // namespace

MsgAnswer QtDialogs::message(const std::string& text, const std::string& title, MsgIcon icon,
                             MsgButtons buttons, int defaultButton)
{
    QMessageBox box(parentWidget());
    box.setObjectName("MsgBox");
    box.setWindowTitle(toQString(title.empty() ? defaultTitle_ : title));
    box.setText(toQString(text));
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::None: break;
    }
    // The order of this list matters: it numbers the object names, is what defaultButton counts
    // in, and its last entry is the fallback answer.
    struct B { QMessageBox::StandardButton qt; MsgAnswer answer; };
    std::vector<B> list;
    switch (buttons) {
    case MsgButtons::Ok: list = {{QMessageBox::Ok, MsgAnswer::Ok}}; break;
    case MsgButtons::OkCancel: list = {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}}; break;
    case MsgButtons::YesNo: list = {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}}; break;
    case MsgButtons::YesNoCancel:
        list = {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
        break;
    case MsgButtons::RetryCancel: list = {{QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Cancel, MsgAnswer::Cancel}}; break;
    case MsgButtons::AbortRetryIgnore:
        list = {{QMessageBox::Abort, MsgAnswer::Abort}, {QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Ignore, MsgAnswer::Ignore}};
        break;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        QPushButton* b = box.addButton(list[i].qt);
        b->setObjectName(QString("MsgBox_%1").arg(i + 1));
        // defaultButton counts from 1: with YesNo, 2 makes No the default. A number outside the
        // list sets none here and leaves the choice to Qt.
        if (static_cast<int>(i) + 1 == defaultButton)
            box.setDefaultButton(b);
    }
    // Takes away one level of override cursor, such as a wait cursor, so that the user sees a
    // normal pointer over the box. It is not put back afterwards.
    QApplication::restoreOverrideCursor();
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const B& b : list)
        if (clicked && box.standardButton(clicked) == b.qt)
            return b.answer;
    // Closed by Escape or the close box: the last (cancelling) button.
    return list.back().answer;
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText)
{
    bool ok = false;
    QString s = QInputDialog::getText(parentWidget(), toQString(title), toQString(prompt), QLineEdit::Normal,
                                      toQString(defaultText), &ok);
    // The flag tells Cancel from an empty entry: accepting an empty field returns an empty string,
    // not nullopt.
    if (!ok)
        return std::nullopt;
    return s.toStdString();
}

std::string QtDialogs::fileDialog(const FileDialogRequest& r)
{
    QString folder = toQString(r.initialFolder.empty() ? defaultFolder_() : r.initialFolder);
    QString name = toQString(r.initialName);
    // A name ending in a separator is a folder, not a file name, so the dialog then opens in the
    // folder with no name filled in.
    if (name.endsWith('\\') || name.endsWith('/'))
        name.clear();
    QString start = name.isEmpty() ? folder : folder + "/" + name;
    QString filter = toQString(qtFileFilter(r.filter));
    QStringList filters = filter.split(";;");
    // filterIndex counts from 1, so 2 picks filters[1]. Outside the range the string stays empty
    // and no filter is preselected. A filter the user switches to is written into selected but not
    // passed on to the caller.
    QString selected = (r.filterIndex >= 1 && r.filterIndex <= filters.size())
                           ? filters[r.filterIndex - 1] : QString();
    QString path = r.open
        ? QFileDialog::getOpenFileName(parentWidget(), toQString(r.title), start, filter, &selected)
        : QFileDialog::getSaveFileName(parentWidget(), toQString(r.title), start, filter, &selected);
    // Applies to saving only: "plan" with the extension "txt" becomes "plan.txt", while a name
    // that has a suffix keeps it. The extension is expected without its dot. A cancelled dialog
    // leaves the path empty, and it must stay so.
    if (!path.isEmpty() && !r.open && !r.defaultExtension.empty() && QFileInfo(path).suffix().isEmpty())
        path += "." + toQString(r.defaultExtension);
    return path.toStdString();
}

} // namespace radovaru
