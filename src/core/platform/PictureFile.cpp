#include "core/platform/PictureFile.h"

#include "core/platform/BitmapCheck.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace radovaru {

namespace {

// Pixels of four bytes that fit the allocation limit.
constexpr long long kAllocationLimitPixels = (static_cast<long long>(kPictureAllocationLimitMb) << 20) / 4;

LoadedPicture refused(PictureStatus status)
{
    LoadedPicture p;
    p.status = status;
    return p;
}

PictureStatus fromBitmapCheck(BitmapCheck c)
{
    switch (c) {
    case BitmapCheck::Ok: return PictureStatus::Ok;
    case BitmapCheck::Missing: return PictureStatus::Missing;
    case BitmapCheck::NotRegular: return PictureStatus::NotRegular;
    case BitmapCheck::NotBitmap: return PictureStatus::NotPicture;
    case BitmapCheck::Unsupported: return PictureStatus::Unsupported;
    case BitmapCheck::Truncated: return PictureStatus::Truncated;
    case BitmapCheck::TooLarge: return PictureStatus::TooLarge;
    }
    return PictureStatus::NotPicture;
}

// libjpeg decodes a JPEG that stops early as valid, the missing part grey.
// A complete one reaches the end-of-image marker after its last scan; the
// segments before the first scan (the EXIF block holds a whole thumbnail
// JPEG) are skipped by their lengths. Data after the marker (motion photos
// append a video) does not matter.
bool jpegComplete(QIODevice& d)
{
    d.seek(0);
    QByteArray buf;
    qsizetype i = 0;
    auto next = [&](int& out) {
        if (i >= buf.size()) {
            buf = d.read(1 << 16);
            i = 0;
            if (buf.isEmpty())
                return false;
        }
        out = static_cast<unsigned char>(buf[i++]);
        return true;
    };
    int b = 0, m = 0;
    if (!next(b) || b != 0xFF || !next(m) || m != 0xD8)
        return false;
    bool inScan = false, sawScan = false;
    for (;;) {
        if (!next(b))
            return false;
        if (b != 0xFF) {
            if (!inScan)
                return false; // segments follow each other without gaps
            // Entropy-coded data up to the next 0xFF, a buffer at a time.
            for (;;) {
                const char* from = buf.constData() + i;
                const void* ff = std::memchr(from, 0xFF, static_cast<std::size_t>(buf.size() - i));
                if (ff) {
                    i += static_cast<const char*>(ff) - from;
                    break;
                }
                buf = d.read(1 << 16);
                i = 0;
                if (buf.isEmpty())
                    return false;
            }
            continue;
        }
        do {
            if (!next(m))
                return false;
        } while (m == 0xFF); // fill bytes
        if (inScan && (m == 0x00 || (m >= 0xD0 && m <= 0xD7)))
            continue; // a stuffed 0xFF or a restart marker inside the scan
        if (m == 0xD9)
            return sawScan;
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7))
            continue; // markers without a length
        int hi = 0, lo = 0;
        if (!next(hi) || !next(lo))
            return false;
        const int length = hi << 8 | lo;
        if (length < 2)
            return false;
        for (int k = 0; k < length - 2; ++k)
            if (!next(b))
                return false;
        inScan = m == 0xDA; // the entropy-coded data follows a scan header
        sawScan = sawScan || inScan;
    }
}

// A run-length bitmap may move its pen past pixels with a delta code or end
// a line or the picture early: those pixels are never written. The decoder
// reuses an image of the right size and format that it is given, so the
// picture is decoded twice into images filled with two different indexes;
// where they differ nothing was written, and those pixels become white.
LoadedPicture readRunLengthBitmap(QIODevice& d)
{
    QImage first, second;
    for (QImage* target : {&first, &second}) {
        d.seek(0);
        QImageReader reader(&d, "bmp");
        reader.setAllocationLimit(kPictureAllocationLimitMb);
        const QSize size = reader.size();
        if (!size.isValid())
            return refused(PictureStatus::NotPicture);
        if (static_cast<long long>(size.width()) * size.height() > kAllocationLimitPixels)
            return refused(PictureStatus::TooLarge); // the result has four bytes a pixel
        *target = QImage(size, QImage::Format_Indexed8);
        if (target->isNull())
            return refused(PictureStatus::TooLarge);
        target->setColorCount(256);
        target->fill(target == &first ? 0 : 1);
        if (!reader.read(target) || target->size() != size || target->format() != QImage::Format_Indexed8)
            return refused(PictureStatus::NotPicture);
    }
    // Indexes beyond the colour table are black, as Windows draws them.
    QList<QRgb> table = first.colorTable();
    table.resize(256, qRgb(0, 0, 0));
    QImage out(first.size(), QImage::Format_RGB32);
    if (out.isNull())
        return refused(PictureStatus::TooLarge);
    for (int y = 0; y < out.height(); ++y) {
        const uchar* a = first.constScanLine(y);
        const uchar* b = second.constScanLine(y);
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            o[x] = a[x] == b[x] ? (table[a[x]] | 0xFF000000u) : qRgb(255, 255, 255);
    }
    out.setDotsPerMeterX(first.dotsPerMeterX());
    out.setDotsPerMeterY(first.dotsPerMeterY());
    LoadedPicture p;
    p.image = out;
    p.status = PictureStatus::Ok;
    return p;
}

