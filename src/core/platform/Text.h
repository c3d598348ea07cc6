#pragma once
// The text helpers every layer shares: trimming, and the conversions between
// the UTF-8 text of the rules and the QString of Qt, named for their direction.

#include <QString>

#include <string>
#include <string_view>

namespace radovaru {

// A copy without leading and trailing ' '.
std::string trimSpaces(std::string_view s);
// A copy without leading and trailing ' ' and TAB.
std::string trimBlanks(std::string_view s);
// A copy without trailing ' ' and TAB.
std::string trimBlanksRight(std::string_view s);

// UTF-8 text to a QString.
inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A QString to UTF-8 text.
inline std::string toUtf8(const QString& text) { return text.toStdString(); }

} // namespace radovaru
