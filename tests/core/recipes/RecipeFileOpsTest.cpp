#include "support/Fakes.h"
#include "core/recipes/RecipeFileOps.h"

#include "core/platform/Clock.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/recipes/RecipeRecord.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "support/FaultFs.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>

using namespace radovaru;
using namespace radovaru::test;

namespace {

std::string cp932(const std::string& utf8)
{
    Cp932Encoding e = encodeCp932(utf8);
    EXPECT_TRUE(e.ok) << utf8;
    return e.bytes;
}

std::string lines(const std::vector<std::string>& utf8Lines)
{
    std::string out;
    for (const std::string& l : utf8Lines)
        out += cp932(l) + "\r\n";
    return out;
}

std::string rec(const std::string& group, const std::string& item, const std::string& name,
                const std::string& author = "qk")
{
    return group + "," + item + "," + name + ",0|0|0|0|0|0|0|,3,0" + std::string(12, ',') + author;
}

// A home with a fake dialog box, a fixed clock and a clean current file.
struct Fixture {
    TempHome home;
    FakeDialogs dialogs;
    FakeClock clock;
    Fixture()
    {
        setDialogs(&dialogs);
        setClock(&clock);
        recipeFile() = {};
    }
    ~Fixture()
    {
        setDialogs(&testDialogs());
        setClock(nullptr);
        recipeFile() = {};
    }
    void useFile(const std::string& name, const std::string& bytes)
    {
        QDir().mkpath(QString::fromStdString(home.path() + name.substr(0, name.rfind('/') + 1)));
        writeBytes(home.file(name), bytes);
        recipeFile().storedPath = StoredPathFor(name);
    }
    static std::string StoredPathFor(std::string name)
    {
        if (name.find('/') == std::string::npos)
            return name;
        for (char& c : name)
            if (c == '/')
                c = '\\';
        return ".\\" + name;
    }
};

const std::string kHeader = encodeCp932("@TITLE=\r\n@作者=\r\n@URL=\r\n@MAIL=\r\n").bytes;

} // namespace

// ------------------------------------------------------------------ start

TEST(OpenRecipeFileAtStart, FallbacksAndDailyBackup)
{
    const std::string samples = lines({"@TITLE=", "@作者=", "@URL=", "@MAIL=", kColumnHeaderLine,
                                       kSampleRecordLines[0], kSampleRecordLines[1]});
    struct Row {
        const char* name;
        std::string setting;                  // FILE before the start ("" for none)
        std::vector<std::pair<std::string, std::string>> files;
        std::string wantCurrent;              // stored path afterwards
        std::string wantSetting;              // FILE afterwards
        std::string wantContent;              // of the current file
    };
    const Row rows[] = {
        {"empty home: default file with the samples", "", {}, "RADOVARU.csv", "RADOVARU.csv", samples},
        {"sample.csv is copied", "", {{"sample.csv", "sample bytes\r\n"}}, "RADOVARU.csv",
         "RADOVARU.csv", "sample bytes\r\n"},
        {"stored file in a folder, any case", ".\\SUB\\A.CSV", {{"sub/a.csv", "mine\r\n"}},
         ".\\SUB\\A.CSV", ".\\SUB\\A.CSV", "mine\r\n"},
        {"missing stored file falls back, FILE kept", "gone.csv", {{"RADOVARU.csv", "def\r\n"}},
         "RADOVARU.csv", "gone.csv", "def\r\n"},
        {"existing default file is not overwritten", "", {{"RADOVARU.csv", "def\r\n"}, {"sample.csv", "s"}},
         "RADOVARU.csv", "RADOVARU.csv", "def\r\n"},
    };
    for (const Row& r : rows) {
        Fixture f;
        for (const auto& [name, bytes] : r.files) {
            QDir().mkpath(QString::fromStdString(f.home.path() + name.substr(0, name.rfind('/') + 1)));
            writeBytes(f.home.file(name), bytes);
        }
        if (!r.setting.empty())
            WriteSetting("", "FILE", r.setting);
        std::string local = OpenRecipeFileAtStart();
        EXPECT_EQ(recipeFile().storedPath, r.wantCurrent) << r.name;
        EXPECT_EQ(ReadSetting("", "FILE"), r.wantSetting) << r.name;
        EXPECT_EQ(readBytes(local), r.wantContent) << r.name;
        EXPECT_EQ(readBytes(f.home.file("bak/RADOVARU20260102.csv")), r.wantContent) << r.name;
        EXPECT_TRUE(f.dialogs.shown.empty()) << r.name;
    }
}

