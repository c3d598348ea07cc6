/*
 * Reads and changes single keys of an ini-style file while the other lines keep their bytes. The
 * member functions that use the file encode names and values to CP932 and work on the raw bytes:
 * readRawValue finds a value, and withRawValue builds the new content. Both choose the first
 * section of a name and the first matching key in it, so a written value is the one read back. A
 * write applies its entries in memory and then replaces the file once through the atomic writer.
 * The free functions at the end fill in the program's own file and section.
 */
#include "core/base/SettingsFile.h"

#include "core/platform/Cp932.h"
#include "core/base/ProgramGlobals.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/BoundedRead.h"

#include <QFile>

namespace radovaru {

namespace {

// Null means no hook; write() passes it on to the atomic writer for each replacement.
BeforeCommitHook g_beforeCommit = nullptr;

constexpr std::size_t kReadBufferBytes = 254; // a 255-byte buffer and its NUL

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    // Blanks around a name and the case of ASCII letters do not count, so " Font1 " matches
    // "FONT1".
    return asciiUpper(trimmed(a)) == asciiUpper(trimmed(b));
}

// One line of the file as raw bytes, without its line end.
struct Line {
    std::string_view raw;
};

// A line ends at CR LF, LF or a lone CR, as Windows reads a profile.
std::size_t lineEndAt(std::string_view content, std::size_t from, std::size_t& next)
{
    // The result is the end of the text and `next` the start of the following line: for "a\r\nb"
    // from 0 they are 1 and 3.
    std::size_t end = content.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
        // Both values at the content's size end the loops of the callers.
        next = content.size();
        return content.size();
    }
    next = end + 1;
    if (content[end] == '\r' && next < content.size() && content[next] == '\n')
        ++next;
    return end;
}

std::vector<std::string_view> splitLines(std::string_view content)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // A line end at the very end adds no empty line: "a\n" is one line.
    while (start < content.size()) {
        std::size_t next = 0;
        std::size_t end = lineEndAt(content, start, next);
        lines.push_back(content.substr(start, end - start));
        start = next;
    }
    return lines;
}

// Section name of a "[name]" line, or false. Names are ASCII or CP932; ASCII
// compares without case, which is what the bytes of a CP932 name allow.
bool sectionOf(std::string_view line, std::string_view& name)
{
    std::string_view t = trimmed(line);
    if (t.empty() || t.front() != '[')
        return false;
    std::size_t close = t.find(']');
    // Without a "]" the rest of the line is the name; text after the "]" is ignored. In "[FONT]"
    // the bracket is at 5, so 4 characters are taken from position 1.
    name = close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1);
    return true;
}

bool keyOf(std::string_view line, std::string_view& key, std::string_view& value)
{
    std::string_view t = trimmed(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return false;
    // The first '=' separates, so "A=b=c" has the value "b=c". A line without one is no key: it is
    // passed over in a search and kept in a write.
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    // Both results are views into the line and keep the file's own spelling, which withRawValue
    // relies on.
    key = trimmed(t.substr(0, eq));
    value = trimmed(t.substr(eq + 1));
    return true;
}

std::string unquoted(std::string_view v)
{
    // Takes off one matching pair only. The size test matters for a lone quote, which is both
    // front and back and would make size() - 2 wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Cuts CP932 bytes to the read buffer without splitting a double-byte character.
std::string_view cutToBuffer(std::string_view bytes)
{
    if (bytes.size() <= kReadBufferBytes)
        return bytes;
    std::size_t i = 0;
    while (i < kReadBufferBytes) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        std::size_t n = lead ? 2 : 1;
        // A lead byte at position 253 would need 253 + 2 = 255 bytes, one too many, so the cut
        // falls before it and 253 bytes remain.
        if (i + n > kReadBufferBytes)
            break;
        i += n;
    }
    return bytes.substr(0, i);
}

std::string readRawValue(std::string_view rawContent, std::string_view section,
                         std::string_view key, bool* found)
{
    // Cleared first, so that each way out without a match reports false.
    if (found)
        *found = false;
    bool inSection = false;
    bool seenSection = false;
    for (std::string_view line : splitLines(rawContent)) {
        std::string_view name;
        if (sectionOf(line, name)) {
            if (inSection)
                break; // the first section of that name wins
            inSection = !seenSection && sameName(name, section);
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        std::string_view k, v;
        if (keyOf(line, k, v) && sameName(k, key)) {
            // Set before the value is looked at: "KEY=" is found, with an empty value.
            if (found)
                *found = true;
            // The quotes go first, so they do not count towards the buffer. The last trim comes
            // after them, so blanks just inside quotes are lost too: "abc " in quotes reads as
            // abc.
            std::string value = unquoted(v);
            std::size_t nul = value.find('\0');
            if (nul != std::string::npos)
                value.resize(nul);
            return std::string(trimmed(cutToBuffer(value)));
        }
    }
    return {};
}

// The lines of the content with their line ends, as the bytes stood.
std::vector<std::string_view> rawLines(std::string_view content)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t next = 0;
        lineEndAt(content, start, next);
        // Taking the piece up to `next` keeps the line end, so the pieces joined in order give the
        // content again byte for byte.
        lines.push_back(content.substr(start, next - start));
        start = next;
    }
    return lines;
}

