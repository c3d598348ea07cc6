#include "ui/shell/MainWindow.h"

#include "support/Fakes.h"
#include "core/platform/Clipboard.h"
#include "core/platform/Dialogs.h"
#include "core/platform/PrinterServices.h"
#include "core/search/RecipeAnalyser.h"
#include "core/base/AboutTexts.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "support/ShellFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace radovaru;
using radovaru::test::TempHome;
using radovaru::test::readBytes;
using radovaru::test::writeBytes;

namespace {

class MainWindowTest : public test::ShellFixture {
protected:
    bool versionBoxShown() const
    {
        for (const auto& s : fake.shown)
            if (s.title == "バージョン情報")
                return true;
        return false;
    }
};

struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool visible;
};

void expectItems(const MainWindow& w, const std::vector<Item>& items)
{
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        auto* a = w.findChild<QAction*>(i.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), i.caption);
        EXPECT_EQ(a->shortcut().toString().toStdString(), i.shortcut);
        EXPECT_EQ(a->isVisible(), i.visible);
    }
}

TEST_F(MainWindowTest, MenusInModeCrd)
{
    TempHome home;
    MainWindow w;
    ASSERT_TRUE(w.load(false));
    EXPECT_EQ(w.objectName(), "RADOVARU");
    EXPECT_EQ(w.windowTitle(), "RADOVARU");
    EXPECT_EQ(programGlobals().currentMode, "crd");
    expectItems(w, {
        {"mnu_frmfile", "ﾌｧｲﾙ(&F)", "", true},
        {"mnu_FileSearch", "検索", "Ctrl+F", true},
        {"mnu_FileRead", "ファイルの切替え(読込)", "Ctrl+R", true},
        {"mnu_FileWrite", "新規レシピファイル作成", "Ctrl+W", true},
        {"mnu_FileImport", "レシピ作者のレシピをインポート", "Ctrl+I", true},
        {"mnu_FileExport", "", "Ctrl+O", false},
        {"mnu_help", "ヘルプ(便利な使いかた)", "Ctrl+H", true},
        {"mnu_preview", "プレビュー", "Ctrl+P", true},
        {"mnu_option", "用紙サイズ設定", "Ctrl+S", true},
        {"mnu_Version", "バージョン情報", "", true},
        {"mnu_end", "終了(&E)", "", true},
        {"mnu_Frmcrd", "レシピ(&R)", "", true},
        {"mnu_name", "レシピ作者紹介", "", true},
        {"mnu_satuei", "料理の撮影法", "", true},
    });
    EXPECT_TRUE(w.findChild<QAction*>("mnu_bar0")->isSeparator());
    EXPECT_NE(w.recipeSubWindow(), nullptr);
    EXPECT_EQ(w.recipeSubWindow()->widget()->objectName(), "QKPRNLST");

    // The print-option mode shows RURIRODO modally, then returns to the mode
    // that was current.
    bool optionsShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(top); d && d->objectName() == "RURIRODO" && d->isVisible()) {
                optionsShown = true;
                d->reject();
            }
    });
    closer.start(10);
    w.SwitchMode("option");
    closer.stop();
    EXPECT_TRUE(optionsShown);
    EXPECT_EQ(programGlobals().currentMode, "crd");
    EXPECT_TRUE(w.mnu_FileRead->isVisible());

    // Any other mode leaves the six mode items hidden and captionless.
    w.SwitchMode("card");
    for (const char* n : {"mnu_FileSearch", "mnu_FileRead", "mnu_FileWrite", "mnu_FileImport",
                          "mnu_FileExport", "mnu_help"}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(w.findChild<QAction*>(n)->isVisible());
        EXPECT_TRUE(w.findChild<QAction*>(n)->text().isEmpty());
    }
    // Opening the recipe menu brings mode crd back, with one recipe window.
    emit w.mnu_Frmcrd->aboutToShow();
    EXPECT_EQ(programGlobals().currentMode, "crd");
    EXPECT_TRUE(w.mnu_FileSearch->isVisible());
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);

    if (const char* out = std::getenv("RADOVARU_SHOT_DIR")) {
        w.mnu_frmfile->popup(QPoint(0, 0));
        w.mnu_frmfile->grab().save(QString(out) + "/file-menu.png");
        w.mnu_frmfile->close();
    }
    w.mnu_preview->trigger();
    EXPECT_TRUE(w.mnu_preview->isChecked());
    w.mnu_preview->trigger();
    EXPECT_FALSE(w.mnu_preview->isChecked());
}

TEST_F(MainWindowTest, RecipeWindowKeysLeaveTheFrameShortcutsUnambiguous)
{
    // A key bound twice fires neither binding, so the recipe window (its system menu
    // included) must not take a key of the frame's menus.
    TempHome home;
    MainWindow w;
    ASSERT_TRUE(w.load(false));
    QMdiSubWindow* sub = w.recipeSubWindow();
    ASSERT_NE(sub, nullptr);
    QList<QAction*> childActions = sub->findChildren<QAction*>();
    if (sub->systemMenu())
        childActions += sub->systemMenu()->actions();
    for (QMenu* menu : {w.mnu_frmfile, w.mnu_Frmcrd})
        for (QAction* frameAction : menu->actions())
            for (const QKeySequence& key : frameAction->shortcuts())
                for (QAction* a : childActions) {
                    SCOPED_TRACE(key.toString().toStdString());
                    EXPECT_FALSE(a->shortcuts().contains(key)) << a->text().toStdString();
                }
}

