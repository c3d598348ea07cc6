// Recipe file rewrites under a kill: stopped after the new content is
// complete but before the rename, the file is as it was; stopped right
// after, it is the new one. Never a half file.
#include "core/platform/Cp932.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipeRecord.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace radovaru;
using namespace radovaru::test;

namespace {

void killSelf(const std::string&) { ::kill(::getpid(), SIGKILL); }

std::string oldContent()
{
    std::string text = "@TITLE=\r\n" + std::string(kColumnHeaderLine) + "\r\n";
    for (int i = 0; i < 2000; ++i)
        text += "魚,鮭,料理" + std::to_string(10000 + i) + ",0|0|0|0|0|0|0|,3,0,材料\\n塩,焼く\r\n";
    return encodeCp932(text).bytes;
}

} // namespace

TEST(RecipeRewriteCrashSafety, KillBeforeOrAfterTheRename)
{
    RecipeRecord r;
    r.setField(1, "肉");
    r.setField(3, "角煮");
    const std::string line = FormatRecordLine(r), key = RecordSortKey(r);
    struct Row {
        const char* name;
        std::function<void(const std::string&)> run;
        bool killAfter;
        bool expectNew;
    };
    const Row rows[] = {
        {"delete killed before the rename", [](const std::string& p) { DeleteRecordIn(p, 500); }, false, false},
        {"insert killed before the rename", [&](const std::string& p) { InsertRecordIn(p, line, key); }, false, false},
        {"update killed right after the rename", [&](const std::string& p) { UpdateRecordIn(p, 3, line, key); }, true, true},
    };
    for (const Row& row : rows) {
        TempHome home;
        const std::string path = home.file("RADOVARU.csv");
        writeBytes(path, oldContent());
        pid_t pid = fork();
        if (pid == 0) {
            setRecipeRewriteHook(row.killAfter ? nullptr : killSelf);
            row.run(path);
            ::kill(::getpid(), SIGKILL);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << row.name;
        std::string now = readBytes(path);
        if (row.expectNew) {
            EXPECT_NE(now, oldContent()) << row.name;
            EXPECT_NE(now.find(encodeCp932("角煮").bytes), std::string::npos) << row.name;
            RecipeFileReader in(path);
            RecipeRecord rec;
            int n = 0;
            while (in.nextRecord(rec))
                ++n;
            EXPECT_EQ(n, 2000) << row.name; // one record replaced, none lost
        } else {
            EXPECT_EQ(now, oldContent()) << row.name;
        }
    }
}