TEST(OpenRecipeFileAtStart, OneBackupPerDay)
{
    Fixture f;
    writeBytes(f.home.file("RADOVARU.csv"), "first\r\n");
    OpenRecipeFileAtStart();
    writeBytes(f.home.file("RADOVARU.csv"), "second\r\n");
    OpenRecipeFileAtStart(); // the same day replaces that day's backup
    EXPECT_EQ(readBytes(f.home.file("bak/RADOVARU20260102.csv")), "second\r\n");
    f.clock.time = f.clock.time.addDays(1);
    writeBytes(f.home.file("RADOVARU.csv"), "third\r\n");
    OpenRecipeFileAtStart();
    EXPECT_EQ(readBytes(f.home.file("bak/RADOVARU20260102.csv")), "second\r\n");
    EXPECT_EQ(readBytes(f.home.file("bak/RADOVARU20260103.csv")), "third\r\n");
    EXPECT_EQ(QDir(QString::fromStdString(f.home.file("bak"))).entryList(QDir::Files).size(), 2);
}

// ------------------------------------------------------------------ switch

TEST(SwitchRecipeFile, StoresThePathRelativeToTheProgramFolder)
{
    struct Row { const char* name; std::string file; bool inHome; std::string wantStored; };
    const Row rows[] = {
        {"file in a sub-folder", "sub/a.csv", true, ".\\sub\\a.csv"},
        {"file in the program folder", "a.csv", true, "a.csv"},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.useFile("RADOVARU.csv", kHeader);
        QDir().mkpath(QString::fromStdString(f.home.file("sub")));
        writeBytes(f.home.file(r.file), lines({"h", rec("a", "b", "c"), rec("a", "b", "d")}));
        f.dialogs.files = {f.home.file(r.file)};
        int refreshed = 0;
        FileOpResult res = SwitchRecipeFile([&] { ++refreshed; return 7; });
        EXPECT_TRUE(res.done()) << r.name;
        EXPECT_EQ(refreshed, 1) << r.name;
        EXPECT_EQ(recipeFile().storedPath, r.wantStored) << r.name;
        EXPECT_EQ(ReadSetting("", "FILE"), r.wantStored) << r.name;
        EXPECT_EQ(f.dialogs.lastMessage(), "レシピファイルを読み込みました\r\n「" + r.wantStored
                                               + "」\r\n\r\n    レシピ数：7\r\n") << r.name;
        EXPECT_EQ(f.dialogs.shown[0].request.filter, kRecipeFileFilter);
    }
    // A file saved as UTF-8 by a text editor is not listed as garbage: the
    // current file stays, and the user is told how to open it.
    {
        Fixture f;
        f.useFile("RADOVARU.csv", kHeader);
        writeBytes(f.home.file("utf8.csv"), "@TITLE=mine\r\n" + std::string(kColumnHeaderLine) + "\r\n"
                                                 + rec("肉", "豚", "角煮") + "\r\n");
        f.dialogs.files = {f.home.file("utf8.csv")};
        int refreshed = 0;
        EXPECT_EQ(SwitchRecipeFile([&] { ++refreshed; return 1; }).status, FileOpStatus::Refused);
        EXPECT_EQ(refreshed, 0);
        EXPECT_EQ(recipeFile().storedPath, "RADOVARU.csv");
        EXPECT_EQ(ReadSetting("", "FILE"), "");
        EXPECT_EQ(f.dialogs.lastMessage(), notCp932OpenMessage(f.home.file("utf8.csv")));
        EXPECT_NE(f.dialogs.lastMessage().find("シフトJIS（CP932）のファイルではないため、開けません"), std::string::npos);
    }
    // Cancel and a file that vanished change nothing.
    Fixture f;
    f.useFile("RADOVARU.csv", kHeader);
    f.dialogs.files = {"", f.home.file("gone.csv")};
    EXPECT_EQ(SwitchRecipeFile().status, FileOpStatus::Cancelled);
    EXPECT_EQ(SwitchRecipeFile().status, FileOpStatus::Cancelled);
    EXPECT_EQ(recipeFile().storedPath, "RADOVARU.csv");
    EXPECT_EQ(ReadSetting("", "FILE"), "");
    EXPECT_TRUE(f.dialogs.messages().empty());
}

