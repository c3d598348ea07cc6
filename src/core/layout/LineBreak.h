#pragma once
// The one line breaker of every wrapped text: printed pages and the photo
// cards. Lines break where the next character would pass the right limit,
// moved back (pushed out) so that a Japanese reader finds the lines correct:
// no line starts with a closing bracket, "、" "。", a small kana, "ー",
// "！" "？" "・" and the like, none ends with an opening bracket, "……" and
// "――" stay together, and a number stays with its unit ("200ml",
// "大さじ1/2", "1.5kg"), a run of Latin letters stays whole, as long as the
// line keeps something. Nothing is hung past the limit.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace radovaru {

// How much room a character needs to fit before the limit, and how far it
// moves the pen.
struct CharWidths {
    double fit = 0;
    double advance = 0;
};

struct BrokenLine {
    std::u32string chars;
    std::vector<double> xs; // left edge of every character
    double endX = 0;        // right end of the last character (x0 when empty)
};

// Breaks text into lines from x0 to rightLimit. The stored line break "\n"
// and CR start a new line, LF is ignored. A blank that does not fit at a
// break is dropped instead of starting the next line. There is always at
// least one line; a text ending with a line break ends with an empty one.
std::vector<BrokenLine> breakLines(std::string_view text, double x0, double rightLimit,
                                   const std::function<CharWidths(char32_t)>& measure);

// The line-start prohibited characters (closing brackets, hyphens,
// dividing punctuation, middle dots, full stops, commas, iteration marks,
// the prolonged sound mark, small kana, half-width voiced marks).
bool cannotStartLine(char32_t c);
// The opening brackets and quotes.
bool cannotEndLine(char32_t c);

} // namespace radovaru
