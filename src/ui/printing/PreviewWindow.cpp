#include "ui/printing/PreviewWindow.h"

#include "core/layout/PageCanvas.h"
#include "core/layout/PainterCanvas.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace radovaru {

namespace {

constexpr double kPageTwips = 11415;
constexpr double kViewWidthTwips = 11475;
constexpr double kViewHeightTwips = 7725;

std::function<bool(const QImage&)> g_presenter;

int twipsToPixels(double twips)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96;
    return qRound(twips / 1440.0 * dpi);
}

} // namespace

void setPreviewPresenter(std::function<bool(const QImage&)> presenter) { g_presenter = std::move(presenter); }

double PreviewWindow::screenPixelsPerMm()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return (s ? s->logicalDotsPerInch() : 96) / 25.4;
}

QSize PreviewWindow::pagePixels(double pxPerMm)
{
    const double widthMm = kPageTwips / 1440.0 * 25.4;
    const int w = qRound(widthMm * pxPerMm);
    return QSize(w, qRound(w * 297.0 / 210.0));
}

PreviewWindow::PreviewWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("RURIRODV");
    setWindowTitle("プレビュー");
    setModal(true);

    Pic2 = new QWidget(this);
    Pic2->setObjectName("Pic2");
    Pic2->setFixedSize(twipsToPixels(kViewWidthTwips), twipsToPixels(kViewHeightTwips));
    Pic2->setAutoFillBackground(true);
    QPalette pal = Pic2->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    Pic2->setPalette(pal);
    Pic1 = new QLabel(Pic2);
    Pic1->setObjectName("Pic1");
    Pic1->move(0, 0);
    Shape1 = new QFrame(Pic1);
    Shape1->setObjectName("Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setStyleSheet("QFrame#Shape1 { border: 1px solid rgb(0, 0, 255); background: transparent; }");
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    Chk_waku = new QCheckBox("枠ガイド表示", this);
    Chk_waku->setObjectName("Chk_waku");
    Cmd_ok = new QPushButton("OK", this);
    Cmd_ok->setObjectName("Cmd_ok");
    Cmd_ok->setDefault(true);
    cmd_end = new QPushButton("ソフト強制終了", this);
    cmd_end->setObjectName("cmd_end");
    cmd_end->setAutoDefault(false);
    pic_onepoint = new QLabel(this);
    pic_onepoint->setObjectName("pic_onepoint");
    pic_onepoint->hide();

    auto* view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(Pic2, 0, 0);
    view->addWidget(VScroll1, 0, 1);
    view->addWidget(HScroll1, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Chk_waku);
    buttons->addStretch();
    buttons->addWidget(cmd_end);
    buttons->addWidget(Cmd_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(view);
    layout->addLayout(buttons);

    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Pic1->move(Pic1->x(), -v); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { Pic1->move(-v, Pic1->y()); });
    connect(Chk_waku, &QCheckBox::toggled, this, [this] { showGuide(); });
    // "OK" is the default and the cancel button: both continue the run.
    connect(Cmd_ok, &QPushButton::clicked, this, [this] {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        accept();
    });
    connect(cmd_end, &QPushButton::clicked, this, &PreviewWindow::endProgram);

    setPage(QImage(pagePixels(screenPixelsPerMm()), QImage::Format_RGB32), screenPixelsPerMm());
}

void PreviewWindow::setPage(const QImage& page, double pxPerMm)
{
    pxPerMm_ = pxPerMm;
    Pic1->setPixmap(QPixmap::fromImage(page));
    Pic1->resize(page.size());
    layoutScrollBars();
    showGuide();
}

void PreviewWindow::layoutScrollBars()
{
    const int overV = Pic1->height() - Pic2->height();
    VScroll1->setRange(0, std::max(0, overV));
    VScroll1->setPageStep(std::max(1, overV / 2));
    VScroll1->setSingleStep(std::max(1, overV / 4));
    VScroll1->setEnabled(overV > 0);
    const int overH = Pic1->width() - Pic2->width();
    HScroll1->setRange(0, std::max(0, overH));
    HScroll1->setPageStep(20);
    HScroll1->setSingleStep(5);
    HScroll1->setEnabled(overH > 0);
    Pic1->move(-HScroll1->value(), -VScroll1->value());
}

void PreviewWindow::showGuide()
{
    // The refill page of the selected paper size, from the page origin.
    const PaperSizeSpec& p = printSettings().paper;
    Shape1->setGeometry(0, 0, qRound(p.pageWidth * pxPerMm_), qRound(p.pageHeight * pxPerMm_));
    Shape1->setVisible(Chk_waku->isChecked());
}

void PreviewWindow::showEvent(QShowEvent* e)
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::ArrowCursor);
    showGuide();
    QDialog::showEvent(e);
}

void PreviewWindow::endProgram()
{
    if (dialogs().message("ソフトを強制終了します", {}, MsgIcon::Question, MsgButtons::OkCancel, 2) !=
        MsgAnswer::Ok)
        return;
    endRequested_ = true;
    // Leaves every event loop: the run stops after this page and the
    // program ends without saving anything.
    QCoreApplication::exit(0);
    accept();
}

PrintRunReport previewPrintRun(QWidget* parent, const PrintRunRequest& request, PrintRunHooks hooks)
{
    const double pxPerMm = PreviewWindow::screenPixelsPerMm();
    QImage page(PreviewWindow::pagePixels(pxPerMm), QImage::Format_RGB32);
    page.fill(Qt::white);
    std::unique_ptr<PainterCanvas> canvas = PainterCanvas::forImage(&page, pxPerMm, OUTPUT_PREVIEW);
    PreviewWindow window(parent);
    bool ended = false;

    setPreviewCanvas(canvas.get());
    const int oldTarget = OutputTarget();
    SetOutputTarget(OUTPUT_PREVIEW);
    setPreviewWindowCallback([&](PageCanvas&) {
        if (g_presenter) {
            ended = !g_presenter(page);
            return;
        }
        window.setPage(page, pxPerMm);
        window.exec();
        ended = window.endRequested();
    });
    auto outerStop = hooks.stopRequested;
    hooks.stopRequested = [&] { return ended || (outerStop && outerStop()); };
    PrintRunReport report = executePrintRun(request, hooks);
    setPreviewWindowCallback({});
    setPreviewCanvas(nullptr);
    SetOutputTarget(oldTarget);
    return report;
}

} // namespace radovaru
