/*
 * Draws page content given in millimetres onto a Qt paint device. Each drawing call gets its
 * painter from painter(), which starts painting on first use and sets the millimetre transform
 * afresh; text replaces that transform with its own, in device pixels. Text drawing and measuring
 * share one cached font with its metrics, so widths and drawn glyphs agree. Page and job
 * boundaries end the painter, and the next drawing call starts it again.
 */
#include "layout/PainterCanvas.h"

#include "layout/Fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>

namespace radovaru {

// Red sits in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
QColor colourFromRgb(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

PainterCanvas::PainterCanvas(int target, QPaintDevice* device, QPointF originPx, QSizeF sizeMm, double pxPerMmX,
                             double pxPerMmY)
    : PageCanvas(target), device_(device), origin_(originPx), sizeMm_(sizeMm)
{
    // Without a positive scale the device's own resolution is used: 96 dpi gives 96 / 25.4, about
    // 3.78 pixels a millimetre.
    sx_ = pxPerMmX > 0 ? pxPerMmX : (device ? device->logicalDpiX() / 25.4 : 1);
    sy_ = pxPerMmY > 0 ? pxPerMmY : (device ? device->logicalDpiY() / 25.4 : 1);
}

// Ends painting on the device, which must therefore outlive the canvas.
PainterCanvas::~PainterCanvas() { finish(); }

// The canvas only borrows image. pxPerMm must be above zero, as it divides: 1000 pixels at 10 a
// millimetre make a page 100 mm wide.
std::unique_ptr<PainterCanvas> PainterCanvas::forImage(QImage* image, double pxPerMm, int target)
{
    const QSizeF size(image->width() / pxPerMm, image->height() / pxPerMm);
    return std::make_unique<PainterCanvas>(target, image, QPointF(0, 0), size, pxPerMm, pxPerMm);
}

void PainterCanvas::setOrigin(QPointF originPx, QSizeF sizeMm)
{
    origin_ = originPx;
    sizeMm_ = sizeMm;
}

void PainterCanvas::setScale(double pxPerMmX, double pxPerMmY)
{
    sx_ = pxPerMmX;
    sy_ = pxPerMmY;
}

bool PainterCanvas::beginPainter(QPainter& p) { return device_ && p.begin(device_); }

// Null when painting cannot start, so callers must test the result.
QPainter* PainterCanvas::painter()
{
    if (!painter_.isActive()) {
        if (!beginPainter(painter_))
            return nullptr;
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
    }
    // Rebuilt on each call, so a new origin or scale applies from the next drawing on. A point is
    // scaled first, then moved: with origin 20 and 4 pixels a millimetre, x = 5 mm lands at pixel
    // 40.
    QTransform t;
    t.translate(origin_.x(), origin_.y());
    t.scale(sx_, sy_);
    painter_.setTransform(t);
    return &painter_;
}

void PainterCanvas::finish()
{
    if (painter_.isActive())
        painter_.end();
}

QColor PainterCanvas::colour(int rgb) const { return colourFromRgb(rgb); }

double PainterCanvas::penWidthMm(int widthPx) const
{
    // Widths count in 1/600 inch: 6 gives 0.254 mm. A preview widens thin lines to at least one
    // device pixel, which is 0.25 mm at 4 pixels a millimetre.
    const double w = widthPx * 25.4 / 600.0;
    return isPreview() ? std::max(w, 1.0 / std::min(sx_, sy_)) : w;
}

QFont PainterCanvas::qtFont(const CanvasFont& f) const
{
    // The settings' Windows font names must reach a Japanese font on every
    // page, however the program was started.
    static const bool substituted = (installFontSubstitutions(), true);
    (void)substituted;
    QFont font(QString::fromStdString(f.name));
    // Drawn in device pixels: the size that gives f.points at sy_ pixels a
    // millimetre on a device of this logical resolution.
    const double dpi = device_ ? device_->logicalDpiY() : 72;
    // 10 points at 4 pixels a millimetre on a 96 dpi device become about 10.58, which Qt draws
    // 14.1 pixels high, the same as 3.53 mm. The lower bound is there because Qt rejects sizes of
    // zero or less.
    font.setPointSizeF(std::max(0.1, f.points * sy_ * 25.4 / dpi));
    return font;
}

// The reference stays the same object, but its content changes as soon as another font is asked
// for.
const QFont& PainterCanvas::cachedFont(const CanvasFont& f)
{
    cachedMetrics(f);
    return cachedFont_;
}

const QFontMetricsF& PainterCanvas::cachedMetrics(const CanvasFont& f)
{
    if (!cachedMetrics_ || !(cachedFor_ == f)) {
        cachedFor_ = f;
        cachedFont_ = qtFont(f);
        cachedMetrics_ = std::make_unique<QFontMetricsF>(cachedFont_, device_);
    }
    return *cachedMetrics_;
}

void PainterCanvas::drawLine(QPointF a, QPointF b, int widthPx, int rgb)
{
    QPainter* p = painter();
    if (!p)
        return;
    p->setPen(QPen(colour(rgb), penWidthMm(widthPx), Qt::SolidLine, Qt::FlatCap));
    p->drawLine(a, b);
}

void PainterCanvas::drawPoint(QPointF at, int widthPx, int rgb)
{
    QPainter* p = painter();
    if (!p)
        return;
    // The square cap turns the point into a filled square of the pen's width.
    p->setPen(QPen(colour(rgb), penWidthMm(widthPx), Qt::SolidLine, Qt::SquareCap));
    p->drawPoint(at);
}

void PainterCanvas::drawCircle(QPointF centre, double radius, int widthPx, int rgb)
{
    QPainter* p = painter();
    if (!p)
        return;
    p->setPen(QPen(colour(rgb), penWidthMm(widthPx)));
    p->setBrush(Qt::NoBrush);
    p->drawEllipse(centre, radius, radius);
}

void PainterCanvas::drawBox(const QRectF& r, int widthPx, int rgb)
{
    QPainter* p = painter();
    if (!p)
        return;
    p->setPen(QPen(colour(rgb), penWidthMm(widthPx), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p->setBrush(Qt::NoBrush);
    p->drawRect(r);
}

void PainterCanvas::fillBox(const QRectF& r, int rgb)
{
    QPainter* p = painter();
    if (!p)
        return;
    p->fillRect(r, colour(rgb));
}

double PainterCanvas::drawText(QPointF topLeft, const std::string& text, const CanvasFont& f, int rgb,
                               double angle)
{
    QPainter* p = painter();
    // The width is still returned without a painter, so callers can go on placing text.
    if (!p)
        return textWidth(text, f);
    const QFontMetricsF& fm = cachedMetrics(f);
    const QFont& font = cachedFont_;
    const QString s = QString::fromStdString(text);
    QTransform t;
    // Carries no scale, because the font is already sized in device pixels and would otherwise be
    // scaled twice. Qt rotates clockwise, so the minus sign makes positive angles turn
    // counter-clockwise.
    t.translate(origin_.x() + topLeft.x() * sx_, origin_.y() + topLeft.y() * sy_);
    if (angle != 0)
        t.rotate(-angle);
    p->setTransform(t);
    p->setFont(font);
    p->setPen(colour(rgb));
    // Qt places text by its baseline; moving down by the ascent makes topLeft the top of the line.
    p->drawText(QPointF(0, fm.ascent()), s);
    return fm.horizontalAdvance(s) / sx_;
}

double PainterCanvas::textWidth(const std::string& text, const CanvasFont& f)
{
    return cachedMetrics(f).horizontalAdvance(QString::fromStdString(text)) / sx_;
}

double PainterCanvas::lineHeight(const CanvasFont& f)
{
    const QFontMetricsF& fm = cachedMetrics(f);
    // A negative leading is ignored, so that it cannot pull lines together.
    return (fm.height() + std::max(0.0, fm.leading())) / sy_;
}

void PainterCanvas::drawPicture(const QImage& image, const QRectF& target, const QRect& source)
{
    QPainter* p = painter();
    if (!p)
        return;
    p->drawImage(target, image, source);
}

void PainterCanvas::beginPage(bool)
{
    // The painter ends before the image is wiped. Only an image is filled with white; other
    // devices are left alone.
    finish();
    if (auto* img = dynamic_cast<QImage*>(device_))
        img->fill(Qt::white);
}

void PainterCanvas::endJob() { finish(); }

void PainterCanvas::showPage() { finish(); }

} // namespace radovaru
