#pragma once
// Numbers as a Japanese user types them: an input method in kana mode types
// full-width digits, signs and decimal points ("１２．５", "－３"), which count
// as their half-width values.

#include <optional>
#include <string>
#include <string_view>

namespace radovaru {

// The text with full-width digits, "＋", "－", "−" and "．" made half-width;
// every other character unchanged.
std::string halfWidthNumberText(std::string_view utf8);

// The value of a typed number: blanks (also the ideographic space) around
// it, an optional sign, digits with at most one decimal point, at least one
// digit. nullopt for anything else ("", "1０mm", "1,5", "abc"): such text is
// refused, never read as 0.
std::optional<double> parseTypedNumber(std::string_view utf8);

} // namespace radovaru
