#include "ui/recipes/ThumbnailWidget.h"

#include "core/recipes/RecipePictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace radovaru {

namespace {
const char* const kEmptyHint = " 画像添付ヶ所 (JPEG・PNG・BMP・GIF・TIFF・WebP)";
}

ThumbnailWidget::ThumbnailWidget(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ThumbnailWidget::setPicture(const QImage& image)
{
    image_ = image;
    update();
}

QSize ThumbnailWidget::fittedSize(QSize picture, QSize area) { return ThumbnailSize(picture, area); }

QRect ThumbnailWidget::pictureRect() const
{
    if (image_.isNull())
        return {};
    QRect inner = contentsRect();
    return QRect(inner.topLeft(), fittedSize(image_.size(), inner.size()));
}

void ThumbnailWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (image_.isNull()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kEmptyHint));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(pictureRect(), image_);
}

void ThumbnailWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (onDoubleClick)
        onDoubleClick();
    event->accept();
}

} // namespace radovaru
