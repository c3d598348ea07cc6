// Drives the recipe window QKPRNLST by objectName on a small CP932 recipe
// file: list filters, find, show, add, update, delete and clear, with the
// file's bytes and the messages checked.

#include "support/Fakes.h"
#include "core/platform/Clipboard.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/platform/PictureFile.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipePictures.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/recipes/ThumbnailWidget.h"
#include "core/search/SearchCriteria.h"
#include "core/search/Vocabulary.h"
#include "core/base/SettingsFile.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMimeData>
#include <QUrl>
#include <QDropEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

namespace radovaru {
namespace {

using test::readBytes;
using test::writeBytes;

QString u(const char* s) { return QString::fromUtf8(s); }
std::string sj(const std::string& utf8) { return encodeCp932(utf8).bytes; }

// Records, with every message, whether the recipe window was disabled and the
// busy cursor shown while the message was up.
class WatchingDialogs : public FakeDialogs {
public:
    QWidget* window = nullptr;
    std::vector<bool> busyAtMessage;
    MsgAnswer message(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons,
                      int defaultButton) override
    {
        if (window)
            busyAtMessage.push_back(!window->isEnabled() && QApplication::overrideCursor() != nullptr);
        return FakeDialogs::message(text, title, icon, buttons, defaultButton);
    }
};

class RecipeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<test::TempHome>();
        ASSERT_TRUE(test::seedRecipeHome(*home));
        setDialogs(&fake);
        setClipboard(&clip);
        searchCriteria() = SearchCriteria{};
        window = std::make_unique<RecipeWindow>();
        window->resize(1280, 760);
        fake.window = window.get();
        fake.clear();
    }
    void TearDown() override
    {
        window.reset();
        setDialogs(&testDialogs());
        setClipboard(nullptr);
        home.reset();
    }

    template <typename T> T* get(const char* name)
    {
        T* w = window->findChild<T*>(u(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { get<QPushButton>(name)->click(); }
    std::string fileBytes() { return readBytes(home->file("RADOVARU.csv")); }

    // Record numbers of the List1 rows.
    std::vector<int> listed()
    {
        std::vector<int> out;
        auto* list = get<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return out;
    }
    int selectedRecord()
    {
        auto items = get<QListWidget>("List1")->selectedItems();
        return items.isEmpty() ? -1 : items.front()->data(Qt::UserRole).toInt();
    }
    void selectRecord(int record)
    {
        auto* list = get<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == record)
                list->setCurrentRow(i);
    }
    void choose(const char* comboName, const QString& text)
    {
        auto* c = get<QComboBox>(comboName);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void showRecord(int record)
    {
        selectRecord(record);
        click("Cmd_Update_0");
    }
    QString text(const char* name)
    {
        QWidget* w = window->findChild<QWidget*>(u(name));
        if (auto* l = qobject_cast<QLineEdit*>(w))
            return l->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            return p->toPlainText();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        ADD_FAILURE() << name;
        return {};
    }
    void expectIdle()
    {
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    std::unique_ptr<test::TempHome> home;
    WatchingDialogs fake;
    FakeClipboard clip;
    std::unique_ptr<RecipeWindow> window;
};

// The lines of the fixture (CP932 bytes with CR LF).
const std::string kHead = "@TITLE=テストの本\r\n@作者=太郎\r\n@URL=\r\n@MAIL=\r\n"
                          "主材料,副材料,料理名,フラグ,お気入り,習熟度,材料,作り方,添付,人数,特徴,コツ,種類,国籍,"
                          "手間,費用,特殊,作者,時間,登録日,塩分,カロリー,ビタミン,蛋白質,糖質,野菜,果物,\r\n";
const std::string kSaba = "魚,サバ,サバの味噌煮,1|0|,2,0,サバ,煮る,,,,,主菜,和風,本格的,普通,,妻\r\n";
const std::string kTonjiru = "肉,ブタ,豚汁,0|0|0|0|0|0|0|,3,0,豚肉,煮る,,,,,汁物,和風,普通,格安,,夫\r\n";
const std::string kStew = "肉, 牛 ,ビーフシチュー,0|0|0|0|0|0|0|,5,1,牛肉,煮込む,,,,,主菜,洋風,本格的,リッチ,,Taro\r\n";
const std::string kGyudon =
    "\"肉\",\"牛\",\"牛丼\",\"0|1|0|1|0|0|1|\",\"4\",\"2\",\"牛肉\\nたまねぎ\",\"１．煮る。\\n２．盛る。\","
    "\"gyu.bmp\",\"2\",\"甘辛\",\"弱火で\",\"主菜\",\"和風\",\"簡単手軽\",\"普通\",\"\",\"自分\",\"15分\","
    "\"2001/1/1\",\"1g\",\"600\",\"B\",\"20g\",\"80g\",\"玉ねぎ\",\"10g\",\"りんご\",\"extra1\",\"\",\"extra3\",\"\"\r\n";
const std::string kYasai = "野菜,,野菜炒め,0|1|0|0|0|0|0|,3,0,キャベツ,炒める,,,,,副菜,中華,簡単,格安,,自分\r\n";

TEST_F(RecipeWindowTest, LoadsTheFileIntoTheList)
{
    EXPECT_EQ(window->objectName(), "QKPRNLST");
    EXPECT_EQ(window->windowTitle(), u("RECIPE - RADOVARU.csv"));
    EXPECT_EQ(listed(), (std::vector<int>{2, 3, 4, 5, 6}));
    auto* list = get<QListWidget>("List1");
    EXPECT_EQ(list->item(0)->text(), u("魚\t サバの味噌煮"));
    EXPECT_EQ(list->item(2)->text(), u("肉\t ビーフシチュー"));
    EXPECT_EQ(get<QComboBox>("Cmb_bunrui21")->currentText(), u("全て"));
    EXPECT_EQ(get<QComboBox>("Cmb_bunrui21")->itemText(0), u("検索結果"));
    EXPECT_EQ(window->currentRecord(), -1);
    EXPECT_EQ(text("cmb_ninki"), u("3"));
    EXPECT_EQ(text("cmb_syujyuku"), u(""));
    EXPECT_FALSE(get<ThumbnailWidget>("Pic2")->hasPicture());
}

TEST_F(RecipeWindowTest, CategoryFiltersListWhatTheirRulesSay)
{
    struct Case {
        const char* name;
        const char* category;
        const char* sub; // nullptr: leave the sub-category empty
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"all", "全て", nullptr, {2, 3, 4, 5, 6}},
        {"all, only an empty item", "全て", " その他", {6}},
        {"group", "肉", nullptr, {3, 4, 5}},
        {"group and item, item trimmed", "肉", " 牛", {4, 5}},
        {"favourites", "お気入", nullptr, {5, 6}},
        {"genre by purpose", "ジャンル", "主菜", {2, 4, 5}},
        {"group with no recipes", "卵", nullptr, {}},
    };
    // The recipe shown in the editor stays selected wherever it is listed.
    showRecord(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose("Cmb_bunrui21", u(c.category));
        if (c.sub)
            choose("Cmb_bunrui22", u(c.sub));
        EXPECT_EQ(listed(), c.expected);
        const bool listsShown = std::find(c.expected.begin(), c.expected.end(), 4) != c.expected.end();
        EXPECT_EQ(selectedRecord(), listsShown ? 4 : -1);
        expectIdle();
    }
}

TEST_F(RecipeWindowTest, SearchResultCategoryAppliesTheStoredCriteria)
{
    searchCriteria().group = "肉";
    searchCriteria().items = "牛,";
    choose("Cmb_bunrui21", u("検索結果"));
    EXPECT_EQ(listed(), (std::vector<int>{4, 5}));
    searchCriteria() = SearchCriteria{};
    searchCriteria().cost = "格安";
    choose("Cmb_bunrui21", u("検索結果"));
    EXPECT_EQ(listed(), (std::vector<int>{3, 6}));
}

// Answers each find dialog in turn: a keyword and the button index (-1 cancel).
struct FindAnswers {
    std::deque<std::pair<QString, int>> answers;
    std::vector<QString> shownKeywords;
    QTimer timer;
    FindAnswers()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != "RURIRODS" || answers.empty())
                return;
            auto [keyword, button] = answers.front();
            answers.pop_front();
            auto* text = modal->findChild<QLineEdit*>("Text1");
            shownKeywords.push_back(text->text());
            text->setText(keyword);
            const char* name = button == 0 ? "Command1_0" : button == 1 ? "Command1_1" : "Cmd_cancel";
            modal->findChild<QPushButton*>(name)->click();
        });
        timer.start();
    }
};

