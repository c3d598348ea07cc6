#include "ui/printing/RecipeCardsWindow.h"

#include "core/platform/PictureFile.h"
#include "core/platform/Random.h"
#include "ui/base/WindowPlacement.h"
#include "ui/base/RecipeWindowLink.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace radovaru {

namespace {

constexpr int kMinimumTwips = 5000;
constexpr double kTitlePoints = 9.75;
constexpr double kTextPoints = 9.0;

QFont displayFont(double points)
{
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                   QStringLiteral("IPAGothic")});
    f.setPointSizeF(points);
    return f;
}

struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Writes text by the card text rule with the painter's font and pen.
CellTextLayout writeCellText(QPainter& p, std::string_view text, double x0, double y0,
                             const QRectF& cell, double points, double dpi)
{
    const QFontMetricsF fm(p.font(), p.device());
    const double charSize = points * dpi / 72.0;
    CellTextLayout layout = layoutCellText(
        text, x0, y0, cell.right(), cell.bottom(), charSize, fm.height(),
        [&](std::string_view s) { return fm.horizontalAdvance(QString::fromUtf8(s.data(), s.size())); });
    for (const CellTextPiece& piece : layout.pieces)
        p.drawText(QPointF(piece.x, piece.y + fm.ascent()), QString::fromStdString(piece.text));
    return layout;
}

} // namespace

RecipeCardGrid::RecipeCardGrid(RecipeCardsWindow* owner) : QWidget(owner), owner_(owner)
{
    setObjectName("Pic1");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RecipeCardGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!image.isNull())
        p.drawImage(0, 0, image);
}

void RecipeCardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    owner_->gridResized();
}

void RecipeCardGrid::mousePressEvent(QMouseEvent* event)
{
    owner_->pressAt(event->position().toPoint());
}

RecipeCardsWindow::RecipeCardsWindow(QWidget* recipeWindow, std::string recipePath)
    : QDialog(recipeWindow),
      recipeWindow_(recipeWindow),
      list_(recipeList(recipeWindow)),
      recipePath_(std::move(recipePath))
{
    setObjectName("QKRCP_DP");
    setWindowTitle(QStringLiteral("検索結果"));
    setModal(true);

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmd_page_0 = button("cmd_page_0", "前ページ");
    cmd_page_1 = button("cmd_page_1", "次ページ");
    cmd_auto = button("cmd_auto", "他のおかずを表示する？");
    cmd_cancel = button("cmd_cancel", "戻る");
    Pic1 = new RecipeCardGrid(this);
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->hide();

    // A hidden page button keeps its place, so that 次ページ stays under the
    // pointer when 前ページ appears.
    for (QPushButton* b : {cmd_page_0, cmd_page_1}) {
        QSizePolicy keep = b->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keep);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_page_0);
    buttons->addWidget(cmd_page_1);
    buttons->addStretch(1);
    buttons->addWidget(cmd_auto);
    buttons->addWidget(cmd_cancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(buttons);
    top->addWidget(Pic1, 1);

    connect(cmd_page_0, &QPushButton::clicked, this, [this] {
        setCurrentPosition(previousCardPosition(currentPosition()));
        redraw(Mode::Page);
    });
    connect(cmd_page_1, &QPushButton::clicked, this, [this] {
        const int n = list_ ? list_->count() : 0;
        setCurrentPosition(nextCardPosition(currentPosition(), n));
        redraw(Mode::Page);
    });
    connect(cmd_auto, &QPushButton::clicked, this, [this] {
        setCurrentPosition(-1);
        redraw(Mode::Random);
    });
    connect(cmd_cancel, &QPushButton::clicked, this, &QDialog::reject);

    const int minimum = kMinimumTwips * logicalDpiX() / 1440;
    setMinimumSize(minimum, kMinimumTwips * logicalDpiY() / 1440);
    resize(780, 560);
}

void RecipeCardsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!placed_) {
        placed_ = true;
        placeCentredOn(this, recipeWindow_);
    }
}

