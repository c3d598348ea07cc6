// Input nobody here controls, each with what the user is told and what must
// stay as it was: recipe files from other authors, a damaged vocabulary or
// settings file, picture names and bitmaps, the current file under another
// spelling of its path.
#include "support/Fakes.h"
#include "core/platform/PictureFile.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipePictures.h"
#include "core/recipes/RecipeRecord.h"
#include "core/search/Vocabulary.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>

using namespace radovaru;
using namespace radovaru::test;

namespace {

// Only the encoded bytes are handed on, so literals can be written in UTF-8 here while the files
// on disk get CP932. Deliberately bad bytes must be joined on after this call, as the rows below
// do.
std::string cp932(const std::string& utf8) { return encodeCp932(utf8).bytes; }

// Four @ lines and the column header, each closed by CR LF. A file made of this alone has no
// records.
const std::string kHead = cp932("@TITLE=\r\n@作者=\r\n@URL=\r\n@MAIL=\r\n" + std::string(kColumnHeaderLine) + "\r\n");
const std::string kPlain = cp932("野菜,人参,きんぴら,0|0|0|0|0|0|0|,3,0,,,,,,,,,,,,qk") + "\r\n";

// Each case gets its own temporary folder and dialog recorder. The dialogs and recipeFile() are
// program-wide, so they are set on entry and put back on exit. The destructor body runs before the
// members are destroyed, so the program never keeps a pointer to a dead `dialogs`.
struct Home {
    TempHome home;
    FakeDialogs dialogs;
    Home()
    {
        setDialogs(&dialogs);
        recipeFile() = {};
    }
    ~Home()
    {
        setDialogs(&testDialogs());
        recipeFile() = {};
    }
};

// A bitmap header declaring `width` x `height` at 24 bits, followed by `pixels` bytes.
std::string bitmap(std::int32_t width, std::int32_t height, std::size_t pixels, std::uint32_t offset = 54)
{
    // Writes the low n bytes of v, lowest first, as BMP fields need: le(54, 4) gives 36 00 00 00.
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    // The 14-byte file header. 54 is these 14 bytes plus the 40 of the next header, so the default
    // offset points right at the pixels.
    std::string b = "BM" + le(54 + pixels, 4) + le(0, 4) + le(offset, 4);
    b += le(40, 4) + le(static_cast<std::uint32_t>(width), 4) + le(static_cast<std::uint32_t>(height), 4)
         + le(1, 2) + le(24, 2) + le(0, 4) + le(pixels, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4);
    // `pixels` is not checked against width and height, which lets a row declare more than it
    // holds. A consistent 1 x 1 bitmap needs 4, since 3 bytes of colour are padded to a multiple
    // of 4.
    return b + std::string(pixels, '\x40');
}

} // namespace

