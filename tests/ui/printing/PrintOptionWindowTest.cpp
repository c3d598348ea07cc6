#include "ui/printing/PrintOptionWindow.h"

#include "support/Fakes.h"
#include "core/layout/Fonts.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace radovaru;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

const char* const kA5Advice =
    "Ａ５システム手帳サイズでＡ４用紙に印刷するときは、\n"
    "プリンターの設定をＡ４横にしてお使いください。\n"
    "\n"
    "但し、用紙の下端３ｍｍまで印刷できないプリンターは、\n"
    "Ａ４横にＡ５サイズを２枚同時に印刷すると、裏面がずれます。\n"
    "Ａ４用紙を２枚に切ってＡ５サイズにして使ってください。";

// "section/KEY" -> value of every key line of the settings file.
std::map<std::string, std::string> settingsKeys(const test::TempHome& home)
{
    std::string text = decodeCp932(test::readBytes(home.file("RADOVARU.ini")));
    std::map<std::string, std::string> keys;
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 2;
        if (!line.empty() && line.front() == '[')
            section = line.substr(1, line.size() - 2);
        else if (auto eq = line.find('='); eq != std::string::npos && line.front() != ';')
            keys.emplace(section + "/" + line.substr(0, eq), line.substr(eq + 1));
    }
    return keys;
}

class PrintOptionWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFontSubstitutions();
        setDialogs(&fake);
        ASSERT_TRUE(WriteDefaultPrintSettings().ok());
        programGlobals().idTokens = " ";
        programGlobals().imeKana = 0;
    }
    void TearDown() override { setDialogs(&testDialogs()); }

    // Loads the stored settings and opens the window as the frame does.
    void open(int paper = -1)
    {
        if (paper < 0)
            paper = roundToInt(parseSettingNumber(ReadSetting("", "YOUSI")));
        LoadPrintSettings(paper);
        window = std::make_unique<PrintOptionWindow>();
        window->show();
        fake.clear();
    }
    template <class T> T* get(const char* name)
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* combo(const char* name) { return get<QComboBox>(name); }
    QString text(const char* name) { return get<QLineEdit>(name)->text(); }
    // A pick from the list, as the user makes it.
    void pick(const char* name, int position)
    {
        QComboBox* c = combo(name);
        c->setCurrentIndex(position);
        emit c->activated(position);
    }

    test::TempHome home;
    FakeDialogs fake;
    std::unique_ptr<PrintOptionWindow> window;
};

