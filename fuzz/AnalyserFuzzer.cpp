// Arbitrary clipboard text: the analyser always returns, and what it returns
// is valid UTF-8 that the editor can take.
#include "core/platform/Cp932.h"
#include "core/search/RecipeAnalyser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace radovaru;

namespace {
bool validUtf8(const std::string& s) { return fromU32(toU32(s)) == s; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    // The clipboard gives valid UTF-8; arbitrary bytes are made so first.
    text = fromU32(toU32(text));
    RecipeAnalysis a = AnalyseRecipeText(text);
    for (const std::string* s : {&a.title, &a.description, &a.ingredients, &a.steps, &a.memo, &a.servings, &a.time, &a.group, &a.item})
        if (!validUtf8(*s))
            std::abort();
    (void)NormaliseIndent(text, 0);
    (void)TrimLineBreaks(text);
    return 0;
}