TEST_F(RecipeWindowTest, FindWalksTheHitsAndEnds)
{
    choose("Cmb_bunrui21", u("魚"));
    FindAnswers answers;
    // "煮" is in records 2, 3 and 4 (and 5's method "煮る。").
    answers.answers = {{u("煮"), 0}, {u("煮"), 1}, {u("煮"), 1}, {u("煮"), 0}, {u("煮"), -1}};
    click("Cmd_FileSearch");
    EXPECT_TRUE(answers.answers.empty());
    // The first hit switched the list to every recipe; the last "検索" started over.
    EXPECT_EQ(get<QComboBox>("Cmb_bunrui21")->currentText(), u("全て"));
    EXPECT_EQ(selectedRecord(), 2);
    EXPECT_EQ(window->currentRecord(), 2);
    EXPECT_EQ(text("Txt_key1"), u("サバの味噌煮"));
    EXPECT_TRUE(fake.messages().empty());
    EXPECT_EQ(answers.shownKeywords.front(), u(""));
    expectIdle();
}

TEST_F(RecipeWindowTest, FindNextPastTheLastHitSaysSo)
{
    FindAnswers answers;
    // Lower-case letters find the upper-case ones of "Taro".
    answers.answers = {{u("taro"), 0}, {u("taro"), 1}};
    click("Cmd_FileSearch");
    EXPECT_TRUE(answers.answers.empty());
    EXPECT_EQ(fake.messages(), (std::vector<std::string>{"検索終了"}));
    EXPECT_EQ(window->currentRecord(), 4);
    expectIdle();
}

