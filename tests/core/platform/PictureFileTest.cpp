#include "core/platform/PictureFile.h"

#include "core/platform/BitmapCheck.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace radovaru;
using namespace radovaru::test;

namespace {

std::string encoded(const QImage& image, const char* format, int quality = -1)
{
    const std::string bytes = encodedPicture(image, format, quality);
    EXPECT_FALSE(bytes.empty()) << format;
    return bytes;
}

QImage halves(int w, int h) { return redBlueHalves(w, h); }

// Two frames of one pixel: red, then blue.
std::string animatedGif()
{
    const std::string frame = std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8)
                              + std::string("\x2C\0\0\0\0\x01\0\x01\0\0", 10);
    return std::string("GIF89a\x01\0\x01\0\x80\0\0", 13) + std::string("\xFF\0\0\0\0\xFF", 6) + frame
           + std::string("\x02\x02\x44\x01\0", 5) + frame + std::string("\x02\x02\x4C\x01\0", 5) + ";";
}

// A GIF whose screen is 1 x 4097 pixels and whose frame is empty: the
// reader reports 1 x 1 before decoding, the decoder gives the whole screen.
std::string gifFrameBeyondScreen()
{
    return std::string("GIF89a\x01\0\x01\x10\x80\0\0\xFF\0\0\0\0\xFF", 19)
           + std::string("\x21\xF9\x04\0\x0A\0\0\0\x2C\0\0\x01\0\0\0\0\0\0\0\x4C\x01\0;", 23);
}

std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }

// A bitmap header (file header and plain info header) followed by `rest`.
std::string bitmapHead(int w, int h, int bits, int compression, uint32_t sizeImage, uint32_t colours,
                       const std::string& rest, uint32_t fileSize = 0)
{
    const uint32_t offBits = 54 + (compression == 3 ? 12 : colours * 4);
    std::string b = "BM" + le32(fileSize ? fileSize : 54 + uint32_t(rest.size())) + le32(0) + le32(offBits);
    b += le32(40) + le32(uint32_t(w)) + le32(uint32_t(h)) + le16(1) + le16(uint16_t(bits)) + le32(uint32_t(compression))
         + le32(sizeImage) + le32(2835) + le32(2835) + le32(colours) + le32(0);
    return b + rest;
}

// A 4 x 2 run-length bitmap whose codes skip pixels: the bottom row is red,
// red, (skipped), red; the top row is never written. Colour 0 is black, so
// a reader that leaves skipped pixels at 0 shows them black.
std::string skippingRle8()
{
    const std::string palette = std::string("\0\0\0\0", 4) + std::string("\0\0\xFF\0", 4);
    const std::string codes = std::string("\x02\x01", 2)         // two pixels of colour 1
                              + std::string("\x00\x02\x01\x00", 4) // move one pixel right
                              + std::string("\x01\x01", 2)         // one pixel of colour 1
                              + std::string("\x00\x00", 2)         // end of line
                              + std::string("\x00\x01", 2);        // end of picture
    return bitmapHead(4, 2, 8, 1, uint32_t(codes.size()), 2, palette + codes);
}

// One white pixel, 32 bits with channel masks.
std::string maskedWhite(uint32_t r, uint32_t g, uint32_t b)
{
    return bitmapHead(1, 1, 32, 3, 4, 0, le32(r) + le32(g) + le32(b) + le32(r | g | b));
}

bool has(const char* format) { return QImageReader::supportedImageFormats().contains(format); }

bool near(QRgb a, QColor b) { return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 && std::abs(qBlue(a) - b.blue()) < 40; }

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