TEST_F(PrintOptionWindowTest, OpensWithEveryListAndTheStoredValues)
{
    ASSERT_TRUE(WriteSetting("", "YOUSI", "10").ok());
    open();
    EXPECT_EQ(window->objectName(), "RURIRODO");
    EXPECT_EQ(window->windowTitle(), q("用紙サイズ設定"));
    QComboBox* paper = combo("Cmb_Yousi");
    ASSERT_EQ(paper->count(), 16);
    EXPECT_EQ(paper->itemText(0), q("バイブル 6穴(約17cm×9cm)"));
    EXPECT_EQ(paper->itemText(15), q("４つ折り縦(A4横)"));
    EXPECT_EQ(paper->currentIndex(), 10);
    EXPECT_EQ(text("Txt_y_head"), "18");
    EXPECT_EQ(text("Txt_y_data"), "26");
    EXPECT_EQ(text("Txt_x"), "17");
    EXPECT_EQ(text("Txt_Yohaku"), "3");

    QComboBox* font = combo("Cmb_Font_2");
    const char* fixed[] = {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝",
                           "-------------------"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(font->itemText(i), q(fixed[i]));
    EXPECT_EQ(font->currentText(), q("ＭＳ 明朝"));
    EXPECT_EQ(combo("Cmb_Font_1")->currentText(), q("ＭＳ ゴシック"));
    for (int i = 5; i < font->count(); ++i)
        EXPECT_FALSE(font->itemText(i).startsWith('@') || font->itemText(i) == q(fixed[0]));

    QComboBox* size = combo("Cmb_size_2");
    ASSERT_EQ(size->count(), 18);
    EXPECT_EQ(size->itemText(0), " 4");
    EXPECT_EQ(size->itemText(17), "24");
    EXPECT_EQ(size->currentText(), "13");
    EXPECT_EQ(combo("Cmb_Color_0")->count(), 20);
    EXPECT_EQ(combo("Cmb_Color_0")->itemText(19), q("ﾊﾟｽﾃﾙ"));
    EXPECT_EQ(combo("Cmb_Color_3")->count(), 8);
    EXPECT_EQ(combo("Cmb_Color_amikake")->currentText(), q("灰"));
    EXPECT_EQ(combo("Cmb_daisi_Color")->count(), 6);
    EXPECT_EQ(combo("Cmb_TitleType")->currentText(), q("下線付き"));
    EXPECT_EQ(combo("Cmb_linetype")->currentText(), q("標準"));
    EXPECT_EQ(combo("cmb_daisi")->currentText(), q("柄なし"));
    EXPECT_TRUE(get<QCheckBox>("Chk_kiritori_color")->isChecked());
    EXPECT_TRUE(get<QCheckBox>("chk_anaake")->isChecked());
    EXPECT_FALSE(get<QCheckBox>("Chk_foot_Down")->isChecked());
    EXPECT_EQ(get<QPushButton>("Cmd_settei")->text(), q("設定内容保管"));
    EXPECT_TRUE(fake.shown.empty());
}

TEST_F(PrintOptionWindowTest, PaperPickReloadsAndAdvises)
{
    struct Row { int position; const char* head; const char* firstLine; std::size_t lines; };
    const Row rows[] = {
        {0, "4", nullptr, 0},
        {6, "10", "Ａ５システム手帳サイズでＡ４用紙に印刷するときは、", 6},
        {9, "4", "Ｂ６システム手帳サイズでＢ５用紙に印刷するときは、", 6},
        {13, "1", "付箋紙をＡ４用紙の左上の端に貼り付けて印刷してください。", 5},
        {15, "12", "プリンターの設定をＡ４横にしてお使いください。", 4},
        {10, "18", nullptr, 0},
    };
    open(3);
    for (const Row& r : rows) {
        fake.clear();
        pick("Cmb_Yousi", r.position);
        EXPECT_EQ(printSettings().paperIndex, r.position);
        EXPECT_EQ(text("Txt_y_head"), r.head) << r.position;
        if (!r.firstLine) {
            EXPECT_TRUE(fake.shown.empty()) << r.position;
            continue;
        }
        ASSERT_EQ(fake.shown.size(), 1u) << r.position;
        const std::string& m = fake.shown[0].text;
        EXPECT_EQ(m.substr(0, m.find('\n')), r.firstLine);
        EXPECT_EQ(std::count(m.begin(), m.end(), '\n') + 1, static_cast<long>(r.lines));
        EXPECT_EQ(fake.shown[0].icon, MsgIcon::Exclamation);
    }
    pick("Cmb_Yousi", 6);
    EXPECT_EQ(fake.lastMessage(), kA5Advice);
    EXPECT_EQ(printSettings().fourUpLayout, 0);
}

TEST_F(PrintOptionWindowTest, PaperPickOnAnUnreadableSettingsFileTakesTheDefaults)
{
    // The settings file is in the way as a folder (root reads any file, so
    // a file without read permission would not show it).
    open(0);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(home.file("RADOVARU.ini"))));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home.file("RADOVARU.ini"))));
    pick("Cmb_Yousi", 10);
    EXPECT_EQ(printSettings().paperIndex, 10);
    EXPECT_EQ(text("Txt_y_head"), "18");
    EXPECT_GT(printSettings().paper.pageWidth, 0);
    EXPECT_GT(printSettings().paper.dataFontSize, 0);
    EXPECT_EQ(printSettings().printableBorder, 3);
}

