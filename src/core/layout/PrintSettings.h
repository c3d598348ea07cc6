#pragma once
// The program-wide print settings: paper size and its page geometry and fonts,
// border, colours and decorations. Loaded from and saved to the settings file.

#include "core/base/SettingsFile.h"
#include "core/platform/BoundedRead.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radovaru {

// The default font names (title and default text, body text).
inline constexpr std::string_view kGothicFont = "ＭＳ ゴシック";
inline constexpr std::string_view kMinchoFont = "ＭＳ 明朝";

// Geometry and fonts of the selected paper size, millimetres and points.
struct PaperSizeSpec {
    int bindingMargin = 0;  // LEFT: where content starts
    int pageWidth = 0;      // WIDTH
    int pageHeight = 0;     // HEIGHT minus the printable border
    int headTop = 0;        // HEAD_HEIGHT
    int dataTop = 0;        // DATA_HEIGHT
    int footTop = 0;        // FOOT_HEIGHT, moved down when the footer-down switch is on
    int footTopStored = 0;  // FOOT_HEIGHT as read
    std::string headFontName;
    double headFontSize = 0;
    std::string dataFontName;
    double dataFontSize = 0;
    std::string defaultFontName;
    double defaultFontSize = 0;
};

// An RGB value with red in the low byte.
using Rgb = std::uint32_t;

struct PrintSettings {
    int paperIndex = 0;          // YOUSI, 0..16
    int printableBorder = 0;     // YOHAKU
    int titleDecoration = 0;     // KAZARI, 0..7
    int punchHoles = 0;          // ANAAKE
    int lineColor = 0;           // colour indices
    int headColor = 0;
    int dataColor = 0;
    int defaultColor = 0;
    Rgb shadeColor = 0;          // AMIKAKE_COLOR
    Rgb cutLineColor = 0;        // KIRITORI_COLOR
    int lineStyle = 0;           // TENSEN, 0..3
    int backgroundPattern = 0;   // DAISI
    Rgb backgroundColor = 0;     // DAISI_COLOR
    double extraPaperWidth = 0;  // YOUSI_PLUS
    int footDownEnabled = 0;     // sign of FOOT_DOWN
    int tabStop = 4;             // TABSTOP
    PaperSizeSpec paper;
    int fourUpLayout = 0;        // four narrow pages across a landscape sheet
};

// The one record the whole program prints with.
PrintSettings& printSettings();

// A row of the paper-size table with the defaults the defaults writer uses.
struct PaperSizeDefaults {
    int left, width, height, headHeight, dataHeight, footHeight;
    double headFontSize, dataFontSize, defaultFontSize;
};

struct PaperSizeEntry {
    std::string_view section;  // settings section, e.g. "SIZE_BIBLE"
    std::string_view caption;  // text in the paper list; empty when not listed
    bool hasDefaults;
    PaperSizeDefaults defaults;
};

inline constexpr int kPaperSizeCount = 17;
inline constexpr int kListedPaperSizes = 16; // rows 0..15 are offered to the user

const std::array<PaperSizeEntry, kPaperSizeCount>& paperSizeTable();

// Fills printSettings() from the settings file for the paper size paperIndex.
// An index outside the table leaves the paper-size fields as they were.
void LoadPrintSettings(int paperIndex);
// The same for paperIndex, or the file's YOUSI when none is given, with the
// defaults for every key the file lacks, without writing the file: a file
// cut short or never written gives the defaults for what is missing, one
// that exists but cannot be read gives the defaults alone. Returns how the
// settings file read (Ok or Missing, else why it could not be read).
BoundedReadStatus LoadPrintSettingsOverDefaults(std::optional<int> paperIndex);

// The print defaults (every paper section and the sibling sections) as the
// entries of one rewrite, for a caller that adds keys of its own.
std::vector<SettingsFile::Entry> DefaultPrintSettingsEntries();
// Writes the print defaults in one rewrite, overwriting what is there. Does
// not change printSettings().
SettingsWriteResult WriteDefaultPrintSettings();
// Writes only the defaults whose keys the file lacks (a file cut short by a
// crash or a full disk), in one rewrite; every key the file has stays.
SettingsWriteResult WriteMissingPrintDefaults();

// Writes printSettings() to the settings file in one rewrite.
SettingsWriteResult SavePrintSettings();
// What SavePrintSettings writes, for a save that adds keys of its own.
std::vector<SettingsFile::Entry> PrintSettingsEntries();

// Lenient number reading: leading blanks skipped, the longest numeric prefix
// (decimal, or hexadecimal after "&H"), 0 when there is none.
double parseSettingNumber(std::string_view text);
// Nearest integer, halves to the even neighbour, clamped to the int range.
int roundToInt(double value);
// An RGB value as "&H" and upper-case hexadecimal ("&H0" for 0).
std::string formatRgb(Rgb value);
// A number as plain decimal text ("9", "10.5").
std::string formatSettingNumber(double value);

} // namespace radovaru
