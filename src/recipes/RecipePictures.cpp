/*
 * Manages the bitmap files that belong to a recipe, from checking and loading to naming, saving
 * and deleting. Loading checks the header against size limits and the file's length before Qt
 * decodes anything. Saving goes from the box text to a name, then a path, then WriteRecipeBitmap,
 * which shares the mayTouch test with deletion, so both stay within the recipe file's folder.
 * Problems come back as check values, null images or results with a message for the user.
 */
#include "recipes/RecipePictures.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace radovaru {

const char* const kNoClipboardPictureMessage = "クリップボードに画像を保管してください";
const char* const kShowRecipeFirstMessage = "画像保管したいレシピ内容を一旦表示してから、\r\n画像貼り付けしてください";
// Pairs of description and pattern separated by bars, closed by two bars.
const char* const kPictureFileFilter = "ＢＭＰ (*.bmp)|*.bmp|全て (*.*)|*.*||";

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

std::string trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// Reads four bytes, lowest first: 36 00 00 00 in hex gives 54. The casts to unsigned char keep
// bytes above 7F from spreading their sign bit. The caller must make sure that at + 3 lies inside
// b.
uint32_t u32(const std::string& b, std::size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at]))
           | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8
           | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16
           | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, std::size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at])
                                 | static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kHeaderBytesRead = kFileHeader + 124; // up to a V5 header
constexpr long long kMaxSide = 30000;
// Applies besides the side limit: 10000 x 10000 just passes, while 30000 x 30000 has permitted
// sides but nine times too many pixels.
constexpr long long kMaxPixels = 100LL * 1000 * 1000;

bool hasFolderPart(const std::string& name)
{
    // A colon counts too, so "C:a.bmp" is treated as having a folder.
    return name.find_first_of("\\/") != std::string::npos || name.find(':') != std::string::npos;
}

std::string recipeFolder(const std::string& recipePath)
{
    std::string f = FolderOf(recipePath);
    // The slash is added because callers append file names directly to the result.
    if (f.empty())
        f = QDir::currentPath().toStdString() + "/";
    return f;
}

} // namespace

// ---------------------------------------------------------------- checks

BitmapCheck CheckBitmapBytes(const std::string& b, long long fileSize)
{
    // b needs to hold only the start of the file, while fileSize is the length of the whole, so
    // the pixel data can be checked without loading it. 26 bytes is the least that holds the file
    // header and the short core header.
    if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M')
        return BitmapCheck::NotBitmap;
    const uint32_t offBits = u32(b, 10);
    const uint32_t dibSize = u32(b, 14);
    long long width = 0, height = 0;
    uint16_t planes = 0, bits = 0;
    uint32_t compression = 0, sizeImage = 0, colorsUsed = 0;
    std::size_t paletteEntry = 4;
    if (dibSize == 12) { // OS/2 core header
        width = u16(b, 18);
        height = u16(b, 20);
        planes = u16(b, 22);
        bits = u16(b, 24);
        paletteEntry = 3;
    } else if (dibSize >= 40 && dibSize <= 124) {
        // The fields read below reach up to byte 49, so 54 bytes must be present.
        if (b.size() < kFileHeader + 40)
            return BitmapCheck::NotBitmap;
        width = static_cast<int32_t>(u32(b, 18));
        // The sign matters: a negative height marks a bitmap stored from the top row down. It is
        // made positive below, in 64 bits, so even the lowest 32-bit value can be negated.
        height = static_cast<int32_t>(u32(b, 22));
        planes = u16(b, 26);
        bits = u16(b, 28);
        compression = u32(b, 30);
        sizeImage = u32(b, 34);
        colorsUsed = u32(b, 46);
    } else {
        return BitmapCheck::NotBitmap;
    }
    if (planes != 1 || width <= 0 || height == 0)
        return BitmapCheck::NotBitmap;
    if (height < 0)
        height = -height;
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        return BitmapCheck::TooLarge;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return BitmapCheck::Unsupported;

    // The palette of an indexed picture lies between the headers and the pixels.
    long long colours = 0;
    // Zero stands for the full palette, which is 256 colours at 8 bits and 2 at 1 bit.
    if (bits <= 8)
        colours = colorsUsed ? colorsUsed : (1LL << bits);
    if (colours > 256)
        return BitmapCheck::NotBitmap;
    long long headersEnd = static_cast<long long>(kFileHeader) + dibSize;
    // Longer headers contain the masks themselves. With a 40-byte header they move the end from 54
    // to 66.
    if (compression == 3 && dibSize == 40)
        headersEnd += 12; // the three colour masks follow a plain info header
    // An 8-bit picture with a 40-byte header and 256 colours needs 54 + 1024 = 1078 bytes before
    // any pixel.
    if (offBits < headersEnd || headersEnd + colours * static_cast<long long>(paletteEntry) > fileSize)
        return BitmapCheck::Truncated;

    long long pixelBytes = 0;
    switch (compression) {
    case 0: // uncompressed
    case 3: { // bit fields
        if (compression == 3 && bits != 16 && bits != 32)
            return BitmapCheck::Unsupported;
        // Rows are padded to whole groups of 4 bytes: 3 pixels of 24 bits are 72 bits, or 9 bytes,
        // and take 12.
        long long stride = (width * bits + 31) / 32 * 4;
        pixelBytes = stride * height;
        break;
    }
    case 1: // run-length, 8 bits
    case 2: // run-length, 4 bits
        // The length of run-length data does not follow from width and height, so the header must
        // state it.
        if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4) || sizeImage == 0)
            return BitmapCheck::Unsupported;
        pixelBytes = sizeImage;
        break;
    default:
        return BitmapCheck::Unsupported;
    }
    // Added in 64 bits, so that two large header values cannot wrap round and appear to fit.
    if (static_cast<long long>(offBits) + pixelBytes > fileSize)
        return BitmapCheck::Truncated;
    return BitmapCheck::Ok;
}

