#include "core/layout/PrintSettings.h"

#include "core/platform/Cp932.h"
#include "core/base/SettingsFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace radovaru;
using radovaru::test::TempHome;

namespace {

std::vector<std::string> fileLines(const TempHome& home)
{
    std::string text = decodeCp932(test::readBytes(home.file("RADOVARU.ini")));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void put(const char* section, const char* key, const char* value)
{
    ASSERT_TRUE(WriteSetting(section, key, value).ok());
}

// The file a fresh start must hold, written out from the paper table as the
// user sees it: section, then LEFT WIDTH HEIGHT HEAD DATA FOOT and the three sizes.
std::vector<std::string> expectedDefaults()
{
    std::vector<std::string> e = {
        "[RADOVARU]", "YOUSI=0", "YOHAKU=3", "KAZARI=1", "ANAAKE=1", "LINE_COLOR=0",
        "HEAD_COLOR=0", "DATA_COLOR=0", "DEFAULT_COLOR=0", "AMIKAKE_COLOR=&HEEEEEE",
        "KIRITORI_COLOR=&H666666", "TABSTOP=4", "FOOT_DOWN=-4", "DAISI=0", "YOUSI_PLUS=0",
    };
    const char* rows[] = {
        "SIZE_BIBLE 8 88 170 4 9 156 12 9 9",     "SIZE_POKET 8 70 125 4 9 112 9 7 8",
        "SIZE_MINI 6 57 105 3 6 91 7 6 7",        "SIZE_NARROW 8 74 170 4 9 156 12 9 9",
        "SIZE_TECHO8 8 81 140 8 13 126 12 9 9",   "SIZE_TECHO82 8 76 140 8 13 126 12 9 9",
        "SIZE_A5 12 140 190 10 17 186 18 9 10",   "SIZE_A6 10 95 148 4 9 134 12 9 9",
        "SIZE_B5 12 177 252 20 30 236 15 12 12",  "SIZE_B6 8 120 180 4 9 166 12 9 9",
        "SIZE_A4 17 200 292 18 26 281 15 13 13",  "SIZE_A3 10 290 400 32 52 400 30 24 24",
        "SIZE_LETTER 17 206 260 15 25 250 15 12 12", "SIZE_FUSEN_DAI 1 75 128 1 5 120 9 8 8",
        "SIZE_CARD 0 55 85 2 5 80 5 5 5",         "SIZE_CHYO_A4 0 72 200 12 22 196 12 9 9",
    };
    for (const char* row : rows) {
        std::istringstream in(row);
        std::string sec, l, w, h, hh, dh, fh, hs, ds, fs;
        in >> sec >> l >> w >> h >> hh >> dh >> fh >> hs >> ds >> fs;
        for (std::string line : std::initializer_list<std::string>{"[" + sec + "]", "LEFT=" + l, "WIDTH=" + w, "HEIGHT=" + h,
                                 "HEAD_HEIGHT=" + hh, "DATA_HEIGHT=" + dh, "FOOT_HEIGHT=" + fh,
                                 "HEAD_FONTNAME=ＭＳ ゴシック", "HEAD_FONTSIZE=" + hs,
                                 "DEFAULT_FONTNAME=ＭＳ ゴシック", "DEFAULT_FONTSIZE=" + fs,
                                 "DATA_FONTNAME=ＭＳ 明朝", "DATA_FONTSIZE=" + ds})
            e.push_back(line);
    }
    for (const char* line : {"[RUZIVI]", "NAME1=自分の名前", "NAME2=", "ZIP=999-9999",
                             "ADDRESS1=自分の住所", "ADDRESS2=自分のアパート名"})
        e.push_back(line);
    struct Sibling { const char* section; const char* yoko; const char* sasidasi;
                     const char* fields; };
    const Sibling siblings[] = {
        {"RUZIVI_CARD", "-3", "1",
         "43 15 12 85 25 18 75 35 18 65 26 14 48 40 24 35 66 24 "
         "6.2 128 8 24 66 8 18 71 8 11 74 8 6 74 8"},
        {"RUZIVI_L4", "-6", "0",
         "36 33 12 75 43 18 66 53 18 58 47 14 42 61 24 28 81 24 "
         "7 86 8 24 93 8 18 101 8 11 104 8 6 105 8"},
        {"RUZIVI_L3", "-6", "0",
         "66 42 12 100 55 18 91 58 18 79 66 14 60 72 24 50 60 24 "
         "7 86 8 24 93 8 18 101 8 11 104 8 6 105 8"},
    };
    const char* names[] = {"ZIP", "ADDRESS1", "ADDRESS2", "OFFICE", "NAME", "NAME2",
                           "S_ZIP", "S_ADDRESS1", "S_ADDRESS2", "S_NAME1", "S_NAME2"};
    for (const Sibling& s : siblings) {
        e.push_back(std::string("[") + s.section + "]");
        e.push_back(std::string("YOKO=") + s.yoko);
        e.push_back("TATE=-3");
        e.push_back("FONT=ＭＳ 明朝");
        e.push_back(";FONT=ＭＳ ゴシック");
        std::istringstream in(s.fields);
        for (const char* n : names) {
            std::string x, y, z;
            in >> x >> y >> z;
            e.push_back(std::string(n) + "_X=" + x);
            e.push_back(std::string(n) + "_Y=" + y);
            e.push_back(std::string(n) + "_S=" + z);
            if (std::string(n) == "NAME2")
                e.push_back(std::string("SASIDASI=") + s.sasidasi);
        }
    }
    return e;
}

} // namespace

TEST(PrintSettingsDefaults, FreshFileHoldsEveryKeyInOrder)
{
    TempHome home;
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    EXPECT_EQ(fileLines(home), expectedDefaults());
}

TEST(PrintSettingsDefaults, SecondRunResetsAllButFooterAndPersonalData)
{
    TempHome home;
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    put("", "FOOT_DOWN", "7");
    put("", "YOHAKU", "5");
    put("SIZE_A4", "HEAD_FONTNAME", "IPAGothic");
    put("RUZIVI_L4", "YOKO", "2");
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    std::vector<std::string> want = expectedDefaults();
    for (std::string& l : want)
        if (l == "FOOT_DOWN=-4")
            l = "FOOT_DOWN=7";
    // Same lines, same order: nothing appended twice (the ";FONT" lines included).
    EXPECT_EQ(fileLines(home), want);

    // The personal keys are left alone once the sibling program has a NAME.
    put("RUZIVI", "NAME", "山田");
    put("RUZIVI", "NAME1", "花子");
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    EXPECT_EQ(ReadSetting("RUZIVI", "NAME1"), "花子");
}

TEST(PrintSettingsLoad, FreshBibleDefaults)
{
    TempHome home;
    WriteDefaultPrintSettings();
    LoadPrintSettings(0);
    const PrintSettings& s = printSettings();
    const PaperSizeSpec& p = s.paper;
    EXPECT_EQ(s.paperIndex, 0);
    EXPECT_EQ(p.bindingMargin, 8);
    EXPECT_EQ(p.pageWidth, 88);
    EXPECT_EQ(p.pageHeight, 167);
    EXPECT_EQ(p.headTop, 4);
    EXPECT_EQ(p.dataTop, 9);
    EXPECT_EQ(p.footTop, 156);
    EXPECT_EQ(p.footTopStored, 156);
    EXPECT_EQ(s.footDownEnabled, 0);
    EXPECT_EQ(p.headFontName, "ＭＳ ゴシック");
    EXPECT_EQ(p.headFontSize, 12);
    EXPECT_EQ(p.dataFontName, "ＭＳ 明朝");
    EXPECT_EQ(p.dataFontSize, 9);
    EXPECT_EQ(p.defaultFontName, "ＭＳ ゴシック");
    EXPECT_EQ(p.defaultFontSize, 9);
    EXPECT_EQ(s.shadeColor, 0xEEEEEEu);
    EXPECT_EQ(s.cutLineColor, 0x666666u);
    EXPECT_EQ(s.tabStop, 4);
    EXPECT_EQ(s.printableBorder, 3);
    EXPECT_EQ(s.titleDecoration, 1);
    EXPECT_EQ(s.punchHoles, 1);
    EXPECT_EQ(s.fourUpLayout, 0);
}

TEST(PrintSettingsLoad, StoredValuesTable)
{
    struct Row {
        const char* name;
        std::vector<std::array<const char*, 3>> writes; // section, key, value
        int index;
        int footTop, footTopStored, footDown, tabStop, fourUp;
        Rgb shade;
    };
    const Row rows[] = {
        {"footer down 4 moves the footer", {{"", "FOOT_DOWN", "4"}}, 0, 160, 156, 1, 4, 0, 0xEEEEEE},
        {"footer down 0 is on and moves nothing", {{"", "FOOT_DOWN", "0"}}, 0, 156, 156, 1, 4, 0, 0xEEEEEE},
        {"footer down -0 is off", {{"", "FOOT_DOWN", "-0"}}, 0, 156, 156, 0, 4, 0, 0xEEEEEE},
        {"footer down 2.5 rounds to even", {{"", "FOOT_DOWN", "2.5"}}, 0, 158, 156, 1, 4, 0, 0xEEEEEE},
        {"tab stop 0 falls back to 4", {{"", "TABSTOP", "0"}}, 0, 156, 156, 0, 4, 0, 0xEEEEEE},
        {"tab stop 8", {{"", "TABSTOP", "8"}}, 0, 156, 156, 0, 8, 0, 0xEEEEEE},
        {"hex shade colour", {{"", "AMIKAKE_COLOR", "&HDDFFFF"}}, 0, 156, 156, 0, 4, 0, 0xDDFFFF},
        {"garbage shade colour reads 0", {{"", "AMIKAKE_COLOR", "grey"}}, 0, 156, 156, 0, 4, 0, 0},
        {"four-up A4", {}, 15, 196, 196, 0, 4, 1, 0xEEEEEE},
        {"narrow is not four-up", {}, 3, 156, 156, 0, 4, 0, 0xEEEEEE},
        {"B5 four-up without defaults", {}, 16, 0, 0, 0, 4, 1, 0xEEEEEE},
    };
    std::string defaults;
    {
        TempHome home;
        WriteDefaultPrintSettings();
        defaults = test::readBytes(home.file("RADOVARU.ini"));
    }
    for (const Row& r : rows) {
        TempHome home;
        test::writeBytes(home.file("RADOVARU.ini"), defaults);
        for (const auto& w : r.writes)
            put(w[0], w[1], w[2]);
        LoadPrintSettings(15); // something to overwrite
        LoadPrintSettings(r.index);
        const PrintSettings& s = printSettings();
        EXPECT_EQ(s.paperIndex, r.index) << r.name;
        EXPECT_EQ(s.paper.footTop, r.footTop) << r.name;
        EXPECT_EQ(s.paper.footTopStored, r.footTopStored) << r.name;
        EXPECT_EQ(s.footDownEnabled, r.footDown) << r.name;
        EXPECT_EQ(s.tabStop, r.tabStop) << r.name;
        EXPECT_EQ(s.fourUpLayout, r.fourUp) << r.name;
        EXPECT_EQ(s.shadeColor, r.shade) << r.name;
    }
}

TEST(PrintSettingsLoad, RowWithoutValuesAndIndexOutsideTable)
{
    TempHome home;
    WriteDefaultPrintSettings();
    LoadPrintSettings(16);
    EXPECT_EQ(printSettings().paper.pageWidth, 0);
    EXPECT_EQ(printSettings().paper.pageHeight, -3); // 0 minus the border
    EXPECT_EQ(printSettings().paper.headFontName, "");

    LoadPrintSettings(10);
    put("", "YOHAKU", "4");
    LoadPrintSettings(17);
    const PrintSettings& s = printSettings();
    EXPECT_EQ(s.printableBorder, 4) << "main-section values are still read";
    EXPECT_EQ(s.paperIndex, 17);
    EXPECT_EQ(s.paper.pageWidth, 200);
    EXPECT_EQ(s.paper.pageHeight, 289) << "keeps the height of the last load";
    EXPECT_EQ(s.fourUpLayout, 0);

    // Saving then touches no paper section: the geometry in memory is not its own.
    ASSERT_TRUE(SavePrintSettings().ok());
    EXPECT_EQ(ReadSetting("", "YOUSI"), "17");
    EXPECT_EQ(ReadSetting("SIZE_A4", "LEFT"), "17");
    EXPECT_EQ(ReadSetting("SIZE_BIBLE", "WIDTH"), "88");
}

TEST(PrintSettingsSave, WritesItsKeysAndFlipsOnlyTheFooterSign)
{
    TempHome home;
    WriteDefaultPrintSettings();
    put("", "FOOT_DOWN", "4");
    put("", "YOUSI_PLUS", "1.5");
    LoadPrintSettings(0);
    PrintSettings& s = printSettings();
    ASSERT_EQ(s.paper.footTop, 160);
    s.footDownEnabled = 0;
    s.shadeColor = 0;
    s.backgroundColor = 0xDDFFFF;
    s.paper.headFontSize = 10.5;
    s.paper.dataFontName = "IPAMincho";
    s.lineStyle = 2;
    s.paper.pageHeight = 1; // never written
    std::vector<std::string> before = fileLines(home);
    ASSERT_TRUE(SavePrintSettings().ok());
    std::vector<std::string> after = fileLines(home);

    std::vector<std::string> want = before;
    auto set = [&want](const std::string& section, const std::string& line) {
        std::string key = line.substr(0, line.find('=') + 1);
        bool in = false;
        auto end = want.end();
        for (auto it = want.begin(); it != want.end(); ++it) {
            if (!it->empty() && it->front() == '[') {
                if (in) { end = it; break; }
                in = *it == "[" + section + "]";
            } else if (in && it->rfind(key, 0) == 0) {
                *it = line;
                return;
            }
        }
        want.insert(end, line); // new keys go to the end of their section
    };
    set("RADOVARU", "AMIKAKE_COLOR=&H0");
    set("RADOVARU", "TENSEN=2");
    set("RADOVARU", "DAISI_COLOR=&HDDFFFF");
    set("RADOVARU", "FOOT_DOWN=-4");
    set("SIZE_BIBLE", "HEAD_FONTSIZE=10.5");
    set("SIZE_BIBLE", "DATA_FONTNAME=IPAMincho");
    EXPECT_EQ(after, want);
    EXPECT_EQ(ReadSetting("SIZE_BIBLE", "FOOT_HEIGHT"), "156");

    // Switching on again restores the magnitude from the file, not from memory.
    LoadPrintSettings(0);
    s.footDownEnabled = 1;
    ASSERT_TRUE(SavePrintSettings().ok());
    EXPECT_EQ(ReadSetting("", "FOOT_DOWN"), "4");
}

TEST(PrintSettingsSave, UnencodableFontNameIsReported)
{
    TempHome home;
    WriteDefaultPrintSettings();
    LoadPrintSettings(0);
    printSettings().paper.headFontName = "Noto 😀";
    SettingsWriteResult r = SavePrintSettings();
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("😀"), std::string::npos);
    EXPECT_EQ(ReadSetting("SIZE_BIBLE", "HEAD_FONTNAME"), "ＭＳ ゴシック");
}

