#pragma once
// Splitting and joining of text by lines, stored line breaks, record fields
// and paragraphs, and the shared line-break and tab constants.

#include <string>
#include <string_view>
#include <vector>

namespace radovaru {

struct SharedConstants {
    std::string lineBreak = "\r\n";
    std::string tab = "\t";
};

// The program-wide constants; InitSharedConstants sets them at start.
const SharedConstants& sharedConstants();
void InitSharedConstants();

enum SplitMode : int {
    kSplitLines = 0,         // on CR LF
    kSplitStoredLines = 2,   // on the two characters "\n"
    kSplitRecordFields = 3,  // record fields (comma or TAB, quotes)
    kSplitParagraphs = 1,    // any other mode: paragraphs
};

// Splits text; element 0 of the result is element 1 of the caller's view.
// Lines: every piece between separators, the piece after the last one
// always added, even when empty. Paragraphs: runs of non-blank lines joined,
// each line followed by CR LF; blank lines (empty after trimming) start the
// next element, never two empty elements in a row.
std::vector<std::string> SplitText(std::string_view text, int mode);

// Every element followed by the separator.
std::string JoinText(std::string_view separator, const std::vector<std::string>& elements);

} // namespace radovaru