std::string_view withoutLineEnd(std::string_view l)
{
    // The order matters: with the LF gone, the CR of a CR LF pair is last and can go as well. A
    // lone LF or CR is also removed.
    if (!l.empty() && l.back() == '\n')
        l.remove_suffix(1);
    if (!l.empty() && l.back() == '\r')
        l.remove_suffix(1);
    return l;
}

// The raw content with `key` of `section` set to `value` (encoded). An
// existing key keeps its spelling; every other line keeps its bytes, line
// end included.
std::string withRawValue(std::string_view rawContent, std::string_view section,
                         std::string_view key, std::string_view value)
{
    // The caller's spelling of the key is used only when the key is new.
    std::string keyLine(key);
    keyLine += '=';
    keyLine.append(value);
    std::vector<std::string_view> lines = rawLines(rawContent);
    long sectionLine = -1;
    long lastContent = -1; // last non-blank line of the section
    long keyLineIndex = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = withoutLineEnd(lines[i]);
        std::string_view name;
        if (sectionOf(text, name)) {
            // The next header ends the search, whatever its name. A key set in a later section of
            // the same name would not be seen by readRawValue.
            if (sectionLine >= 0)
                break;
            if (sameName(name, section)) {
                sectionLine = static_cast<long>(i);
                // In a section without any content the new key goes directly below the header.
                lastContent = sectionLine;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (!trimmed(text).empty())
            lastContent = static_cast<long>(i);
        std::string_view k, v;
        if (keyOf(text, k, v) && sameName(k, key)) {
            keyLineIndex = static_cast<long>(i);
            break;
        }
    }
    std::string out;
    // The 8 covers the largest addition: two brackets and three CR LF pairs, for an unfinished
    // last line, the header and the key line.
    out.reserve(rawContent.size() + keyLine.size() + section.size() + 8);
    auto putNew = [&out](std::string_view l) {
        if (!out.empty() && out.back() == '\r')
            out.append("\n"); // the last line ended in a bare CR: complete it, no stray CR
        else if (!out.empty() && out.back() != '\n')
            out.append("\r\n"); // the last line had no line end
        out.append(l);
        out.append("\r\n");
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<long>(i) == keyLineIndex) {
            std::string_view k, v;
            // Blanks around the key and value are dropped, while the line's own end is kept: "
            // Font1 = 3" with a lone LF becomes "Font1=5" with a lone LF.
            keyOf(withoutLineEnd(lines[i]), k, v);
            out.append(k);
            out += '=';
            out.append(value);
            std::string_view end = lines[i].substr(withoutLineEnd(lines[i]).size());
            out.append(end);
            continue;
        }
        out.append(lines[i]);
        // The mark is -1 when the section was not found, so nothing is inserted here and the block
        // below adds section and key.
        if (keyLineIndex < 0 && static_cast<long>(i) == lastContent)
            putNew(keyLine);
    }
    // A missing section goes to the end of the content; an empty file becomes just the header line
    // and the key line.
    if (sectionLine < 0) {
        std::string header = "[";
        header.append(section);
        header.append("]");
        putNew(header);
        putNew(keyLine);
    }
    return out;
}

