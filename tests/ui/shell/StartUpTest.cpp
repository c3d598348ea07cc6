#include "ui/shell/StartUp.h"

#include "support/Fakes.h"
#include "core/platform/Dialogs.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/PrinterServices.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "support/ShellFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace radovaru;
using radovaru::test::TempHome;
using radovaru::test::readBytes;
using radovaru::test::writeBytes;

namespace {

// A 1280x1024 screen and the frame's 800x577 pixels, in twips.
const FrameMetrics kMetrics{19200, 15360, 12000, 8655};

class StartUpTest : public test::ShellFixture {
protected:
    StartUpOutcome start() { return StartUp("1.02.01", kMetrics); }
};

TEST_F(StartUpTest, FirstStartCreatesSettingsAndFolders)
{
    TempHome home;
    StartUpOutcome out = start();
    EXPECT_FALSE(out.alreadyRunning);
    EXPECT_EQ(out.result, FirstStart);
    // Centred: (19200 - 12000) / 2 and (15360 - 8655) / 2.
    EXPECT_EQ(out.xTwips, 3600);
    EXPECT_EQ(out.yTwips, 3352);
    const std::string ini = readBytes(home.file("RADOVARU.ini"));
    EXPECT_EQ(ini.rfind("[RADOVARU]\r\nVERSION=1.02.01\r\nID=\r\nX=3600\r\nY=3352\r\n", 0), 0u) << ini;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(home.file("bak"))).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(home.file("dat"))).isDir());
    EXPECT_EQ(QDir::currentPath().toStdString() + "/", home.path());
    EXPECT_TRUE(fake.messages().empty());
    EXPECT_EQ(programGlobals().backupFolder, home.path() + "bak/");
    EXPECT_EQ(programGlobals().dataFolder, home.path() + "dat/");
}

TEST_F(StartUpTest, ResultCodeFollowsTheStoredVersion)
{
    struct Case {
        const char* name;
        const char* ini; // nullptr: no settings file
        int result;
        int x; // a version change keeps the user's own values
    };
    const Case cases[] = {
        {"no settings file", nullptr, FirstStart, 3600},
        {"same version", "[RADOVARU]\r\nVERSION=1.02.01\r\nX=15\r\n", NormalStart, 15},
        {"older version", "[RADOVARU]\r\nVERSION=1.01.00\r\nX=15\r\n", NewVersion, 15},
        {"no version key", "[RADOVARU]\r\nX=15\r\n", NewVersion, 15},
        {"version in quotes and blanks", "[RADOVARU]\r\nVERSION = \"1.02.01\" \r\nX=15\r\n", NormalStart, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        if (c.ini)
            writeBytes(home.file("RADOVARU.ini"), c.ini);
        StartUpOutcome out = start();
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(ReadSetting("", "VERSION"), "1.02.01");
        EXPECT_EQ(out.xTwips, c.x);
    }
}

TEST_F(StartUpTest, StoredPositionAndNumbersReadLeniently)
{
    struct Case {
        const char* x;
        const char* y;
        int xTwips;
        int yTwips;
    };
    const Case cases[] = {
        {"1500", "750", 1500, 750},
        {"  1500", "", 1500, 0},
        {"12abc", "-300", 12, -300},
        {"&H10", "x", 16, 0},
        {"2.5", "3.5", 2, 4}, // halves to the even neighbour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y);
        TempHome home;
        writeBytes(home.file("RADOVARU.ini"), std::string("[RADOVARU]\r\nVERSION=1.02.01\r\nX=") + c.x
                                                  + "\r\nY=" + c.y + "\r\n");
        StartUpOutcome out = start();
        EXPECT_EQ(out.xTwips, c.xTwips);
        EXPECT_EQ(out.yTwips, c.yTwips);
    }
}

TEST_F(StartUpTest, IdTokensAndDuplexTestMode)
{
    struct Case {
        const char* id;
        const char* tokens;
        int endJobPerPage;
    };
    const Case cases[] = {
        {"", " ", 1},
        {"abc", "ABC ", 1},
        {"qxv abc", "QXV ABC ", 0}, // lower case, another token after it
        {"abc QXV", "ABC QXV ", 0},
        {"qxvz", "QXVZ ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TempHome home;
        writeBytes(home.file("RADOVARU.ini"),
                   std::string("[RADOVARU]\r\nVERSION=1.02.01\r\nIMEKANA=1\r\nID=") + c.id + "\r\n");
        fake.clear();
        start();
        EXPECT_EQ(programGlobals().idTokens, c.tokens);
        EXPECT_EQ(programGlobals().endJobPerPage, c.endJobPerPage);
        EXPECT_EQ(programGlobals().imeKana, 1);
        if (c.endJobPerPage == 0)
            EXPECT_EQ(fake.messages(), std::vector<std::string>{"両面印刷てすと"});
        else
            EXPECT_TRUE(fake.messages().empty());
    }
}

TEST_F(StartUpTest, SecondCopyIsRefusedAndTouchesNothing)
{
    TempHome home;
    InstanceLock running(home.path());
    ASSERT_EQ(running.state(), InstanceLock::State::Acquired);

    StartUpOutcome out = start();
    EXPECT_TRUE(out.alreadyRunning);
    EXPECT_EQ(fake.messages(), std::vector<std::string>{"既に起動されています"});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home.file("RADOVARU.ini"))));
}

