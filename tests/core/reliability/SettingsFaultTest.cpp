// The settings file under faults: a kill at any write step leaves either the
// old or the new file, and a full or read-only file system leaves it unchanged
// with one message.
#include "core/base/SettingsFile.h"
#include "core/search/Vocabulary.h"
#include "support/FaultFs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace radovaru;
using namespace radovaru::test;

namespace {

const std::string kOld = "; kept comment\r\n[RADOVARU]\r\nVERSION=1.02.01\r\nYOHAKU=5\r\n[SIZE_A4]\r\nFONT1=x\r\n";

void killSelf(const std::string&) { ::kill(::getpid(), SIGKILL); }

// Runs one settings write in a child process; `hook` decides where it dies.
int writeInChild(const std::string& path, BeforeCommitHook hook, bool killAfter)
{
    pid_t pid = fork();
    if (pid == 0) {
        setBeforeCommitHook(hook);
        SettingsFile(path).write("RADOVARU", "YOHAKU", "12");
        if (killAfter)
            ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

} // namespace

TEST(SettingsCrashSafety, KillBeforeAndAfterTheRenameLeavesOldOrNew)
{
    struct Row { const char* name; BeforeCommitHook hook; bool killAfter; bool expectNew; };
    const Row rows[] = {
        {"killed after the temporary file is written", killSelf, false, false},
        {"killed right after the rename", nullptr, true, true},
    };
    for (const Row& r : rows) {
        TempHome home;
        std::string path = home.file("RADOVARU.ini");
        writeBytes(path, kOld);
        int status = writeInChild(path, r.hook, r.killAfter);
        ASSERT_TRUE(WIFSIGNALED(status)) << r.name;
        std::string now = readBytes(path);
        std::string expectedNew = kOld;
        expectedNew.replace(expectedNew.find("YOHAKU=5"), 8, "YOHAKU=12");
        EXPECT_EQ(now, r.expectNew ? expectedNew : kOld) << r.name;
    }
}

TEST(SettingsFaults, FullOrReadOnlyFileSystemReportsAndKeepsTheFile)
{
    for (FaultFs::Kind kind : {FaultFs::Kind::Full, FaultFs::Kind::ReadOnly}) {
        FaultFs fs(kind, [](const std::string& folder) { writeBytes(folder + "RADOVARU.ini", kOld); });
        if (!fs.ok() || !fs.skipReason().empty())
            GTEST_SKIP() << fs.skipReason();
        std::string path = fs.folder() + "RADOVARU.ini";
        // A value long enough that it cannot fit in what is left.
        SettingsWriteResult r = SettingsFile(path).write("RADOVARU", "ID", std::string(8000, 'A'));
        EXPECT_EQ(r.status, SettingsWriteStatus::IoError);
        EXPECT_NE(r.message.find("書き込めませんでした"), std::string::npos);
        EXPECT_EQ(readBytes(path), kOld);
    }
}

TEST(SettingsFaults, NoRegularFileOfSaneSizeIsReadOrReplaced)
{
    // A pipe must not block (no writer ever comes), a link to /dev/zero must
    // not fill the memory, a huge file is not a settings file.
    struct Row { const char* name; void (*make)(const std::string& path); };
    const Row rows[] = {
        {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
        {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }},
        {"file of 5 MB", [](const std::string& p) {
             writeBytes(p, "[RADOVARU]\r\nVERSION=1.02.01\r\n");
             ASSERT_EQ(truncate(p.c_str(), 5 << 20), 0);
         }},
    };
    for (const Row& r : rows) {
        TempHome home;
        const std::string ini = home.file("RADOVARU.ini");
        const std::string words = home.file("radovaru.txt");
        r.make(ini);
        r.make(words);
        struct stat before {};
        lstat(ini.c_str(), &before);

        EXPECT_EQ(SettingsFile(ini).read("RADOVARU", "VERSION"), "") << r.name;
        EXPECT_FALSE(SettingsFile(ini).hasKey("RADOVARU", "VERSION")) << r.name;
        SettingsWriteResult w = SettingsFile(ini).write("RADOVARU", "ID", "x");
        EXPECT_EQ(w.status, SettingsWriteStatus::ReadFailed) << r.name;
        EXPECT_TRUE(LoadCategoryListFrom(words, "主材料", "").empty()) << r.name;

        struct stat after {};
        lstat(ini.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << r.name << ": replaced";
        EXPECT_EQ(after.st_mode, before.st_mode) << r.name;
    }
}
