#include "support/Fakes.h"
#include "core/platform/Dialogs.h"
#include "core/platform/Paths.h"
#include "core/base/FileDialog.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace radovaru;
using radovaru::test::TempHome;
using radovaru::test::writeBytes;

namespace {

void makeTree(const TempHome& home)
{
    QDir().mkpath(QString::fromStdString(home.file("Sub/Pic")));
    writeBytes(home.file("Sub/Pic/0001.bmp"), "x");
    writeBytes(home.file("Sub/a.csv"), "x");
    writeBytes(home.file("top.csv"), "x");
    writeBytes(home.file("with blank.txt"), "x");
}

} // namespace

TEST(Paths, ShortPathNameFindsNamesWithoutCase)
{
    TempHome home;
    makeTree(home);
    struct Row { const char* name; std::string path; std::string want; };
    const Row rows[] = {
        {"exact", home.file("Sub/a.csv"), home.file("Sub/a.csv")},
        {"other case in every component", home.file("SUB/PIC/0001.BMP"), home.file("Sub/Pic/0001.bmp")},
        {"backslashes", home.path() + "sub\\pic\\0001.bmp", home.file("Sub/Pic/0001.bmp")},
        {"relative to the program folder", "SUB\\A.CSV", home.file("Sub/a.csv")},
        {"dot and dot-dot", home.file("Sub/./Pic/../a.csv"), home.file("Sub/a.csv")},
        {"missing file", home.file("Sub/none.bmp"), ""},
        {"missing folder", home.file("None/a.csv"), ""},
        {"empty", "", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ShortPathName(r.path), r.want) << r.name;
}

TEST(Paths, ResolvePathAgainstTheBaseFile)
{
    TempHome home;
    makeTree(home);
    const std::string base = home.file("Sub/a.csv");
    struct Row { const char* name; std::string path; std::string want; };
    const Row rows[] = {
        {"bare name in the base folder", "pic\\0001.BMP", home.file("Sub/Pic/0001.bmp")},
        {"dot-backslash prefix", ".\\Pic\\0001.bmp", home.file("Sub/Pic/0001.bmp")},
        {"leading backslash is the base folder", "\\a.csv", home.file("Sub/a.csv")},
        {"dot-dot loses one dot and stays in the base folder", "..\\a.csv", home.file("Sub/a.csv")},
        {"dot-dot never reaches the parent", "..\\top.csv", ""},
        {"trimmed", "  a.csv  ", home.file("Sub/a.csv")},
        {"empty", "   ", ""},
        {"missing", "0002.bmp", ""},
        {"drive letter path cannot exist here", "C:\\PROG\\a.csv", ""},
        {"absolute local path", home.file("top.csv"), home.file("top.csv")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ResolvePath(r.path, base), r.want) << r.name;
    // A stored base file is taken against the program folder.
    EXPECT_EQ(ResolvePath("0001.bmp", ".\\sub\\pic\\x.csv"), home.file("Sub/Pic/0001.bmp"));
}

TEST(Paths, StoredAndLocalForms)
{
    TempHome home;
    EXPECT_EQ(StoredPath(home.file("a.csv")), "a.csv");
    EXPECT_EQ(StoredPath(home.file("sub/a.csv")), ".\\sub\\a.csv");
    EXPECT_EQ(StoredPath("/elsewhere/a.csv"), "/elsewhere/a.csv");
    EXPECT_EQ(LocalPath("a.csv"), home.file("a.csv"));
    EXPECT_EQ(LocalPath(".\\sub\\a.csv"), home.file("sub/a.csv"));
    EXPECT_EQ(LocalPath("x\\y.bmp", "/base"), "/base/x/y.bmp");
    EXPECT_EQ(LocalPath("C:\\x\\y.csv"), "/x/y.csv");
    EXPECT_EQ(LocalPath("/abs/y.csv"), "/abs/y.csv");
    EXPECT_EQ(LocalPath(StoredPath(home.file("sub/a.csv"))), home.file("sub/a.csv"));
}

TEST(Paths, IsInsideFolder)
{
    TempHome home;
    makeTree(home);
    ASSERT_EQ(symlink("/etc/passwd", home.file("Sub/link.bmp").c_str()), 0);
    EXPECT_TRUE(IsInsideFolder(home.file("Sub/Pic/0001.bmp"), home.file("Sub")));
    EXPECT_TRUE(IsInsideFolder(home.file("Sub/new.bmp"), home.file("Sub/")));
    EXPECT_FALSE(IsInsideFolder(home.file("top.csv"), home.file("Sub")));
    EXPECT_FALSE(IsInsideFolder(home.file("Sub/../top.csv"), home.file("Sub")));
    EXPECT_FALSE(IsInsideFolder(home.file("Subway/x"), home.file("Sub")));
    EXPECT_FALSE(IsInsideFolder(home.file("Sub/link.bmp"), home.file("Sub")));
}

TEST(FileDialog, DefaultsAndCancel)
{
    TempHome home;
    makeTree(home);
    FakeDialogs fake;
    setDialogs(&fake);
    fake.files = {home.file("top.csv"), "", home.file("gone.csv"), home.file("new.csv")};

    int flags = 0;
    EXPECT_EQ(FileDialog(true, &flags, "", "dir\\", "", "ＣＳＶ (*.csv)|*.csv|全て (*.*)|*.*||"),
              home.file("top.csv"));
    EXPECT_EQ(flags, kDefaultOpenFlags);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_TRUE(fake.shown[0].request.open);
    EXPECT_EQ(fake.shown[0].request.initialFolder, home.path());
    EXPECT_EQ(fake.shown[0].request.initialName, "");
    EXPECT_EQ(fake.shown[0].request.filter, "ＣＳＶ (*.csv)|*.csv|全て (*.*)|*.*||");

    EXPECT_EQ(FileDialog(true, nullptr, "sub", "a.csv", "t", "*.csv"), ""); // cancelled
    EXPECT_EQ(fake.shown[1].request.initialFolder, home.file("Sub"));
    EXPECT_EQ(fake.shown[1].request.initialName, "a.csv");
    EXPECT_EQ(FileDialog(true, nullptr, "", "", "t", "*.csv"), ""); // chosen file missing
    EXPECT_EQ(FileDialog(false, nullptr, "", "", "t", "*.csv"), home.file("new.csv"));
    EXPECT_FALSE(fake.shown[3].request.open);
    setDialogs(&testDialogs());
}