// A missing file reads as an empty one; anything but a regular file of a
// sane size is not read at all.
BoundedReadStatus readWholeFile(const std::string& path, std::string& bytes)
{
    return readBoundedFile(path, kSmallFileLimit, bytes);
}

} // namespace

void setBeforeCommitHook(BeforeCommitHook hook) { g_beforeCommit = hook; }

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

std::string SettingsFile::read(std::string_view section, std::string_view key) const
{
    std::string raw;
    // A missing or unreadable file gives the same empty text as a missing key.
    if (readWholeFile(path_, raw) != BoundedReadStatus::Ok)
        return {};
    Cp932Encoding s = encodeCp932(section);
    Cp932Encoding k = encodeCp932(key);
    return decodeCp932(readRawValue(raw, s.bytes, k.bytes, nullptr));
}

bool SettingsFile::hasKey(std::string_view section, std::string_view key) const
{
    std::string raw;
    if (readWholeFile(path_, raw) != BoundedReadStatus::Ok)
        return false;
    bool found = false;
    // The value is dropped; only `found` can tell an empty value from a missing key.
    readRawValue(raw, encodeCp932(section).bytes, encodeCp932(key).bytes, &found);
    return found;
}

SettingsWriteResult SettingsFile::write(std::string_view section, std::string_view key,
                                        std::string_view value)
{
    return write({Entry{std::string(section), std::string(key), std::string(value)}});
}

std::string settingsWriteMessage(SettingsWriteStatus status, const std::string& path, char32_t badChar,
                                 const std::string& reason)
{
    // badChar is used for Unencodable only, and reason for IoError only. The return after the
    // switch covers a value outside the enumerators.
    switch (status) {
    case SettingsWriteStatus::Ok: return {};
    case SettingsWriteStatus::Unencodable: return unencodableMessage(badChar, "設定ファイル");
    case SettingsWriteStatus::LineBreakInside: return "改行を含む値は設定ファイルに書き込めません。";
    case SettingsWriteStatus::ReadFailed:
        return "設定ファイル「" + path + "」を読み込めないため、書き込みませんでした。";
    case SettingsWriteStatus::IoError: return "設定ファイル「" + path + "」に書き込めませんでした。\n" + reason;
    }
    return {};
}

SettingsWriteResult SettingsFile::write(const std::vector<Entry>& entries)
{
    SettingsWriteResult result;
    struct Encoded {
        std::string section, key, value;
    };
    std::vector<Encoded> encoded;
    // The entries are all checked and encoded before the file is read, so one bad entry leaves the
    // file unchanged, even if those before it were good.
    for (const Entry& e : entries) {
        // Joining key and value lets one encoding test cover both.
        std::string line = e.key + '=' + e.value;
        Cp932Encoding encodedLine = encodeCp932(line);
        Cp932Encoding encodedSection = encodeCp932(e.section);
        if (!encodedLine.ok || !encodedSection.ok) {
            result.status = SettingsWriteStatus::Unencodable;
            // When both the line and the section fail, the message names the character from the
            // line.
            result.message = settingsWriteMessage(result.status, path_,
                                                  encodedLine.ok ? encodedSection.badChar
                                                                 : encodedLine.badChar);
            return result;
        }
        // A line break in a name or value (a file name may hold one) would start
        // a line of its own and could change other settings.
        if ((line + e.section).find_first_of("\r\n") != std::string::npos) {
            result.status = SettingsWriteStatus::LineBreakInside;
            result.message = settingsWriteMessage(result.status, path_);
            return result;
        }
        encoded.push_back({encodedSection.bytes, encodeCp932(e.key).bytes, encodeCp932(e.value).bytes});
    }
    std::string raw;
    // A missing file is an empty one; an existing file that cannot be read
    // must not be replaced by one holding only these keys.
    const BoundedReadStatus read = readWholeFile(path_, raw);
    if (read != BoundedReadStatus::Ok && read != BoundedReadStatus::Missing) {
        result.status = SettingsWriteStatus::ReadFailed;
        result.message = settingsWriteMessage(result.status, path_);
        return result;
    }
    std::string content = std::move(raw);
    // Each entry works on the result of the one before. Two new keys of a new section therefore
    // share one header, and of two entries with the same key the later one stays.
    for (const Encoded& e : encoded)
        content = withRawValue(content, e.section, e.key, e.value);
    // The hook of this file runs inside the atomic writer, after the new
    // content is on disk and before the rename.
    setAtomicCommitHook(g_beforeCommit);
    std::string error;
    bool ok = writeFileAtomically(path_, content, &error);
    // Cleared before the result is looked at, on success and failure alike, so that it does not
    // stay set for a later atomic write.
    setAtomicCommitHook(nullptr);
    if (!ok) {
        result.status = SettingsWriteStatus::IoError;
        result.message = settingsWriteMessage(result.status, path_, 0, error);
    }
    return result;
}

