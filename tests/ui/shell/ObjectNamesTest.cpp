// Every window opened as a user opens it, and every control that scripts and
// outside checkers look up: the objectName on the right kind of widget, in the
// right window, with the caption the user reads.

#include "support/Fakes.h"
#include "support/TestSupport.h"
#include "support/WindowTestSupport.h"
#include "core/base/SettingsFile.h"
#include "core/platform/Dialogs.h"
#include "core/platform/PrinterServices.h"
#include "core/search/SearchCriteria.h"
#include "core/search/Vocabulary.h"
#include "ui/printing/PreviewWindow.h"
#include "ui/printing/PrintOptionWindow.h"
#include "ui/printing/PrinterSelectWindow.h"
#include "ui/printing/RecipeCardsWindow.h"
#include "ui/recipes/AuthorWindow.h"
#include "ui/recipes/PictureWindow.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/search/FindWindow.h"
#include "ui/search/KeywordSearchWindow.h"
#include "ui/shell/SplashWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace radovaru {
namespace {

// One control: its objectName, the Qt class it must be (or derive from) and,
// for buttons and check boxes, the caption.
struct Control {
    const char* name;
    const char* kind;
    const char* caption = nullptr;
};

void expectControls(QWidget* window, const char* windowName, const std::vector<Control>& controls)
{
    ASSERT_NE(window, nullptr) << windowName;
    EXPECT_EQ(window->objectName().toStdString(), windowName);
    for (const Control& c : controls) {
        SCOPED_TRACE(std::string(windowName) + " / " + c.name);
        const QList<QObject*> found = window->findChildren<QObject*>(QString::fromUtf8(c.name));
        ASSERT_EQ(found.size(), 1) << "controls of that name";
        QObject* o = found.front();
        EXPECT_TRUE(o->inherits(c.kind)) << "is a " << o->metaObject()->className() << ", not a " << c.kind;
        if (c.caption) {
            auto* b = qobject_cast<QAbstractButton*>(o);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text().toStdString(), c.caption);
        }
    }
}

class ObjectNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<test::TempHome>();
        ASSERT_TRUE(test::seedRecipeHome(*home));
        setDialogs(&fake);
        setPrinterServices(&printers);
        searchCriteria() = SearchCriteria{};
    }
    void TearDown() override
    {
        setDialogs(&testDialogs());
        setPrinterServices(&testPrinterServices());
        home.reset();
    }

    std::unique_ptr<test::TempHome> home;
    FakeDialogs fake;
    FakePrinterServices printers;
};