// ------------------------------------------------------------------ create

TEST(CreateRecipeFile, ChecksTheNameAndCreatesTheFolderAndFile)
{
    struct Row { const char* name; std::optional<std::string> typed; std::string wantMessage; bool created; };
    const Row rows[] = {
        {"one character", "a", kNameLengthMessage, false},
        {"nine characters", "abcdefghi", kNameLengthMessage, false},
        {"two characters", "ab", "", true},
        {"eight characters", "abcdefgh", "", true},
        {"eight double-byte characters count as eight", "和食和食和食和食", "", true},
        {"dot", "a.b", kNameSymbolMessage, false},
        {"backslash", "a\\b", kNameSymbolMessage, false},
        {"slash", "a/b", kNameSymbolMessage, false},
        {"colon", "a:b", kNameSymbolMessage, false},
        {"existing file, other case", "Old", kNameExistsMessage, false},
        {"cancel", std::nullopt, "", false},
        {"empty answer", "", "", false},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.useFile("RADOVARU.csv", kHeader);
        QDir().mkpath(QString::fromStdString(f.home.file("old")));
        writeBytes(f.home.file("old/old.csv"), "x");
        f.dialogs.inputs = {r.typed};
        FileOpResult res = CreateRecipeFile();
        ASSERT_FALSE(f.dialogs.shown.empty());
        EXPECT_EQ(f.dialogs.shown[0].title, "新規レシピファイル作成");
        EXPECT_EQ(f.dialogs.shown[0].text, "新しく作成するレシピファイル名を指定してください。\r\n\r\n"
                                           "（ファイル名は英字8文字以下でお願いします）");
        EXPECT_EQ(f.dialogs.lastMessage(), r.wantMessage) << r.name;
        if (!r.wantMessage.empty()) {
            EXPECT_EQ(f.dialogs.shown.back().icon, MsgIcon::Exclamation) << r.name;
        }
        EXPECT_EQ(res.done(), r.created) << r.name;
        if (r.created) {
            std::string stored = ".\\" + *r.typed + "\\" + *r.typed + ".csv";
            EXPECT_EQ(recipeFile().storedPath, stored) << r.name;
            EXPECT_EQ(ReadSetting("", "FILE"), stored) << r.name;
            EXPECT_EQ(readBytes(f.home.file(*r.typed + "/" + *r.typed + ".csv")),
                      kHeader + cp932(kColumnHeaderLine) + "\r\n") << r.name;
        } else {
            EXPECT_EQ(recipeFile().storedPath, "RADOVARU.csv") << r.name;
            EXPECT_EQ(ReadSetting("", "FILE"), "") << r.name;
        }
    }
}

// ------------------------------------------------------------------ import

