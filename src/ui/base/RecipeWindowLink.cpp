/*
 * Lets other windows drive the recipe window without knowing its class. Controls are looked up by
 * objectName on each call, and actions go through the signals or clicks a user would cause, so the
 * window's own handlers do the work. A missing window or control makes the actions do nothing.
 */
#include "ui/base/RecipeWindowLink.h"

#include "core/platform/Paths.h"
#include "core/base/SettingsFile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QVariant>

namespace radovaru {

QListWidget* recipeList(QWidget* recipeWindow)
{
    return recipeWindow ? recipeWindow->findChild<QListWidget*>("List1") : nullptr;
}

QComboBox* recipeCategoryBox(QWidget* recipeWindow)
{
    return recipeWindow ? recipeWindow->findChild<QComboBox*>("Cmb_bunrui21") : nullptr;
}

int listRecordNumber(QListWidget* list, int row)
{
    // A missing list or a row out of range gives 0, as does a row without a number, since toInt
    // yields 0 for it.
    if (!list || row < 0 || row >= list->count())
        return 0;
    return list->item(row)->data(Qt::UserRole).toInt();
}

void selectCategory(QWidget* recipeWindow, const std::string& category, bool refreshAnyway)
{
    QComboBox* box = recipeCategoryBox(recipeWindow);
    if (!box)
        return;
    const int index = box->findText(QString::fromStdString(category));
    if (index < 0)
        return;
    if (box->currentIndex() == index && !refreshAnyway)
        return;
    // The window refills when the user picks an entry (the activated signal);
    // picking it by program must do the same.
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so without this line the list would keep the
    // previous category's recipes.
    emit box->activated(index);
}

void showSelectedRecipe(QWidget* recipeWindow)
{
    if (!recipeWindow)
        return;
    if (auto* show = recipeWindow->findChild<QAbstractButton*>("Cmd_Update_0")) {
        // click() does nothing on a disabled button, and the double click below is not tried in
        // that case.
        show->click();
        return;
    }
    // Without the editor's button, do what a double click on the row does.
    QListWidget* list = recipeList(recipeWindow);
    if (list && list->currentItem())
        emit list->itemDoubleClicked(list->currentItem());
}

std::string currentRecipePath(QWidget* recipeWindow)
{
    if (recipeWindow) {
        const QVariant p = recipeWindow->property("recipeFilePath");
        if (p.isValid() && !p.toString().isEmpty())
            return p.toString().toStdString();
    }
    std::string file = ReadSetting("", "FILE");
    if (file.empty())
        file = "RADOVARU.csv";
    // When no short form is found, the full local path is returned, so the caller still gets a
    // path.
    const std::string found = ShortPathName(LocalPath(file));
    return found.empty() ? LocalPath(file) : found;
}

} // namespace radovaru
