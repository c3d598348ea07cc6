#pragma once
// The values the keyword search window stores and the list refill applies to
// the category "検索結果", and the keyword shared by the find dialog. They live
// as long as the program runs and change only when a search is confirmed.

#include <string>

namespace radovaru {

// Each criterion is trimmed text; "" means the criterion is not set.
struct SearchCriteria {
    std::string group;    // main-ingredient group; "" also for "全て"
    std::string items;    // chosen items, each followed by ",": "牛,ブタ,"
    std::string purpose;  // 種類
    std::string cuisine;  // 国籍
    std::string effort;   // 手間
    std::string cost;     // 費用
    std::string diet;     // 特殊
    std::string author;   // 作者

    bool operator==(const SearchCriteria&) const = default;
};

// The program-wide search criteria.
SearchCriteria& searchCriteria();

// The program-wide find keyword (shown and edited by the find dialog, cleared
// when a keyword search opens).
std::string& findKeyword();

} // namespace radovaru