TEST_F(StartUpTest, LockIsReleasedWithTheOutcomeAndAfterACrash)
{
    TempHome home;
    {
        StartUpOutcome first = start();
        ASSERT_FALSE(first.alreadyRunning);
    }
    EXPECT_FALSE(start().alreadyRunning);

    // A lock left behind by a copy that died (a process id that is not running).
    writeBytes(home.file("RADOVARU.lock"), "2147483646\nradovaru\n\n");
    fake.clear();
    StartUpOutcome out = start();
    EXPECT_FALSE(out.alreadyRunning);
    EXPECT_TRUE(fake.messages().empty());
}

TEST_F(StartUpTest, MissingProgramFolderIsReported)
{
    TempHome home;
    setProgramFolder(home.path() + "gone/deeper");
    start();
    ASSERT_FALSE(fake.messages().empty());
    EXPECT_EQ(fake.messages().front(), "[" + home.path() + "gone/deeper/]がみつかりません（これ出たら教えてね）");
}

TEST_F(StartUpTest, PrinterOffsetBecomesMarginCorrection)
{
    struct Case {
        const char* name;
        double offsetMm;
        int binding;
        std::optional<int> mm;
    };
    const Case cases[] = {
        {"5 mm", 5.0, 8, 5},
        {"rounded up", 4.6, 8, 5},
        {"just over half a millimetre", 0.6, 8, 1},
        {"under half a millimetre", 0.4, 8, std::nullopt},
        {"unknown (0)", 0, 8, std::nullopt},
        {"6 mm is too wide", 6.0, 8, std::nullopt},
        {"equal to the binding margin", 5.0, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(marginCorrectionMm(c.offsetMm, c.binding), c.mm);
    }

    // After the print settings load: the border (default 3) gives way to a
    // usable offset, and stays when the printer cannot say.
    struct Run {
        double offsetMm;
        int border;
    };
    for (const Run& r : {Run{4.2, 4}, Run{0, 3}, Run{8.0, 3}}) {
        SCOPED_TRACE(r.offsetMm);
        TempHome home;
        printers.leftOffset = r.offsetMm;
        start();
        EXPECT_EQ(printSettings().paper.bindingMargin, 8);
        EXPECT_EQ(printSettings().printableBorder, r.border);
    }
}

TEST_F(StartUpTest, FirstStartWritesPrintDefaultsOnce)
{
    TempHome home;
    start();
    const std::string ini = readBytes(home.file("RADOVARU.ini"));
    for (const char* part : {"\r\nYOUSI=0\r\n", "\r\nYOHAKU=3\r\n", "[SIZE_BIBLE]\r\n", "[RUZIVI_L3]\r\n"})
        EXPECT_NE(ini.find(part), std::string::npos) << part;
    // A normal start leaves the user's print settings alone.
    WriteSetting("", "YOHAKU", "5");
    EXPECT_EQ(start().result, NormalStart);
    EXPECT_EQ(ReadSetting("", "YOHAKU"), "5");
    // A new version resets them.
    WriteSetting("", "VERSION", "1.02.00");
    EXPECT_EQ(start().result, NewVersion);
    EXPECT_EQ(ReadSetting("", "YOHAKU"), "3");
}

namespace {
int g_commits = 0;
void countCommit(const std::string&) { ++g_commits; }
} // namespace

TEST_F(StartUpTest, EachStartWritesTheSettingsInOneRewriteAtMost)
{
    TempHome home;
    setBeforeCommitHook(countCommit);
    struct Step { const char* name; void (*before)(); int result; int commits; };
    const Step steps[] = {
        {"first start", [] {}, FirstStart, 1},
        {"normal start of a complete file", [] {}, NormalStart, 0},
        {"new version", [] { SettingsFile(programGlobals().settingsPath()).write("RADOVARU", "VERSION", "1.0"); },
         NewVersion, 1},
    };
    for (const Step& s : steps) {
        s.before();
        g_commits = 0;
        EXPECT_EQ(start().result, s.result) << s.name;
        EXPECT_EQ(g_commits, s.commits) << s.name;
    }
    setBeforeCommitHook(nullptr);
}

TEST_F(StartUpTest, ASettingsFileCutShortGetsItsPrintDefaultsAndKeepsItsKeys)
{
    // What a kill during an earlier first start, or a full disk, left behind.
    const std::string cut = "[RADOVARU]\r\nVERSION=1.02.01\r\nid=abc\r\nX=15\r\nY=20\r\nYOHAKU=5\r\n";
    TempHome home;
    writeBytes(home.file("RADOVARU.ini"), cut);
    StartUpOutcome out = start();
    EXPECT_EQ(out.result, NormalStart);
    const std::string ini = readBytes(home.file("RADOVARU.ini"));
    EXPECT_EQ(ini.rfind("[RADOVARU]\r\nVERSION=1.02.01\r\nid=abc\r\nX=15\r\nY=20\r\nYOHAKU=5\r\n", 0), 0u) << ini;
    for (const char* part : {"\r\nYOUSI=0\r\n", "\r\nTABSTOP=4\r\n", "[SIZE_BIBLE]\r\n", "[RUZIVI_L3]\r\n"})
        EXPECT_NE(ini.find(part), std::string::npos) << part;
    EXPECT_EQ(ini.find("YOHAKU=3"), std::string::npos);
    // The page is laid out from them: the paper has its size.
    EXPECT_GT(printSettings().paper.pageWidth, 0);
    EXPECT_EQ(printSettings().printableBorder, 5);
    // Once complete, a start leaves the file byte for byte.
    start();
    EXPECT_EQ(readBytes(home.file("RADOVARU.ini")), ini);
}

TEST_F(StartUpTest, AKillDuringTheFirstStartIsHealedByTheNext)
{
    TempHome home;
    pid_t pid = fork();
    if (pid == 0) {
        setBeforeCommitHook([](const std::string&) { ::kill(::getpid(), SIGKILL); });
        start();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Killed before the one rewrite replaced anything: no settings file at all.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home.file("RADOVARU.ini"))));
    EXPECT_EQ(start().result, FirstStart);
    EXPECT_NE(readBytes(home.file("RADOVARU.ini")).find("[SIZE_BIBLE]\r\n"), std::string::npos);
}