TEST_F(MainWindowTest, MenuItemsPressTheActiveChildsButtons)
{
    TempHome home;
    MainWindow w;
    ASSERT_TRUE(w.load(false));

    auto* child = new QWidget;
    std::map<std::string, int> clicks;
    for (const char* name : {"Cmd_FileRead", "Cmd_FileWrite", "Cmd_Fileimport", "Cmd_FileExport",
                             "Cmd_FileSearch", "Cmd_help"}) {
        auto* b = new QPushButton(name, child);
        b->setObjectName(name);
        QObject::connect(b, &QPushButton::clicked, [&clicks, name] { ++clicks[name]; });
    }
    QMdiSubWindow* sub = w.mdiArea()->addSubWindow(child);
    sub->show();
    w.mdiArea()->setActiveSubWindow(sub);

    const std::pair<QAction*, const char*> rows[] = {
        {w.mnu_FileRead, "Cmd_FileRead"},     {w.mnu_FileWrite, "Cmd_FileWrite"},
        {w.mnu_FileImport, "Cmd_Fileimport"}, {w.mnu_FileExport, "Cmd_FileExport"},
        {w.mnu_FileSearch, "Cmd_FileSearch"}, {w.mnu_help, "Cmd_help"},
    };
    for (const auto& [action, button] : rows) {
        SCOPED_TRACE(button);
        action->trigger();
        EXPECT_EQ(clicks[button], 1);
    }
    EXPECT_FALSE(w.pressButton("Cmd_kaiseki")); // not on this child
}

TEST_F(MainWindowTest, VersionBoxAfterFirstStartAndVersionChangeOnly)
{
    TempHome home;
    {
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        EXPECT_EQ(w.startUpResult(), FirstStart);
        EXPECT_TRUE(versionBoxShown());
        EXPECT_EQ(fake.shown.back().text, versionInfoText());
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(home.file("radovaru.txt"))));
    }
    fake.clear();
    {
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        EXPECT_EQ(w.startUpResult(), NormalStart);
        EXPECT_FALSE(versionBoxShown());
    }
    // A new version shows the box again and leaves the user's vocabulary alone.
    WriteSetting("", "VERSION", "1.01.00");
    writeBytes(home.file("radovaru.txt"), "[材料]\r\n肉\r\n");
    fake.clear();
    {
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        EXPECT_EQ(w.startUpResult(), NewVersion);
        EXPECT_TRUE(versionBoxShown());
    }
    EXPECT_EQ(readBytes(home.file("radovaru.txt")), "[材料]\r\n肉\r\n");
}

TEST_F(MainWindowTest, ClipStartFillsTheEditorFromTheClipboard)
{
    FakeClipboard clip;
    clip.textValue = "肉じゃが\n\n材料（2人分）\nじゃがいも 2個\n牛肉 100g\n\n作り方\n1. 切る\n2. 煮る\n";
    setClipboard(&clip);
    const std::string title = AnalyseRecipeText(clip.textValue).title;
    ASSERT_FALSE(title.empty());
    for (bool withClip : {false, true}) {
        SCOPED_TRACE(withClip);
        TempHome home;
        MainWindow w;
        ASSERT_TRUE(w.load(withClip));
        auto* name = w.recipeSubWindow()->widget()->findChild<QLineEdit*>("Txt_key1");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text().toStdString(), withClip ? title : "");
    }
    setClipboard(nullptr);
}

TEST_F(MainWindowTest, SecondCopyEndsWithoutAFrame)
{
    TempHome home;
    InstanceLock running(home.path());
    MainWindow w;
    EXPECT_FALSE(w.load(false));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fake.messages(), std::vector<std::string>{"既に起動されています"});
}

TEST_F(MainWindowTest, CloseBoxStoresPositionEndDoesNot)
{
    TempHome home;
    {
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        w.move(100, 60);
        const double tpp = w.twipsPerPixel();
        const QPoint p = w.frameGeometry().topLeft();
        w.close(); // as the window's close box does
        EXPECT_EQ(ReadSetting("", "X"), std::to_string(std::lround(p.x() * tpp)));
        EXPECT_EQ(ReadSetting("", "Y"), std::to_string(std::lround(p.y() * tpp)));
    }
    WriteSetting("", "X", "1234");
    WriteSetting("", "Y", "567");
    {
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        w.move(300, 200);
        w.mnu_end->trigger();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(ReadSetting("", "X"), "1234");
    EXPECT_EQ(ReadSetting("", "Y"), "567");
}

TEST_F(MainWindowTest, StoredPositionPlacesTheFrameWithinReach)
{
    struct Case {
        const char* name;
        int x, y; // twips
        bool onScreen;
    };
    const Case cases[] = {
        {"on the screen", 1500, 750, true},
        {"far to the right", 10000000, 750, false}, // comes up centred
        {"above the screen", 1500, -10000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        writeBytes(home.file("RADOVARU.ini"), "[RADOVARU]\r\nVERSION=1.02.01\r\nX=" + std::to_string(c.x)
                                                  + "\r\nY=" + std::to_string(c.y) + "\r\n");
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        const double tpp = w.twipsPerPixel();
        const QRect avail = w.screen()->availableGeometry();
        const QRect f = w.frameGeometry();
        EXPECT_GE(f.height(), static_cast<int>(8655 / tpp));
        // The frame's top-left corner is on the screen, and so is all of it
        // that fits.
        EXPECT_TRUE(avail.contains(f.topLeft()));
        if (f.width() <= avail.width())
            EXPECT_LE(f.right(), avail.right());
        if (f.height() <= avail.height())
            EXPECT_LE(f.bottom(), avail.bottom());
        if (!c.onScreen)
            continue;
        // Where it fits, the stored place holds.
        EXPECT_EQ(f.top(), static_cast<int>(c.y / tpp));
        if (f.width() + 100 <= avail.width())
            EXPECT_EQ(f.left(), static_cast<int>(c.x / tpp));
    }
}

} // namespace
