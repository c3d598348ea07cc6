#include "core/search/RecipeListFilter.h"

#include "core/platform/Text.h"
#include "core/platform/Cp932.h"
#include "core/search/Vocabulary.h"

namespace radovaru {

namespace {

// Field numbers the list rules read.
enum Field {
    kGroup = 1, kItem = 2, kName = 3, kFlags = 4, kPurpose = 13, kCuisine = 14, kEffort = 15,
    kCost = 16, kDiet = 17, kAuthor = 18,
};

const std::string& raw(const RecordFields& f, int n)
{
    static const std::string empty;
    return n >= 1 && static_cast<std::size_t>(n) <= f.size() ? f[n - 1] : empty;
}

std::string trimmed(const RecordFields& f, int n) { return trimSpaces(raw(f, n)); }

bool contains(std::string_view haystack, std::string_view needle)
{
    return haystack.find(needle) != std::string_view::npos;
}

bool isFavourite(const RecordFields& f)
{
    // Flag 2 is the third character of the flag list ("0|1|...").
    const std::u32string flags = toU32(raw(f, kFlags));
    return flags.size() >= 3 && flags[2] == U'1';
}

bool matchesGeneral(const std::string& category, const std::string& sub, const RecordFields& f)
{
    if (!category.empty() && category != kCategoryAll && trimmed(f, kGroup) != category)
        return false;
    if (sub == kSubCategoryOther)
        return trimmed(f, kItem).empty();
    return sub.empty() || trimmed(f, kItem) == sub;
}

} // namespace

ListFilter makeListFilter(const std::string& category, const std::string& subCategory)
{
    return {trimSpaces(category), trimSpaces(subCategory), searchCriteria()};
}

bool matchesCriteria(const SearchCriteria& c, const RecordFields& f)
{
    const std::string group = trimmed(f, kGroup);
    if (!c.group.empty() && (group.empty() || !contains(c.group, group)))
        return false; // a substring test: group "魚" passes "魚貝類"
    if (!c.items.empty()) {
        // The item as a whole listed word, or the group name ending a listed word.
        const bool groupListed = !group.empty() && contains(c.items, group + ",");
        const std::string item = trimmed(f, kItem);
        const bool itemListed = !item.empty() && contains("," + c.items, "," + item + ",");
        if (!itemListed && !groupListed)
            return false;
    }
    const std::pair<const std::string*, int> exact[] = {
        {&c.purpose, kPurpose}, {&c.cuisine, kCuisine}, {&c.effort, kEffort},
        {&c.cost, kCost},       {&c.diet, kDiet},       {&c.author, kAuthor},
    };
    for (const auto& [wanted, field] : exact) {
        if (!wanted->empty() && *wanted != trimmed(f, field))
            return false;
    }
    return true;
}

bool recordMatches(const ListFilter& filter, const RecordFields& f)
{
    const std::string category = trimSpaces(filter.category);
    const std::string sub = trimSpaces(filter.subCategory);
    if (category == kCategorySearchResult)
        return matchesCriteria(filter.criteria, f);
    if (category == kCategoryGenre)
        return sub.empty() || sub == trimmed(f, kPurpose);
    if (category == kCategoryFavourite && isFavourite(f))
        return true;
    // Not a favourite: judged as a group named "お気入", like any other group.
    return matchesGeneral(category, sub, f);
}

std::string listRowText(const RecordFields& f)
{
    return raw(f, kGroup) + "\t " + raw(f, kName);
}

std::string_view rowGroup(std::string_view rowText)
{
    return rowText.substr(0, rowText.find('\t'));
}

int previousGroupRow(const std::vector<std::string>& rows, int selected)
{
    if (selected < 0 || selected >= static_cast<int>(rows.size()))
        return -1;
    const std::string_view group = rowGroup(rows[selected]);
    for (int i = selected - 1; i >= 0; --i) {
        if (rowGroup(rows[i]) != group)
            return i;
    }
    return -1;
}

int nextGroupRow(const std::vector<std::string>& rows, int selected)
{
    if (selected < 0 || selected >= static_cast<int>(rows.size()))
        return -1;
    const std::string_view text = rows[selected];
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos || tab == 0)
        return -1; // the keys move only from a row with a group
    const std::string_view group = rowGroup(text);
    for (int i = selected + 1; i < static_cast<int>(rows.size()); ++i) {
        if (rowGroup(rows[i]) != group)
            return i;
    }
    return -1;
}

bool lineContainsKeyword(std::string_view rawLine, std::string_view keyword)
{
    // UTF-8 text: a match never starts inside a character, unlike a scan
    // over Shift-JIS bytes.
    return contains(asciiUpper(rawLine), asciiUpper(keyword));
}

int findNextRecipe(const std::string& recipePath, RecipeFind& find, std::string_view keyword,
                   const std::function<void()>& between)
{
    RecipeFileReader in(recipePath);
    RecipeLine line;
    unsigned lines = 0;
    while (in.nextLine(line)) {
        if (between && ++lines % 256 == 0)
            between();
        if (line.kind == RecipeLineKind::Record && line.recordNumber >= find.startRecord
            && find.test(line.recordNumber, line.text(), keyword))
            return line.recordNumber;
    }
    return 0;
}

void RecipeFind::reset()
{
    startRecord = 0;
    findKeyword().clear();
}

bool RecipeFind::apply(FindDialogResult result)
{
    if (result == FindDialogResult::Cancelled)
        return false;
    if (result == FindDialogResult::Search)
        startRecord = 0;
    return true;
}

bool RecipeFind::test(int recordNumber, std::string_view rawLine, std::string_view keyword)
{
    if (recordNumber < startRecord || !lineContainsKeyword(rawLine, keyword))
        return false;
    startRecord = recordNumber + 1;
    return true;
}

} // namespace radovaru
