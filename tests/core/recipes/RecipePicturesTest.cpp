/*
 * Exercises the picture code against real files in temporary homes: checking and loading bitmaps,
 * resolving the names a recipe record holds, numbering and checking new names, saving, deleting
 * and thumbnail sizing. Most tests run a table of rows whose name is printed when an expectation
 * fails. A recipe is passed as the path of its CSV file, and the folder of that path is the one
 * pictures are looked up in, saved to and deleted from. Files, links and pipes are laid out first,
 * since the expected results depend on what is on disk.
 */
#include "core/recipes/RecipePictures.h"

#include "core/platform/PictureFile.h"

#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace radovaru;
using namespace radovaru::test;

namespace {

// Encodes a small bitmap in memory, so that tests can cut or patch its bytes before writing them
// to disk. The image is painted as RGB32 and converted afterwards, which lets Qt build the palette
// for the indexed variant.
std::string bmpBytes(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    // A second colour gives the indexed variant at least two palette entries, eight bytes, which
    // the cut-palette row relies on.
    img.setPixelColor(0, 0, Qt::green);
    img = img.convertToFormat(format);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    // The size is passed along because bitmap data holds zero bytes, at which a plain C string
    // would end.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Creates missing parents too, so "wa/pic" also makes "wa". The TempHome argument keeps this
// overload apart from the POSIX function of the same name.
void mkdir(const TempHome& home, const std::string& sub)
{
    QDir().mkpath(QString::fromStdString(home.file(sub)));
}

} // namespace

// Pairs CheckBitmapFile with LoadPictureFile: a file yields an image exactly when its check says
// Ok. The damaged rows are copies of valid bitmaps, so each differs from a loadable file in one
// respect.
TEST(RecipePictures, BitmapChecksBeforeTrustingTheFile)
{
    TempHome home;
    const std::string good = bmpBytes(7, 5);
    std::string indexed = bmpBytes(9, 3, QImage::Format_Indexed8);
    std::string wrongMagic = good;
    wrongMagic[0] = 'X';
    std::string hugeWidth = good;
    // Bytes 18 to 21 hold the width, lowest byte first. FF FF 0F 00 makes it 1048575 instead of 7,
    // while the pixel data stays that of a 7 by 5 image.
    hugeWidth[18] = '\xFF';
    hugeWidth[19] = '\xFF';
    hugeWidth[20] = '\x0F';
    std::string jpegInside = good;
    // Byte 30 starts the compression field, where 4 means that the pixel data is a JPEG stream.
    jpegInside[30] = 4;
    struct Row { const char* name; std::string bytes; BitmapCheck want; };
    // The two headers take 54 bytes, so a cut there leaves no pixels, and a cut at 60 leaves one
    // and a half palette entries of four bytes.
    const Row rows[] = {
        {"complete 32-bit bitmap", good, BitmapCheck::Ok},
        {"complete indexed bitmap", indexed, BitmapCheck::Ok},
        {"one pixel byte missing", good.substr(0, good.size() - 1), BitmapCheck::Truncated},
        {"header only", good.substr(0, 54), BitmapCheck::Truncated},
        {"palette cut", indexed.substr(0, 60), BitmapCheck::Truncated},
        {"not a bitmap", wrongMagic, BitmapCheck::NotBitmap},
        {"empty file", "", BitmapCheck::NotBitmap},
        {"absurd width", hugeWidth, BitmapCheck::TooLarge},
        {"embedded JPEG", jpegInside, BitmapCheck::Unsupported},
    };
    for (const Row& r : rows) {
        writeBytes(home.file("p.bmp"), r.bytes);
        EXPECT_EQ(CheckBitmapFile(home.file("p.bmp")), r.want) << r.name;
        QImage img = LoadPictureFile(home.file("p.bmp")).image;
        EXPECT_EQ(img.isNull(), r.want != BitmapCheck::Ok) << r.name;
    }
    EXPECT_EQ(LoadPictureFile(home.file("p.bmp")).image.isNull(), true);
    // The same path held the embedded JPEG until now, so getting 7 by 5 shows that the earlier
    // failure does not stick to the path.
    writeBytes(home.file("p.bmp"), good);
    EXPECT_EQ(LoadPictureFile(home.file("p.bmp")).image.size(), QSize(7, 5));

    // Never a device, a pipe or a folder, whatever the record names.
    ASSERT_EQ(mkfifo(home.file("pipe.bmp").c_str(), 0600), 0);
    mkdir(home, "dir.bmp");
    // Opening a pipe for reading normally waits for a writer and /dev/zero never ends, so a wrong
    // answer here could also show up as a test that hangs.
    EXPECT_EQ(CheckBitmapFile(home.file("pipe.bmp")), BitmapCheck::NotRegular);
    EXPECT_EQ(CheckBitmapFile("/dev/zero"), BitmapCheck::NotRegular);
    EXPECT_EQ(CheckBitmapFile(home.file("dir.bmp")), BitmapCheck::NotRegular);
    EXPECT_EQ(CheckBitmapFile(home.file("none.bmp")), BitmapCheck::Missing);
    EXPECT_TRUE(LoadPictureFile(home.file("pipe.bmp")).image.isNull());
}

// Names in records may use backslashes and another letter case than the disk. Lookup returns the
// spelling found on disk, or an empty string when nothing matches inside the recipe folder.
TEST(RecipePictures, NamesResolveAgainstTheRecipeFolder)
{
    TempHome home;
    mkdir(home, "wa/pic");
    writeBytes(home.file("wa/wa.csv"), "");
    writeBytes(home.file("wa/0001.bmp"), "x");
    writeBytes(home.file("wa/pic/Dish.bmp"), "x");
    writeBytes(home.file("top.bmp"), "x");
    const std::string recipe = home.file("wa/wa.csv");
    struct Row { const char* name; std::string picture; std::string want; };
    // top.bmp does exist one level above the recipe folder, so the last row comes back empty
    // because of the parent step and not for want of a file.
    const Row rows[] = {
        {"bare name, other case", "0001.BMP", home.file("wa/0001.bmp")},
        {"sub-folder with backslashes", "PIC\\DISH.BMP", home.file("wa/pic/Dish.bmp")},
        {"dot prefix", ".\\pic\\dish.bmp", home.file("wa/pic/Dish.bmp")},
        {"missing", "0002.bmp", ""},
        {"empty", "", ""},
        {"parent stays in the recipe folder", "..\\top.bmp", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ResolvePicturePath(r.picture, recipe), r.want) << r.name;

    // For writing, an existing file keeps its disk spelling, so it gets replaced and no twin
    // appears beside it. A new file keeps the typed spelling, but its folder is still matched, PIC
    // becoming pic.
    EXPECT_EQ(PicturePathForWrite("0001.BMP", recipe), home.file("wa/0001.bmp"));
    EXPECT_EQ(PicturePathForWrite("new.BMP", recipe), home.file("wa/new.BMP"));
    EXPECT_EQ(PicturePathForWrite("PIC\\new.bmp", recipe), home.file("wa/pic/new.bmp"));

    // Only a file directly in the recipe folder shrinks to its bare name; one in a sub-folder or
    // outside keeps the full path.
    EXPECT_EQ(PictureNameForChosenFile(home.file("wa/pic/Dish.bmp"), recipe), home.file("wa/pic/Dish.bmp"));
    EXPECT_EQ(PictureNameForChosenFile(home.file("WA/0001.BMP"), recipe), "0001.bmp");
    EXPECT_EQ(PictureNameForChosenFile(home.file("top.bmp"), recipe), home.file("top.bmp"));

    PictureDialogStart s = PictureDialogStartFor("pic\\dish.bmp", recipe);
    EXPECT_EQ(s.folder, home.file("wa/pic/"));
    EXPECT_EQ(s.name, "Dish.bmp"); // the existing file's own name
    // The blanks around the name are trimmed before the lookup, and the folder comes back with its
    // trailing slash.
    s = PictureDialogStartFor(" 0001.bmp ", recipe);
    EXPECT_EQ(s.folder, home.file("wa/"));
    EXPECT_EQ(s.name, "0001.bmp");
}

// The next name is the highest number among the four-character .bmp names plus one, written with
// four digits. 9999 plus one wraps round to 0000.
TEST(RecipePictures, AutomaticNames)
{
    struct Row { const char* name; std::vector<std::string> files; std::string want; };
    const Row rows[] = {
        {"empty folder", {}, "0001.bmp"},
        {"after the highest", {"0001.bmp", "0007.bmp", "0003.BMP"}, "0008.bmp"},
        {"upper-case extension counts", {"0012.BMP"}, "0013.bmp"},
        {"other names count as 0 or are not matched", {"abcd.bmp", "12345.bmp", "0099.png", "7.bmp"}, "0001.bmp"},
        {"leading digits are the number", {"12ab.bmp"}, "0013.bmp"},
        {"after 9999 comes 0000", {"9999.bmp"}, "0000.bmp"},
    };
    for (const Row& r : rows) {
        // A fresh folder for each row, since files left by an earlier row would raise the highest
        // number.
        TempHome home;
        for (const std::string& f : r.files)
            writeBytes(home.file(f), "x");
        EXPECT_EQ(NextPictureName(home.path()), r.want) << r.name;
    }
}

// The box text is trimmed, gets .BMP if it has no extension, and is then limited to eight
// characters before the extension. The completed name is returned even on refusal, because the
// message quotes it.
TEST(RecipePictures, PastedNameCheck)
{
    struct Row { const char* name; std::string box; bool ok; std::string want; };
    const Row rows[] = {
        {"four letters get .BMP", "abcd", true, "abcd.BMP"},
        {"lower-case extension kept", " dish.bmp ", true, "dish.bmp"},
        {"eight letters fit", "abcdefgh", true, "abcdefgh.BMP"},
        {"ten letters refused", "abcdefghij", false, "abcdefghij.BMP"},
        {"empty stays empty", "  ", true, ""},
        {"double-byte letters count as one", "料理写真", true, "料理写真.BMP"},
    };
    for (const Row& r : rows) {
        PastedNameCheck c = CheckPastedPictureName(r.box);
        EXPECT_EQ(c.ok, r.ok) << r.name;
        EXPECT_EQ(c.name, r.want) << r.name;
        if (!r.ok) {
            EXPECT_EQ(c.message, "画像名「" + r.want + "」は8文字以下でお願いします。\r\n\r\n"
                                 "（.BMPを除く、半角文字8文字以下）") << r.name;
        }
    }
}

// An empty box takes an automatic name and a given name may replace a file in the recipe folder,
// but nothing outside it may be written, not even through a link.
TEST(RecipePictures, SaveWritesOnlyInsideTheRecipeFolder)
{
    TempHome home;
    mkdir(home, "wa");
    mkdir(home, "elsewhere");
    const std::string recipe = home.file("wa/wa.csv");
    writeBytes(recipe, "");
    writeBytes(home.file("wa/0001.bmp"), bmpBytes(2, 2));
    writeBytes(home.file("wa/0007.bmp"), bmpBytes(2, 2));
    writeBytes(home.file("elsewhere/other.bmp"), "keep me");
    ASSERT_EQ(symlink(home.file("elsewhere/other.bmp").c_str(), home.file("wa/link.bmp").c_str()), 0);
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);

    SavedPicture s = SaveRecipePicture(picture, "", recipe);
    EXPECT_TRUE(s.ok()) << s.message;
    // The highest number in the folder is 0007, and the gap after 0001 is not filled.
    EXPECT_EQ(s.name, "0008.bmp");
    EXPECT_EQ(s.path, home.file("wa/0008.bmp"));
    EXPECT_EQ(LoadPictureFile(s.path).image.size(), QSize(40, 10));

    s = SaveRecipePicture(picture, "0001.BMP", recipe); // replaces the existing file
    EXPECT_TRUE(s.ok());
    EXPECT_EQ(s.path, home.file("wa/0001.bmp"));
    // The old 0001.bmp was 2 by 2, so the new size proves that its content was replaced.
    EXPECT_EQ(LoadPictureFile(s.path).image.size(), QSize(40, 10));

    struct Refusal { const char* name; std::string box; std::string path; };
    // The link passes a test of its name alone, since it sits in the recipe folder; only its
    // target lies elsewhere. The message names the link and not the target.
    const Refusal refusals[] = {
        {"a file outside the folder", home.file("elsewhere/other.bmp"), home.file("elsewhere/other.bmp")},
        {"a link that leads outside", "link.bmp", home.file("wa/link.bmp")},
    };
    for (const Refusal& r : refusals) {
        s = SaveRecipePicture(picture, r.box, recipe);
        EXPECT_FALSE(s.ok()) << r.name;
        EXPECT_EQ(s.message, pictureProblemMessage(PictureProblem::NotOverwritten, r.path)) << r.name;
        EXPECT_EQ(readBytes(home.file("elsewhere/other.bmp")), "keep me") << r.name;
    }
    // A write that fails names the path.
    s = SaveRecipePicture(picture, "nofolder\\x.bmp", recipe);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message, "画像ファイル[" + home.file("wa/nofolder/x.bmp") + "]が見つかりません");
}

