// Import merge and record rewrites over 10,000-recipe CP932 files, the sizes
// a long-kept collection reaches.
#include "BenchMain.h"
#include "support/Fakes.h"
#include "core/platform/Cp932.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipeRecord.h"
#include "core/search/RecipeListFilter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace radovaru;

namespace {

const char* const kGroups[] = {"肉", "魚", "野菜", "ごはん", "麺", "豆腐", "卵", "果物"};
const char* const kItems[] = {"牛", "ブタ", "サバ", "なす", "うどん", "絹", "鶏卵", "りんご"};

// `seed` varies dish names so that two files overlap in part.
std::string makeFile(const QTemporaryDir& dir, const std::string& name, int count, int seed,
                     const std::string& author)
{
    std::vector<std::pair<std::string, std::string>> records; // key, line
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int n = i * 2 + seed;
        const std::string g = kGroups[n % 8], it = kItems[(n / 8) % 8];
        RecipeRecord r;
        r.setField(1, g);
        r.setField(2, it);
        r.setField(3, "料理その" + std::to_string(n));
        r.setField(4, "0|0|0|0|0|0|0|");
        r.setField(5, "3");
        r.setField(6, "0");
        r.setField(7, it + " 200g\r\nたまねぎ 1個\r\nしょうゆ 大さじ2\r\nみりん 大さじ1");
        r.setField(8, "１．材料を切る。\r\n２．鍋で煮る。\r\n３．味をととのえて盛り付ける。");
        r.setField(12, "弱火でじっくり煮ると味がしみる。");
        r.setField(13, "主菜");
        r.setField(14, "和風");
        r.setField(18, author);
        records.push_back({RecordMergeKey(r), FormatRecordLine(r)});
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text = "@TITLE=" + author + "\r\n@作者=" + author + "\r\n@URL=\r\n@MAIL=\r\n"
                       + std::string(kColumnHeaderLine) + "\r\n";
    for (const auto& r : records)
        text += r.second;
    const std::string path = dir.path().toStdString() + "/" + name;
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::WriteOnly);
    const std::string bytes = encodeCp932(text).bytes;
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

struct Files {
    QTemporaryDir dir;
    std::string own, other, work;
    Files()
    {
        own = makeFile(dir, "own.csv", 10000, 0, "自分");
        other = makeFile(dir, "other.csv", 10000, 1, "他人");
        work = dir.path().toStdString() + "/work.csv";
    }
};

Files& files()
{
    static Files f;
    return f;
}

void freshCopy(const std::string& from, const std::string& to)
{
    QFile::remove(QString::fromStdString(to));
    QFile::copy(QString::fromStdString(from), QString::fromStdString(to));
}

// The untouched working copy back before a run that changes it, outside
// the timing.
void freshWork(benchmark::State& state, const Files& f)
{
    state.PauseTiming();
    freshCopy(f.own, f.work);
    state.ResumeTiming();
}

// The record the editor's benches store: its file line and its sort key.
std::pair<std::string, std::string> udonLine()
{
    RecipeRecord r;
    r.setField(1, "麺");
    r.setField(2, "うどん");
    r.setField(3, "釜玉うどん");
    return {FormatRecordLine(r), RecordSortKey(r)};
}

} // namespace

static void BM_ImportMerge(benchmark::State& state)
{
    Files& f = files();
    for (auto _ : state) {
        freshWork(state, f);
        ImportCounts counts;
        MergeRecipeFiles(f.work, f.other, counts);
        benchmark::DoNotOptimize(counts.added);
    }
}
BENCHMARK(BM_ImportMerge)->Unit(benchmark::kMillisecond);

static void BM_InsertRecord(benchmark::State& state)
{
    Files& f = files();
    const auto [line, key] = udonLine();
    for (auto _ : state) {
        freshWork(state, f);
        benchmark::DoNotOptimize(InsertRecordIn(f.work, line, key).recordNumber);
    }
}
BENCHMARK(BM_InsertRecord)->Unit(benchmark::kMillisecond);

static void BM_DeleteRecord(benchmark::State& state)
{
    Files& f = files();
    for (auto _ : state) {
        freshWork(state, f);
        benchmark::DoNotOptimize(DeleteRecordIn(f.work, 5000).status);
    }
}
BENCHMARK(BM_DeleteRecord)->Unit(benchmark::kMillisecond);

// What the editor's 更新 costs on a large collection: the rewrite of one
// record, then the list filled again from the file.
static void BM_UpdateThenRefill(benchmark::State& state)
{
    static QTemporaryDir dir;
    const int count = static_cast<int>(state.range(0));
    const std::string own = makeFile(dir, "big" + std::to_string(count) + ".csv", count, 0, "自分");
    const std::string work = dir.path().toStdString() + "/work.csv";
    const auto [line, key] = udonLine();
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy(own, work);
        state.ResumeTiming();
        benchmark::DoNotOptimize(UpdateRecordIn(work, count / 2, line, key).recordNumber);
        RecipeFileReader in(work);
        RecipeRecord rec;
        std::size_t rows = 0;
        while (in.nextRecord(rec)) {
            benchmark::DoNotOptimize(listRowText(rec));
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_UpdateThenRefill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_StreamAllRecords(benchmark::State& state)
{
    Files& f = files();
    for (auto _ : state) {
        RecipeFileReader in(f.own);
        RecipeRecord r;
        int n = 0;
        while (in.nextRecord(r))
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_StreamAllRecords)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return radovaru::bench::runGuiBenchmarks(argc, argv);
}
