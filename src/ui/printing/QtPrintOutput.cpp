#include "ui/printing/QtPrintOutput.h"

#include "core/layout/PrintSettings.h"
#include "ui/layout/QtPrinterCanvas.h"
#include "core/printing/PrinterSheetSettings.h"
#include "core/base/ProgramGlobals.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/PdfCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace radovaru {

void applyPageLayout(QPrinter& printer, const QPageLayout& layout)
{
    if (printer.setPageLayout(layout))
        return;
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
}

namespace {

// Restores a program-wide value when the run ends, however it ends.
template <typename T>
class Restore {
public:
    Restore(T& ref, T value) : ref_(ref), old_(ref) { ref_ = value; }
    ~Restore() { ref_ = old_; }

private:
    T& ref_;
    T old_;
};

// Whether a file is there that a PDF must not replace: anything but a
// regular file, or one with content that is no PDF. A slip of the name must
// not put the run in place of the recipe file, the settings or a photograph.
bool holdsSomethingElse(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return false;
    if (!info.isFile())
        return true;
    if (info.size() == 0)
        return false;
    QFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return false; // the write will say why it cannot replace it
    return !f.read(5).startsWith("%PDF-");
}

// The paper the printer is set up for: QPrinter keeps the page size it
// started with (the locale's, A4) when a printer is chosen, whatever paper
// the queue defaults to.
void applyPrinterDefaultMedia(QPrinter& printer)
{
    const QPageSize size = QPrinterInfo::printerInfo(printer.printerName()).defaultPageSize();
    if (size.isValid())
        printer.setPageSize(size);
}

void applySheet(QPrinter& printer, const SheetChoice& sheet)
{
    applyPageLayout(printer, QPageLayout(QPageSize(sheet.size), sheet.orientation, QMarginsF()));
}

std::function<std::optional<PrinterMedia>(const PrintDestination&)> g_mediaProbe;

} // namespace

void setDestinationMediaProbe(std::function<std::optional<PrinterMedia>(const PrintDestination&)> probe)
{
    g_mediaProbe = std::move(probe);
}

std::optional<PrinterMedia> destinationMedia(const PrintDestination& dest)
{
    if (g_mediaProbe)
        return g_mediaProbe(dest);
    if (dest.pdf)
        return std::nullopt;
    QPrinter printer(QPrinter::HighResolution);
    if (!dest.printer.empty())
        printer.setPrinterName(QString::fromStdString(dest.printer));
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        return std::nullopt;
    if (dest.sheet)
        applySheet(printer, *dest.sheet);
    else if (auto stored = storedPrinterSheet(printer.printerName().toStdString()))
        applyPageLayout(printer, *stored);
    else
        applyPrinterDefaultMedia(printer);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    PrinterMedia media;
    media.printer = printer.printerName().toStdString();
    media.sizeMm = layout.fullRect(QPageLayout::Millimeter).size();
    media.marginsMm = layout.minimumMargins();
    return media;
}

std::string printOutputMessage(PrintOutputError error, const std::string& target,
                               const std::string& reason)
{
    const std::string why = reason.empty() ? std::string() : " (" + reason + ")";
    switch (error) {
    case PrintOutputError::CannotCreatePdf: return "PDF ファイルを作れません: " + target + why;
    case PrintOutputError::CannotWritePdf: return "PDF ファイルを書けません: " + target + why;
    case PrintOutputError::PdfNotWhole:
        return "PDF ファイルを最後まで書き込めませんでした: " + target + why
               + "\n以前からあるファイルはそのままです。";
    case PrintOutputError::PrinterMissing:
        return "プリンターが見つかりません" + (target.empty() ? std::string() : ": " + target);
    case PrintOutputError::PrintFailed: return "印刷できませんでした: " + target + why;
    case PrintOutputError::NotAPdf:
        return "「" + target + "」は PDF ファイルではないため、上書きしません。\n別の名前で保存してください。";
    }
    return {};
}