TEST(ImportRecipeFile, GoldenMerges)
{
    QDir data(QString::fromStdString(dataPath("import")));
    const QStringList cases = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(cases.isEmpty());
    for (const QString& c : cases) {
        const std::string dir = dataPath("import/" + c.toStdString()) + "/";
        Fixture f;
        f.useFile("RADOVARU.csv", readBytes(dir + "own.csv"));
        writeBytes(f.home.file("other.csv"), readBytes(dir + "import.csv"));
        ImportCounts want;
        int total = 0;
        std::ifstream(dir + "counts.txt") >> want.added >> want.updated >> total;
        f.dialogs.files = {f.home.file("other.csv")};
        int refreshed = 0;
        FileOpResult res = ImportRecipeFile([&] { return ++refreshed; });
        const std::string name = c.toStdString();
        EXPECT_TRUE(res.done()) << name << ": " << res.message;
        EXPECT_EQ(readBytes(f.home.file("RADOVARU.csv")), readBytes(dir + "expected.csv")) << name;
        EXPECT_EQ(res.counts.added, want.added) << name;
        EXPECT_EQ(res.counts.updated, want.updated) << name;
        EXPECT_EQ(res.counts.total(), total) << name;
        EXPECT_EQ(refreshed, 1) << name;
        EXPECT_EQ(f.dialogs.lastMessage(),
                  "レシピファイルをインポートしました\r\n「" + f.home.file("other.csv") + "」\r\n\r\n"
                  "    追加レシピ数：" + std::to_string(want.added) + "\r\n"
                  "    更新レシピ数：" + std::to_string(want.updated) + "\r\n"
                  "    合計レシピ数：" + std::to_string(total) + "\r\n") << name;
        EXPECT_EQ(f.dialogs.shown[0].request.filter, kImportFileFilter);
    }
}

TEST(ImportRecipeFile, RefusalsChangeNothing)
{
    const std::string own = kHeader + lines({kColumnHeaderLine, rec("肉", "豚", "角煮")});
    struct Row {
        const char* name;
        std::string chosen; // relative to the home; "" for cancel
        std::string bytes;  // written there unless empty
        std::string wantMessagePart;
    };
    const Row rows[] = {
        {"the current file itself, another spelling", "sub/../RADOVARU.csv", "", "」は既に読み込み済です"},
        {"the current file itself, through a link", "link.csv", "", "」は既に読み込み済です"},
        {"UTF-8 file", "utf8.csv", "h\r\n肉,豚,角煮\r\n", "シフトJIS（CP932）のレシピファイルではない"},
        {"invalid CP932 bytes", "bad.csv", "h\r\n\x85\x40,x\r\n", "シフトJIS（CP932）のレシピファイルではない"},
        {"missing file", "missing.csv", "", "を読み込めませんでした"},
        {"a pipe, not a file", "fifo.csv", "", "を読み込めませんでした"},
        {"a folder", "folder.csv", "", "を読み込めませんでした"},
        {"cancel", "", "", ""},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.useFile("RADOVARU.csv", own);
        mkfifo(f.home.file("fifo.csv").c_str(), 0600);
        QDir().mkpath(QString::fromStdString(f.home.file("folder.csv")));
        if (!r.bytes.empty())
            writeBytes(f.home.file(r.chosen), r.bytes);
        QDir().mkpath(QString::fromStdString(f.home.file("sub")));
        symlink(f.home.file("RADOVARU.csv").c_str(), f.home.file("link.csv").c_str());
        auto noRefill = [] { ADD_FAILURE() << "no refill after a refusal"; return 0; };
        f.dialogs.files = {""};
        FileOpResult res = r.chosen.empty() ? ImportRecipeFile(noRefill)
                                            : ImportRecipeFileFrom(f.home.file(r.chosen), noRefill);
        EXPECT_FALSE(res.done()) << r.name;
        EXPECT_EQ(readBytes(f.home.file("RADOVARU.csv")), own) << r.name;
        if (r.wantMessagePart.empty()) {
            EXPECT_TRUE(f.dialogs.messages().empty()) << r.name;
        } else {
            EXPECT_EQ(f.dialogs.messages().size(), 1u) << r.name;
            EXPECT_NE(f.dialogs.lastMessage().find(r.wantMessagePart), std::string::npos)
                << r.name << ": " << f.dialogs.lastMessage();
        }
        QDir home(QString::fromStdString(f.home.path()));
        EXPECT_TRUE(home.entryList({"*.tmp-*", ".*.radovaru-*"}, QDir::Files | QDir::Hidden).isEmpty()) << r.name;
    }
}

// ------------------------------------------------------------------ rewrites