// Recipe files with bad bytes or absurd lines: they open with the right
// count, a rewrite of another record keeps them byte for byte, and import
// either merges them or refuses them with its reason.
TEST(BadInput, RecipeFilesOpenRewriteAndImport)
{
    // With the three fields before it, 100,000 in all.
    std::string fields(2 * 99997 - 1, ',');
    // The even positions become 'f' and the odd ones stay commas. The string starts and ends with
    // 'f', so its 199,993 characters make 99,997 fields of one letter.
    for (std::size_t i = 0; i < fields.size(); i += 2)
        fields[i] = 'f';
    struct Row {
        const char* name;
        std::function<std::string()> record; // one raw record line, with its line end
        std::string importMessage;           // empty: the import succeeds
        int fieldCount;
    };
    // The field counts follow from the commas: the invalid bytes contain none and stay one field,
    // giving 6. The long line has six short fields and then 52,428,800 letters as the seventh.
    const Row rows[] = {
        {"invalid CP932 bytes",
         [] { return cp932("肉,豚,") + "\x85\x40\xFF\xA0\x80" + cp932(",0|0|0|0|0|0|0|,3,0") + "\r\n"; },
         "」はシフトJIS（CP932）のレシピファイルではないため、インポートできません。", 6},
        {"a line of 100,000 fields", [&fields] { return cp932("肉,豚,角煮,") + fields + "\r\n"; }, "", 100000},
        {"a 50 MB single line",
         [] { return cp932("肉,豚,角煮,0|0|0|0|0|0|0|,3,0,") + std::string(50u << 20, 'x') + "\r\n"; }, "", 7},
    };
    for (const Row& r : rows) {
        const std::string bad = r.record();
        // The bad record comes first and the good one after it. Record numbers start at 2 here, so
        // the bad one is 2 and kPlain is 3.
        const std::string file = kHead + bad + kPlain;
        {
            Home h;
            writeBytes(h.home.file("bad.csv"), file);
            // The switch makes bad.csv the current file. DeleteRecord below takes no path and
            // works on whichever file is current.
            FileOpResult res = SwitchRecipeFileTo(h.home.file("bad.csv"));
            EXPECT_TRUE(res.done()) << r.name;
            EXPECT_EQ(h.dialogs.lastMessage(), switchedMessage("bad.csv", 2)) << r.name;
            // Deleting the other record copies the bad one as it was.
            ASSERT_TRUE(DeleteRecord(3).ok()) << r.name;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing both strings, which are
            // over 50 MB in the last row.
            EXPECT_TRUE(readBytes(h.home.file("bad.csv")) == kHead + bad) << r.name;
            RecipeRecord rec;
            // The bad record must still be readable after the rewrite. Fields count from 1, so
            // field 1 is the group.
            EXPECT_TRUE(ReadRecipeRecord(h.home.file("bad.csv"), 2, rec)) << r.name;
            EXPECT_EQ(rec.field(1), "肉") << r.name;
            EXPECT_EQ(rec.fieldCount(), r.fieldCount) << r.name;
        }
        {
            Home h;
            // The current file starts with a header and no records, so a complete import must
            // leave it equal to `file`, bad bytes or long line included.
            writeBytes(h.home.file("RADOVARU.csv"), kHead);
            recipeFile().storedPath = "RADOVARU.csv";
            writeBytes(h.home.file("bad.csv"), file);
            FileOpResult res = ImportRecipeFileFrom(h.home.file("bad.csv"));
            // A success and a refusal each show exactly one message. The check is fatal, so
            // lastMessage() below is known to refer to that one.
            ASSERT_EQ(h.dialogs.messages().size(), 1u) << r.name;
            if (r.importMessage.empty()) {
                EXPECT_TRUE(res.done()) << r.name << ": " << res.message;
                EXPECT_EQ(res.counts.added, 2) << r.name;
                EXPECT_TRUE(readBytes(h.home.file("RADOVARU.csv")) == file) << r.name;
            } else {
                // The path goes between the brackets: the opening one is added here and the
                // closing one begins importMessage.
                EXPECT_EQ(h.dialogs.lastMessage(), "「" + h.home.file("bad.csv") + r.importMessage) << r.name;
                EXPECT_EQ(readBytes(h.home.file("RADOVARU.csv")), kHead) << r.name;
            }
        }
    }
}

