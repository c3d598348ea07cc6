// The list rules and the find over a 10,000-recipe CP932 file, streamed as
// the recipe window does: one record at a time, nothing kept.
#include "support/Fakes.h"
#include "core/platform/Cp932.h"
#include "core/recipes/RecipeRecord.h"
#include "core/search/RecipeListFilter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace radovaru;

namespace {

const char* const kGroups[] = {"肉", "魚", "野菜", "ごはん", "麺", "豆腐"};
const char* const kItems[] = {"牛", "ブタ", "サバ", "なす", "うどん", ""};

std::string makeFile(QTemporaryDir& dir, int count)
{
    std::string text = "@TITLE=\r\n@作者=\r\n@URL=\r\n@MAIL=\r\n" + std::string(kColumnHeaderLine) + "\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string g = kGroups[i % 6], it = kItems[(i / 6) % 6];
        text += "\"" + g + "\",\"" + it + "\",\"料理その" + std::to_string(i)
                + "\",\"0|" + (i % 7 == 0 ? "1" : "0") + "|0|0|0|0|0|\",\"3\",\"0\","
                + "\"" + it + " 200g\\nたまねぎ 1個\\nしょうゆ 大さじ2\\nみりん 大さじ1\","
                + "\"１．材料を切る。\\n２．鍋で煮る。\\n３．味をととのえて盛り付ける。\","
                + "\"\",\"2\",\"\",\"弱火でじっくり\",\"主菜\",\"和風\",\"普通\",\"普通\",\"\",\"自分\""
                + (i == count - 1 ? ",\"最後のレシピ\"" : "") + "\r\n";
    }
    const std::string path = dir.path().toStdString() + "/bench.csv";
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::WriteOnly);
    const std::string bytes = encodeCp932(text).bytes;
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

const std::string& benchFile()
{
    static QTemporaryDir dir;
    static const std::string path = makeFile(dir, 10000);
    return path;
}

void runFilter(benchmark::State& state, ListFilter filter)
{
    const std::string& path = benchFile();
    for (auto _ : state) {
        RecipeFileReader in(path);
        RecipeRecord r;
        int rows = 0;
        while (in.nextRecord(r)) {
            if (recordMatches(filter, r)) {
                benchmark::DoNotOptimize(listRowText(r));
                ++rows;
            }
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// Current resident size (the peak of the process is set by building the file).
long residentKb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

// A refill keeps only the list's rows: the resident size grows by about the
// rows' own text, not by the file's size.
static void BM_ListAllMemory(benchmark::State& state)
{
    const std::string& path = benchFile();
    const long before = residentKb();
    std::size_t rowBytes = 0;
    long growth = 0;
    for (auto _ : state) {
        std::vector<std::string> rows;
        RecipeFileReader in(path);
        RecipeRecord r;
        while (in.nextRecord(r))
            rows.push_back(listRowText(r));
        rowBytes = 0;
        for (const std::string& row : rows)
            rowBytes += row.capacity() + sizeof(std::string);
        growth = std::max(growth, residentKb() - before);
    }
    state.counters["file_kb"] = static_cast<double>(QFile(QString::fromStdString(path)).size() / 1024);
    state.counters["rows_kb"] = static_cast<double>(rowBytes / 1024);
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(BM_ListAllMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ListAll(benchmark::State& state) { runFilter(state, {"全て", "", {}}); }
BENCHMARK(BM_ListAll)->Unit(benchmark::kMillisecond);

static void BM_ListSearchResult(benchmark::State& state)
{
    SearchCriteria c;
    c.group = "肉";
    c.items = "牛,ブタ,";
    c.purpose = "主菜";
    runFilter(state, {"検索結果", "", c});
}
BENCHMARK(BM_ListSearchResult)->Unit(benchmark::kMillisecond);

static void BM_FindLastRecipe(benchmark::State& state)
{
    const std::string& path = benchFile();
    for (auto _ : state) {
        RecipeFind find;
        benchmark::DoNotOptimize(findNextRecipe(path, find, "最後のレシピ"));
    }
}
BENCHMARK(BM_FindLastRecipe)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
