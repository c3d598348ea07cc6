#include "ui/printing/RecipeCardsWindow.h"

#include "support/FakeRecipeWindow.h"
#include "support/Fakes.h"
#include "core/platform/Random.h"
#include "ui/search/KeywordSearchWindow.h"
#include "core/search/Vocabulary.h"

#include <QComboBox>
#include <QListWidget>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace radovaru;
using namespace radovaru::test;

namespace {

std::vector<std::string> recipes(int n)
{
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) {
        char line[256];
        std::snprintf(line, sizeof line, "肉,牛,料理%02d,0|0|,3,0,牛肉%d00g\\nたまねぎ 1個,作る", i, i);
        out.push_back(line);
    }
    return out;
}

struct Cards {
    TempHome home;
    FakeRandom rng;
    std::unique_ptr<FakeRecipeWindow> list;
    std::unique_ptr<RecipeCardsWindow> window;

    explicit Cards(const std::vector<std::string>& lines, int selectRow)
    {
        setRandom(&rng);
        list = std::make_unique<FakeRecipeWindow>(writeRecipeFile(home, lines));
        if (selectRow >= 0)
            list->List1->setCurrentRow(selectRow);
        window = std::make_unique<RecipeCardsWindow>(list.get(), list->path);
    }
    ~Cards() { setRandom(nullptr); }
    void show()
    {
        window->show();
        QApplication::processEvents();
    }
    std::vector<int> records() const
    {
        std::vector<int> out;
        for (int p : window->shownPositions())
            out.push_back(list->List1->item(p)->data(Qt::UserRole).toInt());
        return out;
    }
};