// Everything else nobody controls: the message each gets (empty when the
// program goes on silently) and that nothing was lost or touched.
TEST(BadInput, MessagesAndWhatStays)
{
    struct Row {
        const char* name;
        // Sets up the home, runs the real function and returns what the user
        // was told; `intact` says whether the data stayed as it was.
        std::function<std::string(Home&, bool& intact)> run;
        std::string message;
    };
    // It lies in the temporary folder itself, not in a Home, so it counts as outside the recipe
    // folder. Two rows use it, and each writes it afresh, so neither depends on the other having
    // run.
    const std::string outside = QDir::tempPath().toStdString() + "/radovaru-badinput-outside.bmp";
    const Row rows[] = {
        {"missing vocabulary file",
         [](Home& h, bool& intact) {
             // Without the file both category lists are empty, yet the cost box still offers its 3
             // entries.
             intact = LoadCategoryList(kSectionIngredients, "").empty()
                      && LoadCategoryList(kSectionPurpose, "").empty() && searchComboEntries("cmb_cost").size() == 3;
             return h.dialogs.lastMessage();
         },
         ""},
        {"empty vocabulary file",
         [](Home& h, bool& intact) {
             writeBytes(programGlobals().vocabularyPath(), "");
             intact = LoadCategoryList(kSectionIngredients, kAllGroups).empty()
                      && readBytes(programGlobals().vocabularyPath()).empty();
             return h.dialogs.lastMessage();
         },
         ""},
        {"settings file of binary garbage",
         [](Home& h, bool& intact) {
             // The fixed seed gives the same 4096 bytes on every run, so a failure can be
             // repeated.
             std::mt19937 rnd(7);
             std::string garbage(4096, '\0');
             for (char& c : garbage)
                 c = static_cast<char>(rnd());
             // The line end closes the garbage, so a line added after it does not run into the
             // last garbage byte.
             garbage += "\r\n";
             writeBytes(programGlobals().settingsPath(), garbage);
             LoadPrintSettings(0);
             const bool nothingRead = ReadSetting("", "FILE").empty();
             SettingsWriteResult w = WriteSetting("", "FILE", "RADOVARU.csv");
             const std::string now = readBytes(programGlobals().settingsPath());
             // The write may only add behind the garbage: its 4098 bytes, line end included, must
             // still open the file, and the new value must read back.
             intact = nothingRead && w.ok() && now.compare(0, garbage.size(), garbage) == 0
                      && ReadSetting("", "FILE") == "RADOVARU.csv";
             return w.message;
         },
         ""},
        {"picture at /dev/zero",
         [](Home& h, bool& intact) {
             // /dev/zero can be opened but never reaches an end, so a loader that read until the
             // end of the file would not return. The check must turn it away for its kind.
             intact = !LoadPictureFile("/dev/zero").ok() && LoadPictureFile("/dev/zero").image.isNull()
                      && CheckBitmapFile("/dev/zero") == BitmapCheck::NotRegular;
             return DeletePictureFile("/dev/zero", h.home.file("RADOVARU.csv")).message;
         },
         pictureProblemMessage(PictureProblem::NotDeleted, "/dev/zero")},
        {"picture deleted outside the recipe folder",
         [outside](Home& h, bool& intact) {
             writeBytes(outside, bitmap(1, 1, 4));
             std::string m = DeletePictureFile(outside, h.home.file("RADOVARU.csv")).message;
             intact = readBytes(outside) == bitmap(1, 1, 4);
             return m;
         },
         pictureProblemMessage(PictureProblem::NotDeleted, outside)},
        {"picture overwritten outside through a link in the folder",
         [outside](Home& h, bool& intact) {
             writeBytes(outside, bitmap(1, 1, 4));
             QFile::link(QString::fromStdString(outside), QString::fromStdString(h.home.file("0001.bmp")));
             // A 2 x 2 picture cannot produce the same bytes as the 1 x 1 bitmap outside, so a
             // write that followed the link would show in the comparison.
             QImage img(2, 2, QImage::Format_RGB32);
             img.fill(Qt::red);
             std::string m = WriteRecipeBitmap(img, h.home.file("0001.bmp"), h.home.file("RADOVARU.csv")).message;
             intact = readBytes(outside) == bitmap(1, 1, 4);
             return m;
         },
         ""}, // filled below: the message names the link
        {"bitmap declaring 2147483647 x 2147483647 pixels",
         [](Home& h, bool& intact) {
             // At 3 bytes a pixel this comes to about 1.4e19 bytes, more than a signed 64-bit
             // integer can hold, while the file has 64 bytes of pixels. The size has to be refused
             // before it is used for memory.
             writeBytes(h.home.file("huge.bmp"), bitmap(0x7FFFFFFF, 0x7FFFFFFF, 64));
             intact = !LoadPictureFile(h.home.file("huge.bmp")).ok() && LoadPictureFile(h.home.file("huge.bmp")).image.isNull()
                      && CheckBitmapFile(h.home.file("huge.bmp")) == BitmapCheck::TooLarge;
             return h.dialogs.lastMessage();
         },
         ""},
        {"bitmap declaring more rows than the file holds",
         [](Home& h, bool& intact) {
             // A row of 100 pixels takes 300 bytes, so 100 rows need 30,000. The 3000 present are
             // enough for ten.
             writeBytes(h.home.file("short.bmp"), bitmap(100, 100, 3000));
             intact = !LoadPictureFile(h.home.file("short.bmp")).ok()
                      && LoadPictureFile(h.home.file("short.bmp")).image.isNull()
                      && CheckBitmapFile(h.home.file("short.bmp")) == BitmapCheck::Truncated;
             return h.dialogs.lastMessage();
         },
         ""},
        {"bitmap whose pixel offset lies past its end",
         [](Home& h, bool& intact) {
             // Size and pixel count agree here, so the offset is the only thing wrong: 4294967040
             // in a file of 58 bytes. Read as a signed number it would be -256.
             writeBytes(h.home.file("offset.bmp"), bitmap(1, 1, 4, 0xFFFFFF00));
             intact = !LoadPictureFile(h.home.file("offset.bmp")).ok()
                      && LoadPictureFile(h.home.file("offset.bmp")).image.isNull();
             return h.dialogs.lastMessage();
         },
         ""},
    };
    for (const Row& r : rows) {
        Home h;
        // Starts as false, so a row that does not set it fails.
        bool intact = false;
        std::string message = r.run(h, intact);
        std::string want = r.message;
        // The link lies in this row's own temporary folder, whose path is not known when the table
        // is built.
        if (std::string(r.name).find("through a link") != std::string::npos)
            want = pictureProblemMessage(PictureProblem::NotOverwritten, h.home.file("0001.bmp"));
        EXPECT_EQ(message, want) << r.name;
        EXPECT_TRUE(intact) << r.name;
    }
    QFile::remove(QString::fromStdString(outside));
}

