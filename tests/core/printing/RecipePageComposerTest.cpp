#include "core/printing/RecipePageComposer.h"

#include "core/layout/LineBreak.h"
#include "core/layout/PageCanvas.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace radovaru;
using radovaru::test::TempHome;
using Kind = CanvasPrimitive::Kind;

namespace {

// The Bible page: LEFT 8, WIDTH 88, head 4, data 9, foot 156, fonts 12/9/9.
void bibleSettings()
{
    PrintSettings& s = printSettings();
    s = PrintSettings{};
    s.printableBorder = 3;
    s.titleDecoration = 1;
    s.shadeColor = 0xEEEEEE;
    s.paper.bindingMargin = 8;
    s.paper.pageWidth = 88;
    s.paper.pageHeight = 167;
    s.paper.headTop = 4;
    s.paper.dataTop = 9;
    s.paper.footTop = s.paper.footTopStored = 156;
    s.paper.headFontName = s.paper.defaultFontName = "ＭＳ ゴシック";
    s.paper.dataFontName = "ＭＳ 明朝";
    s.paper.headFontSize = 12;
    s.paper.dataFontSize = 9;
    s.paper.defaultFontSize = 9;
}

std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += encodeCp932(l).bytes + "\r\n";
    return out;
}

const char* kHeader = "主材料,副材料,料理名,フラグ,お気入り,習熟度,材料,作り方,添付,人数,特徴,コツ,種類,国籍,"
                      "手間,費用,特殊,作者,時間,登録日,塩分,カロリー,ビタミン,蛋白質,糖質,野菜,果物,";

// A record with dish name `name`; flags "1|..." when not to be printed.
std::string rec(const std::string& name, bool noPrint = false)
{
    return std::string("肉,豚肉,") + name + "," + (noPrint ? "1|0|0|0|0|0|0|" : "0|0|0|0|0|0|0|") +
           ",3,0,豚肉\\n塩,焼く,,2,,,主菜,和食,普通,安い,,qk,10分";
}

// A record line from field numbers and values (28 fields).
std::string recF(std::map<int, std::string> f)
{
    if (!f.count(4))
        f[4] = "0|0|0|0|0|0|0|";
    std::string out;
    for (int i = 1; i <= 28; ++i)
        out += (i > 1 ? "," : "") + (f.count(i) ? f[i] : std::string());
    return out;
}

std::string names(int from, int to)
{
    std::string out;
    for (int i = from; i <= to; ++i)
        out += (i < 10 ? "D0" : "D") + std::to_string(i) + " ";
    return out;
}

struct Fixture : ::testing::Test {
    TempHome home;
    RecordingCanvas canvas{OUTPUT_PRINTER, 203.5, 290};
    void SetUp() override
    {
        bibleSettings();
        setPrinterCanvas(&canvas);
        SetOutputTarget(OUTPUT_PRINTER);
    }
    void TearDown() override { setPrinterCanvas(nullptr); }

    std::string file(const std::vector<std::string>& records, const std::vector<std::string>& tail = {})
    {
        std::vector<std::string> lines = {"@TITLE=", "@作者="};
        lines.push_back(kHeader);
        lines.insert(lines.end(), records.begin(), records.end());
        lines.insert(lines.end(), tail.begin(), tail.end());
        const std::string path = home.file("recipes.csv");
        radovaru::test::writeBytes(path, crlf(lines));
        return path;
    }
    // The dish names D01.. found in the page's text, in order of appearance.
    std::string drawnNames()
    {
        const std::string text = canvas.allText();
        std::vector<std::pair<std::size_t, std::string>> found;
        for (int i = 1; i <= 40; ++i) {
            const std::string n = (i < 10 ? "D0" : "D") + std::to_string(i);
            const std::size_t at = text.find(n);
            if (at != std::string::npos)
                found.push_back({at, n});
        }
        std::sort(found.begin(), found.end());
        std::string out;
        for (auto& f : found)
            out += f.second + " ";
        return out;
    }
    int page(RecipePageComposer& c, int layout, int p, int x1 = 8, int x2 = 88)
    {
        canvas.primitives.clear();
        return c.PrintRecipePage(layout, p, x1, x2);
    }
};

