/*
 * Checks how recipe records travel between CSV text and RecipeRecord, and how a file of them is
 * read. SplitRecordLine turns a line into fields and FormatRecordLine writes them back, while
 * EncodeLineBreaks and DecodeLineBreaks map line breaks inside a field to a stored backslash-n.
 * RecipeFileReader works on CP932 bytes, sorts lines into kinds and numbers the records; the
 * splitting and formatting tests work on UTF-8 strings. Record fields are counted from 1, whereas
 * the vector form of SplitRecordLine counts from 0.
 */
#include "core/recipes/RecipeRecord.h"

#include "core/platform/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace radovaru;
using radovaru::test::TempHome;
using radovaru::test::writeBytes;

namespace {

// Turns UTF-8 literals into the CP932 bytes a recipe file holds. Text that cannot be encoded fails
// the running test here, so bad test data is not mistaken for a reader error.
std::string cp932(const std::string& utf8)
{
    Cp932Encoding e = encodeCp932(utf8);
    EXPECT_TRUE(e.ok) << utf8;
    return e.bytes;
}

} // namespace

// Covers the quoting rules one at a time. Blanks around a quoted field are dropped but those of an
// unquoted field are kept, and a quote that never closes takes in the commas up to the line end.
TEST(SplitRecordLine, Table)
{
    struct Row {
        const char* name;
        std::string line;
        std::vector<std::string> fields;
    };
    const Row rows[] = {
        {"trailing comma gives an empty last field", "a,b,", {"a", "b", ""}},
        {"tab separates like a comma", "a\tb", {"a", "b"}},
        {"doubled quote inside quotes is literal", "\"ab\"\"c\"", {"ab\"c"}},
        {"blanks around a quoted field dropped", "  \"x\"  ,y", {"x", "y"}},
        {"comma inside quotes kept", "\"a,b\",c", {"a,b", "c"}},
        {"controls below TAB dropped", std::string("a\x01\x08z,b", 6), {"az", "b"}},
        {"text after closing quote continues the field", "\"ab\"cd,e", {"abcd", "e"}},
        {"only leading blanks before a quote dropped", " k \"v\"", {"k v"}},
        {"unquoted blanks kept", " a , b ", {" a ", " b "}},
        {"quote at the very end leaves quotes", "\"abc\"", {"abc"}},
        {"unclosed quote runs to the end", "\"a,b", {"a,b"}},
        {"empty line is one empty field", "", {""}},
        {"backslash second bytes untouched", "表,ソ能", {"表", "ソ能"}},
        {"quote then end of line", "a,\"", {"a", ""}},
    };
    for (const Row& r : rows) {
        RecipeRecord rec;
        // A leftover far beyond the new fields: splitting into a used record has to clear it, or
        // fields() would come back with more than the line holds.
        rec.setField(40, "stale");
        int n = SplitRecordLine(r.line, rec);
        EXPECT_EQ(rec.fields(), r.fields) << r.name;
        EXPECT_EQ(n, static_cast<int>(r.fields.size())) << r.name;
    }
}

// Ties the built-in header and sample lines to the splitter, then reads one sample through the
// record's accessors.
TEST(SplitRecordLine, ColumnHeaderHas28SlotsAndSamples18Fields)
{
    EXPECT_EQ(SplitRecordLine(kColumnHeaderLine).size(), 28u);
    for (const char* s : kSampleRecordLines) {
        std::vector<std::string> f = SplitRecordLine(s);
        EXPECT_EQ(f.size(), 18u);
        // Index 17 in the vector is field 18, the last one of a sample line.
        EXPECT_EQ(f[17], "qk");
    }
    RecipeRecord r;
    SplitRecordLine(kSampleRecordLines[1], r);
    EXPECT_EQ(r.field(kFieldName), "ラーメン焼きそば");
    EXPECT_EQ(DecodeLineBreaks(r.field(kFieldIngredients)),
              "インスタントラーメン\r\nきゃべつ\r\n肉");
    EXPECT_TRUE(r.favourite());
    EXPECT_FALSE(r.noPrint());
    // Flags are counted from 1 like the fields and come back as characters, hence U'1' and not a
    // number.
    EXPECT_EQ(r.flag(7), U'1');
}

