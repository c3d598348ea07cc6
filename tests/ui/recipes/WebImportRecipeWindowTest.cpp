// "Webページ取込" pressed in the real recipe window with a fake fetch: the
// clipboard's address, the editor filled, the picture held until "追加"
// stores it beside the recipe file; failures leave the editor alone.

#include "core/base/SettingsFile.h"
#include "core/platform/Clipboard.h"
#include "core/platform/Dialogs.h"
#include "core/search/Vocabulary.h"
#include "core/search/WebImport.h"
#include "core/platform/Cp932.h"
#include "support/Fakes.h"
#include "support/TestSupport.h"
#include "support/RecipeWindowFixture.h"
#include "support/WindowTestSupport.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/recipes/ThumbnailWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace radovaru {
namespace {

class WebImportRecipeWindowTest : public test::RecipeWindowFixture {
protected:
    void SetUp() override
    {
        setWebFetcher(&fetcher);
        RecipeWindowFixture::SetUp();
    }
    void TearDown() override
    {
        RecipeWindowFixture::TearDown();
        setWebFetcher(nullptr);
    }
    QStringList bitmaps() const
    {
        return QDir(QString::fromStdString(home->path())).entryList({"*.bmp", "*.BMP"}, QDir::Files);
    }
    void planRecipePage()
    {
        fetcher.plan("https://example.jp/r/12", test::readBytes(test::dataPath("webimport/nikujaga.html")));
        fetcher.plan("https://example.jp/r/nikujaga.png", test::readBytes(test::dataPath("webimport/nikujaga.png")),
                     "image/png");
    }

    FakeWebFetcher fetcher;
};

TEST_F(WebImportRecipeWindowTest, ClipboardAddressFillsTheEditorAndAddStoresIt)
{
    auto* author = get<QComboBox>("cmb_name");
    const int wife = author->findText("妻");
    ASSERT_GE(wife, 0);
    author->setCurrentIndex(wife);
    get<QLineEdit>("Txt_biko_3")->setText("ビタミンC"); // left from the recipe shown before
    planRecipePage();
    clip.textValue = "  https://example.jp/r/12\n";
    const std::string fileBefore = test::readBytes(home->file("RADOVARU.csv"));

    auto* button = get<QPushButton>("Cmd_webimport");
    EXPECT_EQ(button->text(), "Webページ取込");
    button->click();

    // The address came from the clipboard (the fake input box keeps the
    // proposed text); the page and its picture were fetched.
    ASSERT_EQ(fetcher.requests.size(), 2u);
    EXPECT_EQ(fetcher.requests[0].url, "https://example.jp/r/12");
    EXPECT_EQ(text("Txt_key1"), "ほっこり肉じゃが");
    EXPECT_EQ(text("txt_yobi_0"), "牛こま切れ肉 150g\nじゃがいも 3個\n玉ねぎ 1個\nしょうゆ 大さじ2");
    EXPECT_EQ(text("txt_yobi_1"), "【下ごしらえ】\n1. じゃがいもは皮をむいて4等分に切る。\n2. 玉ねぎはくし形に切る。\n"
                                  "【煮る】\n3. 鍋で肉を炒め、野菜を加える。\n4. 調味料を入れて20分煮る。");
    EXPECT_EQ(text("Txt_biko_0"), "2～3");
    EXPECT_EQ(text("Txt_biko_1"), "甘辛い家庭の味。\n出典: https://example.jp/r/12");
    EXPECT_EQ(text("Txt_biko_3"), "");
    EXPECT_EQ(text("Txt_biko_9"), "35分");
    EXPECT_EQ(text("Txt_biko_11"), "2.1");
    EXPECT_EQ(text("Txt_biko_12"), "320");
    EXPECT_EQ(text("cmb_kokuseki"), "和風");
    EXPECT_EQ(text("Cmb_bunrui11"), "肉");
    EXPECT_EQ(text("cmb_name"), "妻");
    EXPECT_TRUE(get<ThumbnailWidget>("Pic2")->hasPicture());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.messages().empty());

    // Nothing is stored until "追加".
    EXPECT_EQ(test::readBytes(home->file("RADOVARU.csv")), fileBefore);
    EXPECT_TRUE(bitmaps().isEmpty());

    if (const char* shot = std::getenv("RADOVARU_SHOT"))
        window->grab().save(QString::fromLocal8Bit(shot));

    get<QPushButton>("Cmd_Update_1")->click();
    ASSERT_EQ(bitmaps().size(), 1);
    const QString bmp = bitmaps().front();
    QImage stored(QString::fromStdString(home->path()) + bmp);
    EXPECT_EQ(stored.size(), QSize(40, 30));
    const std::string file = test::readBytes(home->file("RADOVARU.csv"));
    EXPECT_NE(file.find(encodeCp932("\"ほっこり肉じゃが\"").bytes), std::string::npos);
    EXPECT_NE(file.find("\"" + bmp.toStdString() + "\""), std::string::npos);
    // The downloaded picture never was on the clipboard: the address stays.
    EXPECT_EQ(clip.imagesSet, 0);
    EXPECT_EQ(clip.textValue, "  https://example.jp/r/12\n");
}

TEST_F(WebImportRecipeWindowTest, FailuresLeaveTheEditorAlone)
{
    get<QLineEdit>("Txt_key1")->setText("前のまま");

    // A page that is not there.
    dialogs.inputs = {std::string("https://example.jp/none")};
    get<QPushButton>("Cmd_webimport")->click();
    EXPECT_EQ(dialogs.lastMessage(), fetchErrorMessage(FetchResult{FetchError::NotFound, 404, {}, {}, {}, {}}));
    EXPECT_EQ(text("Txt_key1"), "前のまま");

    // A page that is no recipe.
    fetcher.plan("https://example.jp/news", "<html><body><h1>お知らせ</h1><p>休業します。</p></body></html>");
    dialogs.inputs = {std::string("https://example.jp/news")};
    get<QPushButton>("Cmd_webimport")->click();
    EXPECT_EQ(dialogs.lastMessage(), kNotARecipePageMessage);
    EXPECT_EQ(text("Txt_key1"), "前のまま");

    // Cancelled at the address.
    const std::size_t fetches = fetcher.requests.size();
    dialogs.inputs = {std::nullopt};
    get<QPushButton>("Cmd_webimport")->click();
    EXPECT_EQ(fetcher.requests.size(), fetches);
    EXPECT_EQ(text("Txt_key1"), "前のまま");
    EXPECT_TRUE(window->isEnabled());
}

// An empty address asks for a saved page; one without Recipe data goes
// through the text analyser, and the cook is told to check it.
TEST_F(WebImportRecipeWindowTest, SavedPageWithoutRecipeData)
{
    clip.textValue = "材料 きゅうり"; // no address: nothing proposed
    dialogs.inputs = {std::string()};
    dialogs.files = {test::dataPath("webimport/asazuke_text.html")};
    get<QPushButton>("Cmd_webimport")->click();
    ASSERT_GE(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, "file");
    EXPECT_TRUE(fetcher.requests.empty());
    EXPECT_EQ(text("Txt_key1"), "きゅうりの浅漬け");
    EXPECT_EQ(text("txt_yobi_0"), "きゅうり 2本\n塩 小さじ1/2");
    EXPECT_NE(dialogs.lastMessage().find("本文を解析しました"), std::string::npos);
    EXPECT_FALSE(get<ThumbnailWidget>("Pic2")->hasPicture());
}

} // namespace
} // namespace radovaru
