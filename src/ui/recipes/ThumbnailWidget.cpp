#include "ui/recipes/ThumbnailWidget.h"

#include "core/recipes/RecipePictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace radovaru {

namespace {
const char* const kEmptyHint = " 画像添付ヶ所\n (JPEG・PNG・BMP・GIF・TIFF・WebP)";
}

ThumbnailWidget::ThumbnailWidget(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // The theme's field colours, so that the caption reads in a dark theme too.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void ThumbnailWidget::setPicture(const QImage& image)
{
    image_ = image;
    scaled_ = QImage();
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
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         QString::fromUtf8(kEmptyHint));
        return;
    }
    // Scaled once to the device pixels of the area (twice the size at a
    // scale factor of 2), so that the picture is sharp and a large photo is
    // not scaled again on every paint.
    const QRect r = pictureRect();
    const qreal dpr = devicePixelRatioF();
    const QSize device = (QSizeF(r.size()) * dpr).toSize().expandedTo(QSize(1, 1));
    if (scaled_.size() != device || scaled_.devicePixelRatio() != dpr) {
        scaled_ = image_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(dpr);
    }
    painter.drawImage(r.topLeft(), scaled_);
}

void ThumbnailWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (onDoubleClick)
        onDoubleClick();
    event->accept();
}

} // namespace radovaru
