#include "core/platform/Text.h"

namespace radovaru {

namespace {

std::string_view trimOf(std::string_view s, std::string_view chars, bool left)
{
    if (left) {
        const auto b = s.find_first_not_of(chars);
        s.remove_prefix(b == std::string_view::npos ? s.size() : b);
    }
    const auto e = s.find_last_not_of(chars);
    return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
}

} // namespace

std::string trimSpaces(std::string_view s) { return std::string(trimOf(s, " ", true)); }
std::string trimBlanks(std::string_view s) { return std::string(trimOf(s, " \t", true)); }
std::string trimBlanksRight(std::string_view s) { return std::string(trimOf(s, " \t", false)); }

} // namespace radovaru
