// The list part of the recipe window: the category filters, the list refill,
// the list keyboard and the find loop.

#include "core/platform/Dialogs.h"
#include "core/platform/Text.h"
#include "ui/base/BusyCursor.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipeRecord.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/search/FindWindow.h"
#include "core/search/RecipeListFilter.h"
#include "core/search/SearchCriteria.h"
#include "core/search/Vocabulary.h"
#include "ui/base/VocabularyCombos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>

namespace radovaru {

namespace {

// Pending paint and timer events get a turn this often during a long scan;
// user input waits, so no command can start in the middle of another.
constexpr int kYieldMs = 50;

void yieldSometimes(QElapsedTimer& timer)
{
    if (timer.elapsed() >= kYieldMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        timer.restart();
    }
}

bool shiftAlone(Qt::KeyboardModifiers mods)
{
    return (mods & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

void RecipeWindow::fillSubCategories()
{
    Cmb_bunrui22->clear();
    Cmb_bunrui22->addItem(QString());
    const std::string category = trimSpaces(Cmb_bunrui21->currentText().toStdString());
    if (category == kCategoryGenre) {
        LoadCategoryList(kSectionPurpose, kCategoryGenre, Cmb_bunrui22);
        Cmb_bunrui22->addItem(toQString(" その他"));
    } else if (!category.empty()) {
        LoadCategoryList(kSectionIngredients, category, Cmb_bunrui22);
        Cmb_bunrui22->addItem(toQString(" その他"));
    }
    Cmb_bunrui22->setCurrentIndex(0);
}

void RecipeWindow::categoryChanged()
{
    CursorBusy busy;
    fillSubCategories();
    refreshRecipeList();
}

void RecipeWindow::subCategoryChanged()
{
    CursorBusy busy;
    refreshRecipeList();
}

void RecipeWindow::refreshRecipeList()
{
    if (loading_)
        return;
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    do {
        refreshAgain_ = false;
        const std::string path = recipePath();
        setWindowTitle(toQString("RECIPE - ") + QString::fromStdString(recipeTitle()));
        // The search and card windows read the file the list came from.
        setProperty("recipeFilePath", QString::fromStdString(path));
        const ListFilter filter = makeListFilter(Cmb_bunrui21->currentText().toStdString(),
                                                 Cmb_bunrui22->currentText().toStdString());
        const int wanted = selectAfterRefresh_ > 0 ? selectAfterRefresh_ : recipeFile().currentRecord;
        List1->setEnabled(false);
        List1->setUpdatesEnabled(false);
        List1->clear();
        QListWidgetItem* toSelect = nullptr;
        // Record numbers hold for this version of the file only.
        const FileStamp stamp = fileStampOf(path);
        RecipeFileReader in(path);
        RecipeRecord record;
        QElapsedTimer timer;
        timer.start();
        while (in.nextRecord(record)) {
            if (recordMatches(filter, record.fields())) {
                auto* item = new QListWidgetItem(QString::fromStdString(listRowText(record.fields())));
                item->setData(Qt::UserRole, in.recordNumber());
                List1->addItem(item);
                if (in.recordNumber() == wanted)
                    toSelect = item;
            }
            yieldSometimes(timer);
        }
        noteListedFile(path, stamp, in.contentHash());
        if (toSelect) {
            List1->setCurrentItem(toSelect);
            List1->scrollToItem(toSelect, QAbstractItemView::PositionAtCenter);
        }
        List1->setUpdatesEnabled(true);
        List1->setEnabled(true);
    } while (refreshAgain_);
    selectAfterRefresh_ = 0;
    refreshing_ = false;
}

int RecipeWindow::selectedListRecord() const
{
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    if (selected.isEmpty())
        return -1;
    return selected.front()->data(Qt::UserRole).toInt();
}

void RecipeWindow::selectListRecord(int record)
{
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->data(Qt::UserRole).toInt() == record) {
            List1->setCurrentRow(i);
            List1->scrollToItem(List1->item(i));
            return;
        }
    }
}

bool RecipeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List1) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            return listKeyPressed(key->key(), key->modifiers());
        }
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            return listKeyReleased(key->key(), key->modifiers());
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool RecipeWindow::listKeyPressed(int key, Qt::KeyboardModifiers mods)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        runEditorCommand(0);
        List1->setFocus();
        return true;
    case Qt::Key_Delete:
        runEditorCommand(3);
        List1->setFocus();
        return true;
    case Qt::Key_Left:
        moveToOtherGroup(true, shiftAlone(mods));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Space:
        moveToOtherGroup(false, shiftAlone(mods));
        return true;
    default:
        return false;
    }
}

bool RecipeWindow::listKeyReleased(int key, Qt::KeyboardModifiers mods)
{
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && shiftAlone(mods) && List1->currentRow() >= 0) {
        runEditorCommand(0);
        List1->setFocus(); // disabling the window while it ran took the focus away
        return true;
    }
    return false;
}

void RecipeWindow::moveToOtherGroup(bool upwards, bool showIt)
{
    const int selected = List1->currentRow();
    if (selected < 0 || List1->selectedItems().isEmpty())
        return;
    std::vector<std::string> rows;
    rows.reserve(List1->count());
    for (int i = 0; i < List1->count(); ++i)
        rows.push_back(List1->item(i)->text().toStdString());
    const int target = upwards ? previousGroupRow(rows, selected) : nextGroupRow(rows, selected);
    if (target < 0)
        return;
    List1->setCurrentRow(target);
    if (showIt) {
        runEditorCommand(0);
        List1->setFocus();
    }
}

void RecipeWindow::findInRecipes()
{
    RecipeFind find;
    find.reset();
    for (;;) {
        dialogPlacement() = 2;
        const int answer = runFindDialog(this);
        if (!find.apply(static_cast<FindDialogResult>(answer)))
            return;
        WindowBusy busy(this);
        QElapsedTimer timer;
        timer.start();
        const int hit = findNextRecipe(recipePath(), find, findKeyword(), [&timer] { yieldSometimes(timer); });
        if (hit == 0) {
            dialogs().message(kFindEndMessage);
            return;
        }
        if (trimSpaces(Cmb_bunrui21->currentText().toStdString()) != kCategoryAll) {
            Cmb_bunrui21->setCurrentText(toQString(kCategoryAll));
            fillSubCategories();
            refreshRecipeList();
        }
        // The hit is a record number of the file as it is now: a list filled
        // before another program rewrote the file would select another row.
        if (listedFileChanged())
            refreshRecipeList();
        List1->clearSelection();
        selectListRecord(hit);
        if (selectedListRecord() == hit)
            runEditorCommand(0);
        List1->setFocus();
    }
}

} // namespace radovaru
