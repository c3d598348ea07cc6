#include "core/layout/PainterCanvas.h"

#include "core/layout/Fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>

#include <algorithm>
#include <cmath>

namespace radovaru {

QColor colourFromRgb(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

PainterCanvas::PainterCanvas(int target, QPaintDevice* device, QPointF originPx, QSizeF sizeMm, double pxPerMmX,
                             double pxPerMmY)
    : PageCanvas(target), device_(device), origin_(originPx), sizeMm_(sizeMm)
{
    sx_ = pxPerMmX > 0 ? pxPerMmX : (device ? device->logicalDpiX() / 25.4 : 1);
    sy_ = pxPerMmY > 0 ? pxPerMmY : (device ? device->logicalDpiY() / 25.4 : 1);
}

PainterCanvas::~PainterCanvas() { finish(); }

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

QPainter* PainterCanvas::painter()
{
    flushPoints();
    flushText();
    if (!painter_.isActive()) {
        if (!beginPainter(painter_))
            return nullptr;
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
    }
    QTransform t;
    t.translate(origin_.x(), origin_.y());
    t.scale(sx_, sy_);
    painter_.setTransform(t);
    return &painter_;
}

void PainterCanvas::finish()
{
    flushPoints();
    flushText();
    if (painter_.isActive())
        painter_.end();
}

QColor PainterCanvas::colour(int rgb) const { return colourFromRgb(rgb); }

double PainterCanvas::penWidthMm(int widthPx) const
{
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
    double px = f.points * sy_ * 25.4 / 72;
    // Qt sets a font in whole pixels, rounding to the nearest: an em could
    // come out a fraction of a pixel taller than the lines one em apart that
    // the standard fonts are laid out with, and two lines would touch. Half
    // a pixel or more below it, they never do.
    if (designedLineAdvanceMm(f.name, f.points) && px >= 2)
        px = std::floor(px - 0.5);
    font.setPointSizeF(std::max(0.1, px * 72 / dpi));
    return font;
}

const QFontMetricsF& PainterCanvas::cachedMetrics(const CanvasFont& f)
{
    if (!cachedMetrics_ || !(cachedFor_ == f)) {
        cachedFor_ = f;
        cachedFont_ = qtFont(f);
        cachedMetrics_ = std::make_unique<QFontMetricsF>(cachedFont_, device_);
        fontAdvances_ = &advances_[f.name + '|' + std::to_string(f.points)];
    }
    return *cachedMetrics_;
}

double PainterCanvas::advanceMm(const QString& s, const CanvasFont& f)
{
    const QFontMetricsF& fm = cachedMetrics(f);
    const bool one = s.size() == 1 || (s.size() == 2 && s[0].isHighSurrogate());
    if (!one)
        return fm.horizontalAdvance(s) / sx_;
    const char32_t key = s.size() == 1 ? char32_t(s[0].unicode()) : QChar::surrogateToUcs4(s[0], s[1]);
    auto it = fontAdvances_->find(key);
    if (it == fontAdvances_->end())
        it = fontAdvances_->emplace(key, fm.horizontalAdvance(s) / sx_).first;
    return it->second;
}

void PainterCanvas::drawLine(QPointF a, QPointF b, int widthPx, int rgb)
{
    QPainter* p = painter();
    if (!p)
        return;
    p->setPen(QPen(colour(rgb), penWidthMm(widthPx), Qt::SolidLine, Qt::FlatCap));
    p->drawLine(a, b);
}

// The dots of a dotted rule are collected and drawn with one pen in one
// call: a point at a time, a PDF page spent most of its time and size on
// setting the same pen again for every dot.
void PainterCanvas::drawPoint(QPointF at, int widthPx, int rgb)
{
    flushText();
    if (!points_.empty() && (pointWidth_ != widthPx || pointRgb_ != rgb))
        flushPoints();
    pointWidth_ = widthPx;
    pointRgb_ = rgb;
    points_.push_back(at);
}

void PainterCanvas::flushPoints()
{
    if (points_.empty())
        return;
    std::vector<QPointF> pts;
    pts.swap(points_);
    QPainter* p = painter();
    if (!p)
        return;
    const double w = penWidthMm(pointWidth_);
    const QColor c = colour(pointRgb_);
    std::vector<QPointF> single;
    // On a vector device (PDF, printer) a run of evenly spaced dots on one
    // horizontal or vertical line (a dotted rule) is one dashed line: dashes
    // one pen width long, with the gap the spacing leaves, give the same
    // squares as a point at each place. The raster engine rounds thin dash
    // patterns, so images keep the points.
    const bool vector = p->paintEngine() && p->paintEngine()->type() != QPaintEngine::Raster;
    std::size_t i = 0;
    while (i < pts.size()) {
        std::size_t j = i + 1;
        const bool horizontal = j < pts.size() && pts[j].y() == pts[i].y();
        const bool vertical = j < pts.size() && pts[j].x() == pts[i].x();
        const QPointF step = j < pts.size() ? pts[j] - pts[i] : QPointF();
        const double len = std::abs(step.x()) + std::abs(step.y());
        if (vector && (horizontal != vertical) && len > 1.5 * w) {
            while (j + 1 < pts.size() && std::abs((pts[j + 1] - pts[j]).x() - step.x()) < 1e-6 &&
                   std::abs((pts[j + 1] - pts[j]).y() - step.y()) < 1e-6)
                ++j;
            const QPointF dir = step / len;
            QPen pen(c, w, Qt::CustomDashLine, Qt::FlatCap);
            pen.setDashPattern({1.0, len / w - 1.0});
            p->setPen(pen);
            p->drawLine(pts[i] - dir * (w / 2), pts[j] + dir * (w / 2));
            i = j + 1;
        } else {
            single.push_back(pts[i]);
            ++i;
        }
    }
    if (!single.empty()) {
        p->setPen(QPen(c, w, Qt::SolidLine, Qt::SquareCap));
        p->drawPoints(single.data(), static_cast<int>(single.size()));
    }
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

// Text comes a character at a time from the wrapping rules; characters that
// continue a run (same font, colour and line, starting where the last one
// ended) are drawn as one string when the run ends. A PDF page otherwise
// carried a text object and a full graphics state for every character.
double PainterCanvas::drawText(QPointF topLeft, const std::string& text, const CanvasFont& f, int rgb,
                               double angle)
{
    const QString s = QString::fromStdString(text);
    const double advance = advanceMm(s, f);
    if (angle != 0) {
        flushText();
        drawTextNow(topLeft, s, f, rgb, angle);
        return advance;
    }
    flushPoints();
    const bool continues = !runText_.isEmpty() && runFont_ == f && runRgb_ == rgb && runOrigin_.y() == topLeft.y() &&
                           std::abs(runEndX_ - topLeft.x()) < 1e-9;
    if (!continues) {
        flushText();
        runOrigin_ = topLeft;
        runFont_ = f;
        runRgb_ = rgb;
    }
    runText_ += s;
    runEndX_ = topLeft.x() + advance;
    return advance;
}

void PainterCanvas::flushText()
{
    if (runText_.isEmpty())
        return;
    const QString s = runText_;
    runText_.clear();
    drawTextNow(runOrigin_, s, runFont_, runRgb_, 0);
}

void PainterCanvas::drawTextNow(QPointF topLeft, const QString& s, const CanvasFont& f, int rgb, double angle)
{
    QPainter* p = painter();
    if (!p)
        return;
    const QFontMetricsF& fm = cachedMetrics(f);
    const QFont& font = cachedFont_;
    QTransform t;
    t.translate(origin_.x() + topLeft.x() * sx_, origin_.y() + topLeft.y() * sy_);
    if (angle != 0)
        t.rotate(-angle);
    p->setTransform(t);
    p->setFont(font);
    p->setPen(colour(rgb));
    p->drawText(QPointF(0, fm.ascent()), s);
}

double PainterCanvas::textWidth(const std::string& text, const CanvasFont& f)
{
    return advanceMm(QString::fromStdString(text), f);
}

double PainterCanvas::lineHeight(const CanvasFont& f)
{
    if (const auto designed = designedLineAdvanceMm(f.name, f.points))
        return *designed;
    const QFontMetricsF& fm = cachedMetrics(f);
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
    finish();
    if (auto* img = dynamic_cast<QImage*>(device_))
        img->fill(Qt::white);
}

void PainterCanvas::endJob() { finish(); }

void PainterCanvas::showPage() { finish(); }

} // namespace radovaru
