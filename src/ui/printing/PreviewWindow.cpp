#include "ui/printing/PreviewWindow.h"

#include "core/layout/PageCanvas.h"
#include "core/layout/PainterCanvas.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Dialogs.h"
#include "core/printing/SheetChoice.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace radovaru {

namespace {

constexpr double kViewWidthTwips = 11475;
constexpr double kViewHeightTwips = 7725;
// Title bar and borders a window manager adds around the window.
constexpr QSize kFrameAllowance(16, 48);
constexpr double kRecordDpi = 600;

std::function<bool(const QImage&)> g_presenter;

int twipsToPixels(double twips)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96;
    return qRound(twips / 1440.0 * dpi);
}

struct PictureHolder {
    QPicture picture;
};

// The preview's canvas: each sheet side is recorded into a picture, so that
// it can be drawn again at any zoom. Lines are at least one screen pixel wide
// at 100%, as on the preview picture they stand for.
class SheetRecordingCanvas : private PictureHolder, public PainterCanvas {
public:
    SheetRecordingCanvas(QSizeF sheetMm, QPointF originMm, double pxPerMm, double minLineMm)
        : PainterCanvas(OUTPUT_PREVIEW, &picture, originMm * pxPerMm,
                        QSizeF(sheetMm.width() - 2 * originMm.x(), sheetMm.height() - 2 * originMm.y()), pxPerMm,
                        pxPerMm)
    {
        while (minPx_ < 64 && penWidthMm(minPx_) < minLineMm)
            ++minPx_;
    }
    const QPicture& recorded() const { return picture; }

    void beginPage(bool) override
    {
        finish();
        picture = QPicture();
    }
    void drawLine(QPointF a, QPointF b, int w, int rgb) override { PainterCanvas::drawLine(a, b, wide(w), rgb); }
    void drawPoint(QPointF p, int w, int rgb) override { PainterCanvas::drawPoint(p, wide(w), rgb); }
    void drawCircle(QPointF c, double r, int w, int rgb) override { PainterCanvas::drawCircle(c, r, wide(w), rgb); }
    void drawBox(const QRectF& r, int w, int rgb) override { PainterCanvas::drawBox(r, wide(w), rgb); }

private:
    int wide(int w) const { return std::max(w, minPx_); }
    int minPx_ = 1;
};

} // namespace

void setPreviewPresenter(std::function<bool(const QImage&)> presenter) { g_presenter = std::move(presenter); }

double PreviewWindow::screenPixelsPerMm()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return (s ? s->logicalDotsPerInch() : 96) / 25.4;
}

double PreviewWindow::recordPxPerMm() { return kRecordDpi / 25.4; }