int RecipeCardsWindow::currentPosition() const
{
    if (!list_)
        return -1;
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void RecipeCardsWindow::setCurrentPosition(int position)
{
    if (!list_)
        return;
    if (position < 0) {
        list_->clearSelection();
        list_->setCurrentItem(nullptr, QItemSelectionModel::Clear);
    } else {
        list_->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    }
}

void RecipeCardsWindow::gridResized()
{
    if (busy_ || isMinimized())
        return;
    busy_ = true; // resizes delivered meanwhile are drawn by the redraw below
    QCoreApplication::processEvents();
    busy_ = false;
    redraw(currentPosition() < 0 ? Mode::Random : Mode::Page);
}

void RecipeCardsWindow::redraw(Mode mode)
{
    const int n = list_ ? list_->count() : 0;
    if (n == 0) {
        // An empty list leaves the picture as it is and offers no page to go to.
        cmd_page_0->hide();
        cmd_page_1->hide();
        return;
    }
    busy_ = true;
    CardPage page;
    if (mode == Mode::Random) {
        setCurrentPosition(-1);
        page = randomCardPage(n, randomSource());
    } else {
        page = cardPageAt(currentPosition(), n);
    }
    BusyCursor busy;
    cmd_page_0->setVisible(page.position >= 0 && page.previousVisible);
    cmd_page_1->setVisible(page.position >= 0 && page.nextVisible);

    const QSize size = Pic1->size();
    // Drawn in device pixels (sharp at a scale factor of 2), laid out in the
    // widget's own pixels.
    const qreal dpr = Pic1->devicePixelRatioF();
    QImage image((QSizeF(size.expandedTo(QSize(1, 1))) * dpr).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.setDotsPerMeterX(qRound(Pic1->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(Pic1->logicalDpiY() / 0.0254));
    image.fill(Qt::white);

    std::map<int, int> positionOfRecord;
    std::vector<int> records;
    for (int position : page.positions) {
        const int record = listRecordNumber(list_, position);
        positionOfRecord[record] = position;
        records.push_back(record);
    }
    shown_.clear();
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::TextAntialiasing);
        int cell = 0;
        for (const CardRecipe& card : readCardRecipes(recipePath_, records)) {
            if (cell >= kCardCells)
                break;
            drawCard(p, cardCell(cell, size.width(), size.height()), card);
            shown_.push_back(positionOfRecord[card.recordNumber]);
            ++cell;
        }
    }
    Pic1->image = image;
    Pic1->update();
    busy_ = false;
}

void RecipeCardsWindow::drawCard(QPainter& p, const QRectF& cellF, const CardRecipe& card)
{
    const QRectF cell(std::round(cellF.left()), std::round(cellF.top()),
                      std::round(cellF.width()), std::round(cellF.height()));
    const double dpi = Pic1->logicalDpiY();
    p.save();
    // The border as four bands of one pixel inside the cell: a stroked
    // rectangle would reach half a pixel out of it at a scale factor of 2.
    p.fillRect(QRectF(cell.left(), cell.top(), cell.width(), 1), Qt::black);
    p.fillRect(QRectF(cell.left(), cell.bottom() - 1, cell.width(), 1), Qt::black);
    p.fillRect(QRectF(cell.left(), cell.top(), 1, cell.height()), Qt::black);
    p.fillRect(QRectF(cell.right() - 1, cell.top(), 1, cell.height()), Qt::black);
    p.setClipRect(cell); // nothing of a card is drawn outside its cell

    p.setFont(displayFont(kTitlePoints));
    p.setPen(QColor(0, 0, 255));
    const CellTextLayout title =
        writeCellText(p, card.name, cell.left() + 2, cell.top() + 2, cell, kTitlePoints, dpi);
    const double y = title.y + QFontMetricsF(p.font(), p.device()).height() + 6;

    const QImage picture = card.picture.empty() ? QImage() : LoadPictureFile(card.picture, kPictureSharpSide).image;
    if (!picture.isNull()) {
        Picture1->setPixmap(QPixmap::fromImage(picture));
        const QSizeF s =
            cardPictureSize(cell.width(), cell.height(), picture.width(), picture.height());
        p.drawImage(QRectF(QPointF(cell.left() + 2, cell.top() + 20), s), picture);
    } else {
        // No picture, or one that cannot be read: the ingredients instead.
        p.setFont(displayFont(kTextPoints));
        p.setPen(Qt::black);
        writeCellText(p, card.ingredients, cell.left() + 2, y, cell, kTextPoints, dpi);
    }
    p.restore();
}

void RecipeCardsWindow::pressAt(QPoint pos)
{
    const int n = list_ ? list_->count() : 0;
    const int index = cardIndexAt(pos.x(), pos.y(), Pic1->width(), Pic1->height());
    if (n == 0 || index < 0 || index >= static_cast<int>(shown_.size()))
        return;
    setCurrentPosition(shown_[index]);
    showSelectedRecipe(recipeWindow_);
    accept();
}

} // namespace radovaru