TEST_F(RecipeWindowTest, ShowFillsEveryControl)
{
    showRecord(5);
    EXPECT_EQ(window->currentRecord(), 5);
    EXPECT_EQ(text("Cmb_bunrui11"), u("肉"));
    EXPECT_EQ(text("cmb_bunrui12").trimmed(), u("牛"));
    EXPECT_EQ(text("Txt_key1"), u("牛丼"));
    EXPECT_EQ(get<QCheckBox>("Chk_noprint")->checkState(), Qt::Unchecked);
    EXPECT_EQ(get<QCheckBox>("Chk_Active")->checkState(), Qt::Checked);
    const Qt::CheckState etc[5] = {Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(get<QCheckBox>(("chk_etc_" + std::to_string(i)).c_str())->checkState(), etc[i]) << i;
    EXPECT_EQ(text("cmb_ninki"), u("4"));
    EXPECT_EQ(text("cmb_syujyuku"), u("2"));
    EXPECT_EQ(text("txt_yobi_0"), u("牛肉\nたまねぎ"));
    EXPECT_EQ(text("txt_yobi_1"), u("１．煮る。\n２．盛る。"));
    EXPECT_EQ(text("txt_yobi_2"), u("gyu.bmp"));
    EXPECT_EQ(text("cmb_tema"), u("簡単"));
    EXPECT_EQ(text("cmb_mokuteki"), u("主菜"));
    EXPECT_EQ(text("cmb_name"), u("自分"));
    const std::pair<const char*, const char*> biko[] = {
        {"Txt_biko_0", "2"},        {"Txt_biko_1", "甘辛"},    {"Txt_biko_2", "弱火で"},
        {"Txt_biko_9", "15分"},     {"Txt_biko_10", "2001/1/1"}, {"Txt_biko_11", "1g"},
        {"Txt_biko_12", "600"},     {"Txt_biko_3", "B"},       {"Txt_biko_4", "20g"},
        {"Txt_biko_5", "80g"},      {"Txt_biko_6", "玉ねぎ"},  {"Txt_biko_7", "10g"},
        {"Txt_biko_8", "りんご"}};
    for (auto [name, value] : biko)
        EXPECT_EQ(text(name), u(value)) << name;
    // A short flag list leaves the missing flags clear.
    showRecord(2);
    EXPECT_EQ(get<QCheckBox>("Chk_noprint")->checkState(), Qt::Checked);
    EXPECT_EQ(get<QCheckBox>("Chk_Active")->checkState(), Qt::Unchecked);
    EXPECT_EQ(get<QCheckBox>("chk_etc_4")->checkState(), Qt::Unchecked);
    expectIdle();
}

TEST_F(RecipeWindowTest, FileButtonsSwitchCreateAndImport)
{
    QDir(QString::fromStdString(home->path())).mkdir("sub");
    writeBytes(home->file("sub/b.csv"), sj(kHead + kYasai));
    showRecord(3);
    fake.files = {home->file("sub/b.csv")};
    click("Cmd_FileRead");
    EXPECT_EQ(fake.messages(),
              std::vector<std::string>{"レシピファイルを読み込みました\r\n「.\\sub\\b.csv」\r\n\r\n    レシピ数：1\r\n"});
    EXPECT_EQ(fake.busyAtMessage, std::vector<bool>{true});
    EXPECT_EQ(listed(), std::vector<int>{2});
    EXPECT_EQ(window->windowTitle(), u("RECIPE - b.csv"));
    EXPECT_EQ(window->currentRecord(), -1);
    EXPECT_EQ(ReadSetting("", "FILE"), ".\\sub\\b.csv");
    expectIdle();

    // Another author's recipe is added beside the own ones.
    writeBytes(home->file("other.csv"), sj("@TITLE=他\r\n主材料\r\n野菜,,野菜炒め,0|0|,3,0,,,,,,,,,,,,花子\r\n"));
    fake.clear();
    fake.files = {home->file("other.csv")};
    click("Cmd_Fileimport");
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_NE(fake.messages()[0].find("    追加レシピ数：1\r\n    更新レシピ数：0\r\n    合計レシピ数：2\r\n"),
              std::string::npos);
    EXPECT_EQ(listed(), (std::vector<int>{2, 3}));
    expectIdle();

    fake.clear();
    fake.inputs = {std::string("newbook")};
    click("Cmd_FileWrite");
    EXPECT_TRUE(fake.messages().empty());
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(window->windowTitle(), u("RECIPE - newbook.csv"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(home->file("newbook/newbook.csv"))));
    expectIdle();
}

TEST_F(RecipeWindowTest, DoubleClickShowsTheRecipe)
{
    auto* list = get<QListWidget>("List1");
    selectRecord(4);
    emit list->itemDoubleClicked(list->currentItem());
    EXPECT_EQ(window->currentRecord(), 4);
    EXPECT_EQ(text("Txt_key1"), u("ビーフシチュー"));
    EXPECT_EQ(text("cmb_name"), u("Taro"));
}

TEST_F(RecipeWindowTest, HelpShowsTheCategoryText)
{
    click("Cmd_help");
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].text, categoryHelpText());
    EXPECT_EQ(fake.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(fake.busyAtMessage, std::vector<bool>{true});
    expectIdle();
}

