#include "layout/PictureLoad.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

namespace radovaru {

namespace {

std::uint32_t le32(const QByteArray& b, int at)
{
    return std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8) | (std::uint8_t(b[at + 2]) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}
std::uint16_t le16(const QByteArray& b, int at) { return std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8); }

// False when an uncompressed bitmap declares more pixel data than the file holds.
bool bitmapComplete(const QByteArray& data)
{
    if (data.size() < 30 || data[0] != 'B' || data[1] != 'M')
        return true; // not a Windows bitmap: the reader decides
    const std::uint32_t offset = le32(data, 10);
    const std::uint32_t headerSize = le32(data, 14);
    std::int64_t width, height;
    std::uint16_t bits;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = le16(data, 18);
        height = le16(data, 20);
        bits = le16(data, 24);
    } else {
        if (data.size() < 34)
            return false;
        width = std::int32_t(le32(data, 18));
        height = std::int32_t(le32(data, 22));
        bits = le16(data, 28);
        compression = le32(data, 30);
    }
    if (compression != 0 && compression != 3) // run-length data has no fixed size
        return true;
    // Unsigned and divided, so that a header declaring a huge size cannot overflow.
    const std::uint64_t rowBytes = ((std::uint64_t(std::abs(width)) * bits + 31) / 32) * 4;
    const std::uint64_t rows = std::uint64_t(std::abs(height));
    const std::uint64_t size = std::uint64_t(data.size());
    if (offset > size)
        return rows == 0 || rowBytes == 0;
    return rows == 0 || rowBytes <= (size - offset) / rows;
}

} // namespace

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
    if (!bitmapComplete(data))
        return false;
    QImage img;
    if (!img.loadFromData(data))
        return false;
    out = img;
    return true;
}

} // namespace radovaru