QImage PreviewWindow::renderSheet(const QPicture& page, QSizeF sheetMm, double pxPerMm, double dpr)
{
    const QSize px(std::max(1, qRound(sheetMm.width() * pxPerMm * dpr)),
                   std::max(1, qRound(sheetMm.height() * pxPerMm * dpr)));
    QImage image(px, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const double f = pxPerMm * dpr / recordPxPerMm();
        p.scale(f, f);
        p.drawPicture(0, 0, page);
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

PreviewWindow::PreviewWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("RURIRODV");
    setWindowTitle("プレビュー");
    setModal(true);

    Pic2 = new QWidget(this);
    Pic2->setObjectName("Pic2");
    Pic2->setMinimumSize(twipsToPixels(kViewWidthTwips), twipsToPixels(kViewHeightTwips));
    Pic2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
    guides_.push_back(Shape1);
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

    cmd_prev = new QPushButton("前ページ", this);
    cmd_prev->setObjectName("cmd_prev");
    cmd_next = new QPushButton("次ページ", this);
    cmd_next->setObjectName("cmd_next");
    lbl_page = new QLabel(this);
    lbl_page->setObjectName("lbl_page");
    lbl_page->setMinimumWidth(90);
    lbl_page->setAlignment(Qt::AlignCenter);
    cmd_zoom_fit = new QPushButton("全体", this);
    cmd_zoom_fit->setObjectName("cmd_zoom_fit");
    cmd_zoom_100 = new QPushButton("100%", this);
    cmd_zoom_100->setObjectName("cmd_zoom_100");
    cmd_zoom_200 = new QPushButton("200%", this);
    cmd_zoom_200->setObjectName("cmd_zoom_200");
    auto* zooms = new QButtonGroup(this);
    for (QPushButton* b : {cmd_prev, cmd_next, cmd_zoom_fit, cmd_zoom_100, cmd_zoom_200})
        b->setAutoDefault(false);
    for (QPushButton* b : {cmd_zoom_fit, cmd_zoom_100, cmd_zoom_200}) {
        b->setCheckable(true);
        zooms->addButton(b);
    }
    cmd_zoom_fit->setChecked(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cmd_prev);
    bar->addWidget(lbl_page);
    bar->addWidget(cmd_next);
    bar->addStretch();
    bar->addWidget(cmd_zoom_fit);
    bar->addWidget(cmd_zoom_100);
    bar->addWidget(cmd_zoom_200);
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
    layout->addLayout(bar);
    layout->addLayout(view, 1);
    layout->addLayout(buttons);

    // The view's designed size is where the window starts; on a small screen
    // (1024x600) it starts smaller and the sheet scrolls, so that OK stays on it.
    const QSize designed = sizeHint();
    Pic2->setMinimumSize(240, 160);
    layout->invalidate();
    layout->activate(); // the window's own minimum follows the smaller view
    QSize start = designed;
    if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        start = start.boundedTo(s->availableGeometry().size() - kFrameAllowance);
    resize(start.expandedTo(minimumSizeHint()));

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
    connect(cmd_prev, &QPushButton::clicked, this, [this] { showPageAt(current_ - 1); });
    connect(cmd_next, &QPushButton::clicked, this, &PreviewWindow::next);
    connect(cmd_zoom_fit, &QPushButton::clicked, this, [this] { setZoom(Zoom::Fit); });
    connect(cmd_zoom_100, &QPushButton::clicked, this, [this] { setZoom(Zoom::Actual); });
    connect(cmd_zoom_200, &QPushButton::clicked, this, [this] { setZoom(Zoom::Double); });

    render();
    updateNavigation();
}

void PreviewWindow::setSheet(QSizeF sheetMm, QPointF originMm)
{
    sheetMm_ = sheetMm;
    originMm_ = originMm;
    render();
}

void PreviewWindow::setPageLefts(std::vector<double> leftsMm)
{
    pageLefts_ = leftsMm.empty() ? std::vector<double>{0} : std::move(leftsMm);
    while (guides_.size() < pageLefts_.size()) {
        auto* g = new QFrame(Pic1);
        g->setObjectName(QString("Shape1_%1").arg(guides_.size() + 1));
        g->setFrameShape(QFrame::Box);
        g->setStyleSheet(QString("QFrame#%1 { border: 1px solid rgb(0, 0, 255); background: transparent; }")
                             .arg(g->objectName()));
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->hide();
        guides_.push_back(g);
    }
    showGuide();
}

void PreviewWindow::addPage(const QPicture& page, bool last)
{
    pages_.push_back(page);
    last_ = last;
    closedByUser_ = false;
    showPageAt(pageCount() - 1);
}

void PreviewWindow::showPageAt(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    current_ = index;
    render();
    updateNavigation();
}

void PreviewWindow::next()
{
    if (current_ + 1 < pageCount()) {
        showPageAt(current_ + 1);
        return;
    }
    if (!last_)
        Cmd_ok->click(); // the newest side: the run draws the next one
}

void PreviewWindow::setZoom(Zoom zoom)
{
    zoom_ = zoom;
    cmd_zoom_fit->setChecked(zoom == Zoom::Fit);
    cmd_zoom_100->setChecked(zoom == Zoom::Actual);
    cmd_zoom_200->setChecked(zoom == Zoom::Double);
    render();
}

double PreviewWindow::zoomPxPerMm() const
{
    switch (zoom_) {
    case Zoom::Actual: return screenPixelsPerMm();
    case Zoom::Double: return 2 * screenPixelsPerMm();
    case Zoom::Fit: break;
    }
    // The whole sheet inside the viewport, with a few pixels of the grey
    // around it.
    const double w = std::max(1, Pic2->width() - 8) / sheetMm_.width();
    const double h = std::max(1, Pic2->height() - 8) / sheetMm_.height();
    return std::min(w, h);
}

void PreviewWindow::updateNavigation()
{
    cmd_prev->setEnabled(current_ > 0);
    cmd_next->setEnabled(current_ + 1 < pageCount() || (!last_ && pageCount() > 0));
    if (pageCount() == 0)
        lbl_page->clear();
    else if (last_)
        lbl_page->setText(QString("%1 / %2 ページ").arg(current_ + 1).arg(pageCount()));
    else
        lbl_page->setText(QString("%1 ページ目").arg(current_ + 1));
}

void PreviewWindow::render()
{
    pxPerMm_ = zoomPxPerMm();
    const QPicture empty;
    const QPicture& page = current_ >= 0 && current_ < pageCount() ? pages_[current_] : empty;
    const double dpr = devicePixelRatioF();
    QImage image = renderSheet(page, sheetMm_, pxPerMm_, dpr);
    const QSize logical = (QSizeF(image.size()) / dpr).toSize();
    // A3 at 200% on a high-density screen is a large image: not copied.
    Pic1->setPixmap(QPixmap::fromImage(std::move(image)));
    Pic1->resize(logical);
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
    // A sheet smaller than the viewport sits in its middle.
    const int x = overH > 0 ? -HScroll1->value() : -overH / 2;
    const int y = overV > 0 ? -VScroll1->value() : -overV / 2;
    Pic1->move(x, y);
}

void PreviewWindow::showGuide()
{
    // The refill pages of the selected paper size, every one on the side.
    const PaperSizeSpec& p = printSettings().paper;
    for (std::size_t k = 0; k < guides_.size(); ++k) {
        QFrame* g = guides_[k];
        if (k >= pageLefts_.size()) {
            g->hide();
            continue;
        }
        g->setGeometry(qRound((originMm_.x() + pageLefts_[k]) * pxPerMm_), qRound(originMm_.y() * pxPerMm_),
                       qRound(p.pageWidth * pxPerMm_), qRound(p.pageHeight * pxPerMm_));
        g->setVisible(Chk_waku->isChecked());
    }
}

void PreviewWindow::showEvent(QShowEvent* e)
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::ArrowCursor);
    QDialog::showEvent(e);
    render();
}

void PreviewWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    render();
}

void PreviewWindow::closeEvent(QCloseEvent* e)
{
    // Closing a preview means "enough": without this the next side of a
    // long run would open the window again at once.
    closedByUser_ = true;
    QDialog::closeEvent(e);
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
    PrintRunReport report;
    const RunSheet need = sheetForRun(printSettings(), request.mode);
    if (!need.sheet) {
        report.end = RunEnd::Refused;
        report.error = need.refusal;
        return report;
    }
    const QSizeF sheetMm = sheetSizeMm(*need.sheet);
    const double border = printSettings().printableBorder;
    const QPointF origin(border, border);
    SheetRecordingCanvas canvas(sheetMm, origin, PreviewWindow::recordPxPerMm(),
                                1.0 / PreviewWindow::screenPixelsPerMm());
    PreviewWindow window(parent);
    window.setSheet(sheetMm, origin);
    bool ended = false;
    bool last = false;

    setPreviewCanvas(&canvas);
    const int oldTarget = OutputTarget();
    SetOutputTarget(OUTPUT_PREVIEW);
    const PaperSizeSpec& paper = printSettings().paper;
    window.setPageLefts(sidePageLefts(requestRunCode(request),
                                      computeSheetRanges(paper.bindingMargin, paper.pageWidth, SheetWidth()),
                                      paper.bindingMargin));
    setPreviewWindowCallback([&](PageCanvas&) {
        if (g_presenter) {
            ended = !g_presenter(PreviewWindow::renderSheet(canvas.recorded(), sheetMm,
                                                            PreviewWindow::screenPixelsPerMm()));
            return;
        }
        window.addPage(canvas.recorded(), last);
        window.exec();
        ended = window.endRequested() || window.closedByUser();
    });
    // No paper is fed to the screen: no sheet prompts between the sides.
    hooks.confirm = [](SheetPrompt) { return true; };
    hooks.lastSide = [&] { last = true; };
    auto outerStop = hooks.stopRequested;
    hooks.stopRequested = [&] { return ended || (outerStop && outerStop()); };
    report = executePrintRun(request, hooks);
    setPreviewWindowCallback({});
    setPreviewCanvas(nullptr);
    SetOutputTarget(oldTarget);
    return report;
}

} // namespace radovaru
