// The picture part of the recipe editor: the thumbnail, choosing a bitmap
// file, pasting from the clipboard, saving, and the full-size window.

#include "core/platform/Clipboard.h"
#include "core/platform/Dialogs.h"
#include "core/platform/PictureFile.h"
#include "ui/base/BusyCursor.h"
#include "ui/recipes/PictureWindow.h"
#include "core/recipes/RecipePictures.h"
#include "core/recipes/RecipeFileOps.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/recipes/ThumbnailWidget.h"
#include "core/search/Vocabulary.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace radovaru {

void RecipeWindow::clearPictureArea()
{
    Pic2->clearPicture();
    heldPicture_ = QImage();
    pic1->clear();
}

bool RecipeWindow::loadPictureFile(const std::string& localPath)
{
    const QImage image = LoadPictureFile(localPath).image; // null for a damaged or missing file
    heldPicture_ = image;
    pic1->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    Pic2->setPicture(image);
    return !image.isNull();
}

void RecipeWindow::showRecipePicture(const std::string& name)
{
    const std::string path = name.empty() ? std::string() : ResolvePicturePath(name, recipePath());
    if (path.empty()) {
        clearPictureArea();
        return;
    }
    loadPictureFile(path);
}

void RecipeWindow::choosePicture()
{
    WindowBusy busy(this);
    const PictureDialogStart start =
        PictureDialogStartFor(trimSpaces(txt_yobi_2->text().toStdString()), recipePath());
    FileDialogRequest request;
    request.open = true;
    request.initialFolder = start.folder;
    request.initialName = start.name;
    request.filter = kPictureFileFilter;
    request.filterIndex = 1;
    const std::string chosen = dialogs().fileDialog(request);
    if (chosen.empty() || !QFileInfo(QString::fromStdString(chosen)).isFile())
        return;
    txt_yobi_2->setText(QString::fromStdString(PictureNameForChosenFile(chosen, recipePath())));
    loadPictureFile(chosen);
}

void RecipeWindow::pastePicture()
{
    QImage image;
    {
        WindowBusy busy(this);
        image = PastedPictureForSaving(clipboard().image());
        if (image.isNull()) {
            dialogs().message(kNoClipboardPictureMessage, {}, MsgIcon::Exclamation);
            return;
        }
        if (recipeFile().currentRecord == -1) {
            dialogs().message(kShowRecipeFirstMessage, {}, MsgIcon::Exclamation);
            return;
        }
        const PastedNameCheck name = CheckPastedPictureName(txt_yobi_2->text().toStdString());
        if (!name.ok) {
            dialogs().message(name.message, {}, MsgIcon::Exclamation);
            return;
        }
        txt_yobi_2->setText(QString::fromStdString(name.name));
    }
    heldPicture_ = image;
    pic1->setPixmap(QPixmap::fromImage(image));
    pictureChanged_ = true;
    runEditorCommand(2);
}

bool RecipeWindow::savePicture()
{
    const SavedPicture saved = SaveRecipePicture(heldPicture_, txt_yobi_2->text().toStdString(), recipePath());
    if (!saved.ok()) {
        // The paste is given up: the box and the thumbnail show the record's
        // picture again, so that a later update cannot store a name whose
        // file was never written.
        dialogs().message(saved.message);
        txt_yobi_2->setText(recordPictureName_);
        showRecipePicture(trimSpaces(recordPictureName_.toStdString()));
        return false;
    }
    txt_yobi_2->setText(QString::fromStdString(saved.name));
    loadPictureFile(saved.path);
    clipboard().setImage(QImage());
    return true;
}

void RecipeWindow::openPictureWindow()
{
    if (heldPicture_.isNull())
        return;
    showPictureWindow(heldPicture_, this);
}

} // namespace radovaru