TEST_F(ObjectNamesTest, RecipeWindow)
{
    RecipeWindow w;
    expectControls(&w, "QKPRNLST", {
        // list and filters
        {"List1", "QListWidget"},
        {"Cmb_bunrui21", "QComboBox"},
        {"Cmb_bunrui22", "QComboBox"},
        {"cmd_all", "QPushButton", "全表示"},
        {"cmd_serch", "QPushButton", "今日のおかずは何にする？"},
        {"Command1", "QPushButton", "レシピ画像一覧"},
        {"Cmd_FileSearch", "QPushButton", "検索"},
        {"Cmd_help", "QPushButton"},
        // file operations
        {"Cmd_FileRead", "QPushButton", "ファイルの切替え(読込)"},
        {"Cmd_FileWrite", "QPushButton", "新規レシピファイル作成"},
        {"Cmd_Fileimport", "QPushButton", "レシピ作者のレシピをインポート"},
        {"Cmd_FileExport", "QPushButton"},
        // editor
        {"Cmb_bunrui11", "QComboBox"},
        {"cmb_bunrui12", "QComboBox"},
        {"Txt_key1", "QLineEdit"},
        {"Chk_noprint", "QCheckBox", "印刷不要"},
        {"Chk_Active", "QCheckBox", "お気入"},
        {"chk_etc_0", "QCheckBox", "メールマガジン発行"},
        {"chk_etc_1", "QCheckBox", "子供不向"},
        {"chk_etc_2", "QCheckBox", "持帰り"},
        {"chk_etc_3", "QCheckBox", "ﾃﾞｰﾄ不向"},
        {"chk_etc_4", "QCheckBox", "宴会可"},
        {"txt_yobi_0", "QPlainTextEdit"},
        {"txt_yobi_1", "QPlainTextEdit"},
        {"txt_yobi_2", "QLineEdit"},
        {"Txt_biko_0", "QLineEdit"},
        {"Txt_biko_1", "QPlainTextEdit"},
        {"Txt_biko_2", "QPlainTextEdit"},
        {"Txt_biko_3", "QLineEdit"},
        {"Txt_biko_4", "QLineEdit"},
        {"Txt_biko_5", "QLineEdit"},
        {"Txt_biko_6", "QLineEdit"},
        {"Txt_biko_7", "QLineEdit"},
        {"Txt_biko_8", "QLineEdit"},
        {"Txt_biko_9", "QLineEdit"},
        {"Txt_biko_10", "QLineEdit"},
        {"Txt_biko_11", "QLineEdit"},
        {"Txt_biko_12", "QLineEdit"},
        {"cmb_mokuteki", "QComboBox"},
        {"cmb_kokuseki", "QComboBox"},
        {"cmb_tema", "QComboBox"},
        {"cmb_cost", "QComboBox"},
        {"cmb_tokusyu", "QComboBox"},
        {"cmb_name", "QComboBox"},
        {"Cmd_Update_0", "QPushButton", "表示"},
        {"Cmd_Update_1", "QPushButton", "追加"},
        {"Cmd_Update_2", "QPushButton", "更新"},
        {"Cmd_Update_3", "QPushButton", "削除"},
        {"Cmd_Update_4", "QPushButton", "ｸﾘｱ"},
        {"Picture3", "QTabBar"},
        {"Picture1_0", "QWidget"},
        {"Picture1_1", "QWidget"},
        // picture
        {"pic1", "QLabel"},
        {"Pic2", "QWidget"},
        {"cmd_gazo", "QPushButton", "…"},
        {"Cmd_clip", "QPushButton", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞ画像貼付"},
        {"Cmd_pic2_del", "QPushButton", "画像ｸﾘｱ"},
        {"Cmd_kaiseki", "QPushButton", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞ解析"},
        // printing
        {"Cmb_Type", "QComboBox"},
        {"Cmb_men", "QComboBox"},
        {"chk_selctstart", "QCheckBox", "選択行より"},
        {"Cmd_print", "QPushButton", "印刷"},
    });
    EXPECT_FALSE(w.findChild<QLabel*>("pic1")->isVisibleTo(&w)) << "pic1 is the hidden full-size holder";
}

TEST_F(ObjectNamesTest, FindDialog)
{
    RecipeWindow w;
    bool seen = false;
    test::whenModal("RURIRODS", [&](QWidget* d) {
        expectControls(d, "RURIRODS", {
            {"Text1", "QLineEdit"},
            {"Command1_0", "QPushButton", "検索"},
            {"Command1_1", "QPushButton", "次検索"},
            {"Cmd_cancel", "QPushButton", "ｷｬﾝｾﾙ"},
        });
        seen = true;
        d->findChild<QAbstractButton*>("Cmd_cancel")->click();
    });
    runFindDialog(&w);
    EXPECT_TRUE(seen);
}

TEST_F(ObjectNamesTest, KeywordSearchWindow)
{
    KeywordSearchWindow w;
    expectControls(&w, "QKRCP_KY", {
        {"cmb_zairyo", "QComboBox"},
        {"lst_zairyo", "QListWidget"},
        {"cmb_mokuteki", "QComboBox"},
        {"cmb_kokuseki", "QComboBox"},
        {"cmb_tema", "QComboBox"},
        {"cmb_cost", "QComboBox"},
        {"cmb_tokusyu", "QComboBox"},
        {"cmb_name", "QComboBox"},
        {"Label1_0", "QLabel"},
        {"Label1_2", "QLabel"},
        {"Label1_3", "QLabel"},
        {"Label1_4", "QLabel"},
        {"Label1_5", "QLabel"},
        {"Label1_6", "QLabel"},
        {"lbl_help", "QLabel"},
        {"cmd_serch", "QPushButton", "何食べたい？"},
        {"Timer1", "QTimer"},
        {"Shape1", "QFrame"},
    });
}

TEST_F(ObjectNamesTest, AuthorWindow)
{
    RecipeWindow w;
    QWidget* author = openAuthorWindow(&w, home->file("RADOVARU.csv"));
    expectControls(author, "QKRCP_NM", {
        {"Label1_0", "QLabel"},
        {"Label1_1", "QLabel"},
        {"Text1", "QPlainTextEdit"},
        {"Text2", "QLineEdit"},
        {"cmd_cancel", "QPushButton", "戻る"},
    });
    delete author;
}

TEST_F(ObjectNamesTest, PictureWindow)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    bool seen = false;
    test::whenModal("QKRCP_PC", [&](QWidget* d) {
        expectControls(d, "QKRCP_PC", {{"Picture1", "QLabel"}});
        seen = true;
        d->close();
    });
    showPictureWindow(picture, nullptr);
    EXPECT_TRUE(seen);
}

TEST_F(ObjectNamesTest, SplashWindow)
{
    QWidget frame;
    SplashWindow w(&frame);
    expectControls(&w, "QKRCP_ST", {
        {"Picture1", "QLabel"},
        {"Label1", "QLabel"},
        {"Label2", "QLabel"},
        {"lbl_version", "QLabel"},
    });
}

TEST_F(ObjectNamesTest, PrintOptionWindow)
{
    PrintOptionWindow w;
    expectControls(&w, "RURIRODO", {
        {"Cmb_Yousi", "QComboBox"},
        {"Txt_y_head", "QLineEdit"},
        {"Txt_y_data", "QLineEdit"},
        {"Txt_x", "QLineEdit"},
        {"Txt_Yohaku", "QLineEdit"},
        {"Cmb_Font_1", "QComboBox"},
        {"Cmb_Font_2", "QComboBox"},
        {"Cmb_Font_3", "QComboBox"},
        {"Cmb_size_1", "QComboBox"},
        {"Cmb_size_2", "QComboBox"},
        {"Cmb_size_3", "QComboBox"},
        {"Cmb_Color_0", "QComboBox"},
        {"Cmb_Color_1", "QComboBox"},
        {"Cmb_Color_2", "QComboBox"},
        {"Cmb_Color_3", "QComboBox"},
        {"Cmb_Color_amikake", "QComboBox"},
        {"Cmb_TitleType", "QComboBox"},
        {"Cmb_linetype", "QComboBox"},
        {"cmb_daisi", "QComboBox"},
        {"Cmb_daisi_Color", "QComboBox"},
        {"Chk_kiritori_color", "QCheckBox", "切取線の色を薄く"},
        {"chk_anaake", "QCheckBox", "A4の時に穴位置印刷"},
        {"Chk_foot_Down", "QCheckBox", "用紙下端まで印刷"},
        {"Chk_imekana", "QCheckBox", "IME自動切替OFF"},
        {"Txt_ID", "QLineEdit"},
        {"Cmd_settei", "QPushButton", "設定内容保管"},
    });
}

TEST_F(ObjectNamesTest, PrinterSelectWindow)
{
    PrinterSelectWindow w;
    expectControls(&w, "QKPRI_BX", {
        {"Combo1", "QComboBox"},
        {"Chk_kakunin_msg", "QCheckBox", "印刷確認メッセージボックス表示"},
        {"cmd_run_0", "QPushButton", "ｷｬﾝｾﾙ"},
        {"cmd_run_1", "QPushButton", "印刷"},
        {"cmd_run_2", "QPushButton", "印刷イメージ"},
    });
}

TEST_F(ObjectNamesTest, PreviewWindow)
{
    PreviewWindow w;
    expectControls(&w, "RURIRODV", {
        {"Pic2", "QWidget"},
        {"Pic1", "QWidget"},
        {"VScroll1", "QScrollBar"},
        {"HScroll1", "QScrollBar"},
        {"Chk_waku", "QCheckBox", "枠ガイド表示"},
        {"Shape1", "QWidget"},
        {"Cmd_ok", "QPushButton", "OK"},
        {"cmd_end", "QPushButton", "ソフト強制終了"},
        {"pic_onepoint", "QLabel"},
    });
    QWidget* pic1 = w.findChild<QWidget*>("Pic1");
    ASSERT_NE(pic1, nullptr);
    EXPECT_TRUE(w.findChild<QWidget*>("Pic2")->isAncestorOf(pic1)) << "the page lies inside the viewport";
    EXPECT_TRUE(pic1->isAncestorOf(w.findChild<QWidget*>("Shape1"))) << "the guide lies on the page";
}

TEST_F(ObjectNamesTest, RecipeCardsWindow)
{
    RecipeWindow w;
    RecipeCardsWindow cards(&w, home->file("RADOVARU.csv"));
    expectControls(&cards, "QKRCP_DP", {
        {"Pic1", "QWidget"},
        {"Picture1", "QLabel"},
        {"cmd_page_0", "QPushButton", "前ページ"},
        {"cmd_page_1", "QPushButton", "次ページ"},
        {"cmd_auto", "QPushButton", "他のおかずを表示する？"},
        {"cmd_cancel", "QPushButton", "戻る"},
    });
    EXPECT_FALSE(cards.findChild<QWidget*>("Picture1")->isVisibleTo(&cards)) << "an off-screen holder";
}

} // namespace
} // namespace radovaru
