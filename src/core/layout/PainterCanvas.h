#pragma once
// A page canvas that draws with QPainter onto any paint device: a printer (see
// layout/QtPrinterCanvas.h) or the preview window's page image.
//
// One transform maps millimetres to device pixels (origin offset, then the
// device's pixels per millimetre). Text is drawn in device pixels with the
// font at its real size, so that metrics come from the device unscaled.

#include "core/layout/PageCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace radovaru {

class PainterCanvas : public PageCanvas {
public:
    // device: drawn on; originPx: the device pixel of the millimetre origin;
    // sizeMm: the drawable area. Pixels per millimetre come from the device's
    // resolution unless given.
    PainterCanvas(int target, QPaintDevice* device, QPointF originPx, QSizeF sizeMm, double pxPerMmX = 0,
                  double pxPerMmY = 0);
    ~PainterCanvas() override;

    // A preview canvas over a page image: the whole image is the page,
    // pxPerMm pixels a millimetre.
    static std::unique_ptr<PainterCanvas> forImage(QImage* image, double pxPerMm, int target = OUTPUT_PREVIEW);

    double widthMm() const override { return sizeMm_.width(); }
    double heightMm() const override { return sizeMm_.height(); }
    void drawLine(QPointF a, QPointF b, int widthPx, int rgb) override;
    void drawPoint(QPointF p, int widthPx, int rgb) override;
    void drawCircle(QPointF centre, double radius, int widthPx, int rgb) override;
    void drawBox(const QRectF& r, int widthPx, int rgb) override;
    void fillBox(const QRectF& r, int rgb) override;
    double drawText(QPointF topLeft, const std::string& text, const CanvasFont& font, int rgb,
                    double angle) override;
    double textWidth(const std::string& text, const CanvasFont& font) override;
    double lineHeight(const CanvasFont& font) override;
    void drawPicture(const QImage& image, const QRectF& target, const QRect& source) override;
    // Image canvas: clears the picture to white. Printer canvases override.
    void beginPage(bool newSheet) override;
    void endJob() override;
    // Ends painting so that the device (the page image) can be shown.
    void showPage() override;

    // The Qt font drawn for a canvas font, at the size that gives `points`
    // on this device.
    QFont qtFont(const CanvasFont& font) const;
    // Width in mm of a line of n pixels: n dots of a 600 dpi device, at least
    // one device pixel on the preview.
    double penWidthMm(int widthPx) const;
    double pxPerMmX() const { return sx_; }
    double pxPerMmY() const { return sy_; }
    QPaintDevice* device() const { return device_; }
    // Ends painting (flushes to the device). Drawing again reopens.
    void finish();

protected:
    // Opens the painter on the device and sets the millimetre transform.
    // Returns nullptr when the device cannot be painted on.
    QPainter* painter();
    bool painterActive() const { return painter_.isActive(); }
    // Draws the dots and the text run collected by drawPoint and drawText
    // (before a new sheet, say).
    void flushPoints();
    void flushText();
    virtual bool beginPainter(QPainter& p);
    void setOrigin(QPointF originPx, QSizeF sizeMm);
    void setScale(double pxPerMmX, double pxPerMmY);

private:
    QColor colour(int rgb) const;
    // The Qt font and its metrics for the last canvas font used (text is
    // drawn one glyph at a time).
    const QFontMetricsF& cachedMetrics(const CanvasFont& f);
    // Advance in mm of a text; single characters (the wrapping rules measure
    // and draw one at a time) are looked up per font.
    double advanceMm(const QString& s, const CanvasFont& f);
    std::unordered_map<std::string, std::unordered_map<char32_t, double>> advances_;
    std::unordered_map<char32_t, double>* fontAdvances_ = nullptr;
    CanvasFont cachedFor_;
    QFont cachedFont_;
    std::unique_ptr<QFontMetricsF> cachedMetrics_;
    QPaintDevice* device_;
    QPointF origin_;
    QSizeF sizeMm_;
    double sx_, sy_;
    QPainter painter_;
    void drawTextNow(QPointF topLeft, const QString& s, const CanvasFont& f, int rgb, double angle);
    std::vector<QPointF> points_;
    QString runText_;
    QPointF runOrigin_;
    CanvasFont runFont_;
    int runRgb_ = 0;
    double runEndX_ = 0;
    int pointWidth_ = 1;
    int pointRgb_ = 0;
};

// RGB value of the page rules (red in the low byte) as a QColor.
QColor colourFromRgb(int rgb);

} // namespace radovaru