TEST(PictureFile, ReadsEachFormatAndRefusesWhatItCannotTrust)
{
    TempHome home;
    const QImage photo = halves(40, 20);
    const std::string jpeg = encoded(photo, "jpeg", 90);
    const std::string png = encoded(photo, "png");
    QImage bomb(20000, 20000, QImage::Format_Mono);
    bomb.fill(0);
    const std::string pngBomb = encoded(bomb, "png");
    bomb = QImage();
    QImage thin(1, 10000, QImage::Format_RGB32);
    thin.fill(Qt::green);
    const std::string bmp = encoded(photo, "bmp");

    struct Row {
        const char* name;
        const char* format; // a plug-in the row needs, or nullptr
        std::function<std::string()> bytes;
        PictureStatus want;
        QSize size;
        QColor topLeft;
    };
    const Row rows[] = {
        {"bitmap", nullptr, [&] { return bmp; }, PictureStatus::Ok, {40, 20}, Qt::red},
        {"JPEG", nullptr, [&] { return jpeg; }, PictureStatus::Ok, {40, 20}, Qt::red},
        {"PNG", nullptr, [&] { return png; }, PictureStatus::Ok, {40, 20}, Qt::red},
        {"JPEG turned by its orientation tag", nullptr, [&] { return jpegWithOrientation(photo, 6); },
         PictureStatus::Ok, {20, 40}, Qt::red},
        {"animated GIF: the first frame", "gif", [] { return animatedGif(); }, PictureStatus::Ok, {1, 1}, Qt::red},
        {"GIF the reader calls 1 x 1 that decodes to 1 x 4097", "gif", [] { return gifFrameBeyondScreen(); }, PictureStatus::Ok,
         {1, 4097}, Qt::red},
        {"TIFF", "tiff", [&] { return encoded(photo, "tiff"); }, PictureStatus::Ok, {40, 20}, Qt::red},
        {"WebP", "webp", [&] { return encoded(photo, "webp", 100); }, PictureStatus::Ok, {40, 20}, Qt::red},
        {"1 x 10,000 pixels", nullptr, [&] { return encoded(thin, "png"); }, PictureStatus::Ok, {1, 10000},
         Qt::green},
        {"JPEG cut in the middle", nullptr, [&] { return jpeg.substr(0, jpeg.size() / 2); },
         PictureStatus::Truncated, {}, {}},
        {"JPEG without its end marker", nullptr, [&] { return jpeg.substr(0, jpeg.size() - 2); },
         PictureStatus::Truncated, {}, {}},
        {"PNG cut in the middle", nullptr, [&] { return png.substr(0, png.size() / 2); },
         PictureStatus::NotPicture, {}, {}},
        {"bitmap one byte short", nullptr, [&] { return bmp.substr(0, bmp.size() - 1); },
         PictureStatus::Truncated, {}, {}},
        {"garbage named .jpg", nullptr, [] { return std::string(5000, '\x5A'); }, PictureStatus::NotPicture, {}, {}},
        {"empty file", nullptr, [] { return std::string(); }, PictureStatus::NotPicture, {}, {}},
        {"PNG bomb: 20,000 x 20,000 in a few KB", nullptr, [&] { return pngBomb; }, PictureStatus::TooLarge, {},
         {}},
        {"32-bit masks of 8 bits", nullptr, [] { return maskedWhite(0xFF0000, 0xFF00, 0xFF); }, PictureStatus::Ok,
         {1, 1}, Qt::white},
        {"32-bit masks of 10 bits (white would be black)", nullptr,
         [] { return maskedWhite(0x3FF00000, 0xFFC00, 0x3FF); }, PictureStatus::Unsupported, {}, {}},
        {"masks with holes", nullptr, [] { return maskedWhite(0xF0F000, 0xF00, 0xFF); },
         PictureStatus::Unsupported, {}, {}},
        {"overlapping masks", nullptr, [] { return maskedWhite(0xFF0000, 0xFFF000, 0xFF); },
         PictureStatus::Unsupported, {}, {}},
    };
    for (const Row& r : rows) {
        if (r.format && !has(r.format)) {
            ADD_FAILURE() << r.name << ": Qt's " << r.format << " plug-in is missing (scripts/install-deps.sh)";
            continue;
        }
        const std::string path = home.file("picture.jpg");
        writeBytes(path, r.bytes());
        const LoadedPicture p = LoadPictureFile(path);
        EXPECT_EQ(p.status, r.want) << r.name;
        EXPECT_EQ(p.image.isNull(), r.want != PictureStatus::Ok) << r.name;
        if (r.want != PictureStatus::Ok || p.image.isNull())
            continue;
        EXPECT_EQ(p.image.size(), r.size) << r.name;
        EXPECT_TRUE(near(p.image.pixel(0, 0), r.topLeft)) << r.name << ": " << std::hex << p.image.pixel(0, 0);
        const QImage small = LoadPictureFile(path, 8).image;
        EXPECT_LE(std::max(small.width(), small.height()), 8) << r.name;
        EXPECT_FALSE(small.isNull()) << r.name;
    }
}

