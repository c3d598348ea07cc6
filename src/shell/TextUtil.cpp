/*
 * Cuts text into pieces and joins pieces again. SplitText picks the method by mode: plain
 * separators go through splitOn, record fields go to SplitRecordLine, and other modes build
 * paragraphs from the split lines. The shared constants sit in one static object that callers can
 * only read.
 */
#include "shell/TextUtil.h"

#include "recipes/RecipeRecord.h"

namespace radovaru {

namespace {

SharedConstants& constants()
{
    static SharedConstants c;
    return c;
}

// Returns one piece more than there are separators, so empty text gives one empty piece. The
// separator must not be empty, or the search would never advance.
std::vector<std::string> splitOn(std::string_view text, std::string_view sep)
{
    // UTF-8: a byte search for an ASCII separator cannot hit inside a character.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

bool isBlankLine(std::string_view line)
{
    // Only half-width blanks count; a line holding a tab is not blank.
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

} // namespace

const SharedConstants& sharedConstants() { return constants(); }

void InitSharedConstants()
{
    constants().lineBreak = "\r\n";
    constants().tab = "\t";
}

std::vector<std::string> SplitText(std::string_view text, int mode)
{
    switch (mode) {
    case kSplitLines:
        return splitOn(text, "\r\n");
    case kSplitStoredLines:
        return splitOn(text, "\\n");
    case kSplitRecordFields:
        return SplitRecordLine(text);
    default:
        break;
    }
    // A blank line opens a new element only when the last one has content. "A", two blank lines
    // and "B" give two elements, while text ending in CR LF leaves an empty last element.
    std::vector<std::string> out(1);
    for (const std::string& line : splitOn(text, "\r\n")) {
        if (isBlankLine(line)) {
            if (!out.back().empty())
                out.emplace_back();
            continue;
        }
        out.back() += line;
        out.back() += "\r\n";
    }
    return out;
}

// Because the separator also follows the last element, splitting the result at it again yields an
// extra empty piece.
std::string JoinText(std::string_view separator, const std::vector<std::string>& elements)
{
    std::string out;
    for (const std::string& e : elements) {
        out += e;
        out += separator;
    }
    return out;
}

} // namespace radovaru