std::vector<std::string> records(int n)
{
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(rec((i < 10 ? "D0" : "D") + std::to_string(i)));
    return out;
}

} // namespace

using RecipePageComposerTest = Fixture;

TEST_F(RecipePageComposerTest, RecordsLandOnTheirPages)
{
    struct Row {
        const char* name;
        int layout;
        int records;
        std::vector<std::string> expected; // names per page; the last page returns 1
    };
    const Row rows[] = {
        {"one per page", 1, 2, {names(1, 1), names(2, 2)}},
        {"two per page", 2, 5, {names(1, 2), names(3, 4), names(5, 5)}},
        {"three per page", 3, 7, {names(1, 3), names(4, 6), names(7, 7)}},
        {"four per page", 4, 8, {names(1, 4), names(5, 8)}},
        {"ruled: 11 bands on a Bible page", 5, 12, {names(1, 11), names(12, 12)}},
    };
    for (const Row& r : rows) {
        const std::string path = file(records(r.records));
        RecipePageComposer c({path, 0, "肉", "RECIPE"});
        for (std::size_t p = 1; p <= r.expected.size(); ++p) {
            const int eof = page(c, r.layout, static_cast<int>(p));
            EXPECT_EQ(drawnNames(), r.expected[p - 1]) << r.name << " page " << p;
            EXPECT_EQ(eof, p == r.expected.size() ? 1 : 0) << r.name << " page " << p;
        }
    }
}

TEST_F(RecipePageComposerTest, EndOfFileCases)
{
    // Nothing but header lines after the last record: page 2 still ends the file.
    RecipePageComposer a({file(records(2), {"@URL=", "@MAIL="}), 0, "", "RECIPE"});
    EXPECT_EQ(page(a, 1, 1), 0);
    EXPECT_EQ(page(a, 1, 2), 1);
    EXPECT_EQ(drawnNames(), "D02 ");

    // Every record "印刷不要": page 1 is empty, ends the file, keeps head and foot.
    RecipePageComposer b({file({rec("D01", true), rec("D02", true)}), 0, "肉", "RECIPE"});
    EXPECT_EQ(page(b, 5, 1), 1);
    EXPECT_EQ(drawnNames(), "");
    EXPECT_NE(canvas.allText().find("RECIPE [肉]"), std::string::npos);
    EXPECT_FALSE(canvas.ofKind(Kind::Line).empty()) << "the foot rule";

    // A file without records at all ends at once.
    RecipePageComposer e({file({}), 0, "", "RECIPE"});
    EXPECT_EQ(page(e, 1, 1), 1);

    // A recipe file that cannot be read ends the run with a reason.
    RecipePageComposer m({home.file("missing.csv"), 0, "", "RECIPE"});
    EXPECT_EQ(page(m, 1, 1), 1);
    EXPECT_NE(m.error().find("missing.csv"), std::string::npos);
}

TEST_F(RecipePageComposerTest, SkippedAndStartRecords)
{
    const std::string path =
        file({rec("D01"), rec("D02", true), rec("D03"), rec("D04"), rec("D05")});
    RecipePageComposer skip({path, 0, "", "RECIPE"});
    EXPECT_EQ(page(skip, 1, 2), 0);
    EXPECT_EQ(drawnNames(), "D03 ") << "a skipped record takes no space";

    // Record numbers: header 1, D01 2, D02 3, D03 4. Starting at D03.
    RecipePageComposer start({path, 4, "", "RECIPE"});
    EXPECT_EQ(page(start, 2, 1), 0);
    EXPECT_EQ(drawnNames(), "D03 D04 ");
    EXPECT_EQ(page(start, 2, 2), 1);
    EXPECT_EQ(drawnNames(), "D05 ");

    // Starting at a record that is not to be printed: printing begins after it.
    RecipePageComposer startSkipped({path, 3, "", "RECIPE"});
    EXPECT_EQ(page(startSkipped, 1, 1), 0);
    EXPECT_EQ(drawnNames(), "D03 ");
}

