#include "support/TestPictures.h"

#include <QBuffer>
#include <QImageWriter>

namespace radovaru::test {

std::string encodedPicture(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage redBlueHalves(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

std::string jpegWithOrientation(const QImage& image, int orientation)
{
    const std::string jpeg = encodedPicture(image, "jpeg", 95);
    std::string tiff("II*\0\x08\0\0\0", 8);
    tiff += std::string("\x01\x00", 2);                                   // one entry
    tiff += std::string("\x12\x01\x03\x00\x01\x00\x00\x00", 8);           // orientation, SHORT, 1
    tiff += std::string(1, char(orientation)) + std::string("\0\0\0", 3); // value
    tiff += std::string("\0\0\0\0", 4);                                   // no next IFD
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    const std::size_t length = body.size() + 2;
    const std::string app1 = std::string("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

} // namespace radovaru::test
