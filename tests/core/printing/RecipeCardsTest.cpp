#include "support/Fakes.h"
#include "core/printing/RecipeCards.h"

#include "core/platform/Cp932.h"
#include "core/platform/Random.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <set>

using namespace radovaru;
using namespace radovaru::test;

TEST(RecipeCards, RandomPositionsAreDistinctSortedAndInRange)
{
    FakeRandom rng;
    // Repeats and a value just below 1 must still give k distinct positions.
    rng.values = {0.5, 0.5, 0.999999, 0.0, 0.5, 0.26, 0.74, 0.1, 0.9};
    std::vector<int> p = pickRandomPositions(40, 6, rng);
    EXPECT_EQ(p, (std::vector<int>{0, 4, 10, 20, 29, 39}));
    EXPECT_EQ(rng.seeds, 1);

    FakeRandom few;
    few.values = {0.9, 0.1, 0.5};
    EXPECT_EQ(pickRandomPositions(3, 6, few), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(pickRandomPositions(0, 6, few).empty());

    FakeRandom stuck; // a generator that repeats one number must not hang
    stuck.values = {0.2};
    EXPECT_EQ(pickRandomPositions(10, 3, stuck), (std::vector<int>{0, 1, 2}));

    // The real generator: distinct positions over many draws.
    for (int round = 0; round < 50; ++round) {
        std::vector<int> r = pickRandomPositions(7, 6, randomSource());
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(std::set<int>(r.begin(), r.end()).size(), 6u);
        EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
        EXPECT_GE(r.front(), 0);
        EXPECT_LT(r.back(), 7);
    }
}

TEST(RecipeCards, PagesAndTheirButtons)
{
    struct Row { const char* name; int position; int n; int first; int count; bool prev; bool next; };
    const Row rows[] = {
        {"8 rows, first page", 0, 8, 0, 6, false, true},
        {"8 rows, second page", 6, 8, 6, 2, true, false},
        {"3 rows", 0, 3, 0, 3, false, false},
        {"exactly 6", 0, 6, 0, 6, false, false},
        {"from the middle", 2, 8, 2, 6, true, false},
        {"last row", 7, 8, 7, 1, true, false},
    };
    for (const Row& r : rows) {
        CardPage page = cardPageAt(r.position, r.n);
        ASSERT_EQ(static_cast<int>(page.positions.size()), r.count) << r.name;
        EXPECT_EQ(page.positions.front(), r.first) << r.name;
        EXPECT_EQ(page.previousVisible, r.prev) << r.name;
        EXPECT_EQ(page.nextVisible, r.next) << r.name;
    }
    EXPECT_EQ(nextCardPosition(0, 8), 6);
    EXPECT_EQ(nextCardPosition(6, 8), 7);
    EXPECT_EQ(previousCardPosition(7), 1);
    EXPECT_EQ(previousCardPosition(6), 0);
    EXPECT_EQ(previousCardPosition(3), 0);

    FakeRandom rng;
    rng.values = {0.3, 0.6};
    CardPage random = randomCardPage(2, rng);
    EXPECT_EQ(random.position, -1);
    EXPECT_EQ(random.positions, (std::vector<int>{0, 1}));
    EXPECT_FALSE(random.previousVisible || random.nextVisible);
}

TEST(RecipeCards, CellGeometryAndHitTest)
{
    // W = 605, H = 405: cells 195 x 195 from x = 5, 205, 405 and y = 5, 205.
    EXPECT_EQ(cardCell(0, 605, 405), QRectF(5, 5, 195, 195));
    EXPECT_EQ(cardCell(2, 605, 405), QRectF(405, 5, 195, 195));
    EXPECT_EQ(cardCell(4, 605, 405), QRectF(205, 205, 195, 195));
    struct Row { double x, y; int index; };
    const Row rows[] = {{0, 0, 0}, {210, 10, 1}, {600, 10, 2}, {10, 300, 3}, {604, 404, 5},
                        {605, 10, -1}, {-1, 10, -1}};
    for (const Row& r : rows)
        EXPECT_EQ(cardIndexAt(r.x, r.y, 605, 405), r.index) << r.x << "," << r.y;

    // Taller than the cell: shrunk to the cell height less 22, aspect kept (then less 4).
    EXPECT_EQ(cardPictureSize(200, 150, 100, 200), QSizeF(64 - 4, 128));
    EXPECT_EQ(cardPictureSize(200, 150, 200, 100), QSizeF(196, 96));
}

TEST(RecipeCards, CellTextRule)
{
    auto fixed = [](std::string_view) { return 10.0; };
    // Two characters per line at width 25 (x0 = 0): 10 + 10 * 2 > 25 wraps the wide ones.
    CellTextLayout l = layoutCellText("ab\\ncdあい\r\nx", 0, 0, 25, 0, 10, 12, fixed);
    std::vector<std::pair<double, std::string>> got;
    for (const CellTextPiece& p : l.pieces)
        got.push_back({p.y, p.text});
    const std::vector<std::pair<double, std::string>> want = {
        {0, "a"}, {0, "b"}, {12, "c"}, {12, "d"}, {24, "あ"}, {36, "い"}, {48, "x"}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(l.cut);

    // Overflow: the ellipsis once fewer than two character heights are left.
    CellTextLayout cut = layoutCellText("1\\n2\\n3\\n4\\n5", 0, 0, 100, 40, 10, 12, fixed);
    ASSERT_FALSE(cut.pieces.empty());
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.pieces.back().text, kCardEllipsis);
    for (const CellTextPiece& p : cut.pieces)
        EXPECT_LE(p.y + 10, 40.0) << p.text;
}

TEST(RecipeCards, ReadsChosenRecipesInFileOrder)
{
    TempHome home;
    QImage(4, 2, QImage::Format_RGB32).save(QString::fromStdString(home.file("0001.bmp")));
    const std::string file =
        "@TITLE=\r\n主材料,副材料,料理名\r\n"
        "肉,牛,牛丼,0|0|,3,0,牛肉\\n玉ねぎ,作る,0001.BMP\r\n"
        "肉,ブタ,豚汁,0|0|,3,0,豚肉,作る,\r\n"
        "魚,サバ,サバ味噌,0|0|,3,0,サバ,作る,missing.bmp\r\n";
    writeBytes(home.file("r.csv"), encodeCp932(file).bytes);
    std::vector<CardRecipe> cards = readCardRecipes(home.file("r.csv"), {4, 2});
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].recordNumber, 2);
    EXPECT_EQ(cards[0].name, "牛丼");
    EXPECT_EQ(cards[0].ingredients, "牛肉\\n玉ねぎ");
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(cards[0].picture)).toStdString(),
              QDir::cleanPath(QString::fromStdString(home.file("0001.bmp"))).toStdString());
    EXPECT_EQ(cards[1].recordNumber, 4);
    EXPECT_EQ(cards[1].picture, ""); // missing file: the ingredients are shown
}
