// The picture part of the recipe editor: the thumbnail, choosing a bitmap
// file, pasting from the clipboard, saving, and the full-size window.

#include "platform/Clipboard.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "recipes/BusyWindow.h"
#include "recipes/PictureWindow.h"
#include "recipes/InterimRecordOps.h"
#include "recipes/RecipeFileOps.h"
#include "recipes/RecipeWindow.h"
#include "recipes/ThumbnailWidget.h"
#include "search/Vocabulary.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace radovaru {

// Resets the shown thumbnail and the held image together, because openPictureWindow relies on a
// null heldPicture_ to know there is nothing to open.
void RecipeWindow::clearPictureArea()
{
    Pic2->clearPicture();
    heldPicture_ = QImage();
    pic1->clear();
}

// The old picture is replaced even when loading fails: a null image then goes to all three places,
// so a stale thumbnail never stays beside a new name. The result tells whether a picture was
// loaded.
bool RecipeWindow::loadPictureFile(const std::string& localPath)
{
    QImage image = LoadRecipeBitmap(localPath); // null for a damaged or missing file
    heldPicture_ = image;
    pic1->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    Pic2->setPicture(image);
    return !image.isNull();
}

void RecipeWindow::showRecipePicture(const std::string& name)
{
    // An empty name skips the lookup, and both it and a name that resolves to no path end in a
    // cleared picture area.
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
    const std::string folder = recipeFolder();
    std::string current = trimSpaces(txt_yobi_2->text().toStdString());
    FileDialogRequest request;
    request.open = true;
    request.initialFolder = folder;
    // A bare file name goes to the dialog unchanged, while one containing either kind of slash is
    // first turned into a local path based on the recipe folder.
    request.initialName = current.find('\\') == std::string::npos && current.find('/') == std::string::npos
                              ? current
                              : LocalPath(current, folder);
    request.filter = "ＢＭＰ (*.bmp)|*.bmp|全て (*.*)|*.*||";
    request.filterIndex = 1;
    const std::string chosen = dialogs().fileDialog(request);
    // An empty answer, or a path that is not an existing file, leaves the name field and the
    // picture as they were.
    if (chosen.empty() || !QFileInfo(QString::fromStdString(chosen)).isFile())
        return;
    const std::string chosenFolder = FolderOf(chosen);
    std::string name;
    // A file from the recipe folder is noted by name alone, one from elsewhere by its full path.
    // The folder comparison ignores case.
    if (QString::fromStdString(chosenFolder).compare(QString::fromStdString(folder), Qt::CaseInsensitive) == 0)
        name = QFileInfo(QString::fromStdString(chosen)).fileName().toStdString();
    else
        name = chosen;
    txt_yobi_2->setText(QString::fromStdString(name));
    loadPictureFile(chosen);
}

void RecipeWindow::pastePicture()
{
    // Declared outside the inner block so that the image outlives WindowBusy: the window is
    // enabled again and the cursor restored before runEditorCommand starts.
    QImage image;
    {
        WindowBusy busy(this);
        image = clipboard().image();
        if (image.isNull()) {
            dialogs().message("クリップボードに画像を保管してください", {}, MsgIcon::Exclamation);
            return;
        }
        if (recipeFile().currentRecord == -1) {
            dialogs().message("画像保管したいレシピ内容を一旦表示してから、\r\n画像貼り付けしてください", {},
                              MsgIcon::Exclamation);
            return;
        }
        std::string name = trimSpaces(txt_yobi_2->text().toStdString());
        if (!name.empty()) {
            // The extension takes 4 of the 12 characters allowed. "abcdefgh" becomes
            // "abcdefgh.BMP", exactly 12, and passes; a ninth letter makes 13 and is refused
            // before the field is changed. An empty name skips the check and stays empty.
            if (!QString::fromStdString(name).toUpper().endsWith(QStringLiteral(".BMP")))
                name += ".BMP";
            if (charCount(name) > 12) {
                dialogs().message("画像名「" + name + "」は8文字以下でお願いします。\r\n\r\n（.BMPを除く、半角文字8文字以下）",
                                  {}, MsgIcon::Exclamation);
                return;
            }
            txt_yobi_2->setText(QString::fromStdString(name));
        }
    }
    // The image and the changed flag must be set before the command runs, so that it finds the
    // pasted picture in place.
    heldPicture_ = image;
    pic1->setPixmap(QPixmap::fromImage(image));
    pictureChanged_ = true;
    runEditorCommand(2);
}

void RecipeWindow::savePicture()
{
    std::string name = trimSpaces(txt_yobi_2->text().toStdString());
    std::string path;
    // Without a name the next picture name is taken and put into the field, where it stays even if
    // the write fails.
    if (name.empty()) {
        name = NextPictureName(recipeFolder());
        txt_yobi_2->setText(QString::fromStdString(name));
        path = recipeFolder() + name;
    } else {
        path = PicturePathForWrite(name, recipePath());
    }
    const PictureWriteResult written = WriteRecipeBitmap(heldPicture_, path, recipePath());
    if (!written.ok()) {
        dialogs().message(written.message);
        return;
    }
    // Reading the file back makes the thumbnail and heldPicture_ show what was really stored. The
    // clipboard image is dropped only after a successful write, so a failed save leaves it
    // available for another paste.
    loadPictureFile(path);
    clipboard().setImage(QImage());
}

void RecipeWindow::openPictureWindow()
{
    if (heldPicture_.isNull())
        return;
    showPictureWindow(heldPicture_, this);
}

} // namespace radovaru
