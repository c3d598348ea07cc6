#pragma once
// INI file access with the rules of Windows private profiles: names compare
// without case, values are trimmed and lose one pair of outer quotes, ";"
// starts a comment, the first of duplicate keys or sections wins, and a write
// changes one line and keeps every other line as it was. The file is CP932
// with CR LF line ends; every write is atomic.

#include <string>
#include <string_view>
#include <vector>

namespace radovaru {

enum class SettingsWriteStatus { Ok, Unencodable, LineBreakInside, ReadFailed, IoError };

// The user's message for each way a write of the settings file `path` can
// fail; `badChar` for Unencodable, `reason` the system's words for I/O.
std::string settingsWriteMessage(SettingsWriteStatus status, const std::string& path,
                                 char32_t badChar = 0, const std::string& reason = {});

struct SettingsWriteResult {
    SettingsWriteStatus status = SettingsWriteStatus::Ok;
    std::string message; // the user's message when not Ok
    bool ok() const { return status == SettingsWriteStatus::Ok; }
};

class SettingsFile {
public:
    explicit SettingsFile(std::string path);

    const std::string& path() const { return path_; }

    // The value, or empty when the section or key is missing. Cut to the
    // 254 bytes (in CP932) that the 255-character read buffer holds.
    std::string read(std::string_view section, std::string_view key) const;
    bool hasKey(std::string_view section, std::string_view key) const;

    SettingsWriteResult write(std::string_view section, std::string_view key,
                              std::string_view value);

    // Several keys in one rewrite, so that a save is on disk whole or not at
    // all. Nothing is written when any entry is refused.
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    SettingsWriteResult write(const std::vector<Entry>& entries);
    // Only the entries whose keys the file does not have, in one rewrite;
    // nothing is written when it has them all.
    SettingsWriteResult writeMissing(const std::vector<Entry>& entries);

    // Reads and writes parsed lines; exposed for the fuzzers and tests.
    static std::string readFrom(std::string_view content, std::string_view section,
                                std::string_view key, bool* found = nullptr);
    // Returns the new file content (UTF-8) with the key set; raw lines are kept.
    static std::string withValue(std::string_view content, std::string_view section,
                                 std::string_view key, std::string_view value);

private:
    std::string path_;
};

// Test hook: called after the new content is written to the temporary file
// and before it replaces the settings file.
using BeforeCommitHook = void (*)(const std::string& path);
void setBeforeCommitHook(BeforeCommitHook hook);

// The program's settings file (program folder + program name + ".ini");
// section "" is the main section (the program name).
std::string ReadSetting(std::string_view section, std::string_view key);
// file "" is the program's settings file; section "" the upper-cased program name.
std::string ReadSettingFrom(std::string_view file, std::string_view section, std::string_view key);
SettingsWriteResult WriteSetting(std::string_view section, std::string_view key,
                                 std::string_view value);
// Several keys of the program's settings file in one rewrite (section "" as above).
SettingsWriteResult WriteSettings(std::vector<SettingsFile::Entry> entries);
SettingsWriteResult WriteMissingSettings(std::vector<SettingsFile::Entry> entries);

} // namespace radovaru
