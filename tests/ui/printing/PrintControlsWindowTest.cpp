#include "ui/printing/PrintControls.h"

#include "support/Fakes.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "ui/printing/PreviewWindow.h"
#include "core/printing/PrintRun.h"
#include "core/printing/PrintSession.h"
#include "ui/printing/PrinterSelectWindow.h"
#include "ui/printing/QtPrintOutput.h"
#include "core/printing/PrinterSheetSettings.h"
#include "core/base/SettingsFile.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <QDir>

#include <gtest/gtest.h>

using namespace radovaru;
using radovaru::test::TempHome;

namespace {

void bibleSettings(int fourUp = 0)
{
    PrintSettings& s = printSettings();
    s = PrintSettings{};
    s.printableBorder = 3;
    s.titleDecoration = 1;
    s.paper = {8, 88, 167, 4, 9, 156, 156, "ＭＳ ゴシック", 12, "ＭＳ 明朝", 9, "ＭＳ ゴシック", 9};
    s.fourUpLayout = fourUp;
    s.paperIndex = fourUp ? 15 : 0;
}

// A stand-in recipe window with the controls the print run uses.
struct Window {
    QWidget w;
    QComboBox* type = new QComboBox(&w);
    QComboBox* modes = new QComboBox(&w);
    QComboBox* range = new QComboBox(&w);
    QCheckBox* fromSelected = new QCheckBox(&w);
    QPushButton* print = new QPushButton(&w);
    QListWidget* list = new QListWidget(&w);
    explicit Window(int rows)
    {
        w.setObjectName("QKPRNLST");
        w.setWindowTitle("RECIPE - recipes.csv");
        type->setObjectName("Cmb_Type");
        modes->setObjectName("Cmb_men");
        range->setObjectName("Cmb_bunrui21");
        range->addItem("全て");
        fromSelected->setObjectName("chk_selctstart");
        print->setObjectName("Cmd_print");
        list->setObjectName("List1");
        for (int i = 0; i < rows; ++i) {
            auto* item = new QListWidgetItem(QString("D%1").arg(i + 1), list);
            item->setData(Qt::UserRole, i + 2);
        }
        setupPrintControls(&w);
    }
};

QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

struct Fixture : ::testing::Test {
    TempHome home;
    FakeDialogs fake;
    std::vector<OutputChoice> choices; // answers of the printer-selection window
    int chooserCalls = 0;
    std::vector<std::string> previewed; // one entry per previewed page
    void SetUp() override
    {
        bibleSettings();
        setDialogs(&fake);
        confirmSheets() = 1;
        setOutputChooser([this](QWidget*) {
            ++chooserCalls;
            OutputChoice c = choices.empty() ? OutputChoice{} : choices.front();
            if (!choices.empty())
                choices.erase(choices.begin());
            return c;
        });
        setPreviewPresenter([this](const QImage& page) {
            previewed.push_back(std::to_string(page.width()) + "x" + std::to_string(page.height()));
            return true;
        });
        std::string csv = encodeCp932("主材料,副材料,料理名,フラグ,").bytes + "\r\n";
        for (int i = 1; i <= 3; ++i)
            csv += encodeCp932("肉,豚肉,D0" + std::to_string(i) + ",0|0|0|0|0|0|0|,3,0,豚肉,焼く").bytes + "\r\n";
        radovaru::test::writeBytes(home.file("recipes.csv"), csv);
        WriteSetting("", "FILE", "recipes.csv");
    }
    void TearDown() override
    {
        setOutputChooser({});
        setPreviewPresenter({});
        setDialogs(&testDialogs());
        confirmSheets() = 1;
    }
};

} // namespace

using PrintControlsWindowTest = Fixture;

TEST_F(PrintControlsWindowTest, LayoutsAndModes)
{
    Window win(3);
    EXPECT_EQ(items(win.type), (QStringList{"画像付", "画像付 2件", "画像付 3件", "画像付 4件", "横罫"}));
    EXPECT_EQ(items(win.modes),
              (QStringList{"表", "表裏交互", "裏表交互", "A4 両面", "２つ折り", "超整理手帳"}));
    EXPECT_EQ(win.modes->currentText(), "表");
    // A click on a layout refills the modes for the paper size now chosen.
    bibleSettings(1);
    win.modes->setCurrentIndex(2);
    emit win.type->activated(3);
    EXPECT_EQ(win.modes->count(), 6);
    EXPECT_EQ(win.modes->currentText(), "超整理手帳");
}

