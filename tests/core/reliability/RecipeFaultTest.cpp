// Rewrites of the recipe file and the settings save on a full or read-only
// file system: one clear message, the files unchanged, no temporary file left.
#include "support/Fakes.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipeRecord.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "support/FaultFs.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace radovaru;
using namespace radovaru::test;

namespace {

// The other fields keep the defaults of a new RecipeRecord. The result brings its own line end, so
// lines can be joined as they are.
std::string recordLine(const std::string& group, const std::string& name)
{
    RecipeRecord r;
    r.setField(kFieldGroup, group);
    r.setField(kFieldName, name);
    return FormatRecordLine(r);
}

// Must get the same group and name as the recordLine() it goes with, because the rewrite takes the
// line and its key separately.
std::string keyOf(const std::string& group, const std::string& name)
{
    RecipeRecord r;
    r.setField(kFieldGroup, group);
    r.setField(kFieldName, name);
    return RecordSortKey(r);
}

// The fish record is number 2 and the meat record number 3, the numbers that the delete and update
// rows use.
const std::string kRecipe = encodeCp932("@TITLE=\r\n" + std::string(kColumnHeaderLine) + "\r\n"
                                        + recordLine("魚", "塩焼き") + recordLine("肉", "角煮"))
                                .bytes;
const std::string kImport = encodeCp932(std::string(kColumnHeaderLine) + "\r\n" + recordLine("野菜", "きんぴら")).bytes;
const std::string kSettings = "[RADOVARU]\r\nFILE=RADOVARU.csv\r\nYOHAKU=3\r\n";

// Handed to FaultFs to fill the folder, so it has to run while writing still works. `folder` must
// end in a separator, as the names are appended directly.
void prepare(const std::string& folder)
{
    writeBytes(folder + "RADOVARU.csv", kRecipe);
    writeBytes(folder + "other.csv", kImport);
    writeBytes(folder + "RADOVARU.ini", kSettings);
}

// The editor shows a failed rewrite's message itself.
std::string shownByTheEditor(const RewriteResult& r)
{
    // The record functions only return their message, while the import shows its own. Showing it
    // here lets one check, exactly one dialog, serve all the rows.
    if (!r.ok())
        dialogs().message(r.message, {}, MsgIcon::Exclamation);
    return r.message;
}

} // namespace

// Each of the five operations runs on both kinds of file system, every time on a new one, so no
// run sees what an earlier one left.
TEST(RecipeFaults, FullOrReadOnlyFileSystemGivesOneMessageAndKeepsTheFiles)
{
    const std::string kept = "ファイルは変更前のままです。";
    struct Row {
        const char* name;
        std::function<std::string(const std::string& folder)> run; // returns the result's message
        std::string messagePart;
    };
    const Row rows[] = {
        {"update", [](const std::string&) { return shownByTheEditor(UpdateRecord(3, recordLine("肉", "煮豚"), keyOf("肉", "煮豚"))); }, kept},
        {"add", [](const std::string&) { return shownByTheEditor(InsertRecord(recordLine("貝", "酒蒸し"), keyOf("貝", "酒蒸し"))); }, kept},
        {"delete", [](const std::string&) { return shownByTheEditor(DeleteRecord(2)); }, kept},
        {"import", [](const std::string& folder) { return ImportRecipeFileFrom(folder + "other.csv").message; }, kept},
        {"print settings save",
         [](const std::string&) {
             printSettings().printableBorder = 9;
             SettingsWriteResult r = SavePrintSettings();
             // Like the record functions, the save only returns its message, so the row shows it.
             if (!r.ok())
                 dialogs().message(r.message, "RADOVARU", MsgIcon::Exclamation, MsgButtons::Ok);
             return r.message;
         },
         "に書き込めませんでした。"},
    };
    for (FaultFs::Kind kind : {FaultFs::Kind::Full, FaultFs::Kind::ReadOnly}) {
        const char* fsName = kind == FaultFs::Kind::Full ? "full" : "read-only";
        for (const Row& r : rows) {
            FaultFs fs(kind, prepare);
            // GTEST_SKIP leaves the whole test, not just this row. It comes before any
            // program-wide state is changed, so there is nothing to restore.
            if (!fs.ok() || !fs.skipReason().empty())
                GTEST_SKIP() << fs.skipReason();
            const std::string previous = programGlobals().programFolder;
            setProgramFolder(fs.folder());
            FakeDialogs dialogs;
            setDialogs(&dialogs);
            recipeFile() = {};
            recipeFile().storedPath = "RADOVARU.csv";
            recipeFile().currentRecord = 3;
            const std::string message = r.run(fs.folder());
            // The program-wide state is put back before the checks. `dialogs` ends with this pass
            // of the loop and must not stay registered.
            setDialogs(&testDialogs());
            recipeFile() = {};
            setProgramFolder(previous);
            const std::string what = std::string(r.name) + " on a " + fsName + " file system";
            // An operation that wrongly succeeded fails here too: nothing would have been shown,
            // and an empty list differs from a list of one message.
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{message}) << what;
            EXPECT_NE(message.find(r.messagePart), std::string::npos) << what << ": " << message;
            EXPECT_EQ(readBytes(fs.folder() + "RADOVARU.csv"), kRecipe) << what;
            EXPECT_EQ(readBytes(fs.folder() + "RADOVARU.ini"), kSettings) << what;
            // Hidden files are listed too, so a leftover temporary file whose name starts with a
            // dot is also found.
            QStringList left = QDir(QString::fromStdString(fs.folder())).entryList(QDir::Files | QDir::Hidden);
            left.removeAll("filler");
            // The sort puts capitals before small letters, which is why other.csv comes last in
            // the expected text.
            left.sort();
            EXPECT_EQ(left.join(" ").toStdString(), "RADOVARU.csv RADOVARU.ini other.csv") << what;
        }
    }
}
