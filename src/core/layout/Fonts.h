#pragma once
#include <optional>
#include <string>

namespace radovaru {
// Maps the Windows font names of the settings ("ＭＳ ゴシック" and the others)
// to the installed Japanese fonts. Called once at start.
void installFontSubstitutions();

// The line advance in mm that the pages were laid out with for a font of the
// settings: the four standard names ("ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック",
// "ＭＳ Ｐ明朝") advance by their point size, as the fonts they name do,
// whatever the substituted font reports. Empty for any other font, whose
// own metrics count.
std::optional<double> designedLineAdvanceMm(const std::string& fontName, double points);
} // namespace radovaru
