#include "core/recipes/AuthorList.h"

#include <string_view>

namespace radovaru {

namespace {

const char* const kCrLf = "\r\n";
const char* const kIndent = "　　";

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The value after key when the line starts with it; empty otherwise.
bool valueAfter(std::string_view line, std::string_view key, std::string_view& value)
{
    if (line.substr(0, key.size()) != key)
        return false;
    value = line.substr(key.size());
    return true;
}

} // namespace

std::string buildAuthorList(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& raw : lines) {
        std::string_view line = trimRight(raw);
        std::string_view value;
        if (valueAfter(line, "@TITLE=", value)) {
            if (!value.empty())
                out.append(kCrLf).append("[").append(value).append("]").append(kCrLf);
        } else if (valueAfter(line, "@作者=", value)) {
            if (!value.empty())
                out.append(kIndent).append(value).append("さん").append(kCrLf);
        } else if (valueAfter(line, "@URL=", value) || valueAfter(line, "@MAIL=", value)) {
            if (!value.empty())
                out.append(kIndent).append(value).append(kCrLf);
        }
    }
    out.append(kCrLf).append("新しい作者さんの参加も募集しております。");
    return out;
}

} // namespace radovaru
