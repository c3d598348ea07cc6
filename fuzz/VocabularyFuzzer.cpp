// Arbitrary bytes as the vocabulary file: every section and group lookup
// returns a list and never fails.
#include "support/Fakes.h"
#include "core/platform/Cp932.h"
#include "core/search/Vocabulary.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace radovaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Messages are answered and forgotten: a fuzz run makes millions of them.
    static radovaru::FakeDialogs dialogs;
    radovaru::setDialogs(&dialogs);
    dialogs.clear();
    std::string text = decodeCp932(std::string_view(reinterpret_cast<const char*>(data), size));
    auto groups = LoadCategoryListFromText(text, kSectionIngredients, "");
    for (std::size_t i = 0; i < groups.size() && i < 8; ++i)
        (void)LoadCategoryListFromText(text, kSectionIngredients, groups[i]);
    (void)LoadCategoryListFromText(text, kSectionIngredients, kAllGroups);
    for (const char* s : {kSectionPurpose, kSectionCuisine, kSectionAuthor})
        (void)LoadCategoryListFromText(text, s, "");
    return 0;
}
