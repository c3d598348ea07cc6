#pragma once
// The sequencing of a print run: which page goes to which horizontal range
// of which sheet side, when the paper-turning prompts come and when the run
// stops. Devices and page drawing are behind PrintRunHost, so the same loops
// drive the printer, the preview, a PDF file and the tests.

#include <string>
#include <vector>

namespace radovaru {

// Items of Cmb_Type (layout = position + 1) and of Cmb_men (mode = position + 1).
const std::vector<std::string>& recipeLayoutItems();
const std::vector<std::string>& printModeItems();

enum PrintModeCode {
    ModeFront = 1,        // "表"
    ModeFrontBack = 2,    // "表裏交互"
    ModeBackFront = 3,    // "裏表交互"
    ModeA4Duplex = 4,     // "A4 両面"
    ModeFolded = 5,       // "２つ折り"
    ModeFourUp = 6,       // "超整理手帳"
};

// The mode preselected after Cmb_men is filled: "超整理手帳" on the four-up
// paper sizes, else "表". Returns the list position.
int defaultPrintModeIndex(int fourUpLayout);

// Mode code + 10000 × fourUpLayout; printable codes are 1 to 5 and 10006.
int printRunCode(int mode, int fourUpLayout);
bool isPrintableRunCode(int code);
extern const char* const kRefusedRunMessage;
extern const char* const kNothingToPrintMessage;

struct PageRange {
    int x1 = 0;
    int x2 = 0;
    bool operator==(const PageRange&) const = default;
};

// The horizontal page ranges of a sheet, in whole millimetres.
struct SheetRanges {
    PageRange front;      // binding margin on the left
    PageRange back;       // mirror of the front
    PageRange rightEdge;  // against the right edge of a wide sheet
    PageRange secondHalf; // right-hand page of a folded sheet
    PageRange panel[4];   // the four panels of a four-up landscape sheet
};

// bindingMargin = LEFT, pageWidth = WIDTH, sheetWidth = SheetWidth() in mm.
SheetRanges computeSheetRanges(int bindingMargin, int pageWidth, double sheetWidth);

// Where the refill pages of a sheet side of the run code lie: the left edge
// of each (mm from the canvas origin; each page is the page width wide), the
// same on every side of the run. Empty for a code that is not printable.
std::vector<double> sidePageLefts(int code, const SheetRanges& ranges, int bindingMargin);

// Rounds to the nearest integer, halves to the even neighbour.
int roundHalfEven(double v);

// The paper-turning prompt shown between two sheet sides.
enum class SheetPrompt {
    NewSheetFront, // the back is printed: put a new sheet in, front side
    TurnToBack,    // the front is printed: turn the sheet to its back
    NextSide,      // a folded or four-up sheet: put in the side to print next
};

// What a run needs from its surroundings.
class PrintRunHost {
public:
    virtual ~PrintRunHost() = default;
    // False stops the run (the device failed, the preview was ended).
    virtual bool startPage() = 0;
    // Draws page pageNo into x1..x2; 1 when the recipe file ended, else 0.
    virtual int printPage(int pageNo, int x1, int x2) = 0;
    virtual void drawPaperDecorations(int mode) = 0;
    // Before endPage of the side after which the run ends at the end of the
    // file.
    virtual void lastSide() {}
    virtual bool endPage() = 0;
    // True to continue with the next sheet side.
    virtual bool confirmNextSheet(SheetPrompt prompt) = 0;
};

enum class RunEnd {
    EndOfFile,  // a page call reported the end of the recipe file
    Cancelled,  // the user cancelled a sheet prompt
    PageLimit,  // page 10000 (sheet start 997 for the four-up sheet)
    Refused,    // the paper size and sheet mode do not go together
    DeviceStop, // the host stopped the run
};

// Runs the loop of the run code. Nothing is drawn for a refused code.
RunEnd runPrintSheets(int code, const SheetRanges& ranges, PrintRunHost& host);

// The three lines of the sheet prompt of kind 0, 1 or 2, joined by "\n".
std::string confirmSheetText(SheetPrompt prompt);

// Whether to ask between sheets; 1 when the program starts, set by the
// printer-selection window.
int& confirmSheets();

// Asks with the information icon and OK/Cancel when confirmSheets() is 1.
bool ConfirmNextSheet(SheetPrompt prompt);

} // namespace radovaru