TEST(PrintSettingsNumbers, LenientParse)
{
    struct Row { const char* text; double value; };
    const Row rows[] = {
        {"", 0}, {"abc", 0}, {"  12abc", 12}, {"-4", -4}, {"+3", 3}, {"10.5", 10.5},
        {".5", 0.5}, {"1e2", 100}, {"7e", 7}, {"&HEEEEEE", 0xEEEEEE}, {"&hff", 255},
        {"&H", 0}, {"&HZZ", 0}, {" &H1F x", 31}, {"1 2", 1}, {"-", 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(parseSettingNumber(r.text), r.value) << '"' << r.text << '"';
}

TEST(PrintSettingsNumbers, RoundingAndFormatting)
{
    struct RoundRow { double in; int out; };
    for (RoundRow r : {RoundRow{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.51, 3}, {1e300, 2147483647},
                       {-1e300, -2147483648}})
        EXPECT_EQ(roundToInt(r.in), r.out) << r.in;
    struct RgbRow { Rgb in; const char* out; };
    for (RgbRow r : {RgbRow{0, "&H0"}, {0xEEEEEE, "&HEEEEEE"}, {0x0000FF, "&HFF"},
                     {0xDDFFFF, "&HDDFFFF"}, {0xABCDEF, "&HABCDEF"}})
        EXPECT_EQ(formatRgb(r.in), r.out);
    struct NumRow { double in; const char* out; };
    for (NumRow r : {NumRow{9, "9"}, {10.5, "10.5"}, {4.5, "4.5"}, {0, "0"}, {-0.0, "0"}})
        EXPECT_EQ(formatSettingNumber(r.in), r.out);
}