TEST_F(PrintOptionWindowTest, TypingInThePaperBoxChangesNothing)
{
    open(2);
    QComboBox* paper = combo("Cmb_Yousi");
    paper->setFocus();
    struct Key { int key; const char* text; };
    // A typed first letter would otherwise jump to the entry it starts.
    for (Key k : {Key{Qt::Key_unknown, "バ"}, {Qt::Key_L, "L"}, {Qt::Key_Delete, ""},
                  {Qt::Key_Backspace, "\b"}, {Qt::Key_0, "0"}, {Qt::Key_Space, " "}}) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, q(k.text));
        QApplication::sendEvent(paper, &press);
    }
    EXPECT_EQ(paper->currentIndex(), 2);
    EXPECT_EQ(printSettings().paperIndex, 2);
    EXPECT_TRUE(fake.shown.empty());
}

TEST_F(PrintOptionWindowTest, FontPicks)
{
    open(0);
    QComboBox* font = combo("Cmb_Font_2");
    font->addItem("NoSuchFont Xyz"); // a printer font this machine cannot show
    int installed = -1;
    for (int i = 5; i < font->count() - 1 && installed < 0; ++i)
        if (QFontDatabase::hasFamily(font->itemText(i)))
            installed = i;
    ASSERT_GT(installed, 4) << "needs one installed font beyond the four";

    struct Row { const char* name; int position; int selected; std::vector<std::string> messages; };
    const Row rows[] = {
        {"separator selects the first font", 4, 0, {}},
        {"proportional mincho: no warning", 3, 3, {}},
        {"other installed font: TrueType warning", installed, installed,
         {"日本語ツゥルータイプフォント以外では、正しく印刷されない事があります。"}},
        {"unusable font: warning, refusal, first font", font->count() - 1, 0,
         {"日本語ツゥルータイプフォント以外では、正しく印刷されない事があります。",
          "「NoSuchFont Xyz」フォントは選択できません。"}},
    };
    QLabel* sample = get<QLabel>("Lbl_sample_2");
    for (const Row& r : rows) {
        fake.clear();
        pick("Cmb_Font_2", r.position);
        EXPECT_EQ(font->currentIndex(), r.selected) << r.name;
        EXPECT_EQ(fake.messages(), r.messages) << r.name;
        for (const auto& s : fake.shown)
            EXPECT_EQ(s.icon, MsgIcon::Question) << r.name;
        EXPECT_EQ(sample->font().families().value(0), font->currentText()) << r.name;
    }
    // The settings names draw with the installed Japanese fonts.
    pick("Cmb_Font_2", 1);
    EXPECT_EQ(QFontInfo(sample->font()).family(), "IPAMincho");
}