TEST_F(RecipePageComposerTest, DetailLines)
{
    struct Row { const char* name; std::string record; int layout; std::vector<std::string> has;
                 std::vector<std::string> hasNot; };
    const Row rows[] = {
        {"effort padded to seven characters before the time",
         recF({{1, "肉"}, {3, "D01"}, {15, "簡単"}, {19, "30分"}}), 2,
         {"手間:簡単     時間:30分", "肉\r"}, {"肉、"}},
        {"empty effort and time still give the line", recF({{1, "肉"}, {2, "豚肉"}, {3, "D01"}}), 2,
         {"手間:       \r", "肉、豚肉", "ｶﾛﾘｰ:       \r", "作者:"}, {"時間:", "特殊:", "塩分:"}},
        {"special diet and calories with salt",
         recF({{1, "肉"}, {3, "D01"}, {17, "減塩"}, {21, "2g"}, {22, "300"}}), 3,
         {"特殊:減塩", "ｶﾛﾘｰ:300    塩分:2g"}, {}},
        {"layout 1: ingredients and method, name in the head",
         recF({{1, "肉"}, {3, "D01"}, {7, "豚肉\\n塩"}, {8, "焼く"}, {10, "2"}}), 1,
         {"【材料/分量】   ( 2人分)", "豚肉\r塩", "【作り方】", "焼く", "D01"}, {}},
        {"ruled band with servings",
         recF({{1, "肉"}, {3, "D01"}, {10, "2"}, {11, "広い"}, {12, "奥"}, {14, "和"}, {15, "月曜"}}), 5,
         {"■ 肉 D01 Tel:和", "定休日:月曜 住所:広い奥"}, {"□"}},
        {"ruled band without servings: road before address",
         recF({{1, "肉"}, {3, "D01"}, {11, "広い"}, {17, "駅前"}}), 5, {"□ 肉 D01 Tel:", "道順:駅前"},
         {"■", "住所:"}},
    };
    for (const Row& r : rows) {
        RecipePageComposer c({file({r.record}), 0, "", "RECIPE"});
        page(c, r.layout, 1);
        std::string text;
        for (const auto& p : canvas.ofKind(Kind::Text))
            text += p.text;
        // Line ends are not drawn; mark where a line ended by position changes.
        std::string lines;
        double lastY = -1;
        for (const auto& p : canvas.ofKind(Kind::Text)) {
            if (lastY >= 0 && p.p1.y() != lastY)
                lines += "\r";
            lines += p.text;
            lastY = p.p1.y();
        }
        for (const auto& s : r.has)
            EXPECT_NE(lines.find(s), std::string::npos) << r.name << ": " << s << "\n" << lines;
        for (const auto& s : r.hasNot)
            EXPECT_EQ(lines.find(s), std::string::npos) << r.name << ": " << s;
    }
}

TEST_F(RecipePageComposerTest, EveryBlockInTheDefaultColourUnderAColouredHead)
{
    // The page head drawn after the first block sets the head colour; the
    // blocks after it are still drawn in the default colour.
    printSettings().headColor = 4;
    const int headRgb = ColorFromIndex(4);
    const int defaultRgb = ColorFromIndex(printSettings().defaultColor);
    for (int layout : {2, 3, 4}) {
        RecipePageComposer c({file(records(4)), 0, "全て", "RECIPE"});
        page(c, layout, 1);
        for (const auto& t : canvas.ofKind(Kind::Text)) {
            const bool head = t.text.find("RECIPE") != std::string::npos;
            EXPECT_EQ(t.colour, head ? headRgb : defaultRgb) << "layout " << layout << ": " << t.text;
        }
    }
}

