#pragma once
// The printer-selection window QKPRI_BX: the first step of every print run.

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QPrinter;
class QPushButton;

namespace radovaru {

// What the window hands back to the print run.
struct OutputChoice {
    int selection = 0;   // 0 cancel, 1 print, 2 preview (the cmd_run index)
    bool pdf = false;    // the PDF-file entry is chosen
    std::string printer; // the chosen printer; empty: the user's default
};

extern const char* const kNoPrinterText;     // "プリンターが見つかりません"
extern const char* const kPdfDestinationText; // the PDF-file entry of Combo1

class PrinterSelectWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSelectWindow(QWidget* parent = nullptr);
    OutputChoice choice() const;

    QComboBox* Combo1;
    QCheckBox* Chk_kakunin_msg;
    QPushButton* cmd_run_0;
    QPushButton* cmd_run_1;
    QPushButton* cmd_run_2;
    QPushButton* cmd_pagesetup; // "用紙設定": the sheet of the chosen printer

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fillPrinters();
    void printerChosen(int index);
    void run(int index);
    void pageSetup();

    bool loaded_ = false;
    int printerCount_ = 0;
    int selection_ = 0;
};

// Tests replace Qt's page-setup dialog: the runner gets the printer with the
// remembered sheet and returns true when the user accepted a new one.
void setPageSetupRunner(std::function<bool(QPrinter&, QWidget*)> runner);

// The page set-up of a printer (Qt's dialog, or the test runner), remembered
// for it when accepted. True when a new sheet was stored.
bool runPrinterPageSetup(const std::string& printer, QWidget* parent);

// Shows the window modally (ChooseOutput's window part).
OutputChoice choosePrinterOutput(QWidget* parent);

} // namespace radovaru
