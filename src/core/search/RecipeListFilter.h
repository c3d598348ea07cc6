#pragma once
// The rules of the recipe list: which records a category filter lists, the
// text of a list row, the group keys of the list, and the find keyword test.
// Pure functions: the recipe window streams the file and fills List1.

#include "core/recipes/RecipeRecord.h"
#include "core/search/SearchCriteria.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace radovaru {

// Fields of one record as split, field n at index n - 1 (a short record
// reads as empty fields): RecipeRecord::fields().
using RecordFields = std::vector<std::string>;

// Category entries of Cmb_bunrui21 that are not ingredient groups.
inline constexpr const char* kCategorySearchResult = "検索結果";
inline constexpr const char* kCategoryAll = "全て";
inline constexpr const char* kCategoryGenre = "ジャンル";
inline constexpr const char* kCategoryFavourite = "お気入";
// Sub-category entry appended after the items (listed with a leading space).
inline constexpr const char* kSubCategoryOther = "その他";

// The filter of one refill: the selected texts of Cmb_bunrui21 and
// Cmb_bunrui22 (trimmed here) and, for "検索結果", the stored criteria.
struct ListFilter {
    std::string category;
    std::string subCategory;
    SearchCriteria criteria;
};

// The filter of the current selection with the program-wide criteria.
ListFilter makeListFilter(const std::string& category, const std::string& subCategory);

// Whether a record is listed under the filter.
bool recordMatches(const ListFilter& filter, const RecordFields& fields);
inline bool recordMatches(const ListFilter& filter, const RecipeRecord& record)
{
    return recordMatches(filter, record.fields());
}

// Whether a record passes the keyword-search criteria (category "検索結果").
bool matchesCriteria(const SearchCriteria& criteria, const RecordFields& fields);

// Text of the record's List1 row: 主材料, TAB, one space, 料理名 (untrimmed).
std::string listRowText(const RecordFields& fields);
inline std::string listRowText(const RecipeRecord& record) { return listRowText(record.fields()); }

// The group part of a row: everything before its tab.
std::string_view rowGroup(std::string_view rowText);

// Group keys: the row to go to from `selected` among `rows` (row texts), or
// -1 when there is none. Left arrow: the nearest row above whose group
// differs. Right arrow / Space: only when the selected row's tab stands after
// its first character, the nearest row below whose group differs.
int previousGroupRow(const std::vector<std::string>& rows, int selected);
int nextGroupRow(const std::vector<std::string>& rows, int selected);

// Find state of Cmd_FileSearch. The keyword itself is findKeyword().
enum class FindDialogResult { Cancelled = -1, Search = 0, SearchNext = 1 };

struct RecipeFind {
    int startRecord = 0; // record number to start at; 0: the first recipe

    // A new find command: from the first recipe, with an empty keyword.
    void reset();
    // After the dialog: "検索" starts again from the first recipe, "次検索"
    // goes on after the last hit. Returns false when the dialog was cancelled.
    bool apply(FindDialogResult result);
    // Whether record `recordNumber` (its raw line, decoded) is the next hit for
    // `keyword`; on a hit the next search starts after it.
    bool test(int recordNumber, std::string_view rawLine, std::string_view keyword);
};

// Scans the recipe file (local path) for the next hit of `keyword` from
// find.startRecord on. Returns its record number, or 0 when no further
// recipe holds the keyword ("検索終了") or the file cannot be read.
// `between` runs every few hundred lines, so that the window can repaint
// while a large file is scanned.
int findNextRecipe(const std::string& recipePath, RecipeFind& find, std::string_view keyword,
                   const std::function<void()>& between = {});

// The find test alone: the upper-cased keyword inside the upper-cased raw
// line (fields, separators and quotes alike). An empty keyword is in every line.
bool lineContainsKeyword(std::string_view rawLine, std::string_view keyword);

// The message when no further recipe holds the keyword.
inline constexpr const char* kFindEndMessage = "検索終了";

} // namespace radovaru