// The current file chosen for import under another spelling of its path is
// refused with one message and the file stays as it was.
TEST(BadInput, ImportOfTheCurrentFileUnderAnotherSpelling)
{
    const std::string own = kHead + kPlain;
    const char* spellings[] = {
        "RADOVARU.csv", "radovaru.CSV", "./RADOVARU.csv", "sub/../RADOVARU.csv", "sub//..//Radovaru.csv",
    };
    for (const char* s : spellings) {
        Home h;
        // The spellings through sub/.. need a real folder, since the system looks up `sub` before
        // it goes back up.
        QDir().mkpath(QString::fromStdString(h.home.file("sub")));
        writeBytes(h.home.file("RADOVARU.csv"), own);
        recipeFile().storedPath = "RADOVARU.csv";
        const std::string chosen = h.home.file(s);
        FileOpResult res = ImportRecipeFileFrom(chosen, [] { return 0; });
        EXPECT_EQ(res.status, FileOpStatus::Refused) << s;
        // Comparing the whole list checks the number of messages as well as the text. The path is
        // expected as the user chose it, not tidied up.
        EXPECT_EQ(h.dialogs.messages(), std::vector<std::string>{alreadyLoadedMessage(chosen)}) << s;
        EXPECT_EQ(readBytes(h.home.file("RADOVARU.csv")), own) << s;
    }
}

// An empty imported file adds nothing, whatever bytes the current file holds.
TEST(BadInput, EmptyImportIntoAFileWithInvalidBytes)
{
    Home h;
    // The two bad bytes stand directly before the column header, on the same line. In an imported
    // file such bytes lead to a refusal; in the current file they must not stop the import.
    const std::string own = cp932("@TITLE=\r\n") + "\x85\x40" + cp932(std::string(kColumnHeaderLine) + "\r\n") + kPlain;
    writeBytes(h.home.file("RADOVARU.csv"), own);
    recipeFile().storedPath = "RADOVARU.csv";
    writeBytes(h.home.file("empty.csv"), "");
    FileOpResult res = ImportRecipeFileFrom(h.home.file("empty.csv"), [] { return 1; });
    EXPECT_TRUE(res.done()) << res.message;
    EXPECT_EQ(res.counts.added, 0);
    EXPECT_EQ(res.counts.kept, 1);
}
