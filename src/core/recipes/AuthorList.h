#pragma once
// The text of the author window: one block for each set of header lines in
// the recipe file (title, author, home page, mail).

#include <string>
#include <vector>

namespace radovaru {

// lines: the lines of the recipe file as text, without line ends.
std::string buildAuthorList(const std::vector<std::string>& lines);

} // namespace radovaru
