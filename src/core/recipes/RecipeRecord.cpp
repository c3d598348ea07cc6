#include "core/recipes/RecipeRecord.h"

#include "core/platform/Text.h"
#include "core/platform/Cp932.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>

namespace radovaru {

const char* const kColumnHeaderLine =
    "主材料,副材料,料理名,フラグ,お気入り,習熟度,材料,作り方,添付,人数,特徴,コツ,種類,国籍,"
    "手間,費用,特殊,作者,時間,登録日,塩分,カロリー,ビタミン,蛋白質,糖質,野菜,果物,";

const char* const kAuthorHeaderLines[4] = {"@TITLE=", "@作者=", "@URL=", "@MAIL="};

const char* const kSampleRecordLines[2] = {
    "ごはん,ごはん,ごはんコロッケ,0|1|0|0|0|0|0|,3,0,冷やご飯\\nじゃがいも,"
    "１．コロッケを作るときジャガイモに冷やご飯を混ぜて作る。,,,,,ご飯/麺,,,,,qk",
    "麺,ラーメン,ラーメン焼きそば,0|1|0|0|0|0|1|,3,0,インスタントラーメン\\nきゃべつ\\n肉,"
    "１．インスタントラーメンを茹でる。\\n２．水切りをして麺だけにする。\\n"
    "３．普通の焼きソバみたいに作る。,,,,,主菜,,,,,qk",
};

namespace {

const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

// Byte length of the first n characters of UTF-8 text (all of it when shorter).
std::size_t prefixBytes(std::string_view s, std::size_t n, std::size_t& chars)
{
    std::size_t i = 0;
    chars = 0;
    while (i < s.size() && chars < n) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3
                        : (b & 0xF8) == 0xF0 ? 4 : 1;
        i += len;
        ++chars;
    }
    return i < s.size() ? i : s.size();
}

void appendPadded(std::string& out, std::string_view field, std::size_t width)
{
    const std::string owned = trimSpaces(field);
    std::string_view t = owned;
    std::size_t chars = 0;
    std::size_t bytes = prefixBytes(t, width, chars);
    out.append(t.substr(0, bytes));
    out.append(width - chars, ' ');
}

// Pieces of the text between separators. The text is UTF-8, so a byte search
// is exact: no multi-byte character contains an ASCII byte.
std::vector<std::string_view> splitOn(std::string_view text, std::string_view sep)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

// The line-break recoding shared by both directions: drop trailing `from`s,
// then every `from` becomes `to`, and trailing `to`s are dropped.
std::string recodeLineBreaks(std::string_view text, std::string_view from, std::string_view to)
{
    while (text.size() >= from.size() && text.substr(text.size() - from.size()) == from)
        text.remove_suffix(from.size());
    std::string out;
    out.reserve(text.size() + 8);
    bool first = true;
    for (std::string_view piece : splitOn(text, from)) {
        if (!first)
            out.append(to);
        out.append(piece);
        first = false;
    }
    while (out.size() >= to.size() && std::string_view(out).substr(out.size() - to.size()) == to)
        out.resize(out.size() - to.size());
    return out;
}

// Editor text may end lines with LF or CR alone (Qt's text boxes use LF):
// every kind becomes CR LF, so that none reaches the file as a raw line end.
std::string normalisedLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// A single-line field loses CR and LF: written raw they would end the record.
std::string withoutLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

void appendQuoted(std::string& out, std::string_view value)
{
    out += '"';
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string levelText(std::string_view v)
{
    const std::string owned = trimSpaces(v);
    std::string_view t = owned;
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    int n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec == std::errc() && p == t.data() + t.size() && n >= 0)
        return std::to_string(n);
    return std::string(v);
}

// CP932 bytes of a key. Keys come from decoded files or checked editor text;
// a character CP932 cannot hold (never written) sorts last.
std::string keyBytes(std::string_view text)
{
    Cp932Encoding e = encodeCp932(text);
    if (e.ok)
        return std::move(e.bytes);
    std::string out;
    std::u32string chars = toU32(text);
    for (char32_t c : chars) {
        std::string one;
        appendUtf8(one, c);
        Cp932Encoding ce = encodeCp932(one);
        out += ce.ok ? ce.bytes : std::string("\xFF\xFF");
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- record

RecipeRecord::RecipeRecord(std::vector<std::string> fieldsFromOne) : fields_(std::move(fieldsFromOne)) {}

const std::string& RecipeRecord::field(int i) const
{
    if (i < 1 || i > static_cast<int>(fields_.size()))
        return emptyString();
    return fields_[static_cast<std::size_t>(i - 1)];
}

void RecipeRecord::setField(int i, std::string value)
{
    if (i < 1)
        return;
    if (i > static_cast<int>(fields_.size()))
        fields_.resize(static_cast<std::size_t>(i));
    fields_[static_cast<std::size_t>(i - 1)] = std::move(value);
}

char32_t RecipeRecord::flag(int i) const
{
    if (i < 1)
        return U'0';
    const std::string& f = field(kFieldFlags);
    // Flag i sits at character 2i-1; flag values are nearly always ASCII.
    std::size_t want = static_cast<std::size_t>(2 * i - 2);
    std::size_t chars = 0;
    std::size_t at = prefixBytes(f, want, chars);
    if (chars < want || at >= f.size())
        return U'0';
    std::size_t n = 0;
    std::size_t len = prefixBytes(std::string_view(f).substr(at), 1, n);
    std::u32string c = toU32(std::string_view(f).substr(at, len));
    return c.empty() ? U'0' : c.front();
}

// ---------------------------------------------------------------- splitting

int SplitRecordLine(std::string_view line, RecipeRecord& record)
{
    std::vector<std::string>& fields = record.fields();
    fields.clear();
    std::string current;
    bool inQuotes = false;
    const std::size_t n = line.size();
    // UTF-8: every byte of a non-ASCII character is >= 0x80, so scanning bytes
    // finds exactly the ASCII separators, quotes and control characters.
    for (std::size_t i = 0; i < n; ++i) {
        char c = line[i];
        if (c == ',' || c == '\t') {
            if (inQuotes) {
                current += c;
            } else {
                fields.push_back(std::move(current));
                current.clear();
            }
        } else if (c == '"') {
            if (!inQuotes) {
                inQuotes = true;
                std::size_t k = 0;
                while (k < current.size() && current[k] == ' ')
                    ++k;
                current.erase(0, k);
            } else if (i + 1 < n && line[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                inQuotes = false;
                while (i + 1 < n && line[i + 1] == ' ')
                    ++i;
            }
        } else if (static_cast<unsigned char>(c) > '\t') {
            current += c;
        }
    }
    fields.push_back(std::move(current));
    return static_cast<int>(fields.size());
}

std::vector<std::string> SplitRecordLine(std::string_view line)
{
    RecipeRecord r;
    SplitRecordLine(line, r);
    return std::move(r.fields());
}

std::string EncodeLineBreaks(std::string_view text)
{
    return recodeLineBreaks(text, kCrLf, kStoredLineBreak);
}

std::string DecodeLineBreaks(std::string_view text)
{
    return recodeLineBreaks(text, kStoredLineBreak, kCrLf);
}

std::string FormatRecordLine(const RecipeRecord& record)
{
    std::string out;
    out.reserve(512);
    for (int i = 1; i <= kNamedFieldCount; ++i) {
        if (i > 1)
            out += ',';
        const std::string& v = record.field(i);
        switch (i) {
        case kFieldGroup:
        case kFieldItem:
        case kFieldName:
            appendQuoted(out, trimSpaces(withoutLineEnds(v)));
            break;
        case kFieldFlags: {
            std::string flags;
            for (int k = 1; k <= kFlagCount; ++k) {
                appendUtf8(flags, record.flag(k));
                flags += '|';
            }
            appendQuoted(out, flags);
            break;
        }
        case kFieldFavourite:
        case kFieldSkill:
            appendQuoted(out, withoutLineEnds(levelText(v)));
            break;
        case kFieldIngredients:
        case kFieldMethod:
        case kFieldFeatures:
        case kFieldTips:
            appendQuoted(out, EncodeLineBreaks(normalisedLineEnds(v)));
            break;
        default:
            appendQuoted(out, withoutLineEnds(v));
            break;
        }
    }
    int last = record.fieldCount();
    while (last >= kFirstExtraField && record.field(last).empty())
        --last;
    for (int i = kFirstExtraField; i <= last; ++i) {
        out += ',';
        appendQuoted(out, withoutLineEnds(record.field(i)));
    }
    out.append(kCrLf);
    return out;
}

std::string RecordSortKeyText(const RecipeRecord& record)
{
    std::string key;
    key.reserve(128);
    appendPadded(key, record.field(kFieldGroup), 20);
    appendPadded(key, record.field(kFieldItem), 20);
    appendPadded(key, record.field(kFieldName), 50);
    return key;
}

std::string RecordSortKey(const RecipeRecord& record)
{
    return keyBytes(RecordSortKeyText(record));
}

std::string RecordMergeKey(const RecipeRecord& record)
{
    return keyBytes(RecordSortKeyText(record) + record.field(kFieldAuthor));
}

// ---------------------------------------------------------------- reader

std::string RecipeLine::text() const { return decodeCp932(raw); }

namespace {
constexpr std::size_t kReadChunk = 1 << 16;
}

RecipeFileReader::RecipeFileReader(const std::string& localPath)
    : file_(QString::fromStdString(localPath))
{
    // Only a regular file: a pipe or a device named as a recipe file would
    // block or never end.
    open_ = QFileInfo(file_).isFile() && file_.open(QIODevice::ReadOnly);
    if (open_)
        buf_.resize(kReadChunk);
}

RecipeFileReader::~RecipeFileReader() = default;

std::string RecipeFileReader::errorString() const { return file_.errorString().toStdString(); }

bool RecipeFileReader::fill()
{
    if (eof_)
        return false;
    qint64 got = file_.read(buf_.data(), static_cast<qint64>(buf_.size()));
    if (got < 0) {
        readError_ = true;
        eof_ = true;
        return false;
    }
    if (got == 0) {
        eof_ = true;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    hash_.add(std::string_view(buf_.data(), end_));
    return true;
}

bool RecipeFileReader::readRawLine(std::string& out)
{
    out.clear();
    if (!open_)
        return false;
    bool any = false;
    for (;;) {
        if (pos_ >= end_ && !fill())
            return any;
        if (pendingLf_) {
            pendingLf_ = false;
            if (buf_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        any = true;
        const char* start = buf_.data() + pos_;
        const char* stop = buf_.data() + end_;
        const char* p = start;
        // CP932 trail bytes are 0x40 and above, so CR and LF are always line ends.
        while (p < stop && *p != '\n' && *p != '\r')
            ++p;
        out.append(start, static_cast<std::size_t>(p - start));
        pos_ += static_cast<std::size_t>(p - start);
        if (p < stop) {
            ++pos_;
            pendingLf_ = *p == '\r';
            return true;
        }
    }
}

bool RecipeFileReader::nextLine(RecipeLine& line)
{
    if (!readRawLine(current_.raw))
        return false;
    if (isHeaderLine(current_.raw)) {
        current_.kind = RecipeLineKind::Header;
        current_.recordNumber = 0;
    } else {
        current_.kind = counter_ == 1 ? RecipeLineKind::ColumnHeader : RecipeLineKind::Record;
        current_.recordNumber = counter_++;
    }
    if (&line != &current_)
        line = current_;
    return true;
}

bool RecipeFileReader::nextRecord(RecipeRecord& record)
{
    for (;;) {
        if (!nextLine(current_))
            return false;
        if (current_.kind != RecipeLineKind::Record)
            continue;
        bool ok = true;
        text_ = decodeCp932(current_.raw, &ok);
        valid_ = valid_ && ok;
        SplitRecordLine(text_, record);
        return true;
    }
}

bool RecipeFileReader::findRecord(int n, RecipeRecord& record)
{
    if (n < 2)
        return false;
    while (counter_ <= n) {
        if (!nextLine(current_))
            return false;
        if (current_.recordNumber == n) {
            bool ok = true;
            text_ = decodeCp932(current_.raw, &ok);
            valid_ = valid_ && ok;
            SplitRecordLine(text_, record);
            return true;
        }
    }
    return false;
}

bool ReadRecipeRecord(const std::string& localPath, int n, RecipeRecord& record)
{
    RecipeFileReader in(localPath);
    return in.findRecord(n, record);
}

} // namespace radovaru
