#pragma once
// The rules of the keyword search window: the criteria stored from its
// choices, the rotating hints and the group toggle of the ingredient list.

#include "core/search/SearchCriteria.h"

#include <string>
#include <vector>

namespace radovaru {

// What the window's boxes show when the search is confirmed.
struct KeywordChoices {
    std::string group;                      // cmb_zairyo
    std::vector<std::string> selectedItems; // selected lst_zairyo entries, top first
    std::string purpose, cuisine, effort, cost, diet, author;
};

// The criteria stored: every text trimmed, group "全て" read as "", the
// selected entries (group names included) each followed by ",".
SearchCriteria criteriaFromChoices(const KeywordChoices& choices);

// Hints of lbl_help. The first is shown at opening and again after the last.
inline constexpr const char* kFirstHint = "冷蔵庫に余ってる材料を選択してみましょう";
inline constexpr int kHintIntervalMs = 2500;
// Advances the hint counter (0..7) by one tick and returns the text to show;
// the eighth tick shows the first hint again and sets the counter back to 0.
std::string advanceHint(int& counter);
// The program-wide hint counter (it keeps running across openings).
int& hintCounter();

// When row `clicked` of the ingredient list is a group name (its first
// character is not a half-width space), the rows of its items: every row
// below it up to the next group name. Empty for an item row.
std::vector<int> groupItemRows(const std::vector<std::string>& rows, int clicked);

// The messages and texts of the search run.
inline constexpr const char* kNoMatchMessage = "該当するレシピが見つかりませんでした";

} // namespace radovaru
