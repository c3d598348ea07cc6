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

namespace {
std::string readAll(const std::string& p)
{
    QFile f(QString::fromStdString(p));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// One rewrite pass: header lines as they are, the column header replaced,
// records through `each`.
template <typename F> RecipeFileResult rewrite(F each)
{
    const std::string path = currentRecipeLocalPath();
    std::string out;
    RecipeFileReader in(path);
    RecipeLine line;
    while (in.nextLine(line)) {
        if (line.kind == RecipeLineKind::Header)
            out += line.raw + "\r\n";
        else if (line.kind == RecipeLineKind::ColumnHeader)
            out += encodeCp932(kColumnHeaderLine).bytes + "\r\n";
        else
            each(line, out);
    }
    RecipeFileResult r;
    std::string error;
    r.success = writeFileAtomically(path, out, &error);
    r.message = error;
    return r;
}
} // namespace

void OpenRecipeFileAtStart()
{
    std::string file = ReadSetting("", "FILE");
    if (file.empty()) {
        file = "RADOVARU.csv";
        WriteSetting("", "FILE", file);
    }
    const std::string path = currentRecipeLocalPath();
    if (!QFile::exists(QString::fromStdString(path))) {
        std::string text;
        for (const char* h : kAuthorHeaderLines)
            text += std::string(h) + "\r\n";
        text += std::string(kColumnHeaderLine) + "\r\n";
        for (const char* r : kSampleRecordLines)
            text += std::string(r) + "\r\n";
        writeFileAtomically(shell().programFolder + "RADOVARU.csv", encodeCp932(text).bytes);
    }
}

std::string currentRecipeLocalPath()
{
    std::string file = ReadSetting("", "FILE");
    if (file.empty())
        file = "RADOVARU.csv";
    std::string found = ShortPathName(LocalPath(file));
    return found.empty() ? LocalPath(file) : found;
}

RecipeFileResult InsertRecord(const std::string& newLine, const std::string& key)
{
    bool placed = false;
    int number = -1, last = 1;
    RecipeFileResult r = rewrite([&](const RecipeLine& line, std::string& out) {
        last = line.recordNumber;
        RecipeRecord rec;
        SplitRecordLine(line.text(), rec);
        if (!placed && RecordSortKey(rec) > key) {
            out += encodeCp932(newLine).bytes;
            number = line.recordNumber;
            placed = true;
        }
        out += line.raw + "\r\n";
    });
    if (!placed) {
        // Appending needs a second pass here; the stand-in keeps it simple.
        std::string bytes = readAll(currentRecipeLocalPath()) + encodeCp932(newLine).bytes;
        writeFileAtomically(currentRecipeLocalPath(), bytes);
        number = last + 1;
    }
    r.recordNumber = number;
    return r;
}

RecipeFileResult DeleteRecord(int record)
{
    return rewrite([&](const RecipeLine& line, std::string& out) {
        if (line.recordNumber != record)
            out += line.raw + "\r\n";
    });
}

RecipeFileResult ReplaceRecord(int record, const std::string& line, const std::string& key)
{
    RecipeFileResult r = DeleteRecord(record);
    if (!r.ok())
        return r;
    return InsertRecord(line, key);
}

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
    return QString("%1.bmp").arg((highest + 1) % 10000, 4, 10, QChar('0')).toStdString();
}

std::string PicturePathForWrite(const std::string& name, const std::string& recipePath)
{
    std::string p = ResolvePath(name, recipePath);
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