void press(QWidget* w, QPoint at)
{
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(RecipeCardsWindow, PagesThroughTheList)
{
    Cards c(recipes(8), 0);
    c.show();
    EXPECT_EQ(c.window->objectName(), "QKRCP_DP");
    EXPECT_EQ(c.window->windowTitle(), "検索結果");
    EXPECT_EQ(c.window->shownPositions(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(c.window->cmd_page_0->isHidden());
    EXPECT_FALSE(c.window->cmd_page_1->isHidden());

    c.window->cmd_page_1->click();
    EXPECT_EQ(c.window->shownPositions(), (std::vector<int>{6, 7}));
    EXPECT_EQ(c.records(), (std::vector<int>{8, 9}));
    EXPECT_EQ(c.list->List1->currentRow(), 6);
    EXPECT_FALSE(c.window->cmd_page_0->isHidden());
    EXPECT_TRUE(c.window->cmd_page_1->isHidden());

    c.window->cmd_page_0->click();
    EXPECT_EQ(c.window->shownPositions().front(), 0);

    Cards three(recipes(3), 0);
    three.show();
    EXPECT_EQ(three.window->shownPositions().size(), 3u);
    EXPECT_TRUE(three.window->cmd_page_0->isHidden());
    EXPECT_TRUE(three.window->cmd_page_1->isHidden());
}

TEST(RecipeCardsWindow, PageButtonsKeepTheirPlaceWhenTheOtherAppears)
{
    Cards c(recipes(14), 0);
    c.show();
    ASSERT_TRUE(c.window->cmd_page_0->isHidden());
    const QPoint next = c.window->cmd_page_1->pos();
    c.window->cmd_page_1->click(); // page 2 of 3: both buttons
    QApplication::processEvents();
    ASSERT_FALSE(c.window->cmd_page_0->isHidden());
    ASSERT_FALSE(c.window->cmd_page_1->isHidden());
    EXPECT_EQ(c.window->cmd_page_1->pos(), next);
    const QPoint previous = c.window->cmd_page_0->pos();
    c.window->cmd_page_1->click(); // the last page: 次ページ goes
    QApplication::processEvents();
    ASSERT_TRUE(c.window->cmd_page_1->isHidden());
    EXPECT_EQ(c.window->cmd_page_0->pos(), previous);
}

TEST(RecipeCardsWindow, RandomChoiceWithoutSelection)
{
    Cards c(recipes(40), -1);
    // One choice takes exactly these seven numbers (a repeat is drawn again),
    // so however often showing the window redraws, the choice is the same.
    c.rng.plan({0.5, 0.5, 0.999, 0.0, 0.26, 0.74, 0.1});
    c.show();
    EXPECT_EQ(c.window->shownPositions(), (std::vector<int>{0, 4, 10, 20, 29, 39}));
    EXPECT_TRUE(c.window->cmd_page_0->isHidden());
    EXPECT_TRUE(c.window->cmd_page_1->isHidden());
    c.rng.plan({0.3, 0.35, 0.6, 0.65, 0.9, 0.95}); // "他のおかずを表示する？"
    c.window->cmd_auto->click();
    EXPECT_EQ(c.window->shownPositions(), (std::vector<int>{12, 14, 24, 26, 36, 38}));
    EXPECT_TRUE(c.list->List1->selectedItems().isEmpty());
}

TEST(RecipeCardsWindow, CardClickSelectsAndShowsTheRecipe)
{
    Cards c(recipes(8), 6);
    c.show();
    ASSERT_EQ(c.window->shownPositions(), (std::vector<int>{6, 7}));
    const QRectF second = cardCell(1, c.window->Pic1->width(), c.window->Pic1->height());
    press(c.window->Pic1, second.center().toPoint());
    EXPECT_EQ(c.list->List1->currentRow(), 7);
    EXPECT_EQ(c.list->shownRecords, (std::vector<int>{9}));
    EXPECT_EQ(c.window->result(), QDialog::Accepted);
    EXPECT_FALSE(c.window->isVisible());

    // A press on an empty cell does nothing.
    Cards d(recipes(2), 0);
    d.show();
    press(d.window->Pic1, cardCell(4, d.window->Pic1->width(), d.window->Pic1->height())
                              .center()
                              .toPoint());
    EXPECT_TRUE(d.list->shownRecords.empty());
    EXPECT_TRUE(d.window->isVisible());
}

TEST(RecipeCardsWindow, MinimumSizeAndEmptyList)
{
    Cards c(recipes(2), 0);
    c.show();
    c.window->resize(100, 100);
    QApplication::processEvents();
    const int minimum = 5000 * c.window->logicalDpiX() / 1440;
    EXPECT_GE(c.window->width(), minimum);
    EXPECT_GE(c.window->height(), 5000 * c.window->logicalDpiY() / 1440);

    Cards empty({}, -1);
    empty.show();
    EXPECT_TRUE(empty.window->shownPositions().empty());
    EXPECT_TRUE(empty.window->Pic1->image.isNull());
    // No recipe, no position to page from.
    EXPECT_TRUE(empty.window->cmd_page_0->isHidden());
    EXPECT_TRUE(empty.window->cmd_page_1->isHidden());
}

TEST(RecipeCardsWindow, CardsStayInsideTheirCells)
{
    TempHome home;
    // Photographs: one wide, one tall; the other cards show their ingredients.
    QImage wide(320, 160, QImage::Format_RGB32);
    wide.fill(QColor(200, 120, 40));
    QImage tall(90, 400, QImage::Format_RGB32);
    tall.fill(QColor(40, 160, 90));
    ASSERT_TRUE(wide.save(QString::fromStdString(home.file("0001.bmp")), "BMP"));
    ASSERT_TRUE(tall.save(QString::fromStdString(home.file("0002.bmp")), "BMP"));
    std::string longText;
    for (int i = 1; i <= 40; ++i)
        longText += "材料その" + std::to_string(i) + " 大さじ" + std::to_string(i % 4 + 1) + "\\n";
    const std::vector<std::string> lines = {
        "肉,牛,ビーフシチュー,0|0|,3,0,牛肉 300g,作る,0001.BMP",
        "肉,ブタ,豚の生姜焼き,0|0|,3,0,豚肉,作る,0002.bmp",
        "肉,ブタ,具だくさん豚汁（長い材料）,0|0|,3,0," + longText + ",作る",
        "魚,サバ,サバの味噌煮,0|0|,3,0,サバ 2切れ\\n味噌 大さじ2\\n砂糖 大さじ1\\nしょうが 1片,作る,missing.bmp",
        "野菜,なす,とても長い名前の料理でセルの幅に収まらないなすの揚げびたし,0|0|,3,0,なす 3本\\nだし 200cc,作る",
        "ごはん,ごはん,ごはんコロッケ,0|1|0|0|0|0|0|,3,0,冷やご飯\\nじゃがいも,作る",
    };
    FakeRandom rng;
    setRandom(&rng);
    FakeRecipeWindow list(writeRecipeFile(home, lines));
    list.List1->setCurrentRow(0);
    RecipeCardsWindow window(&list, list.path);
    window.resize(780, 560);
    window.show();
    QApplication::processEvents();
    setRandom(nullptr);
    ASSERT_EQ(window.shownPositions().size(), 6u);

    const QImage& img = window.Pic1->image;
    ASSERT_FALSE(img.isNull());
    const char* shot = std::getenv("RADOVARU_SHOT_DIR");
    if (shot) {
        window.grab().save(QString(shot) + "/QKRCP_DP.png");
        WriteDefaultVocabulary();
        KeywordSearchWindow search;
        search.show();
        search.cmb_zairyo->setCurrentText("肉");
        search.lst_zairyo->item(0)->setSelected(true);
        search.lst_zairyo->item(7)->setSelected(true);
        QApplication::processEvents();
        search.grab().save(QString(shot) + "/QKRCP_KY.png");
    }
    // Drawn in device pixels: twice the widget's size at a scale factor of 2
    // (this test also runs so), laid out in the widget's own pixels.
    const qreal dpr = window.Pic1->devicePixelRatioF();
    EXPECT_EQ(img.devicePixelRatio(), dpr);
    EXPECT_EQ(img.size(), (QSizeF(window.Pic1->size()) * dpr).toSize());
    auto pixel = [&](double x, double y) { return img.pixel(int(x * dpr), int(y * dpr)); };
    // Every pixel outside the cells stays white.
    const int w = window.Pic1->width(), h = window.Pic1->height();
    auto inCell = [&](double x, double y) {
        for (int i = 0; i < kCardCells; ++i) {
            QRectF c = cardCell(i, w, h);
            QRectF r(std::round(c.left()), std::round(c.top()), std::round(c.width()),
                     std::round(c.height()));
            if (r.contains(x, y))
                return true;
        }
        return false;
    };
    int stray = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!inCell((x + 0.5) / dpr, (y + 0.5) / dpr) && img.pixel(x, y) != qRgb(255, 255, 255))
                ++stray;
    EXPECT_EQ(stray, 0);
    // The wide photograph fills its cell's width; the card text is blue.
    const QRectF first = cardCell(0, w, h);
    EXPECT_EQ(pixel(qRound(first.center().x()), qRound(first.top()) + 40), qRgb(200, 120, 40));
    bool blue = false;
    for (int y = qRound(first.top()) + 2; y < qRound(first.top()) + 18 && !blue; ++y)
        for (int x = qRound(first.left()) + 2; x < qRound(first.left()) + 80 && !blue; ++x)
            blue = qBlue(pixel(x, y)) > 200 && qRed(pixel(x, y)) < 100;
    EXPECT_TRUE(blue);
}
