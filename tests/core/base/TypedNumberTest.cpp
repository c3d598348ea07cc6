#include "core/base/TypedNumber.h"

#include <gtest/gtest.h>

using namespace radovaru;

namespace {

TEST(TypedNumber, FullWidthCountsAsHalfWidthAndTheRestIsRefused)
{
    struct Case {
        const char* typed;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"6", 6},
        {"６", 6},            // as an input method in kana mode types it
        {"1０", 10},          // mixed widths
        {"１２．５", 12.5},
        {"－３", -3},
        {"−３", -3},          // U+2212, the minus sign
        {"＋4", 4},
        {"  7　", 7},         // blanks and the ideographic space around it
        {".5", 0.5},
        {"5.", 5},
        {"", std::nullopt},   // empty is not 0
        {"　", std::nullopt},
        {"-", std::nullopt},
        {"1０mm", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"六", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseTypedNumber(c.typed), c.value);
    }
    EXPECT_EQ(halfWidthNumberText("表題 １２．５ｍｍ"), "表題 12.5ｍｍ");
}

} // namespace
