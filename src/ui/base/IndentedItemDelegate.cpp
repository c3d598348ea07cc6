/*
 * Replaces one leading half-width blank by a full-width one while the style option is filled,
 * leaving the model's text untouched.
 */
#include "ui/base/IndentedItemDelegate.h"

namespace radovaru {

QString indentedForDisplay(const QString& text)
{
    if (!text.startsWith(QLatin1Char(' ')))
        return text;
    return QStringLiteral(u"　") + text.mid(1);
}

void IndentedItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call must come first, as it fills option->text from the model.
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = indentedForDisplay(option->text);
}

} // namespace radovaru