// Reads only the header bytes, however large the file is. A file that cannot be opened counts as
// missing.
BitmapCheck CheckBitmapFile(const std::string& localPath)
{
    if (localPath.empty())
        return BitmapCheck::Missing;
    QFileInfo fi(q(localPath));
    if (!fi.exists())
        return BitmapCheck::Missing;
    // A device or a pipe named as a picture must not hang the program.
    if (!fi.isFile())
        return BitmapCheck::NotRegular;
    QFile f(q(localPath));
    if (!f.open(QIODevice::ReadOnly))
        return BitmapCheck::Missing;
    QByteArray head = f.read(static_cast<qint64>(kHeaderBytesRead));
    return CheckBitmapBytes(std::string(head.constData(), static_cast<std::size_t>(head.size())), f.size());
}

// Each refusal gives a null image; CheckBitmapFile tells the reason.
QImage LoadRecipeBitmap(const std::string& localPath)
{
    if (CheckBitmapFile(localPath) != BitmapCheck::Ok)
        return {};
    QFile f(q(localPath));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = f.readAll();
    // The header was checked on the file as it was; check the bytes we read.
    if (CheckBitmapBytes(std::string(data.constData(), std::min<std::size_t>(data.size(), kHeaderBytesRead)),
                         data.size()) != BitmapCheck::Ok)
        return {};
    QImage image;
    if (!image.loadFromData(data, "BMP"))
        return {};
    return image;
}

// ---------------------------------------------------------------- names

std::string ResolvePicturePath(const std::string& name, const std::string& recipePath)
{
    return ResolvePath(name, recipePath);
}

std::string PicturePathForWrite(const std::string& name, const std::string& recipePath)
{
    std::string found = ResolvePath(name, recipePath);
    // A file that already exists keeps its path and is replaced; only an unknown name gets a new
    // one.
    return found.empty() ? ResolveNewPath(name, recipePath) : found;
}

std::string NextPictureName(const std::string& folder)
{
    long highest = 0;
    // Hidden and system files are listed as well, so their numbers are not handed out again.
    const QStringList entries = QDir(q(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries) {
        // "????.bmp", without case, as Windows matches it.
        if (e.size() != 8 || !e.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            continue;
        // The number is the leading digits of the name part; others count as 0.
        long n = 0;
        // "12ab.bmp" counts as 12. The limit of 0x80 leaves out full-width digits, which isDigit
        // accepts but which would give a wrong value here.
        for (int i = 0; i < 4 && e[i].isDigit() && e[i].unicode() < 0x80; ++i)
            n = n * 10 + (e[i].unicode() - '0');
        highest = std::max(highest, n);
    }
    // Gaps are not filled: 0001 and 0007 lead to "0008.bmp". The remainder keeps the name at four
    // digits, so 9999 is followed by 0000.
    return QString("%1.bmp").arg((highest + 1) % 10000, 4, 10, QChar('0')).toStdString();
}

std::string PictureNameForChosenFile(const std::string& chosen, const std::string& recipePath)
{
    std::string found = ShortPathName(chosen);
    std::string path = found.empty() ? chosen : found;
    std::string folder = FolderOf(path);
    auto clean = [](const std::string& f) {
        // Folders are compared as absolute, cleaned paths without regard to ASCII case, so
        // "/data/Recipes/" equals "/data/recipes/../recipes".
        return asciiUpper(QDir::cleanPath(QFileInfo(q(f)).absoluteFilePath()).toStdString());
    };
    // A picture beside the recipe is stored by its bare name; one from elsewhere keeps its path.
    if (!folder.empty() && clean(folder) == clean(recipeFolder(recipePath)))
        return path.substr(folder.size());
    return path;
}

PictureDialogStart PictureDialogStartFor(const std::string& currentName, const std::string& recipePath)
{
    PictureDialogStart start;
    start.folder = recipeFolder(recipePath);
    std::string name = trimBlanks(currentName);
    if (name.empty() || !hasFolderPart(name)) {
        start.name = name;
        return start;
    }
    std::string local = ResolveNewPath(name, recipePath);
    std::size_t slash = local.rfind('/');
    // Without a slash, rfind gives npos and npos + 1 is 0: the folder part is then empty and the
    // whole text becomes the name. An empty folder result leaves the dialog in the recipe's
    // folder.
    std::string folder = ShortPathName(local.substr(0, slash + 1));
    if (!folder.empty())
        start.folder = folder + "/";
    start.name = local.substr(slash + 1);
    return start;
}

PastedNameCheck CheckPastedPictureName(const std::string& boxText)
{
    PastedNameCheck check;
    check.name = trimBlanks(boxText);
    if (check.name.empty())
        return check;
    std::string upper = asciiUpper(check.name);
    // "cake" becomes "cake.BMP", while "cake.bmp" stays as typed. The length test must follow, as
    // it counts the ending.
    if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".BMP") != 0)
        check.name += ".BMP";
    // Twelve is eight for the name and four for the ending: "strawberry" grows to 14 and is
    // refused.
    if (charCount(check.name) > 12) {
        check.ok = false;
        check.message = pictureNameTooLongMessage(check.name);
    }
    return check;
}