TEST(PictureFile, OrientationTagTurnsThePictureUpright)
{
    TempHome home;
    // Stored lying on its side: red left, blue right. Tag 6 turns it a
    // quarter clockwise: red on top, blue below.
    writeBytes(home.file("phone.jpg"), jpegWithOrientation(halves(60, 30), 6));
    const QImage up = LoadPictureFile(home.file("phone.jpg")).image;
    ASSERT_EQ(up.size(), QSize(30, 60));
    EXPECT_TRUE(near(up.pixel(15, 10), Qt::red));
    EXPECT_TRUE(near(up.pixel(15, 50), Qt::blue));

    // Scaled down for printing, still upright.
    writeBytes(home.file("big.jpg"), jpegWithOrientation(halves(4000, 2000), 6));
    const QImage small = LoadPictureFile(home.file("big.jpg"), kPictureSharpSide).image;
    ASSERT_EQ(small.size(), QSize(kPictureSharpSide / 2, kPictureSharpSide));
    EXPECT_TRUE(near(small.pixel(small.width() / 2, 100), Qt::red));
    EXPECT_TRUE(near(small.pixel(small.width() / 2, small.height() - 100), Qt::blue));
}

TEST(PictureFile, RunLengthCodesThatSkipPixelsLeaveThemWhite)
{
    TempHome home;
    writeBytes(home.file("rle.bmp"), skippingRle8());
    const LoadedPicture first = LoadPictureFile(home.file("rle.bmp"));
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(first.image.size(), QSize(4, 2));
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    const QRgb want[2][4] = {{white, white, white, white}, {red, red, white, red}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(first.image.pixel(x, y) | 0xFF000000u, want[y][x]) << x << "," << y;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LoadPictureFile(home.file("rle.bmp")).image, first.image) << "the same picture every time";
}

TEST(PictureFile, RunLengthCodesCutShortDecodeTheSameFromFileAndMemory)
{
    // Codes that end inside a run: the decoder must not read past the file
    // into bytes nobody wrote (file and memory once differed there).
    const std::string palette = std::string("\0\0\0\0", 4) + std::string("\0\0\xFF\0", 4);
    const std::string cut = std::string("\x00\x05\x01\x01", 4); // five literal pixels, two given
    const unsigned char fuzzed[] = {
        0x42, 0x4d, 0x4a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2d, 0x3e, 0x00, 0x00, 0x00, 0x28, 0x00,
        0x00, 0x00, 0x30, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x0c, 0x00, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x02, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x5b, 0x00, 0x07, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x08,
        0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x21, 0x00, 0x00, 0x00, 0x01};
    const std::string rows[] = {bitmapHead(4, 2, 8, 1, uint32_t(cut.size()), 2, palette + cut),
                                std::string(reinterpret_cast<const char*>(fuzzed), sizeof fuzzed)};
    for (const std::string& bytes : rows) {
        TempHome home;
        writeBytes(home.file("cut.bmp"), bytes);
        const LoadedPicture fromFile = LoadPictureFile(home.file("cut.bmp"));
        QByteArray buffer(bytes.data(), qsizetype(bytes.size()));
        QBuffer device(&buffer);
        device.open(QIODevice::ReadOnly);
        const LoadedPicture fromMemory = LoadPictureDevice(device);
        EXPECT_EQ(fromFile.status, fromMemory.status);
        EXPECT_EQ(fromFile.image, fromMemory.image);
        EXPECT_EQ(LoadPictureFile(home.file("cut.bmp")).image, fromFile.image);
    }
}

