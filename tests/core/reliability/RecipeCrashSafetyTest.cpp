// The program killed at each write step of update, add, delete, import and
// the print-settings save: the recipe file and the settings file are each
// exactly the old or the new content, and the day's backup is there.
#include "support/Fakes.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Clock.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipeRecord.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>
#include <iostream>

using namespace radovaru;
using namespace radovaru::test;

namespace {

std::string cp932(const std::string& utf8) { return encodeCp932(utf8).bytes; }

std::string recordLine(const std::string& group, const std::string& item, const std::string& name,
                       const std::string& method = "煮る")
{
    RecipeRecord r;
    r.setField(kFieldGroup, group);
    r.setField(kFieldItem, item);
    r.setField(kFieldName, name);
    r.setField(kFieldMethod, method);
    r.setField(kFieldAuthor, "qk");
    return FormatRecordLine(r);
}

std::string keyOf(const std::string& line)
{
    RecipeRecord r;
    SplitRecordLine(std::string_view(line).substr(0, line.size() - 2), r);
    return RecordSortKey(r);
}

// Big enough that the writer flushes several times before it is complete.
std::string recipeFixture()
{
    std::string text = "@TITLE=私のレシピ\r\n@作者=qk\r\n@URL=\r\n@MAIL=\r\n" + std::string(kColumnHeaderLine) + "\r\n";
    for (int i = 0; i < 600; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "煮物%04d", i);
        text += recordLine("肉", "豚", name, std::string(40, 'x'));
    }
    return cp932(text);
}

const std::string kSettings = "[RADOVARU]\r\nFILE=RADOVARU.csv\r\nYOUSI=0\r\nYOHAKU=3\r\n"
                              "[SIZE_BIBLE]\r\nLEFT=8\r\nWIDTH=95\r\n; a comment to keep\r\n";

// Kills the process at the n-th replacement it is about to make.
int g_killAtCommit = 0;
int g_commits = 0;
void killAtCommit(const std::string&)
{
    if (++g_commits == g_killAtCommit)
        ::kill(::getpid(), SIGKILL);
}

enum class Step { WhileWriting, BeforeRename, AfterRename };
const char* stepName(Step s)
{
    return s == Step::WhileWriting ? "while the temporary file is written"
           : s == Step::BeforeRename ? "before the rename"
                                     : "right after the rename";
}

struct Operation {
    const char* name;
    bool rewritesSettings; // else the recipe file
    // Runs the operation; `afterRename` is called as soon as the new file is in place.
    std::function<void(const std::function<void()>& afterRename)> run;
};

const Operation kOperations[] = {
    {"update", false,
     [](const std::function<void()>& after) {
         UpdateRecord(10, recordLine("肉", "豚", "煮物0008", "圧力鍋で煮る"),
                      keyOf(recordLine("肉", "豚", "煮物0008")));
         after();
     }},
    {"add", false,
     [](const std::function<void()>& after) {
         std::string line = recordLine("魚", "鮭", "塩焼き");
         InsertRecord(line, keyOf(line));
         after();
     }},
    {"delete", false,
     [](const std::function<void()>& after) {
         DeleteRecord(300);
         after();
     }},
    {"import", false,
     [](const std::function<void()>& after) {
         ImportRecipeFileFrom(programGlobals().programFolder + "other.csv", [&after] {
             after();
             return 0;
         });
     }},
    {"print settings save", true,
     [](const std::function<void()>& after) {
         LoadPrintSettings(0);
         printSettings().printableBorder = 7;
         printSettings().paper.bindingMargin = 12;
         printSettings().titleDecoration = 3;
         SavePrintSettings();
         after();
     }},
};

struct Home {
    TempHome home;
    FakeDialogs dialogs;
    FakeClock clock;
    Home()
    {
        clock.time = QDateTime(QDate(2026, 12, 20), QTime(9, 0));
        setDialogs(&dialogs);
        setClock(&clock);
        writeBytes(home.file("RADOVARU.ini"), kSettings);
        writeBytes(home.file("RADOVARU.csv"), recipeFixture());
        writeBytes(home.file("other.csv"),
                   cp932("@TITLE=\r\n" + std::string(kColumnHeaderLine) + "\r\n"
                         + recordLine("肉", "豚", "煮物0100", "蒸す") + recordLine("野菜", "人参", "きんぴら")));
        recipeFile() = {};
        OpenRecipeFileAtStart(); // makes the day's backup
    }
    ~Home()
    {
        setDialogs(&testDialogs());
        setClock(nullptr);
        recipeFile() = {};
    }
};

