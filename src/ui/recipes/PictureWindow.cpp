#include "ui/recipes/PictureWindow.h"

#include <QDialog>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace radovaru {

namespace {

class PictureDialog : public QDialog {
public:
    explicit PictureDialog(QWidget* parent) : QDialog(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        event->accept();
        accept();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            accept();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
};

} // namespace

void showPictureWindow(const QImage& picture, QWidget* parent)
{
    PictureDialog dialog(parent);
    dialog.setObjectName("QKRCP_PC");
    dialog.setWindowTitle(QString::fromUtf8("画像"));
    auto* label = new QLabel;
    label->setObjectName("Picture1");
    // One picture pixel to one device pixel: sharp at a scale factor of 2.
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio());
    const QSize shown = pixmap.deviceIndependentSize().toSize().expandedTo(QSize(1, 1));
    label->setPixmap(pixmap);
    label->setFixedSize(shown);
    label->installEventFilter(&dialog);

    auto* layout = new QVBoxLayout(&dialog);
    // 100 twips wider and 400 taller than the picture, at 15 twips a pixel.
    layout->setContentsMargins(3, 3, 3, 24);
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    QSize want = shown + QSize(7, 27);
    if (want.width() > avail.width() || want.height() > avail.height()) {
        // A picture larger than the screen scrolls instead of running off it.
        auto* scroll = new QScrollArea;
        scroll->setWidget(label);
        scroll->viewport()->installEventFilter(&dialog);
        layout->addWidget(scroll);
        want = want.boundedTo(avail.size() - QSize(20, 40));
    } else {
        layout->addWidget(label);
    }
    dialog.resize(want);
    dialog.move(avail.center() - QPoint(want.width() / 2, want.height() / 2));
    dialog.exec();
}

} // namespace radovaru