// Deletion is refused for anything outside the recipe folder, by path or through a link, and for a
// pipe inside it. A file that is already missing counts as success, as the wanted state is
// reached.
TEST(RecipePictures, DeleteOnlyRegularFilesInsideTheFolder)
{
    TempHome home;
    mkdir(home, "wa/pic");
    mkdir(home, "elsewhere");
    const std::string recipe = home.file("wa/wa.csv");
    writeBytes(home.file("wa/pic/0001.bmp"), "x");
    writeBytes(home.file("elsewhere/a.bmp"), "x");
    ASSERT_EQ(mkfifo(home.file("wa/pipe.bmp").c_str(), 0600), 0);
    ASSERT_EQ(symlink(home.file("elsewhere/a.bmp").c_str(), home.file("wa/link.bmp").c_str()), 0);
    struct Row { const char* name; std::string path; bool ok; bool gone; };
    const Row rows[] = {
        {"regular file below the folder", home.file("wa/pic/0001.bmp"), true, true},
        {"file outside", home.file("elsewhere/a.bmp"), false, false},
        {"dot-dot outside", home.file("wa/../elsewhere/a.bmp"), false, false},
        {"link leading outside", home.file("wa/link.bmp"), false, false},
        {"pipe", home.file("wa/pipe.bmp"), false, false},
        {"already missing", home.file("wa/none.bmp"), true, true},
    };
    for (const Row& r : rows) {
        PictureDeleteResult d = DeletePictureFile(r.path, recipe);
        EXPECT_EQ(d.ok(), r.ok) << r.name;
        if (!r.ok) {
            EXPECT_EQ(d.message, pictureProblemMessage(PictureProblem::NotDeleted, r.path)) << r.name;
        }
        QFileInfo fi(QString::fromStdString(r.path));
        // exists() follows links and is false for a dangling one, so isSymLink() is needed to tell
        // a removed link from one whose target vanished.
        EXPECT_EQ(!fi.exists() && !fi.isSymLink(), r.gone) << r.name;
    }
    // Three refused rows lead to this one file, by plain path, by dot-dot and by link.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(home.file("elsewhere/a.bmp"))));
}

// The smaller of the two scale factors applies to both sides. For 100 by 400 in 200 by 150 that is
// 150/400 = 0.375, and the width of 37.5 rounds up to 38.
TEST(RecipePictures, ThumbnailKeepsTheAspectRatio)
{
    struct Row { const char* name; QSize picture, area, want; };
    const Row rows[] = {
        {"wide picture fills the width", {400, 100}, {200, 150}, {200, 50}},
        {"tall picture fills the height", {100, 400}, {200, 150}, {38, 150}},
        {"same shape fills both", {400, 300}, {200, 150}, {200, 150}},
        {"empty picture", {0, 0}, {200, 150}, {0, 0}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ThumbnailSize(r.picture, r.area), r.want) << r.name;
}