TEST_F(StartUpTest, TemporariesOfAKilledCopyGoOnlyTheProgramsOwnAndOnlyWithTheLock)
{
    TempHome home;
    QDir(QString::fromStdString(home.path())).mkpath("mine/deeper");
    const std::string outside = home.file("mine/keep.csv");
    writeBytes(outside, "kept");
    struct Row { const char* name; bool old; bool link; bool removed; };
    const Row rows[] = {
        {".RADOVARU.csv.radovaru-a1B2c3", true, false, true},
        {"RADOVARU.csv.tmp-Xy12ab", true, false, true},
        {".menu.pdf.Q1w2E3", true, false, true},
        {"mine/.mine.csv.radovaru-Zz9Zz9", true, false, true},
        {".RADOVARU.ini.radovaru-fresh1", false, false, false}, // may still be written
        {"mine/deeper/.x.csv.radovaru-abcdef", true, false, false}, // below the folders used
        {".linked.csv.radovaru-L1nk00", true, true, false},
        {"notes.tmp-backup", true, false, false},
        {"rurirod.tmp", true, false, false},
        {"RADOVARU.csv", true, false, false},
    };
    auto make = [&] {
        for (const Row& r : rows) {
            const std::string path = home.file(r.name);
            if (r.link)
                ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
            else
                writeBytes(path, "x");
            if (r.old) {
                struct timespec t[2] = {{0, UTIME_OMIT}, {time(nullptr) - 600, 0}};
                utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
            }
        }
    };
    make();
    {
        // Another copy runs: nothing is touched.
        InstanceLock running(home.path());
        ASSERT_EQ(running.state(), InstanceLock::State::Acquired);
        EXPECT_TRUE(start().alreadyRunning);
        for (const Row& r : rows)
            EXPECT_TRUE(QFileInfo(QString::fromStdString(home.file(r.name))).exists()
                        || QFileInfo(QString::fromStdString(home.file(r.name))).isSymLink()) << r.name;
    }
    StartUpOutcome out = start();
    EXPECT_EQ(out.removedTemporaries, 4);
    for (const Row& r : rows) {
        const QFileInfo f(QString::fromStdString(home.file(r.name)));
        EXPECT_EQ(!(f.exists() || f.isSymLink()), r.removed) << r.name;
    }
    EXPECT_EQ(readBytes(outside), "kept");
}

} // namespace

