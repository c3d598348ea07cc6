#include "core/base/SettingsFile.h"

#include "core/platform/Cp932.h"
#include "core/base/ProgramGlobals.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace radovaru;
using namespace radovaru::test;

namespace {

std::string cp932(const std::string& utf8) { return encodeCp932(utf8).bytes; }

} // namespace

TEST(SettingsFileRead, Table)
{
    const std::string content =
        "; comment line\r\n"
        "garbage without equals\r\n"
        "[RADOVARU]\r\n"
        ";FILE=commented.csv\r\n"
        "  File  =  first.csv  \r\n"
        "FILE=second.csv\r\n"
        "QUOTED=\"  a b  \"\r\n"
        "SINGLE='x'\r\n"
        "HALF=\"x\r\n"
        "EMPTY=\r\n"
        "=nokey\r\n"
        "[size_a4]\r\n"
        "FONT1=" + cp932("ＭＳ ゴシック") + "\r\n"
        "[RADOVARU]\r\n"
        "FILE=duplicate-section.csv\r\n"
        "ONLYHERE=1\r\n"
        "[ other ]\n"
        "KEY=lf line\n";
    struct Row { const char* name; std::string section, key, want; bool found; };
    const Row rows[] = {
        {"first of duplicate keys, blanks and case ignored", "radovaru", "file", "first.csv", true},
        {"quotes removed, then trimmed", "RADOVARU", "QUOTED", "a b", true},
        {"single quotes removed", "RADOVARU", "SINGLE", "x", true},
        {"unmatched quote kept", "RADOVARU", "HALF", "\"x", true},
        {"empty value is found", "RADOVARU", "EMPTY", "", true},
        {"comment is no key", "RADOVARU", ";FILE", "", false},
        {"second duplicate section is never read", "RADOVARU", "ONLYHERE", "", false},
        {"section name without case", "SIZE_A4", "font1", cp932("ＭＳ ゴシック"), true},
        {"section name with blanks, LF lines", "other", "KEY", "lf line", true},
        {"missing key", "RADOVARU", "NONE", "", false},
        {"missing section", "NONE", "FILE", "", false},
        {"garbage line is no key", "RADOVARU", "garbage without equals", "", false},
    };
    for (const Row& r : rows) {
        bool found = !r.found;
        EXPECT_EQ(SettingsFile::readFrom(content, r.section, r.key, &found), r.want) << r.name;
        EXPECT_EQ(found, r.found) << r.name;
    }
}

TEST(SettingsFileRead, LinesEndedByABareCrAreLines)
{
    // Written by an old Mac editor: every line ends in CR alone.
    const std::string crOnly = "[RADOVARU]\rVERSION=1.02.01\rX=120\r[SIZE_A4]\rLEFT=9\r";
    // A file whose lines end in all three ways.
    const std::string mixed = "[RADOVARU]\r\nVERSION=1.02.01\rX=120\n[SIZE_A4]\rLEFT=9";
    struct Row { const char* name; std::string section, key, want; };
    const Row rows[] = {
        {"first key", "RADOVARU", "VERSION", "1.02.01"},
        {"a key after it", "RADOVARU", "X", "120"},
        {"a later section", "SIZE_A4", "LEFT", "9"},
        {"no key of a later section in the first", "RADOVARU", "LEFT", ""},
    };
    for (const std::string& content : {crOnly, mixed})
        for (const Row& r : rows)
            EXPECT_EQ(SettingsFile::readFrom(content, r.section, r.key), r.want) << r.name;

    // A write changes the one line and keeps the file readable: no second
    // copy of a key, nothing appended to the last line.
    TempHome home;
    const std::string path = home.file("RADOVARU.ini");
    writeBytes(path, crOnly);
    SettingsFile f(path);
    ASSERT_TRUE(f.write("RADOVARU", "X", "300").ok());
    ASSERT_TRUE(f.write("RADOVARU", "ID", "ab").ok());
    ASSERT_TRUE(f.write("SIZE_A4", "WIDTH", "90").ok());
    EXPECT_EQ(readBytes(path),
              "[RADOVARU]\rVERSION=1.02.01\rX=300\r\nID=ab\r\n[SIZE_A4]\rLEFT=9\r\nWIDTH=90\r\n");
    EXPECT_EQ(f.read("RADOVARU", "VERSION"), "1.02.01");
    EXPECT_EQ(f.read("SIZE_A4", "LEFT"), "9");
}

