// Whole-file replacement: links stay links, permissions stay or follow the
// umask, and nothing of the program's own is left beside the file.
#include "core/platform/AtomicFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace radovaru;
using namespace radovaru::test;

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

bool isLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

QStringList folderEntries(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Sets the umask for one scope.
class Umask {
public:
    explicit Umask(mode_t m) : old_(::umask(m)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

} // namespace

TEST(AtomicFile, ALinkedFileStaysALinkAndItsTargetGetsTheContent)
{
    struct Row { const char* name; bool relative; bool chain; };
    const Row rows[] = {
        {"absolute link", false, false},
        {"relative link into another folder", true, false},
        {"link to a link", true, true},
    };
    for (const Row& r : rows) {
        TempHome home;
        QDir().mkpath(QString::fromStdString(home.file("sync")));
        const std::string target = home.file("sync/RADOVARU.csv");
        writeBytes(target, "old\r\n");
        ::chmod(target.c_str(), 0640);
        std::string linkTo = r.relative ? "sync/RADOVARU.csv" : target;
        if (r.chain) {
            ASSERT_EQ(::symlink(linkTo.c_str(), home.file("middle.csv").c_str()), 0);
            linkTo = "middle.csv";
        }
        const std::string link = home.file("link.csv");
        ASSERT_EQ(::symlink(linkTo.c_str(), link.c_str()), 0);

        std::string error;
        ASSERT_TRUE(writeFileAtomically(link, "new\r\n", &error)) << r.name << ": " << error;
        EXPECT_TRUE(isLink(link)) << r.name;
        EXPECT_EQ(readBytes(target), "new\r\n") << r.name;
        EXPECT_EQ(modeOf(target), 0640u) << r.name;
        EXPECT_EQ(folderEntries(home.file("sync")), QStringList{"RADOVARU.csv"}) << r.name;
    }
}

TEST(AtomicFile, PermissionsOfAnExistingFileStayANewFileFollowsTheUmask)
{
    struct Row { const char* name; bool existing; mode_t existingMode; mode_t umask; mode_t want; };
    const Row rows[] = {
        {"existing 0600 stays 0600", true, 0600, 022, 0600},
        {"existing 0664 stays 0664 under a stricter umask", true, 0664, 077, 0664},
        {"new file under umask 022", false, 0, 022, 0644},
        {"new file under umask 027", false, 0, 027, 0640},
        {"new file under umask 002", false, 0, 002, 0664},
    };
    for (const Row& r : rows) {
        TempHome home;
        const std::string path = home.file("out.pdf");
        if (r.existing) {
            writeBytes(path, "old");
            ::chmod(path.c_str(), r.existingMode);
        }
        Umask mask(r.umask);
        ASSERT_TRUE(writeFileAtomically(path, "new")) << r.name;
        EXPECT_EQ(modeOf(path), r.want) << r.name;
    }
}

TEST(AtomicFile, AFailedCommitLeavesTheFileAndNoTemporary)
{
    TempHome home;
    const std::string path = home.file("a.csv");
    writeBytes(path, "old");
    {
        AtomicFileWriter w(path);
        ASSERT_TRUE(w.open());
        ASSERT_TRUE(w.write("half"));
        EXPECT_TRUE(isOwnTemporaryName(QFileInfo(QString::fromStdString(w.temporaryPath())).fileName().toStdString()));
        // Dropped without commit, as when a later step fails.
    }
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(folderEntries(home.path()), QStringList{"a.csv"});
}

TEST(AtomicFile, OwnTemporaryNamesAreTheOnlyOnesRecognised)
{
    struct Row { const char* name; bool own; };
    const Row rows[] = {
        {".RADOVARU.csv.radovaru-a1B2c3", true},
        {".RADOVARU.ini.radovaru-ZZZZZZ", true},
        {"RADOVARU.csv.tmp-Xy12ab", true},  // the rewrites' earlier name
        {"radovaru.txt.tmp-Xy12ab", true},
        {"photo.bmp.tmp-Xy12ab", false},    // not a file the program rewrote
        {".menu.pdf.Q1w2E3", true},         // the PDF runs' earlier name
        {"RADOVARU.csv", false},
        {"rurirod.tmp", false},
        {".RADOVARU.csv.radovaru-a1B2", false}, // not six random characters
        {".RADOVARU.csv.radovaru-a1B2c!", false},
        {"notes.tmp-backup", false},
        {".bashrc", false},
        {"menu.pdf.Q1w2E3", false},         // not hidden: not a name the program made
        {".radovaru-a1B2c3", false},        // nothing before the mark
    };
    for (const Row& r : rows)
        EXPECT_EQ(isOwnTemporaryName(r.name), r.own) << r.name;
}
