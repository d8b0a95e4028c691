// The main program of the benchmarks that need a Qt application: offscreen
// unless a platform is set, around the benchmarks the command line selects.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace QV::Bench {

// AtEnd runs after the benchmarks, while the application still exists.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& AtEnd = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (AtEnd)
        AtEnd();
    benchmark::Shutdown();
    return 0;
}

} // namespace QV::Bench
