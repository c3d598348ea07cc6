#include "core/layout/Fonts.h"

#include <QFont>

namespace radovaru {

void installFontSubstitutions()
{
    // Without these, fontconfig picks a Latin font for the Windows names and
    // the page prints boxes.
    static const struct {
        const char* windowsName;
        const char* installed;
    } kMap[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
    };
    for (const auto& m : kMap)
        QFont::insertSubstitution(QString::fromUtf8(m.windowsName), QString::fromLatin1(m.installed));
}

} // namespace radovaru
