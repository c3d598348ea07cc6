/*
 * Keeps a list view permanently open as a child below the combo box's text field. Both work on one
 * model: a click in the list sets the combo box's index, and a change of that index moves the
 * list's current row, so they stay in step from either side. The painting covers the field alone,
 * and resizing puts the list beneath it.
 */
#include "ui/base/SimpleComboBox.h"

#include <QListView>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStylePainter>

namespace radovaru {

SimpleComboBox::SimpleComboBox(QWidget* parent) : QComboBox(parent), list_(new QListView(this))
{
    list_->setObjectName(QStringLiteral("simpleComboList"));
    list_->setModel(model());
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFocusPolicy(Qt::NoFocus); // the combo box itself keeps the keyboard
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        // setCurrentIndex() does not emit activated, so it is emitted by hand for a user's choice.
        // A click on the row already chosen emits nothing.
        if (index.row() != currentIndex()) {
            setCurrentIndex(index.row());
            emit activated(index.row());
        }
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        list_->setCurrentIndex(model()->index(row, modelColumn()));
        list_->scrollTo(list_->currentIndex());
    });
}

// The base class is named on purpose: this class's own sizeHint() includes the list and would make
// the field far too tall.
int SimpleComboBox::fieldHeight() const { return QComboBox::sizeHint().height(); }

QSize SimpleComboBox::sizeHint() const
{
    QSize s = QComboBox::sizeHint();
    // Room for six text lines: with a field of 24 and a font height of 16 this gives 24 + 96 + 8 =
    // 128.
    s.setHeight(s.height() + 6 * fontMetrics().height() + 8);
    return s;
}

QSize SimpleComboBox::minimumSizeHint() const
{
    QSize s = QComboBox::minimumSizeHint();
    s.setHeight(s.height() + 3 * fontMetrics().height() + 8);
    return s;
}

void SimpleComboBox::paintEvent(QPaintEvent*)
{
    // The field: the chosen text in a sunken frame, no drop-down arrow.
    QStylePainter p(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, 0, width(), fieldHeight());
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.state |= QStyle::State_Sunken;
    p.drawPrimitive(QStyle::PE_PanelLineEdit, frame);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(frame.rect.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, currentText());
}

void SimpleComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    const int top = fieldHeight() + 2;
    // A widget shorter than the field and its gap gets a list of height 0, not a negative one.
    list_->setGeometry(0, top, width(), std::max(0, height() - top));
}

} // namespace radovaru
