// The clipboard analysis fills the editor boxes of a window that holds them
// under their control names, as the recipe window does.

#include "ui/search/ClipboardAnalysisWindow.h"

#include "support/Fakes.h"
#include "core/platform/Clipboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace radovaru;

namespace {

// The editor's controls with the vocabulary entries of a first start.
class EditorStandIn : public QWidget {
public:
    explicit EditorStandIn(bool withClearButton)
    {
        auto line = [this](const QString& name) {
            auto* e = new QLineEdit(this);
            e->setObjectName(name);
        };
        auto multi = [this](const QString& name) {
            auto* e = new QPlainTextEdit(this);
            e->setObjectName(name);
        };
        line("Txt_key1");
        multi("txt_yobi_0");
        multi("txt_yobi_1");
        line("txt_yobi_2");
        for (int i = 0; i <= 12; ++i) {
            if (i == 1 || i == 2)
                multi(QString("Txt_biko_%1").arg(i));
            else
                line(QString("Txt_biko_%1").arg(i));
        }
        combo("cmb_mokuteki", {"", "ご飯/麺", "主菜", "副菜", "鍋", "サラダ", "ドレッシング"}, false);
        combo("cmb_kokuseki", {"", "和風", "洋風", "中華", "その他"}, false);
        combo("cmb_tema", {"", "超簡単", "簡単", "普通", "本格的"}, false);
        combo("cmb_cost", {"", "格安", "普通", "リッチ"}, true);
        combo("cmb_tokusyu", {"", "ダイエット食", "離乳食", "糖尿病食", "減塩食"}, true);
        combo("cmb_name", {"自分", "夫", "妻"}, true);
        auto* groups = combo("Cmb_bunrui11", {"", "肉", "鳥", "野菜"}, false);
        auto* items = combo("cmb_bunrui12", {}, false);
        // Choosing a group refills its items, indented as the vocabulary has them.
        QObject::connect(groups, &QComboBox::currentIndexChanged, this, [groups, items] {
            static const std::map<QString, QStringList> vocabulary = {
                {"肉", {" 牛", " ブタ", " ハム"}}, {"鳥", {" 鶏"}}, {"野菜", {" かぼちゃ", " トマト"}}};
            items->clear();
            auto it = vocabulary.find(groups->currentText());
            if (it != vocabulary.end())
                items->addItems(it->second);
        });
        if (withClearButton) {
            auto* clear = new QPushButton("ｸﾘｱ", this);
            clear->setObjectName("Cmd_Update_4");
            QObject::connect(clear, &QPushButton::clicked, this, [this] {
                ++clearClicks;
                text("Txt_key1")->clear();
                box("cmb_name")->setEditText(QString());
            });
        }
    }

    QComboBox* combo(const QString& name, const QStringList& entries, bool editable)
    {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(editable);
        c->addItems(entries);
        return c;
    }
    QComboBox* box(const char* name) { return findChild<QComboBox*>(name); }
    QLineEdit* text(const char* name) { return findChild<QLineEdit*>(name); }
    QString plain(const char* name) { return findChild<QPlainTextEdit*>(name)->toPlainText(); }

    int clearClicks = 0;
};

struct ClipboardGuard {
    FakeClipboard fake;
    ClipboardGuard() { setClipboard(&fake); }
    ~ClipboardGuard() { setClipboard(nullptr); }
};

const char* kRecipe =
    "豚の生姜焼き\n"
    "和食の定番、ご飯がすすむ一品。\n"
    "調理時間：約20分\n"
    "材料（2人分）\n"
    "豚ロース薄切り肉 200g\n"
    "玉ねぎ 1/2個\n"
    "作り方\n"
    "1. 玉ねぎを切る。\n"
    "2. 豚肉を焼く。\n"
    "エネルギー 350kcal\n"
    "蛋白質：12.5g\n"
    "炭水化物 10g\n"
    "脂質 20g\n"
    "塩分 2g\n"
    "2003年1月15日\n"
    "離乳食には不向き、格安\n"
    "コツ\n"
    "ワンポイント：しょうがはたっぷりと。\n";

} // namespace

