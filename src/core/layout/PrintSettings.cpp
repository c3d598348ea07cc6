#include "core/layout/PrintSettings.h"

#include "core/platform/Text.h"
#include "core/base/ProgramGlobals.h"
#include "core/platform/Cp932.h"

#include <functional>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace radovaru {

namespace {

// The main section of the settings file.
constexpr std::string_view kMain = "";

constexpr PaperSizeDefaults kNone{0, 0, 0, 0, 0, 0, 0, 0, 0};

constexpr std::array<PaperSizeEntry, kPaperSizeCount> kPaperSizes{{
    {"SIZE_BIBLE", "バイブル 6穴(約17cm×9cm)", true, {8, 88, 170, 4, 9, 156, 12, 9, 9}},
    {"SIZE_POKET", "ポケット 6穴(約12cm×8cm)", true, {8, 70, 125, 4, 9, 112, 9, 7, 8}},
    {"SIZE_MINI", "ミニ     5穴(約10cm×6cm)", true, {6, 57, 105, 3, 6, 91, 7, 6, 7}},
    {"SIZE_NARROW", "ナロー   6穴(約17cm×8cm)", true, {8, 74, 170, 4, 9, 156, 12, 9, 9}},
    {"SIZE_TECHO8", "手帳     8穴(約14cm×8cm)", true, {8, 81, 140, 8, 13, 126, 12, 9, 9}},
    {"SIZE_TECHO82", "手帳狭   8穴(約14cm×7cm)", true, {8, 76, 140, 8, 13, 126, 12, 9, 9}},
    {"SIZE_A5", "Ａ５     6穴 20穴", true, {12, 140, 190, 10, 17, 186, 18, 9, 10}},
    {"SIZE_A6", "Ａ６     (A4を4つ折り)", true, {10, 95, 148, 4, 9, 134, 12, 9, 9}},
    {"SIZE_B5", "Ｂ５     26穴", true, {12, 177, 252, 20, 30, 236, 15, 12, 12}},
    {"SIZE_B6", "Ｂ６     ", true, {8, 120, 180, 4, 9, 166, 12, 9, 9}},
    {"SIZE_A4", "Ａ４     2穴", true, {17, 200, 292, 18, 26, 281, 15, 13, 13}},
    {"SIZE_A3", "Ａ３     ", true, {10, 290, 400, 32, 52, 400, 30, 24, 24}},
    {"SIZE_LETTER", "Letter   2穴", true, {17, 206, 260, 15, 25, 250, 15, 12, 12}},
    {"SIZE_FUSEN_DAI", "付箋大   (約12cm×8cm)", true, {1, 75, 128, 1, 5, 120, 9, 8, 8}},
    {"SIZE_CARD", "カード   (約8cm×6cm)", true, {0, 55, 85, 2, 5, 80, 5, 5, 5}},
    {"SIZE_CHYO_A4", "４つ折り縦(A4横)", true, {0, 72, 200, 12, 22, 196, 12, 9, 9}},
    {"SIZE_CHYO_B5", "", false, kNone},
}};

// Sections of the sibling postcard program, seeded but never read here.
struct SiblingField {
    std::string_view name;
    std::string_view card[3], l4[3], l3[3]; // _X, _Y, _S
};

constexpr SiblingField kSiblingFields[] = {
    {"ZIP", {"43", "15", "12"}, {"36", "33", "12"}, {"66", "42", "12"}},
    {"ADDRESS1", {"85", "25", "18"}, {"75", "43", "18"}, {"100", "55", "18"}},
    {"ADDRESS2", {"75", "35", "18"}, {"66", "53", "18"}, {"91", "58", "18"}},
    {"OFFICE", {"65", "26", "14"}, {"58", "47", "14"}, {"79", "66", "14"}},
    {"NAME", {"48", "40", "24"}, {"42", "61", "24"}, {"60", "72", "24"}},
    {"NAME2", {"35", "66", "24"}, {"28", "81", "24"}, {"50", "60", "24"}},
    {"S_ZIP", {"6.2", "128", "8"}, {"7", "86", "8"}, {"7", "86", "8"}},
    {"S_ADDRESS1", {"24", "66", "8"}, {"24", "93", "8"}, {"24", "93", "8"}},
    {"S_ADDRESS2", {"18", "71", "8"}, {"18", "101", "8"}, {"18", "101", "8"}},
    {"S_NAME1", {"11", "74", "8"}, {"11", "104", "8"}, {"11", "104", "8"}},
    {"S_NAME2", {"6", "74", "8"}, {"6", "105", "8"}, {"6", "105", "8"}},
};

struct SiblingSection {
    std::string_view section, yoko, tate, sasidasi;
};
constexpr SiblingSection kSiblingSections[] = {
    {"RUZIVI_CARD", "-3", "-3", "1"},
    {"RUZIVI_L4", "-6", "-3", "0"},
    {"RUZIVI_L3", "-6", "-3", "0"},
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where LoadPrintSettings takes its values: the settings file, unless a load
// over the defaults has put its own reader in place for the time of the load.
using SettingReader = std::function<std::string(std::string_view section, std::string_view key)>;
const SettingReader* g_settingReader = nullptr;

std::string settingValue(std::string_view section, std::string_view key)
{
    return g_settingReader ? (*g_settingReader)(section, key) : ReadSetting(section, key);
}

double readNumber(std::string_view section, std::string_view key)
{
    return parseSettingNumber(settingValue(section, key));
}

int readInt(std::string_view section, std::string_view key)
{
    return roundToInt(readNumber(section, key));
}

Rgb toRgb(double v)
{
    if (!(v > 0))
        return 0;
    if (v >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<Rgb>(std::nearbyint(v));
}

Rgb readRgb(std::string_view key) { return toRgb(readNumber(kMain, key)); }

// The footer-down switch is off when the stored value is negative. "-0" counts
// as negative too, so that switching off a zero move is kept.
int footDownFromText(const std::string& text)
{
    double v = parseSettingNumber(text);
    return (v < 0 || (v == 0 && std::signbit(v))) ? 0 : 1;
}

// Collects the first failure of a series of writes; every write is still tried.
// Collects the keys of one save and writes them in one rewrite: a save cut
// short by a crash or a full disk must not leave half old, half new values.
class Writer {
public:
    void operator()(std::string_view section, std::string_view key, std::string_view value)
    {
        entries_.push_back({std::string(section), std::string(key), std::string(value)});
    }
    SettingsWriteResult result() const { return WriteSettings(entries_); }
    std::vector<SettingsFile::Entry> take() { return std::move(entries_); }

private:
    std::vector<SettingsFile::Entry> entries_;
};

std::string intText(int v) { return std::to_string(v); }

} // namespace

PrintSettings& printSettings()
{
    static PrintSettings settings;
    return settings;
}

const std::array<PaperSizeEntry, kPaperSizeCount>& paperSizeTable() { return kPaperSizes; }

double parseSettingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    text.remove_prefix(i);
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        double v = 0;
        for (std::size_t k = 2; k < text.size(); ++k) {
            char c = text[k];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else
                break;
            v = v * 16 + d;
        }
        return v;
    }
    // Longest prefix of the form [sign] digits [. digits] [E [sign] digits].
    std::size_t n = 0;
    if (n < text.size() && (text[n] == '+' || text[n] == '-'))
        ++n;
    std::size_t digits = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n, ++digits;
    if (n < text.size() && text[n] == '.') {
        ++n;
        while (n < text.size() && text[n] >= '0' && text[n] <= '9')
            ++n, ++digits;
    }
    if (digits == 0)
        return 0;
    if (n < text.size() && (text[n] == 'E' || text[n] == 'e')) {
        std::size_t e = n + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        std::size_t expStart = e;
        while (e < text.size() && text[e] >= '0' && text[e] <= '9')
            ++e;
        if (e > expStart)
            n = e;
    }
    std::string prefix(text.substr(0, n));
    if (prefix.front() == '+')
        prefix.erase(0, 1);
    double v = std::strtod(prefix.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

int roundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    double r = std::nearbyint(value); // the default rounding mode: halves to even
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

std::string formatRgb(Rgb value)
{
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, value, 16).ptr;
    std::string hex(buf, end);
    for (char& c : hex)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return "&H" + hex;
}

std::string formatSettingNumber(double value)
{
    if (!std::isfinite(value))
        return "0";
    if (value == 0)
        return "0";
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed).ptr;
    return std::string(buf, end);
}

