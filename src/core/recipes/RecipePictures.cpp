#include "core/recipes/RecipePictures.h"

#include "core/platform/Text.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Cp932.h"
#include "core/platform/Paths.h"
#include "core/platform/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cstdint>

namespace radovaru {

const char* const kNoClipboardPictureMessage = "クリップボードに画像を保管してください";
const char* const kShowRecipeFirstMessage = "画像保管したいレシピ内容を一旦表示してから、\r\n画像貼り付けしてください";
const char* const kPictureFileFilter =
    "画像 (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.webp)|*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.webp|"
    "ＢＭＰ (*.bmp)|*.bmp|全て (*.*)|*.*||";

namespace {

bool hasFolderPart(const std::string& name)
{
    return name.find_first_of("\\/") != std::string::npos || name.find(':') != std::string::npos;
}

std::string recipeFolder(const std::string& recipePath)
{
    std::string f = FolderOf(recipePath);
    if (f.empty())
        f = QDir::currentPath().toStdString() + "/";
    return f;
}

} // namespace

// ---------------------------------------------------------------- names

std::string ResolvePicturePath(const std::string& name, const std::string& recipePath)
{
    return ResolvePath(name, recipePath);
}

std::string PicturePathForWrite(const std::string& name, const std::string& recipePath)
{
    std::string found = ResolvePath(name, recipePath);
    return found.empty() ? ResolveNewPath(name, recipePath) : found;
}

std::string NextPictureName(const std::string& folder)
{
    long highest = 0;
    const QStringList entries = QDir(toQString(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries) {
        // "????.bmp", without case, as Windows matches it.
        if (e.size() != 8 || !e.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            continue;
        // The number is the leading digits of the name part; others count as 0.
        long n = 0;
        for (int i = 0; i < 4 && e[i].isDigit() && e[i].unicode() < 0x80; ++i)
            n = n * 10 + (e[i].unicode() - '0');
        highest = std::max(highest, n);
    }
    return QString("%1.bmp").arg((highest + 1) % 10000, 4, 10, QChar('0')).toStdString();
}

std::string PictureNameForChosenFile(const std::string& chosen, const std::string& recipePath)
{
    std::string found = ShortPathName(chosen);
    std::string path = found.empty() ? chosen : found;
    std::string folder = FolderOf(path);
    auto clean = [](const std::string& f) {
        return asciiUpper(QDir::cleanPath(QFileInfo(toQString(f)).absoluteFilePath()).toStdString());
    };
    if (!folder.empty() && clean(folder) == clean(recipeFolder(recipePath)))
        return path.substr(folder.size());
    return path;
}

PictureDialogStart PictureDialogStartFor(const std::string& currentName, const std::string& recipePath)
{
    PictureDialogStart start;
    start.folder = recipeFolder(recipePath);
    std::string name = trimSpaces(currentName);
    if (name.empty() || !hasFolderPart(name)) {
        start.name = name;
        return start;
    }
    std::string local = ResolveNewPath(name, recipePath);
    std::size_t slash = local.rfind('/');
    std::string folder = ShortPathName(local.substr(0, slash + 1));
    if (!folder.empty())
        start.folder = folder + "/";
    start.name = local.substr(slash + 1);
    return start;
}

PastedNameCheck CheckPastedPictureName(const std::string& boxText)
{
    PastedNameCheck check;
    check.name = trimSpaces(boxText);
    if (check.name.empty())
        return check;
    std::string upper = asciiUpper(check.name);
    if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".BMP") != 0)
        check.name += ".BMP";
    if (charCount(check.name) > 12) {
        check.ok = false;
        check.message = pictureProblemMessage(PictureProblem::NameTooLong, check.name);
    }
    return check;
}

// ---------------------------------------------------------------- write, delete

std::string pictureProblemMessage(PictureProblem problem, const std::string& name)
{
    switch (problem) {
    case PictureProblem::NameTooLong:
        return "画像名「" + name + "」は8文字以下でお願いします。\r\n\r\n（.BMPを除く、半角文字8文字以下）";
    case PictureProblem::NotFound: return "画像ファイル[" + name + "]が見つかりません";
    case PictureProblem::WriteFailed:
        return "画像ファイル[" + name + "]を書き込めませんでした。ディスクの空き容量と書き込みの権限を確かめてください。"
               "レシピは更新していません。";
    case PictureProblem::NotOverwritten:
    case PictureProblem::NotDeleted:
        return "画像ファイル[" + name + "]はレシピファイルのフォルダ内の通常のファイルではないため、"
               + std::string(problem == PictureProblem::NotDeleted ? "削除しません。" : "上書きしません。");
    }
    return {};
}

namespace {

// Only a regular file inside the recipe file's folder (or below) may be
// replaced or removed; a path that does not exist yet may be created there.
bool mayTouch(const std::string& path, const std::string& recipePath)
{
    QFileInfo fi(toQString(path));
    bool exists = fi.exists() || fi.isSymLink();
    if (exists && !fi.isFile())
        return false;
    return IsInsideFolder(path, recipeFolder(recipePath));
}

} // namespace

PictureWriteResult WriteRecipeBitmap(const QImage& image, const std::string& path, const std::string& recipePath)
{
    PictureWriteResult r;
    if (path.empty() || image.isNull()) {
        r.success = false;
        r.message = pictureProblemMessage(PictureProblem::NotFound, path);
        return r;
    }
    if (!mayTouch(path, recipePath)) {
        r.success = false;
        r.message = pictureProblemMessage(PictureProblem::NotOverwritten, path);
        return r;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")
        || !writeFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        r.success = false;
        // A folder that is not there is not found; anything else (a full
        // disk, no permission) is a write that failed.
        r.message = QFileInfo(toQString(path)).dir().exists() ? pictureProblemMessage(PictureProblem::WriteFailed, path) : pictureProblemMessage(PictureProblem::NotFound, path);
    }
    return r;
}

PictureDeleteResult DeletePictureFile(const std::string& path, const std::string& recipePath)
{
    PictureDeleteResult r;
    QFileInfo fi(toQString(path));
    if (!fi.exists() && !fi.isSymLink())
        return r; // nothing to delete
    if (!mayTouch(path, recipePath)) {
        r.success = false;
        r.message = pictureProblemMessage(PictureProblem::NotDeleted, path);
        return r;
    }
    if (!QFile::remove(toQString(path))) {
        r.success = false;
        r.message = "画像ファイル[" + path + "]を削除できませんでした。";
    }
    return r;
}

SavedPicture SaveRecipePicture(const QImage& image, const std::string& boxText, const std::string& recipePath)
{
    SavedPicture saved;
    saved.name = trimSpaces(boxText);
    if (saved.name.empty()) {
        saved.name = NextPictureName(recipeFolder(recipePath));
        saved.path = recipeFolder(recipePath) + saved.name;
    } else {
        saved.path = PicturePathForWrite(saved.name, recipePath);
    }
    if (saved.path.empty()) { // a name that leads nowhere the program may write
        saved.success = false;
        saved.message = pictureProblemMessage(PictureProblem::NotFound, saved.name);
        return saved;
    }
    PictureWriteResult w = WriteRecipeBitmap(image, saved.path, recipePath);
    saved.success = w.success;
    saved.message = w.message;
    return saved;
}

QImage PastedPictureForSaving(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage out = image;
    if (std::max(out.width(), out.height()) > kPictureSharpSide)
        out = out.scaled(kPictureSharpSide, kPictureSharpSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A bitmap has no transparency: what was transparent is white paper.
    if (out.hasAlphaChannel()) {
        QImage flat(out.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, out);
        p.end();
        out = flat;
    }
    return out.convertToFormat(QImage::Format_RGB32);
}

QSize ThumbnailSize(QSize picture, QSize area)
{
    if (picture.width() <= 0 || picture.height() <= 0 || area.width() <= 0 || area.height() <= 0)
        return {0, 0};
    double w = area.width();
    double h = w * picture.height() / picture.width();
    if (h >= area.height()) {
        h = area.height();
        w = h * picture.width() / picture.height();
    }
    return {std::max(1, static_cast<int>(w + 0.5)), std::max(1, static_cast<int>(h + 0.5))};
}

} // namespace radovaru
