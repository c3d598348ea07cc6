#include "ui/printing/PrintControls.h"

#include "core/layout/PrintSettings.h"
#include "core/platform/Dialogs.h"
#include "ui/printing/PreviewWindow.h"
#include "core/printing/PrintRun.h"
#include "core/printing/PrintSession.h"
#include "core/printing/SheetChoice.h"
#include "core/recipes/RecipeFileOps.h"
#include "ui/base/RecipeWindowLink.h"
#include "ui/printing/PrinterSelectWindow.h"
#include "ui/printing/QtPrintOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>

#include <memory>

namespace radovaru {

namespace {

std::function<OutputChoice(QWidget*)> g_chooser;
constexpr int kProgressFromPage = 4;
constexpr std::size_t kCutLinesShown = 20;

// Cmb_men: the six sheet modes, "超整理手帳" preselected on the four-up papers.
void fillModes(QComboBox* modes)
{
    modes->clear();
    for (const std::string& m : printModeItems())
        modes->addItem(QString::fromStdString(m));
    modes->setCurrentIndex(defaultPrintModeIndex(printSettings().fourUpLayout));
}

// The program title of the window caption ("RECIPE - file.csv").
std::string appTitleOf(const QWidget* window)
{
    const QString caption = window->windowTitle();
    const qsizetype dash = caption.indexOf(" - ");
    const QString title = dash >= 0 ? caption.left(dash) : caption;
    return title.trimmed().isEmpty() ? std::string("RECIPE") : title.trimmed().toStdString();
}

// The user's documents folder (XDG_DOCUMENTS_DIR), else the home folder.
std::string documentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (QFileInfo(docs).isDir() ? docs : QDir::homePath()).toStdString();
}

int recordNumberOf(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : 0; }

// Busy for the whole run: window disabled, hourglass; undone however the
// run ends.
class BusyWindow {
public:
    explicit BusyWindow(QWidget* w) : w_(w)
    {
        w_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
    }
    ~BusyWindow()
    {
        QApplication::restoreOverrideCursor();
        w_->setEnabled(true);
    }

private:
    QWidget* w_;
};

// A sheet prompt with the normal pointer.
bool confirmWithArrow(SheetPrompt prompt)
{
    QApplication::changeOverrideCursor(Qt::ArrowCursor);
    const bool go = ConfirmNextSheet(prompt);
    QApplication::changeOverrideCursor(Qt::WaitCursor);
    return go;
}

std::string changedBeforePrintMessage(const std::string& path)
{
    return "レシピファイル「" + path + "」は、一覧を読み込んだ後に他のプログラムによって変更されました。\n"
           "一覧を読み込み直しますので、印刷を始める行を選び直してください。";
}

void printClicked(QWidget* window)
{
    auto* type = window->findChild<QComboBox*>("Cmb_Type");
    auto* modes = window->findChild<QComboBox*>("Cmb_men");
    auto* fromSelected = window->findChild<QCheckBox*>("chk_selctstart");
    auto* list = window->findChild<QListWidget*>("List1");
    auto* range = window->findChild<QComboBox*>("Cmb_bunrui21");
    if (!type || !modes || type->currentText().trimmed().isEmpty())
        return;
    if (!list || list->count() == 0) {
        dialogs().message(kNothingToPrintMessage);
        return;
    }
    const bool startAtSelection = fromSelected && fromSelected->isChecked();
    // A file that another program rewrote since the list was filled numbers
    // its recipes anew: the selected row would start the run at another
    // recipe. The list is filled again for the user to choose from.
    if (startAtSelection && listedFileChanged()) {
        dialogs().message(changedBeforePrintMessage(currentRecipePath(window)), {}, MsgIcon::Exclamation);
        selectCategory(window, range ? range->currentText().toStdString() : std::string("全て"), true);
        return;
    }
    if (startAtSelection && !list->currentItem())
        list->setCurrentRow(0);

    const OutputChoice choice = g_chooser ? g_chooser(window) : choosePrinterOutput(window);
    if (choice.selection == 0)
        return;

    PrintRunRequest request;
    request.layout = type->currentIndex() + 1;
    request.mode = modes->currentIndex() + 1;
    // The file the list was filled from, so that record numbers agree.
    const QString listed = window->property("recipeFilePath").toString();
    request.source.recipeFile = listed.isEmpty() ? currentRecipeFilePath() : listed.toStdString();
    request.source.startRecord = startAtSelection ? recordNumberOf(list->currentItem()) : 0;
    request.source.rangeText = range ? range->currentText().trimmed().toStdString() : std::string();
    request.source.appTitle = appTitleOf(window);

    if (std::string refusal = runRefusal(request); !refusal.empty()) {
        dialogs().message(refusal, {}, MsgIcon::Exclamation);
        return;
    }
    // A PDF file and the preview take the sheet the run needs; when no
    // common sheet holds the pages there is none to take.
    if (const RunSheet need = sheetForRun(printSettings(), request.mode);
        need.tooLarge && (choice.selection == 2 || choice.pdf)) {
        dialogs().message(need.refusal, {}, MsgIcon::Exclamation);
        return;
    }
    PrintDestination dest;
    if (choice.selection == 1 && choice.pdf) {
        FileDialogRequest ask;
        ask.open = false;
        ask.title = "PDF ファイルに保存";
        ask.filter = "PDF ファイル|*.pdf||";
        ask.defaultExtension = "pdf";
        // Where the user keeps documents, named after the recipe file.
        ask.initialFolder = documentsFolder();
        ask.initialName = QFileInfo(QString::fromStdString(request.source.recipeFile)).completeBaseName().toStdString() + ".pdf";
        dest.pdf = true;
        dest.pdfPath = dialogs().fileDialog(ask);
        if (dest.pdfPath.empty())
            return;
    }
    dest.printer = choice.printer;
    // A printer whose sheet cannot hold the pages: say which sheet they need
    // before the first page, and offer the page set-up or printing anyway.
    if (choice.selection == 1 && !dest.pdf) {
        while (const std::optional<PrinterMedia> media = destinationMedia(dest)) {
            const std::string question =
                sheetShortfallQuestion(printSettings(), request.mode, media->sizeMm, media->marginsMm, media->printer);
            if (question.empty())
                break;
            const MsgAnswer a = dialogs().message(question, {}, MsgIcon::Exclamation, MsgButtons::YesNoCancel);
            if (a == MsgAnswer::No)
                break;
            if (a != MsgAnswer::Yes)
                return;
            runPrinterPageSetup(media->printer, window);
        }
    }

    PrintRunReport report;
    {
        BusyWindow busy(window);
        PrintRunHooks hooks;
        hooks.confirm = confirmWithArrow;
        // Long runs say how far they are; the preview shows every page anyway.
        std::unique_ptr<QProgressDialog> progress;
        if (choice.selection != 2)
            hooks.progress = [&](int pages) {
                if (pages < kProgressFromPage)
                    return;
                if (!progress) {
                    progress = std::make_unique<QProgressDialog>(window->window());
                    progress->setObjectName("PrintProgress");
                    progress->setWindowTitle("印刷");
                    progress->setCancelButton(nullptr);
                    progress->setRange(0, 0);
                    progress->setMinimumDuration(0);
                }
                progress->setLabelText(QString("%1 ページ印刷しました").arg(pages));
                progress->show();
                QCoreApplication::processEvents();
            };
        report = choice.selection == 2 ? previewPrintRun(window, request, hooks)
                                       : printToDestination(dest, request, hooks);
    }
    if (!report.error.empty())
        dialogs().message(report.error, {}, MsgIcon::Exclamation);
    // Once for the whole run, so that the user can shorten those recipes.
    if (!report.cut.empty())
        dialogs().message(cutRecipesMessage(report.cut, kCutLinesShown), "印刷", MsgIcon::Information);
}

} // namespace

void setOutputChooser(std::function<OutputChoice(QWidget*)> chooser) { g_chooser = std::move(chooser); }

void setupPrintControls(QWidget* window)
{
    auto* type = window->findChild<QComboBox*>("Cmb_Type");
    auto* modes = window->findChild<QComboBox*>("Cmb_men");
    auto* print = window->findChild<QPushButton*>("Cmd_print");
    if (auto* from = window->findChild<QCheckBox*>("chk_selctstart"); from && from->text().isEmpty())
        from->setText("選択行より");
    if (print && print->text().isEmpty())
        print->setText("印刷");
    if (type) {
        type->clear();
        for (const std::string& t : recipeLayoutItems())
            type->addItem(QString::fromStdString(t));
        type->setCurrentIndex(0);
        if (modes) {
            fillModes(modes);
            // Every click on a layout refills the modes, even the same layout.
            QObject::connect(type, &QComboBox::activated, modes, [modes](int) { fillModes(modes); });
        }
    }
    if (print)
        QObject::connect(print, &QPushButton::clicked, window, [window] { printClicked(window); });
}

} // namespace radovaru