void LoadPrintSettings(int paperIndex)
{
    PrintSettings& s = printSettings();
    s.fourUpLayout = 0;
    s.printableBorder = readInt(kMain, "YOHAKU");
    s.shadeColor = readRgb("AMIKAKE_COLOR");
    s.lineColor = readInt(kMain, "LINE_COLOR");
    s.headColor = readInt(kMain, "HEAD_COLOR");
    s.defaultColor = readInt(kMain, "DEFAULT_COLOR");
    s.dataColor = readInt(kMain, "DATA_COLOR");
    s.titleDecoration = readInt(kMain, "KAZARI");
    s.punchHoles = readInt(kMain, "ANAAKE");
    s.cutLineColor = readRgb("KIRITORI_COLOR");
    s.lineStyle = readInt(kMain, "TENSEN");
    s.backgroundPattern = readInt(kMain, "DAISI");
    s.backgroundColor = readRgb("DAISI_COLOR");
    s.extraPaperWidth = readNumber(kMain, "YOUSI_PLUS");
    const std::string footDown = settingValue(kMain, "FOOT_DOWN");
    s.footDownEnabled = footDownFromText(footDown);
    s.tabStop = readInt(kMain, "TABSTOP");
    if (s.tabStop == 0)
        s.tabStop = 4;

    // The record always names the size asked for: a save then writes the
    // geometry back to the section it came from, and for an index outside the
    // table to no section at all.
    s.paperIndex = paperIndex;
    if (paperIndex < 0 || paperIndex >= kPaperSizeCount)
        return;
    if (paperIndex == 15 || paperIndex == 16)
        s.fourUpLayout = 1;
    const std::string_view sec = kPaperSizes[paperIndex].section;
    PaperSizeSpec& p = s.paper;
    p.bindingMargin = readInt(sec, "LEFT");
    p.headTop = readInt(sec, "HEAD_HEIGHT");
    p.dataTop = readInt(sec, "DATA_HEIGHT");
    p.footTop = readInt(sec, "FOOT_HEIGHT");
    p.footTopStored = p.footTop;
    if (s.footDownEnabled == 1)
        p.footTop = roundToInt(static_cast<double>(p.footTopStored)
                               + roundToInt(std::fabs(parseSettingNumber(footDown))));
    p.pageWidth = readInt(sec, "WIDTH");
    p.pageHeight = roundToInt(readNumber(sec, "HEIGHT") - s.printableBorder);
    p.headFontName = trimBlanks(settingValue(sec, "HEAD_FONTNAME"));
    p.headFontSize = readNumber(sec, "HEAD_FONTSIZE");
    p.dataFontName = trimBlanks(settingValue(sec, "DATA_FONTNAME"));
    p.dataFontSize = readNumber(sec, "DATA_FONTSIZE");
    p.defaultFontName = trimBlanks(settingValue(sec, "DEFAULT_FONTNAME"));
    p.defaultFontSize = readNumber(sec, "DEFAULT_FONTSIZE");
}

