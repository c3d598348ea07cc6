#pragma once
// Tables of pasted texts and what the analyser must give for them: each row
// names the fields it checks (header only, for the tests of the analyser).

#include "core/search/RecipeAnalyser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radovaru::test {

using AnalysisField = std::string RecipeAnalysis::*;

struct Expect {
    const char* label;
    AnalysisField field;
    std::string value;
};

// {F(title), "肉じゃが"}: the field's name for the failure message and the field.
#define F(name) #name, &::radovaru::RecipeAnalysis::name

struct TextCase {
    const char* name;
    std::string text;
    std::vector<Expect> expect;
};

inline void checkCase(const TextCase& c)
{
    SCOPED_TRACE(c.name);
    const RecipeAnalysis r = AnalyseRecipeText(c.text);
    for (const Expect& e : c.expect)
        EXPECT_EQ(r.*(e.field), e.value) << "field " << e.label;
}

inline void checkCases(const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases)
        checkCase(c);
}

} // namespace radovaru::test