TEST_F(PrintControlsWindowTest, RefusalsAndCancel)
{
    {
        Window empty(0);
        empty.print->click();
        EXPECT_EQ(fake.messages(), (std::vector<std::string>{"印刷するデータがありません。"}));
        EXPECT_EQ(chooserCalls, 0);
    }
    fake.clear();
    {
        Window win(3);
        choices = {OutputChoice{0, false, ""}};
        win.print->click();
        EXPECT_EQ(chooserCalls, 1);
        EXPECT_TRUE(fake.shown.empty());
        EXPECT_TRUE(previewed.empty());
        EXPECT_TRUE(win.w.isEnabled());
    }
    {
        // A four-up paper size with "表": refused after the printer choice.
        bibleSettings(1);
        Window win(3);
        win.modes->setCurrentIndex(0);
        choices = {OutputChoice{2, false, ""}};
        win.print->click();
        EXPECT_EQ(fake.lastMessage(), "まだ印刷できません、要望があったら作ります(^^;");
        EXPECT_EQ(fake.shown.back().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(previewed.empty());
        EXPECT_TRUE(win.w.isEnabled());
    }
}

TEST_F(PrintControlsWindowTest, PreviewRunWithoutSheetPrompts)
{
    Window win(3);
    win.fromSelected->setChecked(true);
    ASSERT_EQ(win.list->currentItem(), nullptr);
    std::vector<bool> busy;
    setPreviewPresenter([&](const QImage& page) {
        previewed.push_back(std::to_string(page.width()) + "x" + std::to_string(page.height()));
        busy.push_back(!win.w.isEnabled() && QApplication::overrideCursor() != nullptr);
        return true;
    });
    choices = {OutputChoice{2, false, ""}};
    win.print->click();
    EXPECT_EQ(win.list->currentRow(), 0) << "the first row is selected for 選択行より";
    EXPECT_EQ(previewed.size(), 3u);
    EXPECT_TRUE(fake.shown.empty()) << "no paper goes through the preview: no sheet prompts";
    EXPECT_EQ(busy, (std::vector<bool>{true, true, true})) << "disabled and busy during the run";
    EXPECT_TRUE(win.w.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Starting at the third recipe: one page.
    previewed.clear();
    win.list->setCurrentRow(2);
    choices = {OutputChoice{2, false, ""}};
    win.print->click();
    EXPECT_EQ(previewed.size(), 1u);

    // Stopping in the preview ends the run.
    previewed.clear();
    win.fromSelected->setChecked(false);
    setPreviewPresenter([&](const QImage&) {
        previewed.push_back("p");
        return false;
    });
    choices = {OutputChoice{2, false, ""}};
    win.print->click();
    EXPECT_EQ(previewed.size(), 1u);
    EXPECT_TRUE(win.w.isEnabled());
}

TEST_F(PrintControlsWindowTest, PdfDestinationWritesTheWholeRunWithoutPrompts)
{
    // The save dialog opens in the documents folder of the user's own
    // folders, which belong to this test.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    const std::string user = home.file("user");
    const std::string docs = user + "/書類";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(docs)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(user + "/.config")));
    radovaru::test::writeBytes(user + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n");
    qputenv("HOME", QByteArray::fromStdString(user));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(user + "/.config"));

    Window win(3);
    const std::string pdf = home.file("out.pdf");
    fake.files = {pdf};
    choices = {OutputChoice{1, true, ""}};
    win.print->click();
    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    ASSERT_EQ(fake.shown.size(), 1u) << "only the file dialog, no sheet prompt";
    EXPECT_EQ(fake.shown[0].kind, "file");
    EXPECT_FALSE(fake.shown[0].request.open);
    EXPECT_EQ(fake.shown[0].request.initialFolder, docs);
    EXPECT_EQ(fake.shown[0].request.initialName, "recipes.pdf");
    const std::string bytes = radovaru::test::readBytes(pdf);
    ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
    const QString text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page[^s]")), 3);

    // Cancelling the file dialog prints nothing.
    fake.clear();
    fake.files = {""};
    choices = {OutputChoice{1, true, ""}};
    win.print->click();
    EXPECT_EQ(fake.shown.size(), 1u);
}