namespace {

// Own records in key order: 魚 (0x8B9B) < 肉 (0x93F7) < 野菜 (0x96EC).
// The 肉 record holds a NEC-selected code that re-encoding would change.
const std::string kNec = "\xED\x40";
std::string rewriteFixture()
{
    return "@TITLE=mine\r\n" + cp932("古い列見出し") + "\r\n" + cp932(rec("魚", "鮭", "塩焼き")) + "\r\n"
           + "@NOTE=\r\n" + cp932(rec("肉", "豚", "角煮")) + kNec + "\r\n" + cp932(rec("野菜", "人参", "煮物"))
           + "\r\n";
}

std::string lineOf(const std::string& group, const std::string& item, const std::string& name)
{
    RecipeRecord r;
    r.setField(1, group);
    r.setField(2, item);
    r.setField(3, name);
    return FormatRecordLine(r);
}

std::string keyOf(const std::string& group, const std::string& item, const std::string& name)
{
    RecipeRecord r;
    r.setField(1, group);
    r.setField(2, item);
    r.setField(3, name);
    return RecordSortKey(r);
}

} // namespace

TEST(RecordRewrites, DeleteInsertUpdateKeepNumbersAndBytes)
{
    const std::string head = "@TITLE=mine\r\n" + cp932(kColumnHeaderLine) + "\r\n";
    const std::string fish = cp932(rec("魚", "鮭", "塩焼き")) + "\r\n";
    const std::string note = "@NOTE=\r\n";
    const std::string meat = cp932(rec("肉", "豚", "角煮")) + kNec + "\r\n";
    const std::string veg = cp932(rec("野菜", "人参", "煮物")) + "\r\n";
    const std::string newLine = lineOf("鶏", "もも", "唐揚げ"); // 鶏 0x8EB7: between 魚 and 肉
    const std::string newBytes = cp932(newLine);
    struct Row {
        const char* name;
        std::function<RewriteResult()> run;
        std::string want;
        int wantNumber; // recipeFile().currentRecord afterwards
        std::string wantLine = {}; // the line that number names
    };
    const Row rows[] = {
        {"delete the middle record", [] { return DeleteRecord(3); }, head + fish + note + veg, -1},
        {"delete the first record", [] { return DeleteRecord(2); }, head + note + meat + veg, -1},
        {"insert at its sorted place", [&] { return InsertRecord(newLine, keyOf("鶏", "もも", "唐揚げ")); },
         head + fish + note + newBytes + meat + veg, 3, newBytes},
        {"insert before everything", [&] { return InsertRecord(lineOf("", "", "a"), keyOf("", "", "a")); },
         head + cp932(lineOf("", "", "a")) + fish + note + meat + veg, 2, cp932(lineOf("", "", "a"))},
        {"insert after everything", [&] { return InsertRecord(lineOf("龍", "", "x"), keyOf("龍", "", "x")); },
         head + fish + note + meat + veg + cp932(lineOf("龍", "", "x")), 5, cp932(lineOf("龍", "", "x"))},
        {"update moves the record to its new place",
         [&] { return UpdateRecord(2, newLine, keyOf("鶏", "もも", "唐揚げ")); },
         head + note + newBytes + meat + veg, 2, newBytes},
        {"update in place", [&] { return UpdateRecord(4, lineOf("野菜", "人参", "煮物"), keyOf("野菜", "人参", "煮物")); },
         head + fish + note + meat + cp932(lineOf("野菜", "人参", "煮物")), 4,
         cp932(lineOf("野菜", "人参", "煮物"))},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.useFile("RADOVARU.csv", rewriteFixture());
        recipeFile().currentRecord = 3;
        RewriteResult res = r.run();
        EXPECT_TRUE(res.ok()) << r.name << ": " << res.message;
        EXPECT_EQ(readBytes(f.home.file("RADOVARU.csv")), r.want) << r.name;
        EXPECT_EQ(recipeFile().currentRecord, r.wantNumber) << r.name;
        EXPECT_TRUE(f.dialogs.messages().empty()) << r.name;
        if (r.wantNumber > 0) {
            // The number names the new record in the new file.
            RecipeFileReader in(f.home.file("RADOVARU.csv"));
            RecipeRecord back;
            ASSERT_TRUE(in.findRecord(r.wantNumber, back)) << r.name;
            EXPECT_EQ(in.rawLine() + "\r\n", r.wantLine) << r.name;
        }
    }
}

