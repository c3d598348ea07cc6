#include "core/search/KeywordSearch.h"

#include "core/platform/Text.h"
#include "core/search/Vocabulary.h"

namespace radovaru {

SearchCriteria criteriaFromChoices(const KeywordChoices& in)
{
    SearchCriteria c;
    c.group = trimSpaces(in.group);
    if (c.group == kAllGroups)
        c.group.clear();
    for (const std::string& item : in.selectedItems)
        c.items += trimSpaces(item) + ",";
    c.purpose = trimSpaces(in.purpose);
    c.cuisine = trimSpaces(in.cuisine);
    c.effort = trimSpaces(in.effort);
    c.cost = trimSpaces(in.cost);
    c.diet = trimSpaces(in.diet);
    c.author = trimSpaces(in.author);
    return c;
}

std::string advanceHint(int& counter)
{
    static const char* const hints[] = {
        "料理に使う主材料を選択してみましょう",
        "「何食べたい？」ボタンでおかずを自動選択",
        "食べたい材料を選択してみましょう",
        "主材料だけでも検索できます",
        "カボチャなど材料名を選択しても検索できます",
        "食事目的だけでも検索できます",
        "検索ボタンでは、検索したおかずを一覧表示",
    };
    constexpr int count = sizeof(hints) / sizeof(hints[0]);
    ++counter;
    if (counter < 1 || counter > count) {
        counter = 0;
        return kFirstHint;
    }
    return hints[counter - 1];
}

int& hintCounter()
{
    static int counter = 0;
    return counter;
}

std::vector<int> groupItemRows(const std::vector<std::string>& rows, int clicked)
{
    std::vector<int> out;
    if (clicked < 0 || clicked >= static_cast<int>(rows.size()))
        return out;
    auto isItem = [](const std::string& s) { return !s.empty() && s.front() == ' '; };
    if (isItem(rows[clicked]))
        return out;
    for (int i = clicked + 1; i < static_cast<int>(rows.size()) && isItem(rows[i]); ++i)
        out.push_back(i);
    return out;
}

} // namespace radovaru