PrintRunReport printToDestination(const PrintDestination& dest, const PrintRunRequest& request,
                                  PrintRunHooks hooks)
{
    PrintRunReport report;
    if (std::string refusal = runRefusal(request); !refusal.empty()) {
        report.end = RunEnd::Refused;
        report.error = refusal;
        return report;
    }
    std::optional<SheetChoice> pdfSheet = dest.sheet;
    if (dest.pdf && !pdfSheet) {
        const RunSheet need = sheetForRun(printSettings(), request.mode);
        if (!need.sheet) {
            report.end = RunEnd::Refused;
            report.error = need.refusal;
            return report;
        }
        pdfSheet = need.sheet;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(dest.documentName)); // named per job below
    printer.setCreator("RADOVARU");
    QString tempPath;
    std::string pdfTarget;
    if (dest.pdf) {
        // Reserve a temporary name in the target's folder: the rename at the
        // end then replaces the target in one step.
        // A link keeps pointing at the PDF: its target is replaced.
        pdfTarget = replacementTarget(QFileInfo(QString::fromStdString(dest.pdfPath)).absoluteFilePath().toStdString());
        if (holdsSomethingElse(pdfTarget)) {
            report.end = RunEnd::Refused;
            report.error = printOutputMessage(PrintOutputError::NotAPdf, dest.pdfPath);
            return report;
        }
        std::string name = temporaryTemplateFor(pdfTarget);
        const int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            report.end = RunEnd::DeviceStop;
            report.error = printOutputMessage(PrintOutputError::CannotCreatePdf, dest.pdfPath,
                                              std::strerror(errno));
            return report;
        }
        ::close(fd);
        tempPath = QFile::decodeName(name.c_str());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(tempPath);
        applySheet(printer, *pdfSheet);
    } else {
        if (!dest.printer.empty())
            printer.setPrinterName(QString::fromStdString(dest.printer));
        if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat) {
            report.end = RunEnd::DeviceStop;
            report.error = printOutputMessage(PrintOutputError::PrinterMissing, dest.printer);
            return report;
        }
        if (dest.sheet)
            applySheet(printer, *dest.sheet);
        else if (auto stored = storedPrinterSheet(printer.printerName().toStdString()))
            applyPageLayout(printer, *stored); // the user's page set-up for this printer
        else
            applyPrinterDefaultMedia(printer);
    }

    // A PDF has no unprintable border; the page keeps the border the
    // settings give, as on a printer.
    const double border = printSettings().printableBorder;
    std::unique_ptr<QtPrinterCanvas> canvas =
        dest.pdf ? std::make_unique<QtPrinterCanvas>(printer, QMarginsF(border, border, border, border))
                 : std::make_unique<QtPrinterCanvas>(printer);
    setPrinterCanvas(canvas.get());
    const int oldTarget = OutputTarget();
    SetOutputTarget(OUTPUT_PRINTER);
    // One PDF holds the whole run: one job, no paper to turn.
    Restore<int> oneJob(programGlobals().endJobPerPage, dest.pdf ? 0 : programGlobals().endJobPerPage);
    if (dest.pdf)
        hooks.confirm = [](SheetPrompt) { return true; };
    // Every job is named for the dishes on it before it opens: the queue,
    // cups-pdf's file name and the PDF's title show what is printing.
    const std::vector<std::vector<std::string>> jobDishes = plannedJobRecipes(request);
    canvas->beforeJob = [&, fileNaming = canvas->beforeJob](QPrinter& p, int index) {
        const std::size_t i = static_cast<std::size_t>(index);
        p.setDocName(QString::fromStdString(
            printJobTitle(dest.documentName, i < jobDishes.size() ? jobDishes[i] : std::vector<std::string>{})));
        if (fileNaming)
            fileNaming(p, index);
    };

    bool deviceFailed = false;
    auto outerStop = hooks.stopRequested;
    hooks.stopRequested = [&] {
        if (canvas->jobsStarted() == 0 || printer.printerState() == QPrinter::Error) {
            deviceFailed = true;
            return true;
        }
        return outerStop && outerStop();
    };
    report = executePrintRun(request, hooks);
    canvas->finish();
    setPrinterCanvas(nullptr);
    SetOutputTarget(oldTarget);
    if (deviceFailed || printer.printerState() == QPrinter::Error) {
        report.end = RunEnd::DeviceStop;
        if (report.error.empty())
            report.error = dest.pdf ? printOutputMessage(PrintOutputError::CannotWritePdf, dest.pdfPath)
                                    : printOutputMessage(PrintOutputError::PrintFailed,
                                                         printer.printerName().toStdString());
    }

    if (dest.pdf) {
        bool ok = report.error.empty() && report.end != RunEnd::Refused;
        const QByteArray from = QFile::encodeName(tempPath);
        // Qt's PDF writer does not report failed writes (a full disk): the
        // file is only taken when it is whole and on disk.
        std::string why;
        if (ok && (!finishTemporaryFile(from.toStdString(), pdfTarget, &why)
                   || !pdfFileIsWhole(from.toStdString()))) {
            ok = false;
            report.end = RunEnd::DeviceStop;
            report.error = printOutputMessage(PrintOutputError::PdfNotWhole, dest.pdfPath, why);
        }
        if (!ok || std::rename(from.constData(), pdfTarget.c_str()) != 0) {
            const int renameError = errno;
            QFile::remove(tempPath);
            if (ok) {
                report.end = RunEnd::DeviceStop;
                report.error = printOutputMessage(PrintOutputError::CannotWritePdf, dest.pdfPath,
                                                  std::strerror(renameError));
            }
        }
    }
    return report;
}

} // namespace radovaru
