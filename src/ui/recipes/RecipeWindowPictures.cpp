// The picture part of the recipe editor: the thumbnail, choosing a bitmap
// file, pasting from the clipboard, saving, and the full-size window.

#include "core/platform/Clipboard.h"
#include "core/platform/Text.h"
#include "core/platform/Dialogs.h"
#include "core/platform/PictureFile.h"
#include "ui/base/BusyCursor.h"
#include "ui/recipes/PictureWindow.h"
#include "core/recipes/RecipePictures.h"
#include "core/recipes/RecipeFileOps.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/recipes/ThumbnailWidget.h"
#include "core/search/Vocabulary.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <utility>

namespace radovaru {

void RecipeWindow::clearPictureArea()
{
    Pic2->clearPicture();
    heldPicture_ = QImage();
    heldFromClipboard_ = false;
    pic1->clear();
}

bool RecipeWindow::loadPictureFile(const std::string& localPath)
{
    const QImage image = LoadPictureFile(localPath).image; // null for a damaged or missing file
    heldPicture_ = image;
    heldFromClipboard_ = false;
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
    takeChosenPicture(chosen);
}

void RecipeWindow::takeChosenPicture(const std::string& localPath)
{
    txt_yobi_2->setText(QString::fromStdString(PictureNameForChosenFile(localPath, recipePath())));
    loadPictureFile(localPath);
}

void RecipeWindow::pastePicture() { pastePictureImage(clipboard().image(), true); }

void RecipeWindow::pastePictureImage(const QImage& source, bool fromClipboard)
{
    QImage image;
    {
        WindowBusy busy(this);
        image = PastedPictureForSaving(source);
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
    heldFromClipboard_ = fromClipboard;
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
    // The pasted bitmap is used up; a dropped or downloaded picture leaves
    // whatever the user has on the clipboard alone.
    const bool pasted = heldFromClipboard_;
    txt_yobi_2->setText(QString::fromStdString(saved.name));
    loadPictureFile(saved.path);
    if (pasted)
        clipboard().setImage(QImage());
    return true;
}

// Drops on the thumbnail, the editor's fields and the rest of the window.
// Text fields would insert a dropped file's URL as text; a drop that carries
// files or image data is taken here or refused, plain text stays the fields'.
class PictureDropFilter : public QObject {
public:
    explicit PictureDropFilter(RecipeWindow* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (!data || (!data->hasUrls() && !hasPictureData(*data)))
            return QObject::eventFilter(watched, event);
        if (t == QEvent::DragEnter)
            pending_ = RecipeWindow::pictureDropOf(*data);
        if (!pending_.ok() || !window_->isEnabled()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (t == QEvent::Drop) {
            // After the drop has returned to the source: the paste may ask.
            const RecipeWindow::PictureDrop taken = std::exchange(pending_, {});
            QTimer::singleShot(0, window_, [w = window_, taken] { w->takePictureDrop(taken); });
        }
        return true;
    }

private:
    RecipeWindow* window_;
    RecipeWindow::PictureDrop pending_;
};

RecipeWindow::PictureDrop RecipeWindow::pictureDropOf(const QMimeData& data)
{
    PictureDrop drop;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const std::string path = url.toLocalFile().toStdString();
        if (LoadPictureFile(path, 64).ok()) { // small: a JPEG decodes at an eighth
            drop.file = path;
            return drop;
        }
    }
    drop.image = pictureFromMimeData(data);
    return drop;
}

void RecipeWindow::takePictureDrop(const PictureDrop& drop)
{
    if (!drop.file.empty())
        takeChosenPicture(drop.file);
    else if (!drop.image.isNull())
        pastePictureImage(drop.image, false);
}

void RecipeWindow::installPictureDrops()
{
    auto* filter = new PictureDropFilter(this);
    setAcceptDrops(true);
    installEventFilter(filter);
    Pic2->setAcceptDrops(true);
    Pic2->installEventFilter(filter);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(filter);
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>()) {
        edit->installEventFilter(filter);
        edit->viewport()->installEventFilter(filter);
    }
}

void RecipeWindow::openPictureWindow()
{
    if (heldPicture_.isNull())
        return;
    showPictureWindow(heldPicture_, this);
}

} // namespace radovaru
