#include "core/base/CommandLine.h"
#include "core/base/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace radovaru;

namespace {

TEST(CommandLine, ClipAndOptions)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool clip;
        std::string home;
        bool error;
    };
    const Case cases[] = {
        {"none", {}, false, "", false},
        {"clip", {"/clip"}, true, "", false},
        {"capitals and blanks", {"  /CLIP "}, true, "", false},
        {"mixed case", {"/Clip"}, true, "", false},
        {"home before clip", {"--home", "/data/r", "/clip"}, true, "/data/r", false},
        {"home with =", {"--home=/data/r"}, false, "/data/r", false},
        {"clip with more text", {"/clip", "now"}, false, "", false},
        {"other text", {"recipes.csv"}, false, "", false},
        {"home without a value", {"--home"}, false, "", true},
        {"unknown option", {"--colour"}, false, "", true},
        {"flag with a value", {"--version=2"}, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLine cl = parseCommandLine(c.args);
        EXPECT_EQ(!cl.error.empty(), c.error) << cl.error;
        if (c.error)
            continue;
        EXPECT_EQ(cl.clip(), c.clip);
        EXPECT_EQ(cl.value("home"), c.home);
    }
    EXPECT_TRUE(parseCommandLine({"-h"}).has("help"));
    EXPECT_TRUE(parseCommandLine({"--version"}).has("version"));
}

TEST(CommandLine, UnknownOptionIsNamedAndToolkitOptionsAreKnown)
{
    struct Case {
        std::vector<std::string> args;
        std::string unknown;
        bool toolkit;
    };
    const Case cases[] = {
        {{"--bogus"}, "bogus", false},
        {{"/clip", "--colour=red"}, "colour", false},
        {{"--platform", "offscreen"}, "platform", true},
        {{"--style=fusion"}, "style", true},
        {{"--home", "/r", "--qwindowgeometry", "800x600"}, "qwindowgeometry", true},
        {{"--print"}, "print", false}, // a prefix of --print-pdf is no abbreviation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CommandLine cl = parseCommandLine(c.args);
        EXPECT_FALSE(cl.error.empty());
        EXPECT_EQ(cl.unknownOption, c.unknown);
        EXPECT_EQ(isToolkitOption(cl.unknownOption), c.toolkit);
    }
    EXPECT_TRUE(parseCommandLine({"--home"}).unknownOption.empty()); // known, without its value
}

TEST(CommandLine, HelpListsEveryOption)
{
    const std::string help = commandLineHelp();
    for (const CommandLineOption& o : commandLineOptions())
        EXPECT_NE(help.find("--" + o.name), std::string::npos) << o.name;
    EXPECT_NE(help.find("/clip"), std::string::npos);
    EXPECT_EQ(versionLine(), "RADOVARU 1.02.01");
}

TEST(ProgramFolder, ChoiceOrder)
{
    struct Case {
        const char* name;
        std::string option;
        FolderEnvironment env;
        std::string folder;
    };
    const Case cases[] = {
        {"--home wins", "/a/home", {"/b", "/c", "/d"}, "/a/home/"},
        {"RADOVARU_HOME next", "", {"/b/", "/c", "/d"}, "/b/"},
        {"then XDG_DATA_HOME", "", {"", "/c", "/d"}, "/c/radovaru/"},
        {"then HOME", "", {"", "", "/d"}, "/d/.local/share/radovaru/"},
        {"cleaned", "/a//b/../c/", {}, "/a/c/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseProgramFolder(c.option, c.env), c.folder);
    }
    // A relative --home is fixed against the directory the program started in.
    EXPECT_EQ(chooseProgramFolder("rel", {}), QDir::currentPath().toStdString() + "/rel/");
}

TEST(ProgramFolder, CreatedWhenMissing)
{
    QTemporaryDir dir;
    const std::string nested = dir.path().toStdString() + "/x/y/";
    EXPECT_TRUE(ensureFolder(nested));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(nested)).isDir());
    EXPECT_TRUE(ensureFolder(nested));
    // A file in the way is not a folder.
    const std::string file = dir.path().toStdString() + "/file";
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(ensureFolder(file));
}

} // namespace
