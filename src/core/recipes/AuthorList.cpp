#include "core/recipes/AuthorList.h"

#include "core/platform/Text.h"

#include <string_view>

namespace radovaru {

namespace {

const char* const kCrLf = "\r\n";
const char* const kIndent = "　　";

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
        const std::string line = trimBlanksRight(raw);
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