namespace {

// Sets a file's modification time back to what it was, so that only its
// size or its file number can tell.
void keepMtime(const std::string& path, const struct stat& before)
{
    struct timespec times[2] = {before.st_atim, before.st_mtim};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace

TEST(RecordRewrites, AFileChangedByAnotherProgramIsNotWritten)
{
    // The list was read from rewriteFixture(): 魚 is record 2, 肉 3, 野菜 4.
    const std::string inserted = cp932(rec("貝", "浅蜊", "酒蒸し")) + "\r\n"; // 貝 sorts first
    struct Change { const char* name; void (*apply)(const std::string& path, const std::string& inserted); };
    const Change changes[] = {
        {"a sync client inserts a line", [](const std::string& p, const std::string& ins) {
             std::string b = readBytes(p);
             b.insert(b.find(cp932(rec("魚", "鮭", "塩焼き"))), ins);
             writeBytes(p, b);
         }},
        {"same size, another time", [](const std::string& p, const std::string&) {
             std::string b = readBytes(p);
             b[b.find("qk")] = 'Q';
             struct stat st {};
             stat(p.c_str(), &st);
             writeBytes(p, b);
             st.st_mtim.tv_sec -= 10;
             keepMtime(p, st);
         }},
        {"same size, time and file: written in place within one clock tick", [](const std::string& p, const std::string&) {
             struct stat st {};
             stat(p.c_str(), &st);
             std::string b = readBytes(p);
             b[b.find("qk")] = 'Q';
             writeBytes(p, b);
             keepMtime(p, st);
         }},
        {"same size and time, renamed over it by an editor", [](const std::string& p, const std::string&) {
             struct stat st {};
             stat(p.c_str(), &st);
             std::string b = readBytes(p);
             b[b.find("qk")] = 'Q';
             writeBytes(p + ".new", b);
             keepMtime(p + ".new", st);
             std::rename((p + ".new").c_str(), p.c_str());
         }},
    };
    struct Op { const char* name; std::function<RewriteResult()> run; };
    const Op ops[] = {
        {"delete", [] { return DeleteRecord(3); }},
        {"update", [] { return UpdateRecord(3, lineOf("肉", "豚", "生姜焼き"), keyOf("肉", "豚", "生姜焼き")); }},
        {"add", [] { return InsertRecord(lineOf("鶏", "もも", "唐揚げ"), keyOf("鶏", "もも", "唐揚げ")); }},
    };
    for (const Change& c : changes) {
        for (const Op& op : ops) {
            const std::string name = std::string(c.name) + ", then " + op.name;
            Fixture f;
            f.useFile("RADOVARU.csv", rewriteFixture());
            const std::string path = f.home.file("RADOVARU.csv");
            noteListedFile(path);
            recipeFile().currentRecord = 3;
            c.apply(path, inserted);
            const std::string theirs = readBytes(path);

            RewriteResult res = op.run();
            EXPECT_EQ(res.status, RewriteStatus::ChangedOutside) << name;
            EXPECT_EQ(res.message, changedOutsideMessage(path)) << name;
            EXPECT_EQ(readBytes(path), theirs) << name;
            EXPECT_EQ(recipeFile().currentRecord, -1) << name;
        }
    }

    // Read again, the record numbers are right: the delete removes 肉, now
    // record 4, and the other program's line stays.
    Fixture f;
    f.useFile("RADOVARU.csv", rewriteFixture());
    const std::string path = f.home.file("RADOVARU.csv");
    noteListedFile(path);
    changes[0].apply(path, inserted);
    ASSERT_EQ(DeleteRecord(3).status, RewriteStatus::ChangedOutside);
    noteListedFile(path);
    EXPECT_FALSE(listedFileChanged());
    ASSERT_TRUE(DeleteRecord(4).ok());
    const std::string after = readBytes(path);
    EXPECT_NE(after.find(inserted), std::string::npos);
    EXPECT_EQ(after.find(cp932("角煮")), std::string::npos);
    EXPECT_NE(after.find(cp932("塩焼き")), std::string::npos);
    // Its own rewrite does not count as a change by another program.
    EXPECT_FALSE(listedFileChanged());
    EXPECT_TRUE(InsertRecord(lineOf("鶏", "もも", "唐揚げ"), keyOf("鶏", "もも", "唐揚げ")).ok());
}

TEST(RecordRewrites, AUtf8RecipeFileIsNotWritten)
{
    const std::string utf8 = "@TITLE=mine\r\n" + std::string(kColumnHeaderLine) + "\r\n"
                             + rec("肉", "豚", "角煮") + "\r\n";
    struct Row { const char* name; std::function<RewriteResult()> run; };
    const Row rows[] = {
        {"add", [] { return InsertRecord(lineOf("鶏", "もも", "唐揚げ"), keyOf("鶏", "もも", "唐揚げ")); }},
        {"update", [] { return UpdateRecord(2, lineOf("鶏", "もも", "唐揚げ"), keyOf("鶏", "もも", "唐揚げ")); }},
        {"delete", [] { return DeleteRecord(2); }},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.useFile("RADOVARU.csv", utf8);
        const std::string path = f.home.file("RADOVARU.csv");
        RewriteResult res = r.run();
        EXPECT_EQ(res.status, RewriteStatus::NotCp932) << r.name;
        EXPECT_NE(res.message.find("シフトJIS（CP932）のファイルではないため、書き込めません"), std::string::npos)
            << r.name;
        EXPECT_EQ(readBytes(path), utf8) << r.name;
    }
    // Nor is another author's file merged into it.
    Fixture f;
    f.useFile("RADOVARU.csv", utf8);
    writeBytes(f.home.file("other.csv"), cp932(kColumnHeaderLine) + "\r\n" + cp932(rec("魚", "鮭", "塩焼き")) + "\r\n");
    ImportCounts counts;
    std::string error;
    EXPECT_EQ(MergeRecipeFiles(f.home.file("RADOVARU.csv"), f.home.file("other.csv"), counts, &error),
              MergeStatus::OwnNotCp932);
    EXPECT_EQ(error, notCp932WriteMessage(f.home.file("RADOVARU.csv")));
    EXPECT_EQ(readBytes(f.home.file("RADOVARU.csv")), utf8);
    // An ASCII-only file is CP932 as well: it takes the new record.
    Fixture g;
    g.useFile("RADOVARU.csv", "@TITLE=x\r\ncolumns\r\n");
    EXPECT_TRUE(InsertRecord(lineOf("鶏", "もも", "唐揚げ"), keyOf("鶏", "もも", "唐揚げ")).ok());
}

TEST(RecordRewrites, FilesWithoutRecordsOrColumnHeader)
{
    const std::string line = lineOf("肉", "豚", "角煮");
    const std::string key = keyOf("肉", "豚", "角煮");
    const std::string column = cp932(kColumnHeaderLine) + "\r\n";
    struct Row { const char* name; std::string before; std::string want; };
    const Row rows[] = {
        {"only header lines and column header", kHeader + "x\r\n", kHeader + column + cp932(line)},
        {"header lines only: a column header is added", kHeader, kHeader + column + cp932(line)},
        {"empty file", "", column + cp932(line)},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.useFile("RADOVARU.csv", r.before);
        RewriteResult res = InsertRecord(line, key);
        EXPECT_TRUE(res.ok()) << r.name;
        EXPECT_EQ(res.recordNumber, 2) << r.name;
        EXPECT_EQ(readBytes(f.home.file("RADOVARU.csv")), r.want) << r.name;
    }
}

TEST(RecordRewrites, FailuresLeaveTheFileAndSayWhy)
{
    struct Row { const char* name; std::function<RewriteResult()> run; RewriteStatus status; std::string part; };
    const Row rows[] = {
        {"no such record", [] { return DeleteRecord(9); }, RewriteStatus::NotFound, "見つかりません"},
        {"the column header is no record", [] { return DeleteRecord(1); }, RewriteStatus::NotFound, "見つかりません"},
        {"text CP932 cannot hold", [] { return InsertRecord(lineOf("肉", "", "😀"), ""); },
         RewriteStatus::Unencodable, "😀"},
        {"a line break would split the record", [] { return InsertRecord("\"a\rb\"", ""); },
         RewriteStatus::LineBreakInside, "改行"},
        {"update of a missing record", [] { return UpdateRecord(9, lineOf("a", "", "b"), ""); },
         RewriteStatus::NotFound, "見つかりません"},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.useFile("RADOVARU.csv", rewriteFixture());
        recipeFile().currentRecord = 3;
        RewriteResult res = r.run();
        EXPECT_EQ(res.status, r.status) << r.name;
        EXPECT_EQ(readBytes(f.home.file("RADOVARU.csv")), rewriteFixture()) << r.name;
        EXPECT_TRUE(f.dialogs.messages().empty()) << r.name; // the editor shows res.message
        EXPECT_NE(res.message.find(r.part), std::string::npos) << r.name;
        EXPECT_EQ(recipeFile().currentRecord, 3) << r.name;
    }
    // The current file has gone.
    Fixture f;
    recipeFile().storedPath = "gone.csv";
    EXPECT_EQ(DeleteRecord(2).status, RewriteStatus::ReadFailed);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(f.home.file("gone.csv"))));
}

