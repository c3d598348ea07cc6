#include "ui/recipes/AuthorWindow.h"

#include "core/platform/Text.h"
#include "core/recipes/AuthorList.h"
#include "core/recipes/RecipeRecord.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace radovaru {

namespace {

const char* const kInvitation =
    "自作のレシピを当ソフトと組み合わせて公開できます。radovaru@example.jp まで連絡ください （無料です）";

// Swallows typing and editing keys, so the boxes can be read, selected and
// copied but not changed.
class ReadOnlyKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::InputMethod)
            return true;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll))
                return false;
            const int k = key->key();
            const bool navigation = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up
                                    || k == Qt::Key_Down || k == Qt::Key_Home || k == Qt::Key_End
                                    || k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Tab
                                    || k == Qt::Key_Backtab || k == Qt::Key_Escape;
            return !navigation;
        }
        return QObject::eventFilter(watched, event);
    }
};

std::vector<std::string> fileLines(const std::string& localPath)
{
    std::vector<std::string> lines;
    RecipeFileReader in(localPath);
    RecipeLine line;
    while (in.nextLine(line))
        lines.push_back(line.text());
    return lines;
}

} // namespace

QWidget* openAuthorWindow(QWidget* parent, const std::string& localPath)
{
    // One author window at a time: choosing it again brings the open one to
    // the front; after a switch of recipe file it shows the new file's authors.
    const QString path = QString::fromStdString(localPath);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("QKRCP_NM") || !w->isVisible())
            continue;
        if (w->property("authorFile").toString() == path) {
            w->raise();
            w->activateWindow();
            return w;
        }
        w->close();
    }
    auto* window = new QDialog(parent);
    window->setProperty("authorFile", path);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName("QKRCP_NM");
    window->setWindowTitle(toQString("レシピデータの作者さん紹介"));
    window->setModal(false);

    auto* label0 = new QLabel(toQString("サンプルデータを提供していただいたシェフ一覧です。"));
    label0->setObjectName("Label1_0");
    auto* label1 = new QLabel(toQString("データの著作権は各作者さんにあります。"));
    label1->setObjectName("Label1_1");
    auto* text1 = new QPlainTextEdit;
    text1->setObjectName("Text1");
    auto* text2 = new QLineEdit(toQString(kInvitation));
    text2->setObjectName("Text2");
    text2->setCursorPosition(0);
    // The whole invitation stays readable: frame and margins of the box take about 8 pixels.
    text2->setMinimumWidth(text2->fontMetrics().horizontalAdvance(text2->text()) + 16);
    auto* keys = new ReadOnlyKeys(window);
    text1->installEventFilter(keys);
    text2->installEventFilter(keys);
    text1->setContextMenuPolicy(Qt::NoContextMenu);
    text2->setContextMenuPolicy(Qt::NoContextMenu);
    text1->setAcceptDrops(false);
    text2->setAcceptDrops(false);
    auto* back = new QPushButton(toQString("戻る"));
    back->setObjectName("cmd_cancel");
    QObject::connect(back, &QPushButton::clicked, window, &QDialog::close);

    std::string list = buildAuthorList(fileLines(localPath));
    QString shown = QString::fromStdString(list);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text1->setPlainText(shown);

    auto* layout = new QVBoxLayout(window);
    layout->addWidget(label0);
    layout->addWidget(label1);
    layout->addWidget(text1, 1);
    layout->addWidget(text2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    window->resize(560, 420);
    if (parent) {
        QWidget* frame = parent->window();
        QRect g = frame->frameGeometry();
        window->move(g.left() + (g.width() - window->width()) / 2, g.top() + (g.height() - window->height()) / 2);
    }
    window->show();
    return window;
}

} // namespace radovaru