namespace {
// The disk refuses the file: a folder takes its name just before the rename.
void folderInTheWay(const std::string& target) { QDir().mkpath(QString::fromStdString(target)); }
} // namespace

TEST_F(StartUpTest, SettingsThatCannotBeWrittenAreSaidOnceAndTheProgramStarts)
{
    struct Row { const char* name; bool folderAsSettings; BeforeCommitHook hook; int result; const char* says; };
    const Row rows[] = {
        {"first start, the write fails", false, folderInTheWay, FirstStart, "に書き込めませんでした。"},
        {"a folder named like the settings file", true, nullptr, NewVersion, "を読み込めないため、書き込みませんでした。"},
    };
    for (const Row& r : rows) {
        TempHome home;
        fake.clear();
        if (r.folderAsSettings)
            QDir().mkpath(QString::fromStdString(home.file("RADOVARU.ini")));
        setBeforeCommitHook(r.hook);
        StartUpOutcome out = start();
        setBeforeCommitHook(nullptr);
        EXPECT_FALSE(out.alreadyRunning) << r.name;
        EXPECT_EQ(out.result, r.result) << r.name;
        ASSERT_EQ(fake.shown.size(), 1u) << r.name;
        EXPECT_EQ(fake.shown[0].icon, MsgIcon::Exclamation) << r.name;
        EXPECT_EQ(fake.shown[0].text.rfind("設定ファイル「" + home.file("RADOVARU.ini") + "」", 0), 0u)
            << r.name << ": " << fake.shown[0].text;
        EXPECT_NE(fake.shown[0].text.find(r.says), std::string::npos) << r.name << ": " << fake.shown[0].text;
        // Printing goes on with the defaults, not with zeroes for every margin and font.
        const PrintSettings& ps = printSettings();
        EXPECT_EQ(ps.printableBorder, 3) << r.name;
        EXPECT_EQ(ps.titleDecoration, 1) << r.name;
        EXPECT_GT(ps.paper.pageWidth, 0) << r.name;
        EXPECT_GT(ps.paper.headFontSize, 0) << r.name;
        EXPECT_FALSE(ps.paper.dataFontName.empty()) << r.name;
    }
}