// ---------------------------------------------------------------- write, delete

std::string pictureNameTooLongMessage(const std::string& name)
{
    return "画像名「" + name + "」は8文字以下でお願いします。\r\n\r\n（.BMPを除く、半角文字8文字以下）";
}

std::string pictureNotFoundMessage(const std::string& path) { return "画像ファイル[" + path + "]が見つかりません"; }

std::string pictureOutsideFolderMessage(const std::string& path, bool deleting)
{
    return "画像ファイル[" + path + "]はレシピファイルのフォルダ内の通常のファイルではないため、"
           + std::string(deleting ? "削除しません。" : "上書きしません。");
}

namespace {

// Only a regular file inside the recipe file's folder (or below) may be
// replaced or removed; a path that does not exist yet may be created there.
bool mayTouch(const std::string& path, const std::string& recipePath)
{
    QFileInfo fi(q(path));
    // exists() follows links and is false for a link whose target is gone. Asking isSymLink() as
    // well catches such a link, which then fails the isFile() test.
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
        r.message = pictureNotFoundMessage(path);
        return r;
    }
    if (!mayTouch(path, recipePath)) {
        r.success = false;
        r.message = pictureOutsideFolderMessage(path, false);
        return r;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, and the file is written only if that worked, so a
    // failed encoding leaves an existing picture intact.
    if (!image.save(&buffer, "BMP")
        || !writeFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        r.success = false;
        r.message = pictureNotFoundMessage(path);
    }
    return r;
}

PictureDeleteResult DeletePictureFile(const std::string& path, const std::string& recipePath)
{
    PictureDeleteResult r;
    QFileInfo fi(q(path));
    // A link without a target does not count as absent; it goes on to mayTouch, which refuses it.
    if (!fi.exists() && !fi.isSymLink())
        return r; // nothing to delete
    if (!mayTouch(path, recipePath)) {
        r.success = false;
        r.message = pictureOutsideFolderMessage(path, true);
        return r;
    }
    if (!QFile::remove(q(path))) {
        r.success = false;
        r.message = "画像ファイル[" + path + "]を削除できませんでした。";
    }
    return r;
}

SavedPicture SaveRecipePicture(const QImage& image, const std::string& boxText, const std::string& recipePath)
{
    SavedPicture saved;
    saved.name = trimBlanks(boxText);
    // An empty box means a new numbered file in the recipe's folder. Name and path are filled in
    // before writing, so the caller has them even when saving fails.
    if (saved.name.empty()) {
        saved.name = NextPictureName(recipeFolder(recipePath));
        saved.path = recipeFolder(recipePath) + saved.name;
    } else {
        saved.path = PicturePathForWrite(saved.name, recipePath);
    }
    PictureWriteResult w = WriteRecipeBitmap(image, saved.path, recipePath);
    saved.success = w.success;
    saved.message = w.message;
    return saved;
}

// Fits the picture into area with its proportions kept, enlarging small ones too. 4000 x 3000 in
// 200 x 100 starts at 200 x 150, is too high, and ends as 133 x 100.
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
    // Adding 0.5 rounds to the nearest pixel; the minimum of 1 keeps a very flat picture visible,
    // as 1000 x 1 in 100 x 100 would otherwise get height 0.
    return {std::max(1, static_cast<int>(w + 0.5)), std::max(1, static_cast<int>(h + 0.5))};
}

} // namespace radovaru
