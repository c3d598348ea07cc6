// The editor part of the recipe window: show, add, update, delete and clear
// one recipe (the command array Cmd_Update).

#include "core/platform/Cp932.h"
#include "core/platform/Text.h"
#include "core/platform/Dialogs.h"
#include "ui/base/BusyCursor.h"
#include "core/recipes/RecipePictures.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipeRecord.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/recipes/ThumbnailWidget.h"
#include "core/search/Vocabulary.h"
#include "ui/base/VocabularyCombos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>

namespace radovaru {

namespace {

// Editor text is "\n" inside Qt; the record functions speak CR LF.
std::string toCrLf(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t.toStdString();
}

QString fromCrLf(const std::string& text)
{
    QString t = toQString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

std::string textOf(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text().toStdString();
    if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        return toCrLf(box->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText().toStdString();
    return {};
}

void setTextOf(QWidget* w, const std::string& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(toQString(text));
    else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        box->setPlainText(fromCrLf(text));
}

// The numeric value of a flag character ("0", "1", "2"), 0 for anything else.
Qt::CheckState flagState(char32_t c)
{
    if (c == U'1')
        return Qt::Checked;
    if (c == U'2')
        return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

char flagChar(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return '1';
    case Qt::PartiallyChecked: return '2';
    default: return '0';
    }
}

int numberOf(const std::string& text, bool* ok)
{
    const QString t = toQString(text).trimmed();
    return t.toInt(ok);
}

// The Txt_biko element that shows record field 19..28.
constexpr int kBikoOfField[10] = {9, 10, 11, 12, 3, 4, 5, 6, 7, 8};

const char* const kSelectFirst = "一覧から選択してください";

QString boxText(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        return box->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return {};
}

// The characters of text that the recipe file cannot hold, each once, in
// the order they first appear.
std::vector<char32_t> unholdable(const QString& text)
{
    std::vector<char32_t> bad;
    for (char32_t c : text.toStdU32String())
        if ((!cp932CanHold(c) || isStrayControl(c)) && std::find(bad.begin(), bad.end(), c) == bad.end())
            bad.push_back(c);
    return bad;
}

std::string shownChar(char32_t c)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    if (isStrayControl(c))
        return std::string("(") + code + ")";
    std::string s = "「";
    appendUtf8(s, c);
    return s + "」(" + code + ")";
}

void removeChars(QWidget* w, const std::vector<char32_t>& bad)
{
    auto strip = [&](const QString& text) {
        std::u32string t = text.toStdU32String();
        std::erase_if(t, [&](char32_t c) { return std::find(bad.begin(), bad.end(), c) != bad.end(); });
        return QString::fromStdU32String(t);
    };
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(strip(line->text()));
    else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        box->setPlainText(strip(box->toPlainText()));
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        combo->setEditText(strip(combo->currentText()));
}

} // namespace

std::vector<std::pair<const char*, QWidget*>> RecipeWindow::labelledTextBoxes() const
{
    return {{"料理名", Txt_key1},        {"材料/分量", txt_yobi_0},   {"作り方", txt_yobi_1},
            {"画像", txt_yobi_2},        {"人分", Txt_biko[0]},       {"特徴", Txt_biko[1]},
            {"コツ", Txt_biko[2]},       {"時間", Txt_biko[9]},       {"登録日", Txt_biko[10]},
            {"塩分", Txt_biko[11]},      {"ｶﾛﾘｰ", Txt_biko[12]},      {"ﾋﾞﾀﾐﾝ", Txt_biko[3]},
            {"蛋白質", Txt_biko[4]},     {"糖質", Txt_biko[5]},       {"野菜", Txt_biko[6]},
            {"脂質", Txt_biko[7]},       {"果物", Txt_biko[8]},       {"主材料", Cmb_bunrui11},
            {"主材料の品目", cmb_bunrui12}, {"種類", cmb_mokuteki},   {"国籍", cmb_kokuseki},
            {"手間", cmb_tema},          {"費用", cmb_cost},          {"特殊", cmb_tokusyu},
            {"作者", cmb_name}};
}

// Every character that the file cannot hold, named with its box, in one
// question; on yes they all go and the save goes on.
bool RecipeWindow::removeUnholdableText()
{
    std::string listing;
    std::vector<std::pair<QWidget*, std::vector<char32_t>>> found;
    for (const auto& [label, box] : labelledTextBoxes()) {
        if (!box)
            continue;
        std::vector<char32_t> bad = unholdable(boxText(box));
        if (bad.empty())
            continue;
        listing += std::string("\n") + label + ": ";
        for (std::size_t i = 0; i < bad.size(); ++i) {
            if (i)
                listing += "、";
            listing += shownChar(bad[i]);
        }
        found.emplace_back(box, std::move(bad));
    }
    if (found.empty())
        return true;
    const std::string text = "レシピファイルに保存できない文字があります。" + listing
                             + "\n\nこれらの文字を取り除いて保存しますか";
    if (dialogs().message(text, {}, MsgIcon::Exclamation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    for (const auto& [box, bad] : found)
        removeChars(box, bad);
    return true;
}

void RecipeWindow::runEditorCommand(int index)
{
    WindowBusy busy(this);
    switch (index) {
    case 0: showSelected(); break;
    case 1: saveEditor(false); break;
    case 2: saveEditor(true); break;
    case 3: deleteSelected(); break;
    case 4: clearEditor(); break;
    default: break;
    }
}

void RecipeWindow::showSelected()
{
    const int record = selectedListRecord();
    if (record < 0) {
        dialogs().message(kSelectFirst, {}, MsgIcon::Exclamation);
        return;
    }
    // The rows of a list filled before another program rewrote the file
    // name other recipes: the list is filled again instead.
    if (changedOutside())
        return;
    loadRecordIntoEditor(record);
}

bool RecipeWindow::loadRecordIntoEditor(int number)
{
    RecipeRecord record;
    if (!ReadRecipeRecord(recipePath(), number, record))
        return false; // the file changed since the list was built: keep what is shown
    auto f = [&](int i) { return trimSpaces(record.field(i)); };

    SelectOrAddItem(f(kFieldGroup), Cmb_bunrui11);
    // The item is part of the sort key: show it even when the group has no
    // item list, so that an update does not drop it.
    if (cmb_bunrui12->count() > 0 || !f(kFieldItem).empty())
        SelectOrAddItem(f(kFieldItem), cmb_bunrui12);
    Txt_key1->setText(toQString(f(kFieldName)));

    RecipeRecord flags;
    flags.setField(kFieldFlags, f(kFieldFlags));
    Chk_noprint->setCheckState(flagState(flags.flag(kFlagNoPrint)));
    Chk_Active->setCheckState(flagState(flags.flag(kFlagFavourite)));
    for (int i = 0; i < kDescriptiveFlagCount; ++i)
        chk_etc[i]->setCheckState(flagState(flags.flag(kFirstDescriptiveFlag + i)));

    bool ok = false;
    int favourite = numberOf(f(kFieldFavourite), &ok);
    cmb_ninki->setCurrentIndex(ok && favourite >= 0 && favourite < cmb_ninki->count() ? favourite : 0);
    int skill = numberOf(f(kFieldSkill), &ok);
    cmb_syujyuku->setCurrentIndex(ok && skill >= 0 && skill < cmb_syujyuku->count() ? skill : 0);

    setTextOf(txt_yobi_0, DecodeLineBreaks(f(kFieldIngredients)));
    setTextOf(txt_yobi_1, DecodeLineBreaks(f(kFieldMethod)));
    txt_yobi_2->setText(toQString(f(kFieldPicture)));
    setTextOf(Txt_biko[0], f(kFieldServings));
    setTextOf(Txt_biko[1], DecodeLineBreaks(f(kFieldFeatures)));
    setTextOf(Txt_biko[2], DecodeLineBreaks(f(kFieldTips)));
    SelectOrAddItem(f(kFieldKind), cmb_mokuteki);
    SelectOrAddItem(f(kFieldCuisine), cmb_kokuseki);
    std::string effort = f(kFieldEffort);
    if (effort.rfind("簡単", 0) == 0)
        effort = "簡単";
    SelectOrAddItem(effort, cmb_tema);
    SelectOrAddItem(f(kFieldCost), cmb_cost);
    SelectOrAddItem(f(kFieldSpecial), cmb_tokusyu);
    SelectOrAddItem(f(kFieldAuthor), cmb_name);
    cmb_name->setEditText(toQString(f(kFieldAuthor)));
    for (int i = 0; i < 10; ++i)
        setTextOf(Txt_biko[kBikoOfField[i]], f(kFieldTime + i));

    extraFields_.clear();
    for (int i = kFirstExtraField; i <= record.fieldCount(); ++i)
        extraFields_.push_back(record.field(i));

    pictureChanged_ = false;
    recordPictureName_ = QString::fromStdString(f(kFieldPicture));
    showRecipePicture(f(kFieldPicture));
    recipeFile().currentRecord = number;
    return true;
}

std::vector<std::string> RecipeWindow::editorFields() const
{
    std::vector<std::string> fields(kNamedFieldCount);
    auto set = [&](int i, std::string v) { fields[i - 1] = std::move(v); };
    set(kFieldGroup, textOf(Cmb_bunrui11));
    set(kFieldItem, textOf(cmb_bunrui12));
    set(kFieldName, Txt_key1->text().toStdString());
    std::string flags;
    flags += flagChar(Chk_noprint);
    flags += '|';
    flags += flagChar(Chk_Active);
    flags += '|';
    for (const QCheckBox* c : chk_etc) {
        flags += flagChar(c);
        flags += '|';
    }
    set(kFieldFlags, flags);
    set(kFieldFavourite, std::to_string(qMax(0, cmb_ninki->currentIndex())));
    set(kFieldSkill, std::to_string(qMax(0, cmb_syujyuku->currentIndex())));
    set(kFieldIngredients, textOf(txt_yobi_0));
    set(kFieldMethod, textOf(txt_yobi_1));
    set(kFieldPicture, txt_yobi_2->text().toStdString());
    set(kFieldServings, textOf(Txt_biko[0]));
    set(kFieldFeatures, textOf(Txt_biko[1]));
    set(kFieldTips, textOf(Txt_biko[2]));
    set(kFieldKind, textOf(cmb_mokuteki));
    set(kFieldCuisine, textOf(cmb_kokuseki));
    set(kFieldEffort, textOf(cmb_tema));
    set(kFieldCost, textOf(cmb_cost));
    set(kFieldSpecial, textOf(cmb_tokusyu));
    set(kFieldAuthor, textOf(cmb_name));
    for (int i = 0; i < 10; ++i)
        set(kFieldTime + i, textOf(Txt_biko[kBikoOfField[i]]));
    fields.insert(fields.end(), extraFields_.begin(), extraFields_.end());
    return fields;
}

void RecipeWindow::saveEditor(bool update)
{
    const std::string name = trimSpaces(Txt_key1->text().toStdString());
    if (name.empty()) {
        dialogs().message("表題が青色の項目は必須入力です", {}, MsgIcon::Exclamation);
        return;
    }
    if (update) {
        if (recipeFile().currentRecord == -1) {
            dialogs().message(kSelectFirst, {}, MsgIcon::Exclamation);
            return;
        }
        if (dialogs().message("「" + name + "」を更新します", {}, MsgIcon::Exclamation, MsgButtons::OkCancel)
            != MsgAnswer::Ok)
            return;
    }
    // Text the file cannot hold (an emoji, a control character) is named
    // once with its box before anything is changed.
    if (!removeUnholdableText())
        return;
    for (const std::string& field : editorFields()) {
        const Cp932Encoding encoded = encodeCp932(field);
        if (!encoded.ok) {
            dialogs().message(unencodableMessage(encoded.badChar), {}, MsgIcon::Exclamation);
            return;
        }
    }
    if (changedOutside())
        return;
    if (pictureChanged_) {
        pictureChanged_ = false;
        if (!savePicture()) // may set the automatic name into txt_yobi_2
            return;         // nothing is written with a picture that is not there
    }
    RecipeRecord record(editorFields());
    const std::string line = FormatRecordLine(record);
    const std::string key = RecordSortKey(record);
    // One rewrite for an update, so that a failure cannot lose the record;
    // a failed rewrite leaves the file as it was.
    const RewriteResult result =
        update ? UpdateRecord(recipeFile().currentRecord, line, key) : InsertRecord(line, key);
    if (!result.ok()) {
        dialogs().message(result.message, {}, MsgIcon::Exclamation);
        if (result.status == RewriteStatus::ChangedOutside)
            recipeFile().currentRecord = -1;
        refreshRecipeList();
        return;
    }
    const int newRecord = result.recordNumber;
    if (update) {
        recipeFile().currentRecord = newRecord;
    } else {
        clearEditor();
        selectAfterRefresh_ = newRecord;
    }
    refreshRecipeList();
}

void RecipeWindow::deleteSelected()
{
    const int record = selectedListRecord();
    if (record < 0) {
        dialogs().message(kSelectFirst, {}, MsgIcon::Exclamation);
        return;
    }
    const std::string rowText = List1->selectedItems().front()->text().toStdString();
    if (dialogs().message("「" + rowText + "」を削除します", {}, MsgIcon::Exclamation, MsgButtons::OkCancel, 2)
        != MsgAnswer::Ok)
        return;
    // Before the picture goes: the record number may name another recipe now.
    if (changedOutside())
        return;
    recipeFile().currentRecord = record;
    clearPictureArea();
    // The picture of the record being deleted, which need not be the one the
    // editor shows.
    RecipeRecord doomed;
    std::string picture;
    if (ReadRecipeRecord(recipePath(), record, doomed))
        picture = trimSpaces(doomed.field(kFieldPicture));
    if (!picture.empty()) {
        const std::string path = ResolvePicturePath(picture, recipePath());
        if (!path.empty()
            && dialogs().message("画像ファイル[" + path + "]を削除しますか", {}, MsgIcon::Question,
                                 MsgButtons::YesNo, 2)
                   == MsgAnswer::Yes) {
            const PictureDeleteResult removed = DeletePictureFile(path, recipePath());
            if (!removed.ok())
                dialogs().message(removed.message, {}, MsgIcon::Exclamation);
        }
    }
    const RewriteResult result = DeleteRecord(record);
    recipeFile().currentRecord = -1;
    if (!result.ok())
        dialogs().message(result.message, {}, MsgIcon::Exclamation);
    refreshRecipeList();
}

bool RecipeWindow::changedOutside()
{
    if (!listedFileChanged())
        return false;
    dialogs().message(changedOutsideMessage(recipePath()), {}, MsgIcon::Exclamation);
    recipeFile().currentRecord = -1;
    refreshRecipeList();
    return true;
}

void RecipeWindow::clearEditor()
{
    clearPictureArea();
    pictureChanged_ = false;
    Cmb_bunrui11->setCurrentIndex(0);
    Txt_key1->clear();
    cmb_ninki->setCurrentIndex(3);
    cmb_syujyuku->setCurrentIndex(0);
    txt_yobi_0->clear();
    txt_yobi_1->clear();
    txt_yobi_2->clear();
    for (QWidget* w : Txt_biko)
        setTextOf(w, {});
    for (QComboBox* c : {cmb_mokuteki, cmb_kokuseki, cmb_tema, cmb_cost, cmb_tokusyu})
        c->setCurrentIndex(0);
    cmb_name->setCurrentIndex(0);
    cmb_name->setEditText(QString());
    Chk_noprint->setCheckState(Qt::Unchecked);
    Chk_Active->setCheckState(Qt::Unchecked);
    for (QCheckBox* c : chk_etc)
        c->setCheckState(Qt::Unchecked);
    extraFields_.clear();
    recipeFile().currentRecord = -1;
}

} // namespace radovaru
