// Arbitrary bytes as a picture file, through the one picture loader, from a
// real file and from a buffer: no crash, no unbounded allocation, the file
// and the buffer judged alike, and an uncompressed Windows bitmap accepted
// only when the file holds all the pixel data its header declares. The last
// input byte may also stretch the file with a hole (a sparse file far larger
// than its content, up to 40 GB), so that declared and real sizes disagree.
#include "core/platform/BitmapCheck.h"
#include "core/platform/PictureFile.h"

#include <QBuffer>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace radovaru;

namespace {
std::uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// A file of this run's own: process ids repeat across the sandboxes that
// share /dev/shm, and two runs writing one file judge each other's bytes.
std::string privateFile()
{
    static char name[] = "/dev/shm/radovaru-picture-fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        std::abort();
    close(fd);
    std::atexit([] { unlink(name); });
    return name;
}

// File sizes a hole may stretch the input to.
constexpr long long kStretch[] = {0, 1LL << 20, 150LL << 20, 300LL << 20, 2LL << 30, 40LL << 30};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = privateFile();
    long long stretch = 0;
    if (size > 0 && data[size - 1] >= 0xFA) {
        stretch = kStretch[(data[size - 1] - 0xFA) % 6];
        --size;
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const long long fileSize = std::max<long long>(static_cast<long long>(size), stretch);
    if (stretch > static_cast<long long>(size) && truncate(path.c_str(), stretch) != 0)
        std::abort();

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The hole reads as zeros.
    std::string head = bytes.substr(0, kBitmapHeaderBytes);
    head.resize(static_cast<std::size_t>(std::min<long long>(fileSize, kBitmapHeaderBytes)), '\0');
    const BitmapCheck check = CheckBitmapBytes(head, fileSize);
    if (CheckBitmapFile(path) != check)
        std::abort(); // the file and its first bytes judged differently

    const LoadedPicture fromFile = LoadPictureFile(path);
    if (fromFile.ok() == fromFile.image.isNull())
        std::abort(); // success with no picture, or a picture with a refusal
    if (fromFile.ok()
        && static_cast<long long>(fromFile.image.width()) * fromFile.image.height() > kPictureMaxPixels)
        std::abort();
    if (size >= 2 && data[0] == 'B' && data[1] == 'M' && fromFile.ok() && check != BitmapCheck::Ok)
        std::abort(); // a bitmap the header check refused was decoded

    if (stretch == 0) {
        QByteArray buffer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        QBuffer device(&buffer);
        device.open(QIODevice::ReadOnly);
        const LoadedPicture fromBuffer = LoadPictureDevice(device);
        if (fromBuffer.status != fromFile.status || fromBuffer.image != fromFile.image) {
            std::fprintf(stderr, "file: status %d, %dx%d format %d; buffer: status %d, %dx%d format %d\n",
                         int(fromFile.status), fromFile.image.width(), fromFile.image.height(),
                         int(fromFile.image.format()), int(fromBuffer.status), fromBuffer.image.width(),
                         fromBuffer.image.height(), int(fromBuffer.image.format()));
            std::abort(); // a file and the same bytes in memory judged differently
        }
        if (fromFile.ok()) {
            const LoadedPicture small = LoadPictureFile(path, 64);
            if (!small.ok() || std::max(small.image.width(), small.image.height()) > 64)
                std::abort();
        }
    }

    if (fromFile.ok() && size >= 34 && data[0] == 'B' && data[1] == 'M' && le32(data + 14) >= 40) {
        const std::uint32_t compression = le32(data + 30);
        if (compression == 0) {
            const std::uint64_t width = static_cast<std::uint64_t>(std::abs(std::int64_t(std::int32_t(le32(data + 18)))));
            const std::uint64_t height = static_cast<std::uint64_t>(std::abs(std::int64_t(std::int32_t(le32(data + 22)))));
            const std::uint64_t rowBytes = ((width * le16(data + 28) + 31) / 32) * 4;
            const std::uint64_t total = static_cast<std::uint64_t>(fileSize);
            if (height != 0 && rowBytes > (total - std::min<std::uint64_t>(total, le32(data + 10))) / height)
                std::abort(); // the reader was given rows the file does not hold
        }
    }
    return 0;
}