TEST_F(RecipePageComposerTest, PictureOrPlaceholderGrid)
{
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString(home.file("0001.bmp")), "BMP"));
    const std::string path = file({rec("D01"), recF({{1, "肉"}, {3, "D02"}, {9, "0001.BMP"}})});
    EXPECT_EQ(FindPictureFile(path, "0001.BMP"), home.file("0001.bmp"));
    EXPECT_EQ(FindPictureFile(path, ".\\0001.bmp"), home.file("0001.bmp"));
    EXPECT_EQ(FindPictureFile(path, ""), "");
    EXPECT_EQ(FindPictureFile(path, "0002.bmp"), "");

    RecipePageComposer c({path, 0, "", "RECIPE"});
    // Layout 2 on the Bible front: block 1 top 10, block 2 top 82.5; mid 48.
    page(c, 2, 1);
    auto pics = canvas.ofKind(Kind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    const QRectF r = pics[0].rect;
    EXPECT_DOUBLE_EQ(r.left(), 48);
    EXPECT_DOUBLE_EQ(r.top(), 82.5 + 2);
    EXPECT_NEAR(r.width() / r.height(), 2.0, 1e-9) << "aspect ratio kept";
    EXPECT_LE(r.right(), 88 + 1e-9);
    EXPECT_LE(r.bottom(), 82.5 + 72.5 + 1e-9) << "inside its block";

    // The first record has no picture: a grid of 4 mm squares in its area,
    // vertical rules from x2 leftwards down to mid.
    std::vector<double> xs;
    for (const auto& p : canvas.ofKind(Kind::Point))
        if (p.p1.y() > 10 + 2 + 0.01 && p.p1.y() < 10 + 2 + 68 && p.p1.x() >= 47.99 &&
            std::find(xs.begin(), xs.end(), p.p1.x()) == xs.end() &&
            std::fmod(p.p1.x() - 48 + 1e-9, 4.0) < 1e-6)
            xs.push_back(p.p1.x());
    EXPECT_EQ(xs.size(), 11u) << "rules at 88, 84, ... 48";
}

TEST_F(RecipePageComposerTest, PageIndexDrawsTheSameAndReadsTheFileOnce)
{
    std::vector<std::string> recs = records(30);
    recs[4] = rec("D05", true);
    const std::string path = file(recs, {"@END="});
    const int order[] = {1, 4, 2, 3, 5, 8, 6, 7, 9, 12, 10, 11, 13, 14, 15, 16};
    for (int layout = 1; layout <= 5; ++layout) {
        RecipePageComposer cached({path, 3, "", "RECIPE"});
        for (int p : order) {
            page(cached, layout, p, 0, 80);
            const auto viaIndex = canvas.primitives;
            RecipePageComposer fresh({path, 3, "", "RECIPE"});
            const int eofFresh = page(fresh, layout, p, 0, 80);
            EXPECT_EQ(viaIndex, canvas.primitives) << "layout " << layout << " page " << p;
            canvas.primitives.clear();
            EXPECT_EQ(cached.PrintRecipePage(layout, p, 0, 80), eofFresh)
                << "layout " << layout << " page " << p;
        }
    }
    // A whole run in page order reads each line about once.
    RecipePageComposer run({path, 0, "", "RECIPE"});
    int p = 1;
    while (page(run, 1, p) == 0)
        ++p;
    EXPECT_EQ(p, 29);
    EXPECT_LE(run.linesRead(), 34 + 2 * p);
}

TEST_F(RecipePageComposerTest, ChangedFileIsReadAgain)
{
    const std::string path = file(records(4));
    RecipePageComposer c({path, 0, "", "RECIPE"});
    page(c, 1, 3);
    EXPECT_EQ(drawnNames(), "D03 ");
    std::vector<std::string> changed = records(4);
    changed.insert(changed.begin(), rec("D09"));
    file(changed);
    page(c, 1, 3);
    EXPECT_EQ(drawnNames(), "D02 ");
}

TEST_F(RecipePageComposerTest, NarrowPageKeepsIngredientsBelowLongDetails)
{
    // A four-up panel (58 mm): the detail lines wrap past the picture area.
    const std::string path = file({recF({{1, "肉"}, {2, "豚肉"}, {3, "D01"}, {7, "豚肉"}, {15, "簡単"},
                                         {17, "減塩でとても体にやさしい"}, {18, "長い名前の作者さん"},
                                         {19, "二十分から三十分"}, {22, "420kcal"}})});
    RecipePageComposer c({path, 0, "", "RECIPE"});
    page(c, 1, 1, 146, 204);
    double lastDetail = 0, ingredients = 0;
    for (const auto& p : canvas.ofKind(Kind::Text)) {
        if (p.text.rfind("【材料", 0) == 0)
            ingredients = p.p1.y();
        else if (ingredients == 0 && p.p1.x() < 175 && p.font.name == "ＭＳ 明朝")
            lastDetail = std::max(lastDetail, p.p1.y());
    }
    ASSERT_GT(ingredients, 0);
    EXPECT_GT(ingredients, lastDetail + 1);
}

