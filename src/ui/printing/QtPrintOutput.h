#pragma once
// Real output of a print run: a CUPS printer through QPrinter (one print job
// per page when endJobPerPage is 1), or one PDF file holding the whole run.

#include "core/printing/PrintSession.h"
#include "core/printing/SheetChoice.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

#include <functional>
#include <optional>

#include <string>

class QPrinter;

namespace radovaru {

// Why a run's output could not be made.
enum class PrintOutputError { CannotCreatePdf, CannotWritePdf, PdfNotWhole, PrinterMissing, PrintFailed, NotAPdf };
// The user's message for each; `target` is the PDF path or the printer name,
// `reason` the system's words where there are some.
std::string printOutputMessage(PrintOutputError error, const std::string& target,
                               const std::string& reason = {});

struct PrintDestination {
    bool pdf = false;
    std::string printer; // CUPS queue; empty: the user's default printer
    std::string pdfPath; // local path of the PDF file
    // The sheet; none: for a PDF the smallest common sheet that holds the
    // run (sheetForRun), for a printer the page set-up remembered for it,
    // else its default media.
    std::optional<SheetChoice> sheet;
    // The head of every job title the print queue shows (and cups-pdf names
    // its file by); the dishes on the job follow it (printJobTitle).
    std::string documentName = "RADOVARU";
};

// The sheet a printer destination prints on: its sheet, else the page
// set-up remembered for the printer, else the printer's default media; with
// the printer's unprintable margins. None for a PDF or a missing printer.
// Sets the sheet and its orientation. QPrinter::setPageLayout refuses a
// layout whose margins are below the printer's own, as any real printer's
// are (it would keep the sheet it had): size and orientation are then set
// apart; the canvas prints full-page in any case.
void applyPageLayout(QPrinter& printer, const QPageLayout& layout);

struct PrinterMedia {
    std::string printer; // the queue's name (the default printer's, when none was chosen)
    QSizeF sizeMm;       // in its orientation
    QMarginsF marginsMm;
};
std::optional<PrinterMedia> destinationMedia(const PrintDestination& destination);
// Tests replace the printer query; empty: the real one.
void setDestinationMediaProbe(std::function<std::optional<PrinterMedia>(const PrintDestination&)> probe);

// Runs the request on the destination. A PDF is written to a temporary file
// beside the target and renamed when the run succeeded, so a failed run
// leaves no half file and does not replace an existing one; a PDF run asks
// no sheet prompts. The report's error says why output failed.
PrintRunReport printToDestination(const PrintDestination& destination, const PrintRunRequest& request,
                                  PrintRunHooks hooks = {});

} // namespace radovaru