BoundedReadStatus LoadPrintSettingsOverDefaults(std::optional<int> paperIndex)
{
    std::string bytes;
    const BoundedReadStatus read = readBoundedFile(programGlobals().settingsPath(), kSmallFileLimit, bytes);
    if (read != BoundedReadStatus::Ok)
        bytes.clear();
    // Read once, in memory: nothing is written, so a full disk or a file
    // that cannot be read still gives every default.
    const std::vector<SettingsFile::Entry> defaults = DefaultPrintSettingsEntries();
    const std::string mainSection = asciiUpper(programGlobals().programName);
    auto named = [&](std::string_view section) { return section.empty() ? mainSection : std::string(section); };
    const SettingReader reader = [&](std::string_view section, std::string_view key) {
        bool found = false;
        const std::string raw = SettingsFile::readFrom(bytes, encodeCp932(named(section)).bytes,
                                                       encodeCp932(key).bytes, &found);
        if (found)
            return decodeCp932(raw);
        for (const SettingsFile::Entry& e : defaults)
            if (asciiUpper(named(e.section)) == asciiUpper(named(section)) && asciiUpper(e.key) == asciiUpper(key))
                return e.value;
        return std::string();
    };
    g_settingReader = &reader;
    LoadPrintSettings(paperIndex ? *paperIndex : roundToInt(parseSettingNumber(reader("", "YOUSI"))));
    g_settingReader = nullptr;
    return read;
}

