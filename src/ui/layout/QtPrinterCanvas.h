#pragma once
// The page canvas of a real printer (a CUPS queue or a PDF file).
//
// Qt rounds page margins to whole points, so the page is set to full-page
// mode with zero margins and the printable border (the printer's unprintable
// margins) is applied as our own translation: millimetre 0 is the corner of
// the printable area, as the page rules expect.

#include "core/layout/PainterCanvas.h"

#include <QMarginsF>

#include <functional>

class QPrinter;

namespace radovaru {

class QtPrinterCanvas : public PainterCanvas {
public:
    // The printer's page size and orientation must be set before. The
    // printable border defaults to the printer's minimum margins.
    explicit QtPrinterCanvas(QPrinter& printer);
    QtPrinterCanvas(QPrinter& printer, const QMarginsF& printableBorderMm);
    ~QtPrinterCanvas() override;

    // Called before every print job starts (jobIndex from 0). The default,
    // for PDF output, gives the second and later jobs of a run their own
    // file ("name-2.pdf", ...) so that no page overwrites another.
    std::function<void(QPrinter&, int jobIndex)> beforeJob;

    void beginPage(bool newSheet) override;
    void endJob() override;
    void showPage() override {}

    int jobsStarted() const { return jobs_; }
    const QMarginsF& printableBorder() const { return border_; }
    QPrinter& printer() { return printer_; }

protected:
    bool beginPainter(QPainter& p) override;

private:
    void setUp(const QMarginsF& borderMm);
    QPrinter& printer_;
    QMarginsF border_;
    QString baseFileName_;
    int jobs_ = 0;
};

} // namespace radovaru