TEST_F(RecipeWindowTest, RefusalsChangeNothing)
{
    const std::string before = fileBytes();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string message;
    };
    const Case cases[] = {
        {"show without a selection", [&] { click("Cmd_Update_0"); }, "一覧から選択してください"},
        {"delete without a selection", [&] { click("Cmd_Update_3"); }, "一覧から選択してください"},
        {"add with a blank dish name",
         [&] {
             get<QLineEdit>("Txt_key1")->setText(u("  "));
             click("Cmd_Update_1");
         },
         "表題が青色の項目は必須入力です"},
        {"update with no recipe shown",
         [&] {
             get<QLineEdit>("Txt_key1")->setText(u("何か"));
             click("Cmd_Update_2");
         },
         "一覧から選択してください"},
        {"text the file cannot hold, its removal declined",
         [&] {
             get<QLineEdit>("Txt_key1")->setText(u("カレー"));
             get<QPlainTextEdit>("txt_yobi_1")->setPlainText(QString::fromUtf8("辛い\xF0\x9F\x8C\xB6"));
             fake.answers = {MsgAnswer::No};
             click("Cmd_Update_1");
         },
         "レシピファイルに保存できない文字があります。\n作り方: 「\xF0\x9F\x8C\xB6」(U+1F336)\n\n"
         "これらの文字を取り除いて保存しますか"},
        {"clipboard without a picture", [&] { click("Cmd_clip"); }, "クリップボードに画像を保管してください"},
        {"clipboard with no recipe shown",
         [&] {
             clip.imageValue = QImage(4, 4, QImage::Format_RGB32);
             click("Cmd_clip");
         },
         "画像保管したいレシピ内容を一旦表示してから、\r\n画像貼り付けしてください"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click("Cmd_Update_4");
        fake.clear();
        c.act();
        EXPECT_EQ(fake.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(fake.busyAtMessage.back(), true);
        EXPECT_EQ(fileBytes(), before);
        expectIdle();
    }
}

TEST_F(RecipeWindowTest, UpdateMovesTheRecipeToItsSortedPlaceAndSelectsIt)
{
    showRecord(2);
    get<QLineEdit>("Txt_key1")->setText(u("  アジフライ "));
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_Update_2");
    EXPECT_EQ(fake.messages(), std::vector<std::string>{"「アジフライ」を更新します"});
    EXPECT_EQ(fake.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(fileBytes(),
              sj(kHead
                 + "\"魚\",\"サバ\",\"アジフライ\",\"1|0|0|0|0|0|0|\",\"2\",\"0\",\"サバ\",\"煮る\",\"\",\"\",\"\",\"\","
                   "\"主菜\",\"和風\",\"本格的\",\"普通\",\"\",\"妻\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                 + kTonjiru + kStew + kGyudon + kYasai));
    EXPECT_EQ(window->currentRecord(), 2);
    EXPECT_EQ(selectedRecord(), 2);

    // A new group sends it to the end of the file.
    choose("Cmb_bunrui11", u("野菜"));
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_Update_2");
    EXPECT_EQ(window->currentRecord(), 6);
    EXPECT_EQ(selectedRecord(), 6);
    EXPECT_EQ(get<QListWidget>("List1")->selectedItems().front()->text(), u("野菜\t アジフライ"));

    // Cancel at the question writes nothing.
    const std::string before = fileBytes();
    fake.answers = {MsgAnswer::Cancel};
    click("Cmd_Update_2");
    EXPECT_EQ(fileBytes(), before);
    expectIdle();
}

// Puts a folder where the recipe file was, so that the rewrite cannot
// replace it.
void blockReplacement(const std::string& target)
{
    QFile::remove(QString::fromStdString(target));
    QDir().mkpath(QString::fromStdString(target + "/blocker"));
}

TEST_F(RecipeWindowTest, FailedRewriteIsReportedNotTakenForSuccess)
{
    showRecord(3);
    get<QLineEdit>("Txt_key1")->setText(u("豚汁改"));
    setRecipeRewriteHook(blockReplacement);
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_Update_2");
    setRecipeRewriteHook(nullptr);
    ASSERT_EQ(fake.messages().size(), 2u);
    EXPECT_EQ(fake.messages()[1].rfind("レシピファイル「", 0), 0u) << fake.messages()[1];
    EXPECT_NE(fake.messages()[1].find("ファイルは変更前のままです。"), std::string::npos);
    EXPECT_EQ(fake.busyAtMessage, (std::vector<bool>{true, true}));
    // The editor keeps what the user typed.
    EXPECT_EQ(text("Txt_key1"), u("豚汁改"));
    expectIdle();
}

TEST_F(RecipeWindowTest, AnotherProgramsLineSurvivesAndTheRightRecipeIsDeleted)
{
    // While the window shows the file, a sync client puts a recipe first.
    const std::string aji = "魚,アジ,アジの塩焼き,0|0|0|0|0|0|0|,3,0,アジ,焼く,,,,,主菜,和風,普通,格安,,妻\r\n";
    const std::string ours = fileBytes();
    const std::string theirs = sj(kHead + aji + kSaba + kTonjiru + kStew + kGyudon + kYasai);

    struct Step { const char* name; const char* button; int record; };
    const Step steps[] = {
        {"delete", "Cmd_Update_3", 3},
        {"update", "Cmd_Update_2", 3},
        {"add", "Cmd_Update_1", 3},
    };
    for (const Step& s : steps) {
        writeBytes(home->file("RADOVARU.csv"), ours);
        window->refreshRecipeList();
        showRecord(s.record); // 豚汁 in the list the window read
        writeBytes(home->file("RADOVARU.csv"), theirs);
        get<QLineEdit>("Txt_key1")->setText(u("豚汁改"));
        fake.clear();
        fake.answers = {MsgAnswer::Ok, MsgAnswer::Ok};
        click(s.button);
        ASSERT_FALSE(fake.messages().empty()) << s.name;
        EXPECT_EQ(fake.messages().back(), changedOutsideMessage(home->file("RADOVARU.csv"))) << s.name;
        EXPECT_EQ(fileBytes(), theirs) << s.name;
        expectIdle();
        // The list was read again: 豚汁 is record 4 now.
        EXPECT_EQ(listed(), (std::vector<int>{2, 3, 4, 5, 6, 7})) << s.name;
    }

    // Shown from the old list, a row would name another recipe (豚汁's row
    // is サバ's record now): the list is read again instead.
    writeBytes(home->file("RADOVARU.csv"), ours);
    window->refreshRecipeList();
    showRecord(2); // サバの味噌煮
    selectRecord(3); // 豚汁 in this list
    writeBytes(home->file("RADOVARU.csv"), theirs);
    fake.clear();
    click("Cmd_Update_0");
    EXPECT_EQ(fake.messages(), std::vector<std::string>{changedOutsideMessage(home->file("RADOVARU.csv"))});
    EXPECT_EQ(text("Txt_key1"), u("サバの味噌煮")) << "the editor keeps what it showed";
    EXPECT_EQ(listed(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    expectIdle();
    // So are the photo cards, which read the records by the rows' numbers.
    writeBytes(home->file("RADOVARU.csv"), ours);
    window->refreshRecipeList();
    writeBytes(home->file("RADOVARU.csv"), theirs);
    fake.clear();
    bool cardsShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget(); m && m->objectName() == "QKRCP_DP") {
            cardsShown = true;
            m->close();
        }
    });
    watch.start(0);
    click("Command1");
    watch.stop();
    EXPECT_FALSE(cardsShown);
    EXPECT_EQ(fake.messages(), std::vector<std::string>{changedOutsideMessage(home->file("RADOVARU.csv"))});
    EXPECT_EQ(listed(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // A find's hit is a number of the file as it is now: the row of the
    // recipe found is selected and shown.
    writeBytes(home->file("RADOVARU.csv"), ours);
    window->refreshRecipeList();
    writeBytes(home->file("RADOVARU.csv"), theirs);
    fake.clear();
    {
        FindAnswers answers;
        answers.answers = {{u("豚汁"), 0}, {u("豚汁"), -1}};
        click("Cmd_FileSearch");
    }
    EXPECT_TRUE(fake.messages().empty());
    EXPECT_EQ(selectedRecord(), 4);
    EXPECT_EQ(text("Txt_key1"), u("豚汁"));
    EXPECT_EQ(listed(), (std::vector<int>{2, 3, 4, 5, 6, 7}));

    fake.clear();
    window->refreshRecipeList();
    selectRecord(4);
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_Update_3");
    EXPECT_EQ(fileBytes(), sj(kHead + aji + kSaba + kStew + kGyudon + kYasai));
}

TEST_F(RecipeWindowTest, AddKeepsExtraFieldsOfTheShownRecipeButNotAfterClear)
{
    showRecord(5);
    get<QLineEdit>("Txt_key1")->setText(u("牛丼2"));
    click("Cmd_Update_1");
    EXPECT_TRUE(fake.messages().empty());
    const std::string added =
        "\"肉\",\"牛\",\"牛丼2\",\"0|1|0|1|0|0|1|\",\"4\",\"2\",\"牛肉\\nたまねぎ\",\"１．煮る。\\n２．盛る。\","
        "\"gyu.bmp\",\"2\",\"甘辛\",\"弱火で\",\"主菜\",\"和風\",\"簡単\",\"普通\",\"\",\"自分\",\"15分\","
        "\"2001/1/1\",\"1g\",\"600\",\"B\",\"20g\",\"80g\",\"玉ねぎ\",\"10g\",\"りんご\",\"extra1\",\"\",\"extra3\"\r\n";
    EXPECT_EQ(fileBytes(), sj(kHead + kSaba + kTonjiru + kStew + kGyudon + added + kYasai));
    // The editor is cleared and the new recipe selected in the list.
    EXPECT_EQ(window->currentRecord(), -1);
    EXPECT_EQ(text("Txt_key1"), u(""));
    EXPECT_EQ(selectedRecord(), 6);

    get<QLineEdit>("Txt_key1")->setText(u("卵焼き"));
    choose("Cmb_bunrui11", u("卵"));
    click("Cmd_Update_1");
    const std::string plain = "\"卵\",\"\",\"卵焼き\",\"0|0|0|0|0|0|0|\",\"3\",\"0\",\"\",\"\",\"\",\"\",\"\",\"\","
                              "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(fileBytes(), sj(kHead + kSaba + kTonjiru + kStew + kGyudon + added + kYasai + plain));
    EXPECT_EQ(selectedRecord(), 8);
    expectIdle();
}

TEST_F(RecipeWindowTest, DeleteAsksAboutThePictureOnlyWhenItExists)
{
    // Record 5 names gyu.bmp, which does not exist yet.
    selectRecord(5);
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_Update_3");
    EXPECT_EQ(fake.messages(), std::vector<std::string>{"「肉\t 牛丼」を削除します"});
    EXPECT_EQ(fake.shown[0].defaultButton, 2);
    EXPECT_EQ(fileBytes(), sj(kHead + kSaba + kTonjiru + kStew + kYasai));
    EXPECT_EQ(window->currentRecord(), -1);
    EXPECT_EQ(listed(), (std::vector<int>{2, 3, 4, 5}));

    // Now a record whose picture exists, with the Delete key on the list.
    writeBytes(home->file("RADOVARU.csv"), sj(kHead + kGyudon));
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(home->file("gyu.bmp")), "BMP");
    click("cmd_all");
    fake.clear();
    fake.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    selectRecord(2);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(get<QListWidget>("List1"), &del);
    ASSERT_EQ(fake.messages().size(), 2u);
    EXPECT_EQ(fake.messages()[1], "画像ファイル[" + home->file("gyu.bmp") + "]を削除しますか");
    EXPECT_EQ(fake.shown[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(fake.shown[1].defaultButton, 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(home->file("gyu.bmp"))));
    EXPECT_EQ(fileBytes(), sj(kHead));
    expectIdle();
}

TEST_F(RecipeWindowTest, EnterShowsAndShiftArrowsWalkTheGroups)
{
    auto* list = get<QListWidget>("List1");
    selectRecord(3);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    EXPECT_EQ(window->currentRecord(), 3);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::sendEvent(list, &right);
    EXPECT_EQ(selectedRecord(), 6);
    EXPECT_EQ(window->currentRecord(), 6);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(list, &left);
    EXPECT_EQ(selectedRecord(), 5);
    EXPECT_EQ(window->currentRecord(), 6);
    // Shift with a vertical arrow shows the row it lands on; Ctrl+Shift does not.
    QKeyEvent upPress(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
    QApplication::sendEvent(list, &upPress);
    QKeyEvent upRelease(QEvent::KeyRelease, Qt::Key_Up, Qt::ShiftModifier);
    QApplication::sendEvent(list, &upRelease);
    EXPECT_EQ(selectedRecord(), 4);
    EXPECT_EQ(window->currentRecord(), 4);
    QKeyEvent downPress(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(list, &downPress);
    QKeyEvent downRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(list, &downRelease);
    EXPECT_EQ(window->currentRecord(), 4);
}

TEST_F(RecipeWindowTest, PastedPictureGetsTheNextNumberAndIsSaved)
{
    for (const char* n : {"0001.bmp", "0007.bmp"})
        QImage(2, 2, QImage::Format_RGB32).save(QString::fromStdString(home->file(n)), "BMP");
    showRecord(3);
    QImage red(40, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    clip.imageValue = red;
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_clip");
    EXPECT_EQ(fake.messages(), std::vector<std::string>{"「豚汁」を更新します"});
    EXPECT_EQ(text("txt_yobi_2"), u("0008.bmp"));
    EXPECT_TRUE(QImage(QString::fromStdString(home->file("0008.bmp"))).size() == red.size());
    EXPECT_NE(fileBytes().find(sj("\"豚汁\",\"0|0|0|0|0|0|0|\",\"3\",\"0\",\"豚肉\",\"煮る\",\"0008.bmp\"")),
              std::string::npos);
    EXPECT_TRUE(clip.imageValue.isNull());
    EXPECT_TRUE(get<ThumbnailWidget>("Pic2")->hasPicture());
    expectIdle();

    // A name of ten letters is too long with its extension.
    get<QLineEdit>("txt_yobi_2")->setText(u("abcdefghij"));
    clip.imageValue = red;
    fake.clear();
    click("Cmd_clip");
    EXPECT_EQ(fake.messages(),
              std::vector<std::string>{"画像名「abcdefghij.BMP」は8文字以下でお願いします。\r\n\r\n（.BMPを除く、半角文字8文字以下）"});
}

TEST_F(RecipeWindowTest, LargePastedPictureIsStoredAtPrintSize)
{
    showRecord(3);
    // A screenshot-sized picture with a transparent corner, as browsers copy.
    QImage big(4000, 3000, QImage::Format_ARGB32);
    big.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            big.setPixel(x, y, qRgba(0, 0, 0, 0));
    clip.imageValue = big;
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_clip");
    EXPECT_EQ(fake.messages(), std::vector<std::string>{"「豚汁」を更新します"});
    const QImage stored(QString::fromStdString(home->file("0001.bmp")));
    EXPECT_EQ(stored.size(), QSize(kPictureSharpSide, kPictureSharpSide * 3 / 4));
    EXPECT_EQ(stored.pixel(0, 0), qRgb(255, 255, 255)) << "transparency is white paper";
    EXPECT_LT(QFileInfo(QString::fromStdString(home->file("0001.bmp"))).size(), 9LL << 20);
}

TEST_F(RecipeWindowTest, PastedPictureThatCannotBeWrittenStopsTheUpdate)
{
    QTemporaryDir elsewhere; // outside the recipe folder
    const std::string outside = elsewhere.filePath("x.bmp").toStdString();
    writeBytes(outside, "keep me");
    ASSERT_TRUE(QFile::link(QString::fromStdString(outside), QString::fromStdString(home->file("LINK.BMP"))));
    showRecord(3);
    const std::string before = fileBytes();
    const QString boxBefore = text("txt_yobi_2");
    QImage red(40, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    clip.imageValue = red;
    get<QLineEdit>("txt_yobi_2")->setText(u("link"));
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_clip");
    EXPECT_EQ(fake.messages(), (std::vector<std::string>{"「豚汁」を更新します",
                                                        pictureProblemMessage(PictureProblem::NotOverwritten, home->file("LINK.BMP"))}));
    EXPECT_EQ(fileBytes(), before) << "the record is not updated with a picture that was not written";
    EXPECT_EQ(readBytes(outside), "keep me");
    EXPECT_EQ(text("txt_yobi_2"), boxBefore) << "the refused name is not left to be saved later";

    // A later update stores the record's own name, not the refused one.
    fake.clear();
    fake.answers = {MsgAnswer::Ok};
    click("Cmd_Update_2");
    EXPECT_EQ(fileBytes().find("LINK"), std::string::npos);
    EXPECT_EQ(fileBytes().find("link"), std::string::npos);
}

namespace {

// Drags data onto a widget and drops it there, as a file manager or a
// browser would; true when the widget took the drop.
bool dropOn(QWidget* target, QMimeData* data)
{
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

TEST_F(RecipeWindowTest, DroppedPictureFileOrImageBecomesTheRecipesPicture)
{
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(QString::fromStdString(home->file("Dish.jpg")), "JPEG"));
    writeBytes(home->file("notes.txt"), "not a picture");
    showRecord(3);
    const std::string before = fileBytes();
    auto* ingredients = get<QPlainTextEdit>("txt_yobi_0");
    const QString ingredientsBefore = ingredients->toPlainText();
    auto urls = [](const std::string& path) {
        auto* m = new QMimeData;
        m->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        return std::unique_ptr<QMimeData>(m);
    };

    // A file on the thumbnail: named as if chosen with "…", not copied.
    auto file = urls(home->file("Dish.jpg"));
    EXPECT_TRUE(dropOn(get<ThumbnailWidget>("Pic2"), file.get()));
    EXPECT_EQ(text("txt_yobi_2"), u("Dish.jpg"));
    EXPECT_TRUE(get<ThumbnailWidget>("Pic2")->hasPicture());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(fake.messages().empty());

    // Anything else carrying files is refused, and no field gets its URL.
    struct Refused { const char* name; std::function<std::unique_ptr<QMimeData>()> data; };
    const Refused refused[] = {
        {"a text file", [&] { return urls(home->file("notes.txt")); }},
        {"a folder", [&] { return urls(home->path()); }},
        {"a web address", [] {
             auto* m = new QMimeData;
             m->setUrls({QUrl("https://example.org/dish.jpg")});
             return std::unique_ptr<QMimeData>(m);
         }},
    };
    for (const Refused& r : refused) {
        auto data = r.data();
        EXPECT_FALSE(dropOn(ingredients->viewport(), data.get())) << r.name;
        EXPECT_FALSE(dropOn(get<QLineEdit>("txt_yobi_2"), data.get())) << r.name;
        EXPECT_FALSE(dropOn(get<ThumbnailWidget>("Pic2"), data.get())) << r.name;
        EXPECT_EQ(ingredients->toPlainText(), ingredientsBefore) << r.name;
        EXPECT_EQ(text("txt_yobi_2"), u("Dish.jpg")) << r.name;
    }

    // Image data (from a browser) on the ingredients: as if pasted.
    get<QLineEdit>("txt_yobi_2")->clear();
    auto image = std::make_unique<QMimeData>();
    image->setImageData(photo);
    fake.answers = {MsgAnswer::Ok};
    EXPECT_TRUE(dropOn(ingredients->viewport(), image.get()));
    EXPECT_EQ(fake.messages(), std::vector<std::string>{"「豚汁」を更新します"});
    EXPECT_EQ(text("txt_yobi_2"), u("0001.bmp"));
    EXPECT_EQ(QImage(QString::fromStdString(home->file("0001.bmp"))).size(), photo.size());
    EXPECT_EQ(ingredients->toPlainText(), ingredientsBefore);
    EXPECT_NE(fileBytes().find("0001.bmp"), std::string::npos);
}

TEST_F(RecipeWindowTest, PhonePhotoShowsUprightInTheThumbnail)
{
    // Stored lying on its side (red left, blue right) with the tag that
    // turns it a quarter clockwise: upright, red is on top.
    writeBytes(home->file("IMG_0001.JPG"), test::jpegWithOrientation(test::redBlueHalves(400, 300), 6));
    showRecord(3);
    fake.files = {home->file("IMG_0001.JPG")};
    click("cmd_gazo");
    EXPECT_EQ(text("txt_yobi_2"), u("IMG_0001.JPG"));
    auto* thumbnail = get<ThumbnailWidget>("Pic2");
    ASSERT_TRUE(thumbnail->hasPicture());
    const QImage shot = thumbnail->grab().toImage(); // lays the window out first
    const QRect r = thumbnail->pictureRect();
    EXPECT_LT(r.width(), r.height()) << "portrait, as the camera was held";
    const qreal dpr = shot.devicePixelRatio(); // 2 under QT_SCALE_FACTOR=2
    auto at = [&](int x, int y) { return shot.pixelColor(qRound(x * dpr), qRound(y * dpr)); };
    const QColor top = at(r.center().x(), r.top() + r.height() / 4);
    const QColor bottom = at(r.center().x(), r.bottom() - r.height() / 4);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 60);
    EXPECT_GT(bottom.blue(), 200);
    EXPECT_LT(bottom.red(), 60);
    if (const char* path = std::getenv("RADOVARU_SHOT")) // a PNG path: a picture of the window
        window->grab().save(QString::fromLocal8Bit(path));
}

TEST_F(RecipeWindowTest, PhonePhotoBytesPastedOrDroppedAreStoredUpright)
{
    // A phone photo copied or dragged as JPEG bytes, lying on its side with
    // the tag that turns it upright: the bitmap written has red on top. A
    // bitmap keeps no tag, so a sideways one would stay sideways for good.
    const std::string phone = test::jpegWithOrientation(test::redBlueHalves(400, 300), 6);
    auto jpegData = [&] {
        // Beside the bytes, the bitmap a toolkit decodes from them without
        // the tag, as the desktop clipboard offers it.
        auto* m = new QMimeData;
        m->setImageData(test::redBlueHalves(400, 300));
        m->setData("image/jpeg", QByteArray(phone.data(), qsizetype(phone.size())));
        return m;
    };
    struct Row { const char* name; std::function<bool()> give; };
    const Row rows[] = {
        {"pasted from the clipboard", [&] {
             setClipboard(nullptr); // the desktop clipboard, offscreen: this process's own
             QGuiApplication::clipboard()->setMimeData(jpegData());
             click("Cmd_clip");
             setClipboard(&clip);
             return true;
         }},
        {"dropped on the thumbnail", [&] {
             std::unique_ptr<QMimeData> data(jpegData());
             return dropOn(get<ThumbnailWidget>("Pic2"), data.get());
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        showRecord(3);
        get<QLineEdit>("txt_yobi_2")->clear();
        QFile::remove(QString::fromStdString(home->file("0001.bmp")));
        fake.clear();
        fake.answers = {MsgAnswer::Ok};
        EXPECT_TRUE(r.give());
        EXPECT_EQ(fake.messages(), std::vector<std::string>{"「豚汁」を更新します"});
        const QImage stored(QString::fromStdString(home->file("0001.bmp")));
        ASSERT_EQ(stored.size(), QSize(300, 400));
        EXPECT_GT(qRed(stored.pixel(150, 80)), 200);
        EXPECT_LT(qBlue(stored.pixel(150, 80)), 60);
        EXPECT_GT(qBlue(stored.pixel(150, 320)), 200);
    }
}

TEST_F(RecipeWindowTest, ChosenBitmapIsNamedByItsFolderAndShown)
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::green);
    img.save(QString::fromStdString(home->file("Mine.bmp")), "BMP");
    QDir(QString::fromStdString(home->path())).mkdir("elsewhere");
    img.save(QString::fromStdString(home->file("elsewhere/far.bmp")), "BMP");
    showRecord(3);
    const std::string before = fileBytes();

    fake.files = {home->file("Mine.bmp")};
    click("cmd_gazo");
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].request.filter,
              "画像 (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.webp)|*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;"
              "*.webp|ＢＭＰ (*.bmp)|*.bmp|全て (*.*)|*.*||");
    EXPECT_EQ(text("txt_yobi_2"), u("Mine.bmp"));
    EXPECT_TRUE(get<ThumbnailWidget>("Pic2")->hasPicture());

    fake.files = {home->file("elsewhere/far.bmp")};
    click("cmd_gazo");
    EXPECT_EQ(text("txt_yobi_2").toStdString(), home->file("elsewhere/far.bmp"));
    // Choosing only names the file: nothing is written until add or update.
    EXPECT_EQ(fileBytes(), before);

    // "画像ｸﾘｱ" empties the thumbnail and keeps the name.
    click("Cmd_pic2_del");
    EXPECT_FALSE(get<ThumbnailWidget>("Pic2")->hasPicture());
    EXPECT_EQ(text("txt_yobi_2").toStdString(), home->file("elsewhere/far.bmp"));

    // A cancelled dialog changes nothing.
    fake.files = {""};
    click("cmd_gazo");
    EXPECT_EQ(text("txt_yobi_2").toStdString(), home->file("elsewhere/far.bmp"));
    expectIdle();
}

TEST_F(RecipeWindowTest, DoubleClickOnTheThumbnailOpensThePictureWindow)
{
    writeBytes(home->file("RADOVARU.csv"), sj(kHead + kGyudon));
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    img.save(QString::fromStdString(home->file("gyu.bmp")), "BMP");
    click("cmd_all");
    showRecord(2);
    QString caption;
    QSize pictureSize;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->objectName(), "QKRCP_PC");
        caption = modal->windowTitle();
        pictureSize = modal->findChild<QWidget*>("Picture1")->size();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(modal->findChild<QWidget*>("Picture1"), &key);
    });
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(get<ThumbnailWidget>("Pic2"), &dbl);
    EXPECT_EQ(caption, u("画像"));
    EXPECT_EQ(pictureSize, QSize(120, 80));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RecipeWindowTest, ThumbnailKeepsTheAspectRatio)
{
    const QSize area(240, 180);
    EXPECT_EQ(ThumbnailWidget::fittedSize({400, 100}, area), QSize(240, 60));
    EXPECT_EQ(ThumbnailWidget::fittedSize({100, 400}, area), QSize(45, 180));
    EXPECT_EQ(ThumbnailWidget::fittedSize({240, 180}, area), QSize(240, 180));

    // Drawn: a wide red picture fills the width at the top, white below.
    writeBytes(home->file("RADOVARU.csv"), sj(kHead + kGyudon));
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide.save(QString::fromStdString(home->file("gyu.bmp")), "BMP");
    click("cmd_all");
    showRecord(2);
    auto* pic = get<ThumbnailWidget>("Pic2");
    pic->resize(244, 184);
    const QImage shot = pic->grab().toImage();
    const QRect r = pic->pictureRect();
    EXPECT_EQ(r.topLeft(), pic->contentsRect().topLeft());
    EXPECT_EQ(r.size(), ThumbnailWidget::fittedSize({400, 100}, pic->contentsRect().size()));
    EXPECT_EQ(QColor(shot.pixel(r.center())), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(r.center().x(), r.bottom() + 20)), QColor(Qt::white));
}

TEST_F(RecipeWindowTest, DamagedBitmapShowsAnEmptyThumbnail)
{
    writeBytes(home->file("RADOVARU.csv"), sj(kHead + kGyudon));
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.save(QString::fromStdString(home->file("gyu.bmp")), "BMP");
    std::string bytes = readBytes(home->file("gyu.bmp"));
    writeBytes(home->file("gyu.bmp"), bytes.substr(0, bytes.size() / 2));
    click("cmd_all");
    showRecord(2);
    EXPECT_EQ(text("Txt_key1"), u("牛丼"));
    EXPECT_FALSE(get<ThumbnailWidget>("Pic2")->hasPicture());
}

} // namespace
} // namespace radovaru

namespace radovaru {
namespace {

TEST(RecipeWindowStart, EmptyHomeListsTheTwoSampleRecipes)
{
    test::TempHome home;
    ASSERT_TRUE(WriteDefaultVocabulary());
    FakeDialogs fake;
    setDialogs(&fake);
    {
        RecipeWindow window;
        auto* list = window.findChild<QListWidget*>("List1");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), u("ごはん\t ごはんコロッケ"));
        EXPECT_EQ(list->item(1)->text(), u("麺\t ラーメン焼きそば"));
        EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 2);
        EXPECT_EQ(window.windowTitle(), u("RECIPE - RADOVARU.csv"));
        EXPECT_TRUE(fake.messages().empty());
    }
    setDialogs(&testDialogs());
}