SettingsWriteResult WriteDefaultPrintSettings() { return WriteSettings(DefaultPrintSettingsEntries()); }

SettingsWriteResult WriteMissingPrintDefaults() { return WriteMissingSettings(DefaultPrintSettingsEntries()); }

std::vector<SettingsFile::Entry> DefaultPrintSettingsEntries()
{
    Writer w;
    w(kMain, "YOUSI", "0");
    w(kMain, "YOHAKU", "3");
    w(kMain, "KAZARI", "1");
    w(kMain, "ANAAKE", "1");
    w(kMain, "LINE_COLOR", "0");
    w(kMain, "HEAD_COLOR", "0");
    w(kMain, "DATA_COLOR", "0");
    w(kMain, "DEFAULT_COLOR", "0");
    w(kMain, "AMIKAKE_COLOR", formatRgb(0xEEEEEE));
    w(kMain, "KIRITORI_COLOR", formatRgb(0x666666));
    w(kMain, "TABSTOP", "4");
    if (ReadSetting(kMain, "FOOT_DOWN").empty())
        w(kMain, "FOOT_DOWN", "-4");
    w(kMain, "DAISI", "0");
    w(kMain, "YOUSI_PLUS", "0");

    for (const PaperSizeEntry& e : kPaperSizes) {
        if (!e.hasDefaults)
            continue;
        const PaperSizeDefaults& d = e.defaults;
        w(e.section, "LEFT", intText(d.left));
        w(e.section, "WIDTH", intText(d.width));
        w(e.section, "HEIGHT", intText(d.height));
        w(e.section, "HEAD_HEIGHT", intText(d.headHeight));
        w(e.section, "DATA_HEIGHT", intText(d.dataHeight));
        w(e.section, "FOOT_HEIGHT", intText(d.footHeight));
        w(e.section, "HEAD_FONTNAME", kGothicFont);
        w(e.section, "HEAD_FONTSIZE", formatSettingNumber(d.headFontSize));
        w(e.section, "DEFAULT_FONTNAME", kGothicFont);
        w(e.section, "DEFAULT_FONTSIZE", formatSettingNumber(d.defaultFontSize));
        w(e.section, "DATA_FONTNAME", kMinchoFont);
        w(e.section, "DATA_FONTSIZE", formatSettingNumber(d.dataFontSize));
    }

    if (ReadSetting("RUZIVI", "NAME").empty()) {
        w("RUZIVI", "NAME1", "自分の名前");
        w("RUZIVI", "NAME2", "");
        w("RUZIVI", "ZIP", "999-9999");
        w("RUZIVI", "ADDRESS1", "自分の住所");
        w("RUZIVI", "ADDRESS2", "自分のアパート名");
    }
    for (int k = 0; k < 3; ++k) {
        const SiblingSection& s = kSiblingSections[k];
        // ";FONT" reads as a comment line, so a write cannot find it again and
        // would append another copy on every run: add it with a new section only.
        const bool newSection = ReadSetting(s.section, "YOKO").empty();
        w(s.section, "YOKO", s.yoko);
        w(s.section, "TATE", s.tate);
        w(s.section, "FONT", kMinchoFont);
        if (newSection)
            w(s.section, ";FONT", kGothicFont);
        for (const SiblingField& f : kSiblingFields) {
            const std::string_view* v = k == 0 ? f.card : k == 1 ? f.l4 : f.l3;
            const std::string name(f.name);
            w(s.section, name + "_X", v[0]);
            w(s.section, name + "_Y", v[1]);
            w(s.section, name + "_S", v[2]);
            if (f.name == "NAME2")
                w(s.section, "SASIDASI", s.sasidasi);
        }
    }
    return w.take();
}