QSize fitted(QSize size, int maxSide)
{
    const int longSide = std::max(size.width(), size.height());
    if (maxSide <= 0 || longSide <= maxSide)
        return size;
    const double scale = double(maxSide) / longSide;
    return QSize(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))));
}

} // namespace

LoadedPicture LoadPictureDevice(QIODevice& device, int maxSide)
{
    const qint64 fileSize = device.size();
    if (fileSize > kPictureMaxFileBytes)
        return refused(PictureStatus::TooLarge);
    // The first bytes decide, before anything else is read.
    device.seek(0);
    const QByteArray head = device.read(static_cast<qint64>(kBitmapHeaderBytes));
    const std::string headBytes(head.constData(), static_cast<std::size_t>(head.size()));
    const bool bitmap = head.startsWith("BM");
    if (bitmap) {
        const BitmapCheck check = CheckBitmapBytes(headBytes, fileSize);
        if (check != BitmapCheck::Ok)
            return refused(fromBitmapCheck(check));
        if (BitmapIsRunLength(headBytes)) {
            // A file that ends inside its codes would have the decoder read
            // past the end, into bytes nobody wrote: the codes end where the
            // file does. The header check bounded the file's size.
            device.seek(0);
            QByteArray codes = device.readAll();
            for (int i = 0; i < 4096; ++i)
                codes.append("\0\1", 2);
            QBuffer padded(&codes);
            padded.open(QIODevice::ReadOnly);
            LoadedPicture p = readRunLengthBitmap(padded);
            if (p.ok() && maxSide > 0 && fitted(p.image.size(), maxSide) != p.image.size())
                p.image = p.image.scaled(fitted(p.image.size(), maxSide), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
            return p;
        }
    }

    // By content, whatever the name says.
    device.seek(0);
    const QByteArray format = bitmap ? QByteArray("bmp") : QImageReader::imageFormat(&device);
    if (format.isEmpty())
        return refused(PictureStatus::NotPicture);
    if (format == "jpeg" && !jpegComplete(device))
        return refused(PictureStatus::Truncated);

    device.seek(0);
    QImageReader reader(&device, format);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kPictureAllocationLimitMb);
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (declared.isEmpty())
            return refused(PictureStatus::NotPicture);
        if (declared.width() > kPictureMaxSide || declared.height() > kPictureMaxSide
            || static_cast<long long>(declared.width()) * declared.height() > kPictureMaxPixels)
            return refused(PictureStatus::TooLarge);
        QSize want = fitted(declared, maxSide);
        // Beyond the allocation limit only a decoder that scales while it
        // decodes (JPEG) may go on, at a size that fits.
        const long long limitPixels = kAllocationLimitPixels;
        if (static_cast<long long>(want.width()) * want.height() > limitPixels) {
            if (!reader.supportsOption(QImageIOHandler::ScaledSize))
                return refused(PictureStatus::TooLarge);
            const double s = std::sqrt(double(limitPixels) / (double(want.width()) * want.height()));
            want = QSize(std::max(1, int(want.width() * s)), std::max(1, int(want.height() * s)));
        }
        if (want != declared)
            reader.setScaledSize(want);
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        const QImageReader::ImageReaderError e = reader.error();
        return refused(e == QImageReader::InvalidDataError || e == QImageReader::UnsupportedFormatError
                           ? PictureStatus::NotPicture
                           : PictureStatus::TooLarge);
    }
    // Some formats tell their size only by decoding, and a GIF's header may
    // give a size its first frame does not have.
    if (static_cast<long long>(image.width()) * image.height() > kPictureMaxPixels)
        return refused(PictureStatus::TooLarge);
    // A bitmap's pixels may name colours past its short colour table: they
    // are black, as Windows draws them, not whatever lies behind the table.
    const int indexes = image.format() == QImage::Format_Indexed8 ? 256
                        : image.depth() == 1                       ? 2
                                                                   : 0;
    if (indexes && image.colorCount() < indexes) {
        QList<QRgb> table = image.colorTable();
        table.resize(indexes, qRgb(0, 0, 0));
        image.setColorTable(table);
    }
    const QSize want = fitted(image.size(), maxSide);
    if (want != image.size())
        image = image.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    LoadedPicture p;
    p.image = image;
    p.status = PictureStatus::Ok;
    return p;
}

LoadedPicture LoadPictureFile(const std::string& localPath, int maxSide)
{
    if (localPath.empty())
        return refused(PictureStatus::Missing);
    const QString path = QString::fromStdString(localPath);
    const QFileInfo info(path);
    if (!info.exists())
        return refused(PictureStatus::Missing);
    if (!info.isFile()) // never open a device or a pipe named as a picture
        return refused(PictureStatus::NotRegular);
    if (info.size() > kPictureMaxFileBytes)
        return refused(PictureStatus::TooLarge);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return refused(PictureStatus::Missing);
    return LoadPictureDevice(f, maxSide);
}

} // namespace radovaru
