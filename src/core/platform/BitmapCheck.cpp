#include "core/platform/BitmapCheck.h"

#include "core/platform/PictureFile.h"

#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cstdint>

namespace radovaru {

namespace {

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
constexpr long long kMaxSide = kPictureMaxSide;
constexpr long long kMaxPixels = kPictureMaxPixels;

// The image reader scales each channel by 256 / (its largest value + 1):
// a channel of more than 8 bits comes out black and one of fewer than 4
// bits far too dark. Channels must be contiguous and must not overlap.
bool channelMaskHonoured(uint32_t mask, bool mayBeEmpty)
{
    if (mask == 0)
        return mayBeEmpty;
    const uint32_t run = mask >> std::countr_zero(mask);
    if ((run & (run + 1)) != 0)
        return false; // holes in the mask
    const int width = std::popcount(run);
    return width >= 4 && width <= 8;
}

bool channelMasksHonoured(const std::string& b, uint32_t dibSize, uint16_t bits)
{
    constexpr std::size_t at = kFileHeader + 40; // after a plain info header, or inside a larger one
    if (b.size() < at + 12)
        return false;
    const uint32_t red = u32(b, at), green = u32(b, at + 4), blue = u32(b, at + 8);
    const uint32_t alpha = dibSize >= 108 && b.size() >= at + 16 ? u32(b, at + 12) : 0;
    if (!channelMaskHonoured(red, false) || !channelMaskHonoured(green, false)
        || !channelMaskHonoured(blue, false) || !channelMaskHonoured(alpha, true))
        return false;
    if ((red & green) || (red & blue) || (green & blue) || (alpha & (red | green | blue)))
        return false;
    const uint64_t all = uint64_t(red) | green | blue | alpha;
    return bits == 32 || all <= 0xFFFF;
}

} // namespace

BitmapCheck CheckBitmapBytes(const std::string& b, long long fileSize)
{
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
        if (b.size() < kFileHeader + 40)
            return BitmapCheck::NotBitmap;
        width = static_cast<int32_t>(u32(b, 18));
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
    if (bits <= 8)
        colours = colorsUsed ? colorsUsed : (1LL << bits);
    if (colours > 256)
        return BitmapCheck::NotBitmap;
    long long headersEnd = static_cast<long long>(kFileHeader) + dibSize;
    if (compression == 3 && dibSize == 40)
        headersEnd += 12; // the three colour masks follow a plain info header
    if (offBits < headersEnd || headersEnd + colours * static_cast<long long>(paletteEntry) > fileSize)
        return BitmapCheck::Truncated;

    long long pixelBytes = 0;
    switch (compression) {
    case 0: // uncompressed
    case 3: { // bit fields
        if (compression == 3 && bits != 16 && bits != 32)
            return BitmapCheck::Unsupported;
        if (compression == 3 && !channelMasksHonoured(b, dibSize, bits))
            return BitmapCheck::Unsupported;
        long long stride = (width * bits + 31) / 32 * 4;
        pixelBytes = stride * height;
        break;
    }
    case 1: // run-length, 8 bits
    case 2: // run-length, 4 bits
        if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4) || sizeImage == 0)
            return BitmapCheck::Unsupported;
        pixelBytes = sizeImage;
        break;
    default:
        return BitmapCheck::Unsupported;
    }
    if (static_cast<long long>(offBits) + pixelBytes > fileSize)
        return BitmapCheck::Truncated;
    return BitmapCheck::Ok;
}

bool BitmapIsRunLength(const std::string& b)
{
    if (b.size() < kFileHeader + 40 || b[0] != 'B' || b[1] != 'M' || u32(b, 14) < 40)
        return false;
    const uint32_t compression = u32(b, 30);
    return compression == 1 || compression == 2;
}

BitmapCheck CheckBitmapFile(const std::string& localPath)
{
    if (localPath.empty())
        return BitmapCheck::Missing;
    QFileInfo fi(QString::fromStdString(localPath));
    if (!fi.exists())
        return BitmapCheck::Missing;
    // A device or a pipe named as a picture must not hang the program.
    if (!fi.isFile())
        return BitmapCheck::NotRegular;
    QFile f(QString::fromStdString(localPath));
    if (!f.open(QIODevice::ReadOnly))
        return BitmapCheck::Missing;
    QByteArray head = f.read(static_cast<qint64>(kBitmapHeaderBytes));
    return CheckBitmapBytes(std::string(head.constData(), static_cast<std::size_t>(head.size())), f.size());
}

} // namespace radovaru