TEST(PictureFile, IndexesPastTheColourTableAreBlack)
{
    // 8 bits a pixel with two colours, red and blue; the pixels name colours
    // 0, 1, 4 and 255. Two of them lie past the table.
    const std::string palette = std::string("\0\0\xFF\0", 4) + std::string("\xFF\0\0\0", 4);
    const std::string pixels = std::string("\x00\x01\x04\xFF", 4);
    const std::string bytes = bitmapHead(4, 1, 8, 0, 4, 2, palette + pixels);
    TempHome home;
    writeBytes(home.file("short.bmp"), bytes);
    const LoadedPicture fromFile = LoadPictureFile(home.file("short.bmp"));
    ASSERT_TRUE(fromFile.ok());
    const QRgb want[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(0, 0, 0)};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(fromFile.image.pixel(x, 0) | 0xFF000000u, want[x]) << x;
    QByteArray buffer(bytes.data(), qsizetype(bytes.size()));
    QBuffer device(&buffer);
    device.open(QIODevice::ReadOnly);
    EXPECT_EQ(LoadPictureDevice(device).image, fromFile.image) << "memory and file alike";
}

// Sparse files: the declared size is believable, the file is huge or holds
// nothing of it. None may be read whole or decoded without bound.
TEST(PictureFile, HugeSparseFilesAreRefusedFromTheirFirstBytes)
{
    TempHome home;
    struct Row {
        const char* name;
        std::string head;
        long long fileSize;
        PictureStatus want;
    };
    const Row rows[] = {
        {"40 GB bitmap with a plausible header", bitmapHead(6000, 4000, 24, 0, 0, 0, "", 0x7FFFFFFF),
         40LL << 30, PictureStatus::TooLarge},
        {"2 GB bitmap", bitmapHead(6000, 4000, 24, 0, 0, 0, "", 0x7FFFFFFF), 2LL << 30, PictureStatus::TooLarge},
        {"bitmap declaring 8,000 x 6,000 in 192 MB of zeros", bitmapHead(8000, 6000, 32, 0, 0, 0, ""),
         54 + 8000LL * 6000 * 4, PictureStatus::TooLarge},
        {"bitmap declaring more than its 100 MB file", bitmapHead(7000, 7000, 32, 0, 0, 0, ""), 100LL << 20,
         PictureStatus::Truncated},
        {"PNG header followed by 200 MB of nothing", encoded(halves(4, 4), "png").substr(0, 33), 200LL << 20,
         PictureStatus::NotPicture},
        {"JPEG start followed by 200 MB of nothing", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\0", 11), 200LL << 20,
         PictureStatus::Truncated},
    };
    const long before = peakKb();
    for (const Row& r : rows) {
        const std::string path = home.file("sparse.bmp");
        writeBytes(path, r.head);
        ASSERT_EQ(truncate(path.c_str(), r.fileSize), 0) << r.name;
        const LoadedPicture p = LoadPictureFile(path);
        EXPECT_EQ(p.status, r.want) << r.name;
        EXPECT_TRUE(p.image.isNull()) << r.name;
        QFile::remove(QString::fromStdString(path));
    }
    EXPECT_LT(peakKb() - before, 160L * 1024) << "peak memory grew by " << (peakKb() - before) / 1024 << " MB";
}

TEST(PictureFile, NeverOpensWhatIsNotARegularFile)
{
    TempHome home;
    ASSERT_EQ(mkfifo(home.file("pipe.jpg").c_str(), 0600), 0);
    EXPECT_EQ(LoadPictureFile(home.file("pipe.jpg")).status, PictureStatus::NotRegular);
    EXPECT_EQ(LoadPictureFile("/dev/zero").status, PictureStatus::NotRegular);
    EXPECT_EQ(LoadPictureFile(home.path()).status, PictureStatus::NotRegular);
    EXPECT_EQ(LoadPictureFile(home.file("none.png")).status, PictureStatus::Missing);
    EXPECT_EQ(LoadPictureFile("").status, PictureStatus::Missing);
}
