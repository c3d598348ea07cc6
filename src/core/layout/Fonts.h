#pragma once
namespace radovaru {
// Maps the Windows font names of the settings ("ＭＳ ゴシック" and the others)
// to the installed Japanese fonts. Called once at start.
void installFontSubstitutions();
} // namespace radovaru