TEST_F(PrintOptionWindowTest, SamplesTakeColoursAndSizes)
{
    open(0);
    pick("Cmb_Color_2", 4); // 赤
    EXPECT_EQ(get<QLabel>("Lbl_sample_2")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    pick("Cmb_Color_0", 1); // 青
    EXPECT_EQ(get<QFrame>("Line_sample")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    pick("Cmb_Color_amikake", 1); // 黄 0xDDFFFF
    EXPECT_EQ(get<QLabel>("Lbl_amikake")->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xDD));
    pick("Cmb_size_3", 15); // 18
    EXPECT_EQ(get<QLabel>("Lbl_sample_3")->font().pointSizeF(), 18);
    const qreal titleSize = get<QLabel>("Lbl_sample_1")->font().pointSizeF();
    pick("Cmb_size_1", 17);
    EXPECT_EQ(get<QLabel>("Lbl_sample_1")->font().pointSizeF(), titleSize) << "title size has no sample";
}

TEST_F(PrintOptionWindowTest, StoredValuesOutsideTheListsAreShownAndKept)
{
    ASSERT_TRUE(WriteSetting("", "AMIKAKE_COLOR", "&HCCCCCC").ok());
    ASSERT_TRUE(WriteSetting("", "DAISI", "9").ok());
    open(11); // A3: title 30 pt, not a listed size
    QComboBox* shade = combo("Cmb_Color_amikake");
    EXPECT_EQ(shade->count(), 7);
    EXPECT_EQ(shade->currentText(), q("指定"));
    EXPECT_EQ(combo("cmb_daisi")->currentText(), q("柄なし"));
    EXPECT_EQ(combo("Cmb_size_1")->currentIndex(), -1);
    EXPECT_EQ(combo("Cmb_size_1")->placeholderText(), "30");
    pick("Cmb_Yousi", 11); // a refresh does not add a second entry
    EXPECT_EQ(shade->count(), 7);
    get<QPushButton>("Cmd_settei")->click();
    EXPECT_EQ(ReadSetting("", "AMIKAKE_COLOR"), "&HCCCCCC");
    EXPECT_EQ(ReadSetting("", "DAISI"), "0");
    EXPECT_EQ(ReadSetting("SIZE_A3", "HEAD_FONTSIZE"), "30");

    ASSERT_TRUE(WriteSetting("", "DAISI", "4").ok());
    open(0);
    EXPECT_EQ(combo("cmb_daisi")->currentText(), q("ﾜﾝﾎﾟｲﾝﾄ画像"));
    get<QPushButton>("Cmd_settei")->click();
    EXPECT_EQ(ReadSetting("", "DAISI"), "4");
}

TEST_F(PrintOptionWindowTest, SaveWritesItsKeysAndFlipsOnlyTheFooterSign)
{
    ASSERT_TRUE(WriteSetting("", "FOOT_DOWN", "4").ok());
    ASSERT_TRUE(WriteSetting("", "YOUSI", "1").ok());
    open();
    ASSERT_TRUE(get<QCheckBox>("Chk_foot_Down")->isChecked());
    const auto before = settingsKeys(home);

    pick("Cmb_Yousi", 0);
    get<QLineEdit>("Txt_y_head")->setText("5");
    get<QLineEdit>("Txt_x")->setText("１０"); // full-width, as an input method types it
    get<QLineEdit>("Txt_Yohaku")->setText(" 2.5"); // rounds to even
    pick("Cmb_Font_1", 3);
    pick("Cmb_size_2", 10); // 10
    pick("Cmb_Color_3", 7);
    pick("Cmb_Color_amikake", 2);
    pick("Cmb_TitleType", 6);
    pick("Cmb_linetype", 2);
    pick("cmb_daisi", 1);
    pick("Cmb_daisi_Color", 5);
    get<QCheckBox>("Chk_foot_Down")->setChecked(false);
    get<QCheckBox>("Chk_kiritori_color")->setChecked(false);
    get<QCheckBox>("chk_anaake")->setChecked(false);
    get<QCheckBox>("Chk_imekana")->setChecked(true);
    get<QLineEdit>("Txt_ID")->setText("  qxv abc  ");
    ASSERT_TRUE(window->isVisible());
    get<QPushButton>("Cmd_settei")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(fake.shown.empty());

    std::map<std::string, std::string> want = before;
    for (auto [k, v] : std::map<std::string, std::string>{
             {"RADOVARU/YOUSI", "0"}, {"RADOVARU/YOHAKU", "2"}, {"RADOVARU/AMIKAKE_COLOR", "&HDDEEFF"},
             {"RADOVARU/DEFAULT_COLOR", "7"}, {"RADOVARU/KAZARI", "6"}, {"RADOVARU/ANAAKE", "0"},
             {"RADOVARU/KIRITORI_COLOR", "&H0"}, {"RADOVARU/TENSEN", "2"}, {"RADOVARU/DAISI", "1"},
             {"RADOVARU/DAISI_COLOR", "&HEEDDFF"}, {"RADOVARU/FOOT_DOWN", "-4"},
             {"RADOVARU/ID", "qxv abc"}, {"RADOVARU/IMEKANA", "1"},
             {"SIZE_BIBLE/LEFT", "10"}, {"SIZE_BIBLE/HEAD_HEIGHT", "5"},
             {"SIZE_BIBLE/HEAD_FONTNAME", "ＭＳ Ｐ明朝"}, {"SIZE_BIBLE/DATA_FONTSIZE", "10"}})
        want[k] = v;
    EXPECT_EQ(settingsKeys(home), want);
    EXPECT_EQ(programGlobals().idTokens, "QXV ABC ");
    EXPECT_EQ(programGlobals().imeKana, 1);
    EXPECT_EQ(printSettings().paper.footTop, 156);
}

TEST_F(PrintOptionWindowTest, NumberFieldsReadFullWidthAndRefuseWhatIsNoNumber)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* section; // where the value is stored
        const char* key;
        const char* stored;  // nullptr: refused, nothing written
        const char* label;   // the field the message names
    };
    const Case cases[] = {
        {"Txt_y_head", "６", "SIZE_BIBLE", "HEAD_HEIGHT", "6", nullptr},
        {"Txt_x", "1０", "SIZE_BIBLE", "LEFT", "10", nullptr},
        {"Txt_y_data", "　２３．４ ", "SIZE_BIBLE", "DATA_HEIGHT", "23", nullptr},
        {"Txt_Yohaku", "－１", "RADOVARU", "YOHAKU", "-1", nullptr},
        {"Txt_y_head", "", "SIZE_BIBLE", "HEAD_HEIGHT", nullptr, "表題までの高さ"},
        {"Txt_x", "1０mm", "SIZE_BIBLE", "LEFT", nullptr, "綴じ代の幅"},
        {"Txt_y_data", "abc", "SIZE_BIBLE", "DATA_HEIGHT", nullptr, "内容までの高さ"},
        {"Txt_Yohaku", "1,5", "RADOVARU", "YOHAKU", nullptr, "印刷不能な紙の枠幅"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        ASSERT_TRUE(WriteDefaultPrintSettings().ok());
        open(0);
        const std::string before = test::readBytes(home.file("RADOVARU.ini"));
        QLineEdit* edit = get<QLineEdit>(c.field);
        EXPECT_TRUE(edit->inputMethodHints().testFlag(Qt::ImhPreferNumbers));
        EXPECT_TRUE(edit->inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly));
        edit->setText(q(c.typed));
        get<QPushButton>("Cmd_settei")->click();
        if (c.stored) {
            EXPECT_TRUE(fake.shown.empty()) << fake.lastMessage();
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(settingsKeys(home)[std::string(c.section) + "/" + c.key], c.stored);
        } else {
            ASSERT_EQ(fake.shown.size(), 1u);
            EXPECT_EQ(fake.shown[0].text, std::string("「") + c.label + "」には数値を入力してください（例: 12）");
            EXPECT_EQ(fake.shown[0].icon, MsgIcon::Exclamation);
            EXPECT_TRUE(window->isVisible()); // the user corrects and saves again
            EXPECT_EQ(window->focusWidget(), edit);
            EXPECT_EQ(test::readBytes(home.file("RADOVARU.ini")), before);
        }
        window.reset();
    }
}

