#pragma once
// The vocabulary marks an item under its group by one leading half-width
// blank (" 牛" under "肉"), which hardly shows before a kanji. This delegate
// shows that blank as a full-width one; the item's text stays as stored,
// for the code that tells items from groups by it.

#include <QStyledItemDelegate>

namespace radovaru {

// The text as the list shows it: a leading half-width blank becomes "　".
QString indentedForDisplay(const QString& text);

class IndentedItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace radovaru