TEST_F(RecipePageComposerTest, LongRecipesStayInTheirBlocksAndAreReported)
{
    // A long recipe between two short ones: its text stops inside its own
    // block (the next block's rule, the footer rule) and its name is cut;
    // the page reports it, once, with its page.
    std::string ingredients, method;
    for (int i = 1; i <= 30; ++i)
        ingredients += (i > 1 ? "\\n" : "") + std::string("材料") + std::to_string(i) + "　少々";
    for (int i = 1; i <= 12; ++i)
        method += (i > 1 ? "\\n" : "") + std::to_string(i) + "．鍋に水を張って火にかけ、沸いたら材料を順に入れて煮る。";
    const std::string longName = "北海道産じゃがいもと三陸のわかめを使った具だくさんの味噌汁と土鍋で炊いた炊き込みご飯の定食";
    const std::string path =
        file({rec("D01"),
              recF({{1, "肉"}, {2, "豚肉"}, {3, longName}, {7, ingredients}, {8, method}, {14, "和食"}, {15, "簡単"},
                    {17, "駅の北口を出て商店街を抜けた先の角を右に曲がって坂を上った先の店"}, {18, "qk"}}),
              rec("D03")});
    struct Row {
        const char* name;
        int layout;
        int pageOfLong; // the page the long recipe is on
    } rows[] = {
        {"one a page: ingredients and method end at the footer rule", 1, 2},
        {"two blocks", 2, 1},
        {"four blocks: the next block's rule", 4, 1},
        {"ruled bands", 5, 1},
    };
    for (const Row& r : rows) {
        for (const bool mini : {false, true}) {
            bibleSettings();
            PaperSizeSpec& p = printSettings().paper;
            if (mini) { // the Mini refill: 57 mm wide, fonts 7/6/7
                p = {6, 57, 102, 3, 6, 91, 91, "ＭＳ ゴシック", 7, "ＭＳ 明朝", 6, "ＭＳ ゴシック", 7};
            }
            const std::string what = std::string(r.name) + (mini ? ", Mini" : ", Bible");
            RecipePageComposer c({path, 0, "", "RECIPE"});
            const double h = recipeBlockHeight(r.layout);
            std::string printed;
            for (int pg = 1;; ++pg) {
                const int end = page(c, r.layout, pg, p.bindingMargin, p.pageWidth);
                printed += canvas.allText();
                for (const auto& t : canvas.ofKind(Kind::Text)) {
                    const double right = t.p1.x() + canvas.textWidth(t.text, t.font);
                    const double bottom = t.p1.y() + t.font.points * 25.4 / 72;
                    EXPECT_GE(t.p1.x(), p.bindingMargin - 1e-9) << what << ": " << t.text;
                    EXPECT_LE(right, p.pageWidth + 1e-9) << what << ": " << t.text;
                    if (t.p1.y() < p.dataTop)
                        continue; // the page head
                    EXPECT_LE(bottom, p.footTop + 1e-9) << what << ": " << t.text << " below the footer rule";
                    if (r.layout == 1)
                        continue;
                    // The block a line starts in is the block it ends in.
                    const double top = r.layout == 5 ? p.dataTop + 1 + 0.5 : p.dataTop + 1;
                    const int block = int(std::floor((t.p1.y() - top) / h));
                    EXPECT_LE(bottom, top + (block + 1) * h + 0.5 + 1e-9)
                        << what << ": " << t.text << " runs into the next block";
                }
                if (end)
                    break;
            }
            const auto& cuts = c.cuts();
            EXPECT_EQ(std::count(cuts.begin(), cuts.end(), CutRecipe{r.pageOfLong, 3, longName}), 1) << what;
            EXPECT_EQ(cuts.size(), 1u) << what << ": the short recipes fit";
            EXPECT_NE(printed.find("…"), std::string::npos) << what;
            EXPECT_NE(printed.find("D01"), std::string::npos) << what;
            EXPECT_NE(printed.find("D03"), std::string::npos) << what;
        }
    }
}