TEST(SettingsFileRead, CutToTheReadBufferAndAtNul)
{
    // 253 ASCII bytes and a double-byte character that would end at byte 255:
    // the buffer holds 254 bytes, so the character is dropped whole.
    std::string value = std::string(253, 'a') + cp932("表") + "tail";
    std::string content = "[S]\r\nK=" + value + "\r\nN=ab" + std::string(1, '\0') + "cd\r\nT=x   \r\n";
    std::string got = SettingsFile::readFrom(content, "S", "K");
    EXPECT_EQ(got, std::string(253, 'a'));
    EXPECT_EQ(SettingsFile::readFrom("[S]\r\nK=" + std::string(300, 'b'), "S", "K").size(), 254u);
    EXPECT_EQ(SettingsFile::readFrom(content, "S", "N"), "ab");
    EXPECT_EQ(SettingsFile::readFrom(content, "S", "T"), "x");
}

TEST(SettingsFileWrite, Table)
{
    const std::string base =
        "; top comment\r\n"
        "[RADOVARU]\r\n"
        "FILE=a.csv\r\n"
        "VERSION = 1.02.01\r\n"
        "\r\n"
        "[SIZE_A4]\n"  // an LF line stays LF
        "FONT1=x\r\n"
        "[radovaru]\r\n"
        "FILE=dup.csv\r\n";
    struct Row { const char* name; std::string section, key, value; std::string want; };
    const Row rows[] = {
        {"replace in place, case-insensitive names, the key keeps its spelling", "radovaru", "file", "b.csv",
         "; top comment\r\n[RADOVARU]\r\nFILE=b.csv\r\nVERSION = 1.02.01\r\n\r\n[SIZE_A4]\n"
         "FONT1=x\r\n[radovaru]\r\nFILE=dup.csv\r\n"},
        {"new key after the last non-blank line of its section", "RADOVARU", "YOHAKU", "5",
         "; top comment\r\n[RADOVARU]\r\nFILE=a.csv\r\nVERSION = 1.02.01\r\nYOHAKU=5\r\n\r\n"
         "[SIZE_A4]\nFONT1=x\r\n[radovaru]\r\nFILE=dup.csv\r\n"},
        {"new section at the end", "SIZE_B5", "FONT1", "y", base + "[SIZE_B5]\r\nFONT1=y\r\n"},
        {"key written as it is spelled in the file, blanks around it dropped", "RADOVARU", "version", "2",
         "; top comment\r\n[RADOVARU]\r\nFILE=a.csv\r\nVERSION=2\r\n\r\n[SIZE_A4]\n"
         "FONT1=x\r\n[radovaru]\r\nFILE=dup.csv\r\n"},
        {"CP932 value", "SIZE_A4", "FONT1", "ＭＳ 明朝",
         "; top comment\r\n[RADOVARU]\r\nFILE=a.csv\r\nVERSION = 1.02.01\r\n\r\n[SIZE_A4]\n"
         "FONT1=" + cp932("ＭＳ 明朝") + "\r\n[radovaru]\r\nFILE=dup.csv\r\n"},
    };
    for (const Row& r : rows) {
        TempHome home;
        std::string path = home.file("RADOVARU.ini");
        writeBytes(path, base);
        SettingsWriteResult res = SettingsFile(path).write(r.section, r.key, r.value);
        EXPECT_TRUE(res.ok()) << r.name << ": " << res.message;
        EXPECT_EQ(readBytes(path), r.want) << r.name;
        EXPECT_EQ(SettingsFile(path).read(r.section, r.key), r.value) << r.name;
    }
}

