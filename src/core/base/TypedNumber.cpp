#include "core/base/TypedNumber.h"

#include <QString>

namespace radovaru {

namespace {

QChar halfWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'０' && u <= u'９')
        return QChar(u'0' + (u - u'０'));
    switch (u) {
    case u'＋': return QChar(u'+');
    case u'－': // full-width hyphen-minus
    case u'−':  // minus sign, as some input methods type it
        return QChar(u'-');
    case u'．': return QChar(u'.');
    default: return c;
    }
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'　'; }

} // namespace

std::string halfWidthNumberText(std::string_view utf8)
{
    QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (QChar& c : s)
        c = halfWidth(c);
    return s.toStdString();
}

std::optional<double> parseTypedNumber(std::string_view utf8)
{
    const QString s = QString::fromStdString(halfWidthNumberText(utf8));
    qsizetype i = 0, end = s.size();
    while (i < end && isBlank(s[i]))
        ++i;
    while (end > i && isBlank(s[end - 1]))
        --end;
    const QString text = s.mid(i, end - i);
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    int digits = 0, points = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] >= u'0' && text[pos] <= u'9')
            ++digits;
        else if (text[pos] == u'.' && points == 0)
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok); // C locale: '.' is the decimal point
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace radovaru