namespace {
std::string g_atCommit;
void seeAtCommit(const std::string& target) { g_atCommit = readBytes(target); }
} // namespace

TEST(RecordRewrites, FileStaysUntilTheNewContentIsComplete)
{
    Fixture f;
    f.useFile("RADOVARU.csv", rewriteFixture());
    setRecipeRewriteHook(seeAtCommit);
    RewriteResult res = DeleteRecord(2);
    setRecipeRewriteHook(nullptr);
    EXPECT_TRUE(res.ok());
    EXPECT_EQ(g_atCommit, rewriteFixture());
    EXPECT_NE(readBytes(f.home.file("RADOVARU.csv")), rewriteFixture());
}

TEST(RecordRewrites, FullDiskLeavesTheFileAndSaysSo)
{
    FaultFs fs(FaultFs::Kind::Full, [](const std::string& folder) {
        writeBytes(folder + "RADOVARU.csv", rewriteFixture());
    });
    if (!fs.ok() || !fs.skipReason().empty())
        GTEST_SKIP() << fs.skipReason();
    FakeDialogs dialogs;
    setDialogs(&dialogs);
    std::string path = fs.folder() + "RADOVARU.csv";
    recipeFile().storedPath = path;
    std::string big = lineOf("肉", "", std::string(100000, 'x'));
    RewriteResult res = InsertRecord(big, keyOf("肉", "", "x"));
    setDialogs(&testDialogs());
    recipeFile() = {};
    EXPECT_EQ(res.status, RewriteStatus::WriteFailed);
    EXPECT_EQ(readBytes(path), rewriteFixture());
    EXPECT_NE(res.message.find("ファイルは変更前のままです"), std::string::npos);
}

TEST(ImportRecipeFile, FullDiskLeavesTheFileWithOneMessage)
{
    FaultFs fs(FaultFs::Kind::Full, [](const std::string& folder) {
        writeBytes(folder + "RADOVARU.csv", rewriteFixture());
    });
    if (!fs.ok() || !fs.skipReason().empty())
        GTEST_SKIP() << fs.skipReason();
    TempHome home;
    std::string big = cp932(kColumnHeaderLine) + "\r\n";
    for (int i = 0; i < 3000; ++i)
        big += cp932(rec("麺", "うどん", "うどんその" + std::to_string(10000 + i), "他人")) + "\r\n";
    writeBytes(home.file("other.csv"), big);
    FakeDialogs dialogs;
    setDialogs(&dialogs);
    recipeFile().storedPath = fs.folder() + "RADOVARU.csv";
    FileOpResult res = ImportRecipeFileFrom(home.file("other.csv"), [] { return 0; });
    setDialogs(&testDialogs());
    recipeFile() = {};
    EXPECT_EQ(res.status, FileOpStatus::Failed);
    EXPECT_EQ(readBytes(fs.folder() + "RADOVARU.csv"), rewriteFixture());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.lastMessage().find("ファイルは変更前のままです"), std::string::npos);
}