// The number of fields is not capped at the 28 columns of the header. Reading past the last field,
// or field 0, gives an empty string and no error.
TEST(SplitRecordLine, KeepsAnyNumberOfFields)
{
    std::string line;
    // No comma after 300, as a trailing comma would add an empty field 301.
    for (int i = 1; i <= 300; ++i)
        line += std::to_string(i) + (i < 300 ? "," : "");
    RecipeRecord r;
    EXPECT_EQ(SplitRecordLine(line, r), 300);
    EXPECT_EQ(r.field(300), "300");
    EXPECT_EQ(r.field(301), "");
    EXPECT_EQ(r.field(0), "");
}

// Encoding drops line breaks at the end but keeps empty lines at the start and in the middle, so
// the decoded text can be shorter than what was typed.
TEST(LineBreaks, EncodeDecodeTable)
{
    struct Row {
        const char* name;
        std::string editor;
        std::string stored;
        std::string decoded; // what the stored form loads back as
    };
    // In the stored column "\\n" stands for two characters, a backslash and the letter n, not for
    // a line feed.
    const Row rows[] = {
        {"trailing breaks dropped, interior empty line kept", "a\r\n\r\nb\r\n\r\n", "a\\n\\nb",
         "a\r\n\r\nb"},
        {"single line unchanged", "abc", "abc", "abc"},
        {"empty", "", "", ""},
        {"only breaks", "\r\n\r\n", "", ""},
        {"leading empty line kept", "\r\nx", "\\nx", "\r\nx"},
        {"0x5C second bytes are not backslashes", "表\r\nソ", "表\\nソ", "表\r\nソ"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(EncodeLineBreaks(r.editor), r.stored) << r.name;
        EXPECT_EQ(DecodeLineBreaks(r.stored), r.decoded) << r.name;
    }
    // A typed backslash-n becomes a line break on the next load.
    EXPECT_EQ(DecodeLineBreaks("a\\nb"), "a\r\nb");
}

// Writes a record, checks the raw start of the line, then splits it again. Group and dish name
// lose their outer blanks while the author keeps them, and the line break inside the ingredients
// is stored as backslash-n.
TEST(FormatRecordLine, QuotesEveryFieldAndReadsBack)
{
    RecipeRecord r;
    r.setField(kFieldGroup, "  肉 ");
    r.setField(kFieldItem, "豚");
    r.setField(kFieldName, " 角煮\"特製\" ");
    r.setField(kFieldFlags, "0|1|0|0|0|0|0|");
    r.setField(kFieldFavourite, "4");
    r.setField(kFieldSkill, "0");
    r.setField(kFieldIngredients, "豚肉, 500g\r\n醤油\r\n");
    r.setField(kFieldMethod, "煮る");
    r.setField(kFieldAuthor, " qk ");
    r.setField(30, "extra");
    // An empty field after the last filled one is not written: the line ends with field 30,
    // although field 33 was set.
    r.setField(33, "");
    std::string line = FormatRecordLine(r);
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    const std::string head = "\"肉\",\"豚\",\"角煮\"\"特製\"\"\",\"0|1|0|0|0|0|0|\",\"4\",\"0\",";
    EXPECT_EQ(line.substr(0, head.size()), head);

    RecipeRecord back;
    // The line end is cut off first, because SplitRecordLine expects a line without it.
    EXPECT_EQ(SplitRecordLine(line.substr(0, line.size() - 2), back), 30);
    EXPECT_EQ(back.field(kFieldGroup), "肉");
    EXPECT_EQ(back.field(kFieldName), "角煮\"特製\"");
    EXPECT_EQ(back.field(kFieldFlags), "0|1|0|0|0|0|0|");
    EXPECT_EQ(back.field(kFieldFavourite), "4");
    EXPECT_EQ(back.field(kFieldIngredients), "豚肉, 500g\\n醤油");
    EXPECT_EQ(back.field(kFieldAuthor), " qk ");
    // Field 29 was never set but has to be written as an empty place, or "extra" would move up
    // from field 30.
    EXPECT_EQ(back.field(29), "");
    EXPECT_EQ(back.field(30), "extra");
}

// The 28 header columns are the minimum width of a written line, even when nothing is set.
TEST(FormatRecordLine, EmptyRecordWritesAll28Fields)
{
    RecipeRecord r;
    std::string line = FormatRecordLine(r);
    EXPECT_EQ(SplitRecordLine(line.substr(0, line.size() - 2)).size(), 28u);
}

// A flag missing from the list reads as '0', so records with a short or empty flag field behave as
// if the option were off.
TEST(RecipeRecordFlags, ShortListsReadAsZero)
{
    RecipeRecord r;
    r.setField(kFieldFlags, "1|");
    EXPECT_EQ(r.flag(1), U'1');
    EXPECT_EQ(r.flag(2), U'0');
    EXPECT_EQ(r.flag(7), U'0');
    r.setField(kFieldFlags, "");
    EXPECT_FALSE(r.noPrint());
}

// The sort key joins group, item and dish name, trimmed and brought to fixed widths, so a plain
// byte comparison orders records by group first. The merge key appends the author, which tells
// apart records of the same dish by different people.
TEST(RecordSortKey, PadsCutsAndComparesAsCp932Bytes)
{
    auto rec = [](std::string a, std::string b, std::string c, std::string author = {}) {
        RecipeRecord r;
        r.setField(1, a);
        r.setField(2, b);
        r.setField(3, c);
        r.setField(kFieldAuthor, author);
        return r;
    };
    std::string key = RecordSortKeyText(rec(" 肉 ", "豚", std::string(60, 'x')));
    // Counted in characters, not bytes: 肉 and 豚 take three bytes each in UTF-8, so the string
    // itself is longer than 90.
    EXPECT_EQ(charCount(key), 90u);
    EXPECT_EQ(key.substr(0, 3), "肉");
    // The one-character group starts at byte 0 and ends at byte 3, and 19 blanks follow it. The 60
    // letters of the dish name are cut, leaving 50 at the end of the key.
    EXPECT_EQ(key.substr(3, 19), std::string(19, ' '));
    EXPECT_EQ(key.substr(key.size() - 50), std::string(50, 'x'));

    // Full-width Ａ (0x8260) sorts before あ (0x82A0) as CP932, after it as Unicode.
    EXPECT_LT(RecordSortKey(rec("Ａ", "", "")), RecordSortKey(rec("あ", "", "")));
    // Padding makes the shorter name sort first.
    EXPECT_LT(RecordSortKey(rec("a", "", "")), RecordSortKey(rec("a!", "", "")));
    // The group decides before the dish name.
    EXPECT_LT(RecordSortKey(rec("a", "", "z")), RecordSortKey(rec("b", "", "a")));

    RecipeRecord r1 = rec("麺", "ラーメン", "焼きそば", "qk");
    RecipeRecord r2 = rec("麺", "ラーメン", "焼きそば", "他人");
    EXPECT_EQ(RecordSortKey(r1), RecordSortKey(r2));
    EXPECT_NE(RecordMergeKey(r1), RecordMergeKey(r2));
    // The author is appended as it stands, with its leading blank and without padding.
    EXPECT_EQ(RecordMergeKey(rec("a", "", "", " x")), RecordSortKey(rec("a", "", "")) + " x");
}

// One file mixes the three line ends, a last line without any, a header line between records and
// an empty record. It is read by record, then line by line, then by record number.
TEST(RecipeFileReader, NumbersRecordsAndKeepsRawBytes)
{
    TempHome home;
    // NEC-selected IBM code 0xED40 decodes to a character whose re-encoding
    // differs: the raw bytes must be what a rewrite copies.
    std::string nec = "\xED\x40";
    std::string content = "@TITLE=t\r\n" + cp932(kColumnHeaderLine) + "\r\n" +
                          cp932("肉,豚,表") + "\r\n" +
                          "@" + "\r\n" +                      // header line in the middle
                          "\r\n" +                            // empty record
                          cp932("魚,鮭,") + nec + "\n" +      // LF only
                          cp932("野菜,人参,煮物") + "\r" +   // CR only
                          "last,,x";                          // no line end
    writeBytes(home.file("r.csv"), content);

    RecipeFileReader in(home.file("r.csv"));
    ASSERT_TRUE(in.isOpen());
    RecipeRecord r;
    struct Want { int number; std::string name; int fields; };
    // Numbering starts at 2 because the column header is number 1. The lone "@" line takes no
    // number, while the empty line is record 3 with one empty field.
    const Want want[] = {{2, "表", 3}, {3, "", 1}, {4, decodeCp932(nec), 3}, {5, "煮物", 3},
                         {6, "x", 3}};
    for (const Want& w : want) {
        ASSERT_TRUE(in.nextRecord(r)) << w.number;
        EXPECT_EQ(in.recordNumber(), w.number);
        EXPECT_EQ(r.field(3), w.name) << w.number;
        EXPECT_EQ(r.fieldCount(), w.fields) << w.number;
    }
    EXPECT_FALSE(in.nextRecord(r));
    EXPECT_TRUE(in.allValidCp932());

    // Every line, raw, with its kind.
    RecipeFileReader all(home.file("r.csv"));
    RecipeLine line;
    std::vector<std::pair<RecipeLineKind, int>> kinds;
    std::string raws;
    while (all.nextLine(line)) {
        kinds.push_back({line.kind, line.recordNumber});
        // The separator makes the end of each raw line visible, so the search below also proves
        // that the line feed is not part of raw.
        raws += line.raw + "|";
    }
    using K = RecipeLineKind;
    EXPECT_EQ(kinds, (std::vector<std::pair<K, int>>{{K::Header, 0}, {K::ColumnHeader, 1},
                                                      {K::Record, 2}, {K::Header, 0},
                                                      {K::Record, 3}, {K::Record, 4},
                                                      {K::Record, 5}, {K::Record, 6}}));
    EXPECT_NE(raws.find(cp932("魚,鮭,") + nec + "|"), std::string::npos);

    EXPECT_TRUE(ReadRecipeRecord(home.file("r.csv"), 5, r));
    EXPECT_EQ(r.field(1), "野菜");
    // Number 7 is past the last record and number 1 is the column header, which does not count as
    // a record.
    EXPECT_FALSE(ReadRecipeRecord(home.file("r.csv"), 7, r));
    EXPECT_FALSE(ReadRecipeRecord(home.file("r.csv"), 1, r));
}

// The first line without a leading "@" is taken as the column header whatever it says, so "h" and
// "a,b" are not records. An empty line after it is one, but the end of the file after a final line
// break is not.
TEST(RecipeFileReader, EdgeFiles)
{
    TempHome home;
    struct Row { const char* name; std::string bytes; int records; bool valid; };
    const Row rows[] = {
        {"empty file", "", 0, true},
        {"header lines only", "@TITLE=\r\n@MAIL=\r\n", 0, true},
        {"column header only", "a,b\r\n", 0, true},
        {"trailing CR LF adds no record", "h\r\nx\r\n", 1, true},
        {"blank record after the header", "h\r\n\r\n", 1, true},
        {"invalid CP932 noticed", "h\r\n\x85\x40,x\r\n", 1, false},
    };
    for (const Row& r : rows) {
        writeBytes(home.file("e.csv"), r.bytes);
        RecipeFileReader in(home.file("e.csv"));
        RecipeRecord rec;
        int n = 0;
        while (in.nextRecord(rec))
            ++n;
        EXPECT_EQ(n, r.records) << r.name;
        // Asked after the loop, since the bad bytes are only noticed once their line has been
        // read.
        EXPECT_EQ(in.allValidCp932(), r.valid) << r.name;
    }
    RecipeFileReader missing(home.file("none.csv"));
    EXPECT_FALSE(missing.isOpen());
    RecipeRecord rec;
    EXPECT_FALSE(missing.nextRecord(rec));
    // A pipe or a device is no recipe file: reading it must not block.
    ASSERT_EQ(mkfifo(home.file("pipe.csv").c_str(), 0600), 0);
    // Opening must fail for a folder too, and nextRecord on a reader that is not open returns
    // false at once.
    for (std::string p : {home.file("pipe.csv"), std::string("/dev/zero"), home.path()}) {
        RecipeFileReader odd(p);
        EXPECT_FALSE(odd.isOpen()) << p;
        EXPECT_FALSE(odd.nextRecord(rec)) << p;
    }
}

// Lines longer than one read have to be joined without losing bytes, and a line end split between
// two reads must not count twice.
TEST(RecipeFileReader, LongLinesAcrossBufferChunks)
{
    TempHome home;
    // The CR of the first record is the last byte of a 64 KiB read, its LF
    // the first byte of the next: still one line end.
    std::string big(65532, 'a');
    // Long enough to run across three further chunk borders.
    std::string huge(200000, 'b');
    writeBytes(home.file("b.csv"), "h\r\n" + big + "\r\n" + huge + ",z\r\ny\r\n");
    RecipeFileReader in(home.file("b.csv"));
    RecipeRecord r;
    ASSERT_TRUE(in.nextRecord(r));
    EXPECT_EQ(r.field(1), big);
    ASSERT_TRUE(in.nextRecord(r));
    // If the split CR LF counted as two line ends, an empty record would come here instead.
    EXPECT_EQ(r.field(1), huge);
    EXPECT_EQ(r.field(2), "z");
    ASSERT_TRUE(in.nextRecord(r));
    EXPECT_EQ(r.field(1), "y");
    EXPECT_EQ(in.recordNumber(), 4);
    EXPECT_FALSE(in.nextRecord(r));
}

// A lone LF, a lone CR and a CR LF pair all have to vanish from the body of the written line. In
// the ingredients they become backslash-n, while in the one-line fields they are removed and the
// text on both sides closes up.
TEST(FormatRecordLine, NoLineEndReachesTheFileRaw)
{
    // Qt's text boxes end lines with LF; a stray CR or LF in a one-line field
    // would otherwise split the record in two.
    RecipeRecord r;
    r.setField(kFieldName, "角\n煮");
    r.setField(kFieldIngredients, "豚\n醤油\r砂糖\r\n");
    r.setField(kFieldAuthor, "q\r\nk");
    // Field 29 lies beyond the header's 28 columns, so the rule also has to hold for extra fields.
    r.setField(29, "x\ny");
    std::string line = FormatRecordLine(r);
    // The final CR LF is the record's own line end and is taken off before the search.
    std::string body = line.substr(0, line.size() - 2);
    EXPECT_EQ(body.find_first_of("\r\n"), std::string::npos);
    RecipeRecord back;
    SplitRecordLine(body, back);
    EXPECT_EQ(back.field(kFieldName), "角煮");
    EXPECT_EQ(back.field(kFieldIngredients), "豚\\n醤油\\n砂糖");
    EXPECT_EQ(back.field(kFieldAuthor), "qk");
    EXPECT_EQ(back.field(29), "xy");
}
