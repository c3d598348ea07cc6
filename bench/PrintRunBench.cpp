// A whole print run: recipe files of 250 to 2,000 recipes, layout "画像付",
// mode "表", through the page composer and the painter canvas into a PDF
// (QPdfWriter, the engine QPrinter uses for PDF files). A second pair shows
// the pagination alone: with the page index a run reads the file once; a
// composer made afresh for every page reads it from the top each time. The
// last shows the pass that names the print jobs before a run starts.
#include "BenchMain.h"
#include "support/Fakes.h"
#include "core/layout/Fonts.h"
#include "core/layout/PageCanvas.h"
#include "core/layout/PainterCanvas.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/printing/PrintSession.h"
#include "core/base/ProgramGlobals.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

using namespace radovaru;

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void bibleSettings()
{
    PrintSettings& s = printSettings();
    s = PrintSettings{};
    s.printableBorder = 3;
    s.titleDecoration = 1;
    s.shadeColor = 0xEEEEEE;
    s.cutLineColor = 0x666666;
    s.paper = {8, 88, 167, 4, 9, 156, 156, "ＭＳ ゴシック", 12, "ＭＳ 明朝", 9, "ＭＳ ゴシック", 9};
}

// A recipe file of n recipes with the fields a real page fills.
const std::string& recipeFile(int n)
{
    static std::map<int, std::string> files;
    auto it = files.find(n);
    if (it != files.end())
        return it->second;
    const std::string path = scratch().path().toStdString() + "/r" + std::to_string(n) + ".csv";
    std::ofstream out(path, std::ios::binary);
    out << encodeCp932("@TITLE=ベンチ").bytes << "\r\n"
        << encodeCp932("主材料,副材料,料理名,フラグ,お気入り,習熟度,材料,作り方,添付,人数,特徴,コツ,種類,国籍,"
                       "手間,費用,特殊,作者,時間,登録日,塩分,カロリー,ビタミン,蛋白質,糖質,野菜,果物,")
               .bytes
        << "\r\n";
    for (int i = 0; i < n; ++i) {
        const std::string line = "\"肉\",\"豚肉\",\"豚肉の生姜焼き その" + std::to_string(i) +
                                 "\",\"0|0|0|0|0|0|0|\",\"3\",\"0\",\"豚ロース薄切り　300g\\n生姜　1かけ\\n醤油　大さじ2"
                                 "\\nみりん　大さじ2\",\"１．生姜をすりおろし、醤油とみりんに混ぜる。\\n２．豚肉を焼き、"
                                 "たれを絡める。\\n３．千切りキャベツを添えて盛り付ける。\",\"\",\"2\",\"\",\"\",\"主菜\","
                                 "\"和食\",\"簡単\",\"安い\",\"\",\"qk\",\"20分\",\"\",\"1.5g\",\"420kcal\"";
        out << encodeCp932(line).bytes << "\r\n";
    }
    return files[n] = path;
}

// The painter canvas on a PDF writer: one PDF page per sheet.
class PdfCanvas : public PainterCanvas {
public:
    explicit PdfCanvas(QPdfWriter* w)
        : PainterCanvas(OUTPUT_PRINTER, w, QPointF(3 * w->resolution() / 25.4, 3 * w->resolution() / 25.4),
                        QSizeF(204, 291)),
          writer_(w)
    {
    }
    void beginPage(bool newSheet) override
    {
        if (!painterActive())
            painter();
        else if (newSheet) {
            flushPoints();
            flushText();
            writer_->newPage();
        }
    }
    void endJob() override { finish(); }
    void showPage() override {}

private:
    QPdfWriter* writer_;
};

void BM_PrintRunToPdf(benchmark::State& state)
{
    bibleSettings();
    const int n = static_cast<int>(state.range(0));
    const std::string& file = recipeFile(n);
    const QString pdf = scratch().path() + "/out.pdf";
    programGlobals().endJobPerPage = 0; // one PDF holds the run
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(600);
        PdfCanvas canvas(&writer);
        setPrinterCanvas(&canvas);
        SetOutputTarget(OUTPUT_PRINTER);
        PrintRunRequest request;
        request.source.recipeFile = file;
        PrintRunHooks hooks;
        hooks.confirm = [](SheetPrompt) { return true; };
        pages = executePrintRun(request, hooks).pages;
        canvas.finish();
        setPrinterCanvas(nullptr);
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PrintRunToPdf)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Pagination and drawing onto a recording canvas that keeps nothing.
class NullCanvas : public RecordingCanvas {
public:
    void drawLine(QPointF, QPointF, int, int) override {}
    void drawPoint(QPointF, int, int) override {}
    void drawCircle(QPointF, double, int, int) override {}
    void drawBox(const QRectF&, int, int) override {}
    void fillBox(const QRectF&, int) override {}
    double drawText(QPointF, const std::string& t, const CanvasFont& f, int, double) override
    {
        return textWidth(t, f);
    }
    void drawPicture(const QImage&, const QRectF&, const QRect&) override {}
};

template <bool Indexed>
void BM_Pagination(benchmark::State& state)
{
    bibleSettings();
    const int n = static_cast<int>(state.range(0));
    PageSource source;
    source.recipeFile = recipeFile(n);
    NullCanvas canvas;
    setPrinterCanvas(&canvas);
    SetOutputTarget(OUTPUT_PRINTER);
    for (auto _ : state) {
        auto composer = std::make_unique<RecipePageComposer>(source);
        for (int p = 1;; ++p) {
            if (!Indexed)
                composer = std::make_unique<RecipePageComposer>(source);
            if (composer->PrintRecipePage(1, p, 8, 88) != 0)
                break;
        }
    }
    setPrinterCanvas(nullptr);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK_TEMPLATE(BM_Pagination, true)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pagination, false)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The pass that names each print job before the run: the whole file walked
// without drawing, one job per page.
void BM_PlanJobNames(benchmark::State& state)
{
    bibleSettings();
    const int n = static_cast<int>(state.range(0));
    PrintRunRequest request;
    request.source.recipeFile = recipeFile(n);
    programGlobals().endJobPerPage = 1;
    std::size_t jobs = 0;
    for (auto _ : state)
        jobs = plannedJobRecipes(request).size();
    state.counters["jobs"] = static_cast<double>(jobs);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlanJobNames)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return radovaru::bench::runGuiBenchmarks(argc, argv, installFontSubstitutions);
}
