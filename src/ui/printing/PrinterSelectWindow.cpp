#include "ui/printing/PrinterSelectWindow.h"
#include "ui/printing/QtPrintOutput.h"

#include "core/platform/PrinterServices.h"
#include "core/platform/Dialogs.h"
#include "core/printing/PrintRun.h"
#include "core/printing/PrinterSheetSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace radovaru {

const char* const kNoPrinterText = "プリンターが見つかりません";
const char* const kPdfDestinationText = "PDF ファイルに保存";

namespace {
std::function<bool(QPrinter&, QWidget*)> g_pageSetupRunner;
} // namespace

void setPageSetupRunner(std::function<bool(QPrinter&, QWidget*)> runner) { g_pageSetupRunner = std::move(runner); }

PrinterSelectWindow::PrinterSelectWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("QKPRI_BX");
    setWindowTitle(QString());
    setModal(true);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setMinimumWidth(320);
    Chk_kakunin_msg = new QCheckBox("印刷確認メッセージボックス表示", this);
    Chk_kakunin_msg->setObjectName("Chk_kakunin_msg");
    cmd_run_0 = new QPushButton("ｷｬﾝｾﾙ", this);
    cmd_run_1 = new QPushButton("印刷", this);
    cmd_run_2 = new QPushButton("印刷イメージ", this);
    cmd_run_0->setObjectName("cmd_run_0");
    cmd_run_1->setObjectName("cmd_run_1");
    cmd_run_2->setObjectName("cmd_run_2");
    cmd_run_1->setDefault(true);
    cmd_run_0->setAutoDefault(false);
    cmd_run_2->setAutoDefault(false);
    cmd_pagesetup = new QPushButton("用紙設定", this);
    cmd_pagesetup->setObjectName("cmd_pagesetup");
    cmd_pagesetup->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_pagesetup);
    buttons->addStretch();
    buttons->addWidget(cmd_run_0);
    buttons->addWidget(cmd_run_1);
    buttons->addWidget(cmd_run_2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Combo1);
    layout->addWidget(Chk_kakunin_msg);
    layout->addLayout(buttons);

    connect(cmd_run_0, &QPushButton::clicked, this, [this] { run(0); });
    connect(cmd_run_1, &QPushButton::clicked, this, [this] { run(1); });
    connect(cmd_run_2, &QPushButton::clicked, this, [this] { run(2); });
    connect(cmd_pagesetup, &QPushButton::clicked, this, &PrinterSelectWindow::pageSetup);
    // The page set-up belongs to a printer; a PDF takes the sheet its pages need.
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int i) { cmd_pagesetup->setEnabled(i >= 0 && i < printerCount_); });
    connect(Chk_kakunin_msg, &QCheckBox::toggled, this,
            [](bool on) { confirmSheets() = on ? 1 : 0; });
    // activated: only the user's choice, not the selection made while loading.
    connect(Combo1, &QComboBox::activated, this, &PrinterSelectWindow::printerChosen);

    fillPrinters();
}

void PrinterSelectWindow::fillPrinters()
{
    Combo1->clear();
    const std::vector<std::string> names = printerServices().printerNames();
    for (const std::string& n : names) {
        // The description the user knows, with the queue name that the
        // print queue and lpstat show.
        const QString queue = QString::fromStdString(n);
        const QString about = QString::fromStdString(printerServices().printerDescription(n));
        Combo1->addItem(about.isEmpty() || about == queue ? queue : about + " (" + queue + ")", queue);
    }
    printerCount_ = static_cast<int>(names.size());
    if (names.empty())
        Combo1->addItem(kNoPrinterText);
    Combo1->addItem(kPdfDestinationText);
    Combo1->setCurrentIndex(-1);
    cmd_pagesetup->setEnabled(false);
    if (names.empty())
        return; // the loaded flag stays off: choosing an entry changes nothing
    const QString def = QString::fromStdString(printerServices().defaultPrinter());
    for (int i = 0; i < printerCount_; ++i)
        if (Combo1->itemData(i).toString() == def)
            Combo1->setCurrentIndex(i);
    loaded_ = true;
}

void PrinterSelectWindow::printerChosen(int index)
{
    if (!loaded_ || index < 0 || index >= printerCount_)
        return;
    printerServices().setDefaultPrinter(Combo1->itemData(index).toString().toStdString());
}

void PrinterSelectWindow::pageSetup()
{
    const int i = Combo1->currentIndex();
    if (i < 0 || i >= printerCount_)
        return;
    runPrinterPageSetup(Combo1->itemData(i).toString().toStdString(), this);
}

bool runPrinterPageSetup(const std::string& name, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromStdString(name));
    if (auto stored = storedPrinterSheet(name))
        applyPageLayout(printer, *stored);
    const bool accepted = g_pageSetupRunner ? g_pageSetupRunner(printer, parent)
                                            : QPageSetupDialog(&printer, parent).exec() == QDialog::Accepted;
    if (!accepted)
        return false;
    const SettingsWriteResult r = storePrinterSheet(name, printer.pageLayout());
    if (!r.ok()) {
        dialogs().message(r.message, {}, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void PrinterSelectWindow::showEvent(QShowEvent* e)
{
    selection_ = 0;
    Chk_kakunin_msg->setChecked(confirmSheets() == 1);
    QDialog::showEvent(e);
}

void PrinterSelectWindow::run(int index)
{
    selection_ = index;
    confirmSheets() = Chk_kakunin_msg->isChecked() ? 1 : 0;
    done(index);
}

OutputChoice PrinterSelectWindow::choice() const
{
    OutputChoice c;
    c.selection = result() == QDialog::Rejected ? 0 : selection_;
    const int i = Combo1->currentIndex();
    c.pdf = i == Combo1->count() - 1;
    if (i >= 0 && i < printerCount_)
        c.printer = Combo1->itemData(i).toString().toStdString();
    return c;
}

OutputChoice choosePrinterOutput(QWidget* parent)
{
    PrinterSelectWindow w(parent);
    w.exec();
    return w.choice();
}

} // namespace radovaru
