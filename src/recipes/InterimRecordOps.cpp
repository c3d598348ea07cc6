/*
 * Covers the path from a recipe's picture name to its bitmap file: finding the path, choosing a
 * free number, and loading, saving or deleting through Qt. Results carry a success flag, and for a
 * failed save also a message. The recipe path arguments of the save and delete functions are
 * ignored.
 */
#include "recipes/InterimRecordOps.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"
#include "recipes/RecipeRecord.h"
#include "shell/SettingsFile.h"
#include "shell/ShellGlobals.h"

#include <QDir>
#include <QFile>

namespace radovaru::interim {

std::string ResolvePicturePath(const std::string& name, const std::string& recipePath)
{
    return ResolvePath(name, recipePath);
}

QImage LoadRecipeBitmap(const std::string& localPath)
{
    QImage image;
    image.load(QString::fromStdString(localPath), "BMP");
    return image;
}

std::string NextPictureName(const std::string& folder)
{
    int highest = 0;
    for (const QString& f : QDir(QString::fromStdString(folder)).entryList({"????.bmp"}, QDir::Files))
        highest = qMax(highest, f.left(4).toInt());
    // One above the highest number, padded to four digits: 0041 leads to "0042.bmp", and 9999
    // wraps to "0000.bmp".
    return QString("%1.bmp").arg((highest + 1) % 10000, 4, 10, QChar('0')).toStdString();
}

std::string PicturePathForWrite(const std::string& name, const std::string& recipePath)
{
    std::string p = ResolvePath(name, recipePath);
    // An existing file is preferred; otherwise the name is placed in the recipe's folder.
    return p.empty() ? LocalPath(name, FolderOf(recipePath)) : p;
}

PictureWriteResult WriteRecipeBitmap(const QImage& image, const std::string& path, const std::string&)
{
    PictureWriteResult r;
    r.success = image.save(QString::fromStdString(path), "BMP");
    if (!r.success)
        r.message = "画像ファイル[" + path + "]が見つかりません";
    return r;
}

PictureDeleteResult DeletePictureFile(const std::string& path, const std::string&)
{
    PictureDeleteResult r;
    r.success = QFile::remove(QString::fromStdString(path));
    return r;
}

} // namespace radovaru::interim