TEST_F(RecipePageComposerTest, RecipesOnPageNameWhatThePageDrawsWithoutDrawing)
{
    struct Row {
        int layout, records, startRecord;
        bool skipSecond;
    };
    const Row rows[] = {{1, 3, 0, false}, {2, 5, 0, true}, {4, 9, 4, false}, {5, 25, 3, true}};
    for (const Row& r : rows) {
        std::vector<std::string> recs = records(r.records);
        if (r.skipSecond)
            recs[1] = rec("D02", true);
        const std::string path = file(recs);
        RecipePageComposer drawing({path, r.startRecord, "", "RECIPE"});
        RecipePageComposer naming({path, r.startRecord, "", "RECIPE"});
        for (int p = 1; p <= 4; ++p) {
            const std::string where = "layout " + std::to_string(r.layout) + " page " + std::to_string(p);
            const int drawnEof = page(drawing, r.layout, p);
            const std::string drawn = drawnNames();
            canvas.primitives.clear();
            std::vector<std::string> names;
            EXPECT_EQ(naming.RecipesOnPage(r.layout, p, names), drawnEof) << where;
            EXPECT_TRUE(canvas.primitives.empty()) << where;
            std::string joined;
            for (const std::string& n : names)
                joined += n + " ";
            EXPECT_EQ(joined, drawn) << where;
        }
    }
    RecipePageComposer missing({home.file("missing.csv"), 0, "", "RECIPE"});
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(missing.RecipesOnPage(1, 1, names), 1);
    EXPECT_TRUE(names.empty());
    EXPECT_NE(missing.error().find("missing.csv"), std::string::npos);
}

namespace {

// The lines of text drawn in the font `font` right of x: the characters of
// each line (by its y), left to right.
std::vector<std::u32string> drawnLines(const RecordingCanvas& canvas, const std::string& font, double fromX,
                                       double fromY)
{
    std::map<long, std::vector<std::pair<double, std::u32string>>> rows;
    for (const auto& t : canvas.ofKind(Kind::Text))
        if (t.font.name == font && t.p1.x() >= fromX - 1e-9 && t.p1.y() >= fromY)
            rows[std::lround(t.p1.y() * 100)].push_back({t.p1.x(), toU32(t.text)});
    std::vector<std::u32string> out;
    for (auto& [y, pieces] : rows) {
        std::sort(pieces.begin(), pieces.end());
        std::u32string line;
        for (auto& piece : pieces)
            line += piece.second;
        out.push_back(line);
    }
    return out;
}

bool alnum(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

} // namespace

TEST_F(RecipePageComposerTest, WrappedTextKeepsJapaneseLineBreakingRules)
{
    // A method of long sentences full of "、" "。" brackets and amounts, on
    // the Bible and the Mini page: no line of the method starts with a
    // closing mark or ends with an opening one, no amount is split from its
    // unit, and every line stays left of its limit.
    std::string method;
    for (int i = 1; i <= 6; ++i)
        method += "鍋に水（200ml）を入れ、砂糖大さじ1/2と「だし」を加え、弱火で1.5kgの肉を煮る。ッと音がしたら、火を止める！？";
    const std::string path = file({recF({{1, "肉"}, {3, "D01"}, {7, "豚肉　1.5kg\\n砂糖　大さじ1/2"}, {8, method}})});
    for (const bool mini : {false, true}) {
        bibleSettings();
        PaperSizeSpec& p = printSettings().paper;
        if (mini)
            p = {6, 57, 102, 3, 6, 91, 91, "ＭＳ ゴシック", 7, "ＭＳ 明朝", 6, "ＭＳ ゴシック", 7};
        const char* what = mini ? "Mini" : "Bible";
        RecipePageComposer c({path, 0, "", "RECIPE"});
        page(c, 1, 1, p.bindingMargin, p.pageWidth);
        const double methodTop = [&] {
            for (const auto& t : canvas.ofKind(Kind::Text))
                if (t.text.rfind("【作り方】", 0) == 0)
                    return t.p1.y() + 0.1;
            return 1e9;
        }();
        const std::vector<std::u32string> lines = drawnLines(canvas, "ＭＳ 明朝", p.bindingMargin + 2, methodTop);
        ASSERT_GE(lines.size(), 5u) << what;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::u32string& line = lines[k];
            EXPECT_FALSE(cannotStartLine(line.front())) << what << ": " << fromU32(line);
            if (line.back() != U'…')
                EXPECT_FALSE(cannotEndLine(line.back())) << what << ": " << fromU32(line);
            if (k + 1 < lines.size())
                EXPECT_FALSE(alnum(line.back()) && alnum(lines[k + 1].front()))
                    << what << ": " << fromU32(line) << " / " << fromU32(lines[k + 1]);
            EXPECT_FALSE(line.size() >= 3 && line.substr(line.size() - 3) == U"大さじ") << what << ": " << fromU32(line);
        }
        for (const auto& t : canvas.ofKind(Kind::Text))
            if (t.p1.y() >= methodTop)
                EXPECT_LE(t.p1.x() + canvas.textWidth(t.text, t.font), p.pageWidth - 1 + 1e-9) << what << ": " << t.text;
    }
}

