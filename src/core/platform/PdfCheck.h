#pragma once
// Whether a PDF file on disk is whole: its end mark is there, its cross
// reference table is where the file says, and every object the table lists
// starts at its offset. A writer whose writes failed part-way (a full disk)
// leaves a file that fails this, even when later writes went through.

#include <string>

namespace radovaru {

bool pdfFileIsWhole(const std::string& path);

} // namespace radovaru