SettingsWriteResult SettingsFile::writeMissing(const std::vector<Entry>& entries)
{
    std::string raw;
    const BoundedReadStatus read = readWholeFile(path_, raw);
    // Stopping here matters because each key of an unreadable file would otherwise look missing.
    if (read != BoundedReadStatus::Ok && read != BoundedReadStatus::Missing) {
        SettingsWriteResult result;
        result.status = SettingsWriteStatus::ReadFailed;
        result.message = settingsWriteMessage(result.status, path_);
        return result;
    }
    std::vector<Entry> missing;
    for (const Entry& e : entries) {
        bool found = false;
        // A key with an empty value counts as present and is not overwritten.
        readRawValue(raw, encodeCp932(e.section).bytes, encodeCp932(e.key).bytes, &found);
        if (!found)
            missing.push_back(e);
    }
    // With nothing to add the file is not written at all. Otherwise write() reads it afresh and
    // makes its own checks.
    if (missing.empty())
        return {};
    return write(missing);
}

std::string SettingsFile::readFrom(std::string_view content, std::string_view section,
                                   std::string_view key, bool* found)
{
    // Unlike read(), this neither encodes the names nor decodes the result: content, names and
    // value are raw bytes, CP932 where they are not ASCII.
    return readRawValue(content, section, key, found);
}

std::string SettingsFile::withValue(std::string_view content, std::string_view section,
                                    std::string_view key, std::string_view value)
{
    // The checks of write() are not made here, so the caller must pass encoded text without line
    // breaks.
    return withRawValue(content, section, key, value);
}

std::string ReadSetting(std::string_view section, std::string_view key)
{
    return ReadSettingFrom("", section, key);
}

std::string ReadSettingFrom(std::string_view file, std::string_view section, std::string_view key)
{
    // settingsPath() starts with the program folder, so setProgramFolder has to run first; before
    // that the path is the bare "RADOVARU.ini", relative to the current directory.
    std::string path = file.empty() ? programGlobals().settingsPath() : std::string(file);
    std::string sec = section.empty() ? asciiUpper(programGlobals().programName) : std::string(section);
    return SettingsFile(path).read(sec, key);
}

SettingsWriteResult WriteSetting(std::string_view section, std::string_view key,
                                 std::string_view value)
{
    // The name is not upper-cased as it is for reading. Section names compare without case, so
    // both reach the same section, and the spelling shows only in a newly added header.
    std::string sec = section.empty() ? programGlobals().programName : std::string(section);
    return SettingsFile(programGlobals().settingsPath()).write(sec, key, value);
}

SettingsWriteResult WriteSettings(std::vector<SettingsFile::Entry> entries)
{
    // The list is taken by value, so empty sections are filled in without changing the caller's
    // entries.
    for (SettingsFile::Entry& e : entries)
        if (e.section.empty())
            e.section = programGlobals().programName;
    return SettingsFile(programGlobals().settingsPath()).write(entries);
}

SettingsWriteResult WriteMissingSettings(std::vector<SettingsFile::Entry> entries)
{
    for (SettingsFile::Entry& e : entries)
        if (e.section.empty())
            e.section = programGlobals().programName;
    // One call for the whole list means the keys to be added go into the file in a single
    // replacement.
    return SettingsFile(programGlobals().settingsPath()).writeMissing(entries);
}

} // namespace radovaru
