// The line breaker on the width model alone: a half-width character is one
// unit wide, every other character two, and the width of a row is in those
// units. Each row: the text, the width, the lines a Japanese reader expects.
#include "core/layout/LineBreak.h"
#include "core/platform/Cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace radovaru;

namespace {

std::vector<std::string> linesOf(const std::string& text, double width)
{
    const auto measure = [](char32_t c) {
        const double w = sjisWidth(c);
        return CharWidths{w, w};
    };
    std::vector<std::string> out;
    for (const BrokenLine& line : breakLines(text, 0, width, measure))
        out.push_back(fromU32(line.chars));
    return out;
}

struct Row {
    const char* what;
    std::string text;
    double width;
    std::vector<std::string> lines;
};

TEST(LineBreakTest, LinesBreakAsAJapaneseReaderExpects)
{
    const Row rows[] = {
        {"plain text breaks at the width", "あいうえおかきくけこさ", 10, {"あいうえお", "かきくけこ", "さ"}},
        {"a text that fits is one line", "塩少々", 6, {"塩少々"}},
        {"。 never starts a line", "材料を切る。", 10, {"材料を切", "る。"}},
        {"、 never starts a line", "玉ねぎ、人参", 6, {"玉ね", "ぎ、人", "参"}},
        {"a closing bracket never starts a line", "「だし」を取る", 6, {"「だ", "し」を", "取る"}},
        {"an opening bracket never ends a line", "塩を（少し）", 6, {"塩を", "（少", "し）"}},
        {"『 never ends a line, 』 never starts one", "鍋に『秘伝』", 6, {"鍋に", "『秘", "伝』"}},
        {"small kana never start a line", "ケチャップ", 6, {"ケ", "チャッ", "プ"}},
        {"the prolonged sound mark never starts a line", "ソースー", 6, {"ソー", "スー"}},
        {"！？ never start a line", "完成！？", 6, {"完", "成！？"}},
        {"・ never starts a line", "塩胡椒・酢", 6, {"塩胡", "椒・酢"}},
        {"a bracketed note goes whole to the next line", "パプリカ（赤・黄）", 10, {"パプリカ", "（赤・黄）"}},
        {"half-width voiced marks stay with their kana", "ﾊﾟﾌﾟﾘｶ", 3, {"ﾊﾟ", "ﾌﾟﾘ", "ｶ"}},
        {"an ellipsis pair stays together", "待つ……", 6, {"待つ", "……"}},
        {"a number stays with its unit", "水を200ml加える", 8, {"水を", "200ml加", "える"}},
        {"a decimal number stays with its unit", "豚肉1.5kgを用意", 8, {"豚肉", "1.5kgを", "用意"}},
        {"a measure stays with its amount", "砂糖大さじ1/2を入れる", 12, {"砂糖", "大さじ1/2を", "入れる"}},
        {"a counter stays with its number", "卵を12個使う", 6, {"卵を", "12個使", "う"}},
        {"a Latin word goes whole to the next line", "Worcestershire sauce", 16, {"Worcestershire ", "sauce"}},
        {"a Latin run longer than the line breaks anyway", "ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
        {"a blank at the break is dropped", "鶏もも肉　300g", 8, {"鶏もも肉", "300g"}},
        {"a line of nothing but punctuation breaks anyway", "。。。。。", 4, {"。。", "。。", "。"}},
        {"stored line breaks start new lines", "玉ねぎ\\n人参\r\n", 20, {"玉ねぎ", "人参", ""}},
        {"a line break resets the rules", "塩\\n、", 20, {"塩", "、"}},
        {"an empty text is one empty line", "", 10, {""}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(linesOf(r.text, r.width), r.lines) << r.what << ": " << r.text;
}

TEST(LineBreakTest, PositionsFollowTheAdvanceAndLinesStayInsideTheLimit)
{
    // The model decides the breaks; the pen moves by the real advance.
    const auto measure = [](char32_t c) {
        const double w = sjisWidth(c);
        return CharWidths{w, w * 0.9};
    };
    const std::vector<BrokenLine> lines = breakLines("鍋に水を入れ、火にかける。", 3, 13, measure);
    ASSERT_EQ(lines.size(), 3u);
    for (const BrokenLine& line : lines) {
        ASSERT_EQ(line.xs.size(), line.chars.size());
        ASSERT_FALSE(line.chars.empty());
        EXPECT_DOUBLE_EQ(line.xs.front(), 3) << "every line starts at x0";
        EXPECT_LE(line.endX, 13 + 1e-9);
        EXPECT_FALSE(cannotStartLine(line.chars.front())) << fromU32(line.chars);
        EXPECT_FALSE(cannotEndLine(line.chars.back())) << fromU32(line.chars);
        for (std::size_t k = 1; k < line.xs.size(); ++k)
            EXPECT_NEAR(line.xs[k] - line.xs[k - 1], sjisWidth(line.chars[k - 1]) * 0.9, 1e-9);
    }
}

} // namespace