// Runs the operation in a child process that dies at `step` (before the
// `commit`-th replacement for BeforeRename) or finishes when `step` is empty;
// returns its wait status.
int runInChild(const Operation& op, std::optional<Step> step, int commit = 1)
{
    const std::string target = op.rewritesSettings ? programGlobals().settingsPath() : recipeFile().localPath();
    const long half = static_cast<long>(readBytes(target).size() / 2);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (step == Step::WhileWriting) {
            // The temporary file may grow to half the old file's size; the
            // next write kills the process (SIGXFSZ).
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            rlimit limit{static_cast<rlim_t>(half), static_cast<rlim_t>(half)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (step == Step::BeforeRename) {
            g_killAtCommit = commit;
            setRecipeRewriteHook(killAtCommit);
            setBeforeCommitHook(killAtCommit);
        }
        op.run([&step] {
            if (step == Step::AfterRename)
                ::kill(::getpid(), SIGKILL);
        });
        _exit(step ? 3 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

} // namespace

TEST(RecipeCrashSafety, KilledAtEachWriteStepLeavesOldOrNewAndTheBackup)
{
    int cases = 0, whole = 0;
    for (const Operation& op : kOperations) {
        // The new content: the operation run to its end.
        std::string newRecipe, newSettings;
        {
            Home h;
            int status = runInChild(op, std::nullopt);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << op.name;
            newRecipe = readBytes(h.home.file("RADOVARU.csv"));
            newSettings = readBytes(h.home.file("RADOVARU.ini"));
            if (op.rewritesSettings)
                ASSERT_NE(newSettings, kSettings) << op.name;
            else
                ASSERT_NE(newRecipe, recipeFixture()) << op.name;
        }
        // Every replacement the operation makes is a step: a save made of
        // several rewrites would show a mix at the second one.
        struct Kill { Step step; int commit; };
        std::vector<Kill> kills = {{Step::WhileWriting, 1}};
        for (int n = 1; n <= 50; ++n)
            kills.push_back({Step::BeforeRename, n});
        kills.push_back({Step::AfterRename, 1});
        bool noMoreCommits = false;
        for (const Kill& k : kills) {
            if (k.step == Step::BeforeRename && noMoreCommits)
                continue;
            Home h;
            const std::string what = std::string(op.name) + ", killed " + stepName(k.step)
                                     + (k.step == Step::BeforeRename ? " " + std::to_string(k.commit) : "");
            const int status = runInChild(op, k.step, k.commit);
            if (k.step == Step::BeforeRename && k.commit > 1 && WIFEXITED(status)) {
                noMoreCommits = true; // the operation made fewer replacements
                continue;
            }
            ++cases;
            ASSERT_TRUE(WIFSIGNALED(status)) << what;
            EXPECT_EQ(WTERMSIG(status), k.step == Step::WhileWriting ? SIGXFSZ : SIGKILL) << what;
            const bool isNew = k.step == Step::AfterRename;
            const std::string recipe = readBytes(h.home.file("RADOVARU.csv"));
            const std::string settings = readBytes(h.home.file("RADOVARU.ini"));
            const std::string wantRecipe = isNew && !op.rewritesSettings ? newRecipe : recipeFixture();
            const std::string wantSettings = isNew && op.rewritesSettings ? newSettings : kSettings;
            const std::string backup = h.home.file("bak/RADOVARU20261220.csv");
            const bool ok = recipe == wantRecipe && settings == wantSettings && readBytes(backup) == recipeFixture();
            EXPECT_TRUE(recipe == wantRecipe) << what << ": the recipe file is not the "
                                              << (isNew ? "new" : "old") << " one";
            EXPECT_EQ(settings, wantSettings) << what;
            EXPECT_EQ(readBytes(backup), recipeFixture()) << what << ": the day's backup";
            whole += ok ? 1 : 0;
        }
    }
    std::cout << "crash-safety cases run: " << cases << ", data kept whole: " << whole << "\n";
    EXPECT_EQ(whole, cases);
}
