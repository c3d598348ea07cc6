// Arbitrary page bytes, as a hostile site could send them: decoding, the
// saved-page reader, the Recipe reader and the import always return, and
// every text they give the editor is valid UTF-8 within the bounds.
#include "core/platform/Cp932.h"
#include "core/search/SchemaRecipe.h"
#include "core/search/WebImport.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace radovaru;

namespace {
bool validUtf8(const std::string& s) { return fromU32(toU32(s)) == s; }
void check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const DecodedPage page = decodePageBytes(bytes, size > 0 && data[0] & 1 ? "text/html; charset=euc-jp" : "");
    check(validUtf8(page.utf8));
    for (const MhtmlPart& p : readMhtml(bytes))
        check(p.body.size() <= bytes.size());

    const SchemaReadResult r = ReadSchemaRecipe(page.utf8, "https://example.jp/r/1");
    check(charCount(r.recipe.name) <= kMaxSchemaNameChars);
    check(r.recipe.ingredients.size() <= kMaxSchemaIngredients);
    check(r.recipe.steps.size() <= kMaxSchemaSteps);
    for (const std::string& s : r.recipe.ingredients)
        check(validUtf8(s) && charCount(s) <= kMaxSchemaTextChars);
    for (const SchemaStep& s : r.recipe.steps)
        check(validUtf8(s.text) && validUtf8(s.section));

    const WebImport im = importRecipePage(page.utf8, "https://example.jp/r/1");
    for (const std::string* s : {&im.values.title, &im.values.ingredients, &im.values.steps, &im.values.description})
        check(validUtf8(*s));
    return 0;
}
