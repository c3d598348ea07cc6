// Arbitrary bytes as a picture file, through the page's loader and the
// recipe window's checked loader: neither crashes or allocates without bound,
// and an uncompressed Windows bitmap is accepted only when the file holds all
// the pixel data its header declares.
#include "core/layout/PictureLoad.h"
#include "core/recipes/RecipePictures.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace radovaru;

namespace {
std::uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/dev/shm/radovaru-picture-fuzz-" + std::to_string(getpid()) + ".bmp";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const BitmapCheck check = CheckBitmapBytes(bytes, static_cast<long long>(size));
    if (CheckBitmapFile(path) != check)
        std::abort(); // the file and its bytes judged differently
    const QImage recipeImage = LoadRecipeBitmap(path);
    if (!recipeImage.isNull() && check != BitmapCheck::Ok)
        std::abort();
    QImage img;
    const bool loaded = loadPicture(path, img);
    if (loaded && img.isNull())
        std::abort(); // success with no picture
    if (!loaded && recipeImage.isNull())
        return 0;
    if (size >= 34 && data[0] == 'B' && data[1] == 'M' && le32(data + 14) >= 40) {
        const std::uint32_t compression = le32(data + 30);
        if (compression == 0) {
            const std::uint64_t width = static_cast<std::uint64_t>(std::abs(std::int64_t(std::int32_t(le32(data + 18)))));
            const std::uint64_t height = static_cast<std::uint64_t>(std::abs(std::int64_t(std::int32_t(le32(data + 22)))));
            const std::uint64_t rowBytes = ((width * le16(data + 28) + 31) / 32) * 4;
            if (height != 0 && rowBytes > (size - std::min<std::uint64_t>(size, le32(data + 10))) / height)
                std::abort(); // the reader was given rows the file does not hold
        }
    }
    return 0;
}
