#include "ui/search/ClipboardAnalysisWindow.h"

#include "core/platform/Text.h"
#include "core/platform/Clipboard.h"
#include "core/search/RecipeAnalyser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace radovaru {

namespace {

template <class T> T* control(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

void setBoxText(QWidget* root, const char* name, const QString& text)
{
    QWidget* w = control<QWidget>(root, name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentText(text); // edit text, or the matching entry of a list
}

// Selects the entry equal to text (trimmed on both sides when asked); an
// unknown word leaves the box as it is and gives false.
bool selectEntry(QWidget* root, const char* name, const QString& text, bool trimmed)
{
    auto* c = control<QComboBox>(root, name);
    if (!c)
        return false;
    const QString want = trimmed ? text.trimmed() : text;
    for (int i = 0; i < c->count(); ++i) {
        const QString entry = trimmed ? c->itemText(i).trimmed() : c->itemText(i);
        if (entry == want) {
            c->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// The editor's own clear command when the window has it; otherwise the same
// clearing done here.
void clearEditor(QWidget* root)
{
    if (auto* clear = control<QAbstractButton>(root, "Cmd_Update_4"); clear && clear->isEnabled()) {
        clear->click();
        return;
    }
    for (const char* name : {"Txt_key1", "txt_yobi_0", "txt_yobi_1", "txt_yobi_2"})
        setBoxText(root, name, QString());
    for (int i = 0; i <= 12; ++i)
        setBoxText(root, ("Txt_biko_" + std::to_string(i)).c_str(), QString());
    for (const char* name : {"Cmb_bunrui11", "cmb_mokuteki", "cmb_kokuseki", "cmb_tema", "cmb_cost", "cmb_tokusyu"})
        if (auto* c = control<QComboBox>(root, name); c && c->count() > 0)
            c->setCurrentIndex(0);
    if (auto* c = control<QComboBox>(root, "cmb_name")) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
}

struct Author {
    int index = -1;
    QString text;
};

Author rememberAuthor(QWidget* root)
{
    Author a;
    if (auto* c = control<QComboBox>(root, "cmb_name")) {
        a.index = c->currentIndex();
        a.text = c->currentText();
    }
    return a;
}

void restoreAuthor(QWidget* root, const Author& a)
{
    auto* c = control<QComboBox>(root, "cmb_name");
    if (!c)
        return;
    if (a.index >= 0 && a.index < c->count() && c->itemText(a.index) == a.text)
        c->setCurrentIndex(a.index);
    else if (c->isEditable())
        c->setEditText(a.text);
    else
        c->setCurrentText(a.text);
}

// The window stays disabled, with the busy pointer, while the boxes fill.
class BusyWindow {
public:
    explicit BusyWindow(QWidget* w) : w_(w), wasEnabled_(w->isEnabled())
    {
        w_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyWindow()
    {
        QApplication::restoreOverrideCursor();
        w_->setEnabled(wasEnabled_);
    }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QWidget* w_;
    bool wasEnabled_;
};

} // namespace

void fillEditorFromAnalysis(QWidget* root, const RecipeAnalysis& r)
{
    selectEntry(root, "cmb_mokuteki", toQString(r.kind), false);
    setBoxText(root, "Txt_key1", toQString(r.title));
    setBoxText(root, "txt_yobi_1", toQString(r.steps));
    setBoxText(root, "Txt_biko_0", toQString(r.servings));
    setBoxText(root, "Txt_biko_2", toQString(r.memo));
    setBoxText(root, "Txt_biko_4", toQString(r.protein));
    setBoxText(root, "Txt_biko_5", toQString(r.carbohydrate));
    setBoxText(root, "Txt_biko_7", toQString(r.fat));
    setBoxText(root, "Txt_biko_11", toQString(r.salt));
    setBoxText(root, "Txt_biko_10", toQString(r.date));
    setBoxText(root, "Txt_biko_9", toQString(r.time));
    setBoxText(root, "Txt_biko_12", toQString(r.calories));
    selectEntry(root, "cmb_kokuseki", toQString(r.cuisine), true);
    setBoxText(root, "cmb_cost", toQString(r.cost));
    setBoxText(root, "cmb_tokusyu", toQString(r.specialDiet));
    setBoxText(root, "Txt_biko_1", toQString(r.description));
    setBoxText(root, "txt_yobi_0", toQString(r.ingredients));
    // Choosing the group refills the item box, so the item comes second.
    selectEntry(root, "Cmb_bunrui11", toQString(r.group), false);
    // Refilling the items selects the first of them; an item the text did
    // not name must not be saved as if it had.
    if (r.item.empty() || !selectEntry(root, "cmb_bunrui12", toQString(r.item), true))
        if (auto* items = control<QComboBox>(root, "cmb_bunrui12")) {
            items->setCurrentIndex(-1);
            if (items->isEditable())
                items->setEditText(QString());
        }
}

void AnalyseClipboardRecipe(QWidget* root, const std::string& text, const std::string& html)
{
    if (!root || (!hasRecipeText(text) && html.empty()))
        return;
    RecipeAnalysis values;
    {
        BusyWindow busy(root);
        values = AnalyseRecipeClipboard(text, html);
    }
    // HTML without any text (an image alone) leaves the editor as it is.
    if (!hasRecipeText(text) && values.title.empty() && values.ingredients.empty() && values.steps.empty())
        return;
    const Author author = rememberAuthor(root);
    clearEditor(root);
    BusyWindow busy(root);
    fillEditorFromAnalysis(root, values);
    restoreAuthor(root, author);
}

void runClipboardAnalysis(QWidget* recipeWindow)
{
    AnalyseClipboardRecipe(recipeWindow, clipboard().text(), clipboard().html());
}

} // namespace radovaru
