#pragma once
// The sheet a run prints on when no printer driver chooses it (a PDF file,
// the command line): the sheet that the paper size and sheet mode need.

#include <QPageLayout>
#include <QSizeF>

#include <optional>
#include <string>
#include <vector>

namespace radovaru {

struct SheetChoice {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool operator==(const SheetChoice&) const = default;
};

// Four-up paper on A4 landscape; A5 two-up ("A4 両面", "２つ折り") on A4
// landscape; B6 two-up on B5 landscape; A3 on A3; Letter on Letter; the rest
// on A4 portrait.
SheetChoice sheetForRun(int paperIndex, int mode);

// The names of --sheet: A4, A4L, A3, A3L, B5, B5L, LETTER, LETTERL.
const std::vector<std::string>& sheetNames();
std::optional<SheetChoice> sheetFromName(const std::string& name);
std::string sheetName(const SheetChoice& sheet);

// Width and height in mm of the sheet in its orientation.
QSizeF sheetSizeMm(const SheetChoice& sheet);

} // namespace radovaru
