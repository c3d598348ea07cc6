#pragma once
// The main of the benchmark programs that draw or read recipe files: an
// offscreen Qt GUI application (fonts, images) and faked message boxes, so a
// run never waits on a box nobody sees.

#include "support/Fakes.h"
#include "core/platform/Dialogs.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>

namespace radovaru::bench {

// `prepare` runs once the application exists, before the first benchmark.
inline int runGuiBenchmarks(int argc, char** argv, void (*prepare)() = nullptr)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    if (prepare)
        prepare();
    FakeDialogs dialogs;
    setDialogs(&dialogs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace radovaru::bench
