// Print jobs are named for the dishes on them before they open: the plan of
// a run names the same recipes, job by job, as the run then draws.
#include "core/base/ProgramGlobals.h"
#include "core/layout/PageCanvas.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/printing/PrintSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace radovaru;
using radovaru::test::TempHome;

namespace {

const char* kHeader = "主材料,副材料,料理名,フラグ,お気入り,習熟度,材料,作り方,添付,人数,特徴,コツ,種類,国籍,"
                      "手間,費用,特殊,作者,時間,登録日,塩分,カロリー,ビタミン,蛋白質,糖質,野菜,果物,";

std::string dish(int i) { return (i < 10 ? "D0" : "D") + std::to_string(i); }

std::string recipeFile(const TempHome& home, int count, int skipped = 0)
{
    std::string out = encodeCp932("@TITLE=").bytes + "\r\n" + encodeCp932(kHeader).bytes + "\r\n";
    for (int i = 1; i <= count; ++i)
        out += encodeCp932("肉,豚肉," + dish(i) + (i == skipped ? ",1|0|0|0|0|0|0|" : ",0|0|0|0|0|0|0|")
                           + ",3,0,豚肉,焼く")
                   .bytes
               + "\r\n";
    const std::string path = home.file("recipes.csv");
    radovaru::test::writeBytes(path, out);
    return path;
}

// The dishes D01.. each ended job of the canvas drew, in order of appearance.
std::vector<std::vector<std::string>> drawnJobs(const RecordingCanvas& canvas, int count)
{
    std::vector<std::vector<std::string>> jobs(1);
    std::string text;
    auto close = [&] {
        std::vector<std::pair<std::size_t, std::string>> found;
        for (int i = 1; i <= count; ++i)
            if (const std::size_t at = text.find(dish(i)); at != std::string::npos)
                found.push_back({at, dish(i)});
        std::sort(found.begin(), found.end());
        for (auto& f : found)
            jobs.back().push_back(f.second);
        jobs.emplace_back();
        text.clear();
    };
    for (const CanvasPrimitive& p : canvas.primitives) {
        if (p.kind == CanvasPrimitive::Kind::Text)
            text += p.text;
        else if (p.kind == CanvasPrimitive::Kind::EndJob)
            close();
    }
    jobs.pop_back();
    return jobs;
}

} // namespace

TEST(PrintJobName, PlanNamesTheDishesEachJobThenDraws)
{
    struct Row {
        const char* what;
        int paper, layout, mode, jobPerPage, records, startRecord, skipped;
    };
    const Row rows[] = {
        {"front, one per page, a job per page", 0, 1, ModeFront, 1, 3, 0, 0},
        {"front, two per page", 0, 2, ModeFront, 1, 5, 0, 0},
        {"front, four per page, a skipped record", 0, 4, ModeFront, 1, 9, 0, 4},
        {"front and back alternating", 0, 3, ModeFrontBack, 1, 7, 0, 0},
        {"A4 both sides: pages out of order on a side", 0, 1, ModeA4Duplex, 1, 6, 0, 0},
        {"folded: two pages a side", 0, 1, ModeFolded, 1, 5, 0, 0},
        {"ruled bands from a start record", 0, 5, ModeFront, 1, 30, 5, 0},
        {"one job for the whole run", 0, 2, ModeBackFront, 0, 7, 0, 0},
        {"four-up sheet", 15, 1, ModeFourUp, 1, 6, 0, 0},
        {"four-up sheet, one job", 15, 1, ModeFourUp, 0, 6, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempHome home;
        ASSERT_TRUE(WriteDefaultPrintSettings().ok());
        LoadPrintSettings(r.paper);
        programGlobals().endJobPerPage = r.jobPerPage;
        PrintRunRequest request;
        request.source.recipeFile = recipeFile(home, r.records, r.skipped);
        request.source.startRecord = r.startRecord;
        request.layout = r.layout;
        request.mode = r.mode;
        ASSERT_EQ(runRefusal(request), "");

        const auto planned = plannedJobRecipes(request);
        RecordingCanvas canvas(OUTPUT_PRINTER, 420, 297);
        setPrinterCanvas(&canvas);
        SetOutputTarget(OUTPUT_PRINTER);
        PrintRunHooks hooks;
        hooks.confirm = [](SheetPrompt) { return true; };
        executePrintRun(request, hooks);
        setPrinterCanvas(nullptr);
        EXPECT_EQ(planned, drawnJobs(canvas, r.records));
        std::size_t named = 0;
        for (const auto& job : planned)
            named += job.size();
        EXPECT_EQ(named, static_cast<std::size_t>(r.records - (r.skipped ? 1 : 0)
                                                  - (r.startRecord ? r.startRecord - 2 : 0)))
            << "every printed recipe in some job";
    }
    programGlobals().endJobPerPage = 1;
}

TEST(PrintJobName, PlanOfAnUnreadableOrRefusedRunIsEmptyOfDishes)
{
    TempHome home;
    ASSERT_TRUE(WriteDefaultPrintSettings().ok());
    LoadPrintSettings(0);
    programGlobals().endJobPerPage = 1;
    PrintRunRequest request;
    request.source.recipeFile = home.file("missing.csv");
    for (const auto& job : plannedJobRecipes(request))
        EXPECT_TRUE(job.empty());
    request.source.recipeFile = recipeFile(home, 2);
    request.mode = ModeFourUp; // not on this paper
    EXPECT_TRUE(plannedJobRecipes(request).empty());
}

TEST(PrintJobName, Titles)
{
    const std::string longName(300, 'x');
    std::string longKanji;
    for (int i = 0; i < 120; ++i)
        longKanji += "鍋";
    struct Row {
        std::vector<std::string> dishes;
        std::string title;
    };
    const Row rows[] = {
        {{}, "RADOVARU"},
        {{"", "  "}, "RADOVARU"},
        {{"肉じゃが"}, "RADOVARU - 肉じゃが"},
        {{"肉じゃが", "豚汁", "ぶり大根"}, "RADOVARU - 肉じゃが ほか 2件"},
        {{"", "豚汁"}, "RADOVARU - 豚汁"},
        {{"鶏の\t照り焼き\r\n(甘口)"}, "RADOVARU - 鶏の 照り焼き (甘口)"},
        {{longName}, "RADOVARU - " + std::string(255 - 11 - 3, 'x') + "…"},
        {{longName, "豚汁"}, "RADOVARU - " + std::string(255 - 11 - 3 - 12, 'x') + "… ほか 1件"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(printJobTitle("RADOVARU", r.dishes), r.title);

    // Whole characters only, never past the limit, for any limit.
    for (std::size_t limit : {255u, 64u, 40u, 20u, 8u, 3u}) {
        for (const std::string& name : {longKanji, std::string("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀")}) {
            const std::string t = printJobTitle("RADOVARU", {name, "豚汁"}, limit);
            EXPECT_LE(t.size(), limit);
            EXPECT_FALSE(QString::fromStdString(t).contains(QChar::ReplacementCharacter)) << t;
        }
    }
    EXPECT_EQ(printJobTitle("RADOVARU", {longKanji}, 40), "RADOVARU - 鍋鍋鍋鍋鍋鍋鍋鍋…");
    EXPECT_EQ(printJobTitle("RADOVARU", {longKanji}, 8), "RADOVARU");
    EXPECT_EQ(printJobTitle("RADOVARU", {longKanji}, 5), "RADOV");
}
