#include "core/layout/PictureLoad.h"

#include "core/platform/BitmapCheck.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace radovaru {

bool loadPicture(const std::string& path, QImage& out)
{
    const QString p = QString::fromStdString(path);
    const QFileInfo info(p);
    if (!info.isFile()) // never read a device or a pipe named as a picture
        return false;
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    // Windows bitmaps are checked before QImage sees them; other formats are
    // left to the image reader.
    if (data.startsWith("BM")
        && CheckBitmapBytes(std::string(data.constData(), std::min<std::size_t>(data.size(), kBitmapHeaderBytes)),
                            data.size())
               != BitmapCheck::Ok)
        return false;
    QImage img;
    if (!img.loadFromData(data))
        return false;
    out = img;
    return true;
}

} // namespace radovaru
