/*
 * Draws pages on a QPrinter in millimetres measured from the corner of the printable area. Both
 * constructors go through setUp(), which removes Qt's own margins and sets scale and origin. The
 * first beginPage() starts the job through painter(), and beginPainter() runs the beforeJob hook
 * just before the printer is opened; later calls change the sheet.
 */
#include "ui/layout/QtPrinterCanvas.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>

namespace radovaru {

namespace {

QMarginsF toMm(const QMarginsF& m, QPageLayout::Unit unit)
{
    // Millimetres per unit: a margin of 18 points becomes 18 * 25.4 / 72 = 6.35 mm.
    double f = 1;
    switch (unit) {
    case QPageLayout::Millimeter: f = 1; break;
    case QPageLayout::Point: f = 25.4 / 72; break;
    case QPageLayout::Inch: f = 25.4; break;
    case QPageLayout::Pica: f = 25.4 / 6; break;
    case QPageLayout::Didot: f = 0.376; break;
    case QPageLayout::Cicero: f = 4.512; break;
    }
    return QMarginsF(m.left() * f, m.top() * f, m.right() * f, m.bottom() * f);
}

} // namespace

QtPrinterCanvas::QtPrinterCanvas(QPrinter& printer) : PainterCanvas(OUTPUT_PRINTER, &printer, {}, {}), printer_(printer)
{
    const QPageLayout layout = printer.pageLayout();
    setUp(toMm(layout.minimumMargins(), layout.units()));
}

QtPrinterCanvas::QtPrinterCanvas(QPrinter& printer, const QMarginsF& printableBorderMm)
    : PainterCanvas(OUTPUT_PRINTER, &printer, {}, {}), printer_(printer)
{
    setUp(printableBorderMm);
}

// The printer is held by reference and must outlive the canvas, since finish() still runs here.
QtPrinterCanvas::~QtPrinterCanvas() { finish(); }

void QtPrinterCanvas::setUp(const QMarginsF& borderMm)
{
    border_ = borderMm;
    // setPageLayout() resets full-page mode, so it comes first.
    QPageLayout layout = printer_.pageLayout();
    // The minimum is cleared first because setMargins() refuses margins below it in standard mode.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    printer_.setPageLayout(layout);
    printer_.setFullPage(true);
    baseFileName_ = printer_.outputFileName();

    const QSizeF paper = printer_.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double dpi = printer_.resolution();
    // Dots per millimetre: at 600 dpi this is about 23.6, so a left border of 5 mm shifts the
    // origin by about 118 dots.
    setScale(dpi / 25.4, dpi / 25.4);
    setOrigin(QPointF(border_.left() * dpi / 25.4, border_.top() * dpi / 25.4),
              QSizeF(paper.width() - border_.left() - border_.right(),
                     paper.height() - border_.top() - border_.bottom()));

    // A hook that is already set is kept. The default builds each name from the first one, so
    // "plan.pdf" is followed by "plan-2.pdf" and "plan-3.pdf", with no numbers piling up.
    if (!beforeJob) {
        beforeJob = [this](QPrinter& p, int index) {
            if (p.outputFormat() != QPrinter::PdfFormat || baseFileName_.isEmpty() || index == 0)
                return;
            const QFileInfo fi(baseFileName_);
            const QString suffix = fi.suffix().isEmpty() ? QString() : "." + fi.suffix();
            p.setOutputFileName(fi.path() + "/" + fi.completeBaseName() + "-" + QString::number(index + 1) + suffix);
        };
    }
}

bool QtPrinterCanvas::beginPainter(QPainter& p)
{
    // The hook must run before begin(), which opens the output file. jobs_ grows after a
    // successful begin only, so a failed start leaves the index unchanged for the next try.
    if (beforeJob)
        beforeJob(printer_, jobs_);
    if (!p.begin(&printer_))
        return false;
    ++jobs_;
    return true;
}

void QtPrinterCanvas::beginPage(bool newSheet)
{
    if (!painterActive()) {
        painter(); // opens the job and its first page
        return;
    }
    if (newSheet) {
        // What is still collected belongs to the sheet that ends here.
        flushPoints();
        flushText();
        printer_.newPage();
    }
}

void QtPrinterCanvas::endJob() { finish(); }

} // namespace radovaru