// Pasted text with characters the file cannot hold: one question names them
// all with their boxes; yes removes them and saves, and no NUL reaches the file.
TEST_F(RecipeWindowTest, UnholdableCharactersAreNamedOnceAndRemovedOnYes)
{
    get<QLineEdit>("Txt_key1")->setText(QString::fromUtf8("カレー\xE2\x99\xA1"));
    get<QPlainTextEdit>("txt_yobi_0")->setPlainText(QString::fromUtf8("肉\xF0\x9F\x8D\x96 200g") + QChar(0) + "x");
    get<QPlainTextEdit>("txt_yobi_1")->setPlainText(QString::fromUtf8("煮る\xF0\x9F\x8D\x96\xE2\x99\xA1"));
    fake.clear();
    fake.answers = {MsgAnswer::Yes};
    click("Cmd_Update_1");

    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0],
              "レシピファイルに保存できない文字があります。\n"
              "料理名: 「\xE2\x99\xA1」(U+2661)\n"
              "材料/分量: 「\xF0\x9F\x8D\x96」(U+1F356)、(U+0000)\n"
              "作り方: 「\xF0\x9F\x8D\x96」(U+1F356)、「\xE2\x99\xA1」(U+2661)\n\n"
              "これらの文字を取り除いて保存しますか");
    EXPECT_EQ(fake.shown[0].buttons, MsgButtons::YesNo);
    const std::string bytes = fileBytes();
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    EXPECT_NE(bytes.find(encodeCp932("\"カレー\"").bytes), std::string::npos);
    EXPECT_NE(bytes.find(encodeCp932("\"肉 200gx\"").bytes), std::string::npos);
    expectIdle();
}

} // namespace
} // namespace radovaru
