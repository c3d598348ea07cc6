#pragma once
// Pictures attached to recipes: Windows bitmap files beside the recipe file,
// named in field 添付. Names come from recipe files that other authors send,
// so a picture is read only from a regular file that really is a complete
// bitmap, and deleted or overwritten only inside the recipe file's folder.

#include "core/platform/BitmapCheck.h"

#include <QImage>
#include <QSize>

#include <string>

namespace radovaru {

// The existing file a picture name stands for ("0001.BMP", ".\pic\a.bmp",
// a full path), resolved against the recipe file's folder without case;
// empty when there is none.
std::string ResolvePicturePath(const std::string& name, const std::string& recipePath);

// Where a picture of that name is written: the existing file when there is
// one, else the same rules applied to a new file in the recipe file's folder.
std::string PicturePathForWrite(const std::string& name, const std::string& recipePath);

// The next automatic name in a folder: the highest number among the
// "????.bmp" files plus one, four digits, ".bmp"; after 9999 comes 0000.
std::string NextPictureName(const std::string& folder);

// The name stored for a bitmap chosen in the file dialog: the bare name when
// it lies in the recipe file's folder (folder compared without case), else
// its full path.
std::string PictureNameForChosenFile(const std::string& chosenLocalPath, const std::string& recipePath);

// The start of the choose-bitmap dialog: the recipe file's folder and the
// current name (a name with a folder part proposes that folder).
struct PictureDialogStart {
    std::string folder;
    std::string name;
};
PictureDialogStart PictureDialogStartFor(const std::string& currentName, const std::string& recipePath);

// The name a paste stores: the box text trimmed, ".BMP" appended unless it
// ends so (in any case); refused when longer than 12 characters. An empty
// box stays empty (the save picks an automatic name).
struct PastedNameCheck {
    bool ok = true;
    std::string name;
    std::string message; // the refusal, when not ok
};
PastedNameCheck CheckPastedPictureName(const std::string& boxText);

struct PictureResult {
    bool success = true;
    std::string message; // the user's message when not successful
    bool ok() const { return success; }
};
using PictureWriteResult = PictureResult;
using PictureDeleteResult = PictureResult;

// Writes the picture as a bitmap file, replacing an existing file, only
// inside the recipe file's folder (or below); the write is atomic.
PictureWriteResult WriteRecipeBitmap(const QImage& image, const std::string& path,
                                     const std::string& recipePath);
// Deletes a picture file when it is a regular file inside the recipe file's
// folder (or below); any other path is left alone with a message.
PictureDeleteResult DeletePictureFile(const std::string& path, const std::string& recipePath);

// Saving the picture of the editor: name from the box (automatic when empty),
// the path it resolves to, then the write. `name` is what the box shows next.
struct SavedPicture {
    bool success = true;
    std::string name;
    std::string path;
    std::string message;
    bool ok() const { return success; }
};
SavedPicture SaveRecipePicture(const QImage& image, const std::string& boxText, const std::string& recipePath);

// A pasted picture as it is written: scaled down, aspect kept, to what
// prints sharply on the largest picture area (kPictureSharpSide pixels on
// its long side), transparency on white.
QImage PastedPictureForSaving(const QImage& image);

// Thumbnail size: fills the area's width keeping the aspect ratio, or its
// height when the picture is relatively taller than the area.
QSize ThumbnailSize(QSize picture, QSize area);

// Messages.
extern const char* const kNoClipboardPictureMessage;
extern const char* const kShowRecipeFirstMessage;
extern const char* const kPictureFileFilter;

// Why a picture of a record could not be stored, written or deleted.
enum class PictureProblem {
    NameTooLong,         // a pasted picture's name longer than eight characters
    NotFound,            // no such file, or no folder to write it in
    WriteFailed,         // the disk is full or writing is not allowed
    NotOverwritten,      // outside the recipe file's folder or not a regular file
    NotDeleted,          // the same, when the record is deleted
};
// The user's message for each; `name` is the picture's name or path.
std::string pictureProblemMessage(PictureProblem problem, const std::string& name);

} // namespace radovaru
