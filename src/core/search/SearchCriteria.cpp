/*
 * Holds the search values as function-local statics, built on first call and returned by
 * reference.
 */
#include "core/search/SearchCriteria.h"

namespace radovaru {

SearchCriteria& searchCriteria()
{
    static SearchCriteria criteria;
    return criteria;
}

std::string& findKeyword()
{
    static std::string keyword;
    return keyword;
}

} // namespace radovaru
