// A recipe page's worth of wrapped text through the painter canvas onto a
// preview image (one glyph at a time, as the page rules draw it).
#include "BenchMain.h"
#include "support/Fakes.h"
#include "core/layout/PageCanvas.h"
#include "core/layout/PainterCanvas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>

using namespace radovaru;

static void BM_PrintWrappedPage(benchmark::State& state)
{
    QImage img(2000, 2900, QImage::Format_RGB32);
    auto canvas = PainterCanvas::forImage(&img, 10);
    setPreviewCanvas(canvas.get());
    SetOutputTarget(OUTPUT_PREVIEW);
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "じゃがいもは皮をむいて一口大に切り、水にさらす。Beef 200g\\n";
    for (auto _ : state) {
        StartPage();
        SetFontName("ＭＳ 明朝");
        SetFontSize(9);
        SetX(10);
        SetY(10);
        PrintWrapped(text, 190);
        canvas->finish();
    }
    state.SetItemsProcessed(state.iterations() * 40 * 31);
    setPreviewCanvas(nullptr);
}
BENCHMARK(BM_PrintWrappedPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return radovaru::bench::runGuiBenchmarks(argc, argv);
}