TEST_F(PrintControlsWindowTest, PrinterSheetTooSmallIsToldBeforeTheFirstPage)
{
    // The printer's sheet: what its page set-up remembers, else A5 landscape,
    // too low for a Bible page.
    setDestinationMediaProbe([](const PrintDestination& d) {
        PrinterMedia m{d.printer, QSizeF(210, 148), QMarginsF(3, 3, 3, 3)};
        if (auto stored = storedPrinterSheet(d.printer))
            m.sizeMm = stored->fullRect(QPageLayout::Millimeter).size();
        return std::optional<PrinterMedia>(m);
    });
    int setups = 0;
    setPageSetupRunner([&](QPrinter& p, QWidget*) {
        ++setups;
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()));
        return true;
    });
    const std::string question = "この印刷には「A5 縦」の用紙が必要です。\n"
                                 "プリンター「台所」の用紙（A5 横）には、ページの一部が収まりません。\n\n"
                                 "用紙設定を開きますか？\n「いいえ」でこのまま印刷します。";
    Window win(3);
    // Cancel: nothing reaches the printer.
    fake.answers = {MsgAnswer::Cancel};
    choices = {OutputChoice{1, false, "台所"}};
    win.print->click();
    EXPECT_EQ(fake.messages(), (std::vector<std::string>{question}));
    EXPECT_EQ(fake.shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(setups, 0);

    // "いいえ": printed as it is (here the queue does not exist, which the
    // run then says).
    fake.clear();
    fake.answers = {MsgAnswer::No};
    choices = {OutputChoice{1, false, "台所"}};
    win.print->click();
    ASSERT_EQ(fake.messages().size(), 2u);
    EXPECT_EQ(fake.messages()[0], question);
    EXPECT_EQ(fake.messages()[1], "プリンターが見つかりません: 台所");

    // "はい": the page set-up; with A5 portrait chosen the run goes on at once.
    fake.clear();
    fake.answers = {MsgAnswer::Yes};
    choices = {OutputChoice{1, false, "台所"}};
    win.print->click();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(fake.messages(), (std::vector<std::string>{question, "プリンターが見つかりません: 台所"}));

    // The preview takes the run's own sheet: no question.
    fake.clear();
    choices = {OutputChoice{2, false, "台所"}};
    win.print->click();
    EXPECT_TRUE(fake.shown.empty());
    setPageSetupRunner({});
    setDestinationMediaProbe({});
}

TEST_F(PrintControlsWindowTest, RecipesCutToFitAreNamedOnceAfterTheRun)
{
    // Four recipes, two too long for the Bible page: after the preview (and
    // after a PDF run) one message names them with their pages.
    std::string csv = encodeCp932("主材料,副材料,料理名,フラグ,").bytes + "\r\n";
    const std::vector<std::string> names = {"D01", "長い長い長い長い長い長い長い長い長い長い長い長い長い長い名前",
                                            "D03", "とても長い長い長い長い長い長い長い長い長い長い長い長い料理"};
    for (const std::string& n : names)
        csv += encodeCp932("肉,豚肉," + n + ",0|0|0|0|0|0|0|,3,0,豚肉,焼く").bytes + "\r\n";
    radovaru::test::writeBytes(home.file("recipes.csv"), csv);
    const std::string expected = cutRecipesMessage({{2, 3, names[1]}, {4, 5, names[3]}}, 20);
    ASSERT_NE(expected.find("2 ページ: " + names[1]), std::string::npos);
    ASSERT_NE(expected.find("4 ページ: " + names[3]), std::string::npos);

    Window win(4);
    confirmSheets() = 0;
    choices = {OutputChoice{2, false, ""}};
    win.print->click();
    EXPECT_EQ(previewed.size(), 4u);
    EXPECT_EQ(fake.messages(), (std::vector<std::string>{expected}));

    fake.clear();
    fake.files = {home.file("cut.pdf")};
    choices = {OutputChoice{1, true, ""}};
    win.print->click();
    EXPECT_EQ(fake.messages(), (std::vector<std::string>{expected}));

    // Nothing cut, nothing said.
    fake.clear();
    fake.files = {home.file("ruled.pdf")};
    choices = {OutputChoice{1, true, ""}};
    std::string shortCsv = encodeCp932("主材料,副材料,料理名,フラグ,").bytes + "\r\n" +
                           encodeCp932("肉,豚肉,D01,0|0|0|0|0|0|0|,3,0,豚肉,焼く").bytes + "\r\n";
    radovaru::test::writeBytes(home.file("recipes.csv"), shortCsv);
    win.print->click();
    EXPECT_TRUE(fake.messages().empty());

    // A long list is shortened to its count.
    std::vector<CutRecipe> many;
    for (int i = 1; i <= 25; ++i)
        many.push_back({i, i + 1, "R" + std::to_string(i)});
    const std::string shown = cutRecipesMessage(many, 20);
    EXPECT_NE(shown.find("20 ページ: R20"), std::string::npos);
    EXPECT_EQ(shown.find("21 ページ: R21"), std::string::npos);
    EXPECT_NE(shown.find("ほか 5 件"), std::string::npos);
}
