#pragma once
// The sheet a run prints on: the smallest common sheet that holds every page
// the sheet mode puts on it, worked out from the page geometry of the print
// settings and the page ranges the run computes for that sheet.

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

#include <optional>
#include <string>
#include <vector>

namespace radovaru {

struct PrintSettings;

struct SheetChoice {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool operator==(const SheetChoice&) const = default;
};

// The sheets a run may be put on, each portrait and landscape: A5, B5, A4,
// B4, A3 (JIS B sizes), then Letter, Legal, Tabloid.
const std::vector<SheetChoice>& commonSheets();

// Width and height in mm of the sheet in its orientation.
QSizeF sheetSizeMm(const SheetChoice& sheet);

// What a run of the mode draws on one sheet side, in mm of the page canvas
// (origin at the corner of the printable area).
struct SheetExtent {
    double right = 0;  // rightmost edge of a page
    double bottom = 0; // lowest drawing: footer rule, page foot or cut guide
};

// Whether a sheet of sheetMm (in its orientation) holds the run: the canvas
// is the sheet less the border (the printable area), every page the mode
// puts on a side lies on the sheet and no two pages of a side overlap, nor
// do the cut guides between them.
bool sheetHoldsRun(const PrintSettings& ps, int mode, QSizeF sheetMm, const QMarginsF& borderMm);

// The extent of the run on such a sheet (for messages and tests).
SheetExtent runExtent(const PrintSettings& ps, int mode, QSizeF sheetMm, const QMarginsF& borderMm);

struct RunSheet {
    std::optional<SheetChoice> sheet; // the smallest common sheet; none when refused
    std::string refusal;              // why the run cannot be printed; empty when it can
    // Refused only because no common sheet holds the pages: a printer or a
    // sheet the user names may still take the run.
    bool tooLarge = false;
};

// The sheet of a run of the mode with the print settings, the border being
// the printable border on every side (a PDF file, the preview). Refused:
// a paper size and mode that do not go together (kRefusedRunMessage), a
// paper size without stored sizes, or pages no common sheet holds. The
// sheets of Japanese stationery come first; the Letter paper size looks at
// Letter, Legal and Tabloid first.
RunSheet sheetForRun(const PrintSettings& ps, int mode);

// The smallest common sheet that holds the run with the given border, in
// the order sheetForRun looks at them; none when no common sheet does.
std::optional<SheetChoice> smallestSheetFor(const PrintSettings& ps, int mode, const QMarginsF& borderMm);

// The question asked before a run on a printer whose sheet (mediaMm, with
// the printer's unprintable margins) does not hold what the run draws: which
// sheet it needs, and the choice between the page set-up ("はい"), printing
// as it is ("いいえ") and not printing. Empty when the sheet holds the run.
std::string sheetShortfallQuestion(const PrintSettings& ps, int mode, QSizeF mediaMm, const QMarginsF& marginsMm,
                                   const std::string& printer);

// The names of --sheet: A5, A5L, B5, B5L, A4, A4L, B4, B4L, A3, A3L, LETTER,
// LETTERL, LEGAL, LEGALL, TABLOID, TABLOIDL (L: landscape).
const std::vector<std::string>& sheetNames();
std::optional<SheetChoice> sheetFromName(const std::string& name);
std::string sheetName(const SheetChoice& sheet);
// "A4 縦", "B4 横": the sheet as the messages name it.
std::string sheetCaption(const SheetChoice& sheet);
// The common sheet of that size and orientation (within 1 mm), if any.
std::optional<SheetChoice> commonSheetOfSize(QSizeF sheetMm);

} // namespace radovaru