SettingsWriteResult SavePrintSettings() { return WriteSettings(PrintSettingsEntries()); }

std::vector<SettingsFile::Entry> PrintSettingsEntries()
{
    const PrintSettings& s = printSettings();
    Writer w;
    w(kMain, "YOUSI", intText(s.paperIndex));
    w(kMain, "YOHAKU", intText(s.printableBorder));
    w(kMain, "AMIKAKE_COLOR", formatRgb(s.shadeColor));
    w(kMain, "LINE_COLOR", intText(s.lineColor));
    w(kMain, "HEAD_COLOR", intText(s.headColor));
    w(kMain, "DEFAULT_COLOR", intText(s.defaultColor));
    w(kMain, "DATA_COLOR", intText(s.dataColor));
    w(kMain, "TABSTOP", intText(s.tabStop));
    w(kMain, "KAZARI", intText(s.titleDecoration));
    w(kMain, "ANAAKE", intText(s.punchHoles));
    w(kMain, "KIRITORI_COLOR", formatRgb(s.cutLineColor));
    w(kMain, "TENSEN", intText(s.lineStyle));
    w(kMain, "DAISI", intText(s.backgroundPattern));
    w(kMain, "DAISI_COLOR", formatRgb(s.backgroundColor));

    // The switch only flips the sign of the stored magnitude.
    const int m = roundToInt(std::fabs(parseSettingNumber(ReadSetting(kMain, "FOOT_DOWN"))));
    w(kMain, "FOOT_DOWN", s.footDownEnabled == 1 ? intText(m) : "-" + intText(m));

    if (s.paperIndex >= 0 && s.paperIndex < kPaperSizeCount) {
        const std::string_view sec = kPaperSizes[s.paperIndex].section;
        const PaperSizeSpec& p = s.paper;
        w(sec, "LEFT", intText(p.bindingMargin));
        w(sec, "WIDTH", intText(p.pageWidth));
        w(sec, "HEAD_HEIGHT", intText(p.headTop));
        w(sec, "DATA_HEIGHT", intText(p.dataTop));
        w(sec, "FOOT_HEIGHT", intText(p.footTopStored));
        w(sec, "HEAD_FONTNAME", p.headFontName);
        w(sec, "HEAD_FONTSIZE", formatSettingNumber(p.headFontSize));
        w(sec, "DATA_FONTNAME", p.dataFontName);
        w(sec, "DATA_FONTSIZE", formatSettingNumber(p.dataFontSize));
        w(sec, "DEFAULT_FONTNAME", p.defaultFontName);
        w(sec, "DEFAULT_FONTSIZE", formatSettingNumber(p.defaultFontSize));
    }
    return w.take();
}

} // namespace radovaru