TEST(SettingsFileWrite, EdgeFiles)
{
    TempHome home;
    std::string path = home.file("RADOVARU.ini");

    EXPECT_TRUE(SettingsFile(path).write("RADOVARU", "FILE", "a.csv").ok()); // missing file
    EXPECT_EQ(readBytes(path), "[RADOVARU]\r\nFILE=a.csv\r\n");

    writeBytes(path, "[RADOVARU]\r\nFILE=a.csv"); // no final line end
    EXPECT_TRUE(SettingsFile(path).write("RADOVARU", "ID", "x").ok());
    EXPECT_EQ(readBytes(path), "[RADOVARU]\r\nFILE=a.csv\r\nID=x\r\n");
    writeBytes(path, "[RADOVARU]\r\nFILE=a.csv");
    EXPECT_TRUE(SettingsFile(path).write("RADOVARU", "FILE", "b.csv").ok());
    EXPECT_EQ(readBytes(path), "[RADOVARU]\r\nFILE=b.csv");
    writeBytes(path, "[RADOVARU]\r\nFILE=a.csv");
    EXPECT_TRUE(SettingsFile(path).write("NEW", "K", "v").ok());
    EXPECT_EQ(readBytes(path), "[RADOVARU]\r\nFILE=a.csv\r\n[NEW]\r\nK=v\r\n");
    writeBytes(path, "[RADOVARU]\r\nFILE=a.csv\r"); // a bare CR at the end is completed, not doubled
    EXPECT_TRUE(SettingsFile(path).write("NEW", "K", "v").ok());
    EXPECT_EQ(readBytes(path), "[RADOVARU]\r\nFILE=a.csv\r\n[NEW]\r\nK=v\r\n");

    // Text CP932 cannot hold is refused, naming the character; the file stays.
    std::string before = readBytes(path);
    SettingsWriteResult bad = SettingsFile(path).write("RADOVARU", "TITLE", "卵😀");
    EXPECT_EQ(bad.status, SettingsWriteStatus::Unencodable);
    EXPECT_NE(bad.message.find("😀"), std::string::npos);
    EXPECT_EQ(readBytes(path), before);
    // A line break in a value would add a line of its own: refused as well.
    for (std::string v : {std::string("a.csv\r\n[SIZE_A4]\r\nFONT1=x"), std::string("b\nc")}) {
        EXPECT_EQ(SettingsFile(path).write("RADOVARU", "FILE", v).status, SettingsWriteStatus::LineBreakInside);
        EXPECT_EQ(readBytes(path), before);
    }
}

TEST(SettingsFileWrite, UnreadableFileIsNotReplaced)
{
    // The file can be replaced (its folder is writable) but not read: a write
    // must not turn it into a file holding only the new key. Root reads every
    // file, so the write runs in a child that has dropped to another user.
    TempHome home;
    std::string path = home.file("RADOVARU.ini");
    const std::string before = "[RADOVARU]\r\nFILE=a.csv\r\nMANY=keys\r\n";
    writeBytes(path, before);
    chmod(home.path().c_str(), 0777);
    chmod(path.c_str(), 0200);
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        SettingsWriteResult r = SettingsFile(path).write("RADOVARU", "ID", "x");
        _exit(r.status == SettingsWriteStatus::ReadFailed ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "cannot drop to another user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(path), before);
}

namespace {
std::string g_seenAtCommit;
void captureAtCommit(const std::string& path) { g_seenAtCommit = readBytes(path); }
} // namespace

TEST(SettingsFileWrite, OldFileStaysUntilTheNewOneIsComplete)
{
    TempHome home;
    std::string path = home.file("RADOVARU.ini");
    writeBytes(path, "[RADOVARU]\r\nFILE=a.csv\r\n");
    setBeforeCommitHook(captureAtCommit);
    SettingsWriteResult r = SettingsFile(path).write("RADOVARU", "FILE", "b.csv");
    setBeforeCommitHook(nullptr);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(g_seenAtCommit, "[RADOVARU]\r\nFILE=a.csv\r\n");
    EXPECT_EQ(readBytes(path), "[RADOVARU]\r\nFILE=b.csv\r\n");
}

TEST(SettingsAccess, MainSectionAndProgramFile)
{
    TempHome home;
    EXPECT_TRUE(WriteSetting("", "FILE", ".\\sub\\a.csv").ok());
    EXPECT_EQ(readBytes(home.file("RADOVARU.ini")), "[RADOVARU]\r\nFILE=.\\sub\\a.csv\r\n");
    EXPECT_EQ(ReadSetting("", "FILE"), ".\\sub\\a.csv");
    EXPECT_EQ(ReadSettingFrom("", "", "file"), ".\\sub\\a.csv");
    writeBytes(home.file("other.ini"), "[X]\r\nK=  v  \r\n");
    EXPECT_EQ(ReadSettingFrom(home.file("other.ini"), "x", "k"), "v");
    EXPECT_EQ(ReadSetting("", "MISSING"), "");
}