TEST(ClipboardAnalysisWindow, FillsEveryBoxAndKeepsTheAuthor)
{
    ClipboardGuard cb;
    cb.fake.textValue = kRecipe;
    EditorStandIn w(false);
    w.box("cmb_name")->setCurrentIndex(2); // 妻
    w.text("Txt_biko_3")->setText("ビタミンA");  // left from the previous recipe
    w.box("cmb_tema")->setCurrentIndex(3);

    runClipboardAnalysis(&w);

    EXPECT_EQ(w.text("Txt_key1")->text(), "豚の生姜焼き");
    EXPECT_EQ(w.plain("txt_yobi_0"), "豚ロース薄切り肉 200g\n玉ねぎ 1/2個");
    // The lines after the last step that are no steps go to the description.
    EXPECT_EQ(w.plain("txt_yobi_1"), "1. 玉ねぎを切る。\n2. 豚肉を焼く。");
    EXPECT_EQ(w.text("Txt_biko_0")->text(), "2");
    EXPECT_EQ(w.plain("Txt_biko_1"), "和食の定番、ご飯がすすむ一品。\n調理時間:約20分\n2003年1月15日\n離乳食には不向き、格安");
    EXPECT_EQ(w.plain("Txt_biko_2"), "しょうがはたっぷりと。");
    EXPECT_EQ(w.text("Txt_biko_3")->text(), "");
    EXPECT_EQ(w.text("Txt_biko_4")->text(), "12.5");
    EXPECT_EQ(w.text("Txt_biko_5")->text(), "10");
    EXPECT_EQ(w.text("Txt_biko_7")->text(), "20");
    EXPECT_EQ(w.text("Txt_biko_9")->text(), "20分");
    EXPECT_EQ(w.text("Txt_biko_10")->text(), "2003年1月15日");
    EXPECT_EQ(w.text("Txt_biko_11")->text(), "2");
    EXPECT_EQ(w.text("Txt_biko_12")->text(), "350");
    EXPECT_EQ(w.box("cmb_mokuteki")->currentText(), "主菜");
    EXPECT_EQ(w.box("cmb_kokuseki")->currentText(), "和風");
    EXPECT_EQ(w.box("cmb_tema")->currentIndex(), 0);
    EXPECT_EQ(w.box("cmb_cost")->currentText(), "格安");
    EXPECT_EQ(w.box("cmb_tokusyu")->currentText(), "離乳食");
    EXPECT_EQ(w.box("Cmb_bunrui11")->currentText(), "肉");
    EXPECT_EQ(w.box("cmb_bunrui12")->currentText(), " ブタ");
    EXPECT_EQ(w.box("cmb_name")->currentText(), "妻");
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ClipboardAnalysisWindow, WordsTheBoxesLackLeaveThemCleared)
{
    ClipboardGuard cb;
    // Kind おやつ/デザート and group 果物: this window offers neither.
    cb.fake.textValue = "アップルケーキ\n洋風のおやつ\n";
    EditorStandIn w(false);
    w.box("cmb_mokuteki")->setCurrentIndex(2);
    w.box("Cmb_bunrui11")->setCurrentIndex(1);

    runClipboardAnalysis(&w);

    EXPECT_EQ(w.box("cmb_mokuteki")->currentIndex(), 0);
    EXPECT_EQ(w.box("cmb_kokuseki")->currentText(), "洋風");
    EXPECT_EQ(w.box("Cmb_bunrui11")->currentIndex(), 0);
    EXPECT_EQ(w.text("Txt_key1")->text(), "アップルケーキ");
}

TEST(ClipboardAnalysisWindow, BlankClipboardChangesNothing)
{
    for (const char* text : {"", "   ", "\n\n"}) {
        ClipboardGuard cb;
        cb.fake.textValue = text;
        EditorStandIn w(true);
        w.text("Txt_key1")->setText("肉じゃが");
        runClipboardAnalysis(&w);
        EXPECT_EQ(w.text("Txt_key1")->text(), "肉じゃが");
        EXPECT_EQ(w.clearClicks, 0);
    }
}

TEST(ClipboardAnalysisWindow, UsesTheEditorsOwnClearCommand)
{
    ClipboardGuard cb;
    cb.fake.textValue = "鍋\n";
    EditorStandIn w(true);
    w.box("cmb_name")->setEditText("隣の人"); // typed, not in the list
    runClipboardAnalysis(&w);
    EXPECT_EQ(w.clearClicks, 1);
    EXPECT_EQ(w.text("Txt_key1")->text(), "鍋");
    EXPECT_EQ(w.box("cmb_mokuteki")->currentText(), "鍋");
    EXPECT_EQ(w.box("cmb_name")->currentText(), "隣の人");
}

TEST(ClipboardAnalysisWindow, AGroupWithoutItemLeavesTheItemBoxEmpty)
{
    ClipboardGuard cb;
    cb.fake.textValue = "鶏のから揚げ\n材料\n鶏もも肉 300g\n";
    EditorStandIn w(false);
    runClipboardAnalysis(&w);
    EXPECT_EQ(w.box("Cmb_bunrui11")->currentText(), "鳥");
    // The group's first item (" 鶏") must not be taken for one the text named.
    EXPECT_EQ(w.box("cmb_bunrui12")->currentIndex(), -1);
    EXPECT_EQ(w.box("cmb_bunrui12")->currentText(), "");
}

TEST(ClipboardAnalysisWindow, HtmlBesideTheTextGivesItsStructure)
{
    ClipboardGuard cb;
    cb.fake.textValue = "かぼちゃの煮物 材料 かぼちゃ 1/4個 作り方 煮る。";
    cb.fake.htmlValue = "<h1>かぼちゃの煮物</h1><h2>材料</h2><ul><li>かぼちゃ 1/4個</li><li>だし 300cc</li></ul>"
                        "<h2>作り方</h2><ol><li>切る。</li><li>煮る。</li></ol>";
    EditorStandIn w(false);
    runClipboardAnalysis(&w);
    EXPECT_EQ(w.text("Txt_key1")->text(), "かぼちゃの煮物");
    EXPECT_EQ(w.plain("txt_yobi_0"), "かぼちゃ 1/4個\nだし 300cc");
    EXPECT_EQ(w.plain("txt_yobi_1"), "切る。\n煮る。");
    EXPECT_EQ(w.box("cmb_bunrui12")->currentText(), " かぼちゃ");
}
