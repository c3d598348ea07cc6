#include "core/layout/Fonts.h"

#include <QFont>

namespace radovaru {

namespace {

const struct {
    const char* windowsName;
    const char* installed;
} kMap[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
};

} // namespace

void installFontSubstitutions()
{
    // Without these, fontconfig picks a Latin font for the Windows names and
    // the page prints boxes.
    for (const auto& m : kMap)
        QFont::insertSubstitution(QString::fromUtf8(m.windowsName), QString::fromLatin1(m.installed));
}

std::optional<double> designedLineAdvanceMm(const std::string& fontName, double points)
{
    // The IPA fonts report a cell about 8 to 10 % taller than their em; the
    // blocks of every page were measured with lines one em apart.
    for (const auto& m : kMap)
        if (fontName == m.windowsName)
            return points * 25.4 / 72.0;
    return std::nullopt;
}

} // namespace radovaru