TEST_F(RecipePageComposerTest, SmallPagesHoldShortRecipesWholeInFourBlocks)
{
    // Four blocks on the Mini and the Card page leave too little room for
    // eight detail lines: a short recipe still prints every value it has
    // (the lines of empty fields give way) and is not reported as cut; a
    // recipe too long for its block is.
    const std::string longName = "北海道産じゃがいもと三陸のわかめを使った具だくさんの味噌汁と土鍋で炊いた炊き込みご飯の定食";
    const std::string path = file({
        recF({{1, "野菜"}, {3, "冷やしトマト"}, {7, "トマト"}}),
        recF({{1, "魚"}, {2, "鮭"}, {3, "鮭のムニエル"}, {13, "主菜"}, {14, "洋食"}, {15, "簡単"}, {16, "安い"},
              {18, "qk"}, {19, "15分"}, {22, "250kcal"}}),
        recF({{1, "肉"}, {3, longName}, {13, "主菜"}}),
    });
    const struct {
        const char* name;
        PaperSizeSpec paper;
    } papers[] = {
        {"Mini", {6, 57, 102, 3, 6, 91, 91, "ＭＳ ゴシック", 7, "ＭＳ 明朝", 6, "ＭＳ ゴシック", 7}},
        {"Card", {0, 55, 82, 2, 5, 80, 80, "ＭＳ ゴシック", 5, "ＭＳ 明朝", 5, "ＭＳ ゴシック", 5}},
    };
    for (const auto& pp : papers) {
        bibleSettings();
        PaperSizeSpec& p = printSettings().paper;
        p = pp.paper;
        RecipePageComposer c({path, 0, "", "RECIPE"});
        page(c, 4, 1, p.bindingMargin, p.pageWidth);
        const std::string text = canvas.allText();
        for (const char* value : {"冷やしトマト", "野菜", "鮭のムニエル", "魚、鮭", "目的:主菜", "国籍:洋食", "費用:安い",
                                  "時間:15分", "ｶﾛﾘｰ:250kcal", "作者:qk"})
            EXPECT_NE(text.find(value), std::string::npos) << pp.name << ": " << value;
        EXPECT_EQ(c.cuts(), (std::vector<CutRecipe>{{1, 4, longName}})) << pp.name;
        const double h = recipeBlockHeight(4);
        for (const auto& t : canvas.ofKind(Kind::Text)) {
            if (t.p1.y() < p.dataTop)
                continue; // the page head
            const double top = p.dataTop + 1;
            const int block = int(std::floor((t.p1.y() - top) / h));
            EXPECT_LE(t.p1.y() + t.font.points * 25.4 / 72, top + (block + 1) * h + 1e-9)
                << pp.name << ": " << t.text << " runs into the next block";
            EXPECT_LE(t.p1.x() + canvas.textWidth(t.text, t.font), p.pageWidth + 1e-9) << pp.name << ": " << t.text;
        }
    }
}
