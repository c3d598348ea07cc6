#pragma once
// One recipe line of a recipe file: its fields, the splitter and the writer,
// the stored form of multi-line text, the sort keys, and a streaming reader
// that numbers the records as the rest of the program addresses them.
//
// Text is UTF-8 here; the reader decodes CP932 lines and keeps the raw bytes
// so that a rewrite can copy an untouched line exactly as it was.

#include "core/platform/ContentHash.h"

#include <QFile>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace radovaru {

// Field numbers (1-based). Fields after the last named one are kept verbatim.
enum RecipeField : int {
    kFieldGroup = 1,        // 主材料: main-ingredient group
    kFieldItem = 2,         // 副材料: ingredient item
    kFieldName = 3,         // 料理名: dish name
    kFieldFlags = 4,        // フラグ: flag list "0|1|0|..."
    kFieldFavourite = 5,    // お気入り: 0-5
    kFieldSkill = 6,        // 習熟度: 0-5
    kFieldIngredients = 7,  // 材料 (multi-line)
    kFieldMethod = 8,       // 作り方 (multi-line)
    kFieldPicture = 9,      // 添付: picture file name
    kFieldServings = 10,    // 人数
    kFieldFeatures = 11,    // 特徴 (multi-line)
    kFieldTips = 12,        // コツ (multi-line)
    kFieldKind = 13,        // 種類: purpose
    kFieldCuisine = 14,     // 国籍
    kFieldEffort = 15,      // 手間
    kFieldCost = 16,        // 費用
    kFieldSpecial = 17,     // 特殊: special diet
    kFieldAuthor = 18,      // 作者
    kFieldTime = 19,        // 時間
    kFieldDate = 20,        // 登録日
    kFieldSalt = 21,        // 塩分
    kFieldCalories = 22,    // カロリー
    kFieldVitamins = 23,    // ビタミン
    kFieldProtein = 24,     // 蛋白質
    kFieldCarbohydrate = 25,// 糖質
    kFieldVegetables = 26,  // 野菜
    kFieldFat = 27,         // column "果物", shown as "脂質"
    kFieldFruit = 28,       // unnamed column, shown as "果物"
};

constexpr int kNamedFieldCount = 28;
constexpr int kFirstExtraField = 29;

// Flags in field 4: two main flags, then the descriptive ones.
constexpr int kFlagNoPrint = 1;
constexpr int kFlagFavourite = 2;
constexpr int kFirstDescriptiveFlag = 3;
constexpr int kDescriptiveFlagCount = 5;
constexpr int kFlagCount = 2 + kDescriptiveFlagCount;

// The column header line the program writes (no line end).
extern const char* const kColumnHeaderLine;
// The header lines of a new file, in order, with empty values.
extern const char* const kAuthorHeaderLines[4];
// The two records of the default recipe file (no line end; "\n" is stored form).
extern const char* const kSampleRecordLines[2];

// The line break of editor text and its stored form in a record field.
inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kStoredLineBreak = "\\n";

class RecipeRecord {
public:
    RecipeRecord() = default;
    explicit RecipeRecord(std::vector<std::string> fieldsFromOne);

    // Field i (1-based); empty when the line had fewer fields.
    const std::string& field(int i) const;
    void setField(int i, std::string value);
    // Number of fields the line had (the splitter's field count).
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    void clear() { fields_.clear(); }
    // Fields 1..fieldCount(), element 0 being field 1.
    const std::vector<std::string>& fields() const { return fields_; }
    std::vector<std::string>& fields() { return fields_; }

    // Flag i (1-based) of field 4; '0' when the list is shorter.
    char32_t flag(int i) const;
    bool isFlagSet(int i) const { return flag(i) == U'1'; }

    bool noPrint() const { return isFlagSet(kFlagNoPrint); }
    bool favourite() const { return isFlagSet(kFlagFavourite); }

private:
    std::vector<std::string> fields_;
};

// Splits a record line (UTF-8, no line end) into fields: comma or TAB
// separators, double-quote rules, control characters below TAB dropped.
// Clears the record first; returns the number of fields.
int SplitRecordLine(std::string_view line, RecipeRecord& record);
// The same, as a plain list (element 0 is field 1).
std::vector<std::string> SplitRecordLine(std::string_view line);

// Multi-line editor text (CR LF) <-> the single-line stored form ("\n").
std::string EncodeLineBreaks(std::string_view text);
std::string DecodeLineBreaks(std::string_view text);

// The line the program writes for a record built by the editor: every field
// quoted, CR LF at the end. Fields 7, 8, 11 and 12 hold editor text (CR LF).
std::string FormatRecordLine(const RecipeRecord& record);

// Sort key: fields 1, 2, 3 trimmed and padded or cut to 20, 20 and 50
// characters, as CP932 bytes (keys compare as byte strings).
std::string RecordSortKey(const RecipeRecord& record);
// Import's key: the sort key followed by field 18 as stored.
std::string RecordMergeKey(const RecipeRecord& record);
// The padded key as UTF-8 text (before encoding).
std::string RecordSortKeyText(const RecipeRecord& record);

// Whether a line (raw bytes or UTF-8) is a header line: its first character is "@".
inline bool isHeaderLine(std::string_view line) { return !line.empty() && line.front() == '@'; }

enum class RecipeLineKind { Header, ColumnHeader, Record };

struct RecipeLine {
    RecipeLineKind kind = RecipeLineKind::Record;
    // 1 for the column header line, 2.. for records, 0 for header lines.
    int recordNumber = 0;
    std::string raw; // CP932 bytes, without the line end
    std::string text() const; // decoded to UTF-8
};

// Streams a recipe file line by line. Lines end with CR LF, LF or CR.
// Typical use:
//     RecipeFileReader in(path);
//     RecipeRecord r;
//     while (in.nextRecord(r)) use(in.recordNumber(), r);
class RecipeFileReader {
public:
    explicit RecipeFileReader(const std::string& localPath);
    ~RecipeFileReader();
    RecipeFileReader(const RecipeFileReader&) = delete;
    RecipeFileReader& operator=(const RecipeFileReader&) = delete;

    bool isOpen() const { return open_; }
    std::string errorString() const;

    // The next line of any kind; false at the end of the file or on a read error.
    bool nextLine(RecipeLine& line);
    // The next record (header lines and the column header line skipped).
    bool nextRecord(RecipeRecord& record);
    // Skips to the record numbered n (without splitting the records before it).
    bool findRecord(int n, RecipeRecord& record);

    // Of the last line read: its record number, raw bytes and text.
    int recordNumber() const { return current_.recordNumber; }
    const RecipeLine& lastLine() const { return current_; }
    const std::string& rawLine() const { return current_.raw; }
    // UTF-8 text of the last record read by nextRecord().
    const std::string& recordText() const { return text_; }

    // False once any line read so far was not valid CP932.
    bool allValidCp932() const { return valid_; }
    // True when the file ended in the middle of reading because of an I/O error.
    bool readError() const { return readError_; }
    // Hash of every byte read from the file so far.
    std::uint64_t contentHash() const { return hash_.value(); }

private:
    bool readRawLine(std::string& out);
    bool fill();

    QFile file_;
    bool open_ = false;
    bool eof_ = false;
    bool readError_ = false;
    bool valid_ = true;
    bool pendingLf_ = false; // a CR ended the last line; skip a following LF
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    ContentHash hash_;
    int counter_ = 1; // number the next non-header line gets
    RecipeLine current_;
    std::string text_;
};

// Reads record n of a file into `record`; false when there is none.
bool ReadRecipeRecord(const std::string& localPath, int n, RecipeRecord& record);

} // namespace radovaru