TEST_F(PrintOptionWindowTest, FailedSaveIsReportedAndTheWindowStays)
{
    open(0);
    const std::string before = test::readBytes(home.file("RADOVARU.ini"));
    get<QLineEdit>("Txt_y_head")->setText("40"); // a change that could be written
    get<QLineEdit>("Txt_ID")->setText("ok 😀");
    get<QPushButton>("Cmd_settei")->click();
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].text.rfind("「😀」(U+1F600) は設定ファイルに保存できない文字です。", 0), 0u)
        << fake.shown[0].text;
    EXPECT_TRUE(window->isVisible());
    // Nothing of the save is on disk, not even the settings that could be.
    EXPECT_EQ(test::readBytes(home.file("RADOVARU.ini")), before);
}

TEST_F(PrintOptionWindowTest, ClosingWithoutSaveWritesNothing)
{
    open(0);
    const std::string before = test::readBytes(home.file("RADOVARU.ini"));
    get<QLineEdit>("Txt_y_head")->setText("40");
    pick("Cmb_TitleType", 3);
    window->close();
    EXPECT_EQ(test::readBytes(home.file("RADOVARU.ini")), before);
}

// Saves a picture of the window when RADOVARU_SHOT is set (a PNG path).
TEST_F(PrintOptionWindowTest, Screenshot)
{
    const char* path = std::getenv("RADOVARU_SHOT");
    if (!path)
        GTEST_SKIP() << "set RADOVARU_SHOT to a PNG path";
    open(0);
    window->resize(window->sizeHint());
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(path)));
}

} // namespace
