#include "ui/search/FindWindow.h"

#include "core/search/SearchCriteria.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

namespace radovaru {

int& dialogPlacement()
{
    static int placement = 2;
    return placement;
}

namespace {

constexpr int kTwipsPerPixel = 15;

class OnShow : public QObject {
public:
    explicit OnShow(std::function<void()> f) : f_(std::move(f)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && f_)
            f_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> f_;
};

// Top centred on the main window; left edge by the placement setting; then
// kept on the screen.
void placeBeside(QWidget* dialog, QWidget* top)
{
    const QRect frame = top->frameGeometry();
    const QRect own = dialog->frameGeometry();
    const QSize size = own.size();
    int y = frame.top() + (frame.height() - size.height()) / 2;
    int x = frame.left() + 200 / kTwipsPerPixel;
    if (dialogPlacement() == 1)
        x = frame.left() + (frame.width() - size.width()) / 2;
    else if (dialogPlacement() == 2)
        x = frame.left() + frame.width() - 200 / kTwipsPerPixel - size.width();
    QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        if (y + size.height() > avail.top() + avail.height())
            y = avail.top() + avail.height() - size.height();
        if (y < avail.top())
            y = avail.top();
        x = qBound(avail.left(), x, qMax(avail.left(), avail.left() + avail.width() - size.width()));
    }
    // move() places the frame's top-left corner of a window.
    dialog->move(x, y);
}

} // namespace

int runFindDialog(QWidget* mainWindow)
{
    QDialog dialog(mainWindow);
    dialog.setObjectName("RURIRODS");
    dialog.setWindowTitle(QString::fromUtf8("検索"));
    auto* text = new QLineEdit(QString::fromStdString(findKeyword()));
    text->setObjectName("Text1");
    text->setMinimumWidth(260);
    auto* find = new QPushButton(QString::fromUtf8("検索"));
    find->setObjectName("Command1_0");
    auto* next = new QPushButton(QString::fromUtf8("次検索"));
    next->setObjectName("Command1_1");
    auto* cancel = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"));
    cancel->setObjectName("Cmd_cancel");
    for (QPushButton* b : {find, next, cancel})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(next);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addLayout(buttons);

    int result = -1;
    QObject::connect(find, &QPushButton::clicked, &dialog, [&] { result = 0; dialog.accept(); });
    QObject::connect(next, &QPushButton::clicked, &dialog, [&] { result = 1; dialog.accept(); });
    QObject::connect(text, &QLineEdit::returnPressed, &dialog, [&] { result = 0; dialog.accept(); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    // Placed once it is shown, when its real size and frame are known.
    OnShow placer([&] {
        if (mainWindow)
            placeBeside(&dialog, mainWindow->window());
    });
    dialog.installEventFilter(&placer);
    text->setFocus();
    dialog.exec();
    findKeyword() = text->text().toStdString();
    return result;
}

} // namespace radovaru
