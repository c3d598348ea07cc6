// A write after a read of arbitrary bytes changes only the line of that key
// (or appends one), and reading the key back gives the written value.
#include "core/base/SettingsFile.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace radovaru;

namespace {
// Lines as the settings reader sees them: CR LF, a lone LF and a lone CR
// each end a line, as on Windows.
std::vector<std::string> lines(const std::string& s)
{
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

// The written line of the key: its existing spelling (any case) kept.
bool isKeyLine(const std::string& line, const std::string& key, const std::string& value)
{
    if (line.size() != key.size() + 1 + value.size() || line[key.size()] != '=')
        return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(key[i])))
            return false;
    return line.compare(key.size() + 1, std::string::npos, value) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string content(reinterpret_cast<const char*>(data), size);
    const std::string section = "RADOVARU";
    const std::string key = "YOHAKU";
    const std::string value = "12";
    (void)SettingsFile::readFrom(content, section, key);
    (void)SettingsFile::readFrom(content, "SIZE_A4", "FONT1");
    std::string written = SettingsFile::withValue(content, section, key, value);
    bool found = false;
    std::string back = SettingsFile::readFrom(written, section, key, &found);
    if (!found || back != value)
        std::abort();
    // Every old line is still there, in order: one replaced in place when
    // the key existed, otherwise one or two (a new section) inserted.
    std::vector<std::string> before = lines(content);
    std::vector<std::string> after = lines(written);
    bool existed = false;
    (void)SettingsFile::readFrom(content, section, key, &existed);
    if (existed) {
        if (after.size() != before.size())
            std::abort();
        std::size_t changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i]) {
                if (!isKeyLine(after[i], key, value))
                    std::abort();
                ++changed;
            }
        if (changed > 1)
            std::abort();
    } else {
        std::size_t extra = after.size() - before.size();
        if (after.size() < before.size() || extra < 1 || extra > 2)
            std::abort();
        std::size_t j = 0, skipped = 0;
        for (std::size_t i = 0; i < before.size(); ++i, ++j) {
            while (j < after.size() && after[j] != before[i]) {
                ++j;
                ++skipped;
            }
            if (j >= after.size() || skipped > extra)
                std::abort();
        }
    }
    return 0;
}
